/*
 * Builds a two-tab dialog that produces one formula term, either a table row code or a data series
 * code, and hands it to the opener's callback. The constructor lays out the controls, then
 * Preparer must supply the rows, the series tree and the callbacks before there is anything to
 * choose. Each tab keeps its own term in codes_, and switching tabs shows or hides the insert
 * button to match that tab's term. Choices on either tab go through AfficherCode, and Inserer
 * sends the term of the tab in front. Cancelling closes the window without calling the callback.
 */
#include "FrmTotaliser.h"

#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/ArbreClesQt.h"
#include "foundation/ui/OngletsClavier.h"
#include "graph_models/ArbreSeries.h"
#include "graph_models/ui/ArbreSeriesQt.h"
#include "table_models/FormuleCalcul.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace modeles_tableaux_ui {

namespace {

// Layout figures are in twips and are converted to pixels when applied. They stack vertically: the
// tab area ends at 900 + 4100 = 5000, the information bar runs from 5150 to 5435, and the buttons
// start at 5550. Changing one height means checking those below it.
constexpr int Largeur = 8600;
constexpr int Hauteur = 6300;
constexpr int TopBoutons = 5550;
// The tab strip and the frame under it that each tab fills.
constexpr int LeftOnglets = 40;
constexpr int TopOnglets = 900;
constexpr int LargeurOnglets = 8500;
constexpr int HauteurOnglets = 4100;
constexpr int HauteurBarreOnglets = 400;
// The year choice, right of the series tree.
constexpr int LeftAnnees = 3850;
// Starts at 3850 and ends at 8400, just inside the 8500 wide frame.
constexpr int LargeurAnnees = 4550;

// "Insertion du code :" and the term, in each tab's frame.
struct CodeDecrit {
    int left, top;
};
// Index 0 is the row tab and index 1 the series tab, the same numbering as lblAvantCode, lblCode,
// codes_ and the tab bar.
constexpr CodeDecrit Codes[] = {{400, 2700}, {LeftAnnees, 2750}};

// The order gives the button ids and the positions in OptionQuelleAnnee, and ChoisirSerie reads
// position 1 as the preceding year and position 2 as the fixed year. Reordering the texts alone
// would make the labels lie.
constexpr const char16_t* TextesAnnees[] = {u"Valeur de l'année en cours ( par défaut )",
                                            u"Valeur de l'année précédent l'année en cours",
                                            u"Valeur de l'année"};

// Both tab frames occupy the same rectangle, starting at 1300 under the tab strip and 3700 high,
// so ChoisirOnglet must keep just one of them visible.
QFrame* Cadre(QWidget* parent) {
    auto* cadre = new QFrame(parent);
    cadre->setFrameShape(QFrame::StyledPanel);
    fondation_ui::PlacerControle(cadre, LeftOnglets, TopOnglets + HauteurBarreOnglets, LargeurOnglets,
                                 HauteurOnglets - HauteurBarreOnglets);
    return cadre;
}

} // namespace

// Nested in the dialog class so that its tables can hold pointers to the dialog's private members,
// which lets the constructor create controls in a loop.
struct FrmTotaliser::Disposition {
    static constexpr habillage_ui::BoutonEtImage<FrmTotaliser> Boutons[] = {
        {&FrmTotaliser::comAnnuler, u"     Annuler", 720, &FrmTotaliser::PictureCroix, u"Fermer.png", 360,
         TopBoutons, &FrmTotaliser::Annuler},
        {&FrmTotaliser::comInsererLG, u"    Insérer", Largeur - 2520, &FrmTotaliser::PictureInsererLG,
         u"Puce.png", Largeur - 660, TopBoutons + 60, &FrmTotaliser::Inserer},
    };

    struct LibelleDecrit {
        QLabel* FrmTotaliser::*membre;
        bool serie; // in the series frame, else in the row frame
        const char16_t* texte;
        int left, top, largeur, hauteur;
    };
    // The notice that no row is available overlaps the two label lines of the row (1250 to 2150
    // against 1300 to 2200). They can share the space because the notice shows when the row list
    // is empty and the others when a row is selected.
    static constexpr LibelleDecrit Libelles[] = {
        {&FrmTotaliser::lblTitre1, false, u"Choix d'une ligne du tableau :", 150, 150, 4000, 300},
        {&FrmTotaliser::Label1, false, u"Ligne numéro", 400, 680, 1400, 300},
        {&FrmTotaliser::lblAvantLibelle, false, u"Libellé de la ligne sélectionnée :", 400, 1300, 7800, 300},
        {&FrmTotaliser::lblLibelleLigne, false, u"", 700, 1600, 7500, 600},
        {&FrmTotaliser::lblAucuneLigne, false,
         u"Aucune ligne du tableau avant cette ligne de calcul ne peut être prise en compte dans le calcul ! "
         u"  "
         u"Utiliser le deuxième onglet pour choisir une série de données.",
         400, 1250, 7800, 900},
        {&FrmTotaliser::lblTitre2, true, u"Choix d'une série de données :", 150, 150, 4000, 300},
    };
};

FrmTotaliser::FrmTotaliser(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(u" Edition d'une formule de calcul"_s);
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    LabelTitre = PoserBandeau(u"- Sélection d'une série de données à calculer -"_s, Largeur,
                              [this] { AfficherAide(); });

    OngletChoixTypeLG = new QTabBar(this);
    OngletChoixTypeLG->addTab(u"Ligne du tableau"_s);
    OngletChoixTypeLG->addTab(u"Série de données"_s);
    OngletChoixTypeLG->setAccessibleName(u"Type de donnée : ligne du tableau ou série de données"_s);
    fondation_ui::PlacerControle(OngletChoixTypeLG, LeftOnglets, TopOnglets, LargeurOnglets,
                                 HauteurBarreOnglets);
    fondation_ui::StyleOnglets(OngletChoixTypeLG, {});
    FrameLigneTab = Cadre(this);
    FrameArbreSeries = Cadre(this);

    for (const Disposition::LibelleDecrit& l : Disposition::Libelles) {
        auto* libelle = new QLabel(QString::fromUtf16(l.texte), l.serie ? FrameArbreSeries : FrameLigneTab);
        // Wrapping is for texts given more than one line of height, here the row's label (600) and
        // the notice (900).
        libelle->setWordWrap(l.hauteur > 300);
        libelle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        fondation_ui::PlacerControle(libelle, l.left, l.top, l.largeur, l.hauteur);
        // Stores the new label in the dialog field the table entry points to; the code below
        // relies on those fields being filled by this loop.
        this->*l.membre = libelle;
    }
    for (QLabel* titre : {lblTitre1, lblTitre2}) {
        QFont police = titre->font();
        police.setBold(true);
        titre->setFont(police);
    }
    ComboNumLigne = new QComboBox(FrameLigneTab);
    ComboNumLigne->setAccessibleName(u"Ligne numéro"_s);
    fondation_ui::PlacerControle(ComboNumLigne, 1850, 630, 1000, 0);
    // The list is still empty here, so ChoisirLigne cannot run before the labels and buttons it
    // touches exist.
    connect(ComboNumLigne, &QComboBox::currentIndexChanged, this, [this](int) { ChoisirLigne(); });

    for (std::size_t i = 0; i < std::size(Codes); ++i) {
        QWidget* cadre = i == 0 ? FrameLigneTab : FrameArbreSeries;
        auto* avant = new QLabel(u"Insertion du code :"_s, cadre);
        fondation_ui::PlacerControle(avant, Codes[i].left, Codes[i].top, 2000, 300);
        auto* code = new QLabel(cadre);
        QFont police = code->font();
        police.setBold(true);
        code->setFont(police);
        code->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The row tab puts the code beside its caption. The series tab has only the column right
        // of the tree, so there the code goes 300 lower, on its own line.
        if (i == 0)
            fondation_ui::PlacerControle(code, Codes[i].left + 2000, Codes[i].top, 5500, 300);
        else
            fondation_ui::PlacerControle(code, Codes[i].left, Codes[i].top + 300, LargeurAnnees, 300);
        lblAvantCode[i] = avant;
        lblCode[i] = code;
    }
    // Set directly on the label and not through AfficherCode, so this placeholder never becomes a
    // term that Inserer could send.
    lblCode[0]->setText(u"LG( > non défini < )"_s);
    // Nothing is chosen yet. ChoisirLigne and ChoisirSerie reveal the code captions once they have
    // a term.
    for (QWidget* w : {static_cast<QWidget*>(lblAvantLibelle), static_cast<QWidget*>(lblLibelleLigne),
                       static_cast<QWidget*>(lblAucuneLigne), static_cast<QWidget*>(lblAvantCode[0]),
                       static_cast<QWidget*>(lblAvantCode[1]), static_cast<QWidget*>(lblCode[0]),
                       static_cast<QWidget*>(lblCode[1])})
        w->hide();

    TreeViewSeriesS = new QTreeWidget(FrameArbreSeries);
    TreeViewSeriesS->setAccessibleName(u"Séries de données"_s);
    modeles_graphiques_ui::ConfigurerArbre(*TreeViewSeriesS);
    // Spans 150 to 3700, leaving a gap of 150 before the year column at 3850.
    fondation_ui::PlacerControle(TreeViewSeriesS, 150, 530, LeftAnnees - 300, 2950);
    connect(TreeViewSeriesS, &QTreeWidget::itemClicked, this, [this] { CliquerNoeud(); });
    fondation_ui::SuivreClavier(TreeViewSeriesS, [this](QTreeWidgetItem*) { ChoisirSerie(); });
    connect(TreeViewSeriesS, &QTreeWidget::itemDoubleClicked, this, [this] { DoubleCliquerNoeud(); });

    auto* groupe = new QButtonGroup(this);
    for (std::size_t i = 0; i < OptionQuelleAnnee.size(); ++i) {
        auto* option = new QRadioButton(QString::fromUtf16(TextesAnnees[i]), FrameArbreSeries);
        fondation_ui::PlacerControle(option, LeftAnnees, 530 + static_cast<int>(i) * 450, LargeurAnnees, 330);
        groupe->addButton(option, static_cast<int>(i));
        OptionQuelleAnnee[i] = option;
    }
    // On screen the sentence is split between the button, the year list and the label below, so
    // the accessible name carries it whole.
    OptionQuelleAnnee[2]->setAccessibleName(u"Valeur de l'année ( pour toutes les colonnes )"_s);
    // Shrinks the button to its text before its right edge is used to place the year list. At its
    // full width of 4550 the list would start at about 8500, the edge of the frame.
    OptionQuelleAnnee[2]->adjustSize();
    // idClicked follows user clicks only; the setChecked calls elsewhere do not recompute the
    // term.
    connect(groupe, &QButtonGroup::idClicked, this, [this](int) { ChoisirSerie(); });
    ComboAnneeValeur = new QComboBox(FrameArbreSeries);
    ComboAnneeValeur->setAccessibleName(u"Année d'étude"_s);
    ComboAnneeValeur->move(OptionQuelleAnnee[2]->geometry().right() + fondation::TwipsVersPixels(100),
                           OptionQuelleAnnee[2]->y() - fondation::TwipsVersPixels(15));
    ComboAnneeValeur->resize(fondation::TwipsVersPixels(700), ComboAnneeValeur->sizeHint().height());
    auto* colonnes = new QLabel(u"( pour toutes les colonnes )"_s, FrameArbreSeries);
    fondation_ui::PlacerControle(colonnes, LeftAnnees + 300, 530 + 2 * 450 + 380, LargeurAnnees - 300, 300);
    // Entries run from 0 to 9, so an entry's index equals its number.
    for (int i = 0; i <= 9; ++i)
        ComboAnneeValeur->addItem(QString::number(i));
    // activated is emitted for a user's choice, even of the entry already shown, and not for
    // setCurrentIndex. Setting the default below therefore does not switch the option to the fixed
    // year.
    connect(ComboAnneeValeur, &QComboBox::activated, this, [this](int) { ChoisirAnneeValeur(); });

    txtBasInfo = fondation_ui::PoserInfoBas(
        this, u" Edition du code d'une donnée à insérer en fin de formule"_s, LeftOnglets,
        TopOnglets + HauteurOnglets + 150, LargeurOnglets, 285, u"Information"_s);

    PoserBoutons(Disposition::Boutons, TopBoutons);
    connect(OngletChoixTypeLG, &QTabBar::currentChanged, this, [this](int onglet) { ChoisirOnglet(onglet); });
    fondation_ui::ParcourirOngletsAuClavier(this, OngletChoixTypeLG);
    Charger();

    ComboAnneeValeur->setCurrentIndex(1);
    // Called explicitly because the first tab is already current, so no currentChanged signal
    // would set up the frames and the insert button.
    ChoisirOnglet(0);
    OptionQuelleAnnee[0]->setChecked(true);
}

// Resets the dialog for a new opening. The label and insertion callbacks are kept in ouverture_
// and called later, so whatever they refer to must stay alive while the dialog is in use.
void FrmTotaliser::Preparer(OuvertureTotaliser ouverture) {
    ouverture_ = std::move(ouverture);
    const QStringList& lignes = ouverture_.lignes;
    {
        // Clearing and refilling would otherwise trigger ChoisirLigne on intermediate states. The
        // ChoisirOnglet call at the end runs it once on the finished list.
        const QSignalBlocker bloque(ComboNumLigne);
        ComboNumLigne->clear();
        ComboNumLigne->addItems(lignes);
        // Selects the first row, or -1 for an empty list, which ChoisirLigne treats as no choice.
        ComboNumLigne->setCurrentIndex(lignes.isEmpty() ? -1 : 0);
    }
    lblAucuneLigne->setVisible(lignes.isEmpty());
    static const fondation::ArbreCles aucun;
    // Without a master tree an empty one is used, so the series of an earlier opening do not
    // remain on display.
    modeles_graphiques_ui::AfficherArbreSeries(
        *TreeViewSeriesS, modeles_graphiques::CopierArbreSeries(
                              ouverture_.maitre ? *ouverture_.maitre : aucun, QString(), false));
    // Forgets the series term of the previous opening, so the series tab shows no insert button
    // until a series is chosen.
    AfficherCode(1, QString());
    OngletChoixTypeLG->setCurrentIndex(0);
    // setCurrentIndex emits nothing when the first tab is already in front, so the row and button
    // state is refreshed directly.
    ChoisirOnglet(0);
    OptionQuelleAnnee[0]->setChecked(true);
}

// Keeps the stored term and the displayed one identical; Inserer reads the stored one.
void FrmTotaliser::AfficherCode(std::size_t onglet, const QString& code) {
    codes_[onglet] = code;
    lblCode[onglet]->setText(code);
}

void FrmTotaliser::MontrerInsertion(bool visible) {
    comInsererLG->setVisible(visible);
    PictureInsererLG->setVisible(visible);
}

// The row tab recomputes its term from the current selection, while the series tab relies on the
// term kept in codes_[1], so a chosen series survives a trip to the other tab.
void FrmTotaliser::ChoisirOnglet(int onglet) {
    FrameLigneTab->setVisible(onglet == 0);
    FrameArbreSeries->setVisible(onglet == 1);
    if (onglet == 0)
        ChoisirLigne();
    else
        MontrerInsertion(!codes_[1].isEmpty());
}

// The term is "LG" followed by the selected text, so row "12" gives "LG12" and the label callback
// receives 12. With no selection codes_[0] is left as it was, but the hidden button keeps Inserer
// from sending it.
void FrmTotaliser::ChoisirLigne() {
    const bool choisie = ComboNumLigne->currentIndex() >= 0;
    if (choisie) {
        AfficherCode(0, u"LG"_s + ComboNumLigne->currentText());
        lblLibelleLigne->setText(ouverture_.libelleLigne
                                     ? ouverture_.libelleLigne(ComboNumLigne->currentText().toInt())
                                     : QString());
    }
    for (QWidget* w : {static_cast<QWidget*>(lblAvantLibelle), static_cast<QWidget*>(lblLibelleLigne),
                       static_cast<QWidget*>(lblAvantCode[0]), static_cast<QWidget*>(lblCode[0])})
        w->setVisible(choisie);
    // The series tab keeps its own button state.
    if (OngletChoixTypeLG->currentIndex() == 0) MontrerInsertion(choisie);
}

// Rebuilds the series term from the current node and the year option. Three outcomes matter: no
// value leaves the previous term in place, an empty term clears it and hides the button, and any
// other text is shown and can be inserted.
void FrmTotaliser::ChoisirSerie() {
    const QTreeWidgetItem* noeud = TreeViewSeriesS->currentItem();
    if (!noeud) return;
    const modeles_tableaux::AnneeTerme annee =
        OptionQuelleAnnee[1]->isChecked()   ? modeles_tableaux::AnneeTerme::Precedente
        : OptionQuelleAnnee[2]->isChecked() ? modeles_tableaux::AnneeTerme::Fixe
                                            : modeles_tableaux::AnneeTerme::EnCours;
    // The year list's text is passed whichever option is checked; the annee argument tells which
    // case applies.
    const std::optional<QString> terme = modeles_tableaux::TermeSerieFormule(
        fondation_ui::CleDElement(noeud), annee, ComboAnneeValeur->currentText());
    // A key that is not a series key changes nothing.
    if (!terme) return;
    AfficherCode(1, *terme);
    const bool serie = !terme->isEmpty();
    lblAvantCode[1]->setVisible(serie);
    lblCode[1]->setVisible(serie);
    if (OngletChoixTypeLG->currentIndex() == 1) MontrerInsertion(serie);
}

// The current item is moved before ChoisirSerie runs, since that method reads the term from the
// tree's current item. A root without children stays selected.
void FrmTotaliser::CliquerNoeud() {
    QTreeWidgetItem* noeud = TreeViewSeriesS->currentItem();
    // The root stands for nothing: its first child is taken in its place.
    if (noeud && fondation_ui::CleDElement(noeud) == u"Racine" && noeud->childCount() > 0)
        TreeViewSeriesS->setCurrentItem(noeud->child(0));
    ChoisirSerie();
}

// Same effect as a single click: it selects the series but neither inserts the term nor closes the
// dialog.
void FrmTotaliser::DoubleCliquerNoeud() {
    CliquerNoeud();
}

// Picking a year implies the fixed year option. Checking it from code emits no idClicked, hence
// the direct call to ChoisirSerie.
void FrmTotaliser::ChoisirAnneeValeur() {
    OptionQuelleAnnee[2]->setChecked(true);
    ChoisirSerie();
}

// The hidden state set by MontrerInsertion serves as the test that the front tab has a term. With
// no insertion callback the dialog still closes as accepted.
void FrmTotaliser::Inserer() {
    // Only a term shown can be inserted.
    if (comInsererLG->isHidden()) return;
    const QString code = codes_[OngletChoixTypeLG->currentIndex() == 1 ? 1 : 0];
    if (ouverture_.inserer) ouverture_.inserer(code);
    accept();
}

void FrmTotaliser::Annuler() {
    Fermer();
}

void FrmTotaliser::AfficherAide() {
    messages_.AfficherBulle(
        u"Edition d'une ligne de calcul : choix d'une donnée"_s,
        u"Cette fenêtre sert à ajouter en fin de formule le code désignant une série de données."_s,
        u"Le premier onglet permet d'intégrer au calcul une ligne de valeurs du tableau. Il s'agit "
        u"obligatoirement d'une ligne précédent la ligne du calcul !\rMais vous pouvez également utiliser "
        u"une série de données non présente dans le tableau grâce au deuxième onglet, avec un choix "
        u"possible d'une année fixe ou de l'année précédent l'année en cours."_s,
        fondation::Messages::Style::Aide);
}

} // namespace modeles_tableaux_ui
