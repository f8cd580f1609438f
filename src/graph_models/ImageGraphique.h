#pragma once

#include "CodeGraphique.h"
#include "Diagramme.h"
#include "EnregistrementGraphique.h"
#include "RenduGraphique.h"

#include <QImage>
#include <QString>
#include <optional>
#include <random>

namespace fondation {
class Messages;
}

namespace modeles_graphiques {

// A graph code of a document model turned into a picture.

// A graph code drawn: the model read from it, then drawn, and the chart.
struct GraphiqueDocument {
    EnregistrementGraphique Modele;
    Diagramme Dessin;
};

// Cleans a graph code of a document (the text between "gph(" and ")") as the code of a table is
// cleaned: blanks removed, RTF accent escapes decoded, "_" back to blanks.
void NettoyerCodeGraphique(QString& code);

// Cleans `code` (NettoyerCodeGraphique); reads it into a model of its own (the library is left
// alone) and draws it with the values of case `dossier`. Nothing when the code was refused
// (reported).
std::optional<GraphiqueDocument> DessinerCodeGraphique(QString& code, const DossierGraphique& dossier,
                                                       std::mt19937& hasard, fondation::Messages& messages);

// How a graph code of a document reads, cleaned and into a model of its own as above, told to
// no one: refused, it is neither drawn nor added to the library (`ImporterCodeGraphique`); with
// series missing, it is drawn but not added; read, both.
LectureCodeGraphique EssayerCodeGraphique(QString code);

// The code drawn as above into a picture in memory, at the printed size of documents; no file is
// written, so runs at once cannot swap their pictures. A null image when nothing could be drawn
// (already reported).
QImage GraphiqueVersImage(QString& code, const DossierGraphique& dossier, std::mt19937& hasard,
                          fondation::Messages& messages);

} // namespace modeles_graphiques
