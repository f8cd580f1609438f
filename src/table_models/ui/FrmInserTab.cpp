/*
 * Runs the window where Kalvo tables are defined, saved and inserted: a tree of saved tables on
 * the left, the chosen table's parameters and row grid on the right. A tree click updates edition_
 * through ClicNoeudTableau, then AfficherNoeud shows the blank state or hands the model to
 * AfficherModele. User changes go back through Valider into the model numbered
 * edition_.NumTableauCourant, and ValiderControleActif commits a half-typed box before an action
 * moves on. A save can take in models changed elsewhere and renumber the current one, so code
 * running after Enregistrer has to ask for the current model again.
 */
#include "FrmInserTab.h"

#include "AvisTableaux.h"
#include "FrmAddRmvL.h"
#include "FrmDefDataCells.h"
#include "FrmEnteteTab.h"
#include "FrmLargeurTab.h"
#include "FrmParamTab.h"
#include "FrmTailleTab.h"
#include "FrmTexte.h"
#include "GrilleTableau.h"
#include "SauvegardeMinutee.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/ArbreClesQt.h"
#include "foundation/ui/GardeAttente.h"
#include "foundation/ui/OngletsClavier.h"
#include "foundation/ui/OutilsFenetres.h"
#include "graph_models/ArbreSeries.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "table_models/ArbreTableaux.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/DefinitionCellule.h"
#include "table_models/LignesTableau.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>

namespace modeles_tableaux_ui {

namespace {

// Positions and sizes here are in twips and go through TwipsVersPixels or PlacerControle. The
// widths add up by hand: the right side starts at 3200 and is 8600 wide, so it ends at 11800 and
// leaves a margin of 100 in the 11900 of the window.
constexpr int Largeur = 11900;
constexpr int Hauteur = 8650;
// The tree and the right side end at 900 + 6650 = 7550, which leaves 150 above the bottom buttons.
constexpr int TopBoutons = 7700;
// The right-hand side, where the parameters and the blank state take turns.
constexpr int LeftDroite = 3200;
constexpr int TopDroite = 900;
constexpr int LargeurDroite = 8600;
constexpr int HauteurDroite = 6650;

// The order matters: the position in this list is the table type compared with the model's
// TypeTableau, and 0 is the plain table that has no header choice.
constexpr const char16_t* TypesTableau[] = {u"tableau classique", u"un tableau pour chaque culture",
                                            u"un tableau par culture pérenne",
                                            u"un tableau par activité libre"};
// The position is what Valider stores in ChoixAnnees, so reordering these texts would change the
// meaning of saved models.
constexpr const char16_t* ChoixAnnees[] = {u"toutes les années d'étude (par défaut)",
                                           u"toutes les années d'étude + l'année début",
                                           u"uniquement la première et la dernière année"};
// Added as a fourth item after ChoixAnnees when needed, and removed by the index
// ChoixAnneesParCellule. That constant must therefore stay equal to the item's position in the
// list.
constexpr const char16_t* ChoixAnneesParCelluleTexte = u"année et type de données choisis par cellule";
// Minutes kept as text, because the choice is found again with findText and read back with toInt.
constexpr const char16_t* TempsSauvegarde[] = {u"1", u"2", u"3", u"4", u"5", u"15", u"30"};

// A null membre marks a caption that never changes: it is created and placed, but no pointer to it
// is kept.
struct LibelleDecrit {
    QLabel* FrmInserTab::*membre;
    const char16_t* texte;
    int left, top, largeur;
};

// The boxes and lists after the captions on the left, and the folder boxes on the right: room
// between them for the widest table type and its header button.
constexpr int LeftSaisies = 1650;
// PoserParametres right-aligns captions that end 50 twips before this position. Both folder
// captions do: 5900 + 950 and 5400 + 1450 give 6850. Moving the boxes means moving these captions
// with them, or they lose that alignment.
constexpr int LeftBoitesDossier = 6900;
// nom is the accessible name, since the visible caption is a separate label that is not tied to
// the box.
struct BoiteDecrite {
    QLineEdit* FrmInserTab::*membre;
    const char16_t* nom;
    int left, top, largeur;
};

// No height is given: PoserParametres passes 0 to PlacerControle for the lists.
struct ListeDecrite {
    QComboBox* FrmInserTab::*membre;
    const char16_t* nom;
    int left, top, largeur;
};

// No width is given: the box takes the size of its text through adjustSize.
struct CaseDecrite {
    QCheckBox* FrmInserTab::*membre;
    const char16_t* texte;
    int left, top;
};

// These buttons show only an icon, so nom serves both as accessible name and as tool tip.
struct BoutonImageDecrit {
    QPushButton* FrmInserTab::*membre;
    const char16_t* nom;
    int left, top;
};

// The row buttons, under the grid.
struct BoutonLigneDecrit {
    // action is connected directly to the button's Click, so a new row button needs only a new
    // table entry and its method.
    habillage_ui::comSkin* FrmInserTab::*membre;
    const char16_t* texte;
    int left, largeur;
    void (FrmInserTab::*action)();
};
// The grid starts at 2550 and is 3500 high, ending at 6050, which leaves 100 above this row of
// buttons.
constexpr int TopBoutonsLigne = 6150;

// Taken from the application's style, so no picture file has to be installed for these icons.
QIcon Icone(QStyle::StandardPixmap image) {
    return QApplication::style()->standardIcon(image);
}

// The keys are picture names, handed to AfficherArbreCles together with the tree. A name renamed
// here and not in the tree's nodes would no longer match.
QHash<QString, QIcon> ImagesArbre() {
    const QIcon dossier = Icone(QStyle::SP_DirIcon);
    const QIcon tableau = Icone(QStyle::SP_FileIcon);
    return {{QStringLiteral("RepWinKalvo"), Icone(QStyle::SP_DriveHDIcon)},
            {modeles_tableaux::GenreDossier, dossier},
            {modeles_tableaux::GenreSousDossier, dossier},
            {QStringLiteral("tab1"), tableau},
            {QStringLiteral("tab2"), Icone(QStyle::SP_FileDialogDetailedView)},
            {QStringLiteral("Vide"), Icone(QStyle::SP_MessageBoxInformation)}};
}

// Opens the element and its parents up to the root, so that a node deep in a sub-folder becomes
// visible. A null element does nothing.
void DevelopperJusqua(QTreeWidgetItem* element) {
    for (QTreeWidgetItem* e = element; e; e = e->parent())
        e->setExpanded(true);
}

} // namespace

// liaison may be empty: the editor then still defines and saves tables, but AfficherNoeud keeps
// the insert button hidden and CliquerInserer returns at once.
FrmInserTab::FrmInserTab(fondation::Messages& messages, fondation::Questions& questions,
                         std::function<insertion::LiaisonInsertion()> liaison, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent), questions_(questions),
      modeles_(modeles_tableaux::ModelesTableaux()), edition_(modeles_tableaux::EditionTableaux()),
      bibliotheque_(modeles_tableaux::BibliothequeTableaux()), liaison_(std::move(liaison)) {
    setWindowTitle(QStringLiteral("Insertion d'un tableau Kalvo"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    PoserBandeau(QStringLiteral("- Définition et Insertion de Tableau -"), Largeur,
                 [this] { AfficherAide(); });

    TreeViewTablo = new QTreeWidget(this);
    TreeViewTablo->setAccessibleName(QStringLiteral("Tableaux enregistrés"));
    fondation_ui::PlacerControle(TreeViewTablo, 100, TopDroite, LeftDroite - 200, HauteurDroite);
    TreeViewTablo->setHeaderHidden(true);
    TreeViewTablo->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeViewTablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long name ends in "…", whole in its tool tip.
    fondation_ui::AbregerNomsArbre(TreeViewTablo);

    // The blank state.
    lblInfo = new QLabel(QStringLiteral("Créez un tableau en cliquant le bouton Ajouter"), this);
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setWordWrap(true);
    fondation_ui::PlacerControle(lblInfo, LeftDroite + 400, TopDroite + 3000, LargeurDroite - 800, 700);
    ImageLogo =
        fondation_ui::ImageDuProgramme(this, QStringLiteral("Logo.png"), LeftDroite + 3800, TopDroite + 1800);

    // The panel covers the same area as the blank-state text and logo. AfficherNoeud shows one or
    // the other, and ModeleCourant relies on the panel being hidden when no model is shown.
    FrameTableau = new QFrame(this);
    fondation_ui::PlacerControle(FrameTableau, LeftDroite, TopDroite, LargeurDroite, HauteurDroite);
    FrameTableau->setAutoFillBackground(true);

    OngletTypeTab = new QTabBar(FrameTableau);
    OngletTypeTab->addTab(QStringLiteral("Tableau pluri-annuel"));
    OngletTypeTab->addTab(QStringLiteral("Tableau multi-dossier"));
    OngletTypeTab->setAccessibleName(QStringLiteral("Type de tableau : pluri-annuel ou multi-dossier"));
    fondation_ui::PlacerControle(OngletTypeTab, 0, 0, LargeurDroite, 400);
    fondation_ui::StyleOnglets(OngletTypeTab, {});

    PoserParametres();
    PoserGrille();
    PoserBarreBas();
    ConnecterArbreEtOnglets();

    // Has to come after the controls are built and connected: it fills the lists, shows the root
    // node and starts sauvegardeMinutee_, which PoserBarreBas creates.
    PreparerEditeurTableaux();
    Charger();
}

FrmInserTab::~FrmInserTab() = default;

// Builds the parameter controls from tables that tie each control to its member. The multi-folder
// captions sit on the same spots as the table type and year captions, for instance both at 100,
// 940; AfficherModele shows one set and hides the other.
void FrmInserTab::PoserParametres() {
    constexpr LibelleDecrit Libelles[] = {
        {nullptr, u"Nom du tableau :", 100, 540, 1650},
        {nullptr, u"Classer :", 5050, 540, 800},
        {nullptr, u"Dossier :", 5900, 540, 950},
        {nullptr, u"Sous-dossier :", 5400, 940, 1450},
        {&FrmInserTab::lblTypeTab, u"Type de tableau :", 100, 940, 1650},
        {&FrmInserTab::lblKelAn, u"Afficher :", 100, 1340, 1650},
        {&FrmInserTab::lblMultiDossier, u"une colonne de valeur par dossier Kalvo", 100, 940, 3800},
        {&FrmInserTab::lblNbDossiers, u"Nombre de dossiers à comparer :", 100, 1340, 3150},
        {nullptr, u"colonne(s) de libellé", 900, 1760, 1950},
        {nullptr, u"Largeur :", 2900, 1760, 950},
        {&FrmInserTab::lblNbFixeColVal, u"n", 900, 2160, 300},
        {&FrmInserTab::lblNextCols, u"colonne(s) de valeurs", 1250, 2160, 1950},
        {nullptr, u"Largeur :", 3250, 2160, 950},
        {nullptr, u"Ligne :", 100, 6180, 700},
    };
    constexpr BoiteDecrite Boites[] = {
        {&FrmInserTab::txtNomID, u"Nom du tableau", LeftSaisies, 510, 3300},
        {&FrmInserTab::txtNomDossier, u"Dossier", LeftBoitesDossier, 510, 1600},
        {&FrmInserTab::txtSousDossier, u"Sous-dossier", LeftBoitesDossier, 910, 1600},
    };
    constexpr ListeDecrite Listes[] = {
        {&FrmInserTab::ComboTypeTab, u"Type de tableau", LeftSaisies, 910, 2800},
        {&FrmInserTab::ComboSurKelAn, u"Afficher", LeftSaisies, 1310, 4700},
        {&FrmInserTab::ComboNbDoss, u"Nombre de dossiers à comparer", 3300, 1310, 700},
        {&FrmInserTab::ComboNbColLbl, u"Colonnes de libellé", 100, 1730, 700},
        {&FrmInserTab::ComboNbColVal, u"Colonnes de valeurs", 100, 2130, 700},
    };
    constexpr CaseDecrite Cases[] = {
        {&FrmInserTab::CheckCentreTab, u"Centrer le tableau", 5300, 1730},
        {&FrmInserTab::CheckValNegRouge, u"Valeurs négatives en rouge", 5300, 2130},
    };
    constexpr BoutonImageDecrit BoutonsImages[] = {
        {&FrmInserTab::cmdEnteteCulture, u"Type d'en-tête", 4700, 880},
        {&FrmInserTab::cmdLargeurColLbl, u"Largeur des colonnes de libellé", 3900, 1700},
        {&FrmInserTab::cmdLargeurColVal, u"Largeur des colonnes de valeurs", 4250, 2100},
    };
    for (const LibelleDecrit& l : Libelles) {
        auto* libelle = new QLabel(QString::fromUtf16(l.texte), FrameTableau);
        fondation_ui::PlacerControle(libelle, l.left, l.top, l.largeur, 280);
        // A caption ending at the folder boxes hugs them, leaving room to the header button.
        if (l.left + l.largeur == LeftBoitesDossier - 50)
            libelle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Only captions with a member can later be hidden or rewritten.
        if (l.membre) this->*l.membre = libelle;
    }
    for (const BoiteDecrite& b : Boites) {
        auto* boite = new QLineEdit(FrameTableau);
        boite->setAccessibleName(QString::fromUtf16(b.nom));
        fondation_ui::PlacerControle(boite, b.left, b.top, b.largeur, 330);
        // editingFinished comes on Return and again when the box loses the focus. Valider ignores
        // a box that is not marked modified, so the second signal changes nothing.
        connect(boite, &QLineEdit::editingFinished, this, [this, boite] { Valider(boite); });
        this->*b.membre = boite;
    }
    for (const ListeDecrite& l : Listes) {
        auto* liste = new QComboBox(FrameTableau);
        liste->setAccessibleName(QString::fromUtf16(l.nom));
        fondation_ui::PlacerControle(liste, l.left, l.top, l.largeur, 0);
        // activated is sent for a user's choice and not for setCurrentIndex, so displaying a model
        // does not write its values back into it.
        connect(liste, &QComboBox::activated, this, [this, liste](int) { Valider(liste); });
        this->*l.membre = liste;
    }
    for (const CaseDecrite& c : Cases) {
        auto* coche = new QCheckBox(QString::fromUtf16(c.texte), FrameTableau);
        coche->setAccessibleName(coche->text());
        coche->move(fondation::TwipsVersPixels(c.left), fondation::TwipsVersPixels(c.top));
        coche->adjustSize();
        // clicked, unlike toggled, is not sent by setChecked, so ticking the box from the model
        // stores nothing.
        connect(coche, &QCheckBox::clicked, this, [this, coche] { Valider(coche); });
        this->*c.membre = coche;
    }
    for (const BoutonImageDecrit& b : BoutonsImages) {
        auto* bouton = new QPushButton(FrameTableau);
        bouton->setAccessibleName(QString::fromUtf16(b.nom));
        bouton->setToolTip(bouton->accessibleName());
        // Push buttons in a dialog are auto-default unless told otherwise, and Return typed in a
        // text box could then click one of them and open its window.
        bouton->setAutoDefault(false);
        fondation_ui::PlacerControle(bouton, b.left, b.top, 420, 380);
        this->*b.membre = bouton;
    }
    cmdLargeurColLbl->setIcon(Icone(QStyle::SP_ArrowRight));
    cmdLargeurColVal->setIcon(Icone(QStyle::SP_ArrowRight));
    connect(cmdEnteteCulture, &QPushButton::clicked, this, [this] { OuvrirEnteteTableau(); });
    connect(cmdLargeurColLbl, &QPushButton::clicked, this, [this] { OuvrirLargeurColonnes(true); });
    connect(cmdLargeurColVal, &QPushButton::clicked, this, [this] { OuvrirLargeurColonnes(false); });
}

// Places the row grid, sends its signals to the window's methods, and adds the row buttons below
// it.
void FrmInserTab::PoserGrille() {
    constexpr BoutonLigneDecrit BoutonsLigne[] = {
        {&FrmInserTab::comAjoutLigne, u"Ajouter", 800, 1100, &FrmInserTab::AjouterLigne},
        {&FrmInserTab::comDuplLigne, u"Dupliquer", 1950, 1100, &FrmInserTab::DupliquerLigne},
        {&FrmInserTab::comDeplLigne, u"Déplacer", 3100, 1100, &FrmInserTab::DeplacerLigne},
        {&FrmInserTab::comSuppLigne, u"Supprimer", 4250, 1100, &FrmInserTab::SupprimerLigne},
    };
    vaSpreadInsert = new GrilleTableau(FrameTableau, modeles_);
    vaSpreadInsert->setAccessibleName(QStringLiteral("Lignes du tableau"));
    fondation_ui::PlacerControle(vaSpreadInsert, 100, 2550, LargeurDroite - 200, 3500);
    // The column tells which dialog a cell button opens: the spacing column opens the row size,
    // the two definition columns open the text or cell definition, and another column gets the
    // "not yet available" message.
    connect(vaSpreadInsert, &GrilleTableau::BoutonClique, this, [this](int colonne, int ligne) {
        if (colonne == GrilleTableau::ColonneEspacement)
            OuvrirTailleLigne(ligne);
        else if (colonne == GrilleTableau::ColonneDefLibelles || colonne == GrilleTableau::ColonneDefValeur)
            OuvrirDefinitionLigne(colonne);
        else
            habillage_ui::SignalerPasEncoreDisponible(
                messages_, QStringLiteral("La définition des lignes et des cellules"));
    });
    // A double-click on the preview is a shortcut to the label definition. Rows count from 1, so
    // ligne > 0 leaves out the header line.
    connect(vaSpreadInsert, &GrilleTableau::DoubleClic, this, [this](int colonne, int ligne) {
        if (colonne == GrilleTableau::ColonneApercu && ligne > 0)
            OuvrirDefinitionLigne(GrilleTableau::ColonneDefLibelles);
    });
    connect(vaSpreadInsert, &GrilleTableau::TypeLigneChange, this,
            [this](int ligne, int type) { ChoisirTypeLigneGrille(ligne, type); });
    // A deletion asked from the grid takes the same path as the Supprimer button, with its refusal
    // on an empty table and its row dialog.
    connect(vaSpreadInsert, &GrilleTableau::SuppressionDemandee, this, [this] { SupprimerLigne(); });

    for (const BoutonLigneDecrit& b : BoutonsLigne) {
        auto* bouton = new habillage_ui::comSkin(FrameTableau);
        bouton->setText(QString::fromUtf16(b.texte));
        fondation_ui::PlacerControle(bouton, b.left, TopBoutonsLigne, b.largeur, 360);
        connect(bouton, &habillage_ui::comSkin::Click, this, b.action);
        this->*b.membre = bouton;
    }
    comParamTab = new habillage_ui::comSkin(FrameTableau);
    comParamTab->setText(QStringLiteral("Paramétrage Mise en Forme"));
    fondation_ui::PlacerControle(comParamTab, 5450, TopBoutonsLigne, 3050, 360);
    connect(comParamTab, &habillage_ui::comSkin::Click, this, [this] { OuvrirParametrage(); });
}

// Builds the bottom bar, the automatic save controls and the timed saver. It must run before
// PreparerEditeurTableaux, which sets the interval list and calls Activer on the saver.
void FrmInserTab::PoserBarreBas() {
    // The captions begin with blanks because a picture is laid over the left end of each button,
    // for example at 250 on the button that starts at 100.
    constexpr habillage_ui::BoutonEtImage<FrmInserTab> Boutons[] = {
        {&FrmInserTab::comAddTab, u"       Ajout", 100, &FrmInserTab::PictureAjoutTab, u"Puce.png", 250,
         TopBoutons + 60, &FrmInserTab::AjouterTableau},
        {&FrmInserTab::comRmvTab, u"        Suppr.", 1950, &FrmInserTab::PictureRmvTab, u"Puce.png", 2100,
         TopBoutons + 60, &FrmInserTab::SupprimerElement},
        {&FrmInserTab::comInsereTab, u"    Insérer", 8100, &FrmInserTab::PictureInsereTab, u"Puce.png", 8250,
         TopBoutons + 60, &FrmInserTab::CliquerInserer},
        {&FrmInserTab::comAnnuler, u"     Fermer", 9950, &FrmInserTab::PictureCroix, u"Fermer.png", 10050,
         TopBoutons, &FrmInserTab::Quitter},
    };
    PoserBoutons(Boutons, TopBoutons);
    CheckSvgAuto = new QCheckBox(QStringLiteral("Sauvegarde toutes les             minutes"), this);
    CheckSvgAuto->setAccessibleName(QStringLiteral("Sauvegarde automatique"));
    CheckSvgAuto->move(fondation::TwipsVersPixels(3850), fondation::TwipsVersPixels(TopBoutons + 20));
    CheckSvgAuto->adjustSize();
    // The list sits inside the sentence of the box, in the blank gap between "toutes les" and
    // "minutes". A change to the caption has to be repeated in the two strings measured below.
    ComboTempsSvg = new QComboBox(this);
    ComboTempsSvg->setAccessibleName(QStringLiteral("Minutes entre deux sauvegardes"));
    // Over the blank gap of the box's caption.
    const int avant = CheckSvgAuto->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                      CheckSvgAuto->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
                      CheckSvgAuto->fontMetrics().horizontalAdvance(QStringLiteral("Sauvegarde toutes les "));
    // The width of the gap depends on the font, so it is measured. The list never gets narrower
    // than 44 pixels: a gap of 30 still gives 44.
    const int trou = CheckSvgAuto->fontMetrics().horizontalAdvance(QStringLiteral("           "));
    // Starting 3 pixels higher and being 6 pixels taller keeps the list centred on the line of the
    // box.
    ComboTempsSvg->setGeometry(CheckSvgAuto->x() + avant, CheckSvgAuto->y() - 3, std::max(trou, 44),
                               CheckSvgAuto->height() + 6);
    ImageSvgAuto = new QLabel(this);
    ImageSvgAuto->setPixmap(Icone(QStyle::SP_DialogSaveButton).pixmap(16, 16));
    ImageSvgAuto->setToolTip(QStringLiteral("Sauvegarde en cours"));
    fondation_ui::PlacerControle(ImageSvgAuto, 7650, TopBoutons + 60, 300, 300);
    ImageSvgAuto->hide();
    lblBasInfo = new QLabel(QStringLiteral(" Définissez et insérez un tableau de données Kalvo"), this);
    lblBasInfo->setFrameShape(QFrame::Panel);
    lblBasInfo->setFrameShadow(QFrame::Sunken);
    fondation_ui::PlacerControle(lblBasInfo, 100, TopBoutons + 500, Largeur - 200, 300);
    connect(CheckSvgAuto, &QCheckBox::clicked, this, [this] { BasculerSauvegardeAuto(); });
    // With automatic saving off, the new interval is not stored, because a non-zero option means
    // "on" at the next opening. BasculerSauvegardeAuto reads the list when the box is ticked.
    connect(ComboTempsSvg, &QComboBox::activated, this, [this](int) {
        if (CheckSvgAuto->isChecked())
            fondation::Fondation().Options.TempsSauvegardeTableau =
                static_cast<std::int16_t>(ComboTempsSvg->currentText().toInt());
    });
    // The saver works on the same models and library state as the window. Its two callbacks show
    // the save icon and, through MontrerModelesRepris, bring the display up to date with models a
    // save has taken in.
    sauvegardeMinutee_ = new SauvegardeMinutee(
        *this, messages_, modeles_, bibliotheque_, [this](bool visible) { MontrerImageSauvegarde(visible); },
        [this](bool) { MontrerModelesRepris(); });
}

// Connects the tree and the tab strip. Mouse clicks and keyboard moves in the tree both end in
// ClicNoeud, so both commit the box being typed first.
void FrmInserTab::ConnecterArbreEtOnglets() {
    connect(TreeViewTablo, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* e) { ClicNoeud(e); });
    fondation_ui::SuivreClavier(TreeViewTablo, [this](QTreeWidgetItem* e) { ClicNoeud(e); });
    // A double-click on the root moves the selection to the second node of the tree, if there is
    // one; on other nodes nothing is added to the single click.
    connect(TreeViewTablo, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* e) {
        if (fondation_ui::CleDElement(e) == modeles_tableaux::CleRacineTableaux)
            if (QTreeWidgetItem* second = fondation_ui::ElementDeCle(
                    *TreeViewTablo, modeles_tableaux::SecondNoeudArbre(edition_.Arbre)))
                TreeViewTablo->setCurrentItem(second);
    });
    // Once the strip has finished with the mouse: a refused switch shows a message and sets the
    // strip back.
    connect(
        OngletTypeTab, &QTabBar::currentChanged, this,
        [this](int i) {
            // The display's own switches follow the model and change nothing.
            const modeles_tableaux::ModeleTableau* m = ModeleCourant();
            // The call is queued, so the index is checked against the strip as it now stands. The
            // last test drops switches made by AfficherModele: for a model with MultiDossiers 0
            // shown in tab 0 both sides are false. A user's click on tab 1 gives true against
            // false and calls ChoisirOnglet(2).
            if (m && i >= 0 && i == OngletTypeTab->currentIndex() && (i == 1) != (m->MultiDossiers != 0))
                ChoisirOnglet(i + 1);
        },
        Qt::QueuedConnection);
    fondation_ui::ParcourirOngletsAuClavier(this, OngletTypeTab);
}

// A number of 0 or less asks for no table in particular and leaves the display as it is; a number
// past the end is dropped by SelectionnerTableau.
void FrmInserTab::Preparer(OuvertureInserTab ouverture) {
    if (ouverture.tableau > 0) SelectionnerTableau(ouverture.tableau);
}

// --- Start-up ---

void FrmInserTab::RemplirListesEditeurTableaux() {
    // Starts at 1, so the index is one less than the count: Valider adds 1 and AfficherModele
    // takes 1 away.
    for (int i = 1; i <= 9; ++i)
        ComboNbColLbl->addItem(QString::number(i));
    // Starts at 0, so here the index is the count itself. Changing the first value would shift
    // what Valider stores in NbColValeurs.
    for (int i = 0; i <= 6; ++i)
        ComboNbColVal->addItem(QString::number(i));
    for (const char16_t* t : TypesTableau)
        ComboTypeTab->addItem(QString::fromUtf16(t));
    for (const char16_t* t : ChoixAnnees)
        ComboSurKelAn->addItem(QString::fromUtf16(t));
    // The per-cell choice a model may bring is the longest: room for it from the start.
    ComboSurKelAn->addItem(QString::fromUtf16(ChoixAnneesParCelluleTexte));
    // The widths are set while the long per-cell choice is still in the year list.
    for (QComboBox* liste : {ComboNbColLbl, ComboNbColVal, ComboTypeTab, ComboSurKelAn, ComboNbDoss})
        fondation_ui::AjusterListe(liste);
    // Taken out again once the width is set; AfficherModele puts it back for a model that holds
    // this choice.
    ComboSurKelAn->removeItem(modeles_tableaux::ChoixAnneesParCellule);
    // The header button follows the widened list.
    cmdEnteteCulture->move(std::max(cmdEnteteCulture->x(), ComboTypeTab->geometry().right() + 6),
                           cmdEnteteCulture->y());
}

// Brings the window to its first display: lists, library file, tree, root node, then the saving
// controls. The library must be read before the tree is rebuilt, and the tree shown before a node
// is looked up in it.
void FrmInserTab::PreparerEditeurTableaux() {
    // Override cursors are stacked by Qt, so a return added between here and the restore at the
    // end would leave the wait cursor on the whole application.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    fondation::OptionsEditeurSvg& options = fondation::Fondation().Options;
    // 0 stands for a font size never set and becomes 10.
    if (options.TaillePoliceTableau == 0) options.TaillePoliceTableau = 10;
    RemplirListesEditeurTableaux();
    // In administrator mode the user may choose the PDE form's library.
    bibliotheque_.CheminFichierTableaux = modeles_tableaux::ChoisirCheminFichierTableaux(
        fondation::Fondation().Dossiers.RepQuiltar, fondation::Fondation().AccesTotal, questions_);
    modeles_tableaux::LireFichierTableaux(bibliotheque_.CheminFichierTableaux, true, messages_, modeles_,
                                          bibliotheque_);
    modeles_tableaux::ReconstruireArbreTableaux(edition_, modeles_, messages_);
    // The selection of an earlier opening is dropped, so the window starts on the root rather than
    // on a table that the library may no longer hold.
    edition_.NoeudSelectionne.clear();
    AfficherArbre();
    AfficherNoeud(modeles_tableaux::ClicNoeudTableau(edition_, modeles_, modeles_tableaux::CleRacineTableaux,
                                                     OngletCourant()));
    // Hidden at first whatever the root's display asked for; the next AfficherNoeud decides again.
    comInsereTab->hide();
    PictureInsereTab->hide();
    for (int i = 1; i <= 9; ++i)
        ComboNbDoss->addItem(QString::number(i));
    // Index 1 is the item "2": two folders is the starting choice until a model is shown.
    ComboNbDoss->setCurrentIndex(1);
    for (const char16_t* t : TempsSauvegarde)
        ComboTempsSvg->addItem(QString::fromUtf16(t));
    const int temps = options.TempsSauvegardeTableau;
    const int index = ComboTempsSvg->findText(QString::number(temps));
    // A stored 15 selects "15". With 0, or a value that is not in the list, findText gives nothing
    // usable and the list shows "5".
    ComboTempsSvg->setCurrentIndex(temps != 0 && index >= 0 ? index
                                                            : ComboTempsSvg->findText(QStringLiteral("5")));
    // The option carries both facts: 0 means automatic saving is off, any other value means it is
    // on.
    CheckSvgAuto->setChecked(temps != 0);
    sauvegardeMinutee_->Activer(temps != 0);
    QGuiApplication::restoreOverrideCursor();
}

// --- Tree ---

void FrmInserTab::AfficherArbre() {
    // Fills the tree from edition_.Arbre, then opens the root and restores the selection. The
    // selected node is looked up by its key, since the display may have changed under it.
    fondation_ui::AfficherArbreCles(*TreeViewTablo, edition_.Arbre, ImagesArbre());
    if (QTreeWidgetItem* racine =
            TreeViewTablo->topLevelItemCount() ? TreeViewTablo->topLevelItem(0) : nullptr)
        racine->setExpanded(true);
    if (QTreeWidgetItem* choisi = fondation_ui::ElementDeCle(*TreeViewTablo, edition_.NoeudSelectionne)) {
        DevelopperJusqua(choisi);
        TreeViewTablo->setCurrentItem(choisi);
    }
}

// The box being typed belongs to the table still current, so it is committed before
// ClicNoeudTableau makes another one current. In the other order the text would go to the wrong
// table.
void FrmInserTab::ClicNoeud(QTreeWidgetItem* element) {
    ValiderControleActif();
    const QString cle = fondation_ui::CleDElement(element);
    // An element without a key stands for nothing in the library, and the display stays as it was.
    if (cle.isEmpty()) return;
    AfficherNoeud(modeles_tableaux::ClicNoeudTableau(edition_, modeles_, cle, OngletCourant()));
}

// Tables count from 1 and entry 0 is not one: with a size of 3, only 1 and 2 are accepted. The
// selection goes through the same call as a tree click, so edition_ follows.
void FrmInserTab::SelectionnerTableau(int numero) {
    if (numero < 1 || numero >= static_cast<int>(modeles_.ModelesTableaux.size())) return;
    AfficherNoeud(modeles_tableaux::ClicNoeudTableau(
        edition_, modeles_, modeles_tableaux::CleNoeudTableau(numero), OngletCourant()));
}

// Brings the whole window in line with the selected node: tree selection, panel or blank state,
// delete and insert buttons. edition_ must already hold the selection, as the node is read from
// there and not from affichage.
void FrmInserTab::AfficherNoeud(const modeles_tableaux::AffichageNoeud& affichage) {
    if (QTreeWidgetItem* choisi = fondation_ui::ElementDeCle(*TreeViewTablo, edition_.NoeudSelectionne)) {
        DevelopperJusqua(choisi);
        TreeViewTablo->setCurrentItem(choisi);
    }
    // Folders, the root and an empty library all fall on the blank side, which shows the text
    // given in affichage.info.
    const bool modele = affichage.etat == modeles_tableaux::AffichageNoeud::Etat::Tableau;
    FrameTableau->setVisible(modele);
    // Its picture with it: with nothing to delete, neither acts.
    comRmvTab->setEnabled(affichage.etat != modeles_tableaux::AffichageNoeud::Etat::AucunTableau);
    PictureRmvTab->setEnabled(comRmvTab->isEnabled());
    lblInfo->setVisible(!modele);
    ImageLogo->setVisible(!modele);
    if (!modele) {
        lblInfo->setText(affichage.info);
    } else {
        AfficherModele(affichage.numero);
    }
    // A model shown switches the tab to its own kind: ask again in that tab.
    const bool insertion =
        modele ? modeles_tableaux::AffichageNoeudSelectionne(edition_, modeles_, OngletCourant())
                     .insertionPossible
               : affichage.insertionPossible;
    // Two conditions: the selected node can be inserted, and the window was given a link to a
    // document.
    comInsereTab->setVisible(insertion && liaison_ != nullptr);
    PictureInsereTab->setVisible(insertion && liaison_ != nullptr);
    if (!insertion) vaSpreadInsert->MasquerChoixColonneLibelle();
}

// Copies a model into the controls. numero is used as an index without a check, so callers must
// pass an existing table.
void FrmInserTab::AfficherModele(int numero) {
    const modeles_tableaux::ModeleTableau& m = modeles_.ModelesTableaux[numero];
    // Valider returns at once while this is set, so a signal sent by a control being filled cannot
    // write a half-displayed state back into the model.
    enTrainDAfficher_ = true;
    txtNomID->setText(m.Nom);
    txtNomDossier->setText(m.Dossier);
    txtSousDossier->setText(m.SousDossier);
    for (QLineEdit* boite : {txtNomID, txtNomDossier, txtSousDossier})
        boite->setModified(false);
    // This queues currentChanged, whose handler sees that the strip already agrees with the model
    // and does nothing.
    OngletTypeTab->setCurrentIndex(m.MultiDossiers ? 1 : 0);
    const bool multi = m.MultiDossiers != 0;
    for (QWidget* w : {static_cast<QWidget*>(lblTypeTab), static_cast<QWidget*>(ComboTypeTab),
                       static_cast<QWidget*>(lblKelAn), static_cast<QWidget*>(ComboSurKelAn)})
        w->setVisible(!multi);
    for (QWidget* w : {static_cast<QWidget*>(lblMultiDossier), static_cast<QWidget*>(lblNbDossiers),
                       static_cast<QWidget*>(ComboNbDoss)})
        w->setVisible(multi);
    // The per-cell choice is offered only to a model that holds it (a library may), rather than
    // shown as another choice that validating would store over it.
    const bool parCellule = m.ChoixAnnees == modeles_tableaux::ChoixAnneesParCellule;
    // Three items means the fourth is absent and more means it is present, so the item is neither
    // added twice nor removed twice when tables are shown one after the other.
    if (parCellule && ComboSurKelAn->count() == std::ssize(ChoixAnnees))
        ComboSurKelAn->addItem(QString::fromUtf16(ChoixAnneesParCelluleTexte));
    else if (!parCellule && ComboSurKelAn->count() > std::ssize(ChoixAnnees))
        ComboSurKelAn->removeItem(modeles_tableaux::ChoixAnneesParCellule);
    // The stored number may come from a library file, so it is kept within the list: a 7 with
    // three items shows index 2. Only the display is corrected here, not the model.
    ComboSurKelAn->setCurrentIndex(std::clamp<int>(m.ChoixAnnees, 0, ComboSurKelAn->count() - 1));
    AppliquerCouleur(ComboSurKelAn, modeles_tableaux::ColorerChoixAnnees(ComboSurKelAn->currentIndex()));
    // The count starts at 1 and the index at 0: 3 folders select index 2, and a stored 0 is first
    // raised to 1 and selects index 0.
    ComboNbDoss->setCurrentIndex(std::clamp<int>(m.NbDossiers, 1, modeles_tableaux::NbDossiersMax) - 1);
    ComboNbColLbl->setCurrentIndex(std::clamp<int>(m.NbColLibelles, 1, modeles_tableaux::NbColLibellesMax) -
                                   1);
    ComboNbColVal->setCurrentIndex(std::clamp<int>(m.NbColValeurs, 0, 6));
    // Must follow the line that shows NbColValeurs, because for a multi-folder table it replaces
    // that display.
    if (multi) SuivreNombreDossiers();
    // One value column per folder in a multi-folder table; otherwise the text depends on the years
    // chosen.
    lblNbFixeColVal->setText(multi ? QString::number(ComboNbDoss->currentIndex() + 1)
                                   : modeles_tableaux::AfficherNbColonnesValeurs(m.ChoixAnnees));
    CheckCentreTab->setChecked(m.Centrer == 1);
    CheckValNegRouge->setChecked(m.NegatifsEnRouge == 1);
    // The middle value asks for the system text colour, so the box turns red only when the option
    // is on.
    AppliquerCouleur(CheckValNegRouge, {true, m.NegatifsEnRouge != 1, QColor(0xC0, 0, 0)});
    AfficherImageEntete(m.TypeEntete);
    // The grid returns a table type drawn from its rows. From 1 up it wins over the stored one: 2
    // from the rows shows index 2 even if TypeTableau is 0. Below 1, the stored type is shown,
    // kept within 0 to 3.
    const int typeLignes = vaSpreadInsert->AfficherTableau(numero);
    ComboTypeTab->setCurrentIndex(typeLignes >= 1 ? typeLignes : std::clamp<int>(m.TypeTableau, 0, 3));
    // Only a repeated table, index 1 or more, has a header before its copies to choose.
    cmdEnteteCulture->setEnabled(ComboTypeTab->currentIndex() >= 1);
    AppliquerCouleur(ComboTypeTab, modeles_tableaux::ColorerTypeTableau(ComboTypeTab->currentIndex()));
    enTrainDAfficher_ = false;
}

// Changes the display alone: setCurrentIndex does not send activated, so NbColValeurs in the model
// keeps its value. With 3 folders the index is 2; with 9 folders it would be 8 and is held at 6.
void FrmInserTab::SuivreNombreDossiers() {
    // The value-column list shows the item of the folder list's index; from 8 folders on, that
    // index is past its last item, which it keeps.
    ComboNbColVal->setCurrentIndex(std::min(ComboNbDoss->currentIndex(), ComboNbColVal->count() - 1));
}

// Shows the chosen header type as the button's icon. The file is looked for first in the images
// folder, because an icon made from a missing picture would leave the button blank.
void FrmInserTab::AfficherImageEntete(int typeEntete) {
    const QString imageEntete = fondation::Fondation().Dossiers.RepImages + ImageEnteteTableau(typeEntete);
    // An installation without the header pictures still shows a button.
    cmdEnteteCulture->setIcon(QFileInfo(imageEntete).isFile()
                                  ? QIcon(fondation_ui::LireImageDuProgramme(ImageEnteteTableau(typeEntete)))
                                  : Icone(QStyle::SP_FileDialogListView));
}

// Does nothing unless couleur.changer is set, so a rule can leave the present colour alone.
void FrmInserTab::AppliquerCouleur(QWidget* controle, const modeles_tableaux::CouleurTexte& couleur) {
    if (!couleur.changer) return;
    QPalette palette = controle->palette();
    // The system colour is read from the application's palette, because the control's own palette
    // may still hold the colour given to it earlier.
    const QColor c =
        couleur.couleurSysteme ? QApplication::palette().color(QPalette::ButtonText) : couleur.couleur;
    // Three roles are set because different kinds of control, and different styles, draw their
    // text with different ones.
    palette.setColor(QPalette::ButtonText, c);
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::Text, c);
    controle->setPalette(palette);
}

// The table rules count tabs from 1, the strip from 0: 1 is the multi-year tab, 2 the multi-folder
// tab.
int FrmInserTab::OngletCourant() const {
    return OngletTypeTab->currentIndex() == 1 ? 2 : 1;
}

// Gives the row types as the grid now shows them, in the list type the table rules take.
QList<int> FrmInserTab::TypesGrille() const {
    const std::vector<int> types = vaSpreadInsert->TypesLignes();
    return QList<int>(types.begin(), types.end());
}

// Gives null when no model is on show, and callers stop there. The pointer leads into the list of
// models, so ask again after a dialog or a save, which can change that list.
modeles_tableaux::ModeleTableau* FrmInserTab::ModeleCourant() {
    const int n = edition_.NumTableauCourant;
    // isHidden is used rather than !isVisible: before the window itself is shown its children are
    // not visible, yet the panel may already hold a model.
    if (FrameTableau->isHidden()) return nullptr;
    if (n < 1 || n >= static_cast<int>(modeles_.ModelesTableaux.size())) return nullptr;
    return &modeles_.ModelesTableaux[n];
}

// --- Parameters ---

void FrmInserTab::ValiderControleActif() {
    // A box commits its text only on Return or when it loses the focus, which a shortcut or a tree
    // move may not cause. Calling this first puts the typed text into the model; lists and check
    // boxes are stored as soon as they are used.
    if (auto* boite = qobject_cast<QLineEdit*>(focusWidget())) Valider(boite);
}

// Takes the control just used and stores its value in the current model. Text boxes go through
// rules that may correct the text and change the tree; lists and check boxes are mostly written
// directly.
void FrmInserTab::Valider(QWidget* controle) {
    if (enTrainDAfficher_) return;
    modeles_tableaux::ModeleTableau* m = ModeleCourant();
    if (!m) return;
    auto* boite = qobject_cast<QLineEdit*>(controle);
    if (boite) {
        // Leaving a box untouched also sends editingFinished; without this test each pass through
        // a box would validate it again.
        if (!boite->isModified()) return;
        // Cleared before the rule runs: a message shown by the rule may take the focus, which
        // sends editingFinished again for the same text.
        boite->setModified(false);
        modeles_tableaux::ResultatNom r;
        if (boite == txtNomID)
            r = modeles_tableaux::ValiderNomTableau(edition_, modeles_, boite->text(), messages_);
        else if (boite == txtNomDossier)
            r = modeles_tableaux::ValiderNomDossier(edition_, modeles_, boite->text(), OngletCourant(),
                                                    messages_);
        else
            r = modeles_tableaux::ValiderSousDossier(edition_, modeles_, boite->text(), OngletCourant(),
                                                     messages_);
        // The rule has the last word on the text, so the box shows what was kept rather than what
        // was typed. setText also leaves the box unmodified.
        boite->setText(r.texte);
        if (r.arbreModifie) AfficherArbre();
        return;
    }
    if (controle == ComboTypeTab) {
        // The rule receives the row types because they can conflict with the type asked for. Its
        // answer may differ from the user's choice, so the list is set again from it.
        const modeles_tableaux::ChoixTypeTableau choix = modeles_tableaux::ValiderTypeTableau(
            edition_, modeles_, ComboTypeTab->currentIndex(), TypesGrille(), messages_);
        ComboTypeTab->setCurrentIndex(choix.typeTableau);
        cmdEnteteCulture->setEnabled(choix.enteteActif);
        AppliquerCouleur(ComboTypeTab, modeles_tableaux::ColorerTypeTableau(choix.typeTableau));
    } else if (controle == ComboSurKelAn) {
        // The index is the stored code, which is why the per-cell choice has to stay in fourth
        // place.
        m->ChoixAnnees = static_cast<std::int16_t>(ComboSurKelAn->currentIndex());
        lblNbFixeColVal->setText(modeles_tableaux::AfficherNbColonnesValeurs(m->ChoixAnnees));
        AppliquerCouleur(ComboSurKelAn, modeles_tableaux::ColorerChoixAnnees(m->ChoixAnnees));
    } else if (controle == ComboNbColVal) {
        m->NbColValeurs = static_cast<std::int16_t>(ComboNbColVal->currentIndex());
    } else if (controle == ComboNbDoss) {
        // The index counts from 0: the third item stores 3. The label and the value-column list
        // then follow the new number.
        m->NbDossiers = static_cast<std::int16_t>(ComboNbDoss->currentIndex() + 1);
        lblNbFixeColVal->setText(QString::number(m->NbDossiers));
        SuivreNombreDossiers();
    } else if (controle == ComboNbColLbl) {
        m->NbColLibelles = static_cast<std::int16_t>(ComboNbColLbl->currentIndex() + 1);
        vaSpreadInsert->PreparerChoixColonneLibelle();
        if (m->NbColLibelles == 1) vaSpreadInsert->AfficherApercuLibelles();
    } else if (controle == CheckCentreTab) {
        m->Centrer = CheckCentreTab->isChecked() ? 1 : 0;
    } else if (controle == CheckValNegRouge) {
        m->NegatifsEnRouge = CheckValNegRouge->isChecked() ? 1 : 0;
        AppliquerCouleur(CheckValNegRouge, {true, m->NegatifsEnRouge != 1, QColor(0xC0, 0, 0)});
    }
}

// onglet counts from 1, as in OngletCourant. The box being typed is committed first, while the
// model is still of its old kind, and the model is asked for after that.
void FrmInserTab::ChoisirOnglet(int onglet) {
    ValiderControleActif();
    if (!ModeleCourant()) return;
    AppliquerOnglets(modeles_tableaux::BasculerOngletTypeTableau(edition_, modeles_, onglet, TypesGrille(),
                                                                 ComboSurKelAn->currentIndex(), messages_));
}

// Shows the outcome of a tab switch, accepted or refused. AfficherModele sets the strip from the
// model's MultiDossiers, so a refused switch puts the strip back on its old tab.
void FrmInserTab::AppliquerOnglets(const modeles_tableaux::AffichageOnglets& onglets) {
    // The model's node changed its picture: show the tree again, then the model in its tab.
    AfficherArbre();
    AfficherNoeud(modeles_tableaux::AffichageNoeudSelectionne(edition_, modeles_, onglets.onglet));
    // A negative type means there is none to impose, and the one AfficherModele chose stays. This
    // line must come after AfficherNoeud, which would overwrite it.
    if (onglets.typeTableau >= 0) ComboTypeTab->setCurrentIndex(onglets.typeTableau);
}

// Called when the user picks a row type in the grid. The rule sees the whole table, its type and
// its other rows, and may change the table type along with the row.
void FrmInserTab::ChoisirTypeLigneGrille(int ligne, int type) {
    if (!ModeleCourant()) return;
    const modeles_tableaux::ChoixTypeLigne choix = modeles_tableaux::ChoisirTypeLigne(
        edition_, modeles_, ligne, type, vaSpreadInsert->TexteApercu(ligne), ComboTypeTab->currentIndex(),
        TypesGrille(), fondation::Fondation().Options, messages_);
    // Set before the refusal is handled, so the list shows the rule's table type in both cases.
    ComboTypeTab->setCurrentIndex(choix.typeTableau);
    AppliquerCouleur(ComboTypeTab, modeles_tableaux::ColorerTypeTableau(choix.typeTableau));
    if (!choix.accepte) {
        // A refused type is taken out of the grid, so the row does not show a type the model did
        // not accept.
        vaSpreadInsert->DefinirTypeLigne(ligne, modeles_tableaux::AucunTypeLigne);
        return;
    }
    // A row type can make the header button available but does not switch it off here; that is
    // left to Valider and AfficherModele.
    if (choix.enteteActif) cmdEnteteCulture->setEnabled(true);
    // The preview is optional: when the rule gives none, the text already in the row stays.
    if (choix.apercu) vaSpreadInsert->DefinirTexteApercu(ligne, *choix.apercu);
    vaSpreadInsert->ColorerLigneGrille(ligne);
    vaSpreadInsert->AfficherApercuLibelles();
}

// --- Models ---

void FrmInserTab::AjouterTableau() {
    // Commits to the table shown before the new one takes its place.
    ValiderControleActif();
    const int numero = modeles_tableaux::NouveauModeleTableau();
    // The tree must be rebuilt and shown before the selection, because the new table's node is
    // looked up by its key.
    modeles_tableaux::ReconstruireArbreTableaux(edition_, modeles_, messages_);
    AfficherArbre();
    SelectionnerTableau(numero);
}

// Acts on the selected node, which may be a table or a folder; the rule asks its questions itself
// and reports what it did.
void FrmInserTab::SupprimerElement() {
    ValiderControleActif();
    const modeles_tableaux::ResultatSuppression r =
        modeles_tableaux::SupprimerElementArbre(edition_, modeles_, bibliotheque_, messages_, questions_);
    // Nothing was removed, so the tree and the panel are left exactly as they are.
    if (!r.modifie) return;
    AfficherArbre();
    // The node named by the rule is opened again, so the user stays at the place where the
    // deletion was made.
    if (QTreeWidgetItem* developpe = fondation_ui::ElementDeCle(*TreeViewTablo, r.noeudDeveloppe))
        DevelopperJusqua(developpe);
    AfficherNoeud(modeles_tableaux::AffichageNoeudSelectionne(edition_, modeles_, OngletCourant()));
}

// --- Rows ---

void FrmInserTab::AjouterLigne() {
    // Committed before the row count is looked at, because the rows added belong to this same
    // model.
    ValiderControleActif();
    modeles_tableaux::ModeleTableau* m = ModeleCourant();
    if (!m) return;
    // The first row of an empty table needs no choice.
    if (vaSpreadInsert->NombreLignes() == 0)
        AfficherLignes(modeles_tableaux::AjouterLigneTableau(*m, messages_));
    else
        OuvrirOperationLigne(QStringLiteral("a"));
}

// An empty table is refused here with a message, so the row dialog does not open without a row to
// choose from. The letter passed on selects the dialog's mode.
void FrmInserTab::DupliquerLigne() {
    if (vaSpreadInsert->NombreLignes() == 0)
        messages_.AfficherBulle(QStringLiteral("Duplication impossible"),
                                QStringLiteral("Aucune ligne à dupliquer dans ce tableau !"), QString(),
                                fondation::Messages::Style::Erreur);
    else
        OuvrirOperationLigne(QStringLiteral("d"));
}

void FrmInserTab::DeplacerLigne() {
    if (vaSpreadInsert->NombreLignes() == 0)
        messages_.AfficherBulle(QStringLiteral("Déplacement impossible"),
                                QStringLiteral("Aucune ligne à déplacer dans ce tableau !"), QString(),
                                fondation::Messages::Style::Erreur);
    else
        OuvrirOperationLigne(QStringLiteral("m"));
}

// Used by both the button and the grid. It deletes nothing itself: the row is chosen in the
// dialog, whose supprimer callback does the work.
void FrmInserTab::SupprimerLigne() {
    if (vaSpreadInsert->NombreLignes() == 0)
        messages_.AfficherBulle(QStringLiteral("Suppression impossible"),
                                QStringLiteral("Aucune ligne à supprimer dans ce tableau !"), QString(),
                                fondation::Messages::Style::Erreur);
    else
        OuvrirOperationLigne(QStringLiteral("s"));
}

// One dialog serves adding, duplicating, moving and deleting. It receives the mode and four
// callbacks, and knows neither the model nor the grid.
void FrmInserTab::OuvrirOperationLigne(const QString& mode) {
    ValiderControleActif();
    if (!ModeleCourant()) return;
    // Each operation acts on the model shown when it runs, then shows its rows again.
    OperationsLignes operations;
    // The model is looked up inside each callback and not captured, so a callback that runs when
    // no model is shown does nothing instead of using an old pointer.
    operations.inserer = [this](int ligne, modeles_tableaux::PositionLigne ou) {
        if (modeles_tableaux::ModeleTableau* m = ModeleCourant())
            AfficherLignes(modeles_tableaux::InsererLigneTableau(*m, ligne, ou, messages_));
    };
    operations.supprimer = [this](int ligne) {
        modeles_tableaux::ModeleTableau* m = ModeleCourant();
        if (!m) return;
        modeles_tableaux::SupprimerLigneTableau(*m, ligne, false, messages_);
        // The row that took its place, or the new last one.
        AfficherLignes(ligne);
    };
    // ligne is the row to move, and ou says on which side of voisine it goes. The number returned
    // is the row made current afterwards.
    operations.deplacer = [this](int ligne, int voisine, modeles_tableaux::PositionLigne ou) {
        if (modeles_tableaux::ModeleTableau* m = ModeleCourant())
            AfficherLignes(modeles_tableaux::DeplacerLigneTableau(*m, ligne, voisine, ou, messages_));
    };
    operations.dupliquer = [this](int ligne) {
        if (modeles_tableaux::ModeleTableau* m = ModeleCourant())
            AfficherLignes(modeles_tableaux::DupliquerLigneTableau(*m, ligne, messages_));
    };
    // The row count and current row are read at opening; the callbacks are moved in, so operations
    // must not be used after this line.
    QPointer<FrmAddRmvL> dialogue = habillage_ui::RegistreFenetres::Charger<FrmAddRmvL>(
        {mode, vaSpreadInsert->NombreLignes(), vaSpreadInsert->LigneCourante(), std::move(operations)});
    if (!dialogue) {
        habillage_ui::SignalerPasEncoreDisponible(messages_, QStringLiteral("La modification des lignes"));
        return;
    }
    fondation_ui::PremierPlan(dialogue);
    // exec runs its own event loop, during which the dialog may be destroyed. The QPointer then
    // becomes null, and the dialog is unloaded only if it still exists.
    dialogue->exec();
    if (dialogue) habillage_ui::RegistreFenetres::Decharger(dialogue.data());
}

// Reloads the whole model, since a row change can also change the table type shown. The row is
// limited to the last one: after deleting row 5 of 5, 5 becomes 4, and with no rows left it
// becomes 0.
void FrmInserTab::AfficherLignes(int ligneCourante) {
    AfficherModele(edition_.NumTableauCourant);
    vaSpreadInsert->DefinirLigneCourante(std::min(ligneCourante, vaSpreadInsert->NombreLignes()));
}

// --- Dialogs ---

void FrmInserTab::OuvrirEnteteTableau() {
    ValiderControleActif();
    if (!ModeleCourant()) return;
    OuvrirDialogue(
        QStringLiteral("Le choix du type d'en-tête"),
        habillage_ui::RegistreFenetres::Charger<FrmEnteteTab>({&modeles_, edition_.NumTableauCourant}));
    // The dialog works on the model itself, so its header type is read again on return. The model
    // is asked for once more because the dialog may have lasted through a save.
    if (const modeles_tableaux::ModeleTableau* m = ModeleCourant()) AfficherImageEntete(m->TypeEntete);
}

// One dialog serves both kinds of column. It also receives the label column count shown in the
// list, index plus 1.
void FrmInserTab::OuvrirLargeurColonnes(bool libelles) {
    ValiderControleActif();
    if (!ModeleCourant()) return;
    OuvrirDialogue(
        QStringLiteral("La largeur des colonnes"),
        habillage_ui::RegistreFenetres::Charger<FrmLargeurTab>(
            {&modeles_, edition_.NumTableauCourant,
             libelles ? modeles_tableaux::GenreLargeur::Libelles : modeles_tableaux::GenreLargeur::Valeurs,
             ComboNbColLbl->currentIndex() + 1}));
}

// These settings are not tied to one table, so no current model is needed.
void FrmInserTab::OuvrirParametrage() {
    OuvrirDialogue(QStringLiteral("Le paramétrage de la mise en forme"),
                   habillage_ui::RegistreFenetres::Charger<FrmParamTab>());
}

// Rows that are not made of cells are refused before the dialog opens.
void FrmInserTab::OuvrirTailleLigne(int ligne) {
    ValiderControleActif();
    const modeles_tableaux::ModeleTableau* m = ModeleCourant();
    if (!m || ligne < 1) return;
    edition_.LigneCourante = ligne;
    // Trimmed and lowered before the comparison, so " Espace " is recognised as well as "espace".
    const QString code = m->Ligne(ligne).Valeur.Texte.trimmed().toLower();
    if (code == u"espace" || code == u"newpg") {
        messages_.AfficherBulle(
            QStringLiteral("Edition - Insertion des Tableaux"),
            code == u"espace" ? QStringLiteral("Vous ne pouvez modifier la taille d'une ligne d'espace ( "
                                               "ce n'est pas une ligne de cellules ).")
                              : QStringLiteral("Les sauts de page ne sont pas paramétrables !"),
            QString(), fondation::Messages::Style::Erreur);
        return;
    }
    OuvrirDialogue(QStringLiteral("La taille des lignes"),
                   habillage_ui::RegistreFenetres::Charger<FrmTailleTab>(
                       {&modeles_, edition_.NumTableauCourant, ligne}));
}

// Takes the number from the grid and not from edition_, so that a click on a row's button reaches
// the model whose rows are displayed.
modeles_tableaux::ModeleTableau* FrmInserTab::ModeleGrille() {
    const int numero = vaSpreadInsert->NumTableauCourant();
    if (numero < 1 || numero >= static_cast<int>(modeles_.ModelesTableaux.size())) return nullptr;
    return &modeles_.ModelesTableaux[static_cast<std::size_t>(numero)];
}

// A value click has two outcomes: a model whose years are chosen per cell goes to the cell choice,
// and any other goes straight to the text editor, as labels do.
void FrmInserTab::OuvrirDefinitionLigne(int colonne) {
    const modeles_tableaux::ModeleTableau* modele = ModeleGrille();
    if (colonne == GrilleTableau::ColonneDefValeur && modele &&
        modele->ChoixAnnees == modeles_tableaux::ChoixAnneesParCellule) {
        if (vaSpreadInsert->LigneCourante() < 1) return;
        edition_.LigneCourante = vaSpreadInsert->LigneCourante();
        // Reset so that a column edited in an earlier row is not carried over to this one.
        edition_.ColonneEditee = 0;
        DefinirCellulesValeurs();
        return;
    }
    OuvrirTexteLigne(colonne);
}

// Opens the text editor for the current row's labels or value. It is also the callback of the cell
// dialog, which is why it reads the row from the grid instead of taking it as a parameter.
void FrmInserTab::OuvrirTexteLigne(int colonne) {
    modeles_tableaux::ModeleTableau* edite = ModeleGrille();
    const int ligne = vaSpreadInsert->LigneCourante();
    if (!edite || ligne < 1) return;
    modeles_tableaux::ModeleTableau& modele = *edite;
    edition_.LigneCourante = ligne;
    OuvertureTexte texte;
    texte.contexte = modeles_tableaux::ContexteDefinitionCellule(modele);
    modeles_tableaux::OuvertureDefinition ouverture;
    if (colonne == GrilleTableau::ColonneDefLibelles) {
        ouverture = modeles_tableaux::OuvrirDefinitionLibelles(modele, ligne, messages_);
        // The same editor serves ordinary labels and the information kind; the rule decides from
        // the row which one applies.
        texte.info = ouverture.dialogue == modeles_tableaux::OuvertureDefinition::Dialogue::LibellesInfo;
    } else if (colonne == GrilleTableau::ColonneDefValeur) {
        // A value needs more than a label: the row's type, which decides whether there is anything
        // to define, and the master tree of series to choose from.
        texte.valeur = true;
        texte.typeLigne = vaSpreadInsert->TypeLigne(ligne);
        texte.maitre = &modeles_graphiques::ArbreSeriesMaitre();
        ouverture = modeles_tableaux::OuvrirDefinitionValeur(texte.typeLigne, messages_);
    }
    // The rule found nothing to edit in this row, so no dialog is loaded.
    if (ouverture.dialogue == modeles_tableaux::OuvertureDefinition::Dialogue::Aucun) return;
    FrmTexte* dialogue = habillage_ui::RegistreFenetres::Charger<FrmTexte>(texte);
    if (!dialogue) return;
    fondation_ui::PremierPlan(dialogue);
    // The result is kept before the dialog is unloaded, as it must not be read from the dialog
    // afterwards.
    const bool valide = dialogue->exec() == QDialog::Accepted;
    habillage_ui::RegistreFenetres::Decharger<FrmTexte>();
    if (!valide) return;
    // Only an accepted text refreshes the preview. The text may also have changed the table type
    // in the model, and the list then follows it.
    vaSpreadInsert->AfficherApercuLibelles();
    if (modele.TypeTableau != ComboTypeTab->currentIndex()) ComboTypeTab->setCurrentIndex(modele.TypeTableau);
}

// Chooses by the number of value columns shown: 0 is refused with a message, 1 opens the text
// editor directly since there is no cell to pick, and 2 or more open the cell dialog.
void FrmInserTab::DefinirCellulesValeurs() {
    const int n = ComboNbColVal->currentText().toInt();
    if (n <= 0) {
        messages_.BoiteMessage(
            QStringLiteral("Vous avez choisi de n'afficher aucune colonne de valeurs. Edition impossible !"),
            QString(), fondation::Messages::Icone::Aucune);
        return;
    }
    if (n == 1) {
        OuvrirTexteLigne(GrilleTableau::ColonneDefValeur);
        return;
    }
    const int ligne = vaSpreadInsert->LigneCourante();
    if (ligne < 1) return;
    // A row without cells to define is refused as its value button refuses it.
    if (modeles_tableaux::OuvrirDefinitionValeur(vaSpreadInsert->TypeLigne(ligne), messages_).dialogue ==
        modeles_tableaux::OuvertureDefinition::Dialogue::Aucun)
        return;
    // The dialog offers at most NbCellules cells, even if the list shows more. It opens the text
    // editor through the callback, so it stays on screen while one cell after another is defined.
    QPointer<FrmDefDataCells> dialogue = habillage_ui::RegistreFenetres::Charger<FrmDefDataCells>(
        {std::min(n, FrmDefDataCells::NbCellules),
         [this] { OuvrirTexteLigne(GrilleTableau::ColonneDefValeur); }});
    if (!dialogue) return;
    fondation_ui::PremierPlan(dialogue);
    dialogue->exec();
    if (dialogue) habillage_ui::RegistreFenetres::Decharger(dialogue.data());
}

// Shared path for the simple dialogs: show, wait, unload. charge may be null, and the user is then
// told that the function named by libelle is not available. The result of exec is not passed on,
// so callers read the model again.
void FrmInserTab::OuvrirDialogue(const QString& libelle, QDialog* charge) {
    QPointer<QDialog> dialogue = charge;
    if (!dialogue) {
        habillage_ui::SignalerPasEncoreDisponible(messages_, libelle);
        return;
    }
    fondation_ui::PremierPlan(dialogue);
    dialogue->exec();
    if (dialogue) habillage_ui::RegistreFenetres::Decharger(dialogue.data());
}

// --- Saving, inserting, closing ---

bool FrmInserTab::Enregistrer() {
    // Returns whether the file was written. Callers that close the window or insert must look at
    // it, or edits could be lost.
    const bool ecrit = modeles_tableaux::SauvegarderTableaux(
        messages_, modeles_, bibliotheque_, [this](bool visible) { MontrerImageSauvegarde(visible); });
    // Other windows are told only when the file has really changed.
    if (ecrit) AvisTableaux::Instance().SignalerBibliothequeTableauxChangee();
    // Called after a failed save too, as it does nothing unless the library flag says models were
    // taken in.
    MontrerModelesRepris();
    return ecrit;
}

bool FrmInserTab::AbandonnerModifications() {
    // The guard is set up before the question, which runs an event loop. The user's yes counts
    // only if the guard still reports Intacts afterwards, which is why that test comes second.
    const fondation_ui::GardeAttente garde{this};
    return fondation::PerdreModificationsNonEnregistrees(questions_, QStringLiteral("tableaux"),
                                                         windowTitle()) &&
           garde.Intacts();
}

void FrmInserTab::MontrerModelesRepris() {
    // The flag is read and cleared in one step, so a second call after the same save does nothing.
    if (!std::exchange(bibliotheque_.ModelesRepris, false)) return;
    // The current model keeps its place among the models left; one removed elsewhere is no longer
    // shown. What is being typed in a box stays there.
    int courant = edition_.NumTableauCourant;
    // Each removed number is applied to the result of the one before. From table 5, removing 2
    // gives 4, and removing 4 then gives 0, meaning no table. Once at 0 it stays there, since
    // removed numbers count from 1.
    for (const int retire : std::exchange(bibliotheque_.RetiresAilleurs, {}))
        courant = courant == retire ? 0 : courant > retire ? courant - 1 : courant;
    edition_.NumTableauCourant = courant;
    modeles_tableaux::ReconstruireArbreTableaux(edition_, modeles_, messages_);
    if (courant > 0) {
        // The key contains the number, so the selection has to be renewed after renumbering.
        // AfficherNoeud is not called here: it would reload the boxes and wipe out the text being
        // typed.
        edition_.NoeudSelectionne = modeles_tableaux::CleNoeudTableau(courant);
        AfficherArbre();
        return;
    }
    AfficherArbre();
    // The table shown is gone, so the window goes back to the root and its blank state.
    AfficherNoeud(modeles_tableaux::ClicNoeudTableau(edition_, modeles_, modeles_tableaux::CleRacineTableaux,
                                                     OngletCourant()));
}

// Unticking stores 0, which the next opening reads as "off"; ticking stores the minutes shown in
// the list, for example 5.
void FrmInserTab::BasculerSauvegardeAuto() {
    const bool actif = CheckSvgAuto->isChecked();
    sauvegardeMinutee_->Activer(actif);
    fondation::Fondation().Options.TempsSauvegardeTableau =
        actif ? static_cast<std::int16_t>(ComboTempsSvg->currentText().toInt()) : std::int16_t{0};
    SauvegardeMinutee::Expliquer(messages_, ComboTempsSvg->currentText());
}

// Saving keeps the thread busy without going back to the event loop, so show alone would leave the
// icon unpainted until the save had ended. repaint draws it at once.
void FrmInserTab::MontrerImageSauvegarde(bool visible) {
    ImageSvgAuto->setVisible(visible);
    if (visible) ImageSvgAuto->repaint();
}

// The order is commit, save, confirm, insert, close. Each step can stop the rest and leave the
// window open on its table.
void FrmInserTab::CliquerInserer() {
    ValiderControleActif();
    if (!ModeleCourant() || !liaison_) return;
    // Not saved (told): nothing goes into the document and the editor stays on the edits, unless
    // the user gives them up.
    if (!Enregistrer() && !AbandonnerModifications()) return;
    // The save may have taken in models changed elsewhere, and removed this one.
    const int numero = edition_.NumTableauCourant;
    // Without this second check, the insertion could use a number that no longer stands for a
    // table.
    if (!ModeleCourant()) return;
    // Anything but Oui leaves the window open; the table has already been saved by then.
    if (questions_.Demander(QStringLiteral("Insérer le tableau '") + txtNomID->text().trimmed() +
                                QStringLiteral("' dans le document en cours ?"),
                            QStringLiteral("Quiltar"), fondation::Questions::Boutons::OuiNon,
                            fondation::Reponse::Oui,
                            fondation::Questions::Icone::Aucune) != fondation::Reponse::Oui)
        return;
    // The link to the document is asked for only now, after the user's agreement, so a refusal
    // does not touch the word processor.
    insertion::LiaisonInsertion liaison = liaison_();
    // Nothing arrived (no document, no word processor, told by the driver): the editor stays open
    // on its table, for another try.
    if (!insertion::InsererCodeTableau(insertion::Insertion(), liaison, modeles_.ModelesTableaux[numero],
                                       numero))
        return;
    // Reached only after a successful insertion: the in-cell mode is used up and must not apply to
    // the next one.
    insertion::Insertion().InsertionDansCellule = false;
    fondation::EcrireOptions(messages_);
    Fermer();
}

// Commits and saves without the question about giving up edits, because there is no one to wait
// for; a failed save does not hold anything back.
void FrmInserTab::AvantFinSurSignal() {
    ValiderControleActif();
    Enregistrer();
}

// Used by the Fermer button. Closing happens only if the edits are saved or given up, and after a
// successful save only if no row is left incomplete.
void FrmInserTab::Quitter() {
    ValiderControleActif();
    // Not saved (told): the editor stays open on the edits unless the user gives them up.
    const bool ecrit = Enregistrer();
    // When the user gives up the edits the row check below is skipped, since it requires ecrit.
    // Otherwise an incomplete row would keep the window open although its edits were abandoned.
    if (!ecrit && !AbandonnerModifications()) return;
    // A row left without its value code keeps the editor open on it: the save has said which.
    if (const modeles_tableaux::LigneIncomplete incomplete =
            modeles_tableaux::PremiereLigneIncomplete(modeles_);
        ecrit && incomplete.modele > 0) {
        // The table first, then its row: selecting the table reloads the grid, which would undo a
        // row chosen before.
        SelectionnerTableau(incomplete.modele);
        vaSpreadInsert->DefinirLigneCourante(incomplete.ligne);
        return;
    }
    // Closing without inserting also drops the in-cell mode, so that it does not carry over to the
    // next opening.
    insertion::Insertion().InsertionDansCellule = false;
    fondation::EcrireOptions(messages_);
    Fermer();
}

void FrmInserTab::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour l'édition / insertion de tableau."),
        QStringLiteral("Choisissez un modèle de tableau existant dans la liste de gauche, ses paramètres "
                       "généraux s'affichent alors à droite."),
        QStringLiteral(
            "Cliquez le bouton \"Insérer\" pour insérer le tableau sélectionné dans votre modèle de "
            "document à l'emplacement voulu.\rVous pouvez créer, modifier ou supprimer vos modèles de "
            "tableau. Pour importer ou exporter des modèles de tableau, utilisez le menu \"Outils\" "
            "de la barre Quiltar."),
        fondation::Messages::Style::Aide);
}

} // namespace modeles_tableaux_ui
