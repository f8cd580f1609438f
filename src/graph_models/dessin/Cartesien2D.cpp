/*
 * Draws the flat charts that have a category axis: areas, steps, bars and lines, alone or mixed.
 * Stacked spans and both value scales are computed first, because the width of the tick texts
 * decides how much room is left for the plot rectangle. That rectangle, kept in the Cadre2D with
 * the scales, then places everything else. The grid goes down first, the series are painted over
 * it inside a clip, and labels, axes and titles come last so that the series cannot cover them.
 */
#include "Cartesien2D.h"

#include "Echelles.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace modeles_graphiques {

namespace dessin_interne {

namespace {

// Called after the series, so the axis lines stay visible over bars and areas that touch them.
// `basLibellesX` is the lower edge of the category labels; the title of the X axis starts just
// under it and is cut to the width of the plot.
void AxesEtTitres(const Contexte& ctx, const Cadre2D& c, const QRectF& trace, double basLibellesX) {
    QPainter& p = ctx.p;
    const QRectF& r = c.interieur;
    const double ecart = 4 * ctx.e;
    p.setPen(ctx.PlumeAxe(AxeY));
    p.drawLine(r.topLeft(), r.bottomLeft());
    if (c.secondaire) {
        p.setPen(ctx.PlumeAxe(AxeY2));
        p.drawLine(r.topRight(), r.bottomRight());
    }
    // On a scale from -40 to 60, zero lies at 0.4 of the height, so the line crosses the plot
    // there; on one from -50 to 0 it runs along the top.
    p.setPen(ctx.PlumeAxe(AxeX));
    // The category axis stands at zero when the scale crosses it.
    const double y0 = VersY(c, c.y, std::clamp(0.0, c.y.min, c.y.max));
    p.drawLine(QPointF(r.left(), y0), QPointF(r.right(), y0));
    // With the axis more than half a pixel above the bottom edge, the plot would be open below, so
    // a thin border closes it.
    if (y0 < r.bottom() - 0.5) {
        p.setPen(QPen(CouleurBordMur, 1));
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    TitresAxesY(ctx, c, trace);
    if (const QString titre = ctx.TitreAxe(AxeX); !titre.isEmpty()) {
        const QFont police = ctx.PoliceAxe(AxeX);
        const QRectF cadre(r.left(), basLibellesX + ecart / 2, r.width(), QFontMetricsF(police).height());
        DessinerTexte(p, Couper(QFontMetricsF(police), titre, r.width()), police,
                      OrientationTexte::Horizontale, false, cadre);
    }
}

// Categories along X: the centre of category i and the width of one.
struct Categories {
    // In pixels. With `gauche` 50 and `largeur` 20, category 2 starts at 90 and has its centre at
    // 100.
    double gauche = 0;
    double largeur = 1;
    double Centre(size_t i) const { return gauche + largeur * (static_cast<double>(i) + 0.5); }
    double Debut(size_t i) const { return gauche + largeur * static_cast<double>(i); }
};

// Builds one closed outline: along `haut` from left to right, then back along `bas` from right to
// left. For a stacked series `bas` is the top of what lies beneath, so the areas fit together
// without overlapping.
void DessinerAire2D(const Contexte& ctx, const Cadre2D& c, const Categories& cat, const SerieTracee& s,
                    const std::vector<double>& bas, const std::vector<double>& haut, bool escalier) {
    const Echelle& e = EchelleDe(c, s);
    const size_t n = haut.size();
    QPolygonF contour;
    auto ajouter = [&](const std::vector<double>& valeurs, bool aller) {
        for (size_t k = 0; k < n; ++k) {
            // The way back visits the categories in reverse, 2, 1, 0 for three of them; otherwise
            // the outline would cross itself.
            const size_t i = aller ? k : n - 1 - k;
            const double y = VersY(c, e, valeurs[i]);
            // A step covers the whole width of its category with two points, swapped on the way
            // back. A single category takes the same path, since one centre point above another
            // would enclose no surface.
            if (escalier || n == 1) {
                const double x0 = cat.Debut(i), x1 = cat.Debut(i) + cat.largeur;
                contour << QPointF(aller ? x0 : x1, y) << QPointF(aller ? x1 : x0, y);
            } else {
                contour << QPointF(cat.Centre(i), y);
            }
        }
    };
    ajouter(haut, true);
    ajouter(bas, false);
    ctx.p.setBrush(Brosse(s.couleur, s.style));
    ctx.p.setPen(ctx.PlumeBord(s));
    ctx.p.drawPolygon(contour);
}

} // namespace

void DessinerCartesien2D(const Contexte& ctx, const QRectF& trace) {
    QPainter& p = ctx.p;
    const Jeu& jeu = ctx.jeu;
    // Rows of the stacking follow the order of `jeu.series`, so the same index `s` serves both
    // below.
    const Empilage empilage = Empiler(jeu, ctx.d.Empilement);
    Cadre2D c;
    std::tie(c.y, c.y2) = Echelles(jeu, empilage, true);
    c.secondaire = AxeSecondaireUtilise(jeu);
    const QFontMetricsF fm(ctx.graduations);
    const double ecart = 4 * ctx.e;
    // Without series there are no stacked rows to read, so the categories count as none too; this
    // skips the grid, the shapes and the labels.
    const size_t n = jeu.series.empty() ? 0 : jeu.NbCategories();
    // The bottom margin holds one line of category labels with a gap above and below it. An empty
    // chart reserves no width for primary tick texts, as it draws none.
    c.interieur = Interieur(ctx, trace, n ? TextesGraduations(c.y) : QStringList(), TextesGraduations(c.y2),
                            c.secondaire, fm.height() + 2 * ecart, 0);
    const QRectF& r = c.interieur;
    Categories cat{r.left(), r.width() / static_cast<double>(std::max<size_t>(n, 1))};

    // An empty chart keeps its axes only.
    if (n > 0) GrilleEtGraduationsY(ctx, c);
    // Values beyond the scale may be placed slightly outside the plot, and the clip cuts them off.
    // The margin of one scaled pixel spares the outlines on the edge. The matching restore must
    // come before the labels, which lie outside the clip.
    p.save();
    p.setClipRect(r.adjusted(-ctx.e, -ctx.e, ctx.e, ctx.e));

    // Back to front: areas, steps, bars, lines.
    for (const Forme forme : {Forme::Aire, Forme::Escalier})
        for (size_t s = 0; s < jeu.series.size(); ++s)
            if (jeu.series[s].forme == forme && n > 0)
                DessinerAire2D(ctx, c, cat, jeu.series[s], empilage.bas[s], empilage.haut[s],
                               forme == Forme::Escalier);

    // Bars: one slot per series, or per axis when stacked.
    std::vector<int> emplacement(jeu.series.size(), -1);
    // Series that are not bars keep the slot -1 and are skipped when drawing. Three bar series,
    // the last on the secondary axis, get slots 0, 1, 2 side by side, but 0, 0, 1 when stacked.
    int nbEmplacements = 0;
    std::array<int, 2> emplacementAxe{-1, -1};
    for (size_t s = 0; s < jeu.series.size(); ++s) {
        if (jeu.series[s].forme != Forme::Barre) continue;
        if (ctx.d.Empilement) {
            int& slot = emplacementAxe[jeu.series[s].secondaire];
            if (slot < 0) slot = nbEmplacements++;
            emplacement[s] = slot;
        } else {
            emplacement[s] = nbEmplacements++;
        }
    }
    if (nbEmplacements > 0) {
        // Both gaps are measured in bar widths: a bar gap setting of 10 leaves one bar width
        // between slots, and a category gap setting of 2 leaves one bar width between groups.
        const double ecartBarres = std::clamp(Fini(ctx.d.EcartBarres), 0.0, 100.0) / 10.0;
        const double ecartCategories = std::clamp(Fini(ctx.d.EcartCategories), 0.0, 100.0) / 2.0;
        // The bars, the gaps between them and the category gap together fill the category exactly.
        // For a width of 60, two slots, no bar gap and a category gap of one bar, `b` is 60 / 3 =
        // 20: the bars start at 10 and 30, and 10 remains on the right.
        const double b =
            cat.largeur / (nbEmplacements + (nbEmplacements - 1) * ecartBarres + ecartCategories);
        for (size_t s = 0; s < jeu.series.size(); ++s) {
            if (emplacement[s] < 0) continue;
            const SerieTracee& serie = jeu.series[s];
            const Echelle& e = EchelleDe(c, serie);
            p.setBrush(Brosse(serie.couleur, serie.style));
            p.setPen(ctx.PlumeBord(serie));
            for (size_t i = 0; i < n; ++i) {
                const double x =
                    cat.Debut(i) + b * ecartCategories / 2 + emplacement[s] * b * (1 + ecartBarres);
                const double y0 = VersY(c, e, empilage.bas[s][i]);
                const double y1 = VersY(c, e, empilage.haut[s][i]);
                // Pixels grow downwards, so a positive bar ends above its start and a negative one
                // below. Sorting the two ends gives the rectangle a height that is not negative in
                // either case.
                p.drawRect(QRectF(QPointF(x, std::min(y0, y1)), QPointF(x + b, std::max(y0, y1))));
            }
        }
    }

    for (size_t s = 0; s < jeu.series.size(); ++s) {
        const SerieTracee& serie = jeu.series[s];
        if (serie.forme != Forme::Courbe || n == 0) continue;
        const Echelle& e = EchelleDe(c, serie);
        QPolygonF ligne;
        for (size_t i = 0; i < n; ++i)
            ligne << QPointF(cat.Centre(i), VersY(c, e, empilage.haut[s][i]));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(serie.couleur, serie.epaisseur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A polyline of one point has no segment to draw; the point with a round cap shows as a
        // dot as wide as the pen.
        if (n == 1)
            p.drawPoint(ligne.first());
        else
            p.drawPolyline(ligne);
    }
    p.restore();

    // Category labels, thinned out when they would overlap.
    p.setFont(ctx.graduations);
    p.setPen(CouleurTexte);
    // The step must be at least 1 for the loop to advance. Each label kept may use the width of
    // the categories it stands for: with a step of 3 and categories of 20 pixels, 60 pixels.
    const int pas = PasLibelles(fm, jeu.categories, cat.largeur);
    for (size_t i = 0; i < n; i += static_cast<size_t>(pas))
        TexteAncre(p, Couper(fm, jeu.categories[static_cast<qsizetype>(i)], cat.largeur * pas),
                   QPointF(cat.Centre(i), r.bottom() + ecart), Ancre::Haut);
    AxesEtTitres(ctx, c, trace, r.bottom() + ecart + fm.height());
}

} // namespace dessin_interne

} // namespace modeles_graphiques
