#pragma once

#include <QByteArray>
#include <QString>

namespace generateur {

struct ContexteGeneration;

// The envelopes of codes: "#zqv(" code ")#" in the body of a model, "%zqv(" code ")%" inside
// table cells.
inline constexpr char DebutBalise[] = "#zqv(";
inline constexpr char FinBalise[] = ")#";
inline constexpr qsizetype LongueurDebutBalise = 5;

// Replaces every complete marker of `texte` by its value. Returns what the last code returned
// (0 after a false condition), or -1 when no code was handed over.
int InterpreterTexte(QByteArray& texte, bool modeAide, bool modeMaj, ContexteGeneration& contexte);

// Interprets the one code that lies between `debutCode` and `finCode` (the ")" of the end
// marker; positions from 0) and puts its value in place of the marked code, which starts at
// `debutBalise`. `debutCode` receives the position where the search for the next marker goes
// on; it is left as it was when nothing was inserted. Returns 0 after a false condition, else -1.
// The code's condition ("si(" ... ")alors:") comes off first; the first kind of TypesCodes()
// (generator/codes) that accepts what is left evaluates it.
int InterpreterCode(QByteArray& texte, qsizetype debutBalise, qsizetype& debutCode, qsizetype finCode,
                    bool modeAide, bool interne, ContexteGeneration& contexte);

// Puts `valeur` (RTF, trimmed; "\~" when empty) in place of the marked code; for an annotation
// code outside a table cell, the annotation built from the current marked code. Returns the
// position just after what was inserted.
qsizetype InsererValeur(QByteArray& texte, qsizetype debutBalise, qsizetype finCode, const QString& valeur,
                        bool interne, ContexteGeneration& contexte);

// Position of the dash that precedes the selector of a data code: the second dash when the
// code holds two, else the first; -1 when there is none.
qsizetype PositionTiretDonnee(const QString& code);

} // namespace generateur
