/*
 * Draws a scatter chart in one pass over paired series. Paires first turns the flat series list
 * into X values with a matching Y series; DessinerXY then measures the data, builds one X scale
 * and two Y scales, reserves room for labels, and paints grid, lines with markers, axes and titles
 * in that order, so that later strokes cover earlier ones. The pairs hold pointers into the
 * chart's data and last no longer than the call.
 */
#include "XY.h"

#include "Echelles.h"
#include "foundation/Regional.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace modeles_graphiques {

namespace dessin_interne {

namespace {

struct PaireXY {
    std::vector<double> x;
    // Points into the Jeu given to Paires, so that object must stay alive and its series list
    // unchanged while the pair is used.
    const SerieTracee* y = nullptr;
};

std::vector<PaireXY> Paires(const Jeu& jeu) {
    std::vector<PaireXY> paires;
    // With five series, 0 and 1 make a pair, 2 and 3 another, and 4 is left alone: it becomes the
    // Y values.
    for (size_t s = 0; s < jeu.series.size(); s += 2) {
        PaireXY paire;
        if (s + 1 < jeu.series.size()) {
            paire.x = jeu.series[s].valeurs;
            paire.y = &jeu.series[s + 1];
        } else {
            // A series without a partner is drawn against its categories, read as numbers when
            // they are (years), else counted from 1.
            paire.y = &jeu.series[s];
            for (qsizetype i = 0; i < jeu.categories.size(); ++i) {
                const std::optional<double> v = fondation::LireNombre(jeu.categories[i]);
                paire.x.push_back(v ? *v : static_cast<double>(i + 1));
            }
        }
        paires.push_back(std::move(paire));
    }
    return paires;
}

} // namespace

void DessinerXY(const Contexte& ctx, const QRectF& trace) {
    QPainter& p = ctx.p;
    const std::vector<PaireXY> paires = Paires(ctx.jeu);
    std::array<double, 2> basY{INFINITY, INFINITY}, hautY{-INFINITY, -INFINITY};
    double basX = INFINITY, hautX = -INFINITY;
    // Each Y axis gathers its own bounds while X is shared. A NaN compares false in min and max
    // and leaves the bounds as they were.
    for (const PaireXY& paire : paires) {
        const int a = paire.y->secondaire ? 1 : 0;
        for (size_t i = 0; i < paire.x.size(); ++i) {
            basX = std::min(basX, paire.x[i]);
            hautX = std::max(hautX, paire.x[i]);
            basY[a] = std::min(basY[a], paire.y->valeurs[i]);
            hautY[a] = std::max(hautY[a], paire.y->valeurs[i]);
        }
    }
    auto echelle = [](double b, double h) {
        // A lower bound still infinite means no value was met on that axis; it then gets the scale
        // of 0 to 0 instead of infinite limits.
        return std::isfinite(b) ? EchelleAuto(b, h, false) : EchelleAuto(0, 0, true);
    };
    Cadre2D c;
    c.y = echelle(basY[0], hautY[0]);
    c.y2 = echelle(basY[1], hautY[1]);
    c.secondaire = std::isfinite(basY[1]);
    const Echelle ex = echelle(basX, hautX);
    const QFontMetricsF fm(ctx.graduations);
    const double ecart = 4 * ctx.e;
    const QStringList textesX = TextesGraduations(ex);
    c.interieur = Interieur(ctx, trace, TextesGraduations(c.y), TextesGraduations(c.y2), c.secondaire,
                            fm.height() + 2 * ecart,
                            fm.horizontalAdvance(textesX.isEmpty() ? QString() : textesX.last()) / 2);
    const QRectF& r = c.interieur;
    // A value outside the scale is held within 5 % of the plot's edge: on a plot 400 wide, at most
    // 20 beyond either side.
    auto versX = [&](double v) { return r.left() + std::clamp(ex.Fraction(v), -0.05, 1.05) * r.width(); };

    GrilleEtGraduationsY(ctx, c);
    const std::vector<double> graduationsX = ex.Graduations();
    const int pas = PasLibelles(
        fm, textesX, r.width() / std::max<double>(1.0, static_cast<double>(graduationsX.size()) - 1));
    for (size_t i = 0; i < graduationsX.size(); ++i) {
        const double x = versX(graduationsX[i]);
        p.setPen(QPen(CouleurGrille, 1));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        // The grid line is drawn at each graduation, the text at one in `pas`: with a step of 2,
        // graduations 0, 2 and 4 are labelled.
        if (i % static_cast<size_t>(pas) == 0) {
            p.setPen(CouleurTexte);
            TexteAncre(p, textesX[static_cast<qsizetype>(i)], QPointF(x, r.bottom() + ecart), Ancre::Haut);
        }
    }
    p.save();
    // The margin of 6 units lets a marker centred on the plot's edge show whole. The clip is
    // lifted before the axes are drawn.
    p.setClipRect(r.adjusted(-6 * ctx.e, -6 * ctx.e, 6 * ctx.e, 6 * ctx.e));
    for (size_t k = 0; k < paires.size(); ++k) {
        const PaireXY& paire = paires[k];
        const SerieTracee& s = *paire.y;
        const Echelle& ey = EchelleDe(c, s);
        QPolygonF points;
        for (size_t i = 0; i < paire.x.size(); ++i)
            points << QPointF(versX(paire.x[i]), VersY(c, ey, s.valeurs[i]));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(s.couleur, s.epaisseur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(points);
        p.setBrush(s.couleur);
        p.setPen(ctx.PlumeBord(s));
        for (const QPointF& point : points)
            Marqueur(p, static_cast<int>(k), point, 3.5 * ctx.e);
    }
    p.restore();
    // The X axis of a scatter runs along the bottom of the plot.
    p.setPen(ctx.PlumeAxe(AxeX));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.setPen(ctx.PlumeAxe(AxeY));
    p.drawLine(r.topLeft(), r.bottomLeft());
    if (c.secondaire) {
        p.setPen(ctx.PlumeAxe(AxeY2));
        p.drawLine(r.topRight(), r.bottomRight());
    }
    TitresAxesY(ctx, c, trace);
    // The title goes under the graduation texts: with a gap of 4 and texts 12 high, it starts 18
    // below the plot.
    if (const QString titre = ctx.TitreAxe(AxeX); !titre.isEmpty()) {
        const QFont police = ctx.PoliceAxe(AxeX);
        DessinerTexte(p, Couper(QFontMetricsF(police), titre, r.width()), police,
                      OrientationTexte::Horizontale, false,
                      QRectF(r.left(), r.bottom() + ecart * 1.5 + fm.height(), r.width(),
                             QFontMetricsF(police).height()));
    }
}

} // namespace dessin_interne

} // namespace modeles_graphiques
