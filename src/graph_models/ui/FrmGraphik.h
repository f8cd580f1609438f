#pragma once

#include "Impression.h"
#include "foundation/ArbreCles.h"
#include "graph_models/Diagramme.h"
#include "insertion/ServiceInsertion.h"
#include "shell/habillage/ui/FenetreHabillee.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
namespace modeles_graphiques {
struct EtatGraphiques;
}
namespace modeles_graphiques {
struct ParametresGraphique;
}

namespace modeles_graphiques_ui {

class FrmSerieGraph;
struct SerieChoisie;
class VueDiagramme;

// How an opener hands the graph editor what it is opened for. Each field may stay empty.
struct OuvertureGraphik {
    // Opened to insert a graph: the editor is titled "Insertion de graphique" and offers
    // "Insérer", which types the code into the word processor of the link it was made with.
    bool insertion = false;
    // Opened on a case from the command line: its folder's name, told in the banner, and the
    // chart shows the case's values. None from the tool bar.
    std::optional<QString> dossierEnCours;
    // The model shown at opening, from 1 (a rebuilt code just imported); 0 keeps the one shown.
    int graphique = 0;
    // Where prints go: the system's default printer when empty; a null printer means none.
    std::function<std::unique_ptr<QPagedPaintDevice>()> imprimante;
    // Without a printer: the PDF file chosen for a graph of this title, empty when none is; a
    // file dialog when empty.
    std::function<QString(const QString& titre)> choisirFichierPdf;
    // Shows the series dialog; modal when empty.
    std::function<void(FrmSerieGraph&)> montrerDialogueSerie;
    // The series dialog's colour chooser: the colour chosen, black when cancelled; the colour
    // dialog when empty.
    std::function<QColor()> choisirCouleur;
};

// The graph editor: the models of the graph library, the current one drawn and in its
// parameter controls; adding and removing models and their series, printing a model and
// inserting its code. Every control left stores into the current model; the library file is
// written when the editor is quit or a graph inserted.
class FrmGraphik : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    // `liaison`: the word processor a graph is inserted into; without one "Insérer" never shows.
    FrmGraphik(fondation::Messages& messages, fondation::Questions& questions,
               std::function<insertion::LiaisonInsertion()> liaison = {}, QWidget* parent = nullptr);
    ~FrmGraphik() override;

    using Ouverture = OuvertureGraphik;
    // Set up for one opener: insertion offered or not, the banner, the model shown.
    void Preparer(OuvertureGraphik ouverture);

    // The chart the renderer draws the current model on.
    modeles_graphiques::Diagramme& Chart() { return diagramme_; }

    // What leaving `controle` does (its checks, then the store), as when the focus leaves it.
    void Valider(QWidget* controle);
    void AjouterSerieGraphique();
    void RetirerSerieGraphique();
    // The series dialog for series n of the chart; applied, it changes the chart and the model.
    void OuvrirDialogueSerie(int n);
    // What the pointer's series tells: the Y axis it uses.
    void AfficherAxeSerie(int n);
    // The series' type lists laid out again for the chart type chosen.
    void OrdonnerCombosTypeSerie();
    void ImprimerGraphique();
    void CliquerAjout();
    void CliquerSuppression();
    void CliquerInserer();
    void Quitter();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void FermerParLeSkin() override { Quitter(); }
    // The library, as quitting saves it.
    void AvantFinSurSignal() override;

private:
    // The layout tables, which hold pointers to the controls below.
    struct Tables;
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
    habillage_ui::comSkin* cmdPrint;
    habillage_ui::comSkin* cmdInserer;
    habillage_ui::comSkin* cmdQuitter;
    QLabel* PicturePrint;
    QLabel* PictureInserer;
    QLabel* PictureQuitter;

    void SelectionnerGraphique(int n);
    void AfficherGraphique(int n);
    void RemplirArbreGraphiques();
    void ViderParametresGraphique();
    void AjouterGraphique();
    void SupprimerGraphique();
    void MemoriserParametresGraphique();
    // False, told, when the name given cannot be taken: the dialog then stays open.
    bool AppliquerDialogueSerie(SerieChoisie& choix, int n);
    void AfficherCombosTypeSerie();
    bool GraphiqueCombine() const;
    void PlacerCombosTypeSerie();
    // The current model's series.
    int NombreSeries() const;
    void AfficherEtatApercu();
    void ChangerOngletGraphique();
    // The information box of the view page: example values, or the case's.
    void AfficherInfoVisualisation();
    void InsererGraphique();
    void AfficherAide();
    void CliquerNoeudGraphique(QTreeWidgetItem* element);
    void CliquerSerieSource();
    void CliquerSerieDestination();
    // What a double click, Return or Space on a series tree's node does: a proposed series is
    // added, a series of the graph opens its dialog; a root goes to its first child.
    void ActiverSerieSource(QTreeWidgetItem* element);
    void ActiverSerieDestination(QTreeWidgetItem* element);
    // The keys of the series trees and of the remove button; true when the key was used.
    bool ToucheSerie(QObject* objet, const QKeyEvent& touche);
    // The graph's series tree filled, each name whole in its tool tip.
    void MontrerSeriesDuGraphique(const fondation::ArbreCles& arbre);
    void ChoisirOngletParam(int onglet);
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
    ImprimanteSysteme Imprimante() const;
    QString ChoisirFichierPdf(const QString& titre);
    void Dessiner();
    // What the parameter controls show, and the controls given what to show.
    modeles_graphiques::ParametresGraphique ParametresAffiches() const;
    void AfficherParametres(const modeles_graphiques::ParametresGraphique& parametres);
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

    fondation::Questions& questions_;
    modeles_graphiques::EtatGraphiques& etat_;
    modeles_graphiques::Diagramme diagramme_;
    std::function<insertion::LiaisonInsertion()> liaison_;
    OuvertureGraphik ouverture_;
    bool enTrainDeRemplir_ = false;
    // Where the graph's series tree lies without the combination chart's type lists.
    QRect placeSeries_;
};

} // namespace modeles_graphiques_ui
