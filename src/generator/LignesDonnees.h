#pragma once

#include <QString>

struct ContexteGeneration;

// Computes and writes cells of one row of the table being written. `definition` is a cell's
// text, its nine style fields and its five border fields, separated by ";". With
// `drapeauLibelle` 1 it writes one label cell at `bordDroit` (the caller has added the column's
// width); otherwise the row's value cells, one per study year of `choixAnnees` (0 every year,
// 1 with the year before, 2 the first and the last, 3 none) or, in a comparison table, one per
// compared case folder (`choixAnnees` then becomes 0). The cells' definitions go to
// `definitions`, their texts to `textes`; `textes` becomes "VALEURS NULLES" when the row is not
// to appear. `indexInvest` names the investment of an "imemp" row (0 none). False when the row
// must be abandoned.
bool CalculerLigneTableau(const QString& definition, QString& definitions, QString& textes, int& bordDroit,
                          int drapeauLibelle, int& choixAnnees, int indexInvest,
                          ContexteGeneration& contexte);

// Finishes a computed value: blank becomes "0"; its number is kept for the row references at
// the row being built and `colonne` (when not negative); a negative one turns the last colour of
// `textesLigne` red when the table asks for it; zero prints as a blank. False when the column
// lies beyond the 16 a table keeps.
bool FinaliserValeurCellule(QString& valeur, QString& textesLigne, int colonne, ContexteGeneration& contexte);
