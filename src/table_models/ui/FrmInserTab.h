#pragma once

#include "insertion/ServiceInsertion.h"
#include "shell/habillage/ui/FenetreHabillee.h"
#include "table_models/EditionTableaux.h"

#include <QString>
#include <functional>

class GrilleTableau;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
struct EtatBibliothequeTableaux;

// The table editor: the models of the table library in a tree, the selected one's parameters and
// rows, models added and removed, the library written on a timer, when closed and before a model's
// code is inserted. Every control left stores into the current model.
class FrmInserTab : public FenetreHabillee {
    Q_OBJECT
public:
    FrmInserTab(Messages& messages, Questions& questions, QWidget* parent = nullptr);
    ~FrmInserTab() override;

    // The insert button hands the selected model's code to `liaison`'s word processor.
    void PreparerInsertion(std::function<LiaisonInsertion()> liaison);
    // Shows model `numero` of the library as if its node had been clicked.
    void SelectionnerTableau(int numero);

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
    comSkin* comAjoutLigne;
    comSkin* comDuplLigne;
    comSkin* comDeplLigne;
    comSkin* comSuppLigne;
    comSkin* comParamTab;
    comSkin* comAddTab;
    comSkin* comRmvTab;
    comSkin* comInsereTab;
    comSkin* comAnnuler;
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
    QTimer* TimerSvgAuto;

    // Start-up: the lists, the library read, its tree shown and its first folder selected.
    void PreparerEditeurTableaux();
    void RemplirListesEditeurTableaux();

    void ClicNoeud(QTreeWidgetItem* element);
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
    void TopSauvegarde();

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
    // The controls of work this version does not do yet.

protected:
    void FermerParLeSkin() override { Quitter(); }

private:
    // The model's names, kinds, columns and options above the grid.
    void PoserParametres();
    // The grid of the model's rows, with the row buttons under it.
    void PoserGrille();
    // The model buttons and the timed save at the foot.
    void PoserBarreBas();
    void ConnecterArbreEtOnglets();
    void AfficherArbre();
    void AfficherNoeud(const AffichageNoeud& affichage);
    void AfficherModele(int numero);
    void AppliquerOnglets(const AffichageOnglets& onglets);
    void AppliquerCouleur(QWidget* controle, const CouleurTexte& couleur);
    void AfficherImageEntete(int typeEntete);
    // On the multi-folder tab, the value-column list follows the number of folders.
    void SuivreNombreDossiers();
    // Loads one of the editor's dialogs, sets it up and shows it modal, then unloads it.
    template <class Dialogue>
    void OuvrirDialogue(const QString& libelle, const std::function<void(Dialogue&)>& preparer);
    int OngletCourant() const;
    QList<int> TypesGrille() const;
    ModeleTableau* ModeleCourant();
    void ValiderControleActif();
    void Enregistrer();
    // The row dialog in mode "a", "d", "m" or "s", over the model shown.
    void OuvrirOperationLigne(const QString& mode);
    // The model's rows shown again, `ligneCourante` the grid's current row (0: none).
    void AfficherLignes(int ligneCourante);

    Questions& questions_;
    EtatModelesTableaux& modeles_;
    EtatEditionTableaux& edition_;
    EtatBibliothequeTableaux& bibliotheque_;
    std::function<LiaisonInsertion()> liaison_;
    bool enTrainDAfficher_ = false;
};
