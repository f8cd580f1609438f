#include "FenetreMenu.h"

#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/CommandesBarre.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

void SoulignerEtiquette(QLabel* etiquette, bool souligner) {
    if (!etiquette) return;
    QFont police = etiquette->font();
    if (police.underline() == souligner) return;
    police.setUnderline(souligner);
    etiquette->setFont(police);
}

FenetreMenu::FenetreMenu(const QString& motFermeture, int largeurTwips, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      motFermeture_(motFermeture) {
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFA, 0xF7, 0xEE));
    palette.setColor(QPalette::WindowText, QColor(0x26, 0x32, 0x2B));
    setPalette(palette);
    DefinirLargeurTwips(largeurTwips);
    DefinirHauteurTwips(0);
}

void FenetreMenu::DefinirHauteurTwips(int twips) {
    hauteurTwips_ = twips;
    // A window cannot be 0 pixels high: the first pixel stands for the closed window.
    setFixedHeight(std::max(1, TwipsVersPixels(twips)));
}

void FenetreMenu::DefinirLargeurTwips(int twips) {
    largeurTwips_ = twips;
    setFixedWidth(std::max(1, TwipsVersPixels(twips)));
}

void FenetreMenu::PlacerTwips(int leftTwips, int topTwips) {
    move(TwipsVersPixels(leftTwips), TwipsVersPixels(topTwips));
}

int FenetreMenu::LeftTwips() const {
    return PixelsVersTwips(x());
}

int FenetreMenu::TopTwips() const {
    return PixelsVersTwips(y());
}

void FenetreMenu::DemanderFermeture() {
    EcrireCommandeBarre(motFermeture_);
}

void FenetreMenu::InitSoulign() {
    for (const Element& element : elements_)
        for (QLabel* etiquette : element.etiquettes)
            SoulignerEtiquette(etiquette, false);
}

QLabel* FenetreMenu::CreerEtiquette(const QString& texte, int left, int top, const QString& bulle,
                                    QWidget* parent) {
    auto* etiquette = new QLabel(texte, parent ? parent : this);
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPixelSize(12);
    police.setBold(true);
    etiquette->setFont(police);
    etiquette->setToolTip(bulle);
    etiquette->move(TwipsVersPixels(left), TwipsVersPixels(top));
    etiquette->adjustSize();
    etiquette->setMouseTracking(true);
    return etiquette;
}

QLabel* FenetreMenu::CreerImage(const QString& fichier, int left, int top, const QString& bulle,
                                QWidget* parent) {
    auto* image = new QLabel(parent ? parent : this);
    const QPixmap dessin(Fondation().Dossiers.RepImages + fichier);
    if (!dessin.isNull()) image->setPixmap(dessin);
    image->setToolTip(bulle);
    image->setFixedSize(dessin.isNull() ? QSize(16, 16) : dessin.size());
    image->move(TwipsVersPixels(left), TwipsVersPixels(top));
    image->setMouseTracking(true);
    return image;
}

void FenetreMenu::AjouterElement(const QList<QLabel*>& etiquettes, QLabel* image,
                                 std::function<void()> action) {
    Element element{etiquettes, image, std::move(action)};
    for (QLabel* etiquette : etiquettes) {
        etiquette->installEventFilter(this);
        etiquette->setCursor(Qt::PointingHandCursor);
    }
    if (image) {
        image->installEventFilter(this);
        image->setCursor(Qt::PointingHandCursor);
    }
    elements_.append(std::move(element));
}

FenetreMenu::Fermeture FenetreMenu::AjouterFermeture(const QString& texte, const QString& bulle, int left,
                                                     int top, QWidget* parent) {
    QLabel* image = CreerImage(QStringLiteral("PuceFermer.png"), left, top + 15, bulle, parent);
    QLabel* etiquette = CreerEtiquette(texte, left + 330, top, bulle, parent);
    AjouterElement({etiquette}, image, [this] { DemanderFermeture(); });
    return {etiquette, image};
}

const FenetreMenu::Element* FenetreMenu::ElementDe(QObject* objet) const {
    for (const Element& element : elements_)
        if (element.image == objet || element.etiquettes.contains(objet)) return &element;
    return nullptr;
}

void FenetreMenu::Souligner(const Element& element) {
    InitSoulign();
    for (QLabel* etiquette : element.etiquettes)
        SoulignerEtiquette(etiquette, true);
}

bool FenetreMenu::eventFilter(QObject* objet, QEvent* evenement) {
    const Element* element = ElementDe(objet);
    if (!element) return QDialog::eventFilter(objet, evenement);
    if (evenement->type() == QEvent::MouseMove || evenement->type() == QEvent::Enter) {
        Souligner(*element);
        // Kept from the window's background, which removes every underline.
        return evenement->type() == QEvent::MouseMove;
    } else if (evenement->type() == QEvent::MouseButtonRelease) {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        auto* cible = static_cast<QWidget*>(objet);
        if (souris->button() == Qt::LeftButton && cible->rect().contains(souris->position().toPoint())) {
            // The action may open a modal window: copy it before running it.
            const std::function<void()> action = element->action;
            if (action) action();
        }
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

void FenetreMenu::mouseMoveEvent(QMouseEvent* evenement) {
    InitSoulign();
    QDialog::mouseMoveEvent(evenement);
}

void FenetreMenu::closeEvent(QCloseEvent* evenement) {
    // Only the rolls close a menu window.
    evenement->ignore();
}

void FenetreMenu::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Escape) {
        evenement->accept();
        return;
    }
    QDialog::keyPressEvent(evenement);
}
