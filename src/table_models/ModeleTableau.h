#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace modeles_tableaux {

// A table model in memory: its header, its library classification and up to 511 rows of nine
// label cells and one value cell. Rows and columns are numbered as the table code numbers them:
// rows 1 to 511, label columns 1 to 9; entry 0 is never used. A model holds its rows only as far
// as they were written, so that a library of many small models stays small.

inline constexpr int NbLignesMax = 511;
inline constexpr int NbColLibellesMax = 9;
inline constexpr int NbDossiersMax = 9;
// The value columns a run keeps a row's values for (0 to 15), which a formula's row references read.
inline constexpr int NbColonnesValeurs = 16;

// One cell: its text (in the value cell, the row's value code), its style (font number, size,
// colour, bold, italic, underline, strike-through, shadow, alignment, separated by ";") and its
// border (top, bottom, left, right, background colour).
struct CelluleTableau {
    QString Texte;
    QString Style;
    QString Bordure;
};

struct LigneTableau {
    std::int16_t HauteurLigne = 0;
    std::int16_t EspacementCellules = 0;
    std::array<CelluleTableau, NbColLibellesMax + 1> Libelles;
    CelluleTableau Valeur;
    // In a comparison table, the study year that a series row shows in every case-folder column.
    std::int16_t NumDossier = 0;
};

// Fields start as a freshly dimensioned array leaves them (zeros and empty texts); a model made
// by the editor gets its defaults from `NouveauModeleTableau`.
struct ModeleTableau {
    QString Nom;
    std::int16_t NbLignes = 0;
    std::int16_t Centrer = 0;
    std::int16_t TypeEntete = 0;
    std::int16_t PrefixeNumerotation = 0;
    std::int16_t MultiDossiers = 0;
    std::int16_t NbDossiers = 0;
    std::int16_t ChoixAnnees = 0;
    std::int16_t NbColValeurs = 0;
    std::int16_t TypeTableau = 0;
    std::int16_t NbColLibelles = 0;
    std::array<std::int16_t, NbColLibellesMax + 1> LargeurLibelles{};
    std::int16_t LargeurValeurs = 0;
    QString Dossier;
    QString SousDossier;
    std::int16_t NegatifsEnRouge = 0;

    // Row n as read: an empty row when it was never made; row 0 for n outside 0 to 511.
    const LigneTableau& Ligne(int n) const;
    // Row n for writing, made with every row before it when missing; row 0 for n outside 0 to 511.
    LigneTableau& LigneModifiable(int n);
    // Room for rows 1 to n, made as they are written.
    void PrevoirLignes(int n);
    // How many rows from row 1 on were made.
    int NbLignesFaites() const;
    // As a new model, keeping the room its rows took: a run reuses its tables.
    void Vider();

private:
    std::vector<LigneTableau> Lignes;
};

// The table models of the subsystem: the library loaded by the editor, or the models being
// worked on. Element 0 is never a model; models are 1 to NbTableaux().
struct EtatModelesTableaux {
    std::vector<ModeleTableau> ModelesTableaux = std::vector<ModeleTableau>(1);
};

EtatModelesTableaux& ModelesTableaux();
int NbTableaux();

// The default style of new cells: "5006;" size ";1;0;0;0;0;0;" alignment, from the options
// TaillePoliceTableau and AlignementTableau.
QString StyleParDefaut();
inline const QString BordureNouvelleCellule = QStringLiteral("1;1;1;1;8");

// Appends a model with the defaults of a new one (one row; all 511 rows with default cells) and
// returns its number. The editor then shows it.
int NouveauModeleTableau();

} // namespace modeles_tableaux
