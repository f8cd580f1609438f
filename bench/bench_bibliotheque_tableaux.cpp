// The table library of 2,000 models of 12 rows each, read whole as the editor opens it and
// written whole as its save command does. The target is 0.3 s each. A model holds only the rows it
// uses; the making of as many empty models is shown beside the reading, which it cannot go below.

#include "foundation/Codec1252.h"
#include "foundation/Fichiers.h"
#include "foundation/Interaction.h"
#include "table_models/BibliothequeTableaux.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int NbModeles = 2000;
constexpr int NbLignesModele = 12;

QString Cellule(const QString& texte, const QString& alignement) {
    return u'[' + texte + QStringLiteral(";5006;10;1;0;0;0;0;0;") + alignement +
           QStringLiteral(";1;1;1;1;8]");
}

struct Bibliotheque {
    QTemporaryDir dossier;
    QString chemin = dossier.filePath(QStringLiteral("tableaux.txt"));

    Bibliotheque() {
        QString texte;
        for (int m = 1; m <= NbModeles; ++m) {
            texte += QStringLiteral("[Tableau n°%1][Dossier %2][Sous-dossier %3]\r\n#zqv(")
                         .arg(m)
                         .arg(m % 20)
                         .arg(m % 3);
            texte += QStringLiteral("taba2p2cr0;larg2800;larg1200;larg6500(");
            for (int n = 1; n <= NbLignesModele; ++n) {
                if (n > 1) texte += u'#';
                texte += QStringLiteral("[300;100]") +
                         Cellule(QStringLiteral("Libellé_de_la_ligne_%1").arg(n), QStringLiteral("l")) +
                         Cellule(QStringLiteral("€"), QStringLiteral("c")) +
                         Cellule(QStringLiteral("serie:RES.DON+RES-%1:0:0").arg(n), QStringLiteral("r"));
            }
            texte += QStringLiteral("))#\r\n\r\n");
        }
        fondation::EcrireFichierAtomique(chemin, fondation::EncoderAnsi(texte));
    }
};

// Registered first, so that it reads into memory the process never had.
void PremiereLectureBibliothequeTableaux(benchmark::State& etat) {
    const Bibliotheque bibliotheque;
    fondation::MessagesMuets messages;
    for (auto _ : etat) {
        modeles_tableaux::EtatModelesTableaux modeles;
        modeles_tableaux::EtatBibliothequeTableaux bibliothequeEtat;
        modeles_tableaux::LireFichierTableaux(bibliotheque.chemin, true, messages, modeles, bibliothequeEtat);
        benchmark::DoNotOptimize(modeles.ModelesTableaux.data());
    }
    etat.SetLabel("objectif : 300 ms");
}
BENCHMARK(PremiereLectureBibliothequeTableaux)->Unit(benchmark::kMillisecond)->Iterations(1);

void LectureBibliothequeTableaux(benchmark::State& etat) {
    const Bibliotheque bibliotheque;
    fondation::MessagesMuets messages;
    modeles_tableaux::EtatModelesTableaux modeles;
    modeles_tableaux::EtatBibliothequeTableaux bibliothequeEtat;
    // The first reading of a process also takes fresh pages from the system for the models' rows,
    // which costs more where a page fault is dear: measured apart, above.
    modeles_tableaux::LireFichierTableaux(bibliotheque.chemin, true, messages, modeles, bibliothequeEtat);
    for (auto _ : etat) {
        const modeles_tableaux::LectureTableaux lecture = modeles_tableaux::LireFichierTableaux(
            bibliotheque.chemin, true, messages, modeles, bibliothequeEtat);
        if (lecture.modeles != NbModeles || !lecture.complet) etat.SkipWithError("bibliothèque mal lue");
    }
    etat.SetLabel("objectif : 300 ms");
}
BENCHMARK(LectureBibliothequeTableaux)->Unit(benchmark::kMillisecond);

void EcritureBibliothequeTableaux(benchmark::State& etat) {
    const Bibliotheque bibliotheque;
    fondation::MessagesMuets messages;
    modeles_tableaux::EtatModelesTableaux modeles;
    modeles_tableaux::EtatBibliothequeTableaux bibliothequeEtat;
    modeles_tableaux::LireFichierTableaux(bibliotheque.chemin, true, messages, modeles, bibliothequeEtat);
    for (auto _ : etat) {
        if (!modeles_tableaux::EcrireFichierTableaux(bibliotheque.chemin, false, messages, modeles,
                                                     bibliothequeEtat))
            etat.SkipWithError("bibliothèque non écrite");
    }
    etat.counters["octets"] = double(fondation::TailleFichier(bibliotheque.chemin));
    etat.SetLabel("objectif : 300 ms");
}
BENCHMARK(EcritureBibliothequeTableaux)->Unit(benchmark::kMillisecond);

void ModelesVides(benchmark::State& etat) {
    for (auto _ : etat) {
        modeles_tableaux::EtatModelesTableaux modeles;
        modeles.ModelesTableaux.reserve(NbModeles + 1);
        for (int m = 1; m <= NbModeles; ++m)
            modeles.ModelesTableaux.emplace_back();
        benchmark::DoNotOptimize(modeles.ModelesTableaux.data());
    }
    etat.counters["octets_par_modele"] = double(sizeof(modeles_tableaux::ModeleTableau));
}
BENCHMARK(ModelesVides)->Unit(benchmark::kMillisecond);

} // namespace
