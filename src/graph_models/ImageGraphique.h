#pragma once

#include "Diagramme.h"
#include "EnregistrementGraphique.h"
#include "RenduGraphique.h"

#include <QString>
#include <optional>
#include <random>

class Messages;

// A graph code of a document model turned into a picture file.

// A graph code drawn: the model read from it, then drawn, and the chart.
struct GraphiqueDocument {
    EnregistrementGraphique Modele;
    Diagramme Dessin;
};

// Cleans `code` (the text between "gph(" and ")") as the code of a table is cleaned: blanks
// removed, RTF accent escapes decoded, "_" back to blanks; reads it into a model of its own (the
// library is left alone) and draws it with the values of case `dossier`. Nothing when the code
// was refused (reported).
std::optional<GraphiqueDocument> DessinerCodeGraphique(QString& code, const DossierGraphique& dossier,
                                                       std::mt19937& hasard, Messages& messages);

// The code drawn as above, written as a picture to the graph folder + "graphSvg.bmp". The path,
// or empty when nothing could be drawn or written (already reported).
QString GraphiqueVersImage(QString& code, const DossierGraphique& dossier, std::mt19937& hasard,
                           Messages& messages);
