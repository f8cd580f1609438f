#pragma once

// Internal to the chart renderer: what every family of charts shares, the series as drawn and
// the context of one drawing.

#include "Textes.h"
#include "graph_models/Diagramme.h"

#include <QBrush>
#include <QColor>
#include <QFontMetricsF>
#include <QPen>
#include <QPointF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

class QPainter;

namespace modeles_graphiques {

namespace dessin_interne {

inline const QColor CouleurGrille(0xD0, 0xD0, 0xD0);
inline const QColor CouleurMur(0xF3, 0xF3, 0xF3);
inline const QColor CouleurBordMur(0x9A, 0x9A, 0x9A);
inline const QColor CouleurTexte(0x20, 0x20, 0x20);

enum class Forme { Barre, Courbe, Aire, Escalier };

struct SerieTracee {
    QString libelle;
    std::vector<double> valeurs;
    QColor couleur;
    QColor bord;
    double epaisseur = 2; // pixels
    Remplissage style = Remplissage::Solide;
    bool secondaire = false;
    Forme forme = Forme::Barre;
};

// The grid as drawn: categories along X, one series per drawn series.
struct Jeu {
    QStringList categories;
    std::vector<SerieTracee> series;
    size_t NbCategories() const { return static_cast<size_t>(categories.size()); }
};

inline double Fini(double v) {
    return std::isfinite(v) ? v : 0.0;
}

// A pen width in twips as pixels at scale `e`, bounded.
double PixelsDeTwips(double twips, double e);

// The chart's grid as drawn at scale `e`.
Jeu Resoudre(const Diagramme& d, double e);

QBrush Brosse(const QColor& couleur, Remplissage style);

// The marker of XY series `forme`, in the plot and in the legend.
void Marqueur(QPainter& p, int forme, const QPointF& centre, double rayon);

// One drawing: the painter, the chart, the scale `e` (pixels per pixel of the reference chart),
// the series as drawn and the font of tick labels.
struct Contexte {
    QPainter& p;
    const Diagramme& d;
    double e;
    Jeu jeu;
    QFont graduations;

    QFont PoliceAxe(int axe) const { return Police(d.Axes[axe].Police, d.Axes[axe].TaillePolice, e); }
    QString TitreAxe(int axe) const { return d.Axes[axe].Titre.trimmed(); }
    double HauteurTitreAxe(int axe) const {
        return TitreAxe(axe).isEmpty() ? 0.0 : QFontMetricsF(PoliceAxe(axe)).height() + 3 * e;
    }
    QPen PlumeAxe(int axe) const {
        QPen plume(QColor(0, 0, 0), std::max(1.0, PixelsDeTwips(d.Axes[axe].Epaisseur, e)));
        plume.setCapStyle(Qt::FlatCap);
        return plume;
    }
    QPen PlumeBord(const SerieTracee& s) const { return QPen(s.bord, std::max(1.0, 0.8 * e)); }
};

} // namespace dessin_interne

} // namespace modeles_graphiques
