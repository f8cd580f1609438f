#pragma once

#include "Diagramme.h"

#include <QImage>
#include <QString>

// Drawing a graph model on a chart: the chart type, titles, legend, stacking, series with the
// values of the current case (or example values in the editor), text layout, gaps, axes, and
// the stored rectangles and 3D view.

// Mode of the document generator; any other value is the editor's.
inline constexpr int ModeDocument = -1;

// Draws model `index` (0 is taken as 1, and the caller's variable becomes 1) on the chart of
// documents in document mode, on `GraphiqueAffiche` otherwise. Each drawing starts from a blank
// chart. Black series get random colours, kept in the model; texts are stored back trimmed.
// False, with nothing drawn, for an index outside 1 to 50 or without a chart to draw on.
bool DessinerGraphique(int& index, int mode);

// The chart type of a model's `TypeGraphique` (1 to 12; anything else is the XY chart).
void AppliquerTypeGraphique(Diagramme& diagramme, int typeGraphique);
// The type of series `colonne` from a model's `TypeSerie`, for combination charts only.
void AppliquerTypeSerie(Diagramme& diagramme, int colonne, int typeSerie);
// The stored rectangles and 3D view of model `GraphiqueCourant`, when its plot rectangle is set.
void PositionnerElementsGraphique();
// Fills `ValeursSerie` from the first line of data file `fichier` of the current case whose code
// is `code`; zeros when there is no case, no such file or no such line. Both come back trimmed.
void LireValeursSerie(QString& fichier, QString& code);

// The chart of documents as a picture: 7905 by 5865 twips, at twice the screen's resolution.
QImage ImageDiagrammeInsert();
