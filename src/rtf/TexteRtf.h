#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace rtf {

// Plain text made fit for RTF: "\", "{" and "}" escaped, characters of Windows-1252 above 127
// as \'hh, any other as \uN?; a tab as \tab, line breaks kept (RTF ignores them), the other
// control characters, NUL among them, left out. Text that is RTF on purpose is never passed
// through it.
QString EchapperRtf(const QString& texte);

// Position of `motif` in `texte` from `depuis`, ASCII letters compared without regard to case;
// -1 when absent.
qsizetype ChercherSansCasse(QByteArrayView texte, QByteArrayView motif, qsizetype depuis = 0);

// True when `texte` holds, at `position`, the control word `mot` (given with its backslash)
// whole: the character after it is not a letter (nor a digit when `sansParametre`).
bool EstMotDeControle(QByteArrayView texte, qsizetype position, QByteArrayView mot,
                      bool sansParametre = true);

// True when `texte` ends with a control word ("\\page", "\\fs20"), which the next letter, digit,
// "-" or blank would join.
bool FinitParMotDeControle(QByteArrayView texte);

// `texte` without any occurrence of `motif` (any letter case), removed until none is left; for
// "\fs" the two size digits after each go with it.
QString SupprimerMotif(const QString& texte, const QString& motif);
// Every "\'hh" escape of `texte` becomes its Windows-1252 character; an escape that is not
// one is removed. Returns the new text, which `texte` also receives.
QString DecoderAccentsRtf(QString& texte);

// The value of a hexadecimal digit, -1 for any other character.
int ChiffreHexa(QChar c);

// The control word whose backslash is at `barre`, a letter after it: its letters, its numeric
// parameter as written (a "-" counts only before a digit; empty when it has none), and where the
// text goes on, past the one blank that may end the word.
struct MotDeControleLu {
    QStringView mot;
    QStringView parametre;
    qsizetype suite = 0;
};
MotDeControleLu LireMotDeControle(QStringView texte, qsizetype barre);

// Position after the group whose "{" is at `ouverture`: past its closing brace, or the end of the
// text; escaped braces count for nothing.
qsizetype FinDeGroupe(QStringView texte, qsizetype ouverture);

// Position after the characters that stand for a \uN, from `i`, to readers that know no Unicode:
// at most `substituts` of them, "\'hh" counting as one; a brace or another escape ends them.
qsizetype ApresSubstituts(QStringView texte, qsizetype i, int substituts);

// RTF text read as a reader sees it, for a window that shows a value: \'hh as its Windows-1252
// character, \uN with its substitute skipped, "\\", "\{" and "\}" as themselves, \~ as a
// non-breaking space (a thousands separator stays one), \par, \line and \tab as a blank;
// braces, other control words and line breaks left out, and a group that holds no text (a
// picture, a bookmark, a font table) skipped whole.
QString TexteEnClair(QStringView texte);

} // namespace rtf
