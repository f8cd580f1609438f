#pragma once

#include "ModeleTableau.h"

namespace fondation {
class Messages;
}

namespace modeles_tableaux {

// Row operations of the table editor on one model. A row moves as a whole: its cells, height,
// spacing and case-folder year go with it. The total formulas that refer to rows by number follow
// the new numbering, or are cleared with a message when they cannot. The window redraws its grid
// from the model afterwards.

// Where an inserted or moved row goes, next to the row named.
enum class PositionLigne { Avant, Apres };

// A new empty row at the end (the editor uses it for a model without rows). Returns its number, or
// 0 when the model is full (511 rows), with the message.
int AjouterLigneTableau(ModeleTableau& modele, fondation::Messages& messages);

// A new empty row before or after row `position`; the total formulas are renumbered, wherever the
// total lies.
// Returns the new row's number, or 0 when the model is full, with the message.
int InsererLigneTableau(ModeleTableau& modele, int position, PositionLigne ou, fondation::Messages& messages);

// Renumbers the row references of the total formula of row `ligne` after the rows past `seuil`
// moved one place down (insertion) or up (`suppression`).
void RenumeroterFormuleLigne(ModeleTableau& modele, int seuil, int ligne, bool suppression,
                             fondation::Messages& messages);

// Removes row `ligne`. Returns false, with the message, when the model has no row.
bool SupprimerLigneTableau(ModeleTableau& modele, int ligne, bool sansRenumerotation,
                           fondation::Messages& messages);

// Moves row `ligne` before or after row `cible`. Returns the row's new number (0: nothing done).
int DeplacerLigneTableau(ModeleTableau& modele, int ligne, int cible, PositionLigne ou,
                         fondation::Messages& messages);

// Appends a copy of row `ligne`. Returns the copy's number, or 0 when the model is full, with the
// message.
int DupliquerLigneTableau(ModeleTableau& modele, int ligne, fondation::Messages& messages);

} // namespace modeles_tableaux
