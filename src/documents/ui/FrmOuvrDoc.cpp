/*
 * Browses folders and opens, deletes or chooses what they hold: templates and documents, or Kalvo
 * cases. One explorer serves every mode; Preparer stores the request and rearranges the controls
 * for it. Whatever changes the folder goes through DefinirDossier, which moves the tree and has
 * Lister refill the list. Chosen cases are written to the program's shared state: slot 0 is the
 * current case, slots from 1 on are those of a comparison table, each with its own tab and summary
 * row. Valider, Ouvrir and Annuler finish by unloading the window.
 */
#include "FrmOuvrDoc.h"

#include "foundation/CheminAbrege.h"
#include "foundation/Chemins.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/ListesFichiers.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/OutilsTexte.h"
#include "foundation/ResolveurFichiers.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/ui/AvisFondation.h"
#include "foundation/ui/OutilsFenetres.h"
#include "generator/majdoc/FichierDocument.h"
#include "generator/ui/ArbreDossiers.h"
#include "generator/ui/FrmBarreProgress.h"
#include "generator/ui/GenerationFenetres.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/cls_Skin.h"
#include "shell/habillage/ui/comSkin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <utility>

namespace documents_ui {

namespace {

// The parent folder of case slot k as a path of this machine: Kalvo and the options may have
// written it as a Windows one.
QString RepDossierIci(const fondation::EtatFondation& etat, std::size_t k) {
    return fondation::CheminKalvo(etat.RepDossier[k], etat.Dossiers.RepKalvo);
}

constexpr int Largeur = 9300;
constexpr int Hauteur = 6750;
constexpr int LeftOnglets = 110;
constexpr int TopOnglets = 1000;
constexpr int LargeurOnglets = 9070;
constexpr int TopCadre = 1500;
// The frame's top once the document tabs are hidden, 200 twips higher than TopCadre.
// CliquerOngletDossiers sets it back to TopCadre, because a comparison has tabs of its own in that
// place.
constexpr int TopCadreSeul = 1300;
constexpr int HauteurCadre = 4560;
// Two lines: a hint beside the date takes two in the window's width.
constexpr int HauteurBarreEtat = 540;

// The explorer's controls, in twips inside FrameLbl.
constexpr int LargeurArbre = 3300;
constexpr int LeftListe = 3420;
// The list takes what the tree and the gap leave: 9070 - 3420 = 5650 twips.
constexpr int LargeurListe = LargeurOnglets - LeftListe;
constexpr int HauteurListe = 3240;
constexpr int TopPied = 3600;
constexpr int TopBoutons = 4080;

// The comparison grid: colours of its first two columns, widths in characters.
const QColor FondChemins(224, 224, 224);
const QColor FondNoms(253, 234, 206);
// Rows of the summary grid seen at once; it fixes the grid's height and decides when the scroll
// bar appears.
constexpr int LignesVisibles = 5;

// The closing blank belongs to the text: the word is appended directly, as in "Aucun " +
// "document" + " à ouvrir !".
const QString Aucun = QStringLiteral("Aucun ");

// The hourglass while a folder is listed or emptied.
class CurseurAttente {
public:
    // Qt stacks override cursors, so each one set needs exactly one restore. Tying the pair to a
    // scope gives this on every way out of it.
    CurseurAttente() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CurseurAttente() { QApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and take away a cursor set by someone else.
    CurseurAttente(const CurseurAttente&) = delete;
    CurseurAttente& operator=(const CurseurAttente&) = delete;
};

// "Dossier" under Kalvo's folder, in whatever case Kalvo wrote it; empty when there is none.
QString DossierDesDossiersKalvo() {
    // The name may also be found as a plain file, hence the second test; the callers take an empty
    // answer as the sign to use their own fallback.
    const QString trouve =
        fondation::ResoudreNomFichier(fondation::Fondation().Dossiers.RepKalvo, QStringLiteral("Dossier"));
    return !trouve.isEmpty() && fondation::DossierExiste(trouve) ? fondation::AjouterAntislash(trouve)
                                                                 : QString();
}

} // namespace

// The order of the steps counts. The controls come first, as the tab handlers write to them; the
// timer comes before the filters of the loop below, as eventFilter takes a null timer for a window
// still being built; the two current folders are set before the first tab is selected, as
// selecting it lists one of them. Without a question service from the caller, the program's own is
// used.
FrmOuvrDoc::FrmOuvrDoc(fondation::Messages& messages, fondation::Questions* questions, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent),
      questions_(questions ? *questions : generateur_ui::QuestionsProgramme()) {
    setWindowTitle(QStringLiteral(" Ouverture d'un document ou modèle"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    setMouseTracking(true);

    lblTitre = new QLabel(QStringLiteral("- Ouverture d'un document ou modèle -"), this);
    QFont gras = lblTitre->font();
    gras.setBold(true);
    lblTitre->setFont(gras);
    lblTitre->setAlignment(Qt::AlignCenter);
    fondation_ui::PlacerControle(lblTitre, 0, 360, Largeur, 300);
    QLabel* aide = fondation_ui::ImageDuProgramme(this, QStringLiteral("Aide.png"), Largeur - 720, 330,
                                                  QStringLiteral("Aide"));
    DefinirImageAide(aide);
    RendreCliquable(aide, QStringLiteral("Aide"), [this] { AfficherAide(); });

    // Only the case-folder modes show it, between the title and the explorer.
    ImageBasBan = new QLabel(this);
    fondation_ui::PlacerControle(ImageBasBan, LeftOnglets, 680, 6300, 600);
    ImageBasBan->hide();

    TabStripMdlDoc = new QTabBar(this);
    TabStripMdlDoc->addTab(QStringLiteral("Ouvrir un Modèle de document"));
    TabStripMdlDoc->addTab(QStringLiteral("Ouvrir un Document Résultat"));
    TabStripMdlDoc->setAccessibleName(QStringLiteral("Modèles ou documents"));
    fondation_ui::PlacerControle(TabStripMdlDoc, LeftOnglets, TopOnglets, LargeurOnglets, 400);
    fondation_ui::StyleOnglets(TabStripMdlDoc, {});
    // Connected once the tabs are there: adding the first tab to an empty QTabBar makes it current
    // and signals it, which would call CliquerOnglet before the list and the tree exist.
    connect(TabStripMdlDoc, &QTabBar::currentChanged, this, [this](int i) { CliquerOnglet(i); });

    OngletDossiers = new QTabBar(this);
    OngletDossiers->setAccessibleName(QStringLiteral("Dossiers à comparer"));
    fondation_ui::PlacerControle(OngletDossiers, LeftOnglets, TopOnglets, LargeurOnglets, 400);
    OngletDossiers->hide();
    // This bar stays empty and hidden until ChangerNbDossiers gives it its tabs.
    connect(OngletDossiers, &QTabBar::currentChanged, this, [this](int i) { CliquerOngletDossiers(i); });

    ConstruireExplorateur();
    ConstruireResume();

    stat = new QStatusBar(this);
    stat->setSizeGripEnabled(false);
    statPanneau1 = new QLabel(stat);
    // The hint takes what the date leaves and wraps there, rather than pushing into the date.
    statPanneau1->setWordWrap(true);
    statPanneau1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statPanneau2 = new QLabel(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), stat);
    stat->addWidget(statPanneau1, 1);
    stat->addPermanentWidget(statPanneau2);
    fondation_ui::PlacerControle(stat, 60, Hauteur - 60 - HauteurBarreEtat, Largeur - 120, HauteurBarreEtat);

    // Scrolls to the chosen row 15 ms after a listing, when the event loop is running again. The
    // row is looked up when the timer fires, not kept from the start: a new listing in between
    // deletes the old rows.
    TimerEnsureVisible = new QTimer(this);
    TimerEnsureVisible->setSingleShot(true);
    TimerEnsureVisible->setInterval(15);
    connect(TimerEnsureVisible, &QTimer::timeout, this, [this] {
        if (QTreeWidgetItem* ligne = LigneChoisie()) listDocsMdl->scrollToItem(ligne);
    });

    for (QWidget* controle : std::initializer_list<QWidget*>{listDocsMdl, DirExplore, cmdSupUn, cmdSupTout,
                                                             cmdOuvrir, cmdAnnuler, CheckSvgRepMdlDoc})
        controle->installEventFilter(this);

    Charger();

    // The models folder: the last one chosen when the box is ticked, else the library's.
    fondation::EtatFondation& etat = fondation::Fondation();
    // The option is stored the other way round: 0 means remember, any other value means do not.
    const bool memoriser = etat.Options.MemoriserRepModele == 0;
    // Setting the box from the option must not send toggled, which would have CocherMemoriser
    // write the option back.
    CheckSvgRepMdlDoc->blockSignals(true);
    CheckSvgRepMdlDoc->setChecked(memoriser);
    CheckSvgRepMdlDoc->blockSignals(false);
    QString modeles = memoriser && !fondation::SansBlancs(etat.Options.RepDernierModele).isEmpty()
                          ? fondation::AjouterAntislash(etat.Options.RepDernierModele)
                          : fondation::AjouterAntislash(etat.Dossiers.RepModlDocs);
    // A missing folder is created if possible. When that fails the library's folder takes over, so
    // the window always starts from a path, even if listing it later fails.
    if (!fondation::DossierExiste(modeles) && !fondation::CreerDossier(modeles)) {
        // A remembered folder whose parent is gone: the library's folder, made whole.
        modeles = fondation::AjouterAntislash(etat.Dossiers.RepModlDocs);
        if (!fondation::DossierExiste(modeles)) fondation::CreerChemin(modeles);
    }
    RepModelesCourant = modeles;
    // Results are looked for in the current case's own folder, not in its parent: parent
    // "/k/dossier" and name "ABC" give "/k/dossier/ABC/". With no current case, Kalvo's folder of
    // cases is used, or the usual name of it when none is found.
    if (!fondation::SansBlancs(etat.RepDossier[0]).isEmpty()) {
        RepDocumentsCourant = fondation::AjouterAntislash(
            fondation::AjouterAntislash(RepDossierIci(etat, 0)) + etat.NomDossier[0]);
    } else {
        const QString dossiers = DossierDesDossiersKalvo();
        RepDocumentsCourant = dossiers.isEmpty() ? fondation::AjouterAntislash(etat.Dossiers.RepKalvo) +
                                                       QStringLiteral("dossier/")
                                                 : dossiers;
    }
    // Tab 0 is already current, so setCurrentIndex alone would signal nothing; going through
    // SelectionnerOnglet makes the first listing happen.
    SelectionnerOnglet(TabStripMdlDoc, 0);
}

// Builds the tree, the list and their buttons as children of FrameLbl, so that showing, hiding or
// moving that frame carries them all. The mode is not known yet: the layout is the one for
// documents, and DisposerSelection and DisposerComparaison change it afterwards.
void FrmOuvrDoc::ConstruireExplorateur() {
    FrameLbl = new QWidget(this);
    fondation_ui::PlacerControle(FrameLbl, LeftOnglets, TopCadre, LargeurOnglets, HauteurCadre);

    lblDrive = new QLabel(QStringLiteral(" Arborescence"), FrameLbl);
    fondation_ui::PlacerControle(lblDrive, 0, 0, LargeurArbre, 270);
    // No drives here: the whole file system as one tree of folders.
    DirExplore = new generateur_ui::ArbreDossiers(FrameLbl);
    DirExplore->setAccessibleName(QStringLiteral("Arborescence"));
    DirExplore->setMouseTracking(true);
    fondation_ui::PlacerControle(DirExplore, 0, 270, LargeurArbre, HauteurListe);
    connect(DirExplore, &generateur_ui::ArbreDossiers::CheminChange, this, [this](const QString& chemin) {
        // The slash is added before comparing because cheminDossier_ is kept with one. Otherwise
        // "/a" would differ from "/a/" and the same folder would be listed again.
        if (fondation::AjouterAntislash(chemin) != cheminDossier_) DefinirDossier(chemin);
    });
    DirExplore->viewport()->installEventFilter(this);
    connect(DirExplore, &generateur_ui::ArbreDossiers::DossierIndisponible, this,
            [this](const QString& chemin) { SignalerDossierIndisponible(chemin, QString()); });

    lblListeView = new QLabel(QStringLiteral(" Liste des modèles de document"), FrameLbl);
    fondation_ui::PlacerControle(lblListeView, LeftListe, 0, LargeurListe, 270);
    listDocsMdl = new QTreeWidget(FrameLbl);
    listDocsMdl->setHeaderLabels({QStringLiteral("Nom:"), QStringLiteral("Taille:"), QStringLiteral("Date:"),
                                  QStringLiteral("Heure:")});
    listDocsMdl->setRootIsDecorated(false);
    listDocsMdl->setAllColumnsShowFocus(true);
    listDocsMdl->setSelectionMode(QAbstractItemView::SingleSelection);
    listDocsMdl->setAccessibleName(QStringLiteral("Liste"));
    listDocsMdl->setMouseTracking(true);
    fondation_ui::PlacerControle(listDocsMdl, LeftListe, 270, LargeurListe, HauteurListe);
    listDocsMdl->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    listDocsMdl->header()->setStretchLastSection(false);
    listDocsMdl->header()->setSectionsClickable(true);
    for (int colonne = 1; colonne < 4; ++colonne)
        listDocsMdl->header()->setSectionResizeMode(colonne, QHeaderView::ResizeToContents);
    connect(listDocsMdl->header(), &QHeaderView::sectionClicked, this, [this] {
        // Only the order changes; the rows stay sorted by name.
        ordreDecroissant_ = !ordreDecroissant_;
        listDocsMdl->sortItems(0, ordreDecroissant_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // A double click does what Return does: in a comparison, it assigns the case to the tab's slot
    // (opening would make it the current case and close the chooser).
    connect(listDocsMdl, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (ouverture_.mode != ModeOuvrDoc::Comparaison)
            Ouvrir();
        else
            AssignerDossier();
    });
    connect(listDocsMdl, &QTreeWidget::itemSelectionChanged, this, [this] { ActualiserBoutons(); });
    // The user's choice on a case tab is shown before it is assigned; a listing's own selection
    // is not.
    const auto choixUtilisateur = [this](QTreeWidgetItem* ligne) {
        // Tab 0 is the summary and has no slot; a null row comes when the list loses its current
        // item, for example when it is cleared.
        if (!ligne || ouverture_.mode != ModeOuvrDoc::Comparaison || OngletDossiers->currentIndex() < 1)
            return;
        // Only the label changes here. The slot in the shared state is written by AssignerDossier,
        // so leaving the tab without assigning keeps the former case.
        AfficherDossierChoisi(OngletDossiers->currentIndex(), fondation::AjouterAntislash(cheminDossier_) +
                                                                  ligne->data(0, Qt::UserRole).toString());
    };
    // A click covers the row that is already current, for which currentItemChanged says nothing;
    // the second connection covers the arrow keys.
    connect(listDocsMdl, &QTreeWidget::itemClicked, this, choixUtilisateur);
    connect(listDocsMdl, &QTreeWidget::currentItemChanged, this,
            [this, choixUtilisateur](QTreeWidgetItem* ligne) {
                // Lister also sets the current row, usually while the focus is elsewhere. The
                // focus test keeps that from passing for a choice of the user.
                if (listDocsMdl->hasFocus()) choixUtilisateur(ligne);
            });

    lblNbDocs = new QLabel(FrameLbl);
    // "Aucun document dans ce répertoire" takes two lines beside the buttons.
    fondation_ui::PlacerControle(lblNbDocs, LeftListe, TopPied, 2500, HauteurCadre - TopPied - 60);
    lblNbDocs->setWordWrap(true);
    lblNbDocs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The "&" makes S the shortcut key of the box; the accessible name is given without it.
    CheckSvgRepMdlDoc = new QCheckBox(QStringLiteral("&Se souvenir du répertoire choisi"), FrameLbl);
    CheckSvgRepMdlDoc->setAccessibleName(QStringLiteral("Se souvenir du répertoire choisi"));
    fondation_ui::PlacerControle(CheckSvgRepMdlDoc, 0, TopPied - 15, LargeurArbre, 300);
    connect(CheckSvgRepMdlDoc, &QCheckBox::toggled, this, [this](bool coche) { CocherMemoriser(coche); });

    // One row of the table below: the member that will hold the button, its caption and place, and
    // the method its click calls. Pointers to members let the table be constant, although the
    // buttons are created only in the loop.
    struct BoutonExplorateur {
        QPushButton* FrmOuvrDoc::*membre;
        const char16_t* texte;
        int left, top, largeur;
        void (FrmOuvrDoc::*action)();
    };
    // "Choisir ce dossier" covers the place of both "Ouvrir" and "Annuler": from 6000 it runs 3070
    // twips to 9070, where "Annuler" ends too (7600 + 1470). They must therefore not be shown
    // together; the first is hidden below, and DisposerComparaison exchanges them.
    static constexpr BoutonExplorateur Boutons[] = {
        {&FrmOuvrDoc::cmdSupUn, u"Sup. mod.", 6000, TopPied - 30, 1470, &FrmOuvrDoc::SupprimerUn},
        {&FrmOuvrDoc::cmdSupTout, u"Sup. tout", 7600, TopPied - 30, 1470, &FrmOuvrDoc::SupprimerTout},
        {&FrmOuvrDoc::cmdOuvrir, u"Ouvrir", 6000, TopBoutons, 1470, &FrmOuvrDoc::Ouvrir},
        {&FrmOuvrDoc::cmdAnnuler, u"Annuler", 7600, TopBoutons, 1470, &FrmOuvrDoc::Annuler},
        {&FrmOuvrDoc::cmdSelectDoss, u"Choisir ce dossier", 6000, TopBoutons, 3070,
         &FrmOuvrDoc::AssignerDossier},
    };
    for (const BoutonExplorateur& b : Boutons) {
        auto* bouton = new QPushButton(QString::fromUtf16(b.texte), FrameLbl);
        bouton->setAccessibleName(bouton->text());
        fondation_ui::PlacerControle(bouton, b.left, b.top, b.largeur, 390);
        connect(bouton, &QPushButton::clicked, this, b.action);
        // Enter never deletes: it opens (or assigns, in a comparison), as a double click does.
        bouton->setAutoDefault(false);
        this->*b.membre = bouton;
    }
    // Return in the window goes to this button until DisposerComparaison gives that part to
    // cmdSelectDoss.
    cmdOuvrir->setDefault(true);
    cmdSelectDoss->hide();
    lblDossierChoisi = new QLabel(FrameLbl);
    lblDossierChoisi->setWordWrap(true);
    lblDossierChoisi->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // 5880 twips wide, so that the line stops short of the buttons, which begin at 6000.
    fondation_ui::PlacerControle(lblDossierChoisi, 0, TopBoutons - 60, 5880, 510);
    lblDossierChoisi->hide();
}

// Builds the first page of a comparison: the grid of cases, their number and the option to use
// them again. It shares its place with the explorer's frame, and CliquerOngletDossiers shows one
// or the other. The grid has no rows yet; PreparerGrilleDossiers makes them once the number is
// known.
void FrmOuvrDoc::ConstruireResume() {
    FrameResume = new QWidget(this);
    fondation_ui::PlacerControle(FrameResume, LeftOnglets, TopCadre, LargeurOnglets, HauteurCadre);
    FrameResume->hide();

    lblInfos = new QLabel(
        QStringLiteral("Un tableau multi-dossiers a été détecté dans le modèle de document."), FrameResume);
    QFont gras = lblInfos->font();
    gras.setBold(true);
    lblInfos->setFont(gras);
    fondation_ui::PlacerControle(lblInfos, 120, 60, LargeurOnglets - 240, 270);
    lblSousInfos = new QLabel(
        QStringLiteral(
            " Choisissez ci-dessous les dossiers Kalvo à utiliser pour la construction de ce tableau :"),
        FrameResume);
    fondation_ui::PlacerControle(lblSousInfos, 120, 330, LargeurOnglets - 240, 270);

    vaSpreadDossiers = new QTableWidget(0, 3, FrameResume);
    vaSpreadDossiers->setAccessibleName(QStringLiteral("Dossiers Kalvo à comparer"));
    vaSpreadDossiers->setHorizontalHeaderLabels({QStringLiteral("Chemin des dossiers Kalvo à comparer"),
                                                 QStringLiteral("Nom des dossiers"),
                                                 QStringLiteral("Modif.")});
    vaSpreadDossiers->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vaSpreadDossiers->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    vaSpreadDossiers->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    vaSpreadDossiers->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    vaSpreadDossiers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vaSpreadDossiers->setSelectionBehavior(QAbstractItemView::SelectRows);
    vaSpreadDossiers->setSelectionMode(QAbstractItemView::SingleSelection);
    vaSpreadDossiers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Off only to begin with: PreparerGrilleDossiers turns it on when there are more cases than
    // visible rows.
    vaSpreadDossiers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vaSpreadDossiers->setFont(QFont(QStringLiteral("Verdana"), 7));
    // Tab goes on to the rows' "Choix" and the controls below: the arrows move within the grid.
    vaSpreadDossiers->setTabKeyNavigation(false);
    // The button's cell activated does what the button does; from the keyboard, Return on any
    // cell of the row (see eventFilter).
    connect(vaSpreadDossiers, &QTableWidget::cellActivated, this, [this](int ligne, int colonne) {
        if (colonne == 2) CliquerChoix(ligne);
    });
    vaSpreadDossiers->installEventFilter(this);

    lblChoixNbDoss = new QLabel(QStringLiteral("Nombre de dossiers à comparer :"), FrameResume);
    fondation_ui::PlacerControle(lblChoixNbDoss, 120, 2460, 2700, 300);
    lblChoixNbDoss->adjustSize();
    ComboNbDoss = new QComboBox(FrameResume);
    // Slot 0 is the current case and cannot be compared here, hence one number fewer than there
    // are slots. Entry i stands for i + 1 cases, which is how ChangerNbDossiers reads the index.
    for (int n = 1; n <= fondation::NbDossiersSelection - 1; ++n)
        ComboNbDoss->addItem(QString::number(n));
    // On Linux a combo box reads its value as its name; its label is told through the buddy.
    ComboNbDoss->setAccessibleName(lblChoixNbDoss->text());
    lblChoixNbDoss->setBuddy(ComboNbDoss);
    fondation_ui::PlacerControle(ComboNbDoss, fondation_ui::LeftApres(lblChoixNbDoss, 120), 2400, 900, 360);
    // QComboBox sends activated for a choice of the user only, not for setCurrentIndex. Code that
    // sets the number must call ChangerNbDossiers itself, as DisposerComparaison does.
    connect(ComboNbDoss, &QComboBox::activated, this, [this](int i) { ChangerNbDossiers(i); });

    CheckMemesDoss = new QCheckBox(
        QStringLiteral("Utiliser les mêmes dossiers pour les éventuels tableaux multi-dossiers suivants"),
        FrameResume);
    CheckMemesDoss->setAccessibleName(CheckMemesDoss->text());
    fondation_ui::PlacerControle(CheckMemesDoss, 120, 2940, LargeurOnglets - 240, 300);
    lblMemesDoss =
        new QLabel(QStringLiteral(" ( cette fenêtre ne s'affichera alors que pour les tableaux basés sur "
                                  "un nombre différent de dossiers )"),
                   FrameResume);
    lblMemesDoss->setWordWrap(true);
    lblMemesDoss->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fondation_ui::PlacerControle(lblMemesDoss, 420, 3240, LargeurOnglets - 540, 480);

    comValider = new habillage_ui::comSkin(FrameResume);
    comValider->setText(QStringLiteral("     Valider"));
    // The leading blanks leave room for the picture: a screen reader reads the word only.
    comValider->setAccessibleName(QStringLiteral("Valider"));
    fondation_ui::PlacerControle(comValider, LargeurOnglets - 2100, TopBoutons, 1800, 360);
    connect(comValider, &habillage_ui::comSkin::Click, this, [this] { Valider(); });
    PictureValider = fondation_ui::ImageDuProgramme(FrameResume, QStringLiteral("Puce.png"),
                                                    LargeurOnglets - 2010, TopBoutons + 60);
    // The picture lies on the button (left edge 7060, the button's 6970), so it has to be above it
    // to be seen. It then takes the clicks made on it, which is why it calls Valider as well.
    PictureValider->raise();
    RendreCliquable(PictureValider, QStringLiteral("Valider"), [this] { Valider(); });
}

// Titles set after the skin is loaded must go through here, or the painted band would keep the
// former one. With no skin, the window title alone changes.
void FrmOuvrDoc::DefinirTitre(const QString& titre) {
    setWindowTitle(titre);
    // The skin paints the caption into its title band.
    if (Skin()) Skin()->FormResize();
}

// The tree reports a folder without a cause, Lister with the one it got. An empty cause leaves the
// technical part of the message empty rather than describing nothing.
void FrmOuvrDoc::SignalerDossierIndisponible(const QString& dossier, const QString& cause) {
    messages_.AfficherBulle(QStringLiteral("Dossier non disponible."),
                            QStringLiteral("\"") + dossier +
                                QStringLiteral("\" n'existe pas ou ne peut pas être lu."),
                            cause.isEmpty() ? QString() : fondation::DescriptionTechnique(cause),
                            fondation::Messages::Style::Erreur);
}

// The mode's word, put into messages and also compared in Ouvrir, so changing a word here means
// changing that test. A comparison answers "dossier", like a plain choice of case. "dossiermaj" is
// no word for the user: the places that show text give that mode a wording of its own.
QString FrmOuvrDoc::MotMode() const {
    switch (ouverture_.mode) {
    case ModeOuvrDoc::Document:
        return QStringLiteral("document");
    case ModeOuvrDoc::DossierMaj:
        return QStringLiteral("dossiermaj");
    case ModeOuvrDoc::Dossier:
    case ModeOuvrDoc::Comparaison:
        break;
    }
    return QStringLiteral("dossier");
}

// 0 gives "Aucun dossier dans ce répertoire", 1 gives "1 dossier" and 3 gives "3 dossiers". Adding
// an "s" is enough for the two words MotElement can return.
QString FrmOuvrDoc::NombreElements(int nombre) const {
    const QString mot = MotElement();
    if (nombre <= 0) return QStringLiteral("Aucun %1 dans ce répertoire").arg(mot);
    return QString::number(nombre) + u' ' + mot + (nombre > 1 ? QStringLiteral("s") : QString());
}

// What the rows are, for the user. Unlike MotMode it gives "dossier" for the update mode too, so
// it can be shown and put in the plural.
QString FrmOuvrDoc::MotElement() const {
    return ouverture_.mode == ModeOuvrDoc::Document ? QStringLiteral("document") : QStringLiteral("dossier");
}

// The one way to change folder. cheminDossier_ is set before the tree moves, because the tree's
// signal comes back here and is compared with it. A blank path is kept as an empty one, for which
// Lister leaves the list and the count empty.
void FrmOuvrDoc::DefinirDossier(const QString& dossier) {
    cheminDossier_ =
        fondation::SansBlancs(dossier).isEmpty() ? QString() : fondation::AjouterAntislash(dossier);
    // The tree's change handler sees the folder already shown and lists nothing.
    DirExplore->DefinirChemin(cheminDossier_);
    Lister();
}

// Refills the list from cheminDossier_ and brings all that depends on it up to date: the count,
// the sort order, the chosen row, the buttons and the folder remembered for the tab. Rows are
// deleted and made anew, so a row pointer held from before the call is no longer valid after it.
void FrmOuvrDoc::Lister() {
    CurseurAttente attente;
    const bool modeles = ouverture_.mode == ModeOuvrDoc::Document && TabStripMdlDoc->currentIndex() == 0;
    listDocsMdl->clear();
    if (!cheminDossier_.isEmpty()) {
        const bool document = ouverture_.mode == ModeOuvrDoc::Document;
        QString cause;
        std::optional<QList<fondation::ElementListe>> elements;
        if (document) {
            // The models tab lists .qvt alone; the documents tab lists .rtf and .doc, and .lwp
            // only while Word Pro is the linked editor.
            QStringList extensions{QStringLiteral("qvt")};
            if (!modeles) {
                extensions = {QStringLiteral("rtf"), QStringLiteral("doc")};
                if (pilotes::EditeurLie(fondation::Fondation().Options) == pilotes::Editeur::WordPro)
                    extensions << QStringLiteral("lwp");
            }
            elements = fondation::ListerFichiers(cheminDossier_, extensions, &cause);
        } else {
            elements = fondation::ListerDossiersKalvo(cheminDossier_, &cause);
        }
        // A folder that cannot be read is told to the user, then treated as an empty one, so that
        // the count and the buttons do not go on describing the folder before.
        if (!elements) {
            SignalerDossierIndisponible(cheminDossier_, cause);
            elements.emplace();
        }
        for (const fondation::ElementListe& e : *elements) {
            auto* ligne = new QTreeWidgetItem(listDocsMdl);
            ligne->setText(0, e.nom);
            // The name acted on is the one listed, whatever the row shows.
            ligne->setData(0, Qt::UserRole, e.nom);
            ligne->setToolTip(0, e.nom);
            ligne->setText(1, document ? fondation::TailleKo(e.octets) : QStringLiteral("Dossier Kalvo"));
            ligne->setText(2, e.date.toString(QStringLiteral("dd/MM/yyyy")));
            ligne->setText(3, e.date.toString(QStringLiteral("hh:mm:ss")));
        }
    }
    lblNbDocs->setText(cheminDossier_.isEmpty() ? QString()
                                                : NombreElements(listDocsMdl->topLevelItemCount()));
    listDocsMdl->sortItems(0, ordreDecroissant_ ? Qt::DescendingOrder : Qt::AscendingOrder);

    // The case of the slot shown is selected; else the first row.
    const int k =
        ouverture_.mode == ModeOuvrDoc::Comparaison ? std::max(OngletDossiers->currentIndex(), 0) : 0;
    const QString& nom =
        fondation::Fondation()
            .NomDossier[static_cast<std::size_t>(std::min(k, fondation::NbDossiersSelection - 1))];
    QTreeWidgetItem* choisie = nullptr;
    // An exact match, case included; DisposerSelection searches again without regard to case when
    // it opens a slot's folder.
    for (int i = 0; i < listDocsMdl->topLevelItemCount() && !choisie; ++i)
        if (listDocsMdl->topLevelItem(i)->text(0) == nom) choisie = listDocsMdl->topLevelItem(i);
    if (!choisie) choisie = listDocsMdl->topLevelItem(0);
    if (choisie) listDocsMdl->setCurrentItem(choisie);
    // Called outright, as an empty folder selects no row and so cannot be relied on to send the
    // selection signal.
    ActualiserBoutons();

    // Each document tab keeps its own folder, so going to the other and back returns to it.
    // Listing cases touches neither.
    if (modeles)
        RepModelesCourant = cheminDossier_;
    else if (ouverture_.mode == ModeOuvrDoc::Document)
        RepDocumentsCourant = cheminDossier_;
    TimerEnsureVisible->start();
}

// Having rows is enough, selected or not, since LigneChoisie falls back on one of them. An empty
// list disables everything that needs a row.
void FrmOuvrDoc::ActualiserBoutons() {
    const bool lignes = listDocsMdl->topLevelItemCount() > 0;
    for (QPushButton* bouton : {cmdOuvrir, cmdSupUn, cmdSupTout, cmdSelectDoss})
        bouton->setEnabled(lignes);
}

// The selected row, else the current one, else the first. Null comes back only for an empty list,
// so callers that have checked the number of rows may use the answer without a test.
QTreeWidgetItem* FrmOuvrDoc::LigneChoisie() const {
    const QList<QTreeWidgetItem*> choisies = listDocsMdl->selectedItems();
    if (!choisies.isEmpty()) return choisies.first();
    return listDocsMdl->currentItem() ? listDocsMdl->currentItem() : listDocsMdl->topLevelItem(0);
}

// Uses the name stored when the row was made, not the text shown. The row must come from the
// present listing, since the folder put in front is the present one.
QString FrmOuvrDoc::CheminLigne(const QTreeWidgetItem* ligne) const {
    return fondation::AjouterAntislash(cheminDossier_) + ligne->data(0, Qt::UserRole).toString();
}

// Makes a tab current and runs its handler exactly once. With the signal left on, the handler
// would run when the index changes and not when it stays the same; callers need the page refreshed
// in both cases, for instance when the summary is rebuilt on tab 0.
void FrmOuvrDoc::SelectionnerOnglet(QTabBar* onglets, int index) {
    {
        const QSignalBlocker bloque(onglets);
        onglets->setCurrentIndex(index);
    }
    if (onglets == TabStripMdlDoc)
        CliquerOnglet(index);
    else
        CliquerOngletDossiers(index);
}

// Sets the captions and the folder of the tab now shown. On leaving the models, the memorising has
// to come before DefinirDossier: it saves cheminDossier_, which is the models folder only until
// then.
void FrmOuvrDoc::CliquerOnglet(int index) {
    if (index == 0) {
        lblListeView->setText(QStringLiteral(" Liste des modèles de document"));
        cmdSupUn->setText(QStringLiteral("Sup. mod."));
        OffrirMemorisation(true);
        DefinirDossier(RepModelesCourant);
    } else {
        // Once the models folder is remembered, the box has done its work.
        if (AppliquerMemorisation()) OffrirMemorisation(false);
        lblListeView->setText(QStringLiteral(" Liste des documents texte"));
        cmdSupUn->setText(QStringLiteral("Sup. doc."));
        DefinirDossier(RepDocumentsCourant);
    }
    cmdSupUn->setAccessibleName(cmdSupUn->text());
}

// Stores the folder shown as the last models folder, if the choice is offered and the option says
// so (0). True means that it was stored. Ouvrir and Annuler call it in every mode; the case modes
// have withdrawn the offer, so no folder of cases can end up in the option.
bool FrmOuvrDoc::AppliquerMemorisation() {
    if (!memorisationOfferte_ || fondation::Fondation().Options.MemoriserRepModele != 0) return false;
    fondation::Fondation().Options.RepDernierModele = cheminDossier_;
    return true;
}

// The offer is kept in a flag besides the box's visibility, because Qt reports a control as not
// visible as long as its window is not shown.
void FrmOuvrDoc::OffrirMemorisation(bool offerte) {
    memorisationOfferte_ = offerte;
    CheckSvgRepMdlDoc->setVisible(offerte);
}

void FrmOuvrDoc::CocherMemoriser(bool coche) {
    fondation::Fondation().Options.MemoriserRepModele = coche ? 0 : 1;
}

// Takes the request and arranges the window for it. The request is stored first, as the methods
// called below read its mode. A document needs nothing more: the constructor has already opened
// the models tab.
void FrmOuvrDoc::Preparer(OuvertureOuvrDoc ouverture) {
    ouverture_ = std::move(ouverture);
    switch (ouverture_.mode) {
    case ModeOuvrDoc::Document:
        break;
    case ModeOuvrDoc::Dossier:
    case ModeOuvrDoc::DossierMaj:
        DisposerSelection(0);
        break;
    case ModeOuvrDoc::Comparaison:
        DisposerComparaison();
        break;
    }
}

// Turns the explorer into a chooser of cases and opens it on the case of the given slot. Slot 0 is
// the single choice, where the whole window changes its look; other slots are the tabs of a
// comparison, whose title and tabs DisposerComparaison has arranged. Numbers outside the array are
// brought back to its nearest end.
void FrmOuvrDoc::DisposerSelection(int numDossier) {
    const int k = std::clamp(numDossier, 0, fondation::NbDossiersSelection - 1);
    // A hint written for the former mode would name the wrong items.
    statPanneau1->clear();
    if (k != 0) {
        DefinirTitre(QStringLiteral(" Sélection des dossiers Kalvo à comparer dans un tableau"));
    } else {
        fondation_ui::PremierPlan(this);
        fondation_ui::PlacerControle(FrameLbl, LeftOnglets, TopCadreSeul, 0, 0);
        lblTitre->setText(QStringLiteral("- Sélection d'un dossier win-Kalvo -"));
        DefinirTitre(QStringLiteral(" Sélection d'un dossier Kalvo"));
        TabStripMdlDoc->hide();
        OffrirMemorisation(false);
        ImageBasBan->show();
    }
    ImageBasBan->setPixmap(fondation_ui::LireImageDuProgramme(ouverture_.mode != ModeOuvrDoc::DossierMaj
                                                                  ? QStringLiteral("FondDroit3.bmp")
                                                                  : QStringLiteral("FondDroit4.bmp")));
    lblListeView->setText(QStringLiteral(" Liste des dossiers win-Kalvo"));
    cmdSupUn->setText(QStringLiteral("Sup. doss."));
    cmdSupUn->setAccessibleName(cmdSupUn->text());

    const fondation::EtatFondation& etat = fondation::Fondation();
    const auto slot = static_cast<std::size_t>(k);
    // Lister has just looked for the name exactly. This second search ignores case: a slot holding
    // "ABC" selects the folder "abc", where the first search would have stayed on the first row.
    // With no match, the row chosen by Lister is kept.
    if (!fondation::SansBlancs(etat.RepDossier[slot]).isEmpty()) {
        DefinirDossier(RepDossierIci(etat, slot));
        for (int i = 0; i < listDocsMdl->topLevelItemCount(); ++i)
            if (listDocsMdl->topLevelItem(i)->text(0).compare(etat.NomDossier[slot], Qt::CaseInsensitive) ==
                0) {
                listDocsMdl->setCurrentItem(listDocsMdl->topLevelItem(i));
                break;
            }
    } else {
        // An empty slot starts from Kalvo's folder of cases, or from the program's own folder when
        // there is none.
        const QString dossiers = DossierDesDossiersKalvo();
        DefinirDossier(dossiers.isEmpty() ? etat.Dossiers.RepQuiltar : dossiers);
    }
    // For cases Lister fills this column with "Dossier Kalvo" instead of a size, so its heading
    // changes with it.
    listDocsMdl->headerItem()->setText(1, QStringLiteral("Type:"));
}

// Arranges the window for choosing the cases of one table. The buttons that open or cancel give
// way to the one that assigns, and the window's own tabs to one tab for each case. It ends on the
// summary, with the number of cases the request asked for.
void FrmOuvrDoc::DisposerComparaison() {
    DefinirTitre(QStringLiteral("Construction d'un tableau multi-dossier dans un document RTF"));
    lblTitre->setText(QStringLiteral("- Sélection des dossiers Kalvo pour le tableau en cours -"));
    for (QWidget* cache : std::initializer_list<QWidget*>{TabStripMdlDoc, cmdAnnuler, cmdOuvrir})
        cache->hide();
    OffrirMemorisation(false);
    for (QWidget* montre : std::initializer_list<QWidget*>{OngletDossiers, cmdSelectDoss, lblDossierChoisi})
        montre->show();
    // Return must not reach "Ouvrir", now hidden: opening writes slot 0, the current case, whereas
    // assigning writes the tab's own slot.
    cmdSelectDoss->setDefault(true);
    fondation_ui::PlacerControle(OngletDossiers, LeftOnglets, TopOnglets, LargeurOnglets, 400);
    // The chosen folder's line comes under the lists: the count takes one line, from the left,
    // where the hidden check box was.
    fondation_ui::PlacerControle(lblNbDocs, 0, TopPied, 5900, 270);
    CheckMemesDoss->setChecked(ouverture_.memesDossiers);
    // The number is brought into 1 to NbDossiersSelection - 1, then made an index: 3 cases give
    // index 2, and 0 is taken as 1 case, index 0.
    const int index = std::clamp(ouverture_.nbDossiers, 1, fondation::NbDossiersSelection - 1) - 1;
    ComboNbDoss->setCurrentIndex(index);
    ChangerNbDossiers(index);
}

// Rebuilds the tabs and the grid for index + 1 cases, then shows the summary. Index 2 means 3
// cases and 4 tabs, the summary at 0 and case k at k, so that tab and slot share their number. The
// slots themselves are left alone: going from 3 cases to 2 and back shows the third one again.
void FrmOuvrDoc::ChangerNbDossiers(int index) {
    nbComparaison_ = index + 1;
    {
        // Removing and adding tabs changes the current one several times; unblocked, each change
        // would run CliquerOngletDossiers on a bar half built and a grid of the former size.
        const QSignalBlocker bloque(OngletDossiers);
        while (OngletDossiers->count() > 0)
            OngletDossiers->removeTab(0);
        OngletDossiers->addTab(QStringLiteral("Résumé"));
        for (int k = 1; k <= nbComparaison_; ++k)
            OngletDossiers->addTab(QStringLiteral("Dossier ") + QString::number(k));
    }
    fondation_ui::StyleOnglets(OngletDossiers, {});
    PreparerGrilleDossiers();
    SelectionnerOnglet(OngletDossiers, 0);
}

// Makes the rows anew for nbComparaison_ cases, with empty cells: the texts come from
// CliquerOngletDossiers when the summary is selected, so a call to this method must be followed by
// that. The measures come from the grid's own font, since Qt's header and rows would otherwise
// keep sizes of their own.
void FrmOuvrDoc::PreparerGrilleDossiers() {
    QTableWidget* grille = vaSpreadDossiers;
    grille->setUpdatesEnabled(false);
    grille->clearContents();
    grille->setRowCount(0);
    const QFontMetrics mesure(grille->font());
    const int caractere = mesure.horizontalAdvance(u'0');
    grille->horizontalHeader()->setFixedHeight(mesure.height() + 6);
    grille->verticalHeader()->setDefaultSectionSize(mesure.height() + 8);
    // Room for 20 digits and a margin of 12 pixels; the first column stretches over what the other
    // two leave.
    grille->setColumnWidth(1, 20 * caractere + 12);
    // Wide enough for 5 digits or for the heading, whichever is wider, and 30 pixels more.
    grille->setColumnWidth(2,
                           std::max(5 * caractere, mesure.horizontalAdvance(QStringLiteral("Modif."))) + 30);
    for (int r = 0; r < nbComparaison_; ++r) {
        grille->insertRow(r);
        for (int colonne = 0; colonne < 2; ++colonne) {
            auto* cellule = new QTableWidgetItem();
            cellule->setBackground(colonne == 0 ? FondChemins : FondNoms);
            cellule->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grille->setItem(r, colonne, cellule);
        }
        auto* bouton = new QPushButton(QStringLiteral("Choix"));
        bouton->setAutoDefault(false);
        // Its caption as its name; which case it chooses, as its description.
        bouton->setAccessibleName(bouton->text());
        bouton->setAccessibleDescription(QStringLiteral("Choix du dossier ") + QString::number(r + 1));
        bouton->setFont(grille->font());
        // The row is captured by value. It stays right because rows are never moved or removed one
        // by one: the whole grid is rebuilt, buttons included.
        connect(bouton, &QPushButton::clicked, this, [this, r] { CliquerChoix(r); });
        auto* cellule = new QTableWidgetItem();
        // Assistive tools see the cell, not the button over it: the cell says the same.
        cellule->setData(Qt::AccessibleTextRole, bouton->text());
        cellule->setData(Qt::AccessibleDescriptionRole, bouton->accessibleDescription());
        grille->setItem(r, 2, cellule);
        grille->setCellWidget(r, 2, bouton);
    }
    // Five rows show at a time; from six on, a scroll bar.
    const bool defilement = nbComparaison_ > LignesVisibles;
    grille->setVerticalScrollBarPolicy(defilement ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The height is that of five rows whatever their number, so the controls below never move.
    // With a header of 18 pixels, rows of 20 and a frame of 1, it is 18 + 5 * 20 + 2 = 120.
    const int hauteur = grille->horizontalHeader()->height() +
                        LignesVisibles * grille->verticalHeader()->defaultSectionSize() +
                        2 * grille->frameWidth();
    grille->setGeometry(fondation::TwipsVersPixels(120), fondation::TwipsVersPixels(660),
                        fondation::TwipsVersPixels(LargeurOnglets - 240), hauteur);
    grille->setUpdatesEnabled(true);
    // The buttons are new, so their place in the tab order has to be set again.
    OrdonnerBoutonsChoix();
}

// Chains the grid to the first "Choix", then each button to the next. A row without a button is
// passed over and the chain goes on from the last one found.
void FrmOuvrDoc::OrdonnerBoutonsChoix() {
    // The window orders its controls by where they lie, but these lie inside the grid: they come
    // right after it, row by row.
    QWidget* precedent = vaSpreadDossiers;
    for (int r = 0; r < vaSpreadDossiers->rowCount(); ++r)
        if (QWidget* bouton = vaSpreadDossiers->cellWidget(r, 2)) {
            QWidget::setTabOrder(precedent, bouton);
            precedent = bouton;
        }
}

void FrmOuvrDoc::showEvent(QShowEvent* evenement) {
    habillage_ui::FenetreHabillee::showEvent(evenement);
    // Done again after the base's showEvent, because an order set by the window at that moment
    // would undo the one made with the grid.
    OrdonnerBoutonsChoix();
}

// Shows the page of a comparison tab. The summary (index 0, or -1 when there is no tab) is
// refilled from the shared state at each visit, so it needs no notice of an assignment. Any other
// tab shows the explorer on the folder of its slot.
void FrmOuvrDoc::CliquerOngletDossiers(int index) {
    setFixedHeight(fondation::TwipsVersPixels(Hauteur));
    fondation_ui::PlacerControle(FrameLbl, LeftOnglets, TopCadre, 0, 0);
    const fondation::EtatFondation& etat = fondation::Fondation();
    if (index <= 0) {
        FrameLbl->hide();
        FrameResume->show();
        // Row r - 1 shows slot r, since slot 0 is not part of the comparison. The second bound
        // keeps r inside the slots.
        for (int r = 1; r <= vaSpreadDossiers->rowCount() && r < fondation::NbDossiersSelection; ++r) {
            const auto slot = static_cast<std::size_t>(r);
            for (int colonne = 0; colonne < 2; ++colonne) {
                QTableWidgetItem* cellule = vaSpreadDossiers->item(r - 1, colonne);
                const QString texte = colonne == 0 ? RepDossierIci(etat, slot) : etat.NomDossier[slot];
                cellule->setText(texte);
                cellule->setToolTip(texte);
                // An empty cell still reads as something.
                cellule->setData(Qt::AccessibleTextRole,
                                 texte.isEmpty() ? QStringLiteral("Dossier %1 non choisi").arg(r) : texte);
            }
        }
        return;
    }
    FrameResume->hide();
    FrameLbl->show();
    DisposerSelection(index);
    const auto slot = static_cast<std::size_t>(std::min(index, fondation::NbDossiersSelection - 1));
    // Comes after the listing, so that the line names the case already assigned to the slot and
    // not the row the listing happened to select. An empty slot gives "Dossier 2 : " with nothing
    // after it.
    AfficherDossierChoisi(index, fondation::SansBlancs(etat.RepDossier[slot]).isEmpty()
                                     ? QString()
                                     : fondation::AjouterAntislash(RepDossierIci(etat, slot)) +
                                           etat.NomDossier[slot]);
}

void FrmOuvrDoc::AfficherDossierChoisi(int k, const QString& chemin) {
    const QString texte = QStringLiteral("Dossier ") + QString::number(k) + QStringLiteral(" : ") + chemin;
    fondation_ui::AfficherAbrege(lblDossierChoisi, texte);
}

// Writes the chosen row into the slot of the current tab, then returns to the summary, which reads
// it back from the shared state. Outside a comparison, on the summary tab or with an empty list,
// it does nothing.
void FrmOuvrDoc::AssignerDossier() {
    const int k = OngletDossiers->currentIndex();
    if (ouverture_.mode != ModeOuvrDoc::Comparaison || k < 1 || k >= fondation::NbDossiersSelection) return;
    const QTreeWidgetItem* ligne = LigneChoisie();
    if (!ligne) return;
    fondation::EtatFondation& etat = fondation::Fondation();
    etat.RepDossier[static_cast<std::size_t>(k)] = fondation::AjouterAntislash(cheminDossier_);
    etat.NomDossier[static_cast<std::size_t>(k)] = ligne->data(0, Qt::UserRole).toString();
    // Selecting the tab changes the current index, so k was read before and is still used below.
    SelectionnerOnglet(OngletDossiers, 0);
    // The lists are hidden now: the keyboard goes back to the case's row of the summary rather than
    // on to the next control shown.
    vaSpreadDossiers->setCurrentCell(k - 1, 0);
    vaSpreadDossiers->setFocus(Qt::OtherFocusReason);
}

// Row 0 leads to the tab "Dossier 1", hence the + 1.
void FrmOuvrDoc::CliquerChoix(int ligne) {
    vaSpreadDossiers->setCurrentCell(ligne, 0);
    SelectionnerOnglet(OngletDossiers, ligne + 1);
    // The grid and its button are hidden now: the keyboard goes on to the folders, where the
    // choice begins, rather than to the next control shown.
    DirExplore->setFocus(Qt::OtherFocusReason);
}

// Tells the caller how many cases are compared, then how many the same choice holds for: with 3
// cases, (3, 3) when the box is ticked and (3, 0) when it is not. The cases themselves are not
// passed on, as they are already in the shared state.
void FrmOuvrDoc::Valider() {
    // Told once: the skin's close after a validation changes nothing more.
    if (const auto valider = std::exchange(ouverture_.valider, {}))
        valider(nbComparaison_, CheckMemesDoss->isChecked() ? nbComparaison_ : 0);
    habillage_ui::RegistreFenetres::Decharger(this);
}

// Acts on the chosen row according to the mode. A document goes to the editor. A case becomes the
// current one, slot 0, and then either the document named in the request is updated from it or the
// create-document window is told of it. Comparisons use AssignerDossier instead, so that the
// current case stays what it was.
void FrmOuvrDoc::Ouvrir() {
    AppliquerMemorisation();
    const QString mode = MotMode();
    const QTreeWidgetItem* ligne = listDocsMdl->topLevelItemCount() > 0 ? LigneChoisie() : nullptr;
    // The button is disabled for an empty list, but a double click or a call from elsewhere does
    // not pass through it.
    if (!ligne) {
        messages_.AfficherBulle(QStringLiteral("Ouverture impossible."),
                                mode == u"dossiermaj" ? QStringLiteral("Aucun dossier à choisir !")
                                                      : Aucun + mode + QStringLiteral(" à ouvrir !"),
                                QString(), fondation::Messages::Style::Erreur);
        return;
    }
    if (ouverture_.mode == ModeOuvrDoc::Document) {
        // Read before the window is unloaded, since the row belongs to its list.
        const QString chemin = CheminLigne(ligne);
        habillage_ui::RegistreFenetres::Decharger(this);
        majdoc::OuvrirDocumentDansEditeur(chemin, generateur_ui::PilotesFenetres(), messages_);
        return;
    }
    fondation::EtatFondation& etat = fondation::Fondation();
    // Slot 0 is filled first, then the case's record is read into the state, and only then is the
    // change announced, so that whoever listens finds the new case complete.
    etat.RepDossier[0] = fondation::AjouterAntislash(cheminDossier_);
    etat.NomDossier[0] = ligne->data(0, Qt::UserRole).toString();
    fondation::LireEnregistrementDossier(etat, messages_);
    fondation_ui::AvisFondation::Instance().SignalerDossierCourantChange();
    if (ouverture_.mode == ModeOuvrDoc::DossierMaj) {
        // The update runs once this window is gone: a comparison table met on the way gets a
        // window of its own.
        majdoc::ParametresGeneration parametres;
        // Model and result are the same file: the document is updated in place.
        parametres.cheminModele = parametres.cheminResultat = ouverture_.documentMaj;
        parametres.modeMaj = true;
        parametres.sansOuverture = false;
        parametres.demanderRemplacer = true;
        // Taken out of the members before Decharger, as the generation below runs when this window
        // may no longer exist. The request's document is already copied into the parameters.
        fondation::Messages& messages = messages_;
        fondation::Questions& questions = questions_;
        habillage_ui::RegistreFenetres::Decharger(this);
        generateur_ui::FrmBarreProgress barre(messages);
        fondation::ProgressionMuette progression;
        generateur_ui::GenererDepuisFenetre(parametres, messages, questions, progression, &barre);
        return;
    }
    // "dossier": the create-document window shows the case and may write the result beside it; it is
    // another window, told again only if it is still there once the question is answered.
    const QPointer<QWidget> fenetreCreation =
        habillage_ui::RegistreFenetres::Trouver(QStringLiteral("FrmCreerDoc"));
    // Null when no such window is open, or when the one found does not offer this interface. The
    // pointer is a plain one: after anything that lets events run, it may be used only if
    // fenetreCreation is still set.
    auto* creation = dynamic_cast<generateur_ui::FenetreCreationDocument*>(fenetreCreation.data());
    // RepDossier[0] was stored above with its closing slash, so the two parts join into a path as
    // they are.
    const QString dossier = etat.RepDossier[0] + etat.NomDossier[0];
    // Without that window the question would change nothing.
    if (creation) {
        creation->AfficherDossierKalvo(dossier);
        // The order in this condition matters: the question comes first, and fenetreCreation is
        // tested after the answer, because the other window may have been closed while it was
        // being asked.
        if (questions_.Demander(QStringLiteral("Choisir le répertoire du dossier \"") + etat.NomDossier[0] +
                                    QStringLiteral("\" comme répertoire de destination ?"),
                                QString(), fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
                                fondation::Questions::Icone::Aucune) == fondation::Reponse::Oui &&
            fenetreCreation)
            creation->DefinirDossierResultat(dossier);
    }
    habillage_ui::RegistreFenetres::Decharger(this);
}

// Leaves without choosing. Only the update mode asks for confirmation, as giving up there abandons
// the update of a document; anything but Yes keeps the window open.
void FrmOuvrDoc::Annuler() {
    AppliquerMemorisation();
    if (ouverture_.mode == ModeOuvrDoc::DossierMaj &&
        questions_.Demander(QStringLiteral("Annuler la mise à jour du document RTF ?"),
                            QStringLiteral("Demande de confirmation"), fondation::Questions::Boutons::OuiNon,
                            fondation::Reponse::Non,
                            fondation::Questions::Icone::Aucune) != fondation::Reponse::Oui)
        return;
    habillage_ui::RegistreFenetres::Decharger(this);
}

void FrmOuvrDoc::FermerParLeSkin() {
    // The skin's close does what the window's own buttons do.
    if (ouverture_.mode == ModeOuvrDoc::Comparaison)
        Valider();
    else
        Annuler();
}

// Deletes the chosen row's file, or its case, after a question whose default answer is No.
void FrmOuvrDoc::SupprimerUn() {
    if (listDocsMdl->topLevelItemCount() == 0) {
        messages_.AfficherBulle(QStringLiteral("Suppression impossible !"),
                                Aucun + MotElement() + QStringLiteral(" à supprimer dans la liste."),
                                QString(), fondation::Messages::Style::Erreur);
        return;
    }
    // Cannot be null here, as the list has at least one row.
    QTreeWidgetItem* ligne = LigneChoisie();
    if (questions_.Demander(
            QStringLiteral("Supprimer définitivement ") + CheminLigne(ligne) + QStringLiteral(" ?"),
            QStringLiteral("Confirmation de suppression"), fondation::Questions::Boutons::OuiNon,
            fondation::Reponse::Non, fondation::Questions::Icone::Exclamation) != fondation::Reponse::Oui)
        return;
    Supprimer({ligne});
}

// Deletes what is listed, not all that the folder holds: on the models tab a .rtf beside the
// templates stays, since it has no row.
void FrmOuvrDoc::SupprimerTout() {
    if (listDocsMdl->topLevelItemCount() == 0) {
        messages_.AfficherBulle(QStringLiteral("Suppression impossible !"),
                                Aucun + MotElement() + QStringLiteral(" à supprimer dans la liste."),
                                QString(), fondation::Messages::Style::Erreur);
        return;
    }
    if (questions_.Demander(QStringLiteral("Supprimer définitivement TOUS les ") + MotElement() +
                                QStringLiteral("s de la liste ?"),
                            QStringLiteral("Confirmation de suppression"),
                            fondation::Questions::Boutons::OuiNon, fondation::Reponse::Non,
                            fondation::Questions::Icone::Exclamation) != fondation::Reponse::Oui)
        return;
    // Gathered after the answer, so that no row pointer is held while the question is open.
    QList<QTreeWidgetItem*> lignes;
    for (int i = 0; i < listDocsMdl->topLevelItemCount(); ++i)
        lignes << listDocsMdl->topLevelItem(i);
    Supprimer(lignes);
}

// Deletes the elements of the given rows, lists the folder again and reports what could not be
// deleted. A failure does not stop the others.
void FrmOuvrDoc::Supprimer(const QList<QTreeWidgetItem*>& lignes) {
    // The paths are copied first because Lister, at the end, deletes the rows they come from.
    QStringList chemins;
    for (const QTreeWidgetItem* ligne : lignes)
        chemins << CheminLigne(ligne);
    QStringList echecs;
    QString cause;
    {
        // The hourglass lasts for this block only, so it is gone before a message can appear.
        CurseurAttente attente;
        const bool document = ouverture_.mode == ModeOuvrDoc::Document;
        for (const QString& chemin : chemins) {
            // A case is a folder and goes with all it contains; a document is a single file.
            const bool supprime = document ? fondation::SupprimerFichierSignale(chemin, cause)
                                           : fondation::SupprimerArborescence(chemin, cause);
            if (!supprime) echecs << chemin;
        }
    }
    // Listed again even after failures: some elements may have gone, and those that remain must be
    // seen.
    Lister();
    if (echecs.isEmpty()) return;
    // One failure names its element; several give their number and the first of them, as in "3
    // éléments n'ont pas pu être supprimés, dont ...".
    messages_.AfficherBulle(QStringLiteral("Suppression impossible !"),
                            (echecs.size() == 1
                                 ? QStringLiteral("\"") + fondation::CheminAbrege(echecs.first()) +
                                       QStringLiteral("\" n'a pas pu être supprimé.")
                                 : QString::number(echecs.size()) +
                                       QStringLiteral(" éléments n'ont pas pu être supprimés, dont \"") +
                                       fondation::CheminAbrege(echecs.first()) + QStringLiteral("\".")),
                            fondation::DescriptionTechnique(cause), fondation::Messages::Style::Erreur);
}

// Three texts: documents, comparisons, and one shared by the two modes that choose a single case.
void FrmOuvrDoc::AfficherAide() {
    if (ouverture_.mode == ModeOuvrDoc::Document) {
        messages_.AfficherBulle(
            QStringLiteral("Aide pour l'ouverture d'un document ou modèle."),
            QStringLiteral("Les modèles de documents portent l'extension .QVT alors que les documents après "
                           "création portent l'extension .RTF, .DOC ou .LWP"),
            QStringLiteral(
                "Choisissez d'ouvrir l'un ou l'autre en cliquant l'onglet approprié.\r"
                "Après sélection d'un répertoire dans l'explorateur à gauche, sélectionnez le "
                "document dans la liste à droite puis cliquez \"Ouvrir\".\r"
                "Les modèles QVT comme les documents RTF sont au format Rich Text. Ils peuvent ainsi "
                "être édité dans n'importe quel éditeur de texte évolué."),
            fondation::Messages::Style::Erreur);
    } else if (ouverture_.mode == ModeOuvrDoc::Comparaison) {
        messages_.AfficherBulle(
            QStringLiteral("Aide pour la sélection des dossiers d'étude Kalvo."),
            QStringLiteral(
                "Le tableau en cours de création va comparer les données d'un ou plusieurs dossiers "
                "Kalvo qu'il vous faut choisir dans cette fenêtre."),
            QStringLiteral(
                "Attention : seules les données des colonnes de valeurs seront basées sur ces "
                "dossiers. Les éventuelles données dynamiques à insérer en colonne(s) de libellé ( "
                "par exemple les dates d'exercice ) seront basées sur le dossier Kalvo lié au "
                "document en général et non sur le dossier n°1 sélectionné ici."),
            fondation::Messages::Style::Aide);
    } else {
        messages_.AfficherBulle(
            QStringLiteral("Aide pour la sélection d'un dossier d'étude Kalvo."),
            QStringLiteral(
                "La création d'un document dans Quiltar se fait à partir d'un modèle dans lequel sont "
                "incorporées des données issues d'un dossier Kalvo."),
            QStringLiteral(
                "Cette fenêtre vous permet donc de choisir le dossier d'étude sur lequel la création "
                "d'un document sera basée.\rMarche à suivre pour sélectionner un dossier :\r"
                "Après sélection d'un répertoire dans l'explorateur à gauche, sélectionnez le "
                "dossier Kalvo dans la liste à droite puis cliquez \"Ouvrir\"."),
            fondation::Messages::Style::Aide);
    }
}

// The hint for the status bar when the mouse is over a control. An empty answer means that the
// control has none, and eventFilter relies on this to leave the bar as it is. The text is built at
// each call, so it follows the mode, the number of rows and the chosen row.
QString FrmOuvrDoc::Bulle(QObject* controle) const {
    const QString mot = MotElement();
    const bool vide = listDocsMdl->topLevelItemCount() == 0;
    if (controle == listDocsMdl)
        return QStringLiteral("Cliquer pour sélectionner un ") + mot + QStringLiteral(" à ouvrir...");
    if (controle == DirExplore)
        return QStringLiteral("Choisir le répertoire contenant le ") + mot + QStringLiteral(" à ouvrir...");
    if (controle == cmdSupUn)
        return vide ? Aucun + mot + QStringLiteral(" à supprimer ( liste vide ).")
                    : QStringLiteral("Cliquer pour supprimer définitivement le ") + mot +
                          QStringLiteral(" : ") +
                          (LigneChoisie() ? fondation::Abrege(LigneChoisie()->text(0)) : QString());
    if (controle == cmdSupTout)
        return vide ? Aucun + mot + QStringLiteral(" à supprimer ( liste vide ).")
                    : QStringLiteral("Cliquer pour supprimer définitivement tous les ") + mot +
                          QStringLiteral("s de la liste.");
    // The update mode is set apart because MotMode would put "dossiermaj" into the sentence.
    if (controle == cmdOuvrir)
        return ouverture_.mode == ModeOuvrDoc::DossierMaj
                   ? QStringLiteral("Cliquer pour ouvrir le dossier sélectionné...")
                   : QStringLiteral("Cliquer pour ouvrir le ") + MotMode() +
                         QStringLiteral(" sélectionné...");
    if (controle == cmdAnnuler)
        return ouverture_.mode == ModeOuvrDoc::DossierMaj
                   ? QStringLiteral("Cliquer pour annuler la sélection d'un dossier...")
                   : QStringLiteral("Cliquer pour annuler l'ouverture d'un ") + MotMode() +
                         QStringLiteral("...");
    if (controle == CheckSvgRepMdlDoc)
        return QStringLiteral(
            "Cocher pour que Quiltar se souvienne du dernier répertoire des modèles choisi...");
    return QString();
}

// Handles Return in the summary grid and the hints in the status bar, then lets the base see the
// event. Return is the exception: answering true stops it there, before the grid or the default
// button can act on it.
bool FrmOuvrDoc::eventFilter(QObject* objet, QEvent* evenement) {
    // The skinned base filters the help picture while the controls are still being built.
    if (!TimerEnsureVisible) return habillage_ui::FenetreHabillee::eventFilter(objet, evenement);
    if (objet == vaSpreadDossiers && evenement->type() == QEvent::KeyPress) {
        // Return chooses the row's case here, rather than going on to the window's default button,
        // which would assign the case a hidden list shows.
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        if ((touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) &&
            vaSpreadDossiers->currentRow() >= 0) {
            CliquerChoix(vaSpreadDossiers->currentRow());
            return true;
        }
    }
    // Entering a control that has no hint leaves the text in place; leaving one clears it only if
    // that control has a hint, so controls without one never disturb the bar.
    if (evenement->type() == QEvent::Enter) {
        const QString bulle = Bulle(objet);
        if (!bulle.isEmpty()) statPanneau1->setText(bulle);
    } else if (evenement->type() == QEvent::Leave && !Bulle(objet).isEmpty()) {
        statPanneau1->clear();
    }
    return habillage_ui::FenetreHabillee::eventFilter(objet, evenement);
}

// Loads the window with the request and runs it modally, returning once it is closed. If the
// loading gives no window, nothing is shown and the caller is not told. The choice comes back
// through the shared state or the request's callback, not from this function.
void OuvrirSelectionDossier(OuvertureOuvrDoc ouverture) {
    FrmOuvrDoc* fenetre = habillage_ui::RegistreFenetres::Charger<FrmOuvrDoc>(std::move(ouverture));
    if (fenetre) fenetre->exec();
}

} // namespace documents_ui
