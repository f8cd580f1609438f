#pragma once

#include "ModeleTableau.h"

#include <QString>

namespace fondation {
class Messages;
}

namespace modeles_tableaux {

// The table code, the one text form of a table model, kept in the table library and inside
// document models between "#zqv(" and ")#". It holds no blank: spaces are written "_", and a
// "_" of a cell text reads back as a space. For example:
//   taba2p1cr0;larg2000;larg7200([280;120][Produit;5006;10;1;0;0;0;0;0;l;1;1;1;1;8][espace;...])

// The code of `modele`, model number `index` of its library (named in the message). Blank styles
// and borders are filled in the model itself. A row without value code makes the model
// incomplete: `silencieux` gives an empty code; otherwise the user is told and the code built so
// far comes back, closed by ")".
QString ConstruireCodeTableau(ModeleTableau& modele, int index, bool silencieux,
                              fondation::Messages& messages);
// The same for model `index` of ModelesTableaux(); empty for a number that names no model.
QString ConstruireCodeTableau(int index, bool silencieux, fondation::Messages& messages);

// The readers, called in this order on the same text. Each consumes what it reads and fills
// `modele`; a number that does not convert, a width list shorter than announced or a 512th row
// ends the reading there and gives false, the model keeping what was read.
// Type prefix ("culture", "cultper", "actlibr", header kind and numbering), taken off the code.
bool LirePrefixeTypeTableau(QString& code, ModeleTableau& modele);
// Header, from a code that starts with "tab" and ends with ")"; leaves the rows only.
bool LireEnteteTableau(QString& code, ModeleTableau& modele);
// Rows, separated by "#"; the code is consumed.
bool LireLignesTableau(QString& code, ModeleTableau& modele);

// The header kind and the numbering that follow a seven-letter type prefix: the code comes back
// as `prefixe` followed by the code from its "tab" on. `typeEntete` and `numero` keep what they
// held when the code carries none.
void DecouperCodeCulture(QString& code, const QString& prefixe, QString& typeEntete, QString& numero);

// The text before (after) the n-th of n successive searches of `separateur`; a search that fails
// gives "-1" and the next one starts again at the beginning.
QString TexteAvantSeparateur(const QString& texte, const QString& separateur, int n);
QString TexteApresSeparateur(const QString& texte, const QString& separateur, int n);
// The text between the first "[" and the next "]", taken off `texte` with its brackets;
// "erreur" when either is missing ("texte" then loses what precedes a lone "[").
QString ExtraireEntreCrochets(QString& texte);

} // namespace modeles_tableaux
