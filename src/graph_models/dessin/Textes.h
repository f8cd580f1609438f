#pragma once

// Internal to the chart renderer: fonts, and texts measured, cut and placed.

#include "graph_models/Diagramme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

namespace modeles_graphiques {

namespace dessin_interne {

// A font of `points` at the reference size, at scale `e`.
QFont Police(const QString& famille, double points, double e);

// The text cut with "…" when it is wider than `largeur`; a text measured to fit always fits.
QString Couper(const QFontMetricsF& fm, const QString& texte, double largeur);

// The size of a text block as it stands once oriented; `longueur` is the room along its lines.
QSizeF MesurerTexte(const QString& texte, const QFont& police, OrientationTexte orientation, bool retourLigne,
                    double longueur);

void DessinerTexte(QPainter& p, const QString& texte, const QFont& police, OrientationTexte orientation,
                   bool retourLigne, const QRectF& cadre);

enum class Ancre { Gauche, Droite, Haut, Centre };

// One line of text placed against a point.
void TexteAncre(QPainter& p, const QString& texte, const QPointF& point, Ancre ancre);

void TitreAxeVertical(QPainter& p, const QString& texte, const QFont& police, double x, double haut,
                      double bas, bool gauche);

double LargeurMax(const QFontMetricsF& fm, const QStringList& textes);

// One label in `pas` when the labels would overlap.
int PasLibelles(const QFontMetricsF& fm, const QStringList& libelles, double espacement);

} // namespace dessin_interne

} // namespace modeles_graphiques
