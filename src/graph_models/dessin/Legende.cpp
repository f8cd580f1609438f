/*
 * Builds a chart's legend in three steps: the entries are derived from the series, measured
 * against a width limit, then drawn into a rectangle the caller has settled in between. Entries
 * keep pointers into the Jeu they came from, so it must outlive them. Measuring and drawing use
 * the same font, margin and line pitch, and have to change together.
 */
#include "Legende.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace modeles_graphiques {

namespace dessin_interne {

std::vector<EntreeLegende> EntreesLegende(const Diagramme& d, const Jeu& jeu) {
    std::vector<EntreeLegende> entrees;
    if (d.Type == TypeDiagramme::XY2D) {
        int k = 0;
        // The Y series of each pair names and colours the entry, and k counts pairs to pick the
        // marker shape. With an odd count the last series stands for itself: for 3 series, s = 2
        // gives min(3, 2) = 2.
        for (size_t s = 0; s < jeu.series.size(); s += 2, ++k) {
            const SerieTracee& y = jeu.series[std::min(s + 1, jeu.series.size() - 1)];
            entrees.push_back({y.libelle, &y, true, k});
        }
    } else {
        for (const SerieTracee& s : jeu.series)
            entrees.push_back({s.libelle, &s, false, 0});
    }
    return entrees;
}

MesureLegende MesurerLegende(const Contexte& ctx, const std::vector<EntreeLegende>& entrees,
                             double largeurMax) {
    const QFontMetricsF fm(Police(ctx.d.Legende.Police, ctx.d.Legende.Taille, ctx.e));
    MesureLegende m;
    m.ligne = fm.height() * 1.3;
    m.echantillon = fm.height() * 1.4;
    double l = 0;
    for (const EntreeLegende& entree : entrees)
        l = std::max(l, std::ceil(fm.horizontalAdvance(entree.libelle)) + 1);
    const double marge = 5 * ctx.e;
    // The text keeps at least 10 pixels, so the box can come out wider than largeurMax when that
    // is very small.
    m.largeurTexte = std::min(l, std::max(10.0, largeurMax - m.echantillon - 3 * marge));
    // The gap under the last line is taken off: 3 entries with a font height of 10 need 13 + 13 +
    // 10 = 36, plus margins.
    m.taille = QSizeF(2 * marge + m.echantillon + marge + m.largeurTexte,
                      2 * marge + m.ligne * static_cast<double>(entrees.size()) - (m.ligne - fm.height()));
    return m;
}

void DessinerLegende(const Contexte& ctx, const std::vector<EntreeLegende>& entrees, const QRectF& cadre) {
    QPainter& p = ctx.p;
    const QFont police = Police(ctx.d.Legende.Police, ctx.d.Legende.Taille, ctx.e);
    const QFontMetricsF fm(police);
    const MesureLegende m = MesurerLegende(ctx, entrees, cadre.width());
    const double marge = 5 * ctx.e;
    p.save();
    // One pixel wider than the frame, so that the border pen, centred on the edge, is not cut.
    p.setClipRect(cadre.adjusted(-1, -1, 1, 1));
    p.setPen(QPen(CouleurBordMur, 1));
    p.setBrush(Qt::white);
    p.drawRect(cadre);
    p.setFont(police);
    double y = cadre.top() + marge;
    const double largeurTexte =
        std::max(1.0, cadre.right() - marge - (cadre.left() + marge * 2 + m.echantillon));
    for (const EntreeLegende& entree : entrees) {
        const SerieTracee& s = *entree.serie;
        const QRectF zone(cadre.left() + marge, y, m.echantillon, fm.height());
        const QPointF centre = zone.center();
        if (entree.marqueur || s.forme == Forme::Courbe) {
            p.setPen(QPen(s.couleur, std::min(s.epaisseur, fm.height() / 3), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(zone.left(), centre.y()), QPointF(zone.right(), centre.y()));
            if (entree.marqueur) {
                p.setBrush(s.couleur);
                p.setPen(ctx.PlumeBord(s));
                Marqueur(p, entree.forme, centre, 3.5 * ctx.e);
            }
        } else {
            const double cote = fm.height() * 0.7;
            p.setBrush(Brosse(s.couleur, s.style));
            p.setPen(ctx.PlumeBord(s));
            p.drawRect(QRectF(centre.x() - cote * 0.8, centre.y() - cote / 2, cote * 1.6, cote));
        }
        p.setPen(CouleurTexte);
        p.drawText(QRectF(cadre.left() + marge * 2 + m.echantillon, y, largeurTexte, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, Couper(fm, entree.libelle, largeurTexte));
        y += m.ligne;
    }
    p.restore();
}

} // namespace dessin_interne

} // namespace modeles_graphiques
