/*
 * Lets the user copy templates and documents between a folder of their choice and the program's
 * own folders, and delete, open, convert or rename them. The mode, the current tab and the typed
 * path together determine a source and a destination; RemplirOnglet lists both and shows them in
 * the two grids. Rows of a grid match source_ or destination_ by index, so a list and its grid
 * must be refilled together. Changing the path or the tab refills through signals, whereas a
 * change of mode needs an explicit refill. File operations take their folders from CotesCourantes
 * when they run.
 */
#include "FrmTrfMdl.h"

#include "FrmChgExtDoc.h"
#include "FrmExplor.h"
#include "FrmOutils.h"
#include "foundation/Chemins.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/pilotes/EnregistrementSous.h"
#include "foundation/ui/OngletsClavier.h"
#include "foundation/ui/OutilsFenetres.h"
#include "generator/majdoc/FichierDocument.h"
#include "generator/ui/ArbreDossiers.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace documents_ui {

namespace {

constexpr int Largeur = 10300;
constexpr int Hauteur = 8500;
// The chosen folder's row, under the banner.
constexpr int TopDossier = 700;
// Its buttons: "..." and, when copying, "=" after it, both before the help picture.
constexpr int LargeurBoutonDossier = 325;
constexpr int EcartBoutonsDossier = 95;
// The sides' captions; the right one ends before the help picture, which lies at the row's end.
constexpr int LeftCoteSource = 180;
constexpr int LeftCoteDest = 5280;
constexpr int LargeurCoteSource = 4900;
// 10300 - 720 - 100 - 5280 leaves 4200, so the right caption stops at 9480.
constexpr int LargeurCoteDest = Largeur - 720 - 100 - LeftCoteDest;
constexpr int TopGrilles = 1620;
constexpr int HauteurCadres = 4700;
// The list buttons follow the frames: 1620 + 4700 + 90 = 6410. The check box is placed 480 lower
// still, at 6890, which must stay above TopBoutons.
constexpr int TopBoutonsListes = TopGrilles + HauteurCadres + 90;
constexpr int TopBoutons = 7450;

// This array, ListesSource and EntetesNom share one order, and Onglet() turns the tab's index plus
// one into the enumeration. Adding or moving a tab means changing the three arrays, the
// enumeration and the clamp in Onglet() together.
const char16_t* const Onglets[] = {u"Modèles de Tableau", u"Modèles de Graphique", u"Modèles de Document",
                                   u"Documents Word"};
const char16_t* const ListesSource[] = {
    u"Liste des modèles de tableau disponibles", u"Liste des modèles de graphique disponibles",
    u"Liste des modèles de document disponibles", u"Liste des documents Word disponibles"};
// On two lines: the name column is narrower than the words on one.
const char16_t* const EntetesNom[] = {u"Nom du modèle\nde tableau", u"Nom du modèle\nde graphique",
                                      u"Nom du modèle\nde document", u"Nom du document\nWord"};

// PlacerDossierChoisi measures the chosen side's caption with these texts and RemplirOnglet writes
// the same texts back, so the path box placed after the caption does not overlap it.
const QString PrefixeSource = QStringLiteral("Répertoire source : ");
const QString PrefixeDest = QStringLiteral("Répertoire dest. : ");

// Auto-default is turned off because a push button in a dialog could otherwise be triggered by
// Enter, for instance while a path is being typed. Callers whose text is a mere sign, such as
// "...", replace the accessible name afterwards.
QPushButton* Bouton(QWidget* parent, const QString& texte, int left, int top, int largeur) {
    auto* bouton = new QPushButton(texte, parent);
    bouton->setAutoDefault(false);
    bouton->setAccessibleName(texte);
    fondation_ui::PlacerControle(bouton, left, top, largeur, 330);
    return bouton;
}

// Both grids have the same three columns: name, type or folder, and tick. RemplirGrille hides the
// third on the destination side. Sorting is not enabled, and must not be without a new mapping,
// because grid rows are used directly as indexes into the lists.
QTableWidget* Grille(QWidget* parent) {
    auto* grille = new QTableWidget(0, 3, parent);
    grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control, however long the list: the arrows move within it.
    grille->setTabKeyNavigation(false);
    grille->setShowGrid(true);
    grille->setStyleSheet(
        QStringLiteral("QTableWidget { gridline-color: rgb(192,192,192); color: rgb(0,0,128); }"));
    grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A header wider than its column ends in "…" rather than being cut on both sides.
    grille->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grille->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    grille->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font: text 15 pixels high gives rows of 21.
    grille->verticalHeader()->setDefaultSectionSize(grille->fontMetrics().height() + 6);
    // The bar stays even for a short list, so the stretched name column keeps its width from one
    // refill to the next.
    grille->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return grille;
}

} // namespace

// The controls come first, then the signal connections, then the mode's layout. Setting the home
// folder at the end fires textChanged, which fills the lists, so whatever RemplirOnglet touches
// must exist by then.
FrmTrfMdl::FrmTrfMdl(fondation::Messages& messages, LiensDocuments liens, fondation::Questions* questions,
                     QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent), questions_(questions), liens_(std::move(liens)) {
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    LabelTitreRef = PoserBandeau(QString(), Largeur, [this] { AfficherAide(); });

    RepSource = new QLabel(PrefixeSource, this);
    fondation_ui::PlacerControle(RepSource, LeftCoteSource, TopDossier + 30, LargeurCoteSource, 285);
    RepDest = new QLabel(PrefixeDest, this);
    fondation_ui::PlacerControle(RepDest, LeftCoteDest, TopDossier + 30, LargeurCoteDest, 285);

    // The box and its two buttons get no final position here: their side depends on the mode, and
    // PlacerDossierChoisi places them when AppliquerMode runs.
    txtChoixRep = new QLineEdit(this);
    txtChoixRep->setAccessibleName(QStringLiteral("Répertoire choisi"));
    cmdChgRep = Bouton(this, QStringLiteral("..."), 0, 0, 325);
    cmdChgRep->setAccessibleName(QStringLiteral("Choisir un répertoire"));
    cmdDestEgalSrc = Bouton(this, QStringLiteral("="), 0, 0, LargeurBoutonDossier);
    cmdDestEgalSrc->setAccessibleName(QStringLiteral("Destination identique à la source"));
    cmdDestEgalSrc->setToolTip(QStringLiteral(
        "Cliquez ce bouton pour que le chemin de destination soit identique au chemin source"));
    OngletModel = new QTabBar(this);
    for (const char16_t* o : Onglets)
        OngletModel->addTab(QString::fromUtf16(o));
    OngletModel->setAccessibleName(QStringLiteral("Onglets des modèles"));
    OngletModel->setDrawBase(false);
    fondation_ui::PlacerControle(OngletModel, 80, TopDossier + 500, 10000, 360);
    OngletModel->setExpanding(false);

    FrameSource = new QGroupBox(this);
    fondation_ui::PlacerControle(FrameSource, 80, TopGrilles, 5000, HauteurCadres);
    FrameDest = new QGroupBox(this);
    fondation_ui::PlacerControle(FrameDest, 5180, TopGrilles, 5040, HauteurCadres);
    // The layouts are created before the grids are added, since layout() returns null on a frame
    // that has none.
    for (QGroupBox* cadre : {FrameSource, FrameDest}) {
        auto* disposition = new QVBoxLayout(cadre);
        disposition->setContentsMargins(4, 4, 4, 4);
    }
    SpreadRef = Grille(FrameSource);
    SpreadRef->setAccessibleName(QStringLiteral("Liste source"));
    FrameSource->layout()->addWidget(SpreadRef);
    RefDisk = Grille(FrameDest);
    RefDisk->setAccessibleName(QStringLiteral("Liste de destination"));
    // Deletion works on the grid's current row, so selecting a single whole row shows the user
    // exactly which entry "Sup. mod." will take.
    RefDisk->setSelectionBehavior(QAbstractItemView::SelectRows);
    RefDisk->setSelectionMode(QAbstractItemView::SingleSelection);
    FrameDest->layout()->addWidget(RefDisk);

    cmdToutTrf = Bouton(this, QStringLiteral("Tout Trf."), 80, TopBoutonsListes, 1100);
    cmdOuvrirDoc = Bouton(this, QStringLiteral("Ouvrir"), 1260, TopBoutonsListes, 1100);
    cmdChgExtension = Bouton(this, QStringLiteral("Convertir"), 2440, TopBoutonsListes, 1200);
    cmdRenommer = Bouton(this, QStringLiteral("Renommer"), 3720, TopBoutonsListes, 1200);
    SupREF = Bouton(this, QStringLiteral("Sup. mod."), 5180, TopBoutonsListes, 1200);
    SupALLREF = Bouton(this, QStringLiteral("Sup. tout"), 6460, TopBoutonsListes, 1200);
    chkDossCopieTab = new QCheckBox(
        QStringLiteral("Classer les copies des tableaux dans un dossier \"Copies - Ajouts\" ( sous-dossier "
                       "d'origine conservé )"),
        this);
    chkDossCopieTab->setAccessibleName(chkDossCopieTab->text());
    chkDossCopieTab->setChecked(true);
    chkDossCopieTab->move(fondation::TwipsVersPixels(180),
                          fondation::TwipsVersPixels(TopBoutonsListes + 480));
    chkDossCopieTab->adjustSize();

    // The right-hand pair is measured back from the window's edge: "Copier" lies at 10300 - 2800 =
    // 7500 and its picture at 9420.
    static constexpr habillage_ui::BoutonEtImage<FrmTrfMdl> Boutons[] = {
        {&FrmTrfMdl::comQuitter, u"Fermer", 1000, &FrmTrfMdl::PictureCroix, u"Fermer.png", 520, TopBoutons,
         &FrmTrfMdl::Fermer},
        {&FrmTrfMdl::comDossierValidation, u"Copier", Largeur - 2800, &FrmTrfMdl::PictureInsereTab,
         u"Puce.png", Largeur - 880, TopBoutons + 60, &FrmTrfMdl::TransfererSelection},
    };
    PoserBoutons(Boutons, TopBoutons);

    txtBasInfo = fondation_ui::PoserInfoBas(this, QString(), 180, Hauteur - 540, Largeur - 360, 285);

    // Connected after the tabs were added: the first addTab makes a tab current and emits
    // currentChanged, which would otherwise run RemplirOnglet before the grids were built.
    connect(txtChoixRep, &QLineEdit::textChanged, this, [this] { RemplirOnglet(); });
    connect(OngletModel, &QTabBar::currentChanged, this, [this] { RemplirOnglet(); });
    fondation_ui::ParcourirOngletsAuClavier(this, OngletModel);
    connect(cmdChgRep, &QPushButton::clicked, this, [this] { ChoisirDossier(); });
    connect(cmdDestEgalSrc, &QPushButton::clicked, this, [this] { DestinationEgaleSource(); });
    connect(cmdToutTrf, &QPushButton::clicked, this, [this] { ToutTransferer(); });
    // The deletion methods leave destination_ and the grid untouched, so both are read again here,
    // whether or not the user went through with the deletion.
    connect(SupREF, &QPushButton::clicked, this, [this] {
        SupprimerSelection();
        RemplirOnglet();
    });
    connect(SupALLREF, &QPushButton::clicked, this, [this] {
        SupprimerTout();
        RemplirOnglet();
    });
    connect(cmdOuvrirDoc, &QPushButton::clicked, this, [this] { OuvrirDocumentSelectionne(); });
    connect(cmdChgExtension, &QPushButton::clicked, this, [this] { OuvrirChangementDocument(false); });
    connect(cmdRenommer, &QPushButton::clicked, this, [this] { OuvrirChangementDocument(true); });

    // The case folder as it lies here, not as Kalvo recorded it.
    dossierCas_ = fondation::CheminDossierSelection(fondation::Fondation(), 0);

    Charger();
    AppliquerMode();
    // There is no "C:\" here: the user's home folder instead.
    txtChoixRep->setText(fondation::AjouterAntislash(QDir::homePath()));
    RemplirOnglet();
}

// A Questions object supplied by the opener takes precedence; it is not owned and must outlive the
// window. Without one, a window-based object is created at the first request and kept for later
// ones.
fondation::Questions& FrmTrfMdl::Question() {
    if (questions_) return *questions_;
    if (!questionsPropres_) questionsPropres_ = std::make_unique<habillage_ui::QuestionsFenetre>(this);
    return *questionsPropres_;
}

// Sets the texts and the layout for mode_ but does not read the folders again. Once the lists have
// been filled, a caller that changes the mode must also see to a refill, as Preparer does.
void FrmTrfMdl::AppliquerMode() {
    const bool copie = mode_ == documents::ModeTransfert::Copie;
    setWindowTitle(copie ? QStringLiteral("Copie de modèle") : QStringLiteral("Ajout de modèle"));
    DefinirTextes(copie ? QStringLiteral("Copie de modèle ou de document")
                        : QStringLiteral("Ajout de modèle ou de document"),
                  copie ? QStringLiteral(" Exporter un modèle ou un document texte")
                        : QStringLiteral(" Importer un modèle de tableau ou de graphique"));
    cmdDestEgalSrc->setVisible(copie);
    PlacerDossierChoisi();
}

void FrmTrfMdl::DefinirTextes(const QString& titre, const QString& info) {
    LabelTitreRef->setText(titre);
    txtBasInfo->setText(info);
    txtBasInfo->setAccessibleName(info.trimmed());
}

// A folder in exportDocumentsDe takes precedence over the requested mode, because that layout
// always copies. Otherwise an unchanged mode needs no work: the constructor has already filled the
// lists for it.
void FrmTrfMdl::Preparer(OuvertureTrfMdl ouverture) {
    if (!ouverture.exportDocumentsDe.isEmpty()) {
        DisposerExportDocuments(ouverture.exportDocumentsDe);
        return;
    }
    // The sides swap with the mode: both lists are read again.
    if (ouverture.mode == mode_) return;
    mode_ = ouverture.mode;
    AppliquerMode();
    RemplirOnglet();
}

void FrmTrfMdl::DisposerExportDocuments(const QString& dossierCas) {
    mode_ = documents::ModeTransfert::Copie;
    // Set before the tab or the path changes, because those signals refill the lists and
    // Dossiers() reads this folder.
    dossierCas_ = dossierCas;
    AppliquerMode();
    // Has to follow AppliquerMode, which writes the general copy texts through the same method.
    DefinirTextes(QStringLiteral("Copie d'un ou plusieurs documents textes"),
                  QStringLiteral(" Exporter un document dans un autre répertoire"));
    // The documents tab alone: no tab strip to reach the others.
    OngletModel->setCurrentIndex(static_cast<int>(documents::OngletTransfert::Documents) - 1);
    // Hiding the strip keeps the user on the documents tab, but Onglet() still reads its current
    // index, so the tab bar must stay alive.
    OngletModel->hide();
    // The case folder on both sides until the user chooses where to export.
    if (txtChoixRep->text() == dossierCas)
        RemplirOnglet();
    else
        txtChoixRep->setText(dossierCas);
}

// Moves the path box and its buttons to the side the user chooses: the destination when copying,
// the source when adding. The opposite side shows the program's folder in a caption of fixed
// width.
void FrmTrfMdl::PlacerDossierChoisi() {
    // The chosen folder sits on its side, after that side's caption in the skin's font.
    const bool copie = mode_ == documents::ModeTransfert::Copie;
    // Copying, the box ends at 6700 + 2325 - 420 = 8605, "..." runs from 8720 to 9045 and "=" from
    // 9140 to 9465. Adding, nothing is held back: the box ends at 4025 and "..." starts at 4140.
    const int leftTexte = copie ? 6700 : 1700;
    QLabel* legende = copie ? RepDest : RepSource;
    // Undoes the setFixedWidth this label received while it was on the other side; otherwise
    // adjustSize could not shrink it to the prefix.
    legende->setMinimumWidth(0);
    legende->setMaximumWidth(QWIDGETSIZE_MAX);
    legende->setText(copie ? PrefixeDest : PrefixeSource);
    legende->adjustSize();
    // A caption wider than planned pushes the box's left edge along. The right edge stays put, so
    // the box narrows instead of running under the buttons.
    const int gauche = std::max(fondation::TwipsVersPixels(leftTexte), legende->geometry().right() + 4);
    // Copying, the box gives "=" its room: the row ends before the help picture.
    const int retrait = copie ? LargeurBoutonDossier + EcartBoutonsDossier : 0;
    txtChoixRep->setGeometry(gauche, fondation::TwipsVersPixels(TopDossier),
                             fondation::TwipsVersPixels(leftTexte + 2325 - retrait) - gauche,
                             fondation::TwipsVersPixels(285));
    fondation_ui::PlacerControle(cmdChgRep, leftTexte + 2440 - retrait, TopDossier - 20, LargeurBoutonDossier,
                                 315);
    // Adding, this is the same place as "...", since nothing is held back then. The two do not
    // clash because AppliquerMode hides "=" in that mode.
    fondation_ui::PlacerControle(cmdDestEgalSrc, leftTexte + 2440, TopDossier - 20, LargeurBoutonDossier,
                                 315);
    (copie ? RepSource : RepDest)
        ->setFixedWidth(fondation::TwipsVersPixels(copie ? LargeurCoteSource : LargeurCoteDest));
}

// The enumeration starts at 1 while the tabs start at 0: index 3 gives 4, the documents. The clamp
// turns the -1 of a bar without a current tab into the first tab.
documents::OngletTransfert FrmTrfMdl::Onglet() const {
    return static_cast<documents::OngletTransfert>(std::clamp(OngletModel->currentIndex(), 0, 3) + 1);
}

documents::DossiersTransfert FrmTrfMdl::Dossiers() const {
    const fondation::DossiersProgramme& d = fondation::Fondation().Dossiers;
    return {d.RepQuiltar, d.RepModelGraph, d.RepModlDocs, dossierCas_};
}

// Worked out afresh on each call rather than stored, so an operation uses the mode, tab and path
// of that moment. The path is trimmed as in RemplirOnglet, so stray blanks do not lead to another
// folder.
documents::CotesTransfert FrmTrfMdl::CotesCourantes() const {
    return documents::Cotes(Onglet(), mode_, txtChoixRep->text().trimmed(), Dossiers());
}

// Reads both folders again and adapts the titles, captions and buttons to the tab. The ticks are
// lost, hence the reset of the "Tout Trf." button first. An empty path or one that is not a folder
// leaves the lists as they were, so they are not emptied while a path is half typed.
void FrmTrfMdl::RemplirOnglet() {
    MarquerToutCoche(false);
    const QString choisi = txtChoixRep->text().trimmed();
    if (choisi.isEmpty() || !QFileInfo(choisi).isDir()) return;
    // Typing "/home/a" sets "/home/a/", whose textChanged runs this method again and fills the
    // lists. The second pass finds the slash and goes on, so the recursion stops there, and
    // returning here avoids listing everything twice.
    if (!choisi.endsWith(u'/')) {
        // Refills through its own change.
        txtChoixRep->setText(choisi + u'/');
        return;
    }
    const documents::OngletTransfert onglet = Onglet();
    const int i = static_cast<int>(onglet) - 1;
    const documents::CotesTransfert cotes = CotesCourantes();
    source_ = documents::ListerCote(onglet, cotes.source, messages_);
    destination_ = documents::ListerCote(onglet, cotes.destination, messages_);
    RemplirGrille(SpreadRef, source_, true);
    RemplirGrille(RefDisk, destination_, false);

    const bool copie = mode_ == documents::ModeTransfert::Copie;
    // This flag shares its name with the namespace. "documents::" still means the namespace,
    // because a name before "::" is never looked up as a variable.
    const bool documents = onglet == documents::OngletTransfert::Documents;
    FrameSource->setTitle(QString::fromUtf16(ListesSource[i]));
    if (copie)
        FrameDest->setTitle(documents ? QStringLiteral("Documents présents sur support de destination")
                                      : QStringLiteral("Modèles présents sur support de destination"));
    else
        FrameDest->setTitle(documents ? QStringLiteral("Documents présents dans le dossier Kalvo")
                                      : QStringLiteral("Modèles présents dans WinKalvo"));
    const QString programme = documents::CoteProgramme(onglet, Dossiers());
    // The documents' program side is the case folder, which is empty while no case is chosen; the
    // caption then says so instead of showing a bare prefix.
    const QString sansCas =
        documents && programme.isEmpty() ? QStringLiteral("aucun dossier Kalvo choisi") : QString();
    QLabel* cote = copie ? RepSource : RepDest;
    const QString texte = (copie ? PrefixeSource : PrefixeDest) + (sansCas.isEmpty() ? programme : sansCas);
    fondation_ui::AfficherAbrege(cote, texte);
    (copie ? RepDest : RepSource)->setText(copie ? PrefixeDest : PrefixeSource);

    // Adding, the check box stays as it is.
    const bool classer =
        copie ? onglet == documents::OngletTransfert::Tableaux : !chkDossCopieTab->isHidden();
    // Adding, the check box's flag comes from isHidden, which reports an explicit hide. isVisible
    // would also be false while the constructor fills the lists of a window not yet shown, and the
    // box would then be hidden for good.
    const std::pair<QWidget*, bool> propres[] = {{cmdRenommer, documents},
                                                 {cmdChgExtension, documents},
                                                 {cmdOuvrirDoc, documents},
                                                 {chkDossCopieTab, classer}};
    // The keyboard goes to the new page's list before the previous page's controls hide: a hidden
    // control hands it on to the next one ("Sup. mod.", "Fermer"), which assistive tools announce.
    for (const auto& [controle, montre] : propres)
        if (!montre && focusWidget() == controle) SpreadRef->setFocus(Qt::TabFocusReason);
    for (const auto& [controle, montre] : propres)
        controle->setVisible(montre);
    SupREF->setText(documents ? QStringLiteral("Sup. doc.") : QStringLiteral("Sup. mod."));
    SupREF->setAccessibleName(SupREF->text());
}

void FrmTrfMdl::RemplirGrille(QTableWidget* grille, const QList<documents::LigneTransfert>& lignes,
                              bool source) {
    const documents::OngletTransfert onglet = Onglet();
    const int i = static_cast<int>(onglet) - 1;
    // Deletes the old items and the header texts, so the labels are set again below and no pointer
    // to an item may be kept across a refill. The three columns themselves remain.
    grille->clear();
    grille->setRowCount(static_cast<int>(lignes.size()));
    grille->setHorizontalHeaderLabels({QString::fromUtf16(EntetesNom[i]),
                                       onglet == documents::OngletTransfert::Tableaux
                                           ? QStringLiteral("Nom du dossier")
                                           : QStringLiteral("Type"),
                                       QStringLiteral("Trf.")});
    const QColor fondNom(253, 234, 206), fondType(224, 224, 224), fondCoche(192, 192, 192);
    for (int r = 0; r < grille->rowCount(); ++r) {
        const documents::LigneTransfert& ligne = lignes[r];
        // The cell shows a trimmed name for reading only. Operations take the LigneTransfert at
        // the same row, never the cell's text.
        auto* nom = new QTableWidgetItem(ligne.nom.trimmed());
        nom->setBackground(fondNom);
        nom->setToolTip(ligne.nom.trimmed());
        auto* type = new QTableWidgetItem(ligne.type);
        type->setBackground(fondType);
        grille->setItem(r, 0, nom);
        grille->setItem(r, 1, type);
        if (source) {
            auto* coche = new QTableWidgetItem;
            // Enabled and checkable is enough for the user to toggle the tick, even though the
            // grid has no edit triggers; the cell can be neither selected nor edited.
            coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            coche->setCheckState(Qt::Unchecked);
            coche->setBackground(fondCoche);
            // A tick shows no text: assistive tools read what it chooses.
            coche->setData(Qt::AccessibleTextRole, QStringLiteral("Transférer ") + ligne.nom.trimmed());
            grille->setItem(r, 2, coche);
        }
    }
    // The name takes what the type and the tick leave.
    grille->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grille->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille->setColumnHidden(2, !source);
    // Sized on a sample text rather than on the contents: if it measures 100 pixels, the column
    // takes 116 whatever the list holds, and the name column gets the rest.
    grille->setColumnWidth(1,
                           grille->fontMetrics().horizontalAdvance(QStringLiteral("Rich Text Format")) + 16);
    if (source)
        grille->setColumnWidth(2, grille->fontMetrics().horizontalAdvance(QStringLiteral("Trf.")) + 24);
    // Gives the buttons that act on the current row a target straight after a refill. An empty
    // list has no current row, and LigneActive then returns null.
    if (grille->rowCount() > 0) grille->setCurrentCell(0, 0);
    // Going to the first row must not leave the names scrolled sideways.
    grille->horizontalScrollBar()->setValue(0);
}

void FrmTrfMdl::ToutTransferer() {
    if (SpreadRef->rowCount() == 0) return;
    // Alternates between ticking and clearing the whole list: the first click after a refill ticks
    // every row and the next one clears them. toutCoche_ remembers this button's last action and
    // ignores ticks made by hand, so those do not change its caption.
    const bool cocher = !toutCoche_;
    for (int r = 0; r < SpreadRef->rowCount(); ++r)
        if (QTableWidgetItem* coche = SpreadRef->item(r, 2))
            coche->setCheckState(cocher ? Qt::Checked : Qt::Unchecked);
    MarquerToutCoche(cocher);
}

void FrmTrfMdl::MarquerToutCoche(bool coche) {
    toutCoche_ = coche;
    cmdToutTrf->setText(coche ? QStringLiteral("Rien Trf.") : QStringLiteral("Tout Trf."));
}

void FrmTrfMdl::TransfererSelection() {
    if (Question().Demander(QStringLiteral("Voulez-vous transférer les modèles sélectionnés ?"),
                            QStringLiteral("Transfert de modèles"), fondation::Questions::Boutons::OuiNon,
                            fondation::Reponse::Oui,
                            fondation::Questions::Icone::Aucune) != fondation::Reponse::Oui)
        return;
    QList<documents::LigneTransfert> cochees;
    // Remembers the grid row of each ticked line, because the results come back in the order of
    // cochees. With rows 0, 2 and 5 ticked, the second result belongs to row 2.
    QList<int> rangs;
    for (int r = 0; r < SpreadRef->rowCount() && r < source_.size(); ++r)
        if (SpreadRef->item(r, 2) && SpreadRef->item(r, 2)->checkState() == Qt::Checked) {
            cochees.append(source_[r]);
            rangs.append(r);
        }
    documents::ActionsTransfert actions{messages_, Question(), chkDossCopieTab->isChecked()};
    const documents::CotesTransfert cotes = CotesCourantes();
    const std::vector<documents::ResultatCopie> resultats =
        documents::CopierLignes(Onglet(), cotes, cochees, actions);
    // DossierAbsent is the one result that keeps its tick, so the user can correct the folder and
    // copy again; other results clear it. The lookup relies on CopierLignes returning no more
    // results than lines given.
    for (std::size_t k = 0; k < resultats.size(); ++k)
        if (resultats[k] != documents::ResultatCopie::DossierAbsent)
            SpreadRef->item(rangs[static_cast<int>(k)], 2)->setCheckState(Qt::Unchecked);
    // Only the destination is listed again: the ticks left show what was not copied.
    destination_ = documents::ListerCote(Onglet(), cotes.destination, messages_);
    RemplirGrille(RefDisk, destination_, false);
    MarquerToutCoche(false);
}

// The pointer leads into source_ or destination_ and must not be used after RemplirOnglet has
// replaced those lists. Null means that no row is current.
const documents::LigneTransfert*
FrmTrfMdl::LigneActive(QTableWidget* grille, const QList<documents::LigneTransfert>& lignes) const {
    const int r = grille->currentRow();
    if (r < 0 || r >= lignes.size()) return nullptr;
    return &lignes[r];
}

void FrmTrfMdl::SupprimerSelection() {
    const documents::LigneTransfert* ligne = LigneActive(RefDisk, destination_);
    if (!ligne) return;
    documents::ActionsTransfert actions{messages_, Question(), chkDossCopieTab->isChecked()};
    documents::SupprimerLigne(Onglet(), CotesCourantes().destination, *ligne, actions);
}

void FrmTrfMdl::SupprimerTout() {
    documents::ActionsTransfert actions{messages_, Question(), chkDossCopieTab->isChecked()};
    // Works from the lines last listed in destination_, on whichever side is the destination: the
    // chosen folder when copying, the program's folder when adding.
    documents::SupprimerToutesLignes(Onglet(), CotesCourantes().destination, destination_, actions);
}

void FrmTrfMdl::DestinationEgaleSource() {
    // The source's folder itself, never its caption: without a case the documents have none.
    if (const QString source = CotesCourantes().source; !source.isEmpty()) txtChoixRep->setText(source);
}

// The chosen path goes into the text box, whose change refills the lists, so nothing is read again
// here. A wrong path brings up a message, yet the chooser still opens so that the user can pick
// another.
void FrmTrfMdl::ChoisirDossier() {
    if (!habillage_ui::RegistreFenetres::Existe<FrmExplor>()) {
        habillage_ui::SignalerPasEncoreDisponible(messages_, QStringLiteral("Le choix d'un répertoire"));
        return;
    }
    const QString actuel = txtChoixRep->text().trimmed();
    if (!QFileInfo(actuel).isDir())
        messages_.AfficherBulle(QStringLiteral("Erreur :  chemin du répertoire mal renseigné"),
                                QStringLiteral("Le chemin \"") + actuel +
                                    QStringLiteral("\" est introuvable."),
                                QStringLiteral("Cliquez le bouton \"...\" pour choisir un chemin valide."),
                                fondation::Messages::Style::Erreur);
    OuvertureExplor ouverture;
    ouverture.chemin = actuel;
    ouverture.questions = &Question();
    ouverture.choisir = [this](const QString& chemin) { txtChoixRep->setText(chemin); };
    // A guarded pointer, because the dialog may be destroyed while exec() runs; it is unloaded
    // afterwards only if it still exists.
    QPointer<FrmExplor> choix = habillage_ui::RegistreFenetres::Charger<FrmExplor>(std::move(ouverture));
    if (!choix) return;
    fondation_ui::PremierPlan(choix);
    choix->exec();
    if (choix) habillage_ui::RegistreFenetres::Decharger(choix.data());
}

void FrmTrfMdl::OuvrirDocumentSelectionne() {
    const documents::LigneTransfert* ligne = LigneActive(SpreadRef, source_);
    if (!ligne || Onglet() != documents::OngletTransfert::Documents) return;
    // Folder and file name are joined without a separator, so the source folder has to end with
    // one.
    majdoc::OuvrirDocumentDansEditeur(CotesCourantes().source + ligne->fichier, liens_.Pilotes(), messages_);
}

// One dialog serves both buttons: renommer selects renaming or conversion, and the RTF notice
// comes up for conversion alone. Outside the documents tab, or without a current row, nothing
// happens.
void FrmTrfMdl::OuvrirChangementDocument(bool renommer) {
    const documents::LigneTransfert* ligne = LigneActive(SpreadRef, source_);
    if (!ligne || Onglet() != documents::OngletTransfert::Documents) return;
    if (!habillage_ui::RegistreFenetres::Existe<FrmChgExtDoc>()) {
        habillage_ui::SignalerPasEncoreDisponible(messages_,
                                                  renommer ? QStringLiteral("Le renommage d'un document")
                                                           : QStringLiteral("La conversion d'un document"));
        return;
    }
    if (!renommer) pilotes::AvertirFormatRTF(messages_);
    OuvertureChgExtDoc ouverture;
    ouverture.renommer = renommer;
    ouverture.dossier = CotesCourantes().source;
    ouverture.fichier = ligne->fichier;
    ouverture.questions = &Question();
    // Lets the dialog refresh the lists while it is still open. That replaces source_, so ligne is
    // read before exec() and must not be used after it.
    ouverture.remplir = [this] { RemplirOnglet(); };
    QPointer<FrmChgExtDoc> dialogue =
        habillage_ui::RegistreFenetres::Charger<FrmChgExtDoc>(std::move(ouverture));
    if (!dialogue) return;
    fondation_ui::PremierPlan(dialogue);
    dialogue->exec();
    if (dialogue) habillage_ui::RegistreFenetres::Decharger(dialogue.data());
}

void FrmTrfMdl::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Copie ou ajout d'un modèle ou d'un document."),
        QStringLiteral(
            "Grâce à cette fenêtre, vous pouvez importer ( choisir \"AJOUT\" ) ou exporter ( choisir "
            "\"COPIE\" ) des modèles ou des documents Word."),
        QStringLiteral(
            "Choisissez un répertoire de départ ou de destination en cliquant \"...\"\rou "
            "inscrivez-le directement dans le champs prévu à cet effet.\rEnsuite, sélectionnez les "
            "modèles ou documents Word à transférer en les cochant dans la troisième colonne. Enfin, "
            "cliquez le bouton \"Copier\".\rVous pouvez supprimer un ou plusieurs modèles / documents "
            "Word."),
        fondation::Messages::Style::Aide);
}

} // namespace documents_ui
