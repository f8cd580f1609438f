#pragma once

#include <QString>

namespace generateur {

struct ContexteGeneration;

// The row of a table being computed: what its cells have written so far and what the next call
// computes.
struct LigneEnCalcul {
    // The cells' definitions, after the row's opening, and their texts; the texts become
    // "VALEURS NULLES" when the row is not to appear.
    QString definitions{};
    QString textes{};
    // The right border of the last cell written.
    int bordDroit = 0;
    // True: the next call writes one label cell at `bordDroit` (the caller has added the
    // column's width); false: the row's value cells.
    bool libelle = true;
    // The label is a text read from a file (a crop's name): written as it is, without codes and
    // without "_" for a blank.
    bool libelleBrut = false;
    // The study years that get a value cell: 0 every year, 1 with the year before, 2 the first and
    // the last, 3 none. A comparison table, one cell per compared case folder, makes it 0.
    int choixAnnees = 0;
    // The investment of an "imemp" row; 0 none.
    int indexInvest = 0;
    // A value cell could not be computed and stays blank: the row is shown, never taken for a row
    // of zeros.
    bool valeurManquante = false;
};

// Computes and writes cells of `ligne`. `definition` is a cell's text, its nine style fields and
// its five border fields, separated by ";". False when the row must be abandoned.
bool CalculerLigneTableau(const QString& definition, LigneEnCalcul& ligne, ContexteGeneration& contexte);

// Finishes a computed value: blank becomes "0"; its number is kept for the row references at
// the row being built and `colonne` (when not negative); a negative one turns the last colour of
// `textesLigne` red when the table asks for it; zero prints as a blank. False when the column
// lies beyond the 16 a table keeps.
bool FinaliserValeurCellule(QString& valeur, QString& textesLigne, int colonne, ContexteGeneration& contexte);

} // namespace generateur
