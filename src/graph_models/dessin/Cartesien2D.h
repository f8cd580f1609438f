#pragma once

// Internal to the chart renderer: bars, lines, areas, steps and their combination, flat.

#include "BaseDessin.h"

#include <QRectF>

namespace modeles_graphiques {

namespace dessin_interne {

void DessinerCartesien2D(const Contexte& ctx, const QRectF& trace);

} // namespace dessin_interne

} // namespace modeles_graphiques
