// Which series the user points at in a drawn chart, whatever its shading.

#include "graph_models/Diagramme.h"

#include <QRectF>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// Three series over two years, each series taller than the one before.
modeles_graphiques::Diagramme TroisSeries(modeles_graphiques::TypeDiagramme type) {
    modeles_graphiques::Diagramme d;
    d.Type = type;
    d.DefinirTaille(3, 2);
    for (int ligne = 1; ligne <= 2; ++ligne)
        for (int s = 1; s <= 3; ++s)
            d.DefinirDonnee(ligne, s, 10.0 * s + ligne);
    return d;
}

// The series met along a horizontal line near the bottom of the plot, in order, each once. The
// chart is drawn once for all the points; the first point on a series is also asked of the chart
// itself, which draws it again.
std::vector<int> SeriesLeLongDuBas(const modeles_graphiques::Diagramme& d, const QRectF& zone) {
    const QRectF trace = d.Disposition(zone).Trace;
    const modeles_graphiques::ReperageSeries reperage(d, zone);
    std::vector<int> vues;
    for (double x = trace.left(); x < trace.right(); x += 3) {
        const QPointF point(x, trace.bottom() - trace.height() * 0.2);
        const int s = reperage.SerieEn(point);
        if (s != 0 && vues.empty()) {
            EXPECT_EQ(d.SerieEn(zone, point), s);
        }
        if (s != 0 && (vues.empty() || vues.back() != s)) vues.push_back(s);
    }
    return vues;
}

} // namespace

TEST(SerieSousLePoint, BarresCourbesEtAiresRendentLaSerieVisee) {
    const QRectF zone(0, 0, modeles_graphiques::Diagramme::LargeurPixels,
                      modeles_graphiques::Diagramme::HauteurPixels);
    // Bars side by side: each year shows the three series in order.
    EXPECT_EQ(SeriesLeLongDuBas(TroisSeries(modeles_graphiques::TypeDiagramme::Barres2D), zone),
              (std::vector<int>{1, 2, 3, 1, 2, 3}));
    // Shaded 3D faces still name their series.
    for (modeles_graphiques::TypeDiagramme type :
         {modeles_graphiques::TypeDiagramme::Barres3D, modeles_graphiques::TypeDiagramme::Aires3D,
          modeles_graphiques::TypeDiagramme::Secteurs2D}) {
        SCOPED_TRACE(static_cast<int>(type));
        std::set<int> vues;
        const modeles_graphiques::Diagramme d = TroisSeries(type);
        const QRectF trace = d.Disposition(zone).Trace;
        const modeles_graphiques::ReperageSeries reperage(d, zone);
        for (double y = trace.top(); y < trace.bottom(); y += 6)
            for (double x = trace.left(); x < trace.right(); x += 6)
                if (const int s = reperage.SerieEn(QPointF(x, y))) vues.insert(s);
        EXPECT_EQ(vues, (std::set<int>{1, 2, 3}));
    }
    // Thin lines, crossed from top to bottom in the middle of the plot: the highest first.
    const modeles_graphiques::Diagramme courbes = TroisSeries(modeles_graphiques::TypeDiagramme::Courbes2D);
    const QRectF trace = courbes.Disposition(zone).Trace;
    const modeles_graphiques::ReperageSeries reperage(courbes, zone);
    std::vector<int> vues;
    for (double y = trace.top(); y < trace.bottom(); y += 5)
        if (const int s = reperage.SerieEn(QPointF(trace.center().x(), y));
            s != 0 && (vues.empty() || vues.back() != s))
            vues.push_back(s);
    EXPECT_EQ(vues, (std::vector<int>{3, 2, 1}));
}

TEST(SerieSousLePoint, HorsDesSeriesRien) {
    const QRectF zone(10, 20, modeles_graphiques::Diagramme::LargeurPixels,
                      modeles_graphiques::Diagramme::HauteurPixels);
    const modeles_graphiques::Diagramme d = TroisSeries(modeles_graphiques::TypeDiagramme::Barres2D);
    EXPECT_EQ(d.SerieEn(zone, QPointF(12, 22)), 0); // a corner of the background
    EXPECT_EQ(d.SerieEn(zone, QPointF(2, 2)), 0);   // outside the chart
    EXPECT_EQ(modeles_graphiques::Diagramme().SerieEn(zone, QPointF(200, 200)), 0); // no series at all
    const modeles_graphiques::ReperageSeries reperage(d, zone);
    EXPECT_EQ(reperage.SerieEn(QPointF(12, 22)), 0);
    EXPECT_EQ(reperage.SerieEn(QPointF(2, 2)), 0);
    EXPECT_EQ(
        modeles_graphiques::ReperageSeries(modeles_graphiques::Diagramme(), zone).SerieEn(QPointF(200, 200)),
        0);
}
