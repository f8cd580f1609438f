#include "FenetreHabillee.h"

#include "BoutonsTitreSkin.h"
#include "PlaceReelle.h"
#include "cls_Skin.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/OrdreTabulation.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace {

// The title zone, where the pointer shows that the window can be moved.
constexpr int HauteurZoneDeplacement = 300; // twips

// The captions of the buttons that Return and Escape press, first found first. A button that
// deletes is never among them.
constexpr const char16_t* LegendesDefaut[] = {u"Valider", u"Insérer", u"Créer doc.", u"OK", u"Enregistrer"};
constexpr const char16_t* LegendesAnnulation[] = {u"Annuler", u"Fermer", u"Quitter"};

bool Actif(const comSkin* bouton) {
    return bouton && bouton->isVisible() && bouton->isEnabled();
}

template <std::size_t N>
comSkin* BoutonDeLegende(const QWidget& fenetre, const char16_t* const (&legendes)[N]) {
    const QList<comSkin*> boutons = fenetre.findChildren<comSkin*>();
    for (const char16_t* legende : legendes)
        for (comSkin* bouton : boutons)
            if (bouton->window() == &fenetre && Actif(bouton) &&
                bouton->Text().trimmed() == QStringView(legende))
                return bouton;
    return nullptr;
}

} // namespace

FenetreHabillee::FenetreHabillee(Messages& messages, QWidget* parent) : QDialog(parent), messages_(messages) {
    // Before any query, so that assistive tools see the skin's title buttons.
    InstallerAccessibiliteSkin();
    SuivrePlaceAvantChaqueAction();
    setMouseTracking(true);
}

FenetreHabillee::~FenetreHabillee() = default;

cls_Skin& FenetreHabillee::SkinCree() {
    if (!skin_) {
        skin_ = std::make_unique<cls_Skin>(messages_);
        // The skin's close button closes the window as its own cross does.
        skin_->Decharger = [this] { FermerParLeSkin(); };
    }
    return *skin_;
}

void FenetreHabillee::DefinirImageAide(QWidget* image) {
    ImageAide = image;
    if (ImageAide) ImageAide->setObjectName(QStringLiteral("ImageAide"));
}

void FenetreHabillee::ActiverAide(bool active) {
    if (ImageAide) ImageAide->setEnabled(active);
}

void FenetreHabillee::RendreCliquable(QWidget* image, const QString& nom, std::function<void()> action) {
    image->installEventFilter(this);
    image->setCursor(Qt::PointingHandCursor);
    DeclarerCliquable(image, nom);
    clics_.insert(image, std::move(action));
}

QLabel* FenetreHabillee::PoserBandeau(const QString& titre, int largeur, std::function<void()> aide,
                                      const QString& bulle) {
    auto* label = new QLabel(titre, this);
    QFont gras = label->font();
    gras.setBold(true);
    label->setFont(gras);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, TwipsVersPixels(360), TwipsVersPixels(largeur), TwipsVersPixels(300));
    QLabel* image = ImageDuProgramme(this, QStringLiteral("Aide.png"), largeur - 720, 330, bulle);
    DefinirImageAide(image);
    RendreCliquable(image, QStringLiteral("Aide"), std::move(aide));
    return label;
}

bool FenetreHabillee::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton)
        if (const auto clic = clics_.constFind(objet); clic != clics_.constEnd()) {
            // The action may open a modal window: copy it before running it.
            const std::function<void()> action = *clic;
            action();
            return true;
        }
    return QDialog::eventFilter(objet, evenement);
}

void FenetreHabillee::DefinirBoutonsClavier(comSkin* defaut, comSkin* annulation) {
    boutonsClavierDefinis_ = true;
    boutonDefaut_ = defaut;
    boutonAnnulation_ = annulation;
}

comSkin* FenetreHabillee::BoutonDefaut() const {
    if (boutonsClavierDefinis_) return Actif(boutonDefaut_) ? boutonDefaut_.data() : nullptr;
    return BoutonDeLegende(*this, LegendesDefaut);
}

comSkin* FenetreHabillee::BoutonAnnulation() const {
    if (boutonsClavierDefinis_) return Actif(boutonAnnulation_) ? boutonAnnulation_.data() : nullptr;
    return BoutonDeLegende(*this, LegendesAnnulation);
}

void FenetreHabillee::keyPressEvent(QKeyEvent* evenement) {
    const bool seule = (evenement->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (evenement->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A list or a text box that passed Return on has done with it what a double click does.
        const QWidget* focus = focusWidget();
        const bool saisie = qobject_cast<const QAbstractItemView*>(focus) ||
                            qobject_cast<const QTextEdit*>(focus) ||
                            qobject_cast<const QPlainTextEdit*>(focus);
        if (comSkin* defaut = BoutonDefaut(); seule && defaut && !saisie) {
            evenement->accept();
            emit defaut->Click();
            return;
        }
        break;
    }
    case Qt::Key_Escape:
        // The window's own cancel button, with its questions; without one, the system's close.
        if (comSkin* annulation = BoutonAnnulation(); seule && annulation) {
            evenement->accept();
            emit annulation->Click();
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
    // would open away from it.
    if (!testAttribute(Qt::WA_Moved) && !evenement->spontaneous())
        if (const QScreen* ecran = screen()) {
            const QRect libre = ecran->availableGeometry();
            QRect place(QPoint(), size());
            place.moveCenter(parentWidget() ? parentWidget()->window()->frameGeometry().center()
                                            : libre.center());
            place.moveRight(std::min(place.right(), libre.right()));
            place.moveBottom(std::min(place.bottom(), libre.bottom()));
            move(std::max(place.left(), libre.left()), std::max(place.top(), libre.top()));
        }
    QDialog::showEvent(evenement);
    OrdonnerTabulation(this);
    NommerListesParLeurLibelle(this);
    // Once the window manager has placed it.
    QTimer::singleShot(0, this, [this] {
        const QScreen* ecran = screen();
        if (!ecran) return;
        const QRect libre = ecran->availableGeometry();
        const QRect fenetre = frameGeometry();
        if (fenetre.height() > libre.height() && fenetre.bottom() > libre.bottom())
            move(x(), std::max(ecran->geometry().top(), ecran->geometry().bottom() + 1 - fenetre.height()));
    });
}

void FenetreHabillee::changeEvent(QEvent* evenement) {
    QDialog::changeEvent(evenement);
    if (evenement->type() == QEvent::WindowTitleChange && skin_) skin_->FormResize();
}

void FenetreHabillee::Charger() {
    SkinCree();
    if (ImageAide) ImageAide->setObjectName(QStringLiteral("ImageAide"));
    const QPixmap image = LireImageDuProgramme(QStringLiteral("deplace.ico"));
    curseurCharge_ = !image.isNull();
    if (curseurCharge_) curseurDeplacement_ = QCursor(image);
    skin_->Open_Skin(this, Fondation().Dossiers.PrefixeSkin + QStringLiteral(".ini"));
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
        SkinCree().FormMouseDown(1, evenement->position().x() * TwipsParPixel,
                                 evenement->position().y() * TwipsParPixel, false);
    }
    QDialog::mousePressEvent(evenement);
}

void FenetreHabillee::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() == Qt::LeftButton)
        SkinCree().FormMouseUp(1, evenement->position().x() * TwipsParPixel,
                               evenement->position().y() * TwipsParPixel);
    QDialog::mouseReleaseEvent(evenement);
}

void FenetreHabillee::mouseMoveEvent(QMouseEvent* evenement) {
    if (curseurCharge_ && evenement->position().y() * TwipsParPixel < HauteurZoneDeplacement)
        setCursor(curseurDeplacement_);
    else
        unsetCursor();
    QDialog::mouseMoveEvent(evenement);
}
