#pragma once

// Internal to the chart renderer: bars, lines, areas, steps and their combination as a projected 3D scene.

#include "BaseDessin.h"

#include <QRectF>

namespace modeles_graphiques {

namespace dessin_interne {

void Dessiner3D(const Contexte& ctx, const QRectF& trace);

} // namespace dessin_interne

} // namespace modeles_graphiques
