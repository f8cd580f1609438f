// The table editor's grid showing a model of 511 rows of every kind: filled again, then painted
// at its size, as when the editor shows a model. The target is 100 ms.

#include "table_models/ui/GrilleTableau.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Fills the model to its row limit, cycling through the eight value texts. Rows count from 1, so
// row 1 takes codes[1], the series, and row 8 comes back to codes[0], the heading.
modeles_tableaux::ModeleTableau ModeleCinqCentOnzeLignes() {
    const QStringList codes = {
        u"entete:1:1ère année&Fin"_s, u"serie:RES.DON:RES-3:0"_s, u"espace"_s, u"totalS:LG1+LG2:0"_s,
        u"cultu:Surface:1"_s,         u"scult:Rdt:1:0"_s,         u"newpg"_s,  QString()};
    modeles_tableaux::ModeleTableau m;
    m.Nom = u"Cinq cent onze lignes"_s;
    m.NbLignes = modeles_tableaux::NbLignesMax;
    m.NbColLibelles = 2;
    for (int i = 1; i <= modeles_tableaux::NbLignesMax; ++i) {
        modeles_tableaux::LigneTableau& ligne = m.LigneModifiable(i);
        ligne.Valeur.Texte = codes[i % codes.size()];
        // Label columns also count from 1; the two filled here match NbColLibelles.
        ligne.Libelles[1].Texte = u"Libellé de la ligne "_s + QString::number(i);
        ligne.Libelles[2].Texte = u"Unité "_s + QString::number(i);
    }
    return m;
}

void BM_AfficherCinqCentOnzeLignes(benchmark::State& state) {
    modeles_tableaux::EtatModelesTableaux etat;
    etat.ModelesTableaux.push_back(ModeleCinqCentOnzeLignes());
    modeles_tableaux_ui::GrilleTableau grille(nullptr, etat);
    // Showing the grid and handling its first events here keeps the cost of opening the window out
    // of the timed loop.
    grille.show();
    QApplication::processEvents();
    for (auto _ : state) {
        grille.AfficherTableau(1);
        // repaint() paints at once, where update() would only queue a paint; the events posted
        // meanwhile are then handled within the same timed pass.
        grille.repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(grille.NombreLignes());
    }
}
BENCHMARK(BM_AfficherCinqCentOnzeLignes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
