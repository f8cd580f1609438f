#pragma once

#include "foundation/ArbreCles.h"
#include "graph_models/Diagramme.h"
#include "insertion/ServiceInsertion.h"
#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class FrmSerieGraph;
class VueDiagramme;
struct EtatGraphiques;
struct ParametresGraphique;

// The graph editor: the models of the graph library, the current one drawn and in its
// parameter controls; adding and removing models and their series, printing a model and
// inserting its code. Every control left stores into the current model; the library file is
// written when the editor is quit or a graph inserted.
class FrmGraphik : public FenetreHabillee {
    Q_OBJECT
public:
    FrmGraphik(Messages& messages, Questions& questions, QWidget* parent = nullptr);
    ~FrmGraphik() override;

    // Opened to insert a graph: its caption, and the insert button that hands the code to
    // `liaison`'s word processor.
    void PreparerInsertion(std::function<LiaisonInsertion()> liaison);
    // Opened on a case from the command line: the banner names its folder.
    void AfficherDossierEnCours(const QString& nomDossier);

    QLabel* LabelTitre;
    QTabBar* OngletGraph;
    QWidget* PanelSousOnglet;
    QPushButton* cmdAdd;
    QPushButton* cmdRmv;
    QLabel* lblSerieY_1;
    QLabel* lblSerieY_2;
    QLabel* LabelOnglet;
    QWidget* PictureTree;
    QTreeWidget* TreeViewGraph;
    QLabel* lblAide;
    QWidget* PictureVisu;
    VueDiagramme* GraphRes;
    QGroupBox* FrameAucuneSerie;
    QWidget* PictureParam;
    QTabBar* OngletParam;
    QGroupBox* FrameParamCommun;
    QLineEdit* txtTitre;
    QLineEdit* txtTailleTitre;
    QWidget* PictureParam1;
    QComboBox* ComboType;
    QCheckBox* CheckLegend;
    QCheckBox* CheckEmpile;
    QLineEdit* TextCommentr;
    QTreeWidget* TreeViewSeriesS;
    QPushButton* cmdCopy;
    QTreeWidget* TreeViewSeriesD;
    QLabel* lblRmvSerie;
    QPushButton* cmdRmvSerie;
    std::array<QComboBox*, 10> ComboTypeIndiv{};
    QWidget* PictureParam2;
    std::array<QGroupBox*, 2> FramePlus2param{};
    std::array<QCheckBox*, 2> CheckRetourTexte{};
    std::array<QComboBox*, 2> ComboOrientext{};
    std::array<QLineEdit*, 4> txtAxe{};
    std::array<QLineEdit*, 4> txtAxeSize{};
    std::array<QLineEdit*, 4> txtEpaisseurAxe{};
    QCheckBox* CheckInversionDataSeries;
    QGroupBox* FrameEspaceBar;
    QLineEdit* txtEspaceBarres;
    QLineEdit* txtEspaceAnnees;
    QGroupBox* FrameEspaceSeries;
    QLineEdit* txtEspaceSeries;
    QFrame* Frame0graph;
    QLineEdit* txtBasInfo;
    comSkin* cmdPrint;
    comSkin* cmdInserer;
    comSkin* cmdQuitter;
    QLabel* PicturePrint;
    QLabel* PictureInserer;
    QLabel* PictureQuitter;

    // The chart the renderer draws the current model on.
    Diagramme& Chart() { return diagramme_; }

    // Where prints go; by default the system's default printer, null when there is none.
    std::function<std::unique_ptr<QPrinter>()> imprimante;
    // Without a printer: the PDF file chosen for a graph of this title, empty when none is.
    std::function<QString(const QString& titre)> choisirFichierPdf;

    void SelectionnerGraphique(int n);
    void AfficherGraphique(int n);
    void RemplirArbreGraphiques();
    void ViderParametresGraphique();
    void AjouterGraphique();
    void SupprimerGraphique();
    void MemoriserParametresGraphique();
    // What leaving `controle` does (its checks, then the store), as when the focus leaves it.
    void Valider(QWidget* controle);

    void AjouterSerieGraphique();
    void RetirerSerieGraphique();
    // The series dialog for series n of the chart; applied, it changes the chart and the model.
    void OuvrirDialogueSerie(int n);
    // False, told, when the name given cannot be taken: the dialog then stays open.
    bool AppliquerDialogueSerie(FrmSerieGraph& dialogue, int n);
    // Shows the series dialog; modal by default.
    std::function<void(FrmSerieGraph&)> ouvrirDialogue;

    void AfficherCombosTypeSerie();
    void OrdonnerCombosTypeSerie();
    bool GraphiqueCombine() const;
    void PlacerCombosTypeSerie();
    void AfficherEtatApercu();
    void AfficherAxeSerie(int n);
    void ChangerOngletGraphique();
    void ImprimerGraphique();
    void InsererGraphique();

    void CliquerAjout();
    void CliquerSuppression();
    void CliquerInserer();
    void Quitter();
    void AfficherAide();
    void CliquerNoeudGraphique(QTreeWidgetItem* element);
    void CliquerSerieSource();
    void CliquerSerieDestination();
    void ChoisirOngletParam(int onglet);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void FermerParLeSkin() override { Quitter(); }

private:
    // The window's pages and frames, by their place in the layout table.
    using Cadres = std::vector<QWidget*>;
    Cadres PoserCadres();
    // The captions, boxes and check boxes of the layout tables.
    void PoserTextes(const Cadres& conteneurs);
    void PoserOngletsEtPanneau();
    // The model tree and the chart.
    void PoserArbreEtDiagramme();
    // The chart type and the two series trees with their type lists.
    void PoserParametres1();
    void Connecter();
    // Prints go to the default printer, else to a PDF file the user chooses.
    void PreparerImpression();
    void Dessiner();
    // What the parameter controls show, and the controls given what to show.
    ParametresGraphique ParametresAffiches() const;
    void AfficherParametres(const ParametresGraphique& parametres);
    QString LibelleSerie(int n) const;
    bool SerieEnCourbe(int n) const;
    void ValiderControleActif();
    void SelectionnerNoeudGraphique(int n);
    void PlacerControles();
    void PlacerParametres2(QWidget* axes);
    void ControlerTailleTitre();
    bool PeutMemoriser() const;
    // The library file rewritten; false, told, when it could not be.
    bool EnregistrerBibliotheque();

    Questions& questions_;
    EtatGraphiques& etat_;
    Diagramme diagramme_;
    Diagramme* ancienDiagramme_;
    std::function<LiaisonInsertion()> liaison_;
    bool enTrainDeRemplir_ = false;
};
