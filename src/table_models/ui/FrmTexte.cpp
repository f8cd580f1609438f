/*
 * Edits the definition of a table row's cells: the text and look of its label cells, or what its
 * value cell shows. The constructor builds the controls for every kind of row, with the
 * kind-specific ones hidden; Preparer then shows those the row needs and decodes the stored text,
 * style and border into them. Etat gathers the controls into one description, which Valider passes
 * on to be checked and stored. With several label columns, the texts wait in edition_ while the
 * user moves between columns, and colonneAffichee_ tells whose text is on screen.
 * edition_.LigneCourante must be set before Preparer, which reads it to find the row.
 */
#include "FrmTexte.h"

#include "ArbresLignes.h"
#include "DialoguePolice.h"
#include "FrmDefCell.h"
#include "FrmTotaliser.h"
#include "GrilleTableau.h"
#include "foundation/CheminAbrege.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/ArbreClesQt.h"
#include "foundation/ui/OngletsClavier.h"
#include "foundation/ui/OutilsFenetres.h"
#include "generator/Formules.h"
#include "graph_models/ArbreSeries.h"
#include "graph_models/ui/ArbreSeriesQt.h"
#include "insertion/ServiceInsertion.h"
#include "rtf/PolicesCouleurs.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/cls_Skin.h"
#include "table_models/EditionTableaux.h"
#include "table_models/FormuleCalcul.h"
#include "table_models/PresetsTableau.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <span>

using namespace Qt::StringLiterals;

namespace modeles_tableaux_ui {

namespace {

// Window measures in twips, with one height for each kind of content. Dimensionner places the
// buttons and the information line from the bottom, so a new height moves them along.
constexpr int Largeur = 9500;
constexpr int HauteurLibelles = 4600;
constexpr int HauteurIntitule = 4300;
constexpr int HauteurSerie = 5950;
constexpr int HauteurTotal = 4750;
constexpr int HauteurEnsemble = 5950;
// The preview cell of a value cell.
constexpr int LeftApercu = 6240;
// The size the text box shrinks to when it serves as the sample of a value cell.
constexpr int LargeurApercu = 1300;
constexpr int HauteurApercu = 600;

const QString TitreEditeur = u"Edition - Insertion des Tableaux"_s;

// The position is what is read and stored: 0 to 6 for as many decimals, and 7 for "AUTO".
constexpr const char16_t* Decimales[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"AUTO"};
// The position in this list is the choice that is stored, so the order has to stay.
constexpr const char16_t* AffichagesZero[] = {u"Toujours afficher la ligne quelquesoit ses valeurs",
                                              u"Ne pas l'afficher si toutes ses valeurs sont nulles",
                                              u"Message de choix si toutes ses valeurs sont nulles",
                                              u"Ne jamais afficher la ligne quelquesoit ses valeurs"};
constexpr const char16_t* Operateurs[] = {u"+", u"-", u"x", u"/"};
// The positions in this list and in the next one are stored with the cell's value, so entries must
// not be reordered.
constexpr const char16_t* AnciensNouveaux[] = {u"Nouveaux", u"Anciens", u"Anciens et Nouveaux"};
constexpr const char16_t* PlansFinancement[] = {u"EPI Cerfa avec exercices", u"EPI Cerfa sans exercices",
                                                u"Plan de Dévelop. de l'Exploitation"};

QIcon Icone(QStyle::StandardPixmap image) {
    return QApplication::style()->standardIcon(image);
}

QStringList Textes(std::span<const char16_t* const> textes) {
    QStringList liste;
    for (const char16_t* t : textes)
        liste << QString::fromUtf16(t);
    return liste;
}

// A picture of the alignment buttons: four lines set to one side.
QIcon IconeAlignement(Qt::Alignment alignement) {
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    const int longueurs[] = {14, 9, 14, 9};
    for (int i = 0; i < 4; ++i) {
        const int l = longueurs[i];
        // Worked for the line of 9 pixels in the 16-pixel picture: it starts at 1 on the left, at
        // 15 - 9 = 6 on the right and at (16 - 9) / 2 = 3 in the centre. The four lines lie at
        // heights 2, 6, 10 and 14.
        const int x = alignement == Qt::AlignLeft ? 1 : alignement == Qt::AlignRight ? 15 - l : (16 - l) / 2;
        p.drawLine(x, 2 + 4 * i, x + l - 1, 2 + 4 * i);
    }
    return QIcon(image);
}

// The font is adjusted through a plain function pointer, so the lambdas passed in cannot capture
// anything.
QIcon IconeLettre(const QString& lettre, void (*regler)(QFont&)) {
    QPixmap image(18, 18);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QFont police = QApplication::font();
    police.setPixelSize(14);
    regler(police);
    p.setFont(police);
    p.drawText(image.rect(), Qt::AlignCenter, lettre);
    return QIcon(image);
}

// A border line is a frame without a shape, filled with black, so its geometry alone gives its
// thickness of one pixel. The size set here is provisional: PlacerLignes sets the real one. It
// stays hidden until a border asks for it.
QFrame* Ligne(QWidget* parent, bool horizontale) {
    auto* ligne = new QFrame(parent);
    ligne->setFrameShape(QFrame::NoFrame);
    ligne->setAutoFillBackground(true);
    QPalette palette = ligne->palette();
    palette.setColor(QPalette::Window, Qt::black);
    ligne->setPalette(palette);
    ligne->resize(horizontale ? 10 : 1, horizontale ? 1 : 10);
    ligne->hide();
    return ligne;
}

QComboBox* Liste(QWidget* parent, const QString& nom, const QStringList& elements = {}) {
    auto* liste = new QComboBox(parent);
    liste->setAccessibleName(nom);
    liste->addItems(elements);
    return liste;
}

// Created hidden: the constructor builds the panels of every kind of row, and PreparerValeur shows
// the ones in use.
QGroupBox* Cadre(QWidget* parent, const QString& titre) {
    auto* cadre = new QGroupBox(titre, parent);
    cadre->hide();
    return cadre;
}

// A frame without a title.
QFrame* Panneau(QWidget* parent) {
    auto* cadre = new QFrame(parent);
    cadre->setFrameShape(QFrame::StyledPanel);
    cadre->hide();
    return cadre;
}

// The position is relative to the parent, which may be the window or one of its panels.
QLabel* Libelle(QWidget* parent, const QString& texte, int left, int top, int largeur) {
    auto* libelle = new QLabel(texte, parent);
    fondation_ui::PlacerControle(libelle, left, top, largeur, 280);
    return libelle;
}

QPushButton* Bouton(QWidget* parent, const QString& texte) {
    auto* bouton = new QPushButton(texte, parent);
    bouton->setAccessibleName(texte);
    // Keeps Return in a text field from pressing one of these buttons, as a Qt dialog may do with
    // auto-default ones.
    bouton->setAutoDefault(false);
    return bouton;
}

} // namespace

FrmTexte::FrmTexte(fondation::Messages& messages, fondation::Questions& questions,
                   InsertionValeurCellule insererValeur, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent), questions_(questions),
      insererValeur_(std::move(insererValeur)), edition_(modeles_tableaux::EditionTableaux()) {
    setWindowTitle(u" Définition du texte"_s);
    LabelTitre = PoserBandeau(u"- Définition des cellules du tableau -"_s, Largeur, [this] {
        messages_.AfficherBulle(
            u"Définition des cellules du tableau"_s,
            u"Saisissez le texte de la cellule et sa mise en forme, ou choisissez la valeur de "
            "la ligne, puis cliquez \"Valider\"."_s,
            QString(), fondation::Messages::Style::Aide);
    });
    PoserMiseEnForme();
    PoserTexteCellule();
    PoserEnTete();
    PoserChoixSeries();
    PoserTotal();

    // Position 7 is "AUTO", and position 2 of the next list asks the user when all the values are
    // zero. For a value cell, AfficherDefinitionCellule replaces both with what its code gives.
    ComboNbDecimal->setCurrentIndex(7);
    ComboAffTjsLigneVide->setCurrentIndex(2);

    txtBasInfo = new QLabel(u"Ajout d'un libellé ou d'un commentaire"_s, this);
    txtBasInfo->setFrameShape(QFrame::Panel);
    txtBasInfo->setFrameShadow(QFrame::Sunken);
    // The tops are 0 here because Dimensionner gives the buttons their places, each time the
    // window's height changes.
    const habillage_ui::BoutonEtImage<FrmTexte> boutons[] = {
        {&FrmTexte::comValider, u"    Valider", 2000, &FrmTexte::PictureValider, u"Puce.png", 2150, 0,
         &FrmTexte::Valider},
        {&FrmTexte::comAnnuler, u"     Annuler", 4300, &FrmTexte::PictureCroix, u"Fermer.png", 4400, 0,
         &FrmTexte::Annuler},
    };
    PoserBoutons(boutons, 0);
    // Has to follow the creation of the buttons, their pictures and the information line, since it
    // places them all.
    Dimensionner(HauteurLibelles);
    Charger();
}

// The formatting bar, for the whole text of the cell, and its shadow box.
void FrmTexte::PoserMiseEnForme() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setAccessibleName(u"Mise en forme"_s);
    Toolbar1->setIconSize(QSize(18, 18));
    const auto action = [this](const QString& texte, const QIcon& icone, bool deuxEtats) {
        QAction* a = Toolbar1->addAction(icone, texte);
        a->setToolTip(texte);
        a->setCheckable(deuxEtats);
        return a;
    };
    btnGras = action(u"Gras"_s, IconeLettre(u"G"_s, [](QFont& f) { f.setBold(true); }), true);
    btnSouligne = action(u"Souligné"_s, IconeLettre(u"S"_s, [](QFont& f) { f.setUnderline(true); }), true);
    btnItalique = action(u"Italique"_s, IconeLettre(u"I"_s, [](QFont& f) { f.setItalic(true); }), true);
    btnBarre = action(u"Barré"_s, IconeLettre(u"B"_s, [](QFont& f) { f.setStrikeOut(true); }), true);
    Toolbar1->addSeparator();
    btnGauche = action(u"Aligné à gauche"_s, IconeAlignement(Qt::AlignLeft), true);
    btnCentre = action(u"Centré"_s, IconeAlignement(Qt::AlignHCenter), true);
    btnDroite = action(u"Aligné à droite"_s, IconeAlignement(Qt::AlignRight), true);
    // The group is exclusive by default, so checking one alignment unchecks the other two.
    auto* alignements = new QActionGroup(this);
    for (QAction* a : {btnGauche, btnCentre, btnDroite})
        alignements->addAction(a);
    Toolbar1->addSeparator();
    // The colours of the document palette only: a cell's colour is stored as its index.
    btnCouleur = action(u"Couleur encre"_s, IconeLettre(u"A"_s, [](QFont& f) { f.setBold(true); }), false);
    btnPolice = action(u"Police"_s, IconeLettre(u"P"_s, [](QFont&) {}), false);
    Toolbar1->addSeparator();
    btnCellule = action(u"Définition Cellule(s)"_s, Icone(QStyle::SP_FileDialogListView), false);
    // One slot serves the whole bar and compares the action with the members. The signal comes
    // from triggering an action, not from setChecked, so ActualiserBoutons can update the buttons
    // without running the slot again.
    connect(Toolbar1, &QToolBar::actionTriggered, this, &FrmTexte::ExecuterBoutonMiseEnForme);
    // The bar's separators are actions too, but their widgets are not tool buttons, so the cast
    // skips them.
    for (QAction* a : Toolbar1->actions())
        if (auto* bouton = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(a))) {
            bouton->setAccessibleName(a->text());
            // Reached by Tab but not taken by a click, which leaves the focus in the cell's text.
            bouton->setFocusPolicy(Qt::TabFocus);
        }
    fondation_ui::PlacerControle(Toolbar1, 100, 760, 0, 380);
    // The width can be taken once all the actions are in; the shadow box below is placed after the
    // bar's right edge.
    Toolbar1->resize(Toolbar1->sizeHint().width(), Toolbar1->height());

    CheckOmbrage = new QCheckBox(u"Texte ombré ( visible dans le document créé )"_s, this);
    CheckOmbrage->setAccessibleName(u"Texte ombré"_s);
    CheckOmbrage->move(fondation::TwipsVersPixels(fondation_ui::LeftApres(Toolbar1, 150)),
                       fondation::TwipsVersPixels(820));
    CheckOmbrage->adjustSize();
}

// The label column list, the cell's text with its border lines, the value-insertion button.
void FrmTexte::PoserTexteCellule() {
    ComboChoixColLbl = Liste(this, u"Colonne de libellé définie"_s);
    fondation_ui::PlacerControle(ComboChoixColLbl, 200, 1230, 5600, 0);
    ComboChoixColLbl->hide();
    // Taking the focus on this list is the moment to save the text typed for the column shown; see
    // eventFilter.
    ComboChoixColLbl->installEventFilter(this);
    // "activated" comes from the user's choice alone, so refilling the list or setting its index
    // in code does not reload a column over the text on screen.
    connect(ComboChoixColLbl, &QComboBox::activated, this, [this](int) { AfficherColonneLibelle(); });

    RtbNote = new QTextEdit(this);
    RtbNote->setAccessibleName(u"Texte de la cellule"_s);
    // Pasted text loses its own formatting, since the cell has a single format for its whole text.
    RtbNote->setAcceptRichText(false);
    RtbNote->setFrameShape(QFrame::NoFrame);
    RtbNote->setAutoFillBackground(true);
    // The filter watches for Return and for the loss of focus.
    RtbNote->installEventFilter(this);
    fondation_ui::PlacerControle(RtbNote, 200, 1850, Largeur - 400, 1300);
    PictureInfo =
        new QLabel(u"Les libellés de ces lignes sont fournis avec les lignes prédéfinies : seule leur "
                   "mise en forme se définit ici."_s,
                   this);
    PictureInfo->setWordWrap(true);
    PictureInfo->setFrameShape(QFrame::Panel);
    PictureInfo->setFrameShadow(QFrame::Sunken);
    // Takes the same place as the text box; PreparerLibelles shows one or the other.
    fondation_ui::PlacerControle(PictureInfo, 200, 1850, Largeur - 400, 1300);
    PictureInfo->hide();
    // The loops go through the addresses of the members in order to fill them: four horizontal
    // lines, then four vertical ones, with a "2" for the second line of a double border.
    for (QFrame** l : {&LineH, &LineH2, &LineB, &LineB2})
        *l = Ligne(this, true);
    for (QFrame** l : {&LineG, &LineG2, &LineD, &LineD2})
        *l = Ligne(this, false);
    // Drawings that assistive tools do not see: a test finds them by these names.
    const std::pair<QFrame*, const char16_t*> traits[] = {
        {LineH, u"LineH"}, {LineH2, u"LineH2"}, {LineB, u"LineB"}, {LineB2, u"LineB2"},
        {LineG, u"LineG"}, {LineG2, u"LineG2"}, {LineD, u"LineD"}, {LineD2, u"LineD2"}};
    for (const auto& [trait, nom] : traits)
        trait->setObjectName(QString::fromUtf16(nom));
    // No-break spaces keep the colon and the brackets with their words when the label wraps.
    lblApercu = new QLabel(u"Aperçu d'une cellule\u00A0: (\u00A0valeurs exemples\u00A0)"_s, this);
    lblApercu->setWordWrap(true);
    lblApercu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblApercu->hide();

    cmdInserVal = Bouton(this, u"Insérer une donnée de Kalvo"_s);
    fondation_ui::PlacerControle(cmdInserVal, 200, 3350, 3000, 380);
    // Shown again by PreparerLibelles, when label text can be typed.
    cmdInserVal->hide();
    connect(cmdInserVal, &QPushButton::clicked, this, &FrmTexte::InsererValeurKalvo);
}

// The value of a header row: its presentation, or the titles of the first and last years.
void FrmTexte::PoserEnTete() {
    FrameEnTete = Panneau(this);
    fondation_ui::PlacerControle(FrameEnTete, 100, 1450, 4100, 1000);
    lblType = Libelle(FrameEnTete, u"Type de présentation :"_s, 150, 200, 3000);
    // The panel fixes its width: the longest presentations drop down whole and are elided in the box.
    ComboType = fondation_ui::ListeAbregee(FrameEnTete);
    ComboType->setAccessibleName(u"Type de présentation"_s);
    fondation_ui::PlacerControle(ComboType, 150, 520, 3800, 0);
    // The list's position is the number of the presentation. When there is an example for it, the
    // sample text is replaced, and the format is then read and set again so that it covers the new
    // text.
    connect(ComboType, &QComboBox::activated, this, [this](int choix) {
        if (const std::optional<QString> exemple =
                modeles_tableaux::AfficherExemplePresentation(contexte_.multiDossiers, choix))
            RtbNote->setPlainText(*exemple);
        AppliquerFormat(FormatEditeur());
    });
    FrameIntit2col = Cadre(this, u"Définissez l'intitulé des colonnes :"_s);
    fondation_ui::PlacerControle(FrameIntit2col, 100, 1450, 4100, 1300);
    Libelle(FrameIntit2col, u"première année :"_s, 150, 380, 1700);
    Libelle(FrameIntit2col, u"dernière année :"_s, 150, 830, 1700);
    txtCol1 = new QLineEdit(FrameIntit2col);
    txtCol1->setAccessibleName(u"Titre de la première année"_s);
    fondation_ui::PlacerControle(txtCol1, 1900, 350, 2050, 330);
    txtCol2 = new QLineEdit(FrameIntit2col);
    txtCol2->setAccessibleName(u"Titre de la dernière année"_s);
    fondation_ui::PlacerControle(txtCol2, 1900, 800, 2050, 330);
    // "&" separates the two titles in the row's code.
    for (QLineEdit* boite : {txtCol1, txtCol2})
        connect(boite, &QLineEdit::textChanged, this, [boite](const QString& texte) {
            if (texte.contains(u'&')) boite->setText(texte.trimmed().replace(u'&', u"et"_s));
        });
}

// The value of series, predefined and per-table rows: the tree, the choice, decimals, year,
// the display of an empty row, the variants of predefined rows.
void FrmTexte::PoserChoixSeries() {
    lblSeries = Libelle(this, u"Choisissez une série de données :"_s, 350, 1400, 3350);
    lblSeries->hide();
    TreeViewSeriesS = new QTreeWidget(this);
    TreeViewSeriesS->setAccessibleName(u"Séries de données"_s);
    modeles_graphiques_ui::ConfigurerArbre(*TreeViewSeriesS);
    TreeViewSeriesS->hide();
    // Mouse and keyboard lead to the same method, which reads the tree's current item and not the
    // one the signal carries.
    connect(TreeViewSeriesS, &QTreeWidget::itemClicked, this, [this] { CliquerNoeud(); });
    fondation_ui::SuivreClavier(TreeViewSeriesS, [this](QTreeWidgetItem*) { CliquerNoeud(); });
    connect(TreeViewSeriesS, &QTreeWidget::itemDoubleClicked, this, [this] { DoubleCliquerNoeud(); });
    // Return on a node does what its double click does.
    connect(TreeViewSeriesS, &QTreeWidget::itemActivated, this, [this] { DoubleCliquerNoeud(); });
    FrameChoixSerie = Cadre(this, u"Données Win-Kalvo"_s);
    lblChoixSerie = Libelle(FrameChoixSerie, u"Série sélectionnée :"_s, 150, 310, 3500);
    lblSerie = Libelle(FrameChoixSerie, u"Aucune"_s, 150, 600, 3600);
    FrameNbDecimal = Panneau(this);
    Libelle(FrameNbDecimal, u"Nombre de décimales à afficher :"_s, 80, 130, 3150);
    ComboNbDecimal = Liste(FrameNbDecimal, u"Nombre de décimales à afficher"_s, Textes(Decimales));
    fondation_ui::PlacerControle(ComboNbDecimal, 3280, 90, 900, 0);
    // The list may become wider than 900 here. At 900 it runs from 3280 to 4180; the move below
    // keeps its right edge within 4210, inside the panel's 4270, so a width of 1000 would bring
    // its left to 3210.
    fondation_ui::AjusterListe(ComboNbDecimal);
    // Widened for "AUTO", it stays inside its panel.
    ComboNbDecimal->move(
        std::min(ComboNbDecimal->x(), fondation::TwipsVersPixels(4270 - 60) - ComboNbDecimal->width()),
        ComboNbDecimal->y());
    FrameAnnee = Panneau(this);
    fondation_ui::PlacerControle(FrameAnnee, 4020, 1460, 2100, 400);
    Libelle(FrameAnnee, u"Année d'étude :"_s, 60, 70, 1450);
    ComboAnnee = Liste(FrameAnnee, u"Année d'étude"_s);
    // Position and year number are the same, 0 to 9, which lets the row's NumDossier be used
    // directly as the index.
    for (int i = 0; i <= 9; ++i)
        ComboAnnee->addItem(QString::number(i));
    fondation_ui::PlacerControle(ComboAnnee, 1520, 30, 560, 0);
    FrameBas = Panneau(this);
    ComboAffTjsLigneVide =
        Liste(FrameBas, u"Affichage d'une ligne de valeurs nulles"_s, Textes(AffichagesZero));
    fondation_ui::PlacerControle(ComboAffTjsLigneVide, 60, 45, 7700, 0);
    // Has no text yet: AdapterVariantesLignesPredefinies takes it from the chosen node and places
    // the list beside it.
    lblImmoEmpSubv = new QLabel(this);
    lblImmoEmpSubv->hide();
    ComboAncNvx = Liste(this, u"Immo/Subv/Empr"_s, Textes(AnciensNouveaux));
    ComboAncNvx->hide();
    lblTypePlanFinan = Libelle(this, u"Type :"_s, 350, 4810, 600);
    lblTypePlanFinan->hide();
    cboTypePlanFinan = Liste(this, u"Type de plan de financement"_s, Textes(PlansFinancement));
    fondation_ui::PlacerControle(cboTypePlanFinan, 1000, 4760, 3100, 0);
    cboTypePlanFinan->hide();
    cmdApercu = Bouton(this, u"Aperçu"_s);
    fondation_ui::PlacerControle(cmdApercu, 4500, 4660, 1500, 380);
    cmdApercu->hide();
    connect(cmdApercu, &QPushButton::clicked, this, &FrmTexte::AfficherApercuTableau);
}

// The formula of a total row: two rows and an operator, or a formula typed with its helpers.
void FrmTexte::PoserTotal() {
    FrameTotal = Cadre(this, u"Formule"_s);
    fondation_ui::PlacerControle(FrameTotal, 100, 1350, 4100, 2000);
    OngletTotal = new QTabBar(FrameTotal);
    OngletTotal->addTab(u"Formule simple"_s);
    OngletTotal->addTab(u"Formule complexe"_s);
    OngletTotal->setAccessibleName(u"Formule simple ou complexe"_s);
    fondation_ui::PlacerControle(OngletTotal, 50, 300, 3990, 380);
    // A click, the arrows on the strip or Ctrl+Tab.
    connect(OngletTotal, &QTabBar::currentChanged, this, &FrmTexte::ChoisirOngletTotal);
    fondation_ui::ParcourirOngletsAuClavier(this, OngletTotal);
    FrameTot1 = new QFrame(FrameTotal);
    fondation_ui::PlacerControle(FrameTot1, 50, 700, 4000, 1250);
    Libelle(FrameTot1, u"Total  ="_s, 50, 330, 750);
    Libelle(FrameTot1, u"ligne n°"_s, 800, 20, 900);
    Libelle(FrameTot1, u"opérateur"_s, 1750, 20, 1000);
    Libelle(FrameTot1, u"ligne n°"_s, 2800, 20, 900);
    ComboLigne1 = Liste(FrameTot1, u"Première ligne du total"_s);
    fondation_ui::PlacerControle(ComboLigne1, 800, 300, 850, 0);
    ComboOperateur = Liste(FrameTot1, u"Opérateur"_s, Textes(Operateurs));
    fondation_ui::PlacerControle(ComboOperateur, 1750, 300, 850, 0);
    ComboLigne2 = Liste(FrameTot1, u"Seconde ligne du total"_s);
    fondation_ui::PlacerControle(ComboLigne2, 2800, 300, 850, 0);
    auto* note =
        Libelle(FrameTot1, u"Si + de 2 lignes, utiliser l'onglet \"Formule complexe\""_s, 50, 720, 3900);
    note->setWordWrap(true);
    // Libelle gives a height of 280, enough for one line; the wrapped note needs more.
    note->resize(note->width(), fondation::TwipsVersPixels(500));
    // Each choice checks the whole formula again, since "Valider" appears only when the formula
    // passes the check.
    for (QComboBox* l : {ComboLigne1, ComboOperateur, ComboLigne2})
        connect(l, &QComboBox::activated, this, [this](int) { VerifierFormuleSimple(); });
    // Lies over nearly the same area as FrameTot1; the tabs show one and hide the other.
    FrameTot2 = new QFrame(FrameTotal);
    fondation_ui::PlacerControle(FrameTot2, 50, 680, 4000, 1300);
    FrameTot2->hide();
    Libelle(FrameTot2, u"Saisir ci-dessous la formule de Total :"_s, 50, 0, 3900);
    // Also receives the terms that InsererTermeFormule adds at its end.
    txtFormuleTot = new QLineEdit(FrameTot2);
    txtFormuleTot->setAccessibleName(u"Formule de total"_s);
    fondation_ui::PlacerControle(txtFormuleTot, 50, 270, 3900, 330);
    cmdAddCodeLG = Bouton(FrameTot2, u"Insérer une ligne en fin de formule"_s);
    cmdAffEnClair = Bouton(FrameTot2, u"Afficher la formule en clair"_s);
    cmdAide = Bouton(FrameTot2, u"Aide"_s);
    fondation_ui::PlacerControle(cmdAddCodeLG, 50, 640, 3900, 300);
    fondation_ui::PlacerControle(cmdAffEnClair, 50, 980, 2800, 300);
    fondation_ui::PlacerControle(cmdAide, 2950, 980, 1000, 300);
    connect(cmdAddCodeLG, &QPushButton::clicked, this, &FrmTexte::InsererTermeFormule);
    connect(cmdAffEnClair, &QPushButton::clicked, this, &FrmTexte::AfficherEnClair);
    connect(cmdAide, &QPushButton::clicked, this, &FrmTexte::AfficherAideTotal);
}

FrmTexte::~FrmTexte() = default;

// Lays out what hangs from the bottom. With 4600 the buttons come at 3800 and the information line
// at 4220, clear of the insertion button, which ends at 3730. Contents of a given height have to
// end above its last 800 twips.
void FrmTexte::Dimensionner(int hauteur) {
    hauteur_ = hauteur;
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(hauteur));
    // The skin is painted for the window's size.
    if (Skin()) Skin()->FormResize();
    const int top = hauteur - 800;
    // The middle is 4750: "Valider" runs from 2650 to 4450 and "Annuler" starts at 5050, each 300
    // away from the middle.
    const int milieu = Largeur / 2;
    fondation_ui::PlacerControle(comValider, milieu - 2100, top, 1800, 360);
    fondation_ui::PlacerControle(comAnnuler, milieu + 300, top, 1800, 360);
    fondation_ui::PlacerControle(PictureValider, milieu - 1950, top + 60, 0, 0);
    fondation_ui::PlacerControle(PictureCroix, milieu + 400, top, 0, 0);
    fondation_ui::PlacerControle(txtBasInfo, 100, hauteur - 380, Largeur - 200, 300);
}

// The lines are separate widgets and do not follow the text box, so this has to be called after
// each move of the box. The first line of a side lies d pixels away from it, at least 2, and the
// second line e further out; at 15 twips to the pixel, e would be 4.
void FrmTexte::PlacerLignes() {
    const QRect r = RtbNote->geometry();
    const int e = fondation::TwipsVersPixels(60);
    const int d = std::max(2, fondation::TwipsVersPixels(40));
    LineH->setGeometry(r.left(), r.top() - d, r.width(), 1);
    LineH2->setGeometry(r.left(), r.top() - d - e, r.width(), 1);
    LineB->setGeometry(r.left(), r.bottom() + d, r.width(), 1);
    LineB2->setGeometry(r.left(), r.bottom() + d + e, r.width(), 1);
    LineG->setGeometry(r.left() - d, r.top(), 1, r.height());
    LineG2->setGeometry(r.left() - d - e, r.top(), 1, r.height());
    LineD->setGeometry(r.right() + d, r.top(), 1, r.height());
    LineD2->setGeometry(r.right() + d + e, r.top(), 1, r.height());
}

// Turns the text box into a small read-only sample of the value cell, with its caption to the
// left. The lines are placed last, from the box's new geometry.
void FrmTexte::PositionnerApercuCellule(int haut) {
    fondation_ui::PlacerControle(RtbNote, LeftApercu, haut, LargeurApercu, HauteurApercu);
    // Beside the cell, clear of the formula frame of a total.
    if (typeLigne_ == modeles_tableaux::LigneCalcul)
        fondation_ui::PlacerControle(lblApercu, 4300, haut, 1850, 700);
    else
        fondation_ui::PlacerControle(lblApercu, 3930, haut, 2200, 700);
    lblApercu->show();
    // Has to come before the interaction flags: making the box read-only replaces them with Qt's
    // own choice.
    RtbNote->setReadOnly(true);
    // Its caret shows where the keyboard is; the text stays as it is.
    RtbNote->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    PlacerLignes();
}

// Hides or shows the button together with its picture. It works as a gate: the callers hide them
// while the choice is incomplete and show them once there is something to store.
void FrmTexte::MontrerValidation(bool visible) {
    comValider->setVisible(visible);
    PictureValider->setVisible(visible);
}

// The common layout of the rows chosen in the tree. It ends with "Valider" hidden, so it has to
// run before AfficherDefinitionCellule, which shows the button again when the stored code leads to
// a node.
void FrmTexte::PlacerChoixSerie(int hauteurForme, int topApercu) {
    Dimensionner(hauteurForme);
    lblSeries->show();
    fondation_ui::PlacerControle(TreeViewSeriesS, 350, 1700, 3350, 2850);
    TreeViewSeriesS->show();
    fondation_ui::PlacerControle(FrameChoixSerie, 3930, 3500, 4270, 1000);
    FrameChoixSerie->show();
    fondation_ui::PlacerControle(FrameNbDecimal, 3930, 2800, 4270, 500);
    FrameNbDecimal->show();
    fondation_ui::PlacerControle(FrameBas, 350, 4600, Largeur - 550, 420);
    FrameBas->show();
    PositionnerApercuCellule(topApercu);
    MontrerValidation(false);
}

void FrmTexte::Preparer(OuvertureTexte ouverture) {
    // Set first, because PlusieursColonnes, PresentationAuChoix and ArbreValeurs all depend on it.
    // An opening without a series tree gets an empty one.
    valeur_ = ouverture.valeur;
    if (ouverture.valeur)
        PreparerValeur(ouverture.contexte, ouverture.typeLigne,
                       ouverture.maitre ? *ouverture.maitre : fondation::ArbreCles());
    else
        PreparerLibelles(ouverture.contexte, ouverture.info);
}

// Sets up the label cells. With several columns the nine stored definitions are copied into
// edition_, and the user then edits these copies; with one column the model's first label is shown
// directly. For rows whose labels are supplied, a notice takes the place of the text.
void FrmTexte::PreparerLibelles(const Contexte& contexte, bool info) {
    contexte_ = contexte;
    // -1 stands for no kind of value row, so the tests on the kind fail while labels are edited.
    typeLigne_ = -1;
    // 1 means that label cells are edited and 0 the value cell; AfficherDefinitionCellule and the
    // border dialog's call choose by it.
    edition_.ColonneEditee = 1;
    if (info) {
        RtbNote->hide();
        PictureInfo->show();
    } else {
        cmdInserVal->show();
        CheckOmbrage->setText(u"Texte ombré"_s);
        CheckOmbrage->adjustSize();
        // The label is what the user came to type: the keyboard starts in it, not on the bar.
        RtbNote->setFocus();
    }
    const modeles_tableaux::ModeleTableau& m = *contexte_.modele;
    const modeles_tableaux::LigneTableau& ligne = m.Ligne(edition_.LigneCourante);
    if (contexte_.nbColLibelles > 1) {
        // Copies all the columns and not just those in use; index 0 is left out because columns
        // are numbered from 1.
        for (std::size_t k = 1; k <= modeles_tableaux::NbColLibellesMax; ++k) {
            edition_.TextesLibelles[k] = ligne.Libelles[k].Texte.trimmed();
            edition_.StylesLibelles[k] = ligne.Libelles[k].Style.trimmed();
            edition_.BorduresLibelles[k] = ligne.Libelles[k].Bordure.trimmed();
        }
        RemplirChoixColonnes();
        ComboChoixColLbl->setCurrentIndex(0);
        // Setting the index in code does not send "activated", so the first column has to be shown
        // by hand.
        AfficherColonneLibelle();
    } else {
        AfficherDefinitionCellule(ligne.Libelles[1].Texte, ligne.Libelles[1].Style,
                                  ligne.Libelles[1].Bordure);
    }
    // Needed here because the label path does not go through PositionnerApercuCellule, which
    // places the lines for value cells.
    PlacerLignes();
}

bool FrmTexte::PlusieursColonnes() const {
    return !valeur_ && contexte_.nbColLibelles > 1;
}

// True in the cases where PreparerValeur shows the list of presentations. The remaining one, a
// single file with just the first and last years, asks for two titles instead.
bool FrmTexte::PresentationAuChoix() const {
    return valeur_ && typeLigne_ == modeles_tableaux::LigneIntitule &&
           (contexte_.multiDossiers || !contexte_.premiereEtDerniere);
}

// The value rows that are neither a header nor a total; for them the tree and the list for empty
// rows apply.
bool FrmTexte::ArbreValeurs() const {
    return valeur_ && typeLigne_ != modeles_tableaux::LigneIntitule &&
           typeLigne_ != modeles_tableaux::LigneCalcul;
}

// Clearing the list loses its selection and adding the first entry selects position 0, so a caller
// that wants another column has to set the index afterwards.
void FrmTexte::RemplirChoixColonnes() {
    ComboChoixColLbl->show();
    ComboChoixColLbl->clear();
    for (int k = 1; k <= std::clamp(contexte_.nbColLibelles, 1, modeles_tableaux::NbColLibellesMax); ++k) {
        QString entree = u"Définition de la colonne "_s + QString::number(k);
        const QString& texte = edition_.TextesLibelles[static_cast<std::size_t>(k)];
        // A column that has a text shows it in its entry: column 2 with the text "Total" reads:
        // Définition de la colonne 2 "Total".
        if (!texte.isEmpty()) entree += u" \""_s + texte + u'"';
        ComboChoixColLbl->addItem(entree);
    }
}

// Brings one column from edition_ to the screen. An empty style or border is first given the
// default in edition_ itself, so the default shown is also what is kept there.
void FrmTexte::AfficherColonneLibelle() {
    const int k = ComboChoixColLbl->currentIndex() + 1;
    if (k < 1 || k > modeles_tableaux::NbColLibellesMax) return;
    const auto i = static_cast<std::size_t>(k);
    if (edition_.StylesLibelles[i].isEmpty())
        edition_.StylesLibelles[i] = modeles_tableaux::StyleColonneLibelle;
    if (edition_.BorduresLibelles[i].isEmpty())
        edition_.BorduresLibelles[i] = modeles_tableaux::BordureColonneLibelle;
    // Remembered apart from the list's index, which changes as soon as the user picks another
    // entry, while the text on screen still belongs to this column.
    colonneAffichee_ = k;
    AfficherDefinitionCellule(edition_.TextesLibelles[i], edition_.StylesLibelles[i],
                              edition_.BorduresLibelles[i]);
}

// Does nothing for a value cell, for a single label column or before a column has been shown.
void FrmTexte::MemoriserColonne() {
    if (!PlusieursColonnes() || colonneAffichee_ < 1) return;
    modeles_tableaux::DialogueCellule d = Etat();
    // Etat takes the column from the list; the text belongs to the column on screen, so that
    // number replaces it. Otherwise a text could be stored under the column just picked.
    d.colonne = colonneAffichee_;
    modeles_tableaux::MemoriserColonneLibelle(edition_, d);
}

// Starts from no panel at all, so that the kind of row set up next shows just its own.
void FrmTexte::CacherCadresValeur() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{FrameEnTete, FrameIntit2col, lblSeries, TreeViewSeriesS,
                                         FrameChoixSerie, FrameNbDecimal, FrameAnnee, FrameBas, FrameTotal})
        w->hide();
}

// Shows the panels for the kind of row and gives them sample texts, then fills the tree, and last
// of all decodes the stored value. Each of these steps needs the one before: the stored choice is
// selected in lists and in a tree that already have their entries.
void FrmTexte::PreparerValeur(const Contexte& contexte, int typeLigne, const fondation::ArbreCles& maitre) {
    contexte_ = contexte;
    typeLigne_ = typeLigne;
    // A total's formula may take its terms from the series.
    maitre_ = typeLigne == modeles_tableaux::LigneCalcul ? maitre : fondation::ArbreCles();
    // Makes AfficherDefinitionCellule read the stored text as a code and not as words to display.
    edition_.ColonneEditee = 0;
    CacherCadresValeur();
    const modeles_tableaux::ModeleTableau& m = *contexte_.modele;
    const modeles_tableaux::LigneTableau& ligne = m.Ligne(edition_.LigneCourante);

    switch (typeLigne) {
    case modeles_tableaux::LigneIntitule: {
        setWindowTitle(u"Définition d'une ligne d'intitulé"_s);
        txtBasInfo->setText(u" Définissez la ligne d'intitulé"_s);
        Dimensionner(HauteurIntitule);
        // Cleared first so that a second preparation does not add the presentations again after
        // the first ones.
        ComboType->clear();
        for (const modeles_tableaux::FormatPresentation& f :
             modeles_tableaux::FormatsPresentation(contexte_.multiDossiers))
            ComboType->addItem(f.format);
        ComboType->setCurrentIndex(0);
        PositionnerApercuCellule(2000);
        // The opposite of the test in PresentationAuChoix for a header row; the two have to change
        // together.
        if (!contexte_.multiDossiers && contexte_.premiereEtDerniere) {
            RtbNote->setPlainText(u"Début/Fin prévision"_s);
            FrameIntit2col->show();
        } else {
            FrameEnTete->show();
            RtbNote->setPlainText(modeles_tableaux::AfficherExemplePresentation(contexte_.multiDossiers, 0)
                                      .value_or(QString()));
        }
        break;
    }
    case modeles_tableaux::LigneSerie:
        setWindowTitle(u"Définition d'une ligne de valeurs Kalvo"_s);
        txtBasInfo->setText(u" Définissez la ligne de valeurs Kalvo"_s);
        RtbNote->setPlainText(u"42 000"_s);
        PlacerChoixSerie(HauteurSerie, 1900);
        FrameAnnee->setVisible(contexte_.multiDossiers);
        // The list has entries 0 to 9, so a stored number outside that range is brought to the
        // nearest end.
        if (contexte_.multiDossiers) ComboAnnee->setCurrentIndex(std::clamp<int>(ligne.NumDossier, 0, 9));
        break;
    case modeles_tableaux::LigneCalcul: {
        setWindowTitle(u"Définition d'une ligne de totaux"_s);
        txtBasInfo->setText(u" Définissez la ligne de totaux"_s);
        Dimensionner(HauteurTotal);
        FrameTotal->show();
        fondation_ui::PlacerControle(FrameNbDecimal, 4300, 2480, 4270, 500);
        FrameNbDecimal->show();
        fondation_ui::PlacerControle(FrameBas, 100, 3450, Largeur - 200, 420);
        FrameBas->show();
        RtbNote->setPlainText(u"42 000"_s);
        PositionnerApercuCellule(1650);
        MontrerValidation(false);
        // Both lists get just the rows this total may refer to.
        const QStringList lignes = modeles_tableaux::LignesPermisesTotal(m, edition_.LigneCourante);
        ComboLigne1->addItems(lignes);
        ComboLigne2->addItems(lignes);
        // Filling a list selects its first entry; -1 takes that back, so that a new total starts
        // with no rows and no operator chosen.
        ComboLigne1->setCurrentIndex(-1);
        ComboLigne2->setCurrentIndex(-1);
        ComboOperateur->setCurrentIndex(-1);
        break;
    }
    default: {
        const int type = typeLigne;
        // The predefined rows, and numbers outside the range of known kinds, are treated as a set
        // of rows; the remaining kinds are rows repeated for each crop or activity and get their
        // own titles.
        if (type == modeles_tableaux::LignesPredefinies || type < modeles_tableaux::LigneIntitule ||
            type > modeles_tableaux::LigneSerieActiviteLibre) {
            setWindowTitle(u"Définition d'un ensemble de lignes"_s);
            lblSeries->setText(u"Choisissez un type de lignes :"_s);
            txtBasInfo->setText(u" Définissez les lignes de valeurs Kalvo"_s);
            FrameChoixSerie->setTitle(u"Tableau win-Kalvo"_s);
            lblChoixSerie->setText(u"Votre sélection :"_s);
        } else {
            const QString t = type == modeles_tableaux::LigneSerieCulture ? u"cultures"_s
                              : type == modeles_tableaux::LigneSerieCulturePerenne
                                  ? u"cultures pérennes"_s
                                  : u"activités libres animales"_s;
            setWindowTitle(u"Définition d'une ligne de valeurs pour les "_s + t);
            txtBasInfo->setText(u" Définition d'une ligne pour les "_s + t);
        }
        RtbNote->setPlainText(u"16 550"_s);
        PlacerChoixSerie(HauteurEnsemble, 1800);
        break;
    }
    }

    // Headers, spaces and totals have no tree of their own. A total gets the series through
    // maitre_, when a term is added to its formula.
    if (typeLigne >= modeles_tableaux::LigneSerie && typeLigne != modeles_tableaux::LigneEspace &&
        typeLigne != modeles_tableaux::LigneCalcul) {
        // Numbers outside the range of known kinds use the tree of the predefined rows, in line
        // with the titles chosen above. The tree is kept in arbre_, which decoding and validation
        // use later.
        arbre_ = ArbreValeursLigne(typeLigne < modeles_tableaux::LigneIntitule ||
                                           typeLigne > modeles_tableaux::LigneSerieActiviteLibre
                                       ? modeles_tableaux::LignesPredefinies
                                       : typeLigne,
                                   maitre);
        QHash<QString, QIcon> images = modeles_graphiques_ui::ImagesArbreSeries();
        images.insert(u"rep"_s, Icone(QStyle::SP_DirIcon));
        fondation_ui::AfficherArbreCles(*TreeViewSeriesS, arbre_, images, u"puce"_s);
        // Opens the first level, so that the choices are visible without a click on the root.
        if (QTreeWidgetItem* racine = TreeViewSeriesS->topLevelItem(0)) racine->setExpanded(true);
    }
    // Has to follow the filling of the tree, where the node of the stored value is looked up.
    AfficherDefinitionCellule(ligne.Valeur.Texte, ligne.Valeur.Style, ligne.Valeur.Bordure);
}

// Brings a stored definition to the screen. A label's text is shown as it is; a value's text is a
// code, decoded into a set of choices that are then spread over the controls. The style and the
// border come after the text in both cases, as they apply to the text box's final contents.
void FrmTexte::AfficherDefinitionCellule(const QString& texte, const QString& style, const QString& bordure) {
    if (edition_.ColonneEditee == 1) {
        RtbNote->setPlainText(texte);
    } else if (contexte_.modele) {
        // Starts with its default values, and the decoding fills in what the code gives.
        modeles_tableaux::ChoixValeurCellule choix;
        const QStringList permises =
            modeles_tableaux::LignesPermisesTotal(*contexte_.modele, edition_.LigneCourante);
        const modeles_tableaux::AffichageCodeValeur a =
            modeles_tableaux::LireCodeValeur(texte, arbre_, permises, choix);
        ComboNbDecimal->setCurrentIndex(choix.decimales);
        ComboAffTjsLigneVide->setCurrentIndex(choix.affichage);
        // The kind is what stands before the first colon: "entete:x" gives "entete". A text
        // without a colon comes back whole, which is why the header's test also asks for the
        // colon.
        const QString genre = texte.section(u':', 0, 0);
        if (genre == u"entete" && texte.contains(u':')) {
            // A presentation number past the end of the list leaves the present choice in place.
            if (choix.presentation < ComboType->count()) ComboType->setCurrentIndex(choix.presentation);
            txtCol1->setText(choix.titre1);
            txtCol2->setText(choix.titre2);
            if (PresentationAuChoix())
                RtbNote->setPlainText(modeles_tableaux::AfficherExemplePresentation(contexte_.multiDossiers,
                                                                                    ComboType->currentIndex())
                                          .value_or(QString()));
        } else if (genre == u"totalS" || genre == u"totalC") {
            // The tab sends its signal only when the index changes, so the two frames are also set
            // here for the case where it was already right.
            OngletTotal->setCurrentIndex(choix.formuleComplexe ? 1 : 0);
            FrameTot1->setVisible(!choix.formuleComplexe);
            FrameTot2->setVisible(choix.formuleComplexe);
            if (choix.formuleComplexe) {
                txtFormuleTot->setText(choix.formule);
                MontrerValidation(true);
            } else {
                // Selects the entry with this text. A row that is no longer among the permitted
                // ones is not found and leaves the list without a choice, and the check below then
                // sees the formula as incomplete.
                if (choix.ligne1 > 0) ComboLigne1->setCurrentText(QString::number(choix.ligne1));
                if (choix.ligne2 > 0) ComboLigne2->setCurrentText(QString::number(choix.ligne2));
                // The position in this string is the position in the list: "*" is at 2, where the
                // list shows "x".
                const qsizetype op = QStringLiteral("+-*/").indexOf(choix.operateur);
                if (!choix.operateur.isNull() && op >= 0)
                    ComboOperateur->setCurrentIndex(static_cast<int>(op));
                VerifierFormuleSimple();
            }
        } else if (a.noeudTrouve) {
            // Makes the stored node the current one, since Etat and the variants of predefined
            // rows read the tree's current item.
            if (QTreeWidgetItem* e = fondation_ui::ElementDeCle(*TreeViewSeriesS, choix.cleNoeud)) {
                TreeViewSeriesS->setCurrentItem(e);
                TreeViewSeriesS->scrollToItem(e);
            }
            fondation_ui::AfficherAbrege(lblSerie, a.texteNoeud);
            MontrerValidation(true);
        }
        // A negative value means that the code gives no such choice, and the list keeps its own.
        // Both lists are set before the variants are adapted, which fill in a default only where
        // nothing is selected.
        if (choix.ancienNouveau >= 0) ComboAncNvx->setCurrentIndex(choix.ancienNouveau);
        if (choix.typePlanFinan >= 0) cboTypePlanFinan->setCurrentIndex(choix.typePlanFinan);
        if (typeLigne_ >= modeles_tableaux::LignesPredefinies) AdapterVariantesLignesPredefinies();
    }
    // The caret at the end first: moving it would reset the format that typing takes.
    QTextCursor fin = RtbNote->textCursor();
    fin.movePosition(QTextCursor::End);
    RtbNote->setTextCursor(fin);
    // Starts from the default format, so a style that is empty or partial still gives a complete
    // one to apply.
    modeles_tableaux::FormatCellule format;
    modeles_tableaux::LireStyleCellule(style, format);
    AppliquerFormat(format);
    // An empty border says nothing about the sides, so the lines and the background stay as they
    // are.
    if (!bordure.trimmed().isEmpty()) AppliquerChaineBordure(bordure);
}

// Draws a stored border on the lines around the text box and on its background. It changes the
// display alone, which lets the border dialog's cancel use it to return to the stored border.
void FrmTexte::AppliquerChaineBordure(const QString& bordure) {
    const modeles_tableaux::BordureCellule b = modeles_tableaux::LireBordureCellule(bordure);
    // In the order of the decoded sides: top, bottom, left, right.
    const std::array<std::pair<QFrame*, QFrame*>, 4> cotes = {
        {{LineH, LineH2}, {LineB, LineB2}, {LineG, LineG2}, {LineD, LineD2}}};
    for (std::size_t i = 0; i < 4; ++i) {
        // A negative side is not specified and keeps its lines. 0 hides both lines, 1 shows the
        // first and 2 shows both.
        if (b.cotes[i] < 0) continue;
        cotes[i].first->setVisible(b.cotes[i] >= 1);
        cotes[i].second->setVisible(b.cotes[i] == 2);
    }
    if (b.fond >= 0) {
        QPalette p = RtbNote->palette();
        p.setColor(QPalette::Base, modeles_tableaux::CouleurIndex(b.fond));
        RtbNote->setPalette(p);
    }
}

// Reads the format from the text itself, so that the bar, the changes and the stored style start
// from what is on screen. An empty text has no character to read, and the format that typing would
// take serves instead.
modeles_tableaux::FormatCellule FrmTexte::FormatEditeur() const {
    modeles_tableaux::FormatCellule f;
    QTextCursor c(RtbNote->document());
    QTextCharFormat cf = RtbNote->currentCharFormat();
    // A mixed format reads as the first character's.
    if (!RtbNote->document()->isEmpty()) {
        // A cursor gives the format of the character before it, so it is moved past the first
        // character to read that one.
        c.movePosition(QTextCursor::NextCharacter);
        cf = c.charFormat();
    }
    const QFont police = cf.font();
    f.fonte = rtf::NumeroFonte(police.family()).toInt();
    // When the format has no point size, the size comes from the font. It is rounded to a whole
    // number: 10.5 gives 11.
    const double taille = cf.fontPointSize() > 0 ? cf.fontPointSize() : police.pointSizeF();
    f.taille = static_cast<int>(std::lround(taille));
    // Text without a colour of its own counts as colour 1, and so does a colour whose index falls
    // outside 1 to 16.
    const int couleur = cf.hasProperty(QTextFormat::ForegroundBrush)
                            ? modeles_tableaux::IndexCouleur(cf.foreground().color())
                            : 1;
    f.couleur = couleur >= 1 && couleur <= 16 ? couleur : 1;
    f.gras = cf.fontWeight() >= QFont::Bold;
    f.italique = cf.fontItalic();
    f.souligne = cf.fontUnderline();
    f.barre = cf.fontStrikeOut();
    f.ombre = CheckOmbrage->isChecked();
    // The first block's alignment stands for the whole cell. Once the vertical part is masked out,
    // what is neither right nor centred reads as left.
    const Qt::Alignment a =
        RtbNote->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    f.alignement = a & Qt::AlignRight ? u'r' : a & Qt::AlignHCenter ? u'c' : u'l';
    return f;
}

// Gives the whole cell one format. Besides the characters, it sets the format of the blocks and
// the one that typing takes: an empty cell has no characters, and FormatEditeur would otherwise
// not find the format again.
void FrmTexte::AppliquerFormat(const modeles_tableaux::FormatCellule& f) {
    QTextCharFormat cf;
    cf.setFontFamilies({rtf::NomFonte(f.fonte)});
    // A size of 0 is not applied, and the text keeps the one it has.
    if (f.taille > 0) cf.setFontPointSize(f.taille);
    // Colours outside the palette's 1 to 16 become colour 1, as they do when the format is read.
    cf.setForeground(modeles_tableaux::CouleurIndex(f.couleur >= 1 && f.couleur <= 16 ? f.couleur : 1));
    cf.setFontWeight(f.gras ? QFont::Bold : QFont::Normal);
    cf.setFontItalic(f.italique);
    cf.setFontUnderline(f.souligne);
    cf.setFontStrikeOut(f.barre);
    QTextCursor c(RtbNote->document());
    c.select(QTextCursor::Document);
    c.mergeCharFormat(cf);
    c.mergeBlockCharFormat(cf);
    QTextBlockFormat bf;
    // A code other than "l" and "r" is centred.
    bf.setAlignment(f.alignement == u'l'   ? Qt::AlignLeft
                    : f.alignement == u'r' ? Qt::AlignRight
                                           : Qt::AlignHCenter);
    c.mergeBlockFormat(bf);
    // Without this, characters typed into an empty cell would not take the new format.
    RtbNote->mergeCurrentCharFormat(cf);
    CheckOmbrage->setChecked(f.ombre);
    // Comes last, since it reads the format back from the text that has just been changed.
    ActualiserBoutons();
}

void FrmTexte::ActualiserBoutons() {
    const modeles_tableaux::FormatCellule f = FormatEditeur();
    btnGras->setChecked(f.gras);
    btnSouligne->setChecked(f.souligne);
    btnItalique->setChecked(f.italique);
    btnBarre->setChecked(f.barre);
    btnGauche->setChecked(f.alignement == u'l');
    btnCentre->setChecked(f.alignement == u'c');
    btnDroite->setChecked(f.alignement == u'r');
}

// Reads the present format, changes the one property of the button pressed and applies the whole
// format again. A two-state action has already changed state when the signal arrives, so isChecked
// gives the state wanted.
void FrmTexte::ExecuterBoutonMiseEnForme(QAction* bouton) {
    modeles_tableaux::FormatCellule f = FormatEditeur();
    if (bouton == btnGras)
        f.gras = bouton->isChecked();
    else if (bouton == btnSouligne)
        f.souligne = bouton->isChecked();
    else if (bouton == btnItalique)
        f.italique = bouton->isChecked();
    else if (bouton == btnBarre)
        f.barre = bouton->isChecked();
    else if (bouton == btnGauche)
        f.alignement = u'l';
    else if (bouton == btnCentre)
        f.alignement = u'c';
    else if (bouton == btnDroite)
        f.alignement = u'r';
    else if (bouton == btnCouleur) {
        // Without a choice in the palette the colour stays, and the format applied at the end is
        // the one just read.
        if (const std::optional<int> index = ChoisirCouleurPalette(this, f.couleur, u"Couleur du texte"_s))
            f.couleur = *index;
    } else if (bouton == btnPolice)
        return ChoisirPoliceCellule();
    else if (bouton == btnCellule) {
        if (!contexte_.modele) return;
        // Finds the border to open with: the value cell's, the shown column's copy in edition_
        // when there are several label columns, or the first label's in the model.
        QString bordure = contexte_.modele->Ligne(edition_.LigneCourante).Valeur.Bordure;
        if (edition_.ColonneEditee == 1)
            bordure =
                PlusieursColonnes()
                    ? edition_.BorduresLibelles[static_cast<std::size_t>(std::clamp(colonneAffichee_, 1, 9))]
                    : contexte_.modele->Ligne(edition_.LigneCourante).Libelles[1].Bordure;
        const QString stockee = bordure.trimmed();
        OuvertureDefCell ouverture;
        // The dialog gets the lines around the text box as its preview, so its trials are visible
        // here before they are confirmed.
        ouverture.bordure = stockee;
        ouverture.apercu = {{{LineH, LineH2}, {LineB, LineB2}, {LineG, LineG2}, {LineD, LineD2}}};
        // Stores the border first, for the column on screen when there are several, and then puts
        // the chosen background in the box.
        ouverture.valider = [this](const QString& choisie, const QColor& fond) {
            modeles_tableaux::EnregistrerBordureCellule(edition_, *contexte_.modele, choisie,
                                                        PlusieursColonnes(), colonneAffichee_);
            QPalette p = RtbNote->palette();
            p.setColor(QPalette::Base, fond);
            RtbNote->setPalette(p);
        };
        // The border read on opening is captured by value, so that the display can return to it
        // whatever was tried meanwhile.
        ouverture.annuler = [this, stockee] { AppliquerChaineBordure(stockee); };
        OuvrirDefinitionCellule(std::move(ouverture), messages_);
        return;
    } else {
        return;
    }
    AppliquerFormat(f);
}

void FrmTexte::ChoisirCouleur(int index) {
    modeles_tableaux::FormatCellule f = FormatEditeur();
    f.couleur = index;
    AppliquerFormat(f);
}

// Opens Qt's font dialog on the cell's format and takes back the family, size, weight and slant.
// The underline, the strike-out and the colour stay those of the cell, which the bar sets.
void FrmTexte::ChoisirPoliceCellule() {
    modeles_tableaux::FormatCellule f = FormatEditeur();
    QFont depart(rtf::NomFonte(f.fonte), f.taille);
    depart.setBold(f.gras);
    depart.setItalic(f.italique);
    depart.setUnderline(f.souligne);
    depart.setStrikeOut(f.barre);
    QFontDialog dialogue(depart, this);
    dialogue.setWindowTitle(u"Police"_s);
    NommerDialoguePolice(dialogue);
    if (dialogue.exec() != QDialog::Accepted) return;
    const QFont choisie = dialogue.selectedFont();
    // Only fonts of the documents' font list can be stored.
    f.fonte = rtf::NumeroFonte(choisie.family()).toInt();
    // A font sized in pixels reports -1 point; the lower limit of 1 keeps the size positive.
    f.taille = std::max(1, static_cast<int>(std::lround(choisie.pointSizeF())));
    f.gras = choisie.bold();
    f.italique = choisie.italic();
    AppliquerFormat(f);
}

// A node can be stored only when it carries the image "puce", the mark of a selectable entry here.
// On another node the name goes back to "Aucune" and "Valider" disappears.
void FrmTexte::CliquerNoeud() {
    const QTreeWidgetItem* e = TreeViewSeriesS->currentItem();
    const bool feuille = e && fondation_ui::ImageDElement(e) == u"puce";
    MontrerValidation(feuille);
    // A long name is cut in its middle, whole in its tool tip.
    fondation_ui::AfficherAbrege(lblSerie, feuille ? e->text(0).trimmed() : u"Aucune"_s);
    AdapterVariantesLignesPredefinies();
}

// On the root, goes to its first child and handles it as a click would; elsewhere it does nothing.
// A double click may also send the activation signal: the second call then finds the child current
// and returns.
void FrmTexte::DoubleCliquerNoeud() {
    const QTreeWidgetItem* e = TreeViewSeriesS->currentItem();
    if (!e || fondation_ui::CleDElement(e) != u"Racine" || e->childCount() < 1) return;
    TreeViewSeriesS->setCurrentItem(e->child(0));
    CliquerNoeud();
}

void FrmTexte::AdapterVariantesLignesPredefinies() {
    const QTreeWidgetItem* e = TreeViewSeriesS->currentItem();
    const QString cle = fondation_ui::CleDElement(e);
    const modeles_tableaux::VariantesLigne v = modeles_tableaux::VariantesLignesPredefinies(cle);
    // Kept because Etat stores a variant only when the chosen node offers it.
    variantes_ = v;
    Toolbar1->setVisible(v.miseEnForme);
    // The list for empty rows needs both conditions: this method also runs for kinds of row that
    // do not use it.
    FrameBas->setVisible(v.miseEnForme && ArbreValeurs());
    cmdApercu->setVisible(v.apercu);
    cboTypePlanFinan->setVisible(v.planFinan);
    lblTypePlanFinan->setVisible(v.planFinan);
    // A default is set only when nothing is selected, so a choice read from the stored code or
    // made for an earlier node is kept.
    if (v.planFinan && cboTypePlanFinan->currentIndex() < 0) cboTypePlanFinan->setCurrentIndex(0);
    lblImmoEmpSubv->setVisible(v.ancienNouveau);
    ComboAncNvx->setVisible(v.ancienNouveau);
    if (v.ancienNouveau) {
        lblImmoEmpSubv->setText(e->text(0).trimmed() + u" :"_s);
        lblImmoEmpSubv->adjustSize();
        fondation_ui::PlacerControle(lblImmoEmpSubv, 340, 4740, 0, 0);
        // The label's width depends on the node's text, so the list is placed from its right edge
        // once its size has been adjusted.
        ComboAncNvx->move(lblImmoEmpSubv->geometry().right() + fondation::TwipsVersPixels(100),
                          lblImmoEmpSubv->y() - fondation::TwipsVersPixels(60));
        ComboAncNvx->adjustSize();
        if (ComboAncNvx->currentIndex() < 0) ComboAncNvx->setCurrentIndex(v.ancienNouveauDefaut);
    }
}

// Setting the index again has no effect when the call comes from the strip itself, since an
// unchanged index sends no signal. The simple formula shows "Valider" according to its three
// lists; a typed formula can always be submitted, and ValiderDefinitionCellule decides about it.
void FrmTexte::ChoisirOngletTotal(int onglet) {
    if (onglet < 0) return;
    OngletTotal->setCurrentIndex(onglet);
    FrameTot1->setVisible(onglet == 0);
    FrameTot2->setVisible(onglet == 1);
    if (onglet == 0)
        VerifierFormuleSimple();
    else
        MontrerValidation(true);
}

// Passes positions and not texts: -1 stands for a list where nothing has been chosen yet.
void FrmTexte::VerifierFormuleSimple() {
    MontrerValidation(modeles_tableaux::AfficherValidationTotal(
        ComboLigne1->currentIndex(), ComboOperateur->currentIndex(), ComboLigne2->currentIndex()));
}

// Works on the text as typed, stored or not, and leaves it unchanged. The translation draws on the
// file's data labels and on the model.
void FrmTexte::AfficherEnClair() {
    const modeles_tableaux::FormuleAfficheeEnClair enClair = modeles_tableaux::AfficherFormuleEnClair(
        txtFormuleTot->text(),
        modeles_tableaux::FormuleEnClairTableau{
            generateur::LibellesDonneesDossier(fondation::Fondation(), messages_), contexte_.modele},
        messages_);
    messages_.BoiteMessage(enClair.texte, enClair.titre, fondation::Messages::Icone::Information);
}

void FrmTexte::AfficherAideTotal() {
    messages_.AfficherBulle(u"Aide pour l'édition d'une ligne de total"_s,
                            u"Une formule complexe peut être composée de valeurs constantes et de fonctions "
                            u"comme dans tout tableur "
                            "évolué. Ex: (150 + COS(45)) * 10^4."_s,
                            u"La formule peut également prendre en compte les valeurs d'une ligne n du "
                            u"tableau grâce au mot clé LGn ( n "
                            "= numéro de la ligne ). Ex: 50+LG3.\rSi la ligne de valeurs à prendre en compte "
                            "n'est pas présente dans le "
                            "tableau, cliquez le bouton \"Insérer une ligne en fin de formule\" pour "
                            "sélectionner une série de donnée "
                            "directement dans un arbre de choix."_s,
                            fondation::Messages::Style::Aide);
}

void FrmTexte::InsererTermeFormule() {
    OuvertureTotaliser ouverture;
    // Offers the same rows as the simple formula, the permitted ones that PreparerValeur put in
    // the list.
    for (int i = 0; i < ComboLigne1->count(); ++i)
        ouverture.lignes << ComboLigne1->itemText(i);
    const modeles_tableaux::ModeleTableau* modele = contexte_.modele;
    // Captures the model's pointer by value, and gives an empty label when there is no model.
    ouverture.libelleLigne = [modele](int n) {
        return modele ? modele->Ligne(n).Libelles[1].Texte : QString();
    };
    // Points to this dialog's own copy of the series, which lives longer than the dialog opened
    // here.
    ouverture.maitre = &maitre_;
    // Each term goes to the end of the formula, whatever the caret's position.
    ouverture.inserer = [this](const QString& terme) {
        txtFormuleTot->setText(txtFormuleTot->text() + terme);
    };
    // A QPointer turns null when the dialog is destroyed. Loading may give none, and the dialog
    // may be gone when exec returns, so it is tested both before and after.
    QPointer<FrmTotaliser> dialogue =
        habillage_ui::RegistreFenetres::Charger<FrmTotaliser>(std::move(ouverture));
    if (!dialogue) return;
    fondation_ui::PremierPlan(dialogue);
    dialogue->exec();
    if (dialogue) habillage_ui::RegistreFenetres::Decharger(dialogue.data());
}

void FrmTexte::InsererValeurKalvo() {
    // The insertion is a function given to the constructor and may be empty; calling it then would
    // throw, so the user gets a message instead.
    if (!insererValeur_) {
        habillage_ui::SignalerPasEncoreDisponible(messages_, u"L'insertion d'une donnée Kalvo"_s);
        return;
    }
    // The kind of table is kept within 0 to 3, and the selected text is passed on as a code, so
    // that the function can tell what is selected.
    insererValeur_(*RtbNote, std::clamp(contexte_.typeTableau, 0, 3),
                   modeles_tableaux::CodeSelectionCellule(RtbNote->textCursor().selectedText()));
}

// Shows the guide's page for the node chosen in the tree. The guide's folder is tested first, then
// the page's file when its path is a local one.
void FrmTexte::AfficherApercuTableau() {
    const QString repGuide = fondation::Fondation().Dossiers.RepGuide;
    const QString page = modeles_tableaux::ApercuTableauPredefini(
        fondation_ui::CleDElement(TreeViewSeriesS->currentItem()), repGuide, messages_);
    if (repGuide.isEmpty()) {
        habillage_ui::IndiquerGuideNonDisponible(messages_);
        return;
    }
    // The guide online is opened at its address; installed with the program, when its page is
    // there.
    if (page.startsWith(u'/') && !QFileInfo(page).isFile()) {
        messages_.AfficherBulle(u"Aperçu du tableau impossible"_s,
                                u"La page du guide Quiltar \""_s + fondation::CheminAbrege(page) +
                                    u"\" est introuvable."_s,
                                u"Vérifiez que le guide Quiltar est installé avec le programme."_s,
                                fondation::Messages::Style::Erreur);
        return;
    }
    habillage_ui::OuvrirAdresseOuLIndiquer(
        this, messages_, page, u"Aperçu du tableau impossible à ouvrir"_s,
        u"La page du guide Quiltar n'a pas pu être ouverte dans le navigateur du bureau."_s);
}

// A snapshot of the controls, shared by Valider and by the saving of a column. It reads hidden
// controls as well; typeLigne and plusieursColonnes tell which parts count.
modeles_tableaux::DialogueCellule FrmTexte::Etat() const {
    modeles_tableaux::DialogueCellule d;
    d.texte = RtbNote->toPlainText();
    d.format = FormatEditeur();
    d.plusieursColonnes = PlusieursColonnes();
    d.colonne = d.plusieursColonnes ? ComboChoixColLbl->currentIndex() + 1 : 1;
    d.typeLigne = typeLigne_;
    modeles_tableaux::ChoixValeurCellule& v = d.valeur;
    // A list with no selection has index -1, which is raised to 0, its first entry.
    v.presentation = std::max(0, ComboType->currentIndex());
    v.titre1 = txtCol1->text();
    v.titre2 = txtCol2->text();
    v.cleNoeud = fondation_ui::CleDElement(TreeViewSeriesS->currentItem());
    v.decimales = std::max(0, ComboNbDecimal->currentIndex());
    v.affichage = std::max(0, ComboAffTjsLigneVide->currentIndex());
    v.annee = std::max(0, ComboAnnee->currentIndex());
    v.formuleComplexe = OngletTotal->currentIndex() == 1;
    // With no row chosen the text is empty and gives 0, which means no row; decoding likewise
    // selects rows above 0 only.
    v.ligne1 = ComboLigne1->currentText().toInt();
    v.ligne2 = ComboLigne2->currentText().toInt();
    const int op = ComboOperateur->currentIndex();
    // The list's "x", at position 2, is stored as "*". With nothing chosen the operator keeps its
    // null value.
    if (op >= 0) v.operateur = u"+-*/"_s.at(op);
    v.formule = txtFormuleTot->text();
    // -1 says that the node has no such variant; otherwise a choice left in a hidden list could be
    // stored with a row it does not concern.
    v.ancienNouveau = variantes_.ancienNouveau ? ComboAncNvx->currentIndex() : -1;
    v.typePlanFinan = variantes_.planFinan ? cboTypePlanFinan->currentIndex() : -1;
    return d;
}

// Hands the whole definition over to be checked and stored, and closes only when it is accepted.
// After a refusal the window stays open with what the user entered.
void FrmTexte::Valider() {
    if (!contexte_.modele) return;
    modeles_tableaux::DialogueCellule d = Etat();
    // The text on screen belongs to the column shown, which may differ from the list's choice. The
    // other columns have been kept in edition_ as the focus moved.
    if (edition_.ColonneEditee == 1 && d.plusieursColonnes) d.colonne = std::max(1, colonneAffichee_);
    if (!modeles_tableaux::ValiderDefinitionCellule(edition_, *contexte_.modele, d, arbre_, messages_,
                                                    questions_)) {
        // A refused formula leaves its validation at hand.
        if (typeLigne_ == modeles_tableaux::LigneCalcul) MontrerValidation(true);
        return;
    }
    accept();
}

void FrmTexte::Annuler() {
    Fermer();
}

void FrmTexte::showEvent(QShowEvent* evenement) {
    // The base class goes first, so that the order set below is the last one applied.
    habillage_ui::FenetreHabillee::showEvent(evenement);
    // The reading order takes the tall series tree for one row with everything beside it, the
    // decimals under the preview included, and reads that row left to right: the decimals' panel
    // starts left of the preview. The preview comes first, right after the tree.
    if (ArbreValeurs()) setTabOrder(TreeViewSeriesS, RtbNote);
}

// Handles two moments: Return typed in the text, and focus changes that save the column being
// edited. No event is stopped here: each goes on to the base class, so the message about Return is
// a warning only.
bool FrmTexte::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == RtbNote) {
        if (evenement->type() == QEvent::KeyPress) {
            const auto* touche = static_cast<QKeyEvent*>(evenement);
            if ((touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) && !RtbNote->isReadOnly())
                messages_.AfficherBulle(
                    u"Touche <Entrée> incorrecte."_s,
                    u"Les sauts à la ligne seront supprimés à l'insertion."_s,
                    u"Dans le cas d'un commentaire, pour résoudre le problème, insérer plusieurs lignes de "
                    "commentaire dans le tableau."_s,
                    fondation::Messages::Style::Erreur);
        } else if (evenement->type() == QEvent::FocusOut) {
            // Saved as the focus leaves, because a click on the insertion button takes it out of
            // the text; the position remains known to the insertion service.
            insertion::Insertion().PositionCurseurCellule = RtbNote->textCursor().selectionStart();
            if (PlusieursColonnes() && edition_.ColonneEditee == 1) {
                // The entries quote the texts, so the list is rebuilt to show the new one.
                // Rebuilding moves the selection to the first entry, and the position noted here
                // brings it back without reloading the column.
                const int position = ComboChoixColLbl->currentIndex();
                MemoriserColonne();
                RemplirChoixColonnes();
                ComboChoixColLbl->setCurrentIndex(position);
            }
        }
    } else if (objet == ComboChoixColLbl && evenement->type() == QEvent::FocusIn) {
        // Saves the column on screen before the user can pick another one, whose text would
        // replace it.
        MemoriserColonne();
    }
    return habillage_ui::FenetreHabillee::eventFilter(objet, evenement);
}

} // namespace modeles_tableaux_ui
