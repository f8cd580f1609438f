#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class Messages;

// Calculation formulas of total rows and formula codes: arithmetic with references "LG" n (the
// value of row n of the same table, in the same value column) and "LG(" file "-" record
// ["!A" year] ")" (a record of one of the case's data files). "LG" is found in any letter case.

// Position of the next "LG" from `depuis`, any letter case; -1 when there is none.
qsizetype ChercherLG(QStringView formule, qsizetype depuis = 0);
// True when the "LG" at `positionLG` opens a data-file reference "LG(".
bool EstReferenceFichier(QStringView formule, qsizetype positionLG);
// The end (exclusive) of the row number that starts at `debut`: the first of "+", "-", "*", "/",
// "(", ")", "²", "^", "&", "|", ":", ";", blank, or the end of the formula.
qsizetype FinNumeroLigne(QStringView formule, qsizetype debut);

// The checks of a complex total typed in the cell text dialog. `formule` is the typed text,
// `ongletComplexe` whether the formula tab is the one chosen, `lignesPermises` the rows that a
// total may use (as texts). Returns 1 when accepted, 0 after telling the user why not.
int VerifierFormuleTotal(const QString& formule, bool ongletComplexe, const QStringList& lignesPermises,
                         Messages& messages);

// The operator of a simple total: "+", "-", "*", "/", then the word "aucun", tried in that order,
// the first found winning (not the nearest), searching from `depart` (from 0) backwards when
// `sens` is 1, forwards otherwise, letter case ignored. None: "aucun" and -1.
void ChercherOperateur(const QString& texte, qsizetype depart, QString& operateur, qsizetype& position,
                       int sens);

// The year a series term of a formula reads: the value column's year, the year before it, or one
// study year for every column.
enum class AnneeTerme { EnCours, Precedente, Fixe };
// The term that appends a series of the master tree to a formula: "LG(" + the file's stem (the key
// before its first ".") + the record part (from the first "-" after that "." up to a ":" or the
// end) + "!A-1" or "!A" + `anneeFixe` + ")". Empty for the root and the catalogues (a key ending
// ".CFG"), which give no term; none when the key is not a series key (no "." or no "-" after it).
std::optional<QString> TermeSerieFormule(const QString& cle, AnneeTerme annee, const QString& anneeFixe);
