// The drawing of generation runs over Qt's graphical library. Linked into the windows and the
// tests; built alone as the module a command-line run loads at its first picture.
#include "ServicesGraphiquesModeles.h"
#include "foundation/ApplicationQt.h"
#include "generator/Dessin.h"
#include "generator/ImagesRtf.h"

namespace modeles_graphiques {

namespace {

class DessinQt : public generateur::Dessin {
public:
    generateur::ImageRtf ImageFichier(const QString& chemin) override {
        generateur::ImageLue lue = generateur::LireImage(chemin);
        generateur::ImageRtf image{lue.etat, std::nullopt, std::move(lue.cause)};
        if (lue.etat == generateur::EtatImage::Lue) image.groupe = generateur::ImageVersRtf(lue.image);
        return image;
    }
    generateur::ServicesGraphiques& Graphiques() override { return graphiques_; }

private:
    ServicesGraphiquesModeles graphiques_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) generateur::Dessin* quiltar_dessin(int& argc, char** argv) {
    // In a module, the program's words go to its own copy of the application's set-up.
    fondation::RetenirArgumentsApplication(argc, argv);
    static DessinQt dessin;
    return &dessin;
}

} // namespace modeles_graphiques
