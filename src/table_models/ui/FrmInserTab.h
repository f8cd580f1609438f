#pragma once

#include "insertion/ServiceInsertion.h"
#include "shell/habillage/ui/FenetreHabillee.h"
#include "table_models/EditionTableaux.h"

#include <QString>
#include <functional>
namespace modeles_tableaux {
struct EtatBibliothequeTableaux;
}
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace modeles_tableaux_ui {

class GrilleTableau;
class SauvegardeMinutee;

// How an opener hands the table editor what it shows first.
struct OuvertureInserTab {
    // The model shown at opening, by its number in the library (a table rebuilt from the help
    // panel); 0 leaves the editor on the node it shows.
    int tableau = 0;
};

// The table editor: the models of the table library in a tree, the selected one's parameters and
// rows, models added and removed, the library written on a timer, when closed and before a model's
// code is inserted. Every control left stores into the current model.
class FrmInserTab : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    // The insert button hands the selected model's code to `liaison`'s word processor; without
    // one it never shows.
    FrmInserTab(fondation::Messages& messages, fondation::Questions& questions,
                std::function<insertion::LiaisonInsertion()> liaison = {}, QWidget* parent = nullptr);
    ~FrmInserTab() override;

    using Ouverture = OuvertureInserTab;
    // Shows the model the opener names, as if its node had been clicked.
    void Preparer(OuvertureInserTab ouverture);

protected:
    void FermerParLeSkin() override { Quitter(); }
    // The library, as quitting saves it.
    void AvantFinSurSignal() override;

private:
    QTreeWidget* TreeViewTablo;
    QFrame* FrameTableau;
    QTabBar* OngletTypeTab;
    QLineEdit* txtNomID;
    QLineEdit* txtNomDossier;
    QLineEdit* txtSousDossier;
    QLabel* lblTypeTab;
    QComboBox* ComboTypeTab;
    QPushButton* cmdEnteteCulture;
    QLabel* lblKelAn;
    QComboBox* ComboSurKelAn;
    QLabel* lblMultiDossier;
    QLabel* lblNbDossiers;
    QComboBox* ComboNbDoss;
    QComboBox* ComboNbColLbl;
    QPushButton* cmdLargeurColLbl;
    QComboBox* ComboNbColVal;
    QLabel* lblNbFixeColVal;
    QLabel* lblNextCols;
    QPushButton* cmdLargeurColVal;
    QCheckBox* CheckCentreTab;
    QCheckBox* CheckValNegRouge;
    GrilleTableau* vaSpreadInsert;
    habillage_ui::comSkin* comAjoutLigne;
    habillage_ui::comSkin* comDuplLigne;
    habillage_ui::comSkin* comDeplLigne;
    habillage_ui::comSkin* comSuppLigne;
    habillage_ui::comSkin* comParamTab;
    habillage_ui::comSkin* comAddTab;
    habillage_ui::comSkin* comRmvTab;
    habillage_ui::comSkin* comInsereTab;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureAjoutTab;
    QLabel* PictureRmvTab;
    QLabel* PictureInsereTab;
    QLabel* PictureCroix;
    QCheckBox* CheckSvgAuto;
    QComboBox* ComboTempsSvg;
    QLabel* ImageSvgAuto;
    QLabel* lblInfo;
    QLabel* ImageLogo;
    QLabel* lblBasInfo;
    // The clock TimerSvgAuto and what its ticks do.
    SauvegardeMinutee* sauvegardeMinutee_;

    // Start-up: the lists, the library read, its tree shown and its first folder selected.
    void PreparerEditeurTableaux();
    void RemplirListesEditeurTableaux();

    void ClicNoeud(QTreeWidgetItem* element);
    // Shows model `numero` of the library as if its node had been clicked.
    void SelectionnerTableau(int numero);
    // What leaving `controle` does, as when the focus leaves it.
    void Valider(QWidget* controle);
    void ChoisirOnglet(int onglet);
    void ChoisirTypeLigneGrille(int ligne, int type);

    void AjouterTableau();
    void SupprimerElement();
    void CliquerInserer();
    void Quitter();
    void AfficherAide();
    void BasculerSauvegardeAuto();
    // The saving picture shown (at once) or hidden.
    void MontrerImageSauvegarde(bool visible);

    void AjouterLigne();
    void DupliquerLigne();
    void DeplacerLigne();
    void SupprimerLigne();
    // The editor's dialogs, modal, on the current model: the header of repeated tables, the
    // widths of the label or value columns, the table parameters, and the sizes of row `ligne`,
    // which becomes the current row (refused for spacing and page-break rows).
    void OuvrirEnteteTableau();
    void OuvrirLargeurColonnes(bool libelles);
    void OuvrirParametrage();
    void OuvrirTailleLigne(int ligne);
    // The label or value button (grid column 3 or 5) of the current row: the cell text dialog for
    // that row, or the reason why not; the grid then shows what was validated.
    void OuvrirDefinitionLigne(int colonne);
    // The cell text dialog for the label cells or the value cell of the current row.
    void OuvrirTexteLigne(int colonne);
    // The value cells of the current row one by one, when the table's years are chosen per cell:
    // no value column refuses, one goes straight to the cell text dialog, more open the per-cell
    // dialog.
    void DefinirCellulesValeurs();

    // The model's names, kinds, columns and options above the grid.
    void PoserParametres();
    // The grid of the model's rows, with the row buttons under it.
    void PoserGrille();
    // The model buttons and the timed save at the foot.
    void PoserBarreBas();
    void ConnecterArbreEtOnglets();
    void AfficherArbre();
    void AfficherNoeud(const modeles_tableaux::AffichageNoeud& affichage);
    void AfficherModele(int numero);
    void AppliquerOnglets(const modeles_tableaux::AffichageOnglets& onglets);
    void AppliquerCouleur(QWidget* controle, const modeles_tableaux::CouleurTexte& couleur);
    void AfficherImageEntete(int typeEntete);
    // On the multi-folder tab, the value-column list follows the number of folders.
    void SuivreNombreDossiers();
    // Shows one of the editor's dialogs, loaded and set up, modal, then unloads it; one that is
    // not there is told by `libelle`.
    void OuvrirDialogue(const QString& libelle, QDialog* charge);
    int OngletCourant() const;
    QList<int> TypesGrille() const;
    modeles_tableaux::ModeleTableau* ModeleCourant();
    // The model shown in the grid, the one the cell dialogs define.
    modeles_tableaux::ModeleTableau* ModeleGrille();
    void ValiderControleActif();
    // The editor's save; false when it failed (told).
    bool Enregistrer();
    // After a failed save, before closing: true when the user gives up the models that could not
    // be written (and the editor is still there).
    bool AbandonnerModifications();
    // After a save that took in what another editor changed: the tree shown again.
    void MontrerModelesRepris();
    // The row dialog in mode "a", "d", "m" or "s", over the model shown.
    void OuvrirOperationLigne(const QString& mode);
    // The model's rows shown again, `ligneCourante` the grid's current row (0: none).
    void AfficherLignes(int ligneCourante);

    fondation::Questions& questions_;
    modeles_tableaux::EtatModelesTableaux& modeles_;
    modeles_tableaux::EtatEditionTableaux& edition_;
    modeles_tableaux::EtatBibliothequeTableaux& bibliotheque_;
    std::function<insertion::LiaisonInsertion()> liaison_;
    bool enTrainDAfficher_ = false;
};

} // namespace modeles_tableaux_ui
