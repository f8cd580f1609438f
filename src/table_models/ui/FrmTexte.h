#pragma once

#include "foundation/ArbreCles.h"
#include "shell/habillage/ui/FenetreHabillee.h"
#include "table_models/DefinitionCellule.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTextEdit;
class QToolBar;
class QTreeWidget;
namespace modeles_tableaux {
struct EtatEditionTableaux;
}
namespace modeles_tableaux {
struct ModeleTableau;
}

namespace modeles_tableaux_ui {

// How an opener hands the cell text dialog the row to define, `EtatEditionTableaux::LigneCourante`
// of its model.
struct OuvertureTexte {
    // The table whose row is defined (ContexteDefinitionCellule).
    modeles_tableaux::ContexteCellule contexte;
    // The row's value cell; otherwise its label cells.
    bool valeur = false;
    // Label cells: the notice of predefined rows shown in place of the editor.
    bool info = false;
    // Value cell: the row's type (0 to 7).
    int typeLigne = -1;
    // Value cell: the series tree the dialog's trees are built from (none: an empty tree).
    const fondation::ArbreCles* maitre = nullptr;
};

// What inserts a value code into the cell being written: the value dialog, whose code goes into
// `cellule` at its kept caret (the table type selects the dialog's third tab, a code selected in
// the cell presets it).
using InsertionValeurCellule = std::function<void(QTextEdit& cellule, int typeTableau, const QString& code)>;

// The cell text dialog: the label cells of one table row, one label column at a time in a small
// rich-text editor with a formatting bar, or its value cell, whose controls follow the row's type
// (header presentation, Kalvo series, total formula, predefined lines). Validation stores the row
// into the model; cancelling stores nothing.
class FrmTexte : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    // `insererValeur` is the button that inserts a Kalvo value into a label cell (the shell's);
    // without it the button tells that it is not there yet.
    FrmTexte(fondation::Messages& messages, fondation::Questions& questions,
             InsertionValeurCellule insererValeur = {}, QWidget* parent = nullptr);
    ~FrmTexte() override;

    using Ouverture = OuvertureTexte;
    // Shows the row's label cells or its value cell, as the opener tells.
    void Preparer(OuvertureTexte ouverture);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private:
    // What the dialog is told of the table whose row it defines.
    using Contexte = modeles_tableaux::ContexteCellule;
    // Label cells of row `etat.LigneCourante`; `info` shows the notice of predefined rows in place
    // of the editor.
    void PreparerLibelles(const Contexte& contexte, bool info);
    // Value cell of a row of type `typeLigne` (0 to 7), its tree built from `maitre`.
    void PreparerValeur(const Contexte& contexte, int typeLigne, const fondation::ArbreCles& maitre);

    // The state of the controls as the validation reads it, and the reverse.
    modeles_tableaux::DialogueCellule Etat() const;
    modeles_tableaux::FormatCellule FormatEditeur() const;
    void AppliquerFormat(const modeles_tableaux::FormatCellule& format);
    // Shows a stored cell: the label text or the value code in the controls, its style, its border.
    void AfficherDefinitionCellule(const QString& texte, const QString& style, const QString& bordure);
    void AppliquerChaineBordure(const QString& bordure);

    void Valider();
    void Annuler();
    void CliquerNoeud();
    void DoubleCliquerNoeud();
    void ChoisirOngletTotal(int onglet);
    void VerifierFormuleSimple();
    void AfficherColonneLibelle();
    void MemoriserColonne();
    void RemplirChoixColonnes();
    void ExecuterBoutonMiseEnForme(QAction* bouton);
    void ChoisirCouleur(int index);
    void ChoisirPoliceCellule();
    void ActualiserBoutons();
    void AdapterVariantesLignesPredefinies();
    void AfficherEnClair();
    void AfficherAideTotal();
    void InsererValeurKalvo();
    // Appends a row or series term to the total's formula, chosen in the formula term dialog.
    void InsererTermeFormule();
    void AfficherApercuTableau();

    QLabel* LabelTitre;
    QTextEdit* RtbNote;
    QLabel* PictureInfo;
    QLabel* lblApercu;
    QFrame *LineH, *LineH2, *LineB, *LineB2, *LineG, *LineG2, *LineD, *LineD2;
    QToolBar* Toolbar1;
    QAction *btnGras, *btnSouligne, *btnItalique, *btnBarre, *btnGauche, *btnCentre, *btnDroite, *btnCouleur,
        *btnPolice, *btnCellule;
    QCheckBox* CheckOmbrage;
    QPushButton* cmdInserVal;
    QComboBox* ComboChoixColLbl;
    QFrame* FrameEnTete;
    QLabel* lblType;
    QComboBox* ComboType;
    QGroupBox* FrameIntit2col;
    QLineEdit* txtCol1;
    QLineEdit* txtCol2;
    QLabel* lblSeries;
    QTreeWidget* TreeViewSeriesS;
    QGroupBox* FrameChoixSerie;
    QLabel* lblChoixSerie;
    QLabel* lblSerie;
    QLabel* lblImmoEmpSubv;
    QComboBox* ComboAncNvx;
    QLabel* lblTypePlanFinan;
    QComboBox* cboTypePlanFinan;
    QPushButton* cmdApercu;
    QFrame* FrameNbDecimal;
    QComboBox* ComboNbDecimal;
    QFrame* FrameAnnee;
    QComboBox* ComboAnnee;
    QFrame* FrameBas;
    QComboBox* ComboAffTjsLigneVide;
    QGroupBox* FrameTotal;
    QTabBar* OngletTotal;
    QFrame* FrameTot1;
    QComboBox* ComboLigne1;
    QComboBox* ComboOperateur;
    QComboBox* ComboLigne2;
    QFrame* FrameTot2;
    QLineEdit* txtFormuleTot;
    QPushButton* cmdAddCodeLG;
    QPushButton* cmdAffEnClair;
    QPushButton* cmdAide;
    QLabel* txtBasInfo;
    habillage_ui::comSkin* comValider;
    QLabel* PictureValider;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;

    void PoserMiseEnForme();
    void PoserTexteCellule();
    void PoserEnTete();
    void PoserChoixSeries();
    void PoserTotal();
    void Dimensionner(int hauteur);
    void PositionnerApercuCellule(int haut);
    void PlacerLignes();
    void MontrerValidation(bool visible);
    void CacherCadresValeur();
    void PlacerChoixSerie(int hauteurForme, int topApercu);

    // What the opening and the row's model show: the label columns' chooser (labels of a table of
    // several label columns), the header row's presentation list (a header that is not the first
    // and last years'), the tree of values (a value cell that is neither a header nor a total).
    bool PlusieursColonnes() const;
    bool PresentationAuChoix() const;
    bool ArbreValeurs() const;

    fondation::Questions& questions_;
    InsertionValeurCellule insererValeur_;
    modeles_tableaux::EtatEditionTableaux& edition_;
    Contexte contexte_;
    int typeLigne_ = -1;
    // Whether the value cell is defined, else the label cells.
    bool valeur_ = false;
    // What the chosen predefined row shows of its variants.
    modeles_tableaux::VariantesLigne variantes_;
    fondation::ArbreCles arbre_;
    fondation::ArbreCles maitre_;
    int colonneAffichee_ = 0;
    int hauteur_ = 0;
};

} // namespace modeles_tableaux_ui
