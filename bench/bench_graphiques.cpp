// The graph editor's redraw of a 10-series 3D bar chart with example values: the model drawn on
// the editor's chart, then painted at the editor's size. The target is 50 ms.

#include "graph_models/Diagramme.h"
#include "graph_models/RenduGraphique.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>

namespace {

modeles_graphiques::EnregistrementGraphique ModeleDixSeries() {
    modeles_graphiques::EnregistrementGraphique m;
    m.Titre = QStringLiteral("Dix séries");
    m.TypeGraphique = 1;
    m.AfficherLegende = 1;
    m.NbSeries = modeles_graphiques::NbSeriesMax;
    m.EspaceAnnees = 2;
    m.EspaceSeries = 5;
    m.FormatTitre = {1, 1, 0};
    m.FormatNote = {1, 1, 0};
    m.TaillePoliceTitre = 16;
    for (modeles_graphiques::AxeGraphique& axe : m.Axes) {
        axe.TaillePolice = 12;
        axe.Epaisseur = 30;
    }
    for (int s = 0; s < modeles_graphiques::NbSeriesMax; ++s) {
        modeles_graphiques::SerieGraphique& serie = m.Series[s];
        serie.Code = QStringLiteral("RES-%1").arg(s + 1);
        serie.Legende = QStringLiteral("Série %1").arg(s + 1);
        serie.Fichier = QStringLiteral("RES.DON");
        serie.TypeSerie = 1;
        serie.Brosse = 1;
        serie.EpaisseurTrait = 30;
    }
    return m;
}

void BM_RedessinEditeur(benchmark::State& state) {
    modeles_graphiques::EnregistrementGraphique modele = ModeleDixSeries();
    modeles_graphiques::Diagramme diagramme;
    std::mt19937 hasard(7);
    // The editor's chart: 7900 by 5900 twips.
    QImage surface(527, 393, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        modeles_graphiques::DessinerModeleGraphique(modele, diagramme, std::nullopt, {5, 2021}, hasard);
        QPainter peintre(&surface);
        diagramme.Dessiner(peintre, QRectF(surface.rect()));
        benchmark::DoNotOptimize(surface.bits());
    }
}
BENCHMARK(BM_RedessinEditeur)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Texts are measured with the platform's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
