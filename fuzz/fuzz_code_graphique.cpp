// The graph-code reader and builder, then the chart drawn from what was read, by the editor and
// as a document draws it, from arbitrary bytes.

#include "foundation/Codec1252.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "graph_models/CodeGraphique.h"
#include "graph_models/GestGraph.h"
#include "graph_models/ImageGraphique.h"
#include "graph_models/RenduGraphique.h"

#include <QByteArrayView>
#include <QGuiApplication>
#include <cstdint>

namespace {

// Drawing text needs a GUI application.
QGuiApplication& Application() {
    static int argc = 1;
    static char nom[] = "fuzz_code_graphique";
    static char* argv[] = {nom, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return *application;
}

} // namespace

// Fontconfig keeps caches for the life of the process: not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    Application();
    if (taille == 0) return 0;
    // The first byte chooses the mode and the number of study years.
    const std::uint8_t choix = donnees[0];
    const QString code = fondation::DecoderAnsi(
        QByteArrayView(reinterpret_cast<const char*>(donnees) + 1, static_cast<qsizetype>(taille) - 1));
    modeles_graphiques::Graphiques() = modeles_graphiques::EtatGraphiques{};
    fondation::Fondation().InfoDossier.PremiereAnnee = 2020;
    fondation::Fondation().InfoDossier.NbAnEtude = static_cast<std::int16_t>((choix >> 1) % 20);
    fondation::MessagesMuets messages;
    const int index = 1 + (choix >> 5) % 2;
    if (modeles_graphiques::LireCodeGraphique(index, code, messages) ==
        modeles_graphiques::LectureCodeGraphique::Refuse)
        return 0;

    modeles_graphiques::Graphiques().GraphiqueCourant = index;
    const QString reconstruit = modeles_graphiques::ConstruireCodeGraphique();
    modeles_graphiques::LireCodeGraphique(3, reconstruit, messages);

    int dessine = index;
    modeles_graphiques::Diagramme editeur;
    const modeles_graphiques::ValeursAffichees valeurs =
        (choix & 1) ? modeles_graphiques::ValeursAffichees::Exemples
                    : modeles_graphiques::ValeursAffichees::DossierCourant;
    if (modeles_graphiques::DessinerGraphique(dessine, valeurs, editeur)) editeur.Image(QSize(96, 72));

    // The document's way: the code cleaned and read into a model of its own.
    QString nettoye = code;
    const modeles_graphiques::DossierGraphique dossier{QString(),
                                                       {fondation::Fondation().InfoDossier.NbAnEtude, 2020}};
    if (const auto graphique = modeles_graphiques::DessinerCodeGraphique(
            nettoye, dossier, modeles_graphiques::Graphiques().Hasard, messages))
        graphique->Dessin.Image(QSize(96, 72));
    return 0;
}
