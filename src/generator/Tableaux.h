#pragma once

#include "rtf/TexteRtf.h"
#include "table_models/ModeleTableau.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace generateur {

struct ContexteGeneration;
struct LigneEnCalcul;
class FluxValeur;

// The table being written: its model, decoded from the table code, the number of the row being
// built (1 to 511) and the value columns that row has stored.
struct TableauEnCours {
    modeles_tableaux::ModeleTableau modele;
    int LigneGeneree = 0;
    std::uint32_t colonnesEcrites = 0;
    // Where the table's rows go as they are made.
    FluxValeur* flux = nullptr;

    const modeles_tableaux::LigneTableau& Ligne() const { return modele.Ligne(LigneGeneree); }
};

// For the writers of one row of the model whose RTF rows grow with the case's files (a row per
// loan): hands over what `texte` holds to the table being written once it is large, and empties
// it; what they return then is the rest. Memory holds one piece, whatever the files hold.
void LivrerLignesEnCours(QString& texte, ContexteGeneration& contexte);

// What the row writers leave as a row's texts when the row is not to appear.
inline const QString ValeursNulles = QStringLiteral("VALEURS NULLES");

// The RTF rows of the table of `code` (a table code without its markers). A row that fails is
// left out and the table goes on. A sheet repeated by crop or activity gives its type and header
// kind, which its rows read.
QString ConstruireTableau(const QString& code, ContexteGeneration& contexte, std::int16_t typeTableau = 0,
                          std::int16_t typeEntete = 0);
// The same rows appended to `valeur`, handed over as they are written.
void ConstruireTableau(const QString& code, FluxValeur& valeur, ContexteGeneration& contexte,
                       std::int16_t typeTableau = 0, std::int16_t typeEntete = 0);

// The case folders of a comparison table, chosen before its rows are read; a table of as many
// folders as one whose choice is to be kept reuses it. A choice given up abandons the run
// (`contexte.Abandonne()`).
void SelectionnerDossiersTableau(modeles_tableaux::ModeleTableau& modele, ContexteGeneration& contexte);

// The RTF that opens row `numLigne` of `modele`: "\plain \trowd", the gap and the height when
// above 10 twips, then centred or left-aligned.
QString DebutLigneTableau(const modeles_tableaux::ModeleTableau& modele, int numLigne);

// The RTF of row LigneGeneree of the table being written, by the row's kind; nothing when the row
// failed.
std::optional<QString> LigneTableauVersRtf(ContexteGeneration& contexte);
// A cell's definition as CalculerLigneTableau reads it: its text, style and borders.
QString DefinitionCellule(const QString& texte, const modeles_tableaux::CelluleTableau& cellule);
// Computes the value cells of a row whose label cells are written, and closes it; nothing when
// the row failed, empty when it is not to appear. The year choice the row leaves (a comparison
// table resets it) stays with the table.
std::optional<QString> FinirLigneValeurs(const QString& definition, LigneEnCalcul& calcul,
                                         modeles_tableaux::ModeleTableau& modele,
                                         ContexteGeneration& contexte);
// One row of label cells and value cells; empty when the row is not to appear.
std::optional<QString> LigneDonneesVersRtf(int numLigne, const QString& debutLigne,
                                           ContexteGeneration& contexte);
// The rows of crop premiums read from "pricult.don": records 1 to 21 ("pricv"), 23 to 43
// ("pricf"), 45 to 65 ("pricm"); any other variant writes none.
std::optional<QString> LignesPrixVersRtf(int numLigne, const QString& debutLigne,
                                         ContexteGeneration& contexte);
std::optional<QString> LignePrixVersRtf(int numLigne, int numEnreg, const QString& debutLigne,
                                        ContexteGeneration& contexte);
// The font number of the table of `code`, that of its first row's first label cell: the texts a
// sheet writes around the table are in it.
QString PoliceTableau(const QString& code);
// A plain paragraph between table rows, in the style of the row's first label cell.
QString LigneParagrapheVersRtf(int numLigne, ContexteGeneration& contexte);

// The RTF of a cell text: its plain text escaped, each cell code "%zqv(" code ")%" replaced by
// its value. A code that the dispatcher leaves in place stays as written, and the search goes
// on after it; a "%zqv(" without its ")%" stays too.
QString InterpreterCodesCellule(const QString& texte, ContexteGeneration& contexte);

} // namespace generateur
