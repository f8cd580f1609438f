#pragma once

#include <QString>

namespace generateur {

// Takes out of a code what the word processor wrote inside it: formatting control words,
// groups, bookmarks and blanks go; escaped characters ("\'e9", "\u233\'e9") become the
// characters they stand for.
void NettoyerCode(QString& code);
// The end of NettoyerCode, for a code that TexteSansMiseEnForme(code, false) has made already:
// the bookmark names left in it go.
void RetirerSignetsCode(QString& code);

// The characters of an RTF fragment: formatting and groups of hidden destinations go, escaped
// characters are decoded; blanks are kept when asked.
QString TexteSansMiseEnForme(const QString& rtf, bool garderBlancs);

// Whether `code` is already what NettoyerCode and TexteSansMiseEnForme (blanks kept or not) make
// of it, as a code typed plainly is: told by one look at its characters.
bool CodeSansMiseEnForme(QStringView code);

// Finds `motCle` (exact case); removes the one digit that follows it, or the key word itself when
// no digit follows. 1 when something was removed, -1 when the key word is absent.
int RetirerMotCle(QString& texte, const QString& motCle);

} // namespace generateur
