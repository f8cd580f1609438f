#pragma once

#include "LiaisonTraitementTexte.h"
#include "generator/GenerationDocument.h"

#include <QString>

class Messages;

// The end of a creation run, once the result's RTF text is written under `cheminResultat`: the
// DOC conversion of the option "Conversion DOC avec OpenOffice", the opening in the linked word
// processor, the saving in the format the result's name asks for, and the removal of the
// intermediate RTF file. The word processor works on the result only when the run opens it
// there; otherwise (no display, or `sansOuverture`) the program's own headless LibreOffice
// converts it. False when the result could not be given its format (the user has been told).
// Without `liaison` the result stays as the run wrote it, and a name other than ".rtf" is only
// reported.
bool TerminerCreation(const ParametresGeneration& parametres, Messages& messages,
                      LiaisonTraitementTexte* liaison);

// A document that cannot be opened because there is no display.
void SignalerOuvertureSansAffichage(const QString& chemin, Messages& messages);
