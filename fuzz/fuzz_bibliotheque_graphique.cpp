// The graph library file read from arbitrary bytes, saved, read again, and each model's code
// built and read back.

#include "DossierEnMemoire.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "graph_models/CodeGraphique.h"
#include "graph_models/EnregistrementGraphique.h"
#include "graph_models/GestGraph.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdlib>

// A broken property ends in abort, which the fuzzer records as a crash; a file that cannot be
// prepared, read or saved just ends the execution with 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static const QString rep = DossierEnMemoire().path() + QStringLiteral("/ModelGraph/");
    static const QString chemin = rep + QStringLiteral("graph.txt");
    static const bool pret = QDir().mkpath(rep);
    if (!pret) return 0;
    fondation::Fondation().Dossiers.RepModelGraph = rep;
    // The library state is global: without this reset, models from the previous input would leak
    // into this one and a crash could not be replayed alone.
    modeles_graphiques::Graphiques() = modeles_graphiques::EtatGraphiques{};
    {
        // The block closes the file at its end, so that the bytes are flushed before the reader
        // opens it.
        QFile::remove(chemin + QStringLiteral(".sauve"));
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(donnees), static_cast<qint64>(taille));
    }
    fondation::MessagesMuets messages;
    if (!modeles_graphiques::LireFichierGraphiques(messages)) return 0;
    const int lus = modeles_graphiques::Graphiques().NbGraphiques;
    if (lus < 0 || lus > modeles_graphiques::NbGraphiquesMax) std::abort();
    if (!modeles_graphiques::EnregistrerFichierGraphiques(messages)) return 0;
    // The saved file is exactly one fixed-size record per model counted, with nothing before,
    // between or after.
    if (QFileInfo(chemin).size() !=
        static_cast<qint64>(lus) * modeles_graphiques::EnregistrementGraphique::Taille)
        std::abort();
    if (!modeles_graphiques::LireFichierGraphiques(messages) ||
        modeles_graphiques::Graphiques().NbGraphiques != lus)
        std::abort();

    // Models are numbered from 1. The builder takes no index, so the current model must be set
    // before each call.
    for (int k = 1; k <= lus; ++k) {
        modeles_graphiques::Graphiques().GraphiqueCourant = k;
        modeles_graphiques::LireCodeGraphique(k, modeles_graphiques::ConstruireCodeGraphique(), messages);
    }
    return 0;
}
