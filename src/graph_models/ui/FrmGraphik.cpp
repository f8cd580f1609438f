/*
 * Edits a library of chart models: a tree picks a model, pages of controls show its settings, and
 * a view draws it. Choosing a model copies it into the controls; leaving a control checks its text
 * and stores the controls back into the model, through the event filter and Valider. The view
 * draws the model, so edits have to be stored before a redraw. enTrainDeRemplir_ bars storing
 * while the controls are being filled. The library goes to disk when the user inserts or quits, or
 * when a signal ends the program.
 */
#include "FrmGraphik.h"

#include "ArbreSeriesQt.h"
#include "AvisGraphiques.h"
#include "FrmApercuGraph.h"
#include "FrmSerieGraph.h"
#include "VueDiagramme.h"
#include "foundation/Chemins.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/Modules.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/OutilsTexte.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/ArbreClesQt.h"
#include "graph_models/ArbreSeries.h"
#include "graph_models/CodeGraphique.h"
#include "graph_models/EditionGraphique.h"
#include "graph_models/GestGraph.h"
#include "graph_models/RenduGraphique.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cmath>

namespace modeles_graphiques_ui {

namespace {

// Positions and sizes in this window are in twips and become pixels when the widgets are placed.
constexpr int Largeur = 12000;
constexpr int Hauteur = 9000;
constexpr int TopBoutons = 8160;

// The series tree of a combination chart: its rows are as tall as the series' type lists, which
// stand left of it in its parent (assistive tools see only a tree's items), and a name longer
// than the room left is elided, whole in its tool tip.
class ArbreSeriesTypees : public QTreeWidget {
    // The delegate sets the least height of a row. It is what keeps the rows from being lower than
    // the type lists placed beside them.
    class Lignes : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
            QSize taille = QStyledItemDelegate::sizeHint(option, index);
            // The taller of the two wins: a text needing 18 beside lists of 24 gives rows of 24,
            // and a `hauteur` of 0 leaves the usual height.
            taille.setHeight(std::max(taille.height(), hauteur));
            return taille;
        }
        int hauteur = 0;
    };

public:
    // A view does not take ownership of its delegate, so the delegate is made a child of the tree,
    // which deletes it.
    explicit ArbreSeriesTypees(QWidget* parent) : QTreeWidget(parent), lignes_(new Lignes(this)) {
        setItemDelegate(lignes_);
    }
    // `hauteur`: the lists' height, or 0 for a tree without lists.
    void DefinirLignesTypees(int hauteur) {
        // Without a change of height there is nothing to lay out again; this runs whenever a model
        // is shown.
        if (lignes_->hauteur == hauteur) return;
        lignes_->hauteur = hauteur;
        // The root's branch mark gives its room to the names.
        setRootIsDecorated(!hauteur);
        // The view is not told that the delegate's heights changed. Laying the rows out at once
        // also gives PlacerCombosTypeSerie, called next, their new positions.
        doItemsLayout();
    }

private:
    Lignes* lignes_;
};

// The series handlers compare node keys with these two to tell the root and the placeholder of a
// graph without series from a real series.
const QString CleRacine = QStringLiteral("Racine");
const QString CleVide = QStringLiteral("vide");
const QString BandeauEditeur = QStringLiteral("- Définition et insertion des modèles de graphique -");
const QString AideAxe = QStringLiteral("Cliquer une série pour savoir quel axe des Y elle utilise.");

// The window's pages and frames, each inside another (twips).
enum Conteneur : int {
    // The window itself has no row in the table below: PoserCadres enters it by hand, as the
    // parent the first rows need. NbConteneurs gives the size of the list of frames and so has to
    // stay last.
    cFenetre,
    cPanneau,
    cArbre,
    cVisu,
    cParam,
    cCommun,
    cParam1,
    cParam2,
    cTitreP2,
    cNoteP2,
    cAxes,
    cPermutation,
    cEspaceBar,
    cEspaceSeries,
    cVide,
    cAucuneSerie,
    NbConteneurs
};
// One frame to create, placed relative to `dans`. An empty title still makes a group box, without
// a caption; a null one makes a plain frame.
struct ConteneurDecrit {
    Conteneur id;
    Conteneur dans;
    // A group frame when not null.
    const char16_t* titre;
    int left, top, largeur, hauteur;
};
// A row must come after the row of its parent, since PoserCadres creates them in this order and
// looks the parent up as it goes: cParam, then cParam2, then cTitreP2 inside it.
constexpr ConteneurDecrit Conteneurs[] = {
    {cPanneau, cFenetre, nullptr, 130, 1250, 11600, 600},
    {cArbre, cFenetre, nullptr, 350, 1900, 3000, 6000},
    {cVisu, cFenetre, nullptr, 3550, 1900, 8000, 6000},
    {cParam, cFenetre, nullptr, 3550, 1900, 8000, 6100},
    {cCommun, cParam, u"", 390, 560, 7365, 555},
    {cParam1, cParam, nullptr, 30, 1200, 7900, 4350},
    {cParam2, cParam, nullptr, 30, 1200, 7900, 4350},
    {cTitreP2, cParam2, u"Titre du graphique", 60, 60, 3850, 1050},
    {cNoteP2, cParam2, u"Note du graphique", 4000, 60, 3850, 1050},
    {cAxes, cParam2, u"Définition des axes du graphique", 60, 1180, 7790, 1950},
    {cPermutation, cParam2, u"Permutation d'axes", 60, 3180, 4300, 1150},
    {cEspaceBar, cParam2, u"Graphique à barres 2D", 4420, 3180, 3430, 1150},
    {cEspaceSeries, cParam2, u"Graphique 3D", 4420, 3180, 3430, 1150},
    {cVide, cFenetre, nullptr, 3550, 1900, 8000, 6100},
    {cAucuneSerie, cVisu, u"", 1200, 2400, 5600, 900},
};

// One label. `membre` is null for a text the window has no need to reach again once it is placed.
struct LibelleDecrit {
    QLabel* FrmGraphik::*membre;
    Conteneur dans;
    const char16_t* texte;
    int left, top, largeur, hauteur;
};

// One text box. `nom` is what assistive tools read, and `numerique` asks for the style of number
// entry. The height is the same for every row and is given by PoserTextes.
struct BoiteDecrite {
    QLineEdit* FrmGraphik::*membre;
    Conteneur dans;
    const char16_t* nom;
    int left, top, largeur;
    bool numerique;
};

// One check box, without a size: it takes the one its text needs.
struct CaseDecrite {
    QCheckBox* FrmGraphik::*membre;
    Conteneur dans;
    const char16_t* texte;
    int left, top;
};

// The position in this list is the type kept with the parameters; AppliquerTypeGraphique counts
// from 1, so entry 0 is passed as 1. GraphiqueCombine recognises the combination charts by the
// beginning of their text, which must change in both places.
constexpr const char16_t* TypesGraphique[] = {
    u"Graphique à barres 3D",     u"Graphique à barres 2D",     u"Graphique en courbes 3D",
    u"Graphique en courbes 2D",   u"Graphique en aires 3D",     u"Graphique en aires 2D",
    u"Graphique en escaliers 3D", u"Graphique en escaliers 2D", u"Graphique combinaison 3D",
    u"Graphique combinaison 2D",  u"Graphique en secteurs 2D",  u"Graphique XY 2D",
};
// The position is what the parameters keep for a series, and a series just added gets entry 0,
// "Barre". SerieEnCourbe compares the text "Courbe", so a new wording has to be made there too.
constexpr const char16_t* TypesSerie[] = {u"Barre", u"Courbe", u"Aire", u"Escalier"};
constexpr const char16_t* Orientations[] = {u"horizontal", u"vertical empilé", u"vertical pivoté 1",
                                            u"vertical pivoté 2"};
// One name for each axis, in the order of the model's axes. PlacerParametres2 cuts the last two
// characters to name the boxes, so each entry must end in a space and a colon.
constexpr const char16_t* NomsAxes[] = {u"X :", u"Y :", u"Y2 :", u"Z :"};

// Narrower than the usual row, beside the bottom information box.
constexpr int LargeurBouton = 1400;

QFont Gras(QFont police) {
    police.setBold(true);
    return police;
}

// A box given what it must show; one that shows it already keeps its cursor.
void Montrer(QLineEdit* boite, const QString& texte) {
    if (boite->text() != texte) boite->setText(texte);
}

// Null for a tree not filled yet, which the callers compare with or test.
QTreeWidgetItem* Racine(QTreeWidget* vue) {
    return vue->topLevelItemCount() > 0 ? vue->topLevelItem(0) : nullptr;
}

// Node `index` of a tree whose root is node 1 and whose children follow.
QTreeWidgetItem* Noeud(QTreeWidget* vue, int index) {
    QTreeWidgetItem* racine = Racine(vue);
    if (!racine) return nullptr;
    if (index == 1) return racine;
    // Model or series n, counted from 1, is node n + 1. Under a root with three children, node 4
    // is the last and node 5 gives null.
    return index - 2 < racine->childCount() ? racine->child(index - 2) : nullptr;
}

// The root counts: 0 is an empty tree, 1 a root alone, and a result of 2 or more tells that there
// is a first child to go to.
int NombreNoeuds(QTreeWidget* vue) {
    QTreeWidgetItem* racine = Racine(vue);
    return racine ? 1 + racine->childCount() : 0;
}

// The case's values when opened on a case, example values otherwise.
modeles_graphiques::ValeursAffichees ValeursDessinees(const OuvertureGraphik& ouverture) {
    return ouverture.dossierEnCours ? modeles_graphiques::ValeursAffichees::DossierCourant
                                    : modeles_graphiques::ValeursAffichees::Exemples;
}

} // namespace

// Nested in the window class so that the rows may name the window's members whatever their access.
// Each row carries the member to fill, and PoserTextes creates the widget and stores it there.
struct FrmGraphik::Tables {
    static constexpr LibelleDecrit Libelles[] = {
        {&FrmGraphik::lblSerieY_1, cPanneau, u"Cliquer une série pour savoir quel axe des Y elle utilise.",
         3000, 60, 5600, 240},
        {&FrmGraphik::lblSerieY_2, cPanneau, u"Double-cliquer une série pour changer son axe des Y.", 3000,
         300, 5600, 240},
        {&FrmGraphik::LabelOnglet, cPanneau, u"", 8200, 150, 3300, 300},
        {nullptr, cArbre, u"Liste des graphiques :", 120, 150, 2700, 300},
        {&FrmGraphik::lblAide, cArbre, u"Vous pouvez choisir un graphique dans cet arbre", 120, 5250, 2760,
         700},
        {nullptr, cCommun, u"Titre : ", 120, 170, 600, 300},
        {nullptr, cCommun, u"Taille :", 6150, 170, 600, 300},
        {nullptr, cParam1, u"Type : ", 300, 90, 800, 300},
        {nullptr, cParam1, u"Note : ", 300, 570, 800, 300},
        {nullptr, cParam1, u"Définitions des séries de données : ", 350, 1080, 3500, 285},
        {&FrmGraphik::lblRmvSerie, cParam1, u"Retirer cette série du graphique :", 3900, 1080, 3200, 285},
        {nullptr, cAucuneSerie, u"Sélectionnez au moins une série de données dans l'onglet Paramétrage", 150,
         150, 5300, 600},
        {nullptr, cPermutation, u"( particulièrement utile pour les secteurs )", 120, 650, 4100, 300},
        {nullptr, cEspaceBar, u"Espacement entre les barres :", 100, 300, 2850, 300},
        {nullptr, cEspaceBar, u"Espacement entre les années :", 100, 700, 2850, 300},
        {nullptr, cEspaceSeries, u"Espacement entre les séries :", 100, 300, 2850, 300},
        {nullptr, cVide, u"Aucun graphique à afficher", 0, 2400, 8000, 400},
        {nullptr, cVide, u"Cliquer sur le bouton \"Ajout graph\" en haut à gauche pour en créer un.", 0, 2900,
         8000, 400},
        {nullptr, cAxes, u"Libellé", 700, 320, 2000, 300},
        {nullptr, cAxes, u"Taille", 5200, 320, 900, 300},
        {nullptr, cAxes, u"Epais.", 6300, 320, 900, 300},
    };
    static constexpr BoiteDecrite Boites[] = {
        {&FrmGraphik::txtTitre, cCommun, u"Titre", 750, 140, 5300, false},
        {&FrmGraphik::txtTailleTitre, cCommun, u"Taille du titre", 6750, 140, 500, true},
        {&FrmGraphik::TextCommentr, cParam1, u"Note", 1110, 540, 6435, false},
        {&FrmGraphik::txtEspaceBarres, cEspaceBar, u"Espacement entre les barres", 3000, 270, 380, true},
        {&FrmGraphik::txtEspaceAnnees, cEspaceBar, u"Espacement entre les années", 3000, 670, 380, true},
        {&FrmGraphik::txtEspaceSeries, cEspaceSeries, u"Espacement entre les séries", 3000, 270, 380, true},
    };
    static constexpr CaseDecrite Cases[] = {
        {&FrmGraphik::CheckLegend, cParam1, u" Légende", 4050, 60},
        {&FrmGraphik::CheckEmpile, cParam1, u" Séries empilées", 5460, 60},
        {&FrmGraphik::CheckInversionDataSeries, cPermutation, u"Inversion années (axe X) / séries (axe Z) ",
         120, 300},
    };
    static constexpr habillage_ui::BoutonEtImage<FrmGraphik> Boutons[] = {
        {&FrmGraphik::cmdPrint, u"Imprimer", 6780, &FrmGraphik::PicturePrint, u"Puce.png", 6480,
         TopBoutons + 60, &FrmGraphik::ImprimerGraphique},
        {&FrmGraphik::cmdInserer, u"Insérer", 8580, &FrmGraphik::PictureInserer, u"Puce.png", 8280,
         TopBoutons + 60, &FrmGraphik::CliquerInserer},
        {&FrmGraphik::cmdQuitter, u"Quitter", 10380, &FrmGraphik::PictureQuitter, u"Fermer.png", 10030,
         TopBoutons, &FrmGraphik::Quitter},
    };
};

// The steps build on one another. The frames come first, being the parents of the rest; the texts
// come before the first parameter page, which moves two of their check boxes; the signals are
// connected after the widgets are filled; the library is read last, when there is something to
// show it in.
FrmGraphik::FrmGraphik(fondation::Messages& messages, fondation::Questions& questions,
                       std::function<insertion::LiaisonInsertion()> liaison, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent), questions_(questions),
      etat_(modeles_graphiques::Graphiques()), liaison_(std::move(liaison)) {
    setWindowTitle(QStringLiteral("Graphiques Win-Kalvo"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    LabelTitre = PoserBandeau(BandeauEditeur, Largeur, [this] { AfficherAide(); });
    const Cadres conteneurs = PoserCadres();
    PoserTextes(conteneurs);
    PoserOngletsEtPanneau();
    PoserArbreEtDiagramme();
    PoserParametres1();
    PlacerParametres2(conteneurs[cAxes]);

    // Bottom panel.
    txtBasInfo = fondation_ui::PoserInfoBas(
        this, QStringLiteral(" Visualisation du graphique avec des valeurs exemples"), 120, TopBoutons + 20,
        6250, 330, QStringLiteral("Information"));
    PoserBoutons(Tables::Boutons, TopBoutons);
    // PoserBoutons has already placed the buttons; this gives them the narrower width that leaves
    // room for the information box.
    for (const auto& b : Tables::Boutons)
        fondation_ui::PlacerControle(this->*b.bouton, b.left, TopBoutons, LargeurBouton, 360);
    // Insertion is offered by Preparer, for an opening that asks for it and has somewhere to
    // insert.
    cmdInserer->hide();
    PictureInserer->hide();

    // Connected once tabs and lists are filled: the first tab added to a bar already emits
    // currentChanged, which would run the page change on widgets not yet created.
    Connecter();

    // Start-up.
    diagramme_.Titre.Texte = QStringLiteral("Visionneuse des graphiques WinKalvo");
    diagramme_.Titre.Police = QStringLiteral("Algerian");
    diagramme_.Titre.Taille = 12;
    // The window opens on the first tab of each strip, the drawing and the definition of the
    // series, so the other pages start hidden.
    PictureParam->hide();
    PictureParam2->hide();
    Frame0graph->hide();
    cmdRmv->setEnabled(false);
    modeles_graphiques::LireFichierGraphiques(messages_);
    RemplirArbreGraphiques();
    // This also sets the current model to 0, so nothing can be stored into a model until one is
    // selected below.
    ViderParametresGraphique();
    Charger();
    // Opens on the last model of the library. With an empty one the number is 0, which fails the
    // range test and shows the empty page.
    SelectionnerGraphique(etat_.NbGraphiques);
}

// Creates the frames of the table and returns them by identifier, for the steps that put widgets
// in them. Those the window needs later are also kept as members.
FrmGraphik::Cadres FrmGraphik::PoserCadres() {
    Cadres conteneurs(NbConteneurs);
    conteneurs[cFenetre] = this;
    for (const ConteneurDecrit& c : Conteneurs) {
        QWidget* widget = nullptr;
        // Only a null title means a plain frame; an empty one passes this test and gives a group
        // box.
        if (c.titre) {
            auto* cadre = new QGroupBox(QString::fromUtf16(c.titre), conteneurs[c.dans]);
            widget = cadre;
        } else {
            widget = new QFrame(conteneurs[c.dans]);
        }
        fondation_ui::PlacerControle(widget, c.left, c.top, c.largeur, c.hauteur);
        conteneurs[c.id] = widget;
    }
    // The casts below rely on the table: a frame cast to QGroupBox needs a title that is not null
    // in its row, even an empty one. Setting such a title to nullptr would make the cast wrong
    // without any error from the compiler.
    PanelSousOnglet = conteneurs[cPanneau];
    PictureTree = conteneurs[cArbre];
    PictureVisu = conteneurs[cVisu];
    PictureParam = conteneurs[cParam];
    FrameParamCommun = static_cast<QGroupBox*>(conteneurs[cCommun]);
    PictureParam1 = conteneurs[cParam1];
    PictureParam2 = conteneurs[cParam2];
    FramePlus2param = {static_cast<QGroupBox*>(conteneurs[cTitreP2]),
                       static_cast<QGroupBox*>(conteneurs[cNoteP2])};
    FrameEspaceBar = static_cast<QGroupBox*>(conteneurs[cEspaceBar]);
    FrameEspaceSeries = static_cast<QGroupBox*>(conteneurs[cEspaceSeries]);
    Frame0graph = static_cast<QFrame*>(conteneurs[cVide]);
    FrameAucuneSerie = static_cast<QGroupBox*>(conteneurs[cAucuneSerie]);
    // These two frames lie over others, and without a filled background what they cover would show
    // through.
    Frame0graph->setAutoFillBackground(true);
    FrameAucuneSerie->setAutoFillBackground(true);
    return conteneurs;
}

void FrmGraphik::PoserTextes(const Cadres& conteneurs) {
    for (const LibelleDecrit& l : Tables::Libelles) {
        auto* libelle = new QLabel(QString::fromUtf16(l.texte), conteneurs[l.dans]);
        fondation_ui::PlacerControle(libelle, l.left, l.top, l.largeur, l.hauteur);
        // Only a label higher than 400 wraps: the help text, 700 high, does, while the usual one
        // of 300 keeps to a single line.
        libelle->setWordWrap(l.hauteur > 400);
        // The texts of the two notice frames stand alone in the middle of an empty area, hence
        // centred and bold.
        if (l.dans == cVide || l.dans == cAucuneSerie) {
            libelle->setAlignment(Qt::AlignCenter);
            libelle->setFont(Gras(libelle->font()));
        }
        if (l.membre) this->*l.membre = libelle;
    }
    LabelOnglet->setFont(Gras(LabelOnglet->font()));
    LabelOnglet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    for (const BoiteDecrite& b : Tables::Boites) {
        auto* boite = new QLineEdit(conteneurs[b.dans]);
        boite->setAccessibleName(QString::fromUtf16(b.nom));
        fondation_ui::PlacerControle(boite, b.left, b.top, b.largeur, 315);
        if (b.numerique) fondation_ui::StyleSaisieNumerique(boite, true);
        // The filter is how leaving the box is noticed: its loss of focus reaches Valider, which
        // checks and stores the text.
        boite->installEventFilter(this);
        this->*b.membre = boite;
    }
    // The record keeps title and note in fields of a set width, and the boxes accept no more than
    // these hold.
    txtTitre->setMaxLength(modeles_graphiques::EnregistrementGraphique::LargeurTitre);
    TextCommentr->setMaxLength(modeles_graphiques::EnregistrementGraphique::LargeurNote);

    for (const CaseDecrite& c : Tables::Cases) {
        auto* coche = new QCheckBox(QString::fromUtf16(c.texte), conteneurs[c.dans]);
        // The captions begin or end with a space for the look of the page, which a spoken name
        // does without.
        coche->setAccessibleName(coche->text().trimmed());
        coche->move(fondation::TwipsVersPixels(c.left), fondation::TwipsVersPixels(c.top));
        coche->adjustSize();
        coche->installEventFilter(this);
        this->*c.membre = coche;
    }
}

void FrmGraphik::PoserOngletsEtPanneau() {
    // Tab strips.
    OngletGraph = new QTabBar(this);
    OngletGraph->addTab(QStringLiteral("Visualisation des graphiques"));
    OngletGraph->addTab(QStringLiteral("Paramétrage du graphique"));
    OngletGraph->setAccessibleName(QStringLiteral("Onglets des graphiques"));
    fondation_ui::PlacerControle(OngletGraph, 50, 800, 11800, 400);
    OngletParam = new QTabBar(PictureParam);
    OngletParam->addTab(QStringLiteral("Définitions des séries"));
    OngletParam->addTab(QStringLiteral("Autres paramétrages"));
    OngletParam->setAccessibleName(QStringLiteral("Onglets du paramétrage"));
    fondation_ui::PlacerControle(OngletParam, 0, 50, 8000, 400);
    fondation_ui::StyleOnglets(OngletGraph, {});
    fondation_ui::StyleOnglets(OngletParam, {});

    // Panel buttons.
    cmdAdd = new QPushButton(QStringLiteral("Ajout graph."), PanelSousOnglet);
    cmdRmv = new QPushButton(QStringLiteral("Sup. graph."), PanelSousOnglet);
    fondation_ui::PlacerControle(cmdAdd, 60, 110, 1300, 380);
    fondation_ui::PlacerControle(cmdRmv, 1450, 110, 1300, 380);
    for (QPushButton* b : {cmdAdd, cmdRmv})
        b->setAccessibleName(b->text());
    // In a dialog, an auto-default button can be pressed by Enter typed in a text box, which would
    // here add or remove a graph.
    cmdRmv->setAutoDefault(false);
    cmdAdd->setAutoDefault(false);
}

void FrmGraphik::PoserArbreEtDiagramme() {
    // Model tree.
    TreeViewGraph = new QTreeWidget(PictureTree);
    TreeViewGraph->setAccessibleName(QStringLiteral("Liste des graphiques"));
    fondation_ui::PlacerControle(TreeViewGraph, 120, 500, 2760, 4650);
    ConfigurerArbre(*TreeViewGraph);
    TreeViewGraph->installEventFilter(this);

    // Chart.
    GraphRes = new VueDiagramme(diagramme_, true, PictureVisu);
    GraphRes->setAccessibleName(QStringLiteral("Graphique"));
    fondation_ui::PlacerControle(GraphRes, 50, 50, 7900, 5900);
    GraphRes->installEventFilter(this);
    // The view page takes the focus from Tab and from a click beside the chart, with its hint.
    PictureVisu->setFocusPolicy(Qt::StrongFocus);
    PictureVisu->setAccessibleName(QStringLiteral("Visualisation des graphiques"));
    PictureVisu->installEventFilter(this);
    connect(GraphRes, &VueDiagramme::SerieSelectionnee, this, [this](int n) { AfficherAxeSerie(n); });
    // Queued: the dialog opens once the chart has finished with the mouse.
    connect(
        GraphRes, &VueDiagramme::SerieActivee, this, [this](int n) { OuvrirDialogueSerie(n); },
        Qt::QueuedConnection);
    // The notice was created with the frames, before the chart, and would otherwise lie under it.
    FrameAucuneSerie->raise();
}

void FrmGraphik::PoserParametres1() {
    // First parameter page.
    ComboType = new QComboBox(PictureParam1);
    for (const char16_t* t : TypesGraphique)
        ComboType->addItem(QString::fromUtf16(t));
    ComboType->setAccessibleName(QStringLiteral("Type"));
    fondation_ui::PlacerControle(ComboType, 1110, 60, 2685, 315);
    fondation_ui::AjusterListe(ComboType);
    // The check boxes after it make way for the widened list.
    const int decalage = std::max(0, ComboType->geometry().right() + 10 - CheckLegend->x());
    for (QCheckBox* coche : {CheckLegend, CheckEmpile})
        coche->move(coche->x() + decalage, coche->y());
    ComboType->installEventFilter(this);
    TreeViewSeriesS = new QTreeWidget(PictureParam1);
    TreeViewSeriesS->setAccessibleName(QStringLiteral("Séries proposées"));
    fondation_ui::PlacerControle(TreeViewSeriesS, 350, 1400, 3350, 2900);
    ConfigurerArbre(*TreeViewSeriesS);
    // The series on offer do not depend on the graph, so this tree is filled once, from a copy of
    // the master tree.
    AfficherArbreSeries(*TreeViewSeriesS,
                        modeles_graphiques::CopierArbreSeries(modeles_graphiques::ArbreSeriesMaitre(),
                                                              QStringLiteral("Séries proposées"), false));
    cmdCopy = new QPushButton(QStringLiteral("→"), PictureParam1);
    cmdCopy->setAccessibleName(QStringLiteral("Ajouter la série au graphique"));
    cmdCopy->setToolTip(cmdCopy->accessibleName());
    fondation_ui::PlacerControle(cmdCopy, 3780, 2650, 405, 435);
    // Turned on by CliquerSerieSource once the chosen node is one that can be added.
    cmdCopy->setEnabled(false);
    cmdCopy->setAutoDefault(false);
    TreeViewSeriesD = new ArbreSeriesTypees(PictureParam1);
    TreeViewSeriesD->setAccessibleName(QStringLiteral("Séries du graphique"));
    // The button that removes a series stands at the right of the tree's first row: it acts on the
    // tree's current series and comes after it from the keyboard.
    fondation_ui::PlacerControle(TreeViewSeriesD, 4220, 1400, 2950, 2900);
    // The full place of the tree, kept because a combination chart narrows it.
    // OrdonnerCombosTypeSerie starts from this rectangle each time, so the shift does not add up
    // from one graph to the next.
    placeSeries_ = TreeViewSeriesD->geometry();
    ConfigurerArbre(*TreeViewSeriesD);
    TreeViewSeriesD->installEventFilter(this);
    TreeViewSeriesS->installEventFilter(this);
    cmdRmvSerie = new QPushButton(QStringLiteral("X"), PictureParam1);
    cmdRmvSerie->setAccessibleName(QStringLiteral("Retirer cette série du graphique"));
    cmdRmvSerie->setToolTip(cmdRmvSerie->accessibleName());
    fondation_ui::PlacerControle(cmdRmvSerie, 7190, 1400, 375, 315);
    // A Tab stop right after the series tree, whose current series it removes; the tree giving
    // it the focus keeps it shown.
    cmdRmvSerie->setAutoDefault(false);
    cmdRmvSerie->installEventFilter(this);
    cmdRmvSerie->hide();
    lblRmvSerie->hide();
    // One list for each series a graph may hold is created now and hidden; afterwards they are
    // only moved, renamed, shown or hidden. They are children of the page, beside the tree, and so
    // share its coordinates.
    for (int n = 0; n < modeles_graphiques::NbSeriesMax; ++n) {
        auto* combo = new QComboBox(PictureParam1);
        for (const char16_t* t : TypesSerie)
            combo->addItem(QString::fromUtf16(t));
        combo->setAccessibleName(QStringLiteral("Type de la série ") + QString::number(n + 1));
        combo->resize(combo->sizeHint());
        combo->installEventFilter(this);
        combo->hide();
        ComboTypeIndiv[n] = combo;
    }
    // The lists follow their rows as the tree scrolls or lays its rows out again.
    connect(TreeViewSeriesD->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlacerCombosTypeSerie(); });
    connect(TreeViewSeriesD, &QTreeWidget::itemExpanded, this, [this] { PlacerCombosTypeSerie(); });
    connect(TreeViewSeriesD, &QTreeWidget::itemCollapsed, this, [this] { PlacerCombosTypeSerie(); });
}

void FrmGraphik::Connecter() {
    // The click itself stores the parameters, even on the tab already open, for which
    // currentChanged is not emitted.
    connect(OngletGraph, &QTabBar::tabBarClicked, this, [this](int) { MemoriserParametresGraphique(); });
    connect(OngletGraph, &QTabBar::currentChanged, this, [this](int) {
        if (!enTrainDeRemplir_) ChangerOngletGraphique();
    });
    connect(OngletParam, &QTabBar::currentChanged, this, [this](int i) { ChoisirOngletParam(i); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { CliquerAjout(); });
    connect(cmdRmv, &QPushButton::clicked, this, [this] { CliquerSuppression(); });
    // Turned off after the attempt, whatever its result, until a series is clicked or reached
    // again.
    connect(cmdCopy, &QPushButton::clicked, this, [this] {
        AjouterSerieGraphique();
        cmdCopy->setEnabled(false);
    });
    connect(cmdRmvSerie, &QPushButton::clicked, this, [this] { RetirerSerieGraphique(); });
    // `activated` answers the user's choice and not setCurrentIndex, so filling the controls does
    // not come here; AfficherGraphique lays the lists out itself.
    connect(ComboType, &QComboBox::activated, this, [this](int) { OrdonnerCombosTypeSerie(); });
    connect(TreeViewGraph, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* element) { CliquerNoeudGraphique(element); });
    fondation_ui::SuivreClavier(TreeViewGraph,
                                [this](QTreeWidgetItem* element) { CliquerNoeudGraphique(element); });
    // A collapsed node is opened again at once, which keeps the models in view.
    connect(TreeViewGraph, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* element) { element->setExpanded(true); });
    connect(TreeViewGraph, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* element) {
        // The root is no model: a double click on it goes to the first one.
        if (element == Racine(TreeViewGraph)) SelectionnerGraphique(1);
    });
    connect(TreeViewSeriesS, &QTreeWidget::itemClicked, this, [this] { CliquerSerieSource(); });
    fondation_ui::SuivreClavier(TreeViewSeriesS, [this](QTreeWidgetItem*) { CliquerSerieSource(); });
    connect(TreeViewSeriesS, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* element) { ActiverSerieSource(element); });
    connect(TreeViewSeriesD, &QTreeWidget::itemClicked, this, [this] { CliquerSerieDestination(); });
    fondation_ui::SuivreClavier(TreeViewSeriesD, [this](QTreeWidgetItem*) { CliquerSerieDestination(); });
    connect(TreeViewSeriesD, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* element) { ActiverSerieDestination(element); });
}

// On the root this only moves to the first child, without adding anything; on another node it
// tries to add that node's series to the graph, and AjouterSerieGraphique tells a refusal.
void FrmGraphik::ActiverSerieSource(QTreeWidgetItem* element) {
    if (!element) return;
    if (element == Racine(TreeViewSeriesS) && NombreNoeuds(TreeViewSeriesS) >= 2)
        TreeViewSeriesS->setCurrentItem(Noeud(TreeViewSeriesS, 2));
    else
        AjouterSerieGraphique();
}

// On the root the first child is taken in its place, so its dialog opens. The placeholder of a
// graph without series and a root without children open nothing.
void FrmGraphik::ActiverSerieDestination(QTreeWidgetItem* element) {
    QTreeWidgetItem* racine = Racine(TreeViewSeriesD);
    if (element == racine && NombreNoeuds(TreeViewSeriesD) >= 2) {
        element = racine->child(0);
        TreeViewSeriesD->setCurrentItem(element);
    }
    const QString cle = fondation_ui::CleDElement(element);
    // Children count from 0 and series from 1: the third child is series 3.
    if (element && element != racine && cle != CleVide)
        OuvrirDialogueSerie(racine->indexOfChild(element) + 1);
}

void FrmGraphik::showEvent(QShowEvent* evenement) {
    habillage_ui::FenetreHabillee::showEvent(evenement);
    // The window orders its Tab stops by where they lie, which the type lists, standing beside the
    // rows of the moment, do not tell: the two series trees with the button between them, then the
    // button that removes a series of the graph and the type lists.
    QWidget::setTabOrder(TreeViewSeriesS, cmdCopy);
    QWidget::setTabOrder(cmdCopy, TreeViewSeriesD);
    QWidget::setTabOrder(TreeViewSeriesD, cmdRmvSerie);
    // Each turn links the list before to the present one and then makes it the next starting
    // point: the remove button to list 1, list 1 to list 2, and so on.
    QWidget* precedent = cmdRmvSerie;
    for (QComboBox* combo : ComboTypeIndiv)
        QWidget::setTabOrder(std::exchange(precedent, combo), combo);
}

// Gives the path chosen, or an empty text when the user cancels. The opening may supply its own
// way of choosing, which then replaces the dialog.
QString FrmGraphik::ChoisirFichierPdf(const QString& titre) {
    if (ouverture_.choisirFichierPdf) return ouverture_.choisirFichierPdf(titre);
    QFileDialog dialogue(this, QStringLiteral("Imprimer le graphique dans un fichier PDF"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilter(QStringLiteral("Fichiers PDF (*.pdf)"));
    dialogue.setDefaultSuffix(QStringLiteral("pdf"));
    dialogue.setDirectory(QDir::homePath());
    dialogue.selectFile(titre + QStringLiteral(".pdf"));
    return dialogue.exec() == QDialog::Accepted ? dialogue.selectedFiles().value(0) : QString();
}

// The opening's own printer comes with an empty error. A result without printer and without error
// stands for a machine that has none, and ImprimerGraphique then offers a PDF file.
ImprimanteSysteme FrmGraphik::Imprimante() const {
    if (ouverture_.imprimante) return {ouverture_.imprimante(), QString()};
    return ImprimanteParDefaut(fondation::CheminModule(fondation::FichierModuleImpression));
}

FrmGraphik::~FrmGraphik() = default;

void FrmGraphik::PlacerParametres2(QWidget* axes) {
    // Index 0 is the title's frame and 1 the note's, the same order as the wrapping and
    // orientation values in the parameters.
    for (int i = 0; i < 2; ++i) {
        QGroupBox* cadre = FramePlus2param[i];
        CheckRetourTexte[i] = new QCheckBox(QStringLiteral("Retour à la ligne automatique"), cadre);
        CheckRetourTexte[i]->setAccessibleName(cadre->title() +
                                               QStringLiteral(" : retour à la ligne automatique"));
        CheckRetourTexte[i]->move(fondation::TwipsVersPixels(120), fondation::TwipsVersPixels(280));
        CheckRetourTexte[i]->adjustSize();
        CheckRetourTexte[i]->installEventFilter(this);
        auto* libelle = new QLabel(QStringLiteral("Orientation du texte :"), cadre);
        fondation_ui::PlacerControle(libelle, 120, 670, 1950, 300);
        // The frame fixes its width: a long orientation drops down whole and is elided in the box.
        ComboOrientext[i] = fondation_ui::ListeAbregee(cadre);
        for (const char16_t* t : Orientations)
            ComboOrientext[i]->addItem(QString::fromUtf16(t));
        ComboOrientext[i]->setAccessibleName(cadre->title() + QStringLiteral(" : orientation du texte"));
        fondation_ui::PlacerControle(ComboOrientext[i], 2100, 630, 1650, 315);
        ComboOrientext[i]->installEventFilter(this);
    }
    for (int i = 0; i < modeles_graphiques::NbAxes; ++i) {
        // The rows are 300 apart: 640, 940, 1240 and 1540 for the four names above. The last ends
        // at 1830, within the frame's height of 1950.
        const int top = 640 + 300 * i;
        auto* libelle = new QLabel(QString::fromUtf16(NomsAxes[i]), axes);
        fondation_ui::PlacerControle(libelle, 150, top, 500, 290);
        // "Y2 :" without its last two characters gives "Axe Y2", which the spoken names of the
        // three boxes begin with.
        const QString axe = QStringLiteral("Axe ") + QString::fromUtf16(NomsAxes[i]).chopped(2);
        txtAxe[i] = new QLineEdit(axes);
        txtAxe[i]->setAccessibleName(axe + QStringLiteral(" : libellé"));
        txtAxe[i]->setMaxLength(modeles_graphiques::AxeGraphique::LargeurTitre);
        fondation_ui::PlacerControle(txtAxe[i], 700, top, 4300, 290);
        txtAxeSize[i] = new QLineEdit(axes);
        txtAxeSize[i]->setAccessibleName(axe + QStringLiteral(" : taille"));
        fondation_ui::PlacerControle(txtAxeSize[i], 5200, top, 800, 290);
        txtEpaisseurAxe[i] = new QLineEdit(axes);
        txtEpaisseurAxe[i]->setAccessibleName(axe + QStringLiteral(" : épaisseur"));
        fondation_ui::PlacerControle(txtEpaisseurAxe[i], 6300, top, 800, 290);
        for (QLineEdit* boite : {txtAxe[i], txtAxeSize[i], txtEpaisseurAxe[i]})
            boite->installEventFilter(this);
        fondation_ui::StyleSaisieNumerique(txtAxeSize[i], true);
        fondation_ui::StyleSaisieNumerique(txtEpaisseurAxe[i], true);
    }
}

// Adapts the window, already built and showing a model, to what the caller opens it for: insertion
// or not, a case's values or examples, a given model or the current one. ouverture_ is set first
// because the drawing and the information text read it.
void FrmGraphik::Preparer(OuvertureGraphik ouverture) {
    ouverture_ = std::move(ouverture);
    // Both are needed: the request to insert, and the function that gives access to the document.
    // InsererGraphique tests the same pair.
    const bool insertion = ouverture_.insertion && liaison_;
    setWindowTitle(insertion ? QStringLiteral("Insertion de graphique")
                             : QStringLiteral("Graphiques Win-Kalvo"));
    cmdInserer->setVisible(insertion);
    PictureInserer->setVisible(insertion);
    LabelTitre->setText(ouverture_.dossierEnCours
                            ? QStringLiteral("- Edition des graphiques avec les valeurs du dossier : ") +
                                  *ouverture_.dossierEnCours + QStringLiteral(" -")
                            : BandeauEditeur);
    // The view page says whose values it shows, as the banner does.
    if (OngletGraph->currentIndex() == 0) AfficherInfoVisualisation();
    // The chart drawn at start-up shows the values this opening asks for.
    if (ouverture_.graphique > 0)
        SelectionnerGraphique(ouverture_.graphique);
    else if (etat_.GraphiqueCourant >= 1 && etat_.GraphiqueCourant <= etat_.NbGraphiques)
        Dessiner();
}

// --- Model list ---

void FrmGraphik::RemplirArbreGraphiques() {
    // Noted before the rebuild, which replaces the nodes. Callers that want nothing reselected
    // clear the current node first.
    const bool selection = TreeViewGraph->currentItem() != nullptr;
    fondation_ui::AfficherArbreCles(*TreeViewGraph, modeles_graphiques::ArbreGraphiques(etat_),
                                    ImagesArbreSeries());
    if (QTreeWidgetItem* racine = Racine(TreeViewGraph)) racine->setExpanded(true);
    // The rebuilt tree keeps the current model selected when one was.
    if (selection && etat_.GraphiqueCourant > 0) SelectionnerNoeudGraphique(etat_.GraphiqueCourant);
}

void FrmGraphik::SelectionnerNoeudGraphique(int n) {
    // Model n is node n + 1, the root being node 1. A number without a node leaves the selection
    // alone.
    if (QTreeWidgetItem* noeud = Noeud(TreeViewGraph, n + 1)) TreeViewGraph->setCurrentItem(noeud);
}

// Brings the page to the state without a model: empty texts, a series tree with its root alone,
// and the page disabled.
void FrmGraphik::ViderParametresGraphique() {
    txtTitre->clear();
    TextCommentr->clear();
    CheckLegend->setChecked(false);
    CheckEmpile->setChecked(false);
    PictureParam->setEnabled(false);
    fondation::ArbreCles vide;
    vide.Vider(CleRacine, QStringLiteral("Séries proposées"), QStringLiteral("RepWinKalvo"));
    MontrerSeriesDuGraphique(vide);
    // With 0 as the current model, PeutMemoriser refuses to store and Dessiner draws no model.
    etat_.GraphiqueCourant = 0;
}

// Shows model n and its node, or the empty page when n is out of range. Callers use the second
// case on purpose by passing 0.
void FrmGraphik::SelectionnerGraphique(int n) {
    if (etat_.NbGraphiques != 0 && n >= 1 && n <= etat_.NbGraphiques) {
        Frame0graph->hide();
        cmdRmv->setEnabled(true);
        SelectionnerNoeudGraphique(n);
        AfficherGraphique(n);
        PictureParam->setEnabled(true);
        // Comes after AfficherGraphique, which fills the series tree this reads to know whether
        // the graph has a series.
        AfficherEtatApercu();
    } else {
        Frame0graph->show();
        Frame0graph->raise();
        cmdRmv->setEnabled(false);
        lblSerieY_1->hide();
        lblSerieY_2->hide();
        cmdPrint->hide();
        PicturePrint->hide();
    }
}

// Goes from model to screen: series tree, controls, drawing, then the type lists. It does not
// select the model's node, which SelectionnerGraphique does.
void FrmGraphik::AfficherGraphique(int n) {
    // Set before the rest, because Dessiner and the placing of the type lists look the model up by
    // this number.
    etat_.GraphiqueCourant = n;
    if (n < 1 || n > etat_.NbGraphiques) return;
    modeles_graphiques::EnregistrementGraphique& m = etat_.ModelesGraphiques[n];
    // While this holds, PeutMemoriser refuses: a half-filled page stored back would overwrite the
    // model being shown.
    enTrainDeRemplir_ = true;
    MontrerSeriesDuGraphique(modeles_graphiques::ArbreSeriesModele(m));
    AfficherParametres(modeles_graphiques::ParametresDuModele(m));
    enTrainDeRemplir_ = false;
    Dessiner();
    AfficherCombosTypeSerie();
    // Needs the chart type already in ComboType, since that decides whether the lists are shown
    // beside the series.
    OrdonnerCombosTypeSerie();
}

// Reads the controls as they stand, texts unchecked; MemoriserParametresGraphique hands the result
// to the model. It mirrors AfficherParametres, so a new parameter has to be added to both.
modeles_graphiques::ParametresGraphique FrmGraphik::ParametresAffiches() const {
    modeles_graphiques::ParametresGraphique p;
    p.Titre = txtTitre->text();
    p.TailleTitre = txtTailleTitre->text();
    p.Type = ComboType->currentIndex();
    p.Legende = CheckLegend->isChecked();
    p.Empilement = CheckEmpile->isChecked();
    p.Note = TextCommentr->text();
    for (int i = 0; i < 2; ++i) {
        p.RetourLigne[i] = CheckRetourTexte[i]->isChecked();
        p.Orientation[i] = ComboOrientext[i]->currentIndex();
    }
    const int courant = etat_.GraphiqueCourant;
    // Only the series in use give a type: a graph of three series yields three entries, although a
    // list exists for every possible one. Without a valid model there are none.
    const int series =
        courant >= 1 && courant <= etat_.NbGraphiques ? etat_.ModelesGraphiques[courant].NbSeriesUtiles() : 0;
    for (int s = 0; s < series; ++s)
        p.TypesSeries.push_back(ComboTypeIndiv[s]->currentIndex());
    p.Inversion = CheckInversionDataSeries->isChecked();
    p.EspaceAnnees = txtEspaceAnnees->text();
    p.EspaceBarres = txtEspaceBarres->text();
    p.EspaceSeries = txtEspaceSeries->text();
    for (int k = 0; k < modeles_graphiques::NbAxes; ++k)
        p.Axes[k] = {txtAxe[k]->text(), txtAxeSize[k]->text(), txtEpaisseurAxe[k]->text()};
    return p;
}

void FrmGraphik::AfficherParametres(const modeles_graphiques::ParametresGraphique& p) {
    Montrer(txtTitre, p.Titre);
    Montrer(txtTailleTitre, p.TailleTitre);
    ComboType->setCurrentIndex(p.Type);
    CheckLegend->setChecked(p.Legende);
    CheckEmpile->setChecked(p.Empilement);
    Montrer(TextCommentr, p.Note);
    for (int i = 0; i < 2; ++i) {
        CheckRetourTexte[i]->setChecked(p.RetourLigne[i]);
        ComboOrientext[i]->setCurrentIndex(p.Orientation[i]);
    }
    // Stops at the shorter of the two, so a graph of three series sets the first three lists and
    // leaves the others as they are.
    for (size_t s = 0; s < std::min(p.TypesSeries.size(), ComboTypeIndiv.size()); ++s)
        ComboTypeIndiv[s]->setCurrentIndex(p.TypesSeries[s]);
    CheckInversionDataSeries->setChecked(p.Inversion);
    Montrer(txtEspaceAnnees, p.EspaceAnnees);
    Montrer(txtEspaceBarres, p.EspaceBarres);
    Montrer(txtEspaceSeries, p.EspaceSeries);
    for (int k = 0; k < modeles_graphiques::NbAxes; ++k) {
        Montrer(txtAxe[k], p.Axes[k].Titre);
        Montrer(txtAxeSize[k], p.Axes[k].Taille);
        Montrer(txtEpaisseurAxe[k], p.Axes[k].Epaisseur);
    }
}

// Draws the current model from the library into diagramme_ and repaints the view. Values still in
// the controls are not seen here; they have to be stored first. Without a current model the old
// drawing is repainted.
void FrmGraphik::Dessiner() {
    int n = etat_.GraphiqueCourant;
    if (n >= 1) modeles_graphiques::DessinerGraphique(n, ValeursDessinees(ouverture_), diagramme_);
    GraphRes->update();
}

void FrmGraphik::CliquerNoeudGraphique(QTreeWidgetItem* element) {
    // The axis told for a series of the former graph would be wrong for the next one, so the
    // general hint comes back.
    lblSerieY_1->setText(AideAxe);
    if (!element) return;
    if (element == Racine(TreeViewGraph)) {
        SelectionnerGraphique(1);
        return;
    }
    // 0 stands for a key that names no model; the controls are then emptied and the empty page
    // shown.
    const int n = modeles_graphiques::NumeroDeCleGraphique(fondation_ui::CleDElement(element));
    if (n != 0) {
        PictureParam->setEnabled(true);
        AfficherGraphique(n);
        SelectionnerGraphique(n);
    } else {
        ViderParametresGraphique();
        SelectionnerGraphique(0);
    }
}

// --- Editing and storing ---

void FrmGraphik::CliquerAjout() {
    AjouterGraphique();
    // The new model is shown but its node is not chosen, and removal acts on the chosen node: the
    // button waits until the user picks one.
    cmdRmv->setEnabled(false);
}

void FrmGraphik::AjouterGraphique() {
    // 0 means that no model was added; the window then stays as it was.
    if (modeles_graphiques::AjouterGraphique(etat_, messages_) == 0) return;
    Frame0graph->hide();
    PictureParam->setEnabled(true);
    // The model has no node yet: choosing the tab stores nothing into it.
    TreeViewGraph->setCurrentItem(nullptr);
    MemoriserParametresGraphique();
    // Setting the index a tab bar already has emits nothing, so on the parameter page the change
    // is run by hand.
    if (OngletGraph->currentIndex() != 1)
        OngletGraph->setCurrentIndex(1);
    else
        ChangerOngletGraphique();
    RemplirArbreGraphiques();
    // The new model is the last one. It is shown after the tree has been rebuilt, once it has a
    // node.
    AfficherGraphique(etat_.NbGraphiques);
}

// Removal needs a chosen node: without one the user is told, and on the root nothing happens. The
// question names the model by its text in the tree.
void FrmGraphik::CliquerSuppression() {
    QTreeWidgetItem* noeud = TreeViewGraph->currentItem();
    if (!noeud) {
        messages_.BoiteMessage(QStringLiteral("Sélectionnez d'abord le graphique que vous voulez supprimer"),
                               QStringLiteral("Suppression impossible"),
                               fondation::Messages::Icone::Information);
        return;
    }
    if (fondation_ui::CleDElement(noeud) == CleRacine) return;
    TreeViewGraph->scrollToItem(noeud);
    if (questions_.Demander(QStringLiteral("Voulez-vous supprimer ") + noeud->text(0) + QStringLiteral(" ?"),
                            QStringLiteral("Suppression du graphique sélectionné"),
                            fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
                            fondation::Questions::Icone::Aucune) == fondation::Reponse::Oui)
        SupprimerGraphique();
}

void FrmGraphik::SupprimerGraphique() {
    const int courant = etat_.GraphiqueCourant;
    if (!modeles_graphiques::SupprimerGraphique(etat_, courant)) return;
    // Without a current node the rebuild below reselects nothing; the old number may by now belong
    // to another model or to none.
    TreeViewGraph->setCurrentItem(nullptr);
    RemplirArbreGraphiques();
    cmdRmv->setEnabled(false);
    if (etat_.NbGraphiques == 0) ViderParametresGraphique();
    // The model that took the removed one's number is shown, or the new last one: removing 1 of 3
    // shows the former second, removing 3 of 3 shows 2. After the last model the number is 0 and
    // the empty page appears.
    SelectionnerGraphique(courant > etat_.NbGraphiques ? etat_.NbGraphiques : courant);
}

// Storing needs a model that is in the library and already has its node in the tree, with no
// filling in progress. After an addition to three models, number 4 is refused while the tree still
// holds three nodes under its root. A first node keyed "graph0" counts as no model.
bool FrmGraphik::PeutMemoriser() const {
    const int n = etat_.GraphiqueCourant;
    const QTreeWidgetItem* premier = Noeud(TreeViewGraph, 2);
    return !enTrainDeRemplir_ && premier && fondation_ui::CleDElement(premier) != u"graph0" && n >= 1 &&
           n <= NombreNoeuds(TreeViewGraph) - 1 && n <= etat_.NbGraphiques;
}

// Takes the controls into the model, then shows the result again. The parameters are passed as a
// variable because the call may correct them. It is reached on leaving a control, on a tab click
// and after the series dialog.
void FrmGraphik::MemoriserParametresGraphique() {
    if (!PeutMemoriser()) return;
    modeles_graphiques::ParametresGraphique parametres = ParametresAffiches();
    modeles_graphiques::MemoriserParametresGraphique(etat_.ModelesGraphiques[etat_.GraphiqueCourant],
                                                     parametres, diagramme_, messages_);
    // A refused text or a size cut shows what the model keeps.
    AfficherParametres(parametres);
    // The node texts come from the models, so a changed title appears in the tree after this; the
    // current model stays selected if one was.
    RemplirArbreGraphiques();
}

void FrmGraphik::ControlerTailleTitre() {
    QString texte =
        modeles_graphiques::ControlerTaille(txtTailleTitre->text(), modeles_graphiques::TailleTitreDefaut);
    // A title of size zero could not be seen: the user is told and the box gets 1, which is then
    // what is stored.
    if (texte == u"0") {
        messages_.BoiteMessage(QStringLiteral("Saisir une taille non nulle !"), QString(),
                               fondation::Messages::Icone::Exclamation);
        texte = QStringLiteral("1");
    }
    txtTailleTitre->setText(texte);
}

// Runs when `controle` is left: puts its text in order, then stores the page. A control without a
// branch of its own, such as a check box, goes straight to the storing; the two trees and the
// remove button return before it.
void FrmGraphik::Valider(QWidget* controle) {
    if (controle == txtTitre) {
        cmdCopy->setEnabled(false);
    } else if (controle == txtTailleTitre) {
        ControlerTailleTitre();
    } else if (std::find(txtAxeSize.begin(), txtAxeSize.end(), controle) != txtAxeSize.end()) {
        // The sizes of all the axes are put in order together, whichever box was left; an
        // unchanged valid text costs nothing more than the check.
        for (QLineEdit* boite : txtAxeSize)
            boite->setText(
                modeles_graphiques::ControlerTaille(boite->text(), modeles_graphiques::TailleAxeDefaut));
    } else if (std::find(txtEpaisseurAxe.begin(), txtEpaisseurAxe.end(), controle) != txtEpaisseurAxe.end()) {
        for (QLineEdit* boite : txtEpaisseurAxe)
            boite->setText(
                modeles_graphiques::ControlerTaille(boite->text(), modeles_graphiques::EpaisseurAxeDefaut));
    } else if (controle == txtEspaceBarres || controle == txtEspaceAnnees || controle == txtEspaceSeries) {
        // The three boxes compared above are line edits, so the cast holds.
        auto* boite = static_cast<QLineEdit*>(controle);
        boite->setText(modeles_graphiques::ControlerEcart(boite->text()));
    } else if (controle == ComboType) {
        // Lists count from 0 and chart types from 1: the first entry, 0, is applied as type 1. The
        // chart changes at once, before the new type is stored below.
        modeles_graphiques::AppliquerTypeGraphique(diagramme_, ComboType->currentIndex() + 1);
        GraphRes->update();
    } else if (controle == TreeViewSeriesD || controle == cmdRmvSerie) {
        // Away from the series tree no series is offered for removal. Nothing was edited there
        // either, hence no storing.
        cmdRmvSerie->hide();
        lblRmvSerie->hide();
        return;
    } else if (controle == TreeViewGraph) {
        return;
    }
    MemoriserParametresGraphique();
}

bool FrmGraphik::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::FocusOut) {
        // A combo's own list, or another window such as a message of the check itself, taking the
        // focus is not leaving the control; nor is going between the series tree and the button
        // that removes its series.
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
        // When the loss of focus is delivered, Qt already names the widget that receives it, which
        // tells where the user is going.
        const QWidget* vers = QApplication::focusWidget();
        const bool entreSerieEtRetrait = (objet == TreeViewSeriesD && vers == cmdRmvSerie) ||
                                         (objet == cmdRmvSerie && vers == TreeViewSeriesD);
        if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason && !entreSerieEtRetrait)
            if (auto* controle = qobject_cast<QWidget*>(objet)) Valider(controle);
    } else if (evenement->type() == QEvent::KeyPress) {
        // True stops the key here. Any other key goes on to the widget, as do the focus events,
        // which the widgets need for their own look.
        if (ToucheSerie(objet, *static_cast<QKeyEvent*>(evenement))) return true;
    } else if (evenement->type() == QEvent::FocusIn) {
        if (objet == TreeViewSeriesD) {
            // Back in the tree, the series chosen there is offered for removal again.
            const QString cle = fondation_ui::CleDElement(TreeViewSeriesD->currentItem());
            if (!cle.isEmpty() && cle != CleVide && cle != CleRacine) {
                cmdRmvSerie->show();
                lblRmvSerie->show();
            }
        } else if (objet == CheckEmpile)
            lblAide->setText(QStringLiteral("Les séries peuvent être cumulées par empilage"));
        else if (objet == TreeViewGraph)
            lblAide->setText(QStringLiteral("Vous pouvez choisir un graphique dans cet arbre"));
        else if (objet == PictureVisu)
            lblAide->setText(QStringLiteral("Click gauche sur un objet du graphe pour le déplacer"));
        else if (objet == GraphRes) {
            // The hint depends on what the present drawing allows: turning for a 3D chart,
            // otherwise moving the title if it has one, else the legend.
            if (diagramme_.Est3D())
                lblAide->setText(QStringLiteral("Maintenez enfoncé la touche CTRL pour faire une rotation"));
            else if (!diagramme_.Titre.Texte.isEmpty())
                lblAide->setText(QStringLiteral("Vous pouvez déplacer le titre du graphe avec la souris"));
            else
                lblAide->setText(QStringLiteral("Vous pouvez déplacer la légende avec la souris"));
            // The chart getting the focus back when a dialog closes keeps the axis it told.
            if (static_cast<QFocusEvent*>(evenement)->reason() != Qt::ActiveWindowFocusReason)
                lblSerieY_1->setText(AideAxe);
        }
    }
    return habillage_ui::FenetreHabillee::eventFilter(objet, evenement);
}

// --- Series ---

bool FrmGraphik::ToucheSerie(QObject* objet, const QKeyEvent& touche) {
    // A type list whose row is scrolled out of the tree is hidden, and Tab would pass it by: the
    // tree shows the next series' row instead, and its list takes the focus.
    const auto liste = std::find(ComboTypeIndiv.begin(), ComboTypeIndiv.end(), objet);
    // Qt reports Shift with Tab as a key of its own, Backtab, so the direction is known without
    // looking at Shift.
    const bool avant = touche.key() == Qt::Key_Tab, arriere = touche.key() == Qt::Key_Backtab;
    if (liste != ComboTypeIndiv.end() && (avant || arriere) &&
        !(touche.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && GraphiqueCombine()) {
        // From the second list, index 1, Tab aims at index 2 and Backtab at index 0. Series index
        // 2 is node 4, the root being node 1 and the first series node 2.
        const int suivante = static_cast<int>(liste - ComboTypeIndiv.begin()) + (avant ? 1 : -1);
        QTreeWidgetItem* noeud =
            suivante >= 0 && suivante < NombreSeries() ? Noeud(TreeViewSeriesD, suivante + 2) : nullptr;
        // A list already on screen is left to the usual Tab order; only a hidden one needs its row
        // brought in.
        if (noeud && ComboTypeIndiv[suivante]->isHidden()) {
            TreeViewSeriesD->scrollToItem(noeud);
            // Scrolling first and placing next makes the list visible, and a hidden widget could
            // not take the focus at once.
            PlacerCombosTypeSerie();
            ComboTypeIndiv[suivante]->setFocus(avant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Enter on the numeric pad carries a modifier of its own, which is set aside so that it works
    // as the main one does.
    if ((touche.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int cle = touche.key();
    const bool activer = cle == Qt::Key_Return || cle == Qt::Key_Enter || cle == Qt::Key_Space;
    if (objet == TreeViewSeriesS && activer) {
        ActiverSerieSource(TreeViewSeriesS->currentItem());
        return true;
    }
    // Enter, Space and F2 open the dialog of the chosen series, as a double click does; Delete
    // asks to remove it.
    if (objet == TreeViewSeriesD && (activer || cle == Qt::Key_F2)) {
        ActiverSerieDestination(TreeViewSeriesD->currentItem());
        return true;
    }
    if (objet == TreeViewSeriesD && cle == Qt::Key_Delete) {
        RetirerSerieGraphique();
        return true;
    }
    return false;
}

void FrmGraphik::CliquerSerieSource() {
    QTreeWidgetItem* noeud = TreeViewSeriesS->currentItem();
    // A click on the root counts as a click on its first child, so that something which may be
    // added is chosen.
    if (noeud == Racine(TreeViewSeriesS) && NombreNoeuds(TreeViewSeriesS) >= 2) {
        TreeViewSeriesS->setCurrentItem(Racine(TreeViewSeriesS)->child(0));
        noeud = TreeViewSeriesS->currentItem();
    }
    const QString cle = fondation_ui::CleDElement(noeud);
    // A key ending in ".CFG", in capitals or not, does not offer the button, nor does the root.
    // The button is only turned on here; adding a series or leaving the title turns it off.
    if (!cle.isEmpty() && cle != CleRacine && cle.right(4).toUpper() != u".CFG") cmdCopy->setEnabled(true);
}

// The same move from the root to the first child as in the other tree; the remove button then
// shows for a real series and hides for the root and the placeholder.
void FrmGraphik::CliquerSerieDestination() {
    QTreeWidgetItem* noeud = TreeViewSeriesD->currentItem();
    if (noeud == Racine(TreeViewSeriesD) && NombreNoeuds(TreeViewSeriesD) >= 2) {
        TreeViewSeriesD->setCurrentItem(Racine(TreeViewSeriesD)->child(0));
        noeud = TreeViewSeriesD->currentItem();
    }
    const QString cle = fondation_ui::CleDElement(noeud);
    const bool serie = !cle.isEmpty() && cle != CleVide && cle != CleRacine;
    cmdRmvSerie->setVisible(serie);
    lblRmvSerie->setVisible(serie);
}

void FrmGraphik::AjouterSerieGraphique() {
    const int n = etat_.GraphiqueCourant;
    if (n < 1 || n > etat_.NbGraphiques) return;
    QTreeWidgetItem* source = TreeViewSeriesS->currentItem();
    if (!source) return;
    modeles_graphiques::EnregistrementGraphique& m = etat_.ModelesGraphiques[n];
    const QString titre = QStringLiteral("Edition - Insertion des Graphiques");
    // The call changes the model itself when it succeeds; the other results leave before the tree
    // and the drawing are touched.
    switch (modeles_graphiques::AjouterSerie(m, fondation_ui::CleDElement(source), source->text(0))) {
    case modeles_graphiques::AjoutSerie::PasUneSerie:
        return;
    case modeles_graphiques::AjoutSerie::Limite:
        messages_.AfficherBulle(
            titre,
            QStringLiteral("Vous êtes limité à 10 séries par graphique, cette série ne peut être ajoutée."),
            QString(), fondation::Messages::Style::Erreur);
        return;
    case modeles_graphiques::AjoutSerie::Doublon:
        messages_.AfficherBulle(titre,
                                QStringLiteral("Cette série est déjà présente dans l'arbre de destination."),
                                QString(), fondation::Messages::Style::Erreur);
        return;
    case modeles_graphiques::AjoutSerie::Ajoutee:
        break;
    }
    // The new node joins the others; the type lists keep what the user chose.
    enTrainDeRemplir_ = true;
    // The lists may show choices that are not stored yet. They are noted before the tree is
    // refilled and put back after it.
    std::array<int, modeles_graphiques::NbSeriesMax> types{};
    for (int s = 0; s < modeles_graphiques::NbSeriesMax; ++s)
        types[s] = ComboTypeIndiv[s]->currentIndex();
    MontrerSeriesDuGraphique(modeles_graphiques::ArbreSeriesModele(m));
    // The new series is the last one: when a graph goes from two to three series, list index 2 is
    // set to 0, "Barre", and the others get back what they showed.
    for (int s = 0; s < modeles_graphiques::NbSeriesMax; ++s)
        ComboTypeIndiv[s]->setCurrentIndex(s == m.NbSeriesUtiles() - 1 ? 0 : types[s]);
    enTrainDeRemplir_ = false;
    AfficherCombosTypeSerie();
    Dessiner();
}

void FrmGraphik::RetirerSerieGraphique() {
    QTreeWidgetItem* noeud = TreeViewSeriesD->currentItem();
    QTreeWidgetItem* racine = Racine(TreeViewSeriesD);
    // The button gives the focus back to the tree it acted on.
    const auto rendreFocus = [this] {
        // Done before the button is hidden, because Qt passes the focus of a widget being hidden
        // on to another one, which need not be the tree.
        if (focusWidget() == cmdRmvSerie) TreeViewSeriesD->setFocus(Qt::OtherFocusReason);
    };
    const auto cacher = [this, rendreFocus] {
        rendreFocus();
        cmdRmvSerie->hide();
        lblRmvSerie->hide();
    };
    // The root and the placeholder are not series: the offer to remove is withdrawn without a
    // question.
    if (!noeud || noeud == racine || fondation_ui::CleDElement(noeud) == CleVide) {
        cacher();
        return;
    }
    if (questions_.Demander(QStringLiteral("Retirer la série ") + noeud->text(0).trimmed() +
                                QStringLiteral(" ?"),
                            windowTitle(), fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
                            fondation::Questions::Icone::Aucune) != fondation::Reponse::Oui) {
        // The series stays chosen, and the button offered.
        rendreFocus();
        return;
    }
    const int n = etat_.GraphiqueCourant;
    if (n < 1 || n > etat_.NbGraphiques) return;
    modeles_graphiques::EnregistrementGraphique& m = etat_.ModelesGraphiques[n];
    // The selected node is its series by position: a twin code elsewhere is left alone.
    const int position = racine->indexOfChild(noeud) + 1;
    if (!modeles_graphiques::RetirerSerie(m, position)) return;
    enTrainDeRemplir_ = true;
    // The types above the gap move down by one. Removing series 2 of 4 leaves 3: list 2 takes the
    // type of list 3, then list 3 that of list 4. The highest index read equals the new count, so
    // even a full graph stays within the lists.
    for (int j = position; j <= m.NbSeriesUtiles(); ++j)
        ComboTypeIndiv[j - 1]->setCurrentIndex(ComboTypeIndiv[j]->currentIndex());
    MontrerSeriesDuGraphique(modeles_graphiques::ArbreSeriesModele(m));
    // No series stays chosen: the tree getting the focus back must not pick the first one, which
    // would offer to remove a series the user never chose.
    {
        // The root becomes current without being selected, and the tree's signals are held back so
        // that no handler answers this move.
        const QSignalBlocker silence(TreeViewSeriesD);
        TreeViewSeriesD->setCurrentItem(Racine(TreeViewSeriesD), 0, QItemSelectionModel::NoUpdate);
    }
    enTrainDeRemplir_ = false;
    AfficherCombosTypeSerie();
    Dessiner();
    // Last, when the tree has its new state, since it may receive the focus here.
    cacher();
}

QString FrmGraphik::LibelleSerie(int n) const {
    // The series names lie along the rows or the columns of the data, depending on how the chart
    // reads them; n counts from 1 in both.
    return diagramme_.DonneesEnLignes ? diagramme_.LibelleLigne(n) : diagramme_.LibelleColonne(n);
}

// True when series n is to be drawn as a line, either because the whole chart is of that kind or
// because its own list says so in a combination chart.
bool FrmGraphik::SerieEnCourbe(int n) const {
    // What the type lists show: the chart takes a type chosen there only when it is drawn again.
    modeles_graphiques::Diagramme choisi;
    // A throwaway chart turns the entry of the list into a type, without touching the one on
    // screen.
    modeles_graphiques::AppliquerTypeGraphique(choisi, ComboType->currentIndex() + 1);
    if (choisi.Type == modeles_graphiques::TypeDiagramme::Courbes2D ||
        choisi.Type == modeles_graphiques::TypeDiagramme::Courbes3D)
        return true;
    return GraphiqueCombine() && n >= 1 && n <= modeles_graphiques::NbSeriesMax &&
           ComboTypeIndiv[n - 1]->currentText() == QStringLiteral("Courbe");
}

// Collects what the dialog shows about series n, taking the drawn chart first and the model where
// the chart has nothing, then runs it. Numbers outside the series in use are ignored.
void FrmGraphik::OuvrirDialogueSerie(int n) {
    const int courant = etat_.GraphiqueCourant;
    if (courant < 1 || courant > etat_.NbGraphiques || n < 1 ||
        n > etat_.ModelesGraphiques[courant].NbSeriesUtiles())
        return;
    const modeles_graphiques::SerieGraphique& serie = etat_.ModelesGraphiques[courant].Series[n - 1];
    // A copy, with default values when the chart has no such series, so the lines below need no
    // further test.
    const modeles_graphiques::SerieDiagramme trace =
        diagramme_.SerieSiDefinie(n) ? *diagramme_.SerieSiDefinie(n) : modeles_graphiques::SerieDiagramme();
    const bool courbe = SerieEnCourbe(n);
    OuvertureSerieGraph ouverture;
    ouverture.serie = n;
    ouverture.courbe = courbe;
    ouverture.choix.nom = LibelleSerie(n).trimmed();
    ouverture.choix.axeSecondaire = trace.AxeSecondaire;
    // A line is always drawn solid; the model takes it when the dialog is applied.
    ouverture.choix.brosse = courbe ? 1 : std::clamp<int>(serie.Brosse, 0, 2);
    ouverture.choix.epaisseur = QString::number(static_cast<int>(std::nearbyint(trace.Epaisseur)));
    // The drawn colour is preferred; without one the model's three components are used, each
    // brought into 0 to 255 since QColor takes nothing else.
    ouverture.choix.couleur = trace.Couleur.isValid() ? trace.Couleur
                                                      : QColor(std::clamp<int>(serie.Rouge, 0, 255),
                                                               std::clamp<int>(serie.Vert, 0, 255),
                                                               std::clamp<int>(serie.Bleu, 0, 255));
    // The dialog calls this to apply its choices and gets false back when they are refused. The
    // number is captured by value, so it stays that of the series opened.
    ouverture.appliquer = [this, n](SerieChoisie& choix) { return AppliquerDialogueSerie(choix, n); };
    ouverture.choisirCouleur = ouverture_.choisirCouleur;
    FrmSerieGraph dialogue(messages_, this);
    dialogue.Preparer(std::move(ouverture));
    // The opening may show the dialog its own way; otherwise it runs here until it is closed.
    if (ouverture_.montrerDialogueSerie)
        ouverture_.montrerDialogueSerie(dialogue);
    else {
        fondation_ui::PremierPlan(&dialogue);
        dialogue.exec();
    }
    SelectionnerNoeudGraphique(etat_.GraphiqueCourant);
}

// Carries the dialog's choices to both the model and the drawn chart, so that the view changes
// without a full redraw. False asks the dialog to stay open; true also covers the case where no
// model is current.
bool FrmGraphik::AppliquerDialogueSerie(SerieChoisie& choix, int n) {
    const int courant = etat_.GraphiqueCourant;
    if (courant < 1 || courant > etat_.NbGraphiques) return true;
    modeles_graphiques::SerieGraphique& serie = etat_.ModelesGraphiques[courant].Series[n - 1];
    const QString nom = choix.nom.trimmed();
    // A name its code could not carry: told, and the dialog stays open on it.
    if (nom != fondation::SansBlancs(serie.Legende) &&
        modeles_graphiques::RefuserTexteGraphique(nom, modeles_graphiques::TexteGraphique::Serie, n,
                                                  messages_))
        return false;
    if (diagramme_.DonneesEnLignes)
        diagramme_.DefinirLibelleLigne(n, nom);
    else
        diagramme_.DefinirLibelleColonne(n, nom);
    serie.Legende = modeles_graphiques::ChampFixe(nom, modeles_graphiques::SerieGraphique::LargeurLegende);
    // Series n is node n + 1. Text and tool tip are changed in place, which keeps the tree's
    // selection and scroll position.
    if (QTreeWidgetItem* noeud = Noeud(TreeViewSeriesD, n + 1)) {
        noeud->setText(0, nom);
        noeud->setToolTip(0, nom);
        // Its type list is named after it.
        PlacerCombosTypeSerie();
    }
    modeles_graphiques::SerieDiagramme& trace = diagramme_.Serie(n);
    trace.AxeSecondaire = choix.axeSecondaire;
    serie.AxeSecondaire = trace.AxeSecondaire ? 1 : 0;
    AfficherAxeSerie(n);
    // Set on the drawn chart for both line and border; the model's own colour fields are not
    // written in this method, and the storing below is handed this chart.
    trace.Couleur = choix.couleur;
    trace.CouleurBord = choix.couleur;
    // A negative number, as a list without a choice gives, counts as 0.
    const int brosse = std::max(0, choix.brosse);
    serie.Brosse = static_cast<std::int16_t>(brosse);
    trace.Style = modeles_graphiques::RemplissageDeBrosse(brosse);
    // An empty width box keeps the series' width.
    const QString largeur = modeles_graphiques::ControlerTaille(
        choix.epaisseur, static_cast<int>(std::nearbyint(trace.Epaisseur)));
    // The text kept is written back into the caller's choices, which thus hold the width really
    // applied.
    choix.epaisseur = largeur;
    // The limits are those of a 16-bit number, so the cast loses nothing. The chart then takes the
    // stored value, and both agree.
    serie.EpaisseurTrait =
        static_cast<std::int16_t>(modeles_graphiques::ValeurBoite(largeur, 0, -32768, 32767));
    trace.Epaisseur = serie.EpaisseurTrait;
    MemoriserParametresGraphique();
    GraphRes->update();
    return true;
}

// --- Tools ---

void FrmGraphik::MontrerSeriesDuGraphique(const fondation::ArbreCles& arbre) {
    // Refills of the graph's series tree pass through here, so that the new nodes get their tool
    // tips as well.
    AfficherArbreSeries(*TreeViewSeriesD, arbre);
    // A combination chart's type lists leave less room than a long name takes.
    for (QTreeWidgetItemIterator i(TreeViewSeriesD); *i; ++i)
        (*i)->setToolTip(0, (*i)->text(0).trimmed());
}

void FrmGraphik::AfficherCombosTypeSerie() {
    PlacerCombosTypeSerie();
}

void FrmGraphik::OrdonnerCombosTypeSerie() {
    // The lists are filled alike and sized the same way, so the first gives the size for the
    // column.
    const QSize liste = ComboTypeIndiv[0]->size();
    const bool combine = GraphiqueCombine();
    // The lists take a column on the tree's left.
    TreeViewSeriesD->setGeometry(placeSeries_.adjusted(combine ? liste.width() + 2 : 0, 0, 0, 0));
    static_cast<ArbreSeriesTypees*>(TreeViewSeriesD)->DefinirLignesTypees(combine ? liste.height() : 0);
    // Last, because it reads the tree's position and row heights, which the two calls above
    // change.
    PlacerCombosTypeSerie();
}

bool FrmGraphik::GraphiqueCombine() const {
    // The 21 characters are the words common to the 2D and 3D entries, so both are recognised.
    return ComboType->currentText().left(21) == u"Graphique combinaison";
}

// 0 when no valid model is current, which then hides the type lists.
int FrmGraphik::NombreSeries() const {
    return etat_.GraphiqueCourant >= 1 && etat_.GraphiqueCourant <= etat_.NbGraphiques
               ? etat_.ModelesGraphiques[etat_.GraphiqueCourant].NbSeriesUtiles()
               : 0;
}

// Puts each type list beside the row of its series and hides those without a visible row. It has
// to run after whatever moves the rows: a refill, scrolling, opening or closing the root, or a
// change of row height.
void FrmGraphik::PlacerCombosTypeSerie() {
    const int n = NombreSeries();
    // Beside its series' row, in the column left of the tree; a row scrolled out of the tree takes
    // its list with it.
    const QRect vue = TreeViewSeriesD->viewport()->geometry().translated(TreeViewSeriesD->pos());
    for (int i = 0; i < modeles_graphiques::NbSeriesMax; ++i) {
        QComboBox* combo = ComboTypeIndiv[i];
        QTreeWidgetItem* noeud = i < n ? Noeud(TreeViewSeriesD, i + 2) : nullptr;
        const QRect ligne = noeud ? TreeViewSeriesD->visualItemRect(noeud) : QRect();
        // Row positions count from the top of the viewport: with the viewport at 101 and a row at
        // 24, the list starts from 125. Its left edge is that of the full place, in the column the
        // tree has left free.
        QRect place(QPoint(placeSeries_.left(), vue.top() + ligne.top()), combo->size());
        // Centres the list on its row: a row of 26 and a list of 22 move it down by 2.
        place.moveTop(place.top() + (ligne.height() - combo->height()) / 2);
        combo->setGeometry(place);
        // Named after its series, as a screen reader tells it.
        combo->setAccessibleName(noeud ? QStringLiteral("Type de « ") + noeud->text(0).trimmed() +
                                             QStringLiteral(" »")
                                       : QStringLiteral("Type de la série ") + QString::number(i + 1));
        // The list shows only when it fits whole in the viewport's height. A series under a closed
        // root has an invalid rectangle, which hides its list too.
        combo->setVisible(noeud && GraphiqueCombine() && ligne.isValid() && place.top() >= vue.top() &&
                          place.bottom() <= vue.bottom());
    }
}

// Chooses between the notice that the graph has no series and the hints with the print button. It
// reads the series tree, which must therefore already show the current model.
void FrmGraphik::AfficherEtatApercu() {
    QTreeWidgetItem* deuxieme = Noeud(TreeViewSeriesD, 2);
    const bool aucune = !deuxieme || fondation_ui::CleDElement(deuxieme) == CleVide;
    FrameAucuneSerie->setVisible(aucune);
    for (QWidget* w : {static_cast<QWidget*>(lblSerieY_1), static_cast<QWidget*>(lblSerieY_2),
                       static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(PicturePrint)})
        w->setVisible(!aucune);
}

void FrmGraphik::AfficherAxeSerie(int n) {
    const modeles_graphiques::SerieDiagramme* serie = diagramme_.SerieSiDefinie(n);
    // A series the chart does not define counts as using the first axis.
    const bool secondaire = serie && serie->AxeSecondaire;
    lblSerieY_1->setText(QStringLiteral("Série ") + QString::number(n) + QStringLiteral("  \"") +
                         LibelleSerie(n).trimmed() + QStringLiteral("\" : utilise le ") +
                         (secondaire ? QStringLiteral("2ème axe des Y") : QStringLiteral("1er axe des Y")));
}

// Sets the window up for the tab now current. It stores nothing: the click on the tab or the
// control left has done so, and the drawing page can draw the model as it stands.
void FrmGraphik::ChangerOngletGraphique() {
    LabelOnglet->setText(OngletGraph->tabText(OngletGraph->currentIndex()));
    if (OngletGraph->currentIndex() == 0) {
        lblSerieY_1->show();
        lblSerieY_2->show();
        Dessiner();
        cmdPrint->show();
        PicturePrint->show();
        PictureVisu->show();
        PictureParam->hide();
        // Must follow the lines that show the hints and the print button: for a graph without
        // series it hides them again and shows the notice instead.
        AfficherEtatApercu();
        AfficherInfoVisualisation();
    } else {
        for (QWidget* w : {static_cast<QWidget*>(lblSerieY_1), static_cast<QWidget*>(lblSerieY_2),
                           static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(PicturePrint), PictureVisu})
            w->hide();
        PictureParam->show();
        txtBasInfo->setText(QStringLiteral(" Définition des séries de données et paramétrage du graphique"));
        txtBasInfo->setCursorPosition(0);
        // The series lines are laid out only once the page shows.
        AfficherCombosTypeSerie();
    }
    // The page just shown could cover the notice of an empty library, which is therefore brought
    // back on top.
    if (Frame0graph->isVisible()) Frame0graph->raise();
}

void FrmGraphik::AfficherInfoVisualisation() {
    txtBasInfo->setText(
        !ouverture_.dossierEnCours
            ? QStringLiteral(" Visualisation du graphique avec des valeurs exemples")
            : QStringLiteral(" Visualisation du graphique avec les valeurs du dossier Kalvo en cours"));
    // A text longer than the box shows its beginning.
    txtBasInfo->setCursorPosition(0);
}

// Shows one of the two parameter pages. The spacing frames of the second lie at the same place,
// one for 3D charts and one for the others, so just one of them is shown.
void FrmGraphik::ChoisirOngletParam(int onglet) {
    PictureParam1->setVisible(onglet == 0);
    PictureParam2->setVisible(onglet == 1);
    if (onglet == 1) {
        // The type is taken from the list, not from the drawn chart, through a throwaway chart
        // that says whether it is 3D.
        modeles_graphiques::Diagramme type;
        modeles_graphiques::AppliquerTypeGraphique(type, ComboType->currentIndex() + 1);
        const bool troisD = type.Est3D();
        FrameEspaceSeries->setVisible(troisD);
        FrameEspaceBar->setVisible(!troisD);
    }
}

// Prints the current model on the system's printer or, failing that, into a PDF file, then shows
// the printed page. A refusal or an error before the drawing ends the method with nothing printed.
void FrmGraphik::ImprimerGraphique() {
    const int n = etat_.GraphiqueCourant;
    // The node is chosen first because its text names the graph in the questions and proposes the
    // name of the PDF file.
    SelectionnerNoeudGraphique(n);
    QTreeWidgetItem* noeud = TreeViewGraph->currentItem();
    if (n < 1 || n > etat_.NbGraphiques || !noeud || noeud == Racine(TreeViewGraph) ||
        fondation_ui::CleDElement(noeud) == u"graph0") {
        messages_.AfficherBulle(QStringLiteral("Demande d'impression."),
                                QStringLiteral("Sélectionner d'abord un graphique à imprimer."), QString(),
                                fondation::Messages::Style::Erreur);
        return;
    }
    if (questions_.Demander(
            QStringLiteral("Imprimer le graphique ") + noeud->text(0).trimmed() + QStringLiteral(" ?"),
            QStringLiteral("Impression d'un graphique Kalvo"), fondation::Questions::Boutons::OuiNon,
            fondation::Reponse::Oui, fondation::Questions::Icone::Aucune) != fondation::Reponse::Oui)
        return;
    // Three results are possible: an error, told and final; a printer; or neither, which leads to
    // the offer of a file.
    ImprimanteSysteme systeme = Imprimante();
    if (!systeme.erreur.isEmpty()) {
        messages_.AfficherBulle(QStringLiteral("Impression impossible"), systeme.erreur,
                                QStringLiteral("Le graphique n'est pas imprimé."),
                                fondation::Messages::Style::Erreur);
        return;
    }
    std::unique_ptr<QPagedPaintDevice> sortie = std::move(systeme.imprimante);
    // Without a printer, a PDF file of the user's choice stands for it.
    QString fichierPdf;
    if (!sortie) {
        if (questions_.Demander(QStringLiteral("Aucune imprimante n'est installée sur cet ordinateur.\n"
                                               "Voulez-vous imprimer le graphique dans un fichier PDF ?"),
                                QStringLiteral("Impression d'un graphique Kalvo"),
                                fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
                                fondation::Questions::Icone::Exclamation) != fondation::Reponse::Oui)
            return;
        const QString choisi = ChoisirFichierPdf(noeud->text(0).trimmed());
        if (choisi.isEmpty()) return;
        fichierPdf = fondation::FichierAvecExtension(choisi, QStringLiteral(".pdf"));
        // An empty path is the answer for a name that cannot be made into a file, told here as
        // being a folder.
        if (fichierPdf.isEmpty()) {
            messages_.AfficherBulle(QStringLiteral("Impression impossible"),
                                    QStringLiteral("\"%1\" désigne un dossier, non un fichier.").arg(choisi),
                                    QStringLiteral("Le graphique n'est pas imprimé."),
                                    fondation::Messages::Style::Erreur);
            return;
        }
        // The dialog asked about the name chosen, not about the one the extension makes of it.
        if (fichierPdf != choisi && fondation::FichierExiste(fichierPdf) &&
            questions_.Demander(
                QStringLiteral("Le fichier \"%1\" existe déjà.\nVoulez-vous le remplacer ?").arg(fichierPdf),
                QStringLiteral("Impression d'un graphique Kalvo"), fondation::Questions::Boutons::OuiNon,
                fondation::Reponse::Non, fondation::Questions::Icone::Exclamation) != fondation::Reponse::Oui)
            return;
    }
    // The page has a chart of its own, so drawing for print leaves the one in the editor alone.
    FrmApercuGraph page(this);
    page.DefinirTitulaire(fondation::Fondation().InfoDossier.NomExplSoc);
    int numero = n;
    // The page's own title font goes: the drawing gives the model's.
    modeles_graphiques::DessinerGraphique(numero, ValeursDessinees(ouverture_), page.Chart());
    if (sortie) {
        page.Imprimer(*sortie);
    } else {
        // Written whole in memory, then in place of the file, as every file of the program is.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            // The inner block ends the writer before the buffer is read below, so that the
            // document is complete. Landscape suits the page, which is wider than high.
            QPdfWriter ecrivain(&pdf);
            ecrivain.setPageOrientation(QPageLayout::Landscape);
            ecrivain.setResolution(300);
            page.Imprimer(ecrivain);
        }
        QString erreur;
        // A failure to write is told but does not stop the preview from opening.
        if (!fondation::EcrireFichierAtomique(fichierPdf, pdf.data(), &erreur))
            messages_.AfficherBulle(QStringLiteral("Impression impossible"),
                                    QStringLiteral("Le fichier PDF \"") + fichierPdf +
                                        QStringLiteral("\" n'a pas pu être écrit."),
                                    QStringLiteral("Description technique de l'erreur : ") + erreur,
                                    fondation::Messages::Style::Erreur);
    }
    fondation_ui::PremierPlan(&page);
    page.exec();
    // The model is selected and drawn again once the preview is closed.
    SelectionnerGraphique(n);
}

// Does for the focused control what losing the focus would do, so that a text still being typed is
// checked and stored. The insert, quit and signal paths begin with it.
void FrmGraphik::ValiderControleActif() {
    // The skinned buttons take no focus: what the user was typing is left here.
    if (QWidget* actif = focusWidget()) Valider(actif);
}

void FrmGraphik::CliquerInserer() {
    ValiderControleActif();
    if (questions_.Demander(QStringLiteral("Voulez-vous insérer le graphique en cours dans le document ?"),
                            windowTitle(), fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
                            fondation::Questions::Icone::Information) == fondation::Reponse::Oui)
        InsererGraphique();
}

// The order matters: check that a model is current, refuse texts the code cannot carry, save,
// check again, and only then build the code and send it. Each refusal returns before the document
// is touched.
void FrmGraphik::InsererGraphique() {
    if (etat_.GraphiqueCourant < 1 || etat_.GraphiqueCourant > etat_.NbGraphiques) {
        // An empty code would reach the document.
        messages_.AfficherBulle(QStringLiteral("Demande d'insertion."),
                                QStringLiteral("Sélectionner d'abord un graphique à insérer."), QString(),
                                fondation::Messages::Style::Erreur);
        return;
    }
    // A text its code cannot carry would give a document without its picture.
    if (modeles_graphiques::RefuserTextesGraphique(etat_.ModelesGraphiques[etat_.GraphiqueCourant],
                                                   messages_))
        return;
    // Not saved (told): the edits stay on screen, and nothing goes into the document.
    if (!EnregistrerBibliotheque()) return;
    // Removed elsewhere meanwhile, and so by the save (told): nothing to insert any more.
    if (etat_.GraphiqueCourant < 1 || etat_.GraphiqueCourant > etat_.NbGraphiques) {
        RemplirArbreGraphiques();
        ViderParametresGraphique();
        SelectionnerGraphique(0);
        return;
    }
    // Built after the save, from the current model, and put into the shared insertion state from
    // which InsererCode works.
    insertion::DefinirCodeGraphique(insertion::Insertion(), modeles_graphiques::ConstruireCodeGraphique());
    if (ouverture_.insertion && liaison_) {
        // The link to the document is asked for at the moment of use, and lives just for this
        // insertion.
        insertion::LiaisonInsertion liaison = liaison_();
        insertion::InsererCode(insertion::Insertion(), liaison);
    }
    Fermer();
}

void FrmGraphik::Quitter() {
    // Comes before the question and the save, so that the last edit is part of what is saved.
    ValiderControleActif();
    if (questions_.Demander(QStringLiteral("Voulez-vous quitter la Visionneuse de Graphique ?"),
                            windowTitle(), fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
                            fondation::Questions::Icone::Aucune) != fondation::Reponse::Oui)
        return;
    // Not saved (told): the editor stays open on the edits unless the user gives them up, as
    // with a library that cannot be written at all.
    if (!EnregistrerBibliotheque() && !fondation::PerdreModificationsNonEnregistrees(
                                          questions_, QStringLiteral("graphiques"), windowTitle()))
        return;
    Fermer();
}

// The program is ending: no question is asked, and a failed save is not followed by an offer to
// stay.
void FrmGraphik::AvantFinSurSignal() {
    ValiderControleActif();
    EnregistrerBibliotheque();
}

// The one way this window writes the library. The notice goes out after a successful save, since
// other windows answer it by reading the library again.
bool FrmGraphik::EnregistrerBibliotheque() {
    if (!modeles_graphiques::EnregistrerFichierGraphiques(messages_)) return false;
    AvisGraphiques::Instance().SignalerBibliothequeGraphiquesChangee();
    return true;
}

void FrmGraphik::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour l'édition / insertion de graphique."),
        QStringLiteral("Choisissez un modèle de graphique existant dans la liste de gauche, ses paramètres "
                       "s'affichent à droite."),
        QStringLiteral(
            "Cliquez le bouton \"Insérer\" pour insérer le graphique sélectionné dans votre modèle de "
            "document à l'emplacement voulu.\rVous pouvez créer, modifier ou supprimer vos modèles de "
            "graphique. Pour importer ou exporter des modèles de graphique, utilisez le menu "
            "\"Outils\" de la barre Quiltar."),
        fondation::Messages::Style::Aide);
}

} // namespace modeles_graphiques_ui
