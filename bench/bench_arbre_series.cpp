// The master series tree built from a catalogue folder of 5,000 series over 20 catalogues, with
// groups and sub-groups and two catalogues sharing their groups, as start-up builds it. The
// target is 0.3 s.

#include "graph_models/ArbreSeries.h"
#include "kalvo/EcritureKalvo.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int NbCatalogues = 20;
constexpr int SeriesParCatalogue = 250;

// Catalogue c: 10 series without a group, then 6 groups of 4 sub-groups of 10 series. The last
// two catalogues use the same prefix, so that the second fills the groups of the first.
struct DossierCatalogues {
    QTemporaryDir dossier;

    DossierCatalogues() {
        for (int c = 0; c < NbCatalogues; ++c) {
            const QString famille =
                QStringLiteral("F%1").arg(std::min(c, NbCatalogues - 2), 2, 10, QChar(u'0'));
            QList<modeles_graphiques::EnregistrementCfg> enregistrements;
            modeles_graphiques::EnregistrementCfg entete;
            entete.Libelle = QStringLiteral("Catalogue %1").arg(c);
            entete.Actif = 1;
            enregistrements << entete;
            for (int s = 0; s < SeriesParCatalogue; ++s) {
                modeles_graphiques::EnregistrementCfg serie;
                serie.Code = famille + QStringLiteral("-%1:0").arg(c * SeriesParCatalogue + s);
                serie.Libelle = QStringLiteral("Série %1").arg(s);
                if (s >= 10) {
                    serie.Groupe = QStringLiteral("Groupe %1").arg((s - 10) / 40);
                    serie.SousGroupe = QStringLiteral("Sous-groupe %1").arg((s - 10) / 10 % 4);
                }
                serie.Actif = 1;
                enregistrements << serie;
            }
            EcrireFichierKalvo(dossier.filePath(QStringLiteral("C%1.CFG").arg(c, 2, 10, QChar(u'0'))),
                               OctetsCatalogue(enregistrements));
        }
    }
};

void ConstructionArbreSeries(benchmark::State& etat) {
    const DossierCatalogues catalogues;
    qsizetype noeuds = 0;
    for (auto _ : etat) {
        const fondation::ArbreCles arbre = modeles_graphiques::ChargerArbreSeries(catalogues.dossier.path());
        noeuds = arbre.Nombre();
        benchmark::DoNotOptimize(noeuds);
    }
    etat.counters["noeuds"] = double(noeuds);
    etat.SetLabel("objectif : 300 ms");
}
BENCHMARK(ConstructionArbreSeries)->Unit(benchmark::kMillisecond);

} // namespace
