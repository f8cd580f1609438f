/*
 * Draws the same chart families as solids standing in a box with two walls and a floor. The box is
 * laid out in world units, projected through the view and stretched to fill the plot rectangle;
 * from then on `ecran` turns world points into pixels and `mondeY` turns values into heights.
 * Walls and grid are painted first, the solids are gathered in a scene and painted together, and
 * texts follow on top. Edges for walls and labels are chosen from the view, so they change sides
 * as the chart turns.
 */
#include "Cartesien3D.h"

#include "Echelles.h"
#include "Scene3D.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>

namespace modeles_graphiques {

namespace dessin_interne {

// In world units a category is 1 wide along x, a series 1 deep along z, and the value scale spans
// `hauteur` along y. An empty chart still gets its walls and the titles of its X and value axes,
// but no grid, solids or labels.
void Dessiner3D(const Contexte& ctx, const QRectF& trace) {
    QPainter& p = ctx.p;
    const Jeu& jeu = ctx.jeu;
    const Diagramme& d = ctx.d;
    const bool empile = d.Empilement;
    const Empilage empilage = Empiler(jeu, empile);
    Cadre2D c;
    std::tie(c.y, c.y2) = Echelles(jeu, empilage, true);
    c.secondaire = AxeSecondaireUtilise(jeu);
    const bool vide = jeu.series.empty() || jeu.categories.isEmpty();

    // Counts are kept at 1 or more so that an empty chart still has a box. Four categories and
    // three unstacked series give a height of 0.9 * (2 + 2.61), about 4.15.
    const double nbCategories = std::max<double>(1, static_cast<double>(jeu.NbCategories()));
    const double profondeur = empile ? 1 : std::max<double>(1, static_cast<double>(jeu.series.size()));
    // Height of the box in world units, chosen for a pleasant look at the usual view.
    const double hauteur = std::max(2.0, 0.9 * (0.5 * nbCategories + 0.87 * profondeur));
    const Vue3D vue(d.Elevation, d.Rotation);

    const QFontMetricsF fm(ctx.graduations);
    const double ecart = 4 * ctx.e;
    QStringList textesZ;
    if (!empile && !vide)
        for (const SerieTracee& s : jeu.series)
            textesZ << s.libelle;
    // Series names are needed only when the series stand one behind another. Their width is capped
    // at a quarter of the drawing, so long names cannot squeeze out the plot; they are cut to this
    // same width when drawn.
    const double largeurZ = std::min(LargeurMax(fm, textesZ), trace.width() / 4);
    const double margeBas = fm.height() * (textesZ.isEmpty() ? 1 : 1.5) + 2 * ecart;
    c.interieur =
        Interieur(ctx, trace, vide ? QStringList() : TextesGraduations(c.y), TextesGraduations(c.y2),
                  c.secondaire, margeBas, textesZ.isEmpty() ? 0.0 : largeurZ + 2 * ecart);
    const QRectF r = c.interieur;

    // Fit the projected box into the plot.
    double bx0 = INFINITY, bx1 = -INFINITY, by0 = INFINITY, by1 = -INFINITY;
    // The eight corners are enough to bound the whole box. The bounds start at infinities so that
    // the first corner replaces them.
    for (const double x : {0.0, nbCategories})
        for (const double y : {0.0, hauteur})
            for (const double z : {0.0, profondeur}) {
                const QPointF q = vue.Projete(x, y, z);
                bx0 = std::min(bx0, q.x());
                bx1 = std::max(bx1, q.x());
                by0 = std::min(by0, q.y());
                by1 = std::max(by1, q.y());
            }
    // Width and height are scaled separately, so the box fills the plot at any angle instead of
    // keeping its proportions. The lower bound avoids a division by zero when the projection is
    // flat.
    const double sx = r.width() / std::max(1e-6, bx1 - bx0);
    const double sy = r.height() / std::max(1e-6, by1 - by0);
    // The smallest projected y lands on the bottom of the plot, which flips the axis to pixels
    // growing downwards. It depends on the bounds and factors above, so nothing can be placed
    // before the fit.
    auto ecran = [&](const Point3D& w) {
        const QPointF q = vue.Projete(w.x, w.y, w.z);
        return QPointF(r.left() + (q.x() - bx0) * sx, r.bottom() - (q.y() - by0) * sy);
    };
    // The limits stop a value outside the scale just past the box. With a height of 4 and a scale
    // from 0 to 50, 25 stands at 2, and 80 stops at 4.08 instead of 6.4.
    auto mondeY = [&](const Echelle& e, double v) {
        return std::clamp(e.Fraction(v), -0.02, 1.02) * hauteur;
    };

    // Walls on the far sides, and the floor.
    const double murX =
        vue.Profondeur(0, 0, profondeur / 2) >= vue.Profondeur(nbCategories, 0, profondeur / 2)
            ? 0
            : nbCategories;
    // As for `murX`, the middles of the two opposite faces are compared and the one with the
    // greater depth carries the wall; a tie goes to `profondeur`.
    const double murZ =
        vue.Profondeur(nbCategories / 2, 0, profondeur) >= vue.Profondeur(nbCategories / 2, 0, 0) ? profondeur
                                                                                                  : 0;
    // The sides without a wall: labels are set along them so that they stay outside the box.
    const double autreX = murX == 0 ? nbCategories : 0;
    const double procheZ = murZ == 0 ? profondeur : 0;
    auto polygone = [&](std::initializer_list<Point3D> sommets) {
        QPolygonF poly;
        for (const Point3D& s : sommets)
            poly << ecran(s);
        return poly;
    };
    p.setPen(QPen(CouleurBordMur, 1));
    p.setBrush(CouleurMur);
    p.drawPolygon(
        polygone({{0, 0, murZ}, {nbCategories, 0, murZ}, {nbCategories, hauteur, murZ}, {0, hauteur, murZ}}));
    p.drawPolygon(
        polygone({{murX, 0, 0}, {murX, 0, profondeur}, {murX, hauteur, profondeur}, {murX, hauteur, 0}}));
    p.setBrush(Teinte(CouleurMur, 0.94));
    if (vue.sp > 1e-6)
        p.drawPolygon(
            polygone({{0, 0, 0}, {nbCategories, 0, 0}, {nbCategories, 0, profondeur}, {0, 0, profondeur}}));

    p.setFont(ctx.graduations);
    if (!vide) {
        for (const double v : c.y.Graduations()) {
            const double y = mondeY(c.y, v);
            p.setPen(QPen(CouleurGrille, 1));
            // One bent line per tick: along the side wall from its near edge to the corner, then
            // across the back wall to its free end.
            p.drawPolyline(polygone({{murX, y, procheZ}, {murX, y, murZ}, {autreX, y, murZ}}));
            const QPointF ancre = ecran({murX, y, procheZ});
            // The edge that carries the labels may fall in either half of the plot depending on
            // the rotation, so each text is set on the outer side of it.
            const bool aGauche = ancre.x() <= r.center().x();
            p.setPen(CouleurTexte);
            TexteAncre(p, c.y.Texte(v), QPointF(ancre.x() + (aGauche ? -ecart : ecart), ancre.y()),
                       aGauche ? Ancre::Gauche : Ancre::Droite);
        }
        if (c.secondaire)
            for (const double v : c.y2.Graduations()) {
                // Secondary ticks stand at the free end of the back wall, the opposite end from
                // the side wall that carries the primary ones. They get no grid lines, since their
                // steps need not match.
                const QPointF ancre = ecran({autreX, mondeY(c.y2, v), murZ});
                const bool aGauche = ancre.x() < r.center().x();
                p.setPen(CouleurTexte);
                TexteAncre(p, c.y2.Texte(v), QPointF(ancre.x() + (aGauche ? -ecart : ecart), ancre.y()),
                           aGauche ? Ancre::Gauche : Ancre::Droite);
            }
    }

    // The scene receives no painter here: the loop below only adds pieces to it, and they reach
    // the image when it is drawn.
    Scene scene{vue, ecran, {}};
    // Shares of one unit of width and depth. A category gap setting of 2 makes bars 0.5 wide, and
    // a depth gap setting of 10 makes solids 0.5 deep.
    const double largeurBarre = 1.0 / (1.0 + std::clamp(Fini(d.EcartCategories), 0.0, 100.0) / 2.0);
    const double epaisseur = 1.0 / (1.0 + std::clamp(Fini(d.EcartProfondeur), 0.0, 100.0) / 10.0);
    const size_t n = jeu.NbCategories();
    for (size_t s = 0; s < jeu.series.size() && !vide; ++s) {
        const SerieTracee& serie = jeu.series[s];
        const Echelle& e = EchelleDe(c, serie);
        const double rang = empile ? 0 : static_cast<double>(s);
        // Centres the solid in its row: at a depth of 0.5, series 1 runs from 1.25 to 1.75.
        // Stacked series all share row 0 and differ only in height.
        const double z0 = rang + (1 - epaisseur) / 2, z1 = z0 + epaisseur;
        const QPen bord(serie.bord, std::max(0.6, 0.6 * ctx.e));
        const QPen arete(Teinte(serie.couleur, 0.6), std::max(0.6, 0.6 * ctx.e));
        // Dividing by `sy`, pixels per projected unit, brings the pen width into world units. A
        // pen of 2 at 50 pixels per unit gives 0.03, and at least 1.2% of the box height is kept
        // so that thin lines stay visible.
        const double demiTrait = std::max(0.012 * hauteur, serie.epaisseur / std::max(1e-6, sy) * 0.75);
        for (size_t i = 0; i < n; ++i) {
            const double y0 = mondeY(e, empilage.bas[s][i]), y1 = mondeY(e, empilage.haut[s][i]);
            const double x = static_cast<double>(i);
            switch (serie.forme) {
            case Forme::Barre:
                scene.Pave(x + (1 - largeurBarre) / 2, x + (1 + largeurBarre) / 2, y0, y1, z0, z1,
                           serie.couleur, serie.style, bord);
                break;
            // Steps take the full width of the category, whatever the gap setting, so neighbours
            // touch.
            case Forme::Escalier:
                scene.Pave(x, x + 1, y0, y1, z0, z1, serie.couleur, serie.style, bord);
                break;
            // Areas run from one category centre to the next, so four categories give three pieces
            // and the last index adds none. The two flags mark the first and last pieces, the ends
            // of the band. A single category has no neighbour and becomes a block over its whole
            // width.
            case Forme::Aire:
                if (n == 1)
                    scene.Pave(x, x + 1, y0, y1, z0, z1, serie.couleur, serie.style, arete);
                else if (i + 1 < n)
                    TranchesBande(scene, x + 0.5, x + 1.5, y0, y1, mondeY(e, empilage.bas[s][i + 1]),
                                  mondeY(e, empilage.haut[s][i + 1]), z0, z1, serie.couleur, serie.style,
                                  arete, i == 0, i + 2 == n);
                break;
            case Forme::Courbe:
                // A line is a thin band, as thick as its pen.
                if (n == 1)
                    scene.Pave(x, x + 1, y1 - demiTrait, y1 + demiTrait, z0, z1, serie.couleur,
                               Remplissage::Solide, arete);
                else if (i + 1 < n) {
                    // Only `haut` counts for a line: it follows the top of its span, which is the
                    // running total when stacked.
                    const double y1b = mondeY(e, empilage.haut[s][i + 1]);
                    scene.Tranche(x + 0.5, x + 1.5, y1 - demiTrait, y1 + demiTrait, y1b - demiTrait,
                                  y1b + demiTrait, z0, z1, serie.couleur, Remplissage::Solide, arete, i == 0,
                                  i + 2 == n);
                }
                break;
            }
        }
    }
    // Must come after all pieces are added and before the labels, which would otherwise be
    // covered.
    scene.Dessiner(p);

    // Labels of the categories along the near edge, of the series along the free side.
    p.setPen(CouleurTexte);
    if (!vide) {
        // Measured on the screen along the near edge, because rotation shortens the distance
        // between neighbouring centres. A single category may use the whole plot width.
        const double espacement =
            n > 1 ? QLineF(ecran({0.5, 0, procheZ}), ecran({1.5, 0, procheZ})).length() : r.width();
        const int pas = PasLibelles(fm, jeu.categories, espacement);
        for (size_t i = 0; i < n; i += static_cast<size_t>(pas))
            TexteAncre(p, Couper(fm, jeu.categories[static_cast<qsizetype>(i)], espacement * pas),
                       ecran({static_cast<double>(i) + 0.5, 0, procheZ}) + QPointF(0, ecart / 2),
                       Ancre::Haut);
        if (!textesZ.isEmpty()) {
            // The names stand at the side of the box, one per row of depth, so it is their
            // vertical distance that decides whether they overlap.
            const double espaceZ = textesZ.size() > 1
                                       ? std::fabs(ecran({autreX, 0, 1.5}).y() - ecran({autreX, 0, 0.5}).y())
                                       : fm.height();
            const int pasZ =
                std::max(1, static_cast<int>(std::ceil(fm.height() * 0.9 / std::max(1e-6, espaceZ))));
            for (qsizetype s = 0; s < textesZ.size(); s += pasZ) {
                const QPointF ancre = ecran({autreX, 0, static_cast<double>(s) + 0.5});
                const bool aGauche = ancre.x() < r.center().x();
                TexteAncre(p, Couper(fm, textesZ[s], largeurZ),
                           QPointF(ancre.x() + (aGauche ? -ecart : ecart), ancre.y() + ecart / 2),
                           aGauche ? Ancre::Gauche : Ancre::Droite);
            }
        }
    }
    TitresAxesY(ctx, c, trace);
    // The near edge may slope, so the lower of its two corners decides where the title of the X
    // axis can start.
    const double basLibelles =
        std::max(ecran({0, 0, procheZ}).y(), ecran({nbCategories, 0, procheZ}).y()) + ecart / 2 + fm.height();
    if (const QString titre = ctx.TitreAxe(AxeX); !titre.isEmpty()) {
        const QFont police = ctx.PoliceAxe(AxeX);
        DessinerTexte(p, Couper(QFontMetricsF(police), titre, r.width()), police,
                      OrientationTexte::Horizontale, false,
                      QRectF(r.left(), basLibelles + ecart / 2, r.width(), QFontMetricsF(police).height()));
    }
    if (const QString titre = ctx.TitreAxe(AxeZ); !titre.isEmpty() && !vide) {
        const QFont police = ctx.PoliceAxe(AxeZ);
        const QFontMetricsF fz(police);
        // The depth title goes above the far floor corner on the free side, against the outer edge
        // of the drawing and at most a third of its width.
        const QPointF coin = ecran({autreX, 0, murZ});
        const bool aGauche = coin.x() < r.center().x();
        const double l = std::min(fz.horizontalAdvance(titre), trace.width() / 3);
        const QRectF cadre(aGauche ? trace.left() : trace.right() - l, coin.y() - fz.height() - ecart, l,
                           fz.height());
        DessinerTexte(p, Couper(fz, titre, l), police, OrientationTexte::Horizontale, false, cadre);
    }
}

} // namespace dessin_interne

} // namespace modeles_graphiques
