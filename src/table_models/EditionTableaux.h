#pragma once

#include "ModeleTableau.h"
#include "foundation/ArbreCles.h"

#include <QColor>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace fondation {
class Messages;
}
namespace fondation {
class Questions;
}
namespace fondation {
struct OptionsEditeurSvg;
}

namespace modeles_tableaux {

struct EtatBibliothequeTableaux;

// What the table editor does to the library in memory from its controls. Each operation changes
// the models and the editor's state it is handed and returns what the window must show; messages
// and questions go through `Messages` and `Questions`. The library file is written elsewhere.

// The editor's state while the program runs.
struct EtatEditionTableaux {
    // The model shown (0: none yet).
    int NumTableauCourant = 0;
    // The row being defined, and 1 while its label cells are defined, 0 while its value cell is.
    int LigneCourante = 0;
    int ColonneEditee = 0;
    // The label cells while the cell text dialog edits them (1 to 9).
    std::array<QString, NbColLibellesMax + 1> TextesLibelles;
    std::array<QString, NbColLibellesMax + 1> StylesLibelles;
    std::array<QString, NbColLibellesMax + 1> BorduresLibelles;
    // The tree the window shows (its root is shown expanded) and the key of its selected node.
    fondation::ArbreCles Arbre;
    QString NoeudSelectionne;
};

EtatEditionTableaux& EditionTableaux();

// Row types, the place of each in the grid's row-type list.
enum TypeLigneTableau : int {
    LigneIntitule = 0,
    LigneSerie = 1,
    LigneEspace = 2,
    LigneCalcul = 3,
    LignesPredefinies = 4,
    LigneSerieCulture = 5,
    LigneSerieCulturePerenne = 6,
    LigneSerieActiviteLibre = 7,
    LigneSautPage = 8,
};
inline constexpr int AucunTypeLigne = -1;
// The type of a row from its value code: its first five characters once trimmed, compared
// exactly ("Entete" has none); AucunTypeLigne for any other text, the empty code included.
int TypeLigneDeCode(const QString& codeValeur);
// The rows of a model that are in use, whatever its count says.
int LignesUtiles(const ModeleTableau& modele);
// The table type the model's rows call for: that of its last crop-series row (1 crops, 2 perennial
// crops, 3 animal activities); -1 when it has none.
int TypeTableauDesLignes(const ModeleTableau& modele);

// Rebuilds the tree from the models; nothing is selected afterwards.
void ReconstruireArbreTableaux(EtatEditionTableaux& etat, EtatModelesTableaux& modeles,
                               fondation::Messages& messages);

// Selects the first node whose key is `cle` exactly and whose image is `image` in any case: 1;
// 0, the selection unchanged, when none is.
int SelectionnerNoeud(EtatEditionTableaux& etat, const QString& cle, const QString& image);

// What the right-hand side shows for the selected node.
struct AffichageNoeud {
    enum class Etat {
        Dossier,      // folder or sub-folder: blank, "Sélectionnez un tableau..."
        AucunTableau, // the placeholder of an empty library: blank, "Cliquez le bouton ' Ajout '..."
        Tableau,      // the model `numero`
    };
    Etat etat = Etat::Dossier;
    int numero = 0;
    QString info;
    // comInsereTab and PictureInsereTab shown; otherwise they and ComboVoirLibelleX are hidden.
    bool insertionPossible = false;
};

// A click on the node keyed `cle`: the root gives its first child instead. The node becomes the
// selected one and, for a model, the current model. A model can be inserted when it is shown in
// the tab of its kind (`onglet` 1 or 2, the tab selected once the model is shown).
AffichageNoeud ClicNoeudTableau(EtatEditionTableaux& etat, const EtatModelesTableaux& modeles,
                                const QString& cle, int onglet);
// The display of the selected node, the selection and the current model unchanged.
AffichageNoeud AffichageNoeudSelectionne(const EtatEditionTableaux& etat, const EtatModelesTableaux& modeles,
                                         int onglet);

// The delete command on the selected node: a folder (its models go to "Divers", which itself is
// never deleted), a sub-folder (its models go up to its folder) or a model, each after a question.
// A model leaves the library in memory as `RetirerTableau` takes it out of `bibliotheque`.
struct ResultatSuppression {
    // The models changed and the tree was rebuilt; the window shows it again with the selected
    // node, expands `noeudDeveloppe` when there is one, and shows the selected node.
    bool modifie = false;
    QString noeudDeveloppe;
};
ResultatSuppression SupprimerElementArbre(EtatEditionTableaux& etat, EtatModelesTableaux& modeles,
                                          EtatBibliothequeTableaux& bibliotheque,
                                          fondation::Messages& messages, fondation::Questions& questions);

// A name box left by the user. `texte` is what the window shows in the box afterwards; the tree
// was rebuilt (folders) or its node renamed (models) when `arbreModifie`.
struct ResultatNom {
    bool accepte = false;
    QString texte;
    bool arbreModifie = false;
};
// The current model's folder, sub-folder and name. "[", "]" and "#" are refused (the model keeps
// its name); a folder or sub-folder holding "tab" in any case is told and stored empty. The model's
// node is selected again after a rebuild, by its image in tab `onglet`.
ResultatNom ValiderNomDossier(EtatEditionTableaux& etat, EtatModelesTableaux& modeles, const QString& texte,
                              int onglet, fondation::Messages& messages);
ResultatNom ValiderSousDossier(EtatEditionTableaux& etat, EtatModelesTableaux& modeles, const QString& texte,
                               int onglet, fondation::Messages& messages);
ResultatNom ValiderNomTableau(EtatEditionTableaux& etat, EtatModelesTableaux& modeles, const QString& texte,
                              fondation::Messages& messages);

// Gives row `ligne` of the selected node's model the default cells of row type `type`, with
// `libelle` (the grid's preview of that row) as label text. Returns the text the grid's preview
// column then shows (the first label cell); nothing when the selected node is no model or the row
// lies outside the model, which is told.
std::optional<QString> InitialiserLigneParDefaut(EtatEditionTableaux& etat, EtatModelesTableaux& modeles,
                                                 int type, int ligne, const QString& libelle,
                                                 const fondation::OptionsEditeurSvg& options,
                                                 fondation::Messages& messages);

// Checks that no grid row has row type `type` (`typesGrille`: the row-type choice of each grid
// row as the grid shows it, a choice just made included; -1 for none). A conflict is told ("Choix
// impossible"); for types 4 to 7 the table-type list then shows the type those rows need (`typeTableau`, else
// -1).
struct Verification {
    int resultat = 0; // -1 conflict, 0 none
    int typeTableau = -1;
};
Verification VerifierTypeLigneAbsent(int type, const QList<int>& typesGrille, fondation::Messages& messages);

// The table-type list left on choice `type`: a type and the crop or activity series rows of
// another type exclude each other, so a conflict brings the list back to the rows' type. The
// current model takes the type kept.
struct ChoixTypeTableau {
    int typeTableau = 0;
    bool enteteActif = false; // cmdEnteteCulture enabled
};
ChoixTypeTableau ValiderTypeTableau(EtatEditionTableaux& etat, EtatModelesTableaux& modeles, int type,
                                    const QList<int>& typesGrille, fondation::Messages& messages);

// Row type `type` chosen in the grid on row `ligne`, the table-type list showing `typeAffiche`. A
// crop or activity series type is refused while rows of another of those types exist: the choice
// is then cleared and the row left as it was. Otherwise a series type sets the list to its table
// type; the model takes the list's type and the row gets its defaults.
struct ChoixTypeLigne {
    bool accepte = false;
    int typeTableau = 0;      // what the table-type list shows
    bool enteteActif = false; // cmdEnteteCulture enabled (only set for the series types)
    std::optional<QString> apercu;
};
ChoixTypeLigne ChoisirTypeLigne(EtatEditionTableaux& etat, EtatModelesTableaux& modeles, int ligne, int type,
                                const QString& libelle, int typeAffiche, const QList<int>& typesGrille,
                                const fondation::OptionsEditeurSvg& options, fondation::Messages& messages);

// The first row of the library that has no value code yet, and its model (0: none); the editor
// is not closed on such a row.
struct LigneIncomplete {
    int modele = 0;
    int ligne = 0;
};
LigneIncomplete PremiereLigneIncomplete(const EtatModelesTableaux& modeles);

// A text colour: unchanged, the system's button-text colour, or `couleur`.
struct CouleurTexte {
    bool changer = false;
    bool couleurSysteme = false;
    QColor couleur;
};
// ComboSurKelAn's choice where each value cell has its own year and kind of data.
inline constexpr int ChoixAnneesParCellule = 3;
// ComboTypeTab's and ComboSurKelAn's text colour after their choice (-1: none).
CouleurTexte ColorerTypeTableau(int choix);
CouleurTexte ColorerChoixAnnees(int choix);
// lblNbFixeColVal's caption for ComboSurKelAn's choice: "2", "0" or "n".
QString AfficherNbColonnesValeurs(int choixAnnees);

// The layout of one tab of OngletTypeTab.
struct AffichageOnglets {
    int onglet = 1;      // the tab selected in the end
    bool refuse = false; // a switch to the comparison layout was refused
    bool checkOnglet1 = true;
    bool checkOnglet2 = false;
    int topCheckOnglet1 = 1180; // twips
    int topCheckOnglet2 = 1200;
    bool pictureOn1 = true, pictureOff1 = false, pictureOn2 = false, pictureOff2 = true;
    bool typeEtAnnees = true;  // ComboTypeTab, lblKelAn, ComboSurKelAn shown
    bool multiDossier = false; // lblMultiDossier, lblNbDossiers, ComboNbDoss shown
    int indexNbDoss = -1;      // ComboNbDoss's choice (tab 2)
    QString nbColonnesValeurs; // lblNbFixeColVal's caption (tab 1)
    int typeTableau = -1;      // ComboTypeTab's choice after a refusal, -1 unchanged
};
// Tab `onglet` chosen: the current model becomes a comparison table (2) or not (1), its node's
// image follows, and the window rebuilds each grid row's row-type list. The comparison layout is
// refused while the grid holds rows of the types 4 to 8; the single-case-file layout is then
// applied instead. `choixAnnees` is ComboSurKelAn's choice.
AffichageOnglets BasculerOngletTypeTableau(EtatEditionTableaux& etat, EtatModelesTableaux& modeles,
                                           int onglet, const QList<int>& typesGrille, int choixAnnees,
                                           fondation::Messages& messages);

// The row editor.
// comValider and PictureValider of a simple total: shown once both rows and the operator are
// chosen (-1: no choice).
bool AfficherValidationTotal(int choixLigne1, int choixOperateur, int choixLigne2);

// The heading formats of ComboType, for a comparison table or not, with the sample each gives.
struct FormatPresentation {
    QString format;
    QString exemple;
};
const QList<FormatPresentation>& FormatsPresentation(bool multiDossiers);
// The text that replaces RtbNote's for choice `choix`; nothing outside the list.
std::optional<QString> AfficherExemplePresentation(bool multiDossiers, int choix);

// The preview of the predefined table keyed `cle` in the catalogue: its hint, then the path of the
// user guide's page to open, in the guide folder `repGuide`.
QString ApercuTableauPredefini(const QString& cle, const QString& repGuide, fondation::Messages& messages);

} // namespace modeles_tableaux
