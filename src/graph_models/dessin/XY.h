#pragma once

// Internal to the chart renderer: the XY chart, whose series go by pairs, X values then Y values.

#include "BaseDessin.h"

#include <QRectF>

namespace modeles_graphiques {

namespace dessin_interne {

void DessinerXY(const Contexte& ctx, const QRectF& trace);

} // namespace dessin_interne

} // namespace modeles_graphiques
