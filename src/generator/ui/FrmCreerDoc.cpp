/*
 * Builds a fixed-size window that turns a document template into a text document for the current
 * case, and runs the creation from it. The left frame gives the template, either a .qvt file from
 * a folder or a page of the PDE form; the right frame gives the folder, name and format of the
 * result. Signals from these controls keep the labels in step with what will be made. When the
 * user starts a run, the choices are checked and turned into two paths, the generator is called
 * with the window as its progress display, and the window closes. The case, the options and the
 * folders come from the shared state returned by fondation::Fondation(), which is read again at
 * each use.
 */
#include "FrmCreerDoc.h"

#include "ArbreDossiers.h"
#include "foundation/Chemins.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/ListesFichiers.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/pilotes/EnregistrementSous.h"
#include "foundation/ui/AvisFondation.h"
#include "foundation/ui/OutilsFenetres.h"
#include "generator/ListePagesPDE.h"
#include "shell/habillage/ui/comSkin.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace generateur_ui {

namespace {

constexpr int Largeur = 10200;
constexpr int Hauteur = 7740;
// The two frames side by side under the title.
constexpr int TopCadres = 720;
constexpr int HauteurCadres = 4200;
constexpr int LargeurCadre = 4920;
constexpr int LeftModeles = 120;
// The frames sit at 120 and 120 + 4920 + 120 = 5160. The right one ends at 10080, which leaves the
// same 120 margin inside the window's 10200.
constexpr int LeftResultat = LeftModeles + LargeurCadre + 120;
// Inside a frame: the controls' Left and width.
constexpr int Marge = 150;
// 4920 - 2 * 150 = 4620, so a control placed at Marge with this width ends at 4770, one margin
// short of the frame's edge.
constexpr int LargeurInterne = LargeurCadre - 2 * Marge;
// The bottom panel of the run's progress.
constexpr int TopPanneau = 7200;
constexpr int TopBoutons = 6300;
// Width of the full progress bar in twips. The trough is 60 wider and starts 30 earlier, so the
// bar keeps a 30 border on both sides when it is full.
constexpr int LargeurBarre = 2970;

const QString AucuneSelection = QStringLiteral("< Aucune sélection >");

// The name of the PDE model of page `page` (0: the whole form, with the company sheets when
// `societe`), without its extension.
QString NomModelePde(int page, bool societe) {
    // A single page ignores `societe`: page 3 gives "PDE3" for an individual or a company alike.
    // Only the whole form has two variants.
    if (page > 0) return QStringLiteral("PDE") + QString::number(page);
    return societe ? QStringLiteral("PDECerfasoc") : QStringLiteral("PDECerfa");
}
const QString Progression1 = QStringLiteral("Progression de la création :");
const QString TraitementAnnule = QStringLiteral("Traitement en cours annulé.");

// A label of the window's table: member, caption, place in twips (a width of 0: its own).
struct EtiquetteDecrite {
    // A pointer to member lets a table row name the field that receives the label, so one loop
    // both creates the labels and stores them in the window.
    QLabel* FrmCreerDoc::*membre;
    const char16_t* texte;
    int left, top, largeur;
    bool gras = false;
};

// Makes a label that has its final size as soon as it is returned, since callers use LeftApres on
// it to place the next control on the same line.
QLabel* NouvelleEtiquette(QWidget* parent, const QString& texte, int left, int top, int largeur, bool gras) {
    auto* etiquette = new QLabel(texte, parent);
    if (gras) {
        QFont police = etiquette->font();
        police.setBold(true);
        etiquette->setFont(police);
    }
    // Measured after the bold font is set; the other way round, a bold caption would be wider than
    // the size computed for it.
    etiquette->adjustSize();
    // An empty caption keeps the height of a line of text.
    etiquette->resize(etiquette->width(),
                      std::max(etiquette->height(), etiquette->fontMetrics().height() + 2));
    fondation_ui::PlacerControle(etiquette, left, top, largeur, 0);
    return etiquette;
}

} // namespace

// Builds every control, connects the signals, then fills the window from the shared state. A null
// `questions` makes the window ask through QuestionsProgramme() instead. The window starts on the
// template side; Preparer is what switches it to the PDE side.
FrmCreerDoc::FrmCreerDoc(fondation::Messages& messages, fondation::Questions* questions, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent),
      questions_(questions ? *questions : QuestionsProgramme()) {
    setWindowTitle(QStringLiteral("Création d'un document"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));

    LabelTitre = PoserBandeau(QStringLiteral("- Générateur de document texte pour win-Kalvo -"), Largeur,
                              [this] { AfficherAide(); });

    // The order matters: the panel step sets label buddies on controls made by the PDE and result
    // steps, and Connecter needs all the controls to exist. Connecting last also keeps the initial
    // texts set while building from running the handlers.
    ConstruireCoteModeles();
    ConstruireCotePDE();
    ConstruireCoteResultat();
    ConstruireBas();
    ConstruirePanneau();
    Connecter();

    Charger();

    // What the window starts with.
    const fondation::EtatFondation& etat = fondation::Fondation();
    {
        // With the signals of the tree blocked, setting the path cannot list the folder through
        // CheminChange; the explicit call below does it once.
        const QSignalBlocker bloque(DirDocMdl);
        DirDocMdl->DefinirChemin(etat.Dossiers.RepModlDocs);
    }
    ListerModelesDocument();
    // The case folder as it lies here (Kalvo writes Windows paths).
    const QString dossierCourant = fondation::CheminDossierSelection(etat, 0);
    // With no case selected, the result tree keeps the folder it already has and the case line
    // keeps "Chemin inconnu". PreparerCreation refuses to run in that state.
    if (!dossierCourant.isEmpty()) DefinirDossierResultat(dossierCourant);
    pilotes::VerifierEditeur(fondation::Fondation().Options, *this, ServicesFenetres().choixEditeur);
    // The formats on offer depend on the word processor held in the options, so they are filled
    // after those options have been checked. The template listed earlier showed its result name
    // without an extension; this call completes it.
    RemplirFormats();
    ComboExtDocRes->setCurrentIndex(0);
    if (!dossierCourant.isEmpty()) AfficherDossierKalvo(dossierCourant);
}

// The labels come first because the controls below take their accessible names from them, and the
// chosen name is placed from the right edge of its caption.
void FrmCreerDoc::ConstruireCoteModeles() {
    // The model side.
    FrameDocMdl = new QGroupBox(QStringLiteral("Choix d'un modèle de document"), this);
    fondation_ui::PlacerControle(FrameDocMdl, LeftModeles, TopCadres, LargeurCadre, HauteurCadres);

    const EtiquetteDecrite etiquettesModeles[] = {
        {&FrmCreerDoc::lblDocMdl, u"Choix d'un répertoire source :", Marge, 300, LargeurInterne},
        {&FrmCreerDoc::Label1, u"Choix d'un modèle du répertoire source :", Marge, 1920, LargeurInterne},
        {&FrmCreerDoc::lblMdlChoisi, u"Modèle choisi :", Marge, 3840, 0},
    };
    for (const EtiquetteDecrite& e : etiquettesModeles)
        this->*e.membre =
            NouvelleEtiquette(FrameDocMdl, QString::fromUtf16(e.texte), e.left, e.top, e.largeur, e.gras);
    DirDocMdl = new ArbreDossiers(FrameDocMdl);
    DirDocMdl->setAccessibleName(lblDocMdl->text());
    fondation_ui::PlacerControle(DirDocMdl, Marge, 570, LargeurInterne, 1260);
    listDocsMdl = new QTreeWidget(FrameDocMdl);
    listDocsMdl->setAccessibleName(Label1->text());
    listDocsMdl->setRootIsDecorated(false);
    listDocsMdl->setUniformRowHeights(true);
    listDocsMdl->setHeaderLabels(
        {QStringLiteral("Nom du modèle :"), QStringLiteral("Taille :"), QStringLiteral("Date :")});
    fondation_ui::PlacerControle(listDocsMdl, Marge, 2160, LargeurInterne, 1560);
    // The name takes what the size and the date leave; a longer one is whole in its tool tip.
    listDocsMdl->header()->setStretchLastSection(false);
    listDocsMdl->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    listDocsMdl->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    listDocsMdl->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    listDocsMdl->header()->setSectionsClickable(true);
    lblNomMdlChoisi = NouvelleEtiquette(FrameDocMdl, AucuneSelection,
                                        fondation_ui::LeftApres(lblMdlChoisi, 90), 3840, 0, true);
    // The label was sized for the "no selection" text. It is stretched to the right margin so that
    // a template name has the rest of the line; x() is already in pixels, hence the conversion of
    // the other term alone.
    lblNomMdlChoisi->setFixedWidth(fondation::TwipsVersPixels(Marge + LargeurInterne) - lblNomMdlChoisi->x());
}

// This frame covers exactly the same place as the template frame, so only one of the two may be
// shown at a time. Whether it is hidden also serves as the window's mode: PreparerCreation and
// CreerDocument test it to know which side to read.
void FrmCreerDoc::ConstruireCotePDE() {
    // The PDE side, in the same place, shown in forecast-study mode only.
    FramePDE = new QGroupBox(QStringLiteral("Choix de tout ou partie de l'EPI Cerfa"), this);
    fondation_ui::PlacerControle(FramePDE, LeftModeles, TopCadres, LargeurCadre, HauteurCadres);
    FramePDE->hide();
    lblEpiCerfa =
        new QLabel(QStringLiteral("Vous pouvez créer le PDE Cerfa en entier dans un seul document ou "
                                  "bien créer une seule page du PDE :"),
                   FramePDE);
    lblEpiCerfa->setWordWrap(true);
    lblEpiCerfa->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fondation_ui::PlacerControle(lblEpiCerfa, Marge, 300, LargeurInterne, 780);
    ComboPDE = new QComboBox(FramePDE);
    ComboPDE->setAccessibleName(FramePDE->title());
    // The pages' titles are long: the list takes the frame's whole width, in a smaller type.
    QFont police = ComboPDE->font();
    police.setPointSizeF(police.pointSizeF() - 1);
    ComboPDE->setFont(police);
    // Half a margin on the left and a width of 4920 - 150 = 4770 leave 75 twips on both sides of
    // the list.
    fondation_ui::PlacerControle(ComboPDE, Marge / 2, 1200, LargeurCadre - Marge, 345);
    Label5 = NouvelleEtiquette(FramePDE, QStringLiteral("Nb Année PDE"), Marge, 1800, 0, false);
    NbAnneePDE = new QLineEdit(QStringLiteral("5"), FramePDE);
    NbAnneePDE->setAccessibleName(Label5->text());
    fondation_ui::PlacerControle(NbAnneePDE, fondation_ui::LeftApres(Label5, 120), 1755, 600, 330);
    Label2 = NouvelleEtiquette(FramePDE, QStringLiteral("Modèle choisi :"), Marge, 2400, 0, false);
    Label3 = NouvelleEtiquette(FramePDE, QString(), fondation_ui::LeftApres(Label2, 90), 2400, 0, true);
    // Created with an empty text, the label has next to no width of its own; without this the
    // model name set later would not show.
    Label3->setFixedWidth(fondation::TwipsVersPixels(Marge + LargeurInterne) - Label3->x());
}

void FrmCreerDoc::ConstruireCoteResultat() {
    FrameDocRes = new QGroupBox(QStringLiteral("Chemin et nom du document résultat"), this);
    fondation_ui::PlacerControle(FrameDocRes, LeftResultat, TopCadres, LargeurCadre, HauteurCadres);
    const EtiquetteDecrite etiquettesResultat[] = {
        {&FrmCreerDoc::lblDocRes, u"Choix d'un répertoire destination :", Marge, 300, LargeurInterne},
        {&FrmCreerDoc::lblRepDocRes, u"Générer le document texte dans le répertoire :", Marge, 1920,
         LargeurInterne},
        {&FrmCreerDoc::lblPathDocRes, u"", Marge, 2160, LargeurInterne, true},
        {&FrmCreerDoc::lblNomDocRes, u"Nom ( sans extension ) :", Marge, 2640, 0},
        {&FrmCreerDoc::lblExtDocRes, u"Format document texte :", Marge, 3060, 0},
        {&FrmCreerDoc::lblDocCree, u"Document créé :", Marge, 3840, 0},
    };
    for (const EtiquetteDecrite& e : etiquettesResultat)
        this->*e.membre =
            NouvelleEtiquette(FrameDocRes, QString::fromUtf16(e.texte), e.left, e.top, e.largeur, e.gras);
    DirDocRes = new ArbreDossiers(FrameDocRes);
    DirDocRes->setAccessibleName(lblDocRes->text());
    fondation_ui::PlacerControle(DirDocRes, Marge, 570, LargeurInterne, 1260);
    // This text does not last: the constructor lists the templates once the window is built, and
    // AfficherModeleChoisi replaces it with the first template's name, or empties it when there is
    // none.
    txtNomDocRes = new QLineEdit(QStringLiteral("EPI Individuel"), FrameDocRes);
    txtNomDocRes->setAccessibleName(lblNomDocRes->text());
    const int leftNom = fondation_ui::LeftApres(lblNomDocRes, 120);
    // The field starts after its caption and its width is what remains up to 4770, so its right
    // edge lines up with the list below it.
    fondation_ui::PlacerControle(txtNomDocRes, leftNom, 2595, Marge + LargeurInterne - leftNom, 330);
    // The format under its label, wide enough for the longest one.
    ComboExtDocRes = new QComboBox(FrameDocRes);
    ComboExtDocRes->setAccessibleName(lblExtDocRes->text());
    fondation_ui::PlacerControle(ComboExtDocRes, Marge, 3300, LargeurInterne, 345);
    // The filter sees the list lose the focus, which no signal of the combo box reports;
    // eventFilter decides there whether advice on the format is due.
    ComboExtDocRes->installEventFilter(this);
    lblNomDocCree =
        NouvelleEtiquette(FrameDocRes, QString(), fondation_ui::LeftApres(lblDocCree, 90), 3840, 0, true);
    lblNomDocCree->setFixedWidth(fondation::TwipsVersPixels(Marge + LargeurInterne) - lblNomDocCree->x());
}

void FrmCreerDoc::ConstruireBas() {
    // The case and the word processor, under the frames; the case's path has a line of its own.
    eee = NouvelleEtiquette(this, QStringLiteral("Document basé sur le dossier Kalvo suivant :"), 150, 5010,
                            0, false);
    cmdDossKalvo = new QPushButton(QStringLiteral("dossier"), this);
    // A push button in a dialog is auto-default, so Enter pressed in a field could trigger it
    // without this.
    cmdDossKalvo->setAutoDefault(false);
    cmdDossKalvo->setAccessibleName(cmdDossKalvo->text());
    fondation_ui::PlacerControle(cmdDossKalvo, fondation_ui::LeftApres(eee, 180), 4950, 1200, 360);
    lblCheminDoss = NouvelleEtiquette(this, QStringLiteral("Chemin inconnu"), 150, 5340, Largeur - 300, true);
    lblPreEditeur = NouvelleEtiquette(this, QStringLiteral("Le document créé sera ouvert par défaut dans :"),
                                      150, 5730, 0, false);
    // The width is fixed at 2400 because the button to its right is placed only once: a word
    // processor name set later changes the text without moving anything.
    lblEditeur = NouvelleEtiquette(this, QStringLiteral("< aucune sélection >"),
                                   fondation_ui::LeftApres(lblPreEditeur, 90), 5730, 2400, true);
    cmdChgEditeur = new QToolButton(this);
    cmdChgEditeur->setIcon(QIcon(fondation_ui::LireImageDuProgramme(QStringLiteral("Editeur.png"))));
    cmdChgEditeur->setToolTip(QStringLiteral("Choix de l'éditeur de texte à utiliser avec Quiltar"));
    cmdChgEditeur->setAccessibleName(cmdChgEditeur->toolTip());
    fondation_ui::PlacerControle(cmdChgEditeur, fondation_ui::LeftApres(lblEditeur, 90), 5670, 390, 390);

    Frame2 = new QGroupBox(QStringLiteral("Attention !"), this);
    fondation_ui::PlacerControle(Frame2, 120, 6090, 5640, 1020);
    Label4 = new QLabel(
        QStringLiteral("Avant de lancer la création, assurez-vous que le document à générer n'est pas "
                       "actuellement ouvert dans un éditeur de texte."),
        Frame2);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fondation_ui::PlacerControle(Label4, 120, 300, 5400, 660);

    // The buttons: the bullet lies over the spaces that open its caption; the close cross, taller
    // than a button's inside, stands beside its button, as in the other dialogs.
    const struct {
        // One row describes a button and its picture together: the two fields to fill, the texts,
        // the places and the method both of them run.
        habillage_ui::comSkin* FrmCreerDoc::*bouton;
        QLabel* FrmCreerDoc::*image;
        const char16_t* texte;
        const char16_t* nom;
        const char16_t* fichier;
        int left, largeur, leftImage, topImage;
        void (FrmCreerDoc::*action)();
    } boutons[] = {
        {&FrmCreerDoc::comCreerDoc, &FrmCreerDoc::PictureCreerDoc, u"     Créer doc.", u"Créer doc.",
         u"Puce.png", 5880, 1920, 5970, TopBoutons + 75, &FrmCreerDoc::CreerDocument},
        {&FrmCreerDoc::comAnnuler, &FrmCreerDoc::PictureCroix, u"     Annuler", u"Annuler", u"Fermer.png",
         8280, 1800, 7875, TopBoutons, &FrmCreerDoc::Annuler},
    };
    for (const auto& b : boutons) {
        auto* bouton = new habillage_ui::comSkin(this);
        bouton->setText(QString::fromUtf16(b.texte));
        // The caption's leading blanks make room for the picture: a screen reader reads the words.
        bouton->setAccessibleName(QString::fromUtf16(b.nom));
        fondation_ui::PlacerControle(bouton, b.left, TopBoutons, b.largeur, 420);
        connect(bouton, &habillage_ui::comSkin::Click, this, b.action);
        this->*b.bouton = bouton;
        QLabel* image =
            fondation_ui::ImageDuProgramme(this, QString::fromUtf16(b.fichier), b.leftImage, b.topImage);
        image->raise();
        // Copied out of the table because the click handler outlives it: `boutons` is local to
        // this method, and a reference to `b` would dangle at the first click. The picture runs
        // the same action as its button since it can lie on top of it and receive the click.
        const auto action = b.action;
        RendreCliquable(image, QString::fromUtf16(b.nom), [this, action] { (this->*action)(); });
        this->*b.image = image;
    }
}

// Runs after the other building steps, whose labels and fields it pairs up at the end. The
// progress captions exist in two copies, a white one and a normal one shifted by 10 and 15 twips,
// so any text given to one must be given to the other.
void FrmCreerDoc::ConstruirePanneau() {
    // The bottom panel: the run's progress, and what the window is for.
    PanelBasForm = new QFrame(this);
    PanelBasForm->setFrameShape(QFrame::StyledPanel);
    fondation_ui::PlacerControle(PanelBasForm, 60, TopPanneau, 6600, 420);
    // The progress texts are measured for Arial 8 (its metric twin here).
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPointSize(8);
    PanelBasForm->setFont(police);
    lblProgress1 = new QLabel(Progression1, PanelBasForm);
    lblProgress2 = new QLabel(PanelBasForm);
    lblProgress1b = new QLabel(Progression1, PanelBasForm);
    lblProgress2b = new QLabel(PanelBasForm);
    // lblProgress1 and lblProgress2 lie under the captions and light them up from behind.
    for (QLabel* eclairage : {lblProgress1, lblProgress2}) {
        QPalette couleurs = eclairage->palette();
        couleurs.setColor(QPalette::WindowText, Qt::white);
        eclairage->setPalette(couleurs);
    }
    lblProgress1b->raise();
    lblProgress2b->raise();
    fondation_ui::PlacerControle(lblProgress1, 130, 45, 2295, 315);
    fondation_ui::PlacerControle(lblProgress2, 2470, 45, 480, 315);
    fondation_ui::PlacerControle(lblProgress1b, 120, 30, 2295, 315);
    fondation_ui::PlacerControle(lblProgress2b, 2460, 30, 480, 315);
    PictureChargement = new QFrame(PanelBasForm);
    PictureChargement->setFrameShape(QFrame::Box);
    // The trough takes 60 + 335 = 395 as its bottom and the bar 90 + 275 = 365, which leaves the
    // same 30 border below as above and at the sides.
    fondation_ui::PlacerControle(PictureChargement, 3430, 60, LargeurBarre + 60, 335);
    PictureChargement2 = new QFrame(PanelBasForm);
    PictureChargement2->setAutoFillBackground(true);
    QPalette barre = PictureChargement2->palette();
    // The bar is a plain frame whose background is filled with the highlight colour; its progress
    // is nothing more than its width.
    barre.setColor(QPalette::Window, barre.color(QPalette::Highlight));
    PictureChargement2->setPalette(barre);
    // The bar, named as the caption beside it names it.
    PictureChargement2->setAccessibleName(QStringLiteral("Progression de la création"));
    fondation_ui::PlacerControle(PictureChargement2, 3460, 90, 0, 275);
    // A width of 0 given to PlacerControle means "keep its own", so the empty bar needs this
    // explicit resize. Demarrer does the same for the same reason.
    PictureChargement2->resize(0, PictureChargement2->height());
    PictureChargement->hide();
    PictureChargement2->hide();
    txtBasInfo = fondation_ui::PoserInfoBas(this, QStringLiteral(" Générer un document texte"), 6780,
                                            TopPanneau + 45, Largeur - 6900, 330);

    // Assistive tools name the lists by their labels (a list's own name is its current text).
    lblExtDocRes->setBuddy(ComboExtDocRes);
    lblNomDocRes->setBuddy(txtNomDocRes);
    lblEpiCerfa->setBuddy(ComboPDE);
    Label5->setBuddy(NbAnneePDE);

    // Kept hidden; ListerModelesDocument refills it with the same file names as the visible list.
    ListCachee = new QListWidget(this);
    ListCachee->hide();
}

// The connections to AvisFondation::Instance() take `this` as context, so Qt drops them when the
// window is destroyed and a later notice cannot reach a dead window.
void FrmCreerDoc::Connecter() {
    // The window's events.
    connect(DirDocMdl, &ArbreDossiers::CheminChange, this, [this] { ListerModelesDocument(); });
    connect(DirDocMdl, &ArbreDossiers::DossierIndisponible, this,
            [this](const QString& chemin) { DossierIndisponible(chemin, true); });
    connect(DirDocRes, &ArbreDossiers::CheminChange, this,
            [this](const QString& chemin) { AfficherCheminResultat(chemin); });
    connect(DirDocRes, &ArbreDossiers::DossierIndisponible, this,
            [this](const QString& chemin) { DossierIndisponible(chemin, false); });
    connect(listDocsMdl, &QTreeWidget::itemSelectionChanged, this, [this] { AfficherModeleChoisi(); });
    // Sorting is not enabled on the list itself, so rows are reordered only by the sortItems call
    // here. A new listing comes in the order ListerFichiers returns.
    connect(listDocsMdl->header(), &QHeaderView::sectionClicked, this, [this](int colonne) {
        const Qt::SortOrder ordre = listDocsMdl->header()->sortIndicatorSection() == colonne &&
                                            listDocsMdl->header()->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        listDocsMdl->header()->setSortIndicatorShown(true);
        listDocsMdl->header()->setSortIndicator(colonne, ordre);
        listDocsMdl->sortItems(colonne, ordre);
    });
    // textChanged is emitted for setText as well as for typing, so the methods that propose a name
    // need not refresh the created document's name themselves.
    connect(txtNomDocRes, &QLineEdit::textChanged, this, [this] { AfficherNomDocCree(); });
    connect(ComboExtDocRes, &QComboBox::currentIndexChanged, this, [this] {
        // Another format owes its own advice, even if it was given for the previous one.
        formatConseille_ = false;
        AfficherNomDocCree();
    });
    // `activated` comes only from the user's choice, and after currentIndexChanged when the index
    // moves. The flag is thus reset first, then set again by the advice; an index set by code
    // gives no advice.
    connect(ComboExtDocRes, &QComboBox::activated, this, [this] { ChoisirFormat(true); });
    connect(ComboPDE, &QComboBox::currentIndexChanged, this, [this](int index) { ChoisirPagePDE(index); });
    // Another case may be of another type, and the type decides between the individual and company
    // versions of the whole form.
    connect(&fondation_ui::AvisFondation::Instance(), &fondation_ui::AvisFondation::DossierCourantChange,
            this, [this] { AfficherModelePDE(); });
    connect(cmdDossKalvo, &QPushButton::clicked, this, [this] { ChoisirDossierKalvo(); });
    connect(cmdChgEditeur, &QToolButton::clicked, this, [this] { ChangerEditeur(); });
    // Whoever saves another word processor, the window shows it and offers its formats.
    connect(&fondation_ui::AvisFondation::Instance(), &fondation_ui::AvisFondation::OptionsChangees, this,
            [this] {
                pilotes::AfficherEditeur(fondation::Fondation().Options,
                                         fondation::Fondation().Options.CheminEditeur, *this);
                RemplirFormats();
            });
}

// The indexes follow the order in which RemplirFormats adds the items; the two must change
// together. An empty list has index -1 and gets no extension, which happens while the window is
// being built.
QString FrmCreerDoc::ExtensionFormat(int index) {
    switch (index) {
    case 0:
        return QStringLiteral(".rtf");
    case 1:
        return QStringLiteral(".doc");
    case 2:
        return QStringLiteral(".lwp");
    default:
        return QString();
    }
}

// Rebuilds the list for the current word processor and keeps the user's choice when it is still on
// offer.
void FrmCreerDoc::RemplirFormats() {
    const int choisi = ComboExtDocRes->currentIndex();
    // Clearing and refilling would emit currentIndexChanged and forget that the advice was already
    // given. The price is the explicit refresh of the name at the end.
    const QSignalBlocker bloque(ComboExtDocRes);
    ComboExtDocRes->clear();
    ComboExtDocRes->addItem(QStringLiteral("Rich Text Format (.rtf)"));
    ComboExtDocRes->addItem(QStringLiteral("Microsoft Word (.doc)"));
    // Only Word Pro writes its own format.
    if (pilotes::NomExeEditeur(fondation::Fondation().Options) == u"wordpro.exe")
        ComboExtDocRes->addItem(QStringLiteral("Lotus Word Pro (.lwp)"));
    // Index 2 (.lwp) is lost when the word processor is no longer Word Pro: the count falls to 2
    // and the choice goes back to 0 (.rtf). The same fallback covers the first call, where the
    // index is -1.
    ComboExtDocRes->setCurrentIndex(choisi >= 0 && choisi < ComboExtDocRes->count() ? choisi : 0);
    AfficherNomDocCree();
}

// Lists the .qvt files of the folder shown in the tree and selects the first. An empty path, an
// unreadable folder or one without templates leaves the list empty, and the last call then clears
// the chosen name; the unreadable folder is also reported.
void FrmCreerDoc::ListerModelesDocument() {
    ListCachee->clear();
    {
        // Blocks the selection signal while the rows are replaced, so that the chosen template is
        // shown once, after the block, rather than at intermediate states.
        const QSignalBlocker bloque(listDocsMdl);
        listDocsMdl->clear();
        const QString dossier = DirDocMdl->Chemin().trimmed();
        if (!dossier.isEmpty()) {
            QString cause;
            if (const auto fichiers = fondation::ListerFichiers(dossier, {QStringLiteral("qvt")}, &cause)) {
                for (const fondation::ElementListe& fichier : *fichiers) {
                    ListCachee->addItem(fichier.nom);
                    auto* ligne =
                        new QTreeWidgetItem(listDocsMdl, {fichier.nom, fondation::TailleKo(fichier.octets),
                                                          fichier.date.toString(QStringLiteral("dd/MM/yy"))});
                    ligne->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
                    ligne->setToolTip(0, fichier.nom);
                    // The model acted on is the file listed, whatever the row shows.
                    ligne->setData(0, Qt::UserRole, fichier.nom);
                }
            } else {
                messages_.AfficherBulle(QStringLiteral("Dossier indisponible."),
                                        QStringLiteral("Le dossier ") + dossier +
                                            QStringLiteral(" n'existe pas ou ne peut pas être lu."),
                                        fondation::DescriptionTechnique(cause),
                                        fondation::Messages::Style::Erreur);
            }
        }
        if (listDocsMdl->topLevelItemCount() > 0 && listDocsMdl->selectedItems().isEmpty())
            listDocsMdl->setCurrentItem(listDocsMdl->topLevelItem(0));
    }
    AfficherModeleChoisi();
}

// Returns the file name stored in the selected row, without its folder, or an empty string when
// nothing is selected. PreparerCreation puts the folder in front of it.
QString FrmCreerDoc::ModeleChoisi() const {
    const QList<QTreeWidgetItem*> choisis = listDocsMdl->selectedItems();
    return choisis.isEmpty() ? QString() : choisis.first()->data(0, Qt::UserRole).toString();
}

// Choosing a template also proposes its name for the result, which replaces whatever was typed
// there before.
void FrmCreerDoc::AfficherModeleChoisi() {
    const QString nom = ModeleChoisi();
    if (nom.isEmpty()) {
        fondation_ui::AfficherAbrege(lblNomMdlChoisi, AucuneSelection);
        txtNomDocRes->setText(QString());
        return;
    }
    fondation_ui::AfficherAbrege(lblNomMdlChoisi, nom);
    // Drops the four characters of ".qvt": "Bilan.qvt" has 9, so the first 5 are kept. The floor
    // of 0 matters because left() with a negative length returns the whole string.
    txtNomDocRes->setText(nom.left(std::max<qsizetype>(0, nom.size() - 4)));
}

// Both the label and the path given to the generator come from here, so the name shown is the name
// written. Blanks around the typed name are dropped.
QString FrmCreerDoc::NomDocCree() const {
    return txtNomDocRes->text().trimmed() + ExtensionFormat(ComboExtDocRes->currentIndex());
}

void FrmCreerDoc::AfficherNomDocCree() {
    fondation_ui::AfficherAbrege(lblNomDocCree, NomDocCree());
}

void FrmCreerDoc::ChoisirFormat(bool conseiller) {
    AfficherNomDocCree();
    // Index 0 is .rtf, the format advised, so only the others lead to the message.
    if (conseiller && ComboExtDocRes->currentIndex() >= 1) ConseillerRtf();
}

void FrmCreerDoc::ConseillerRtf() {
    // Both flags are settled before the message is shown, so that events handled while it is up do
    // not find the advice still owed and give it again.
    formatConseille_ = true;
    conseilEnAttente_ = false;
    pilotes::AvertirFormatRTF(messages_);
}

// Gives the format advice when the user leaves the list without having had it. The event itself is
// not consumed: it goes on to the base class in every case.
bool FrmCreerDoc::eventFilter(QObject* objet, QEvent* evenement) {
    // Leaving the format list for another control of the window validates it.
    if (objet == ComboExtDocRes && evenement->type() == QEvent::FocusOut && !formatConseille_ &&
        ComboExtDocRes->currentIndex() >= 1) {
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
        // The focus leaves on the button's press, before the click is complete. A message shown
        // now would come between press and release, so the advice is only noted, and the whole
        // application is watched for the release, which may go to any control.
        if (raison == Qt::MouseFocusReason) {
            conseilEnAttente_ = true;
            qApp->installEventFilter(this);
        } else if (raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason ||
                   raison == Qt::ShortcutFocusReason) {
            ConseillerRtf();
        }
    }
    if (evenement->type() == QEvent::MouseButtonRelease && conseilEnAttente_) {
        // The application filter is removed at the first release. The one installed on the format
        // list is separate and stays.
        qApp->removeEventFilter(this);
        // After the click, unless the control clicked gave it already ("Créer doc.") or closed
        // the window.
        QTimer::singleShot(0, this, [this] {
            if (conseilEnAttente_ && isVisible()) ConseillerRtf();
            conseilEnAttente_ = false;
        });
    }
    return habillage_ui::FenetreHabillee::eventFilter(objet, evenement);
}

// Sets the mode of the window. In PDE mode the list's index is used as the page number everywhere,
// so ListePagesPDE must give the whole form first and page n at index n.
void FrmCreerDoc::Preparer(OuvertureCreerDoc ouverture) {
    if (!ouverture.pde) {
        FramePDE->hide();
        FrameDocMdl->show();
        return;
    }
    // A window kept loaded would otherwise list the pages twice.
    ComboPDE->clear();
    ComboPDE->addItems(generateur::ListePagesPDE());
    ComboPDE->setCurrentIndex(0);
    AfficherPDE();
}

// Switches the left side to the PDE frame and makes the result name match even if the list has not
// moved from its first entry.
void FrmCreerDoc::AfficherPDE() {
    FrameDocMdl->hide();
    FramePDE->show();
    // Without a page chosen, "Créer doc." makes the whole form: the window says so.
    if (ComboPDE->currentIndex() <= 0) ChoisirPagePDE(0);
}

void FrmCreerDoc::ChoisirPagePDE(int index) {
    // Clearing the list reports index -1, which is no page.
    if (index < 0) return;
    // Picking page 3 proposes "PDE3" and replaces a name already typed. The whole form is proposed
    // as "PDECerfa" even for a company, since the variant concerns the model and not the result's
    // name.
    txtNomDocRes->setText(NomModelePde(index, false));
    AfficherModelePDE();
}

void FrmCreerDoc::AfficherModelePDE() {
    // The whole form of a company takes the model with its company sheets.
    const int page = std::max<int>(ComboPDE->currentIndex(), 0);
    Label3->setText(NomModelePde(page, fondation::Fondation().InfoDossier.TypeSoc == 1) +
                    QStringLiteral(".qvt"));
}

void FrmCreerDoc::AfficherCheminResultat(const QString& dossier) {
    fondation_ui::AfficherAbrege(lblPathDocRes,
                                 dossier.isEmpty() ? QString() : fondation::AjouterAntislash(dossier));
}

// Reports a folder that a tree could not open. On the template side the files are then listed
// again, so that the list agrees with the path the tree now holds.
void FrmCreerDoc::DossierIndisponible(const QString& chemin, bool coteModeles) {
    messages_.AfficherBulle(QStringLiteral("Dossier non disponible."),
                            chemin + QStringLiteral(" n'existe pas ou ne peut pas être lu."), QString(),
                            fondation::Messages::Style::Erreur);
    if (coteModeles) ListerModelesDocument();
}

void FrmCreerDoc::AfficherDossierKalvo(const QString& chemin) {
    fondation_ui::AfficherAbrege(lblCheminDoss, chemin);
}

void FrmCreerDoc::DefinirDossierResultat(const QString& dossier) {
    DirDocRes->DefinirChemin(dossier);
    // Shows the path read back from the tree rather than the argument, because the tree's path is
    // the one PreparerCreation uses.
    AfficherCheminResultat(DirDocRes->Chemin());
}

void FrmCreerDoc::AfficherNomEditeur(const QString& nom) {
    lblEditeur->setText(nom);
}

// Checks the choices in turn and returns the paths of the template and the result. The first
// failure shows one message and returns nothing; CreerDocument then leaves the window open for the
// user to correct it.
std::optional<FrmCreerDoc::CheminsCreation> FrmCreerDoc::PreparerCreation() {
    const fondation::EtatFondation& etat = fondation::Fondation();
    const auto refuser = [this](const QString& ligne1, const QString& ligne2) {
        messages_.AfficherBulle(ligne1, ligne2, TraitementAnnule, fondation::Messages::Style::Erreur);
        return std::nullopt;
    };
    if (etat.RepDossier[0].isEmpty() || etat.NomDossier[0].isEmpty())
        return refuser(QStringLiteral("Aucun dossier d'étude Kalvo n'est lié !"),
                       QStringLiteral("Vous devez d'abord sélectionner un dossier !"));

    CheminsCreation chemins;
    const QString dossierPde = fondation::AjouterAntislash(etat.Dossiers.RepQuiltar) + QStringLiteral("PDE/");
    // isHidden() tells whether the frame itself was hidden, whereas isVisible() would also depend
    // on the window being on screen.
    if (!FramePDE->isHidden()) {
        const int page = std::max<int>(ComboPDE->currentIndex(), 0);
        // An individual farm may still want the empty company sheets of pages 14 and 15.
        bool societe = etat.InfoDossier.TypeSoc == 1;
        // Asked only for the whole form of a non-company, and before the file is looked for,
        // because the answer picks it: yes gives PDECerfasoc.qvt, no gives PDECerfa.qvt.
        if (page == 0 && !societe)
            societe =
                questions_.Demander(
                    QStringLiteral("S'agissant d'une exploitation individuelle, souhaitez-vous quand même "
                                   "afficher les tableaux vides des Fiches Société en pages 14 et 15 ?"),
                    QString(), fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
                    fondation::Questions::Icone::Aucune) == fondation::Reponse::Oui;
        const QString modele = NomModelePde(page, societe) + QStringLiteral(".qvt");
        // The window names the model the run uses.
        Label3->setText(modele);
        chemins.modele = dossierPde + modele;
    } else {
        const QString nom = ModeleChoisi();
        if (nom.isEmpty())
            return refuser(
                QStringLiteral("Aucun modèle de document n'est choisi !"),
                QStringLiteral("Vous devez d'abord sélectionner un modèle dans la liste des modèles !"));
        chemins.modele = fondation::AjouterAntislash(DirDocMdl->Chemin()) + nom;
    }
    if (!fondation::FichierExiste(chemins.modele))
        return refuser(QStringLiteral("Le modèle de document est introuvable !"),
                       QStringLiteral("Le modèle ") + chemins.modele + QStringLiteral(" n'existe pas."));
    // Tested on the trimmed name, the one NomDocCree uses: a name made only of blanks would
    // otherwise produce a file called just ".rtf".
    if (txtNomDocRes->text().trimmed().isEmpty())
        return refuser(QStringLiteral("Aucun nom n'est donné au document à créer !"),
                       QStringLiteral("Vous devez d'abord donner un nom au document résultat !"));
    // The name is that of a file in the folder the window shows, never a path to another.
    if (const QString refus = fondation::RefusNomDansLeDossier(txtNomDocRes->text().trimmed(),
                                                               QStringLiteral("Le nom du document à créer"));
        !refus.isEmpty())
        return refuser(QStringLiteral("Nom de document incorrect !"), refus);
    chemins.resultat = fondation::AjouterAntislash(DirDocRes->Chemin()) + NomDocCree();
    return chemins;
}

// Runs the creation from the checks to the closing of the window. A second call during a run
// returns at once, since the window stays on screen and its button could be clicked again.
void FrmCreerDoc::CreerDocument() {
    if (enCours_) return;
    // The advice owed for the format comes before the run, not amid it.
    if (conseilEnAttente_) ConseillerRtf();
    const std::optional<CheminsCreation> chemins = PreparerCreation();
    if (!chemins) return;
    enCours_ = true;
    majdoc::ParametresGeneration parametres;
    parametres.cheminModele = chemins->modele;
    parametres.cheminResultat = chemins->resultat;
    // The number of years is passed on only in PDE mode, as the text typed; nothing here checks
    // that it is a number.
    if (!FramePDE->isHidden()) parametres.nbAnneesPde = NbAnneePDE->text();
    // The window stays while the run works: its bottom panel shows the progress.
    GenererDepuisFenetre(parametres, messages_, questions_, *this);
    // The wait cursor is restored here and not in Terminer, so it also goes away when the run ends
    // without getting that far. The flag avoids a restore when Demarrer was not called.
    if (sablier_) QApplication::restoreOverrideCursor();
    sablier_ = false;
    enCours_ = false;
    Fermer();
}

void FrmCreerDoc::Annuler() {
    Fermer();
}

void FrmCreerDoc::ChoisirDossierKalvo() {
    // Without a registered service the user is told the choice is unavailable, rather than seeing
    // a button that does nothing.
    if (const auto& choix = ServicesFenetres().choixDossierKalvo)
        choix();
    else
        messages_.AfficherBulle(
            QStringLiteral("Fenêtre non disponible"),
            QStringLiteral("Le choix d'un dossier Kalvo n'est pas encore disponible dans cette "
                           "version de Quiltar."),
            QString(), fondation::Messages::Style::Aide);
}

void FrmCreerDoc::ChangerEditeur() {
    // The editor choice shows the saved word processor here (its tag "ouvredoc").
    if (const auto& choix = ServicesFenetres().choixEditeur) choix();
}

void FrmCreerDoc::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour la création d'un document texte"),
        QStringLiteral("Sélectionnez d'abord un modèle dans la frame de gauche."),
        QStringLiteral("Choisissez ensuite le répertoire dans lequel sera créé votre document "
                       "et donnez-lui un autre nom et un autre format si vous le souhaitez."),
        fondation::Messages::Style::Aide);
}

// Resets the panel for a run. A maximum of 0 or less becomes 100, because Avancer divides by it.
void FrmCreerDoc::Demarrer(const QString&, int maximum) {
    maximumProgression_ = maximum > 0 ? maximum : 100;
    // Qt stacks override cursors, and CreerDocument restores only one. The flag keeps a second
    // call in the same run from adding another.
    if (!sablier_) QApplication::setOverrideCursor(Qt::WaitCursor);
    sablier_ = true;
    PictureChargement->setVisible(true);
    // Width 0 keeps the trough at the size it was built with.
    fondation_ui::PlacerControle(PictureChargement, 3430, 60, 0, 335);
    fondation_ui::PlacerControle(lblProgress1, 130, 45, 2295, 315);
    fondation_ui::PlacerControle(lblProgress2, 2470, 45, 480, 315);
    PictureChargement2->setVisible(true);
    fondation_ui::PlacerControle(PictureChargement2, 3460, 90, 0, 275);
    fondation_ui::PlacerControle(lblProgress1b, 120, 30, 2295, 315);
    fondation_ui::PlacerControle(lblProgress2b, 2460, 30, 480, 315);
    PictureChargement2->resize(0, PictureChargement2->height());
    Rafraichir();
}

void FrmCreerDoc::Avancer(int valeur) {
    // Integer division rounds down: 7 out of 40 is 700 / 40 = 17, shown as "17 %" with a bar of
    // 2970 * 17 / 100 = 504 twips. The clamp keeps the bar inside its trough if the value goes
    // past the maximum or below zero.
    const int pourcentage = std::clamp(valeur * 100 / maximumProgression_, 0, 100);
    lblProgress2->setText(QString::number(pourcentage) + QStringLiteral(" %"));
    lblProgress2b->setText(lblProgress2->text());
    PictureChargement2->resize(fondation::TwipsVersPixels(LargeurBarre * pourcentage / 100),
                               PictureChargement2->height());
    Rafraichir();
}

void FrmCreerDoc::Terminer() {
    // Set to the full width outright, since the last step reported may have stopped short of 100
    // %.
    PictureChargement2->resize(fondation::TwipsVersPixels(LargeurBarre), PictureChargement2->height());
    lblProgress1b->setText(QStringLiteral("            Création terminée !"));
    lblProgress2b->setText(QString());
    // The lights behind follow, or the old caption would show around the new one.
    lblProgress1->setText(lblProgress1b->text());
    lblProgress2->setText(QString());
    Rafraichir();
}

void FrmCreerDoc::Rafraichir() {
    // repaint() draws immediately, while update() would wait for the event loop, which may not
    // turn while the run occupies this thread.
    if (isVisible()) PanelBasForm->repaint();
}

} // namespace generateur_ui
