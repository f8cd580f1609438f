// The drawing of generation runs over Qt's graphical library. Linked into the windows and the
// tests; built alone as the module a command-line run loads at its first picture.
#include "ServicesGraphiquesModeles.h"
#include "foundation/ApplicationQt.h"
#include "generator/Dessin.h"
#include "generator/ImagesRtf.h"

namespace modeles_graphiques {

namespace {

class DessinQt : public Dessin {
public:
    ImageRtf ImageFichier(const QString& chemin) override {
        ImageLue lue = LireImage(chemin);
        ImageRtf image{lue.etat, std::nullopt, std::move(lue.cause)};
        if (lue.etat == EtatImage::Lue) image.groupe = ImageVersRtf(lue.image);
        return image;
    }
    ServicesGraphiques& Graphiques() override { return graphiques_; }

private:
    ServicesGraphiquesModeles graphiques_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) Dessin* quiltar_dessin(int& argc, char** argv) {
    // In a module, the program's words go to its own copy of the application's set-up.
    RetenirArgumentsApplication(argc, argv);
    static DessinQt dessin;
    return &dessin;
}

} // namespace modeles_graphiques
