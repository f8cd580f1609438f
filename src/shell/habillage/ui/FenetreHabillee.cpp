#include "FenetreHabillee.h"

#include "BoutonsTitreSkin.h"
#include "cls_Skin.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {

// The title zone, where the pointer shows that the window can be moved.
constexpr int HauteurZoneDeplacement = 300; // twips

} // namespace

FenetreHabillee::FenetreHabillee(Messages& messages, QWidget* parent) : QDialog(parent), messages_(messages) {
    // Before any query, so that assistive tools see the skin's title buttons.
    InstallerAccessibiliteSkin();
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

void FenetreHabillee::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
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
    const QPixmap image(Fondation().Dossiers.RepImages + QStringLiteral("deplace.ico"));
    curseurCharge_ = !image.isNull();
    if (curseurCharge_) curseurDeplacement_ = QCursor(image);
    skin_->Open_Skin(this, Fondation().Dossiers.PrefixeSkin + QStringLiteral(".ini"));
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
