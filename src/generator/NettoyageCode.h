#pragma once

#include <QString>

// Takes out of a code what the word processor wrote inside it: formatting control words,
// groups, bookmarks and blanks go; escaped characters ("\'e9", "\u233\'e9") become the
// characters they stand for.
void NettoyerCode(QString& code);

// The characters of an RTF fragment: formatting and groups of hidden destinations go, escaped
// characters are decoded; blanks are kept when asked.
QString TexteSansMiseEnForme(const QString& rtf, bool garderBlancs);

// Finds `motCle` (exact case); removes the one digit that follows it, or the key word itself when
// no digit follows. 1 when something was removed, -1 when the key word is absent.
int RetirerMotCle(QString& texte, const QString& motCle);
