// Writes the graph libraries fuzz_bibliotheque_graphique starts from: each file named after the
// corpus folder holds graph codes, one a line (Windows-1252); each code is added to a library as
// the program adds one, and the library is copied into the corpus after each file, so that the
// corpus holds whole records of real models, one library per file of codes.
//   graines_bibliotheque_graphique <corpus> <codes>...

#include "foundation/Codec1252.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "graph_models/GestGraph.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "graines_bibliotheque_graphique <corpus> <codes>...\n");
        return 2;
    }
    const QString corpus = QFile::decodeName(argv[1]);
    const QTemporaryDir dossier;
    if (!dossier.isValid()) return 1;
    fondation::Fondation().Dossiers.RepModelGraph = dossier.path() + QStringLiteral("/ModelGraph/");
    fondation::MessagesMuets messages;
    int graines = 0;
    for (int a = 2; a < argc; ++a) {
        QFile codes(QFile::decodeName(argv[a]));
        if (!codes.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s : illisible\n", argv[a]);
            return 1;
        }
        modeles_graphiques::Graphiques() = modeles_graphiques::EtatGraphiques{};
        QFile::remove(modeles_graphiques::CheminBibliothequeGraphiques());
        int ajoutes = 0;
        for (const QByteArray& ligne : codes.readAll().split('\n'))
            if (!ligne.isEmpty() &&
                modeles_graphiques::ImporterCodeGraphique(fondation::DecoderAnsi(ligne), messages) > 0)
                ++ajoutes;
        if (ajoutes == 0) continue;
        const QString graine = corpus + QStringLiteral("/graine") + QString::number(graines++);
        QFile::remove(graine);
        if (!QFile::copy(modeles_graphiques::CheminBibliothequeGraphiques(), graine)) return 1;
    }
    if (graines == 0) {
        std::fprintf(stderr, "aucun code de graphique lu\n");
        return 1;
    }
    return 0;
}
