#include "FenetreHabillee.h"

#include "BoutonsTitreSkin.h"
#include "PlaceReelle.h"
#include "PlacementFenetre.h"
#include "cls_Skin.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/ClavierDialogues.h"
#include "foundation/ui/OrdreTabulation.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>

namespace habillage_ui {

namespace {

// The title zone, where the pointer shows that the window can be moved.
constexpr int HauteurZoneDeplacement = 300; // twips

// The captions of the buttons that Return and Escape press, first found first. A button that
// deletes is never among them.
constexpr const char16_t* LegendesDefaut[] = {u"Valider", u"Insérer", u"Créer doc.", u"OK", u"Enregistrer"};
constexpr const char16_t* LegendesAnnulation[] = {u"Annuler", u"Fermer", u"Quitter"};

bool Actif(const QWidget* bouton) {
    return bouton && bouton->isVisible() && bouton->isEnabled();
}

// A button's caption: a skinned button's words, a Qt button's without its mnemonic mark, a
// clickable picture's name. Empty for anything else.
QString Legende(const QWidget& controle) {
    if (const auto* skin = qobject_cast<const comSkin*>(&controle)) return skin->Text().trimmed();
    if (const auto* bouton = qobject_cast<const QAbstractButton*>(&controle)) {
        // A check box or an option is no button to press.
        if (bouton->isCheckable()) return {};
        QString texte = bouton->text();
        return texte.remove(u'&').trimmed();
    }
    if (fondation_ui::EstCliquable(&controle)) return controle.accessibleName().trimmed();
    return {};
}

// The first shown and enabled control of the window captioned as one of `legendes`, in their
// order; a button before a picture of the same caption.
template <std::size_t N>
QWidget* BoutonDeLegende(const QWidget& fenetre, const char16_t* const (&legendes)[N]) {
    const QList<QWidget*> controles = fenetre.findChildren<QWidget*>();
    for (const char16_t* legende : legendes)
        for (const bool bouton : {true, false})
            for (QWidget* controle : controles)
                if (controle->window() == &fenetre && Actif(controle) &&
                    (qobject_cast<comSkin*>(controle) || qobject_cast<QAbstractButton*>(controle)) ==
                        bouton &&
                    Legende(*controle) == QStringView(legende))
                    return controle;
    return nullptr;
}

// The dotted frame round a focused picture, drawn over its parent so that the picture itself
// stays as it is painted.
class CadreFocus : public QWidget {
public:
    explicit CadreFocus(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter peintre(this);
        const QRect bord = rect().adjusted(0, 0, -1, -1);
        // A light line under the dots: the frame shows on a dark skin as on a light one.
        QPen clair(palette().color(QPalette::Window), 1);
        clair.setCosmetic(true);
        peintre.setPen(clair);
        peintre.drawRect(bord);
        QPen pointille(palette().color(QPalette::WindowText), 1, Qt::DotLine);
        pointille.setCosmetic(true);
        peintre.setPen(pointille);
        peintre.drawRect(bord);
    }
};

// Room between a picture and its focus frame, in pixels.
constexpr int MargeFocus = 2;

} // namespace

FenetreHabillee::FenetreHabillee(fondation::Messages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    // Before any query, so that assistive tools see the skin's title buttons.
    InstallerAccessibiliteSkin();
    SuivrePlaceAvantChaqueAction();
    SuivreDeplacementsParLeGestionnaire();
    fondation_ui::AppliquerClavierDialogues();
    setMouseTracking(true);
    // Alt+Space opens the skin's window menu, as a window system's title bar does: the keyboard's
    // way to the title buttons the skin paints (where a window manager keeps that key, its own
    // menu for the window gives the same commands). Before the focused control sees the key.
    auto* menuFenetre = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(menuFenetre, &QShortcut::activated, this, [this] {
        if (skin_ && skin_->ZoneBoutonTitre(habillage::BoutonMenu))
            skin_->PresserBoutonTitre(habillage::BoutonMenu);
    });
}

FenetreHabillee::~FenetreHabillee() = default;

cls_Skin& FenetreHabillee::SkinCree() {
    if (!skin_) {
        skin_ = std::make_unique<cls_Skin>(messages_);
        // The skin's close button closes the window as its own cross does.
        skin_->Decharger = [this] { FermerParLeSkin(); };
        // Where the user moves the window is theirs.
        skin_->Empoignee = [this] { placeSuivie_ = false; };
    }
    return *skin_;
}

void FenetreHabillee::DefinirImageAide(QWidget* image) {
    ImageAide = image;
    if (!ImageAide) return;
    ImageAide->setObjectName(QStringLiteral("ImageAide"));
    // A Tab stop; a click leaves the focus where it is.
    ImageAide->setFocusPolicy(Qt::TabFocus);
    ImageAide->installEventFilter(this);
}

void FenetreHabillee::ActiverAide(bool active) {
    if (ImageAide) ImageAide->setEnabled(active);
}

void FenetreHabillee::RendreCliquable(QWidget* image, const QString& nom, std::function<void()> action) {
    image->installEventFilter(this);
    image->setCursor(Qt::PointingHandCursor);
    fondation_ui::DeclarerCliquable(image, nom);
    clics_.insert(image, std::move(action));
}

void FenetreHabillee::MontrerFocusImage(QWidget* image, bool focus) {
    if (!focus) {
        if (cadreFocus_) cadreFocus_->hide();
        return;
    }
    QWidget* parent = image->parentWidget();
    if (!parent) return;
    if (!cadreFocus_ || cadreFocus_->parentWidget() != parent) {
        delete cadreFocus_;
        cadreFocus_ = new CadreFocus(parent);
    }
    cadreFocus_->setGeometry(image->geometry().adjusted(-MargeFocus, -MargeFocus, MargeFocus, MargeFocus));
    cadreFocus_->raise();
    cadreFocus_->show();
}

QLabel* FenetreHabillee::PoserBandeau(const QString& titre, int largeur, std::function<void()> aide,
                                      const QString& bulle) {
    auto* label = new QLabel(titre, this);
    QFont gras = label->font();
    gras.setBold(true);
    label->setFont(gras);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, fondation::TwipsVersPixels(360), fondation::TwipsVersPixels(largeur),
                       fondation::TwipsVersPixels(300));
    QLabel* image =
        fondation_ui::ImageDuProgramme(this, QStringLiteral("Aide.png"), largeur - 720, 330, bulle);
    DefinirImageAide(image);
    RendreCliquable(image, QStringLiteral("Aide"), std::move(aide));
    return label;
}

bool FenetreHabillee::Cliquer(QObject* image) {
    const auto clic = clics_.constFind(image);
    // Qt hands a greyed control's mouse and keys to its filters all the same: a greyed picture
    // does nothing.
    if (clic == clics_.constEnd() || !static_cast<QWidget*>(image)->isEnabled()) return false;
    // The action may open a modal window: copy it before running it.
    const std::function<void()> action = *clic;
    action();
    return true;
}

bool FenetreHabillee::eventFilter(QObject* objet, QEvent* evenement) {
    // Shown, after the place read back from the server.
    if (evenement->type() == QEvent::Expose && objet == windowHandle()) GarderEntiere();
    const auto clic = clics_.constFind(objet);
    switch (evenement->type()) {
    case QEvent::MouseButtonRelease:
        // A greyed picture's click goes on to its window, as a greyed Qt control's does.
        if (static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton && Cliquer(objet)) return true;
        break;
    case QEvent::KeyPress: {
        // A focused picture is pressed as a button is.
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        const bool seule = (touche->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool presse = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter ||
                            touche->key() == Qt::Key_Space;
        if (seule && presse && clic != clics_.constEnd()) {
            if (!touche->isAutoRepeat()) Cliquer(objet);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A picture that is a Tab stop shows a dotted frame while it has the focus.
        if (auto* image = qobject_cast<QLabel*>(objet);
            objet == ImageAide || (image && clic != clics_.constEnd() && !image->pixmap().isNull()))
            MontrerFocusImage(static_cast<QWidget*>(objet), evenement->type() == QEvent::FocusIn);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objet, evenement);
}

void FenetreHabillee::DefinirBoutonsClavier(QWidget* defaut, QWidget* annulation) {
    boutonsClavierDefinis_ = true;
    boutonDefaut_ = defaut;
    boutonAnnulation_ = annulation;
}

QWidget* FenetreHabillee::BoutonDefaut() const {
    if (boutonsClavierDefinis_) return Actif(boutonDefaut_) ? boutonDefaut_.data() : nullptr;
    return BoutonDeLegende(*this, LegendesDefaut);
}

QWidget* FenetreHabillee::BoutonAnnulation() const {
    if (boutonsClavierDefinis_) return Actif(boutonAnnulation_) ? boutonAnnulation_.data() : nullptr;
    return BoutonDeLegende(*this, LegendesAnnulation);
}

void FenetreHabillee::Presser(QWidget* bouton) {
    if (auto* skin = qobject_cast<comSkin*>(bouton)) {
        emit skin->Click();
    } else if (auto* qt = qobject_cast<QAbstractButton*>(bouton)) {
        qt->click();
    } else if (clics_.contains(bouton)) {
        Cliquer(bouton);
    } else {
        fondation_ui::CliquerControle(bouton);
    }
}

void FenetreHabillee::keyPressEvent(QKeyEvent* evenement) {
    const bool seule = (evenement->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (evenement->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (!seule) break;
        // A focused button has taken Return already (AppliquerClavierDialogues); a check box or an
        // option is no button: Return there finishes the window.
        QWidget* focus = focusWidget();
        // A list or a text box that passed Return on has done with it what a double click does.
        const bool saisie = qobject_cast<const QAbstractItemView*>(focus) ||
                            qobject_cast<const QTextEdit*>(focus) ||
                            qobject_cast<const QPlainTextEdit*>(focus);
        if (QWidget* defaut = BoutonDefaut(); defaut && !saisie) {
            evenement->accept();
            Presser(defaut);
            return;
        }
        break;
    }
    case Qt::Key_Escape:
        // The window's own cancel button, with its questions; without one, the skin's painted
        // close, which is the window's close button; without that, the system's close.
        if (!seule) break;
        if (QWidget* annulation = BoutonAnnulation()) {
            evenement->accept();
            Presser(annulation);
            return;
        }
        if (skin_ && skin_->ZoneBoutonTitre(habillage::BoutonFin)) {
            evenement->accept();
            FermerParLeSkin();
            return;
        }
        break;
    case Qt::Key_F1:
        // What the help picture does; nothing when it is missing or greyed.
        if (seule && ImageAide && ImageAide->isVisibleTo(this) && ImageAide->isEnabled() &&
            clics_.contains(ImageAide)) {
            evenement->accept();
            Presser(ImageAide);
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(evenement);
}

void FenetreHabillee::showEvent(QShowEvent* evenement) {
    // A window that no one placed is centred by the program itself (on its owner, else on the
    // screen's free area) before it is mapped: left to place it, a window manager may put a
    // frameless window where Qt does not know it to be, and its drop-down lists and messages
    // would open away from it. Placed or not, it opens whole on the screen.
    if (!evenement->spontaneous()) {
        QRect cadre = fondation_ui::CadreFenetre(this);
        const EcranOuverture ecran = EcranDeFenetre(*this);
        if (!testAttribute(Qt::WA_Moved))
            cadre.moveCenter(parentWidget() ? fondation_ui::CadreFenetre(parentWidget()->window()).center()
                                            : ZoneSousBarre(ecran).center());
        move(CadreEntier(cadre, ecran).topLeft());
        placeSuivie_ = true;
        OublierDeplacementParLUtilisateur(this);
        placeQuittee_.reset();
        refus_ = 0;
        if (QWindow* natif = windowHandle()) natif->installEventFilter(this);
    }
    QDialog::showEvent(evenement);
    fondation_ui::OrdonnerTabulation(this);
    OuvrirFocusApresAide();
    fondation_ui::NommerListesParLeurLibelle(this);
    fondation_ui::ApparierImagesEtBoutons(this);
}

void FenetreHabillee::moveEvent(QMoveEvent* evenement) {
    QDialog::moveEvent(evenement);
    GarderEntiere();
}

void FenetreHabillee::GarderEntiere() {
    // Until the user takes the window, it stays whole wherever it is put: the window manager places
    // a mapped window by its own rules (a dialog under the docked bar, taller or not than the room
    // left there), adds its title bar and may move it again whenever it gets to it (a key pressed
    // meanwhile changes nothing), and the place read back from the X server once it shows
    // (`SuivrePlaceReelle`) may be the one before.
    QWindow* natif = windowHandle();
    if (!placeSuivie_ || !isVisible() || !natif) return;
    // Moved by the user through the window manager (its Alt+drag, its keyboard move): theirs. Each
    // step of a drag lands elsewhere, which no count of returns would tell.
    if (DeplaceeParLUtilisateur(this)) {
        placeSuivie_ = false;
        return;
    }
    // The native window's place, which a place read from the server sets before the widget's; the
    // frame's, title bar included.
    const bool sansCadre = windowFlags().testFlag(Qt::FramelessWindowHint);
    const QRect cadre = sansCadre ? natif->geometry() : natif->frameGeometry();
    const QRect entier = CadreEntier(cadre, EcranDeFenetre(*this));
    if (entier.topLeft() == cadre.topLeft()) return;
    // Put back where it was moved from, again and again in a short while: a window manager that
    // keeps its own place is not fought for ever. Its late moves come seldom.
    refus_ = cadre.topLeft() == placeQuittee_ && !refusRecent_.hasExpired() ? refus_ + 1 : 0;
    refusRecent_.setRemainingTime(DelaiRefus);
    if (refus_ >= RefusTolere) {
        placeSuivie_ = false;
        return;
    }
    placeQuittee_ = cadre.topLeft();
    if (sansCadre)
        natif->setPosition(entier.topLeft());
    else
        natif->setFramePosition(entier.topLeft());
}

void FenetreHabillee::OuvrirFocusApresAide() {
    if (!ImageAide || (focusWidget() && focusWidget() != ImageAide)) return;
    // The help picture, in the banner, is the first Tab stop; the window opens its focus on the
    // control after it, as it did before the picture was one.
    for (QWidget* w = ImageAide->nextInFocusChain(); w && w != ImageAide; w = w->nextInFocusChain())
        if (w != this && w->window() == this && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void FenetreHabillee::changeEvent(QEvent* evenement) {
    QDialog::changeEvent(evenement);
    if (evenement->type() == QEvent::WindowTitleChange && skin_) skin_->FormResize();
}

void FenetreHabillee::Charger() {
    SkinCree();
    if (ImageAide) ImageAide->setObjectName(QStringLiteral("ImageAide"));
    const QPixmap image = fondation_ui::LireImageDuProgramme(QStringLiteral("deplace.ico"));
    curseurCharge_ = !image.isNull();
    if (curseurCharge_) curseurDeplacement_ = QCursor(image);
    skin_->Open_Skin(this, fondation::Fondation().Dossiers.PrefixeSkin + QStringLiteral(".ini"));
}

void FenetresAvantFinSurSignal() {
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (auto* habillee = qobject_cast<FenetreHabillee*>(fenetre); habillee && habillee->isVisible())
            habillee->AvantFinSurSignal();
}

void FenetreHabillee::Fermer() {
    fermetureAutorisee_ = true;
    close();
    fermetureAutorisee_ = false;
}

void FenetreHabillee::reject() {
    if (FermetureRefusee()) return;
    QDialog::reject();
}

void FenetreHabillee::closeEvent(QCloseEvent* evenement) {
    if (FermetureRefusee()) {
        evenement->ignore();
        return;
    }
    QDialog::closeEvent(evenement);
}

void FenetreHabillee::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() == Qt::LeftButton) {
        SkinCree().FormMouseDown(1, evenement->position().x() * fondation::TwipsParPixel,
                                 evenement->position().y() * fondation::TwipsParPixel, false);
    }
    QDialog::mousePressEvent(evenement);
}

void FenetreHabillee::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() == Qt::LeftButton)
        SkinCree().FormMouseUp(1, evenement->position().x() * fondation::TwipsParPixel,
                               evenement->position().y() * fondation::TwipsParPixel);
    QDialog::mouseReleaseEvent(evenement);
}

void FenetreHabillee::mouseMoveEvent(QMouseEvent* evenement) {
    if (curseurCharge_ && evenement->position().y() * fondation::TwipsParPixel < HauteurZoneDeplacement)
        setCursor(curseurDeplacement_);
    else
        unsetCursor();
    QDialog::mouseMoveEvent(evenement);
}

} // namespace habillage_ui
