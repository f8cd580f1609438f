/*
 * Lays out one pie per category in a grid fitted to the shape of the plot, then cuts each pie
 * according to the share of each series in the category's total. All pies have the same radius,
 * whatever their totals. Each series must hold a value for every category, as values are read by
 * category index.
 */
#include "Secteurs.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace modeles_graphiques {

namespace dessin_interne {

void DessinerSecteurs(const Contexte& ctx, const QRectF& trace) {
    QPainter& p = ctx.p;
    const Jeu& jeu = ctx.jeu;
    const int n = static_cast<int>(jeu.NbCategories());
    if (n == 0 || jeu.series.empty()) return;
    const QFontMetricsF fm(ctx.graduations);
    const double rapport = trace.width() / std::max(1.0, trace.height());
    // Cells are kept roughly square: 6 pies on 300 by 200 give sqrt(6 * 1.5) = 3 columns, hence 2
    // rows.
    const int colonnes = std::clamp(static_cast<int>(std::ceil(std::sqrt(n * rapport))), 1, n);
    const int lignes = (n + colonnes - 1) / colonnes;
    const double lc = trace.width() / colonnes;
    const double hc = trace.height() / lignes;
    // A single pie has no label, so no strip is reserved for one.
    const double libelle = n > 1 ? fm.height() + 2 * ctx.e : 0;
    const double rayon = std::max(1.0, std::min(lc, hc - libelle) / 2 * 0.88);
    p.setFont(ctx.graduations);
    for (int i = 0; i < n; ++i) {
        // An incomplete last row is centred.
        const int ligne = i / colonnes;
        const int dansLigne = std::min(colonnes, n - ligne * colonnes);
        // With 5 pies in 3 columns, the last row holds 2 and is shifted by half a cell.
        const QPointF centre(trace.left() + lc * ((colonnes - dansLigne) / 2.0 + i % colonnes + 0.5),
                             trace.top() + hc * ligne + (hc - libelle) / 2);
        const QRectF disque(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon);
        // Negative values count as zero, here and in the slices, so that the shares add up to a
        // full turn.
        double total = 0;
        for (const SerieTracee& s : jeu.series)
            total += std::max(0.0, s.valeurs[static_cast<size_t>(i)]);
        if (total <= 0) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(CouleurBordMur, 1));
            p.drawEllipse(disque);
        } else {
            // Clockwise from twelve o'clock, in sixteenths of a degree.
            double depart = 90.0 * 16;
            for (const SerieTracee& s : jeu.series) {
                const double v = std::max(0.0, s.valeurs[static_cast<size_t>(i)]);
                if (v <= 0) continue;
                // Qt counts angles anticlockwise, hence the minus sign: 1 out of 4 gives -1440, a
                // quarter turn. `depart` stays unrounded, so that rounding errors do not build up
                // from slice to slice.
                const double angle = -v / total * 360.0 * 16;
                p.setBrush(Brosse(s.couleur, s.style));
                p.setPen(ctx.PlumeBord(s));
                p.drawPie(disque, static_cast<int>(std::lround(depart)),
                          static_cast<int>(std::lround(angle)));
                depart += angle;
            }
        }
        if (n > 1) {
            p.setPen(CouleurTexte);
            TexteAncre(p, Couper(fm, jeu.categories[i], lc),
                       QPointF(centre.x(), centre.y() + rayon + ctx.e * 2), Ancre::Haut);
        }
    }
}

} // namespace dessin_interne

} // namespace modeles_graphiques
