#pragma once

// Internal to the chart renderer: pies, one per category, one slice per series.

#include "BaseDessin.h"

#include <QRectF>

namespace modeles_graphiques {

namespace dessin_interne {

void DessinerSecteurs(const Contexte& ctx, const QRectF& trace);

} // namespace dessin_interne

} // namespace modeles_graphiques
