/*
 * Turns series into drawable spans and value scales, and provides the frame shared by plots with
 * value axes. The usual path is Empiler, then Echelles over the resulting spans, then Interieur,
 * which needs the tick texts of those scales to size the margins. Once scales and rectangle sit in
 * a Cadre2D, VersY converts values into pixels for the grid and for the callers' shapes.
 */
#include "Echelles.h"

#include "foundation/Regional.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace modeles_graphiques {

namespace dessin_interne {

namespace {

// How many steps of `pas` cover `bas` to `haut` from a multiple of it to another.
double Intervalles(double bas, double haut, double pas) {
    // The tolerance keeps a quotient that rounding has pushed just past a whole number from
    // counting as one more interval. From 3 to 47 in steps of 10, the result is 5 - 0 = 5.
    return std::ceil(haut / pas - 1e-9) - std::floor(bas / pas + 1e-9);
}

// Ticks computed as a sum can leave a tiny remainder where zero is meant; it is replaced by a
// plain zero, which also drops a minus sign.
QString Nombre(double v, int decimales) {
    if (std::fabs(v) < 1e-12) v = 0;
    return fondation::FormaterDecimal(v, decimales, true);
}

} // namespace

// Each tick is computed from `min` rather than added to the one before, so rounding errors do not
// build up. From 0 to 1 by 0.2 gives six ticks; the list stops at 51.
std::vector<double> Echelle::Graduations() const {
    std::vector<double> g;
    const int n = static_cast<int>(std::lround((max - min) / pas));
    for (int i = 0; i <= n && i <= 50; ++i)
        g.push_back(min + pas * i);
    return g;
}

QString Echelle::Texte(double v) const {
    return Nombre(v, decimales);
}

// For 3 to 47 with zero, the range becomes 0 to 47 and the search starts at 1. Steps 1, 2 and 5
// need 47, 24 and 10 intervals, so 10 is taken with five, and the scale ends at 50.
Echelle EchelleAuto(double bas, double haut, bool avecZero) {
    // Unusable bounds become a flat range at zero, which the widening below then turns into a real
    // one.
    if (!std::isfinite(bas) || !std::isfinite(haut) || bas > haut) bas = haut = 0;
    if (avecZero) {
        bas = std::min(bas, 0.0);
        haut = std::max(haut, 0.0);
    }
    // A range without width has no logarithm to start the step search from. Without zero, a flat
    // 50 is widened by a tenth each way, to 45 and 55; with zero, a flat 0 becomes 0 to 1.
    if (haut - bas <= std::max(std::fabs(haut), std::fabs(bas)) * 1e-9) {
        const double marge = bas == 0 ? 1.0 : std::fabs(bas) * 0.1;
        if (avecZero && bas >= 0) {
            haut += marge;
        } else if (avecZero && haut <= 0) {
            bas -= marge;
        } else {
            bas -= marge;
            haut += marge;
        }
    }
    // Round steps of 1, 2 or 5 times a power of ten, the smallest giving at most eight
    // intervals, as spreadsheet charts choose. Each is at most twice the one before, which gave
    // nine or more: it gives four or more. Two decades from the first always hold it.
    Echelle e;
    e.pas = 0;
    double dizaine = std::pow(10.0, std::floor(std::log10((haut - bas) / 8)));
    for (int k = 0; k < 3 && e.pas == 0; ++k, dizaine *= 10)
        for (const double f : {1.0, 2.0, 5.0})
            if (Intervalles(bas, haut, f * dizaine) <= 8) {
                e.pas = f * dizaine;
                break;
            }
    // Beyond what doubles resolve.
    if (!(e.pas > 0) || !std::isfinite(e.pas) || !std::isfinite(bas / e.pas) || !std::isfinite(haut / e.pas))
        return Echelle{};
    // Bounds move outwards to multiples of the step: 12 to 47 without zero takes a step of 5 and
    // becomes 10 to 50. The tolerance leaves a bound already on a multiple in place.
    e.min = std::floor(bas / e.pas + 1e-9) * e.pas;
    e.max = std::ceil(haut / e.pas - 1e-9) * e.pas;
    // Fraction divides by `max - min`, so the two must differ.
    if (e.max <= e.min) e.max = e.min + e.pas;
    e.decimales = 0;
    // Finds the fewest decimals that write the step exactly, up to ten: 0.05 becomes 0.5, then 5,
    // so it needs two.
    for (int d = 0; d <= 10; ++d) {
        const double mis = e.pas * std::pow(10.0, d);
        e.decimales = d;
        if (std::fabs(mis - std::round(mis)) < 1e-6 * std::max(1.0, mis)) break;
    }
    return e;
}

// Gives one row per series, in the same order, and each series must hold a value for every
// category. Unstacked spans run from 0 to the value. Stacked values 3, -2 and 4 on one axis give 0
// to 3, 0 to -2 and 3 to 7.
Empilage Empiler(const Jeu& jeu, bool empile) {
    Empilage r;
    const size_t n = jeu.NbCategories();
    std::array<std::vector<double>, 2> positifs{std::vector<double>(n, 0), std::vector<double>(n, 0)};
    std::array<std::vector<double>, 2> negatifs = positifs;
    for (const SerieTracee& s : jeu.series) {
        std::vector<double> bas(n, 0), haut(n, 0);
        for (size_t c = 0; c < n; ++c) {
            const double v = s.valeurs[c];
            if (!empile) {
                haut[c] = v;
                continue;
            }
            // Each axis keeps separate totals for the two signs, so a negative value does not eat
            // into the positive pile. For negative values `haut` is therefore below `bas`.
            auto& cumul = v >= 0 ? positifs[s.secondaire] : negatifs[s.secondaire];
            bas[c] = cumul[c];
            cumul[c] += v;
            haut[c] = cumul[c];
        }
        r.bas.push_back(std::move(bas));
        r.haut.push_back(std::move(haut));
    }
    return r;
}

// Both ends of every span are compared, as either may be the lower one. An axis without any series
// keeps its infinite bounds and gets the scale from 0 to 1.
std::pair<Echelle, Echelle> Echelles(const Jeu& jeu, const Empilage& empilage, bool avecZero) {
    std::array<double, 2> bas{std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::infinity()};
    std::array<double, 2> haut{-std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
    for (size_t s = 0; s < jeu.series.size(); ++s) {
        const int a = jeu.series[s].secondaire ? 1 : 0;
        for (size_t c = 0; c < jeu.NbCategories(); ++c)
            for (const double v : {empilage.bas[s][c], empilage.haut[s][c]}) {
                bas[a] = std::min(bas[a], v);
                haut[a] = std::max(haut[a], v);
            }
    }
    auto echelle = [&](int a) {
        return std::isfinite(bas[a]) ? EchelleAuto(bas[a], haut[a], avecZero) : EchelleAuto(0, 0, true);
    };
    return {echelle(0), echelle(1)};
}

bool AxeSecondaireUtilise(const Jeu& jeu) {
    return std::any_of(jeu.series.begin(), jeu.series.end(),
                       [](const SerieTracee& s) { return s.secondaire; });
}

QStringList TextesGraduations(const Echelle& e) {
    QStringList t;
    for (const double v : e.Graduations())
        t << e.Texte(v);
    return t;
}

// Values outside the scale stop 5% of the height beyond the plot, which keeps coordinates bounded.
// With the bottom at 300, a height of 200 and a scale from 0 to 50, 25 lands at 200 and 100 at 90.
double VersY(const Cadre2D& c, const Echelle& e, double v) {
    const double f = std::clamp(e.Fraction(v), -0.05, 1.05);
    return c.interieur.bottom() - f * c.interieur.height();
}

// The reference points into `c`, which must outlive it.
const Echelle& EchelleDe(const Cadre2D& c, const SerieTracee& s) {
    return s.secondaire ? c.y2 : c.y;
}

// Leaves room around the plot for the labels and titles of its axes.
QRectF Interieur(const Contexte& ctx, const QRectF& trace, const QStringList& textesY,
                 const QStringList& textesY2, bool secondaire, double margeBas, double margeDroite) {
    const QFontMetricsF fm(ctx.graduations);
    const double ecart = 4 * ctx.e;
    const double gauche = ctx.HauteurTitreAxe(AxeY) + LargeurMax(fm, textesY) + 2 * ecart;
    // The caller's right margin and the secondary axis share the same space, so the larger need
    // wins instead of their sum.
    double droite = std::max(margeDroite, ecart * 2);
    if (secondaire)
        droite = std::max(droite, ctx.HauteurTitreAxe(AxeY2) + LargeurMax(fm, textesY2) + 2 * ecart);
    const double bas = margeBas + ctx.HauteurTitreAxe(AxeX);
    const double haut = fm.height() / 2 + ecart;
    QRectF r = trace.adjusted(gauche, haut, -droite, -bas);
    // When the texts need more room than the drawing has, the rectangle would turn inside out; it
    // is kept at 4 pixels or more, even if it then passes the margins.
    if (r.width() < 4) r.setWidth(4);
    if (r.height() < 4) r.setHeight(4);
    return r;
}

// Expects the scales and the rectangle of `c` to be set. Only the primary scale draws lines across
// the plot; the secondary one gets short marks outside its right edge, as its steps may fall at
// other heights.
void GrilleEtGraduationsY(const Contexte& ctx, const Cadre2D& c) {
    QPainter& p = ctx.p;
    const double ecart = 4 * ctx.e;
    p.setFont(ctx.graduations);
    for (const double v : c.y.Graduations()) {
        const double y = VersY(c, c.y, v);
        p.setPen(QPen(CouleurGrille, 1));
        p.drawLine(QPointF(c.interieur.left(), y), QPointF(c.interieur.right(), y));
        p.setPen(CouleurTexte);
        TexteAncre(p, c.y.Texte(v), QPointF(c.interieur.left() - ecart, y), Ancre::Gauche);
    }
    if (c.secondaire) {
        for (const double v : c.y2.Graduations()) {
            const double y = VersY(c, c.y2, v);
            p.setPen(ctx.PlumeAxe(AxeY2));
            p.drawLine(QPointF(c.interieur.right(), y), QPointF(c.interieur.right() + ecart * 0.8, y));
            p.setPen(CouleurTexte);
            TexteAncre(p, c.y2.Texte(v), QPointF(c.interieur.right() + ecart, y), Ancre::Droite);
        }
    }
}

// Titles stand at the outer edges of `trace`, beyond the tick texts, in the room that Interieur
// set aside for them.
void TitresAxesY(const Contexte& ctx, const Cadre2D& c, const QRectF& trace) {
    const QRectF& r = c.interieur;
    TitreAxeVertical(ctx.p, ctx.TitreAxe(AxeY), ctx.PoliceAxe(AxeY), trace.left(), r.top(), r.bottom(), true);
    if (c.secondaire)
        TitreAxeVertical(ctx.p, ctx.TitreAxe(AxeY2), ctx.PoliceAxe(AxeY2), trace.right(), r.top(), r.bottom(),
                         false);
}

} // namespace dessin_interne

} // namespace modeles_graphiques
