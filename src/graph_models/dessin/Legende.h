#pragma once

// Internal to the chart renderer: the legend, measured then drawn.

#include "BaseDessin.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace modeles_graphiques {

namespace dessin_interne {

struct EntreeLegende {
    QString libelle;
    const SerieTracee* serie;
    bool marqueur;
    int forme;
};

// One entry per series, one per pair of series in an XY chart.
std::vector<EntreeLegende> EntreesLegende(const Diagramme& d, const Jeu& jeu);

struct MesureLegende {
    QSizeF taille;
    double ligne = 0;
    double echantillon = 0;
    double largeurTexte = 0;
};

MesureLegende MesurerLegende(const Contexte& ctx, const std::vector<EntreeLegende>& entrees,
                             double largeurMax);

void DessinerLegende(const Contexte& ctx, const std::vector<EntreeLegende>& entrees, const QRectF& cadre);

} // namespace dessin_interne

} // namespace modeles_graphiques
