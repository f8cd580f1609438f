/*
 * Prepares what drawing a chart needs, whatever its type. `Resoudre` flattens the chart into a
 * list of categories and a list of series with every setting decided: values, colours, thickness
 * in pixels, fill, axis and shape. Code that draws from this set no longer has to care whether the
 * series lie in rows or columns, or which settings were left out. The brush and marker helpers
 * turn a fill style or a shape number into painter calls.
 */
#include "BaseDessin.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>

namespace modeles_graphiques {

namespace dessin_interne {

namespace {

// At 15 twips to a pixel this caps a line at 20 pixels at scale 1.
constexpr double EpaisseurMaxTwips = 300;

// Serves series without a valid colour, by rank and in a circle: the 11th takes the first entry
// again.
const std::array<QColor, 10> Palette = {
    QColor(0x2E, 0x5E, 0xA8), QColor(0xE0, 0x7B, 0x28), QColor(0x4C, 0x9A, 0x4C), QColor(0xC0, 0x39, 0x2B),
    QColor(0x7E, 0x57, 0xA6), QColor(0x8C, 0x6D, 0x3F), QColor(0xD3, 0x6F, 0xA7), QColor(0x6F, 0x6F, 0x6F),
    QColor(0xB5, 0xA6, 0x2E), QColor(0x2A, 0xA1, 0xAF)};

// 2D and 3D variants share one shape; the difference in depth isn't kept here.
Forme FormeDeType(TypeSerieDiagramme type) {
    switch (type) {
    case TypeSerieDiagramme::Barres3D:
    case TypeSerieDiagramme::Barres2D:
        return Forme::Barre;
    case TypeSerieDiagramme::Courbes3D:
    case TypeSerieDiagramme::Courbes2D:
        return Forme::Courbe;
    case TypeSerieDiagramme::Aires3D:
    case TypeSerieDiagramme::Aires2D:
        return Forme::Aire;
    default:
        return Forme::Escalier;
    }
}

// The series' own type counts in combination charts alone, where a series without one becomes
// bars. The pie also answers bars, and the XY chart falls to curves.
Forme FormeDe(TypeDiagramme type, const std::optional<TypeSerieDiagramme>& typeSerie) {
    switch (type) {
    case TypeDiagramme::Barres3D:
    case TypeDiagramme::Barres2D:
        return Forme::Barre;
    case TypeDiagramme::Courbes3D:
    case TypeDiagramme::Courbes2D:
        return Forme::Courbe;
    case TypeDiagramme::Aires3D:
    case TypeDiagramme::Aires2D:
        return Forme::Aire;
    case TypeDiagramme::Escaliers3D:
    case TypeDiagramme::Escaliers2D:
        return Forme::Escalier;
    case TypeDiagramme::Combinaison3D:
    case TypeDiagramme::Combinaison2D:
        return typeSerie ? FormeDeType(*typeSerie) : Forme::Barre;
    case TypeDiagramme::Secteurs2D:
        return Forme::Barre;
    default:
        return Forme::Courbe;
    }
}

} // namespace

// Cut to 0..300 twips before scaling, so the cap grows with `e`: 30 twips at scale 2 give 4
// pixels, and 300 or more give 40.
double PixelsDeTwips(double twips, double e) {
    return std::clamp(Fini(twips), 0.0, EpaisseurMaxTwips) / 15.0 * e;
}

Jeu Resoudre(const Diagramme& d, double e) {
    Jeu jeu;
    // Decides which way the table is read: 10 rows by 3 columns give 3 series of 10 categories, or
    // 10 series of 3 when the data is in rows.
    const bool enLignes = d.DonneesEnLignes;
    const int nbSeries = enLignes ? d.NbLignes() : d.NbColonnes();
    const int nbCategories = enLignes ? d.NbColonnes() : d.NbLignes();
    for (int c = 1; c <= nbCategories; ++c)
        jeu.categories << (enLignes ? d.LibelleColonne(c) : d.LibelleLigne(c)).trimmed();
    for (int s = 1; s <= nbSeries; ++s) {
        SerieTracee t;
        t.libelle = (enLignes ? d.LibelleLigne(s) : d.LibelleColonne(s)).trimmed();
        for (int c = 1; c <= nbCategories; ++c)
            t.valeurs.push_back(Fini(enLignes ? d.Donnee(s, c) : d.Donnee(c, s)));
        // Settings go by the series' rank in either direction: with data in rows, row 2 takes
        // those of series 2. A rank without settings gets the defaults, so there may be more
        // series than settings.
        const SerieDiagramme* defini = d.SerieSiDefinie(s);
        const SerieDiagramme reglage = defini ? *defini : SerieDiagramme{};
        t.couleur = reglage.Couleur.isValid() ? reglage.Couleur
                                              : Palette[static_cast<size_t>(s - 1) % Palette.size()];
        t.bord = reglage.CouleurBord.isValid() ? reglage.CouleurBord : QColor(0, 0, 0);
        // At least one pixel, so that a thickness of 0 still leaves a visible line.
        t.epaisseur = std::max(1.0, PixelsDeTwips(reglage.Epaisseur, e));
        t.style = reglage.Style;
        t.secondaire = reglage.AxeSecondaire;
        t.forme = FormeDe(d.Type, reglage.Type);
        jeu.series.push_back(std::move(t));
    }
    return jeu;
}

QBrush Brosse(const QColor& couleur, Remplissage style) {
    switch (style) {
    case Remplissage::Aucun:
        return Qt::NoBrush;
    case Remplissage::Hachure:
        return QBrush(couleur, Qt::BDiagPattern);
    default:
        return QBrush(couleur);
    }
}

void Marqueur(QPainter& p, int forme, const QPointF& centre, double rayon) {
    // Shapes repeat every four numbers: 5 gives a square, like 1. They are drawn with the pen and
    // brush already set on the painter.
    switch (forme % 4) {
    case 0:
        p.drawEllipse(centre, rayon, rayon);
        break;
    case 1:
        p.drawRect(QRectF(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon));
        break;
    case 2:
        p.drawPolygon(QPolygonF{QPointF(centre.x(), centre.y() - rayon * 1.2),
                                QPointF(centre.x() + rayon * 1.1, centre.y() + rayon * 0.8),
                                QPointF(centre.x() - rayon * 1.1, centre.y() + rayon * 0.8)});
        break;
    default:
        p.drawPolygon(QPolygonF{
            QPointF(centre.x(), centre.y() - rayon * 1.3), QPointF(centre.x() + rayon, centre.y()),
            QPointF(centre.x(), centre.y() + rayon * 1.3), QPointF(centre.x() - rayon, centre.y())});
    }
}

} // namespace dessin_interne

} // namespace modeles_graphiques
