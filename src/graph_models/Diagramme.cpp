/*
 * Keeps a chart's grid, labels and series settings behind accessors that count from 1, renders the
 * chart into an image, and finds the series under a point. The search reads colours back:
 * ReperageSeries renders a recoloured copy of the chart once, then looks for the nearest coloured
 * pixel and turns its hue into a series number. Diagramme::SerieEn builds such an object for a
 * single question and drops it afterwards.
 */
#include "Diagramme.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace modeles_graphiques {

// Resizing wipes every value and label, so it comes before DefinirDonnee and the label setters.
// Series settings are kept.
void Diagramme::DefinirTaille(int colonnes, int lignes) {
    colonnes_ = std::clamp(colonnes, 0, TailleGrilleMax);
    lignes_ = std::clamp(lignes, 0, TailleGrilleMax);
    donnees_.assign(static_cast<size_t>(colonnes_) * static_cast<size_t>(lignes_), 0.0);
    libellesLignes_ = QStringList(lignes_);
    libellesColonnes_ = QStringList(colonnes_);
}

void Diagramme::DefinirDonnee(int ligne, int colonne, double valeur) {
    if (ligne < 1 || ligne > lignes_ || colonne < 1 || colonne > colonnes_) return;
    // Rows are stored one after another: with 3 columns, row 2, column 3 is at 1 * 3 + 2 = 5.
    donnees_[static_cast<size_t>(ligne - 1) * static_cast<size_t>(colonnes_) +
             static_cast<size_t>(colonne - 1)] = valeur;
}

double Diagramme::Donnee(int ligne, int colonne) const {
    if (ligne < 1 || ligne > lignes_ || colonne < 1 || colonne > colonnes_) return 0;
    return donnees_[static_cast<size_t>(ligne - 1) * static_cast<size_t>(colonnes_) +
                    static_cast<size_t>(colonne - 1)];
}

void Diagramme::DefinirLibelleLigne(int ligne, const QString& libelle) {
    if (ligne >= 1 && ligne <= lignes_) libellesLignes_[ligne - 1] = libelle;
}

QString Diagramme::LibelleLigne(int ligne) const {
    return (ligne >= 1 && ligne <= lignes_) ? libellesLignes_[ligne - 1] : QString();
}

void Diagramme::DefinirLibelleColonne(int colonne, const QString& libelle) {
    if (colonne >= 1 && colonne <= colonnes_) libellesColonnes_[colonne - 1] = libelle;
}

QString Diagramme::LibelleColonne(int colonne) const {
    return (colonne >= 1 && colonne <= colonnes_) ? libellesColonnes_[colonne - 1] : QString();
}

// Settings are created on demand, whatever the grid's size. Growing the vector can move its
// elements, so a reference from an earlier call must not be kept across a call with a higher
// number.
SerieDiagramme& Diagramme::Serie(int s) {
    // An index out of range gets a setting that nothing draws.
    static thread_local SerieDiagramme horsLimites;
    if (s < 1 || s > TailleGrilleMax) {
        // Reset at each use, so that what one caller wrote here does not reach the next.
        horsLimites = SerieDiagramme{};
        return horsLimites;
    }
    if (series_.size() < static_cast<size_t>(s)) series_.resize(static_cast<size_t>(s));
    return series_[static_cast<size_t>(s - 1)];
}

// Null means no settings reach that far. Serie(5) also creates 1 to 4, which are then found here
// with default values.
const SerieDiagramme* Diagramme::SerieSiDefinie(int s) const {
    if (s < 1 || static_cast<size_t>(s) > series_.size()) return nullptr;
    return &series_[static_cast<size_t>(s - 1)];
}

bool Diagramme::Est3D() const {
    switch (Type) {
    case TypeDiagramme::Barres3D:
    case TypeDiagramme::Courbes3D:
    case TypeDiagramme::Aires3D:
    case TypeDiagramme::Escaliers3D:
    case TypeDiagramme::Combinaison3D:
        return true;
    default:
        return false;
    }
}

QImage Diagramme::Image(QSize pixels, double densite) const {
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per metre from dots per inch: a density of 1 gives 96 / 0.0254, rounded to 3780.
    const int pointsParMetre = qRound(96.0 * std::max(densite, 0.01) / 0.0254);
    image.setDotsPerMeterX(pointsParMetre);
    image.setDotsPerMeterY(pointsParMetre);
    QPainter peintre(&image);
    Dessiner(peintre, QRectF(QPointF(0, 0), QSizeF(image.size())));
    // The painter must let go of the image before it is returned.
    peintre.end();
    return image;
}

int Diagramme::SerieEn(const QRectF& zone, const QPointF& point) const {
    const int nbSeries = DonneesEnLignes ? lignes_ : colonnes_;
    if (nbSeries < 1 || !zone.contains(point)) return 0;
    return ReperageSeries(*this, zone).SerieEn(point);
}

ReperageSeries::ReperageSeries(const Diagramme& diagramme, const QRectF& zone)
    : zone_(zone), nbSeries_(diagramme.DonneesEnLignes ? diagramme.NbLignes() : diagramme.NbColonnes()) {
    if (nbSeries_ < 1) return;
    // Drawn once more with one hue per series: shading and smoothing change a colour's
    // brightness, never its hue, while text, axes and walls stay grey.
    Diagramme reperage = diagramme;
    // Four series get hues 0, 90, 180 and 270; with seven, the second gets 360 / 7 cut to 51.
    const auto teinte = [this](int s) { return 360 * (s - 1) / nbSeries_; };
    for (int s = 1; s <= nbSeries_; ++s) {
        SerieDiagramme& serie = reperage.Serie(s);
        serie.Couleur = QColor::fromHsv(teinte(s), 255, 255);
        serie.CouleurBord = serie.Couleur;
        serie.Style = Remplissage::Solide;
    }
    image_ = reperage.Image(zone.size().toSize());
}

int ReperageSeries::SerieEn(const QPointF& point) const {
    if (nbSeries_ < 1 || !zone_.contains(point)) return 0;
    const QPoint centre = (point - zone_.topLeft()).toPoint();
    constexpr int Rayon = 3;
    int trouvee = 0;
    // One more than the largest squared distance in the square (9 + 9 = 18), so that even a corner
    // pixel can be taken.
    int plusProche = Rayon * Rayon * 2 + 1;
    for (int dy = -Rayon; dy <= Rayon; ++dy)
        for (int dx = -Rayon; dx <= Rayon; ++dx) {
            const QPoint pixel = centre + QPoint(dx, dy);
            const int distance = dx * dx + dy * dy;
            if (distance >= plusProche || !image_.rect().contains(pixel)) continue;
            const QColor couleur = image_.pixelColor(pixel);
            // Greys and very dark pixels carry no usable hue.
            if (couleur.hsvSaturation() < 160 || couleur.value() < 80) continue;
            const double pas = 360.0 / nbSeries_;
            // Rounding undoes the cut made in the constructor: 51 / 51.43 gives 1, series 2. The
            // modulo brings hues just under 360 back to series 1: with four series, 355 / 90
            // rounds to 4, then 0.
            trouvee = static_cast<int>(std::lround(couleur.hsvHue() / pas)) % nbSeries_ + 1;
            plusProche = distance;
        }
    return trouvee;
}

} // namespace modeles_graphiques
