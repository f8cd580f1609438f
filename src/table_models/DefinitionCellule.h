#pragma once

#include "EditionTableaux.h"
#include "ModeleTableau.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace fondation {
class ArbreCles;
}
namespace fondation {
class Messages;
}
namespace fondation {
class Questions;
}

namespace modeles_tableaux {

// The cells of one row as the cell text dialog defines them: its state as plain values, turned
// into the stored strings of the row (label texts, style strings, the row value code) and read
// back from them. The dialog only copies its controls into these values and back.

// A cell's formatting, as its style string holds it: font number, size in points, palette colour
// (1 to 16), bold, italic, underline, strike-through, shadow, alignment ('l', 'c', 'r'; null for
// none).
struct FormatCellule {
    int fonte = 5006;
    int taille = 8;
    int couleur = 1;
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool barre = false;
    bool ombre = false;
    QChar alignement = u'c';
    bool operator==(const FormatCellule&) const = default;
};

// Sets the fields the style string holds, in order; a field that is not a whole number (or for
// the alignment, not a letter) leaves its value, fields past the ninth are ignored. Any letter
// other than 'l' or 'r' centres.
void LireStyleCellule(const QString& style, FormatCellule& format);
// The nine fields, the alignment letter last (nothing for none).
QString EcrireStyleCellule(const FormatCellule& format);

// The strings a label column starts with in the dialog when it has none.
inline const QString StyleColonneLibelle = QStringLiteral("1;8;1;0;0;0;0;0;c");
inline const QString BordureColonneLibelle = QStringLiteral("0;0;0;0;8");

// A border string: each side 0 none, 1 simple, 2 double; -1 for a side (or a background) the
// string leaves as it is.
struct BordureCellule {
    std::array<int, 4> cotes{-1, -1, -1, -1}; // top, bottom, left, right
    int fond = -1;
};
BordureCellule LireBordureCellule(const QString& bordure);
// The five fields: the sides as given (outside 0 to 2: none), then the background.
QString EcrireBordureCellule(const BordureCellule& bordure);
// A border chosen for the cells the dialog defines: the label column it shows (`colonne`, in the
// work arrays, which validation copies into the row) when the row has several, else label cell 1
// of the row, or its value cell (`etat.ColonneEditee` 0).
void EnregistrerBordureCellule(EtatEditionTableaux& etat, ModeleTableau& modele, const QString& bordure,
                               bool plusieursColonnes, int colonne);

// The value controls of the dialog. Positions are those of the dialog's lists; -1 or 0 when the
// list has nothing chosen.
struct ChoixValeurCellule {
    // Header row: the presentation (from 0) and the titles of the first and last year columns.
    int presentation = 0;
    QString titre1 = QStringLiteral("1ère année de prévision");
    QString titre2 = QStringLiteral("Fin de prévision");
    // Series, predefined and per-table rows: the key of the chosen tree node (empty: none).
    QString cleNoeud;
    // Decimals (7: automatic) and the display of a row of zeros.
    int decimales = 7;
    int affichage = 2;
    // Study year of a series row of a comparison table.
    int annee = 0;
    // Total row: the complex formula tab or the simple one (rows 0: none chosen; operator
    // '+', '-', '*', '/', null: none).
    bool formuleComplexe = false;
    int ligne1 = 0;
    QChar operateur;
    int ligne2 = 0;
    QString formule;
    // Variants of fixed assets, grants and loans (0 new, 1 old, 2 both) and of the financing plan
    // (0, 1, 2); -1 when the list is hidden.
    int ancienNouveau = -1;
    int typePlanFinan = -1;
    bool operator==(const ChoixValeurCellule&) const = default;
};

// The rows a total of row `ligne` may name, as texts: the rows above it that hold series,
// totals or per-table series.
QStringList LignesPermisesTotal(const ModeleTableau& modele, int ligne);

// What the dialog shows of a stored value code: the choice read, the text of the node found
// (lblSerie) and whether a node was found (the validation shown). A code that names no node
// leaves the node and the label as they were.
struct AffichageCodeValeur {
    bool noeudTrouve = false;
    QString texteNoeud;
};
// Reads `code` into `choix`, which holds the dialog's defaults on entry. `arbre` is the tree the
// dialog shows, `lignesPermises` the rows of its total lists.
AffichageCodeValeur LireCodeValeur(const QString& code, const fondation::ArbreCles& arbre,
                                   const QStringList& lignesPermises, ChoixValeurCellule& choix);

// The variant lists and the formatting bar for the chosen node of the predefined rows.
struct VariantesLigne {
    bool miseEnForme = true;    // the formatting bar and the display list of zero rows
    bool apercu = false;        // the generic table's preview button
    bool planFinan = false;     // cboTypePlanFinan
    bool ancienNouveau = false; // ComboAncNvx, with the node's text as its caption
    int ancienNouveauDefaut = -1;
};
VariantesLigne VariantesLignesPredefinies(const QString& cle);

// The dialog's state when it validates.
struct DialogueCellule {
    // Label cells: the editor's plain text (paragraphs separated by '\n') and whether the column
    // chooser is shown, with the column it shows (1 to 9).
    QString texte;
    FormatCellule format;
    bool plusieursColonnes = false;
    int colonne = 1;
    // Value cell: the row type chosen in the grid and the value controls.
    int typeLigne = -1;
    ChoixValeurCellule valeur;
};

// Keeps the label column the editor shows in the work arrays (its paragraphs joined by a blank).
void MemoriserColonneLibelle(EtatEditionTableaux& etat, const DialogueCellule& dialogue);

// The dialog's validation into row `etat.LigneCourante` of `modele`: its label cells
// (`etat.ColonneEditee` 1) or its value cell. Returns false, after telling why, when the dialog
// must stay open: a label text with "[", "]" or "#", a refused formula. `arbre` is the tree the
// dialog shows. A series row whose first label differs from its series asks before replacing it.
bool ValiderDefinitionCellule(EtatEditionTableaux& etat, ModeleTableau& modele,
                              const DialogueCellule& dialogue, const fondation::ArbreCles& arbre,
                              fondation::Messages& messages, fondation::Questions& questions);

// Texts that go into a cell: ";" becomes "," and "[", "]", "#" are refused (false, with the
// message naming `quoi`).
bool TexteCelluleAdmis(const QString& texte, const QString& quoi, fondation::Messages& messages);

// What the row-definition buttons of the grid open for row `ligne` of `modele`.
struct OuvertureDefinition {
    enum class Dialogue {
        Aucun,          // refused (message told)
        Libelles,       // the label editor, with the value-insertion button
        LibellesInfo,   // the label cells of a predefined row: a notice instead of the editor
        Intitule,       // the value cell of a header row
        Serie,          // of a series row
        Total,          // of a total row
        EnsembleLignes, // of predefined and per-table rows
    };
    Dialogue dialogue = Dialogue::Aucun;
};
// What the cell text dialog is told of the table whose row it defines, read from the model: its
// label columns, its type (the one its crop-series rows call for, else its own), whether its
// years are limited to the first and last ones, whether it compares cases.
struct ContexteCellule {
    ModeleTableau* modele = nullptr;
    int nbColLibelles = 1;
    int typeTableau = 0;
    bool premiereEtDerniere = false;
    bool multiDossiers = false;
};
ContexteCellule ContexteDefinitionCellule(ModeleTableau& modele);

// The label button of the row.
OuvertureDefinition OuvrirDefinitionLibelles(const ModeleTableau& modele, int ligne,
                                             fondation::Messages& messages);
// The value button of a row of type `type` (the grid's choice, -1 none).
OuvertureDefinition OuvrirDefinitionValeur(int type, fondation::Messages& messages);

// The code of a value marker "%zqv(" code ")%" in the text selected in a label cell (letter case
// ignored); empty when the selection holds no whole marker.
QString CodeSelectionCellule(const QString& selection);

} // namespace modeles_tableaux
