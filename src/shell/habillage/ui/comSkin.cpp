/*
 * Draws a push button from slices of a skin image and turns mouse and keyboard input into signals.
 * The look texts, colours, weight and height are only stored at first; Make_Skin then loads the
 * image and paints the released look, so it comes after them. Each look is painted into a kept
 * pixmap, which paintEvent copies to the screen under the focus frame. Mouse events on the button,
 * its caption and its icon meet in one handler, the last two through an event filter. Changing the
 * text, font or icon centres the labels again where their size can change, and announces the
 * property by name.
 */
#include "comSkin.h"

#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "shell/habillage/FichierSkin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace habillage_ui {

namespace {

// Stays in floating point: a slice edge that falls between two pixels is not rounded here.
QRectF EnPixels(const QRectF& twips) {
    return QRectF(twips.x() / fondation::TwipsParPixel, twips.y() / fondation::TwipsParPixel,
                  twips.width() / fondation::TwipsParPixel, twips.height() / fondation::TwipsParPixel);
}

// One bit per button, so left and right held together give 3. Presses and releases pass the single
// button that changed, moves pass all those held, hence 0 when the mouse only hovers.
int BoutonWindows(Qt::MouseButtons boutons) {
    return (boutons & Qt::LeftButton ? 1 : 0) | (boutons & Qt::RightButton ? 2 : 0) |
           (boutons & Qt::MiddleButton ? 4 : 0);
}

// Shift is 1, Control 2, Alt 4: Shift with Alt gives 5.
int ShiftWindows(Qt::KeyboardModifiers touches) {
    return (touches & Qt::ShiftModifier ? 1 : 0) | (touches & Qt::ControlModifier ? 2 : 0) |
           (touches & Qt::AltModifier ? 4 : 0);
}

} // namespace

// Tracking is on for the button and both labels, so that MouseMove is raised with no button held,
// whichever part the pointer is over.
comSkin::comSkin(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    lblText = new QLabel(QStringLiteral("Texte"), this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setMouseTracking(true);
    lblText->installEventFilter(this);
    lblText->adjustSize();
    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setMouseTracking(true);
    Img->installEventFilter(this);
    // No icon yet: the empty label must not cover the button.
    Img->resize(0, 0);
    // Only the x lasts: Centrer works out the y again from the button's height.
    Img->move(fondation::TwipsVersPixels(50), fondation::TwipsVersPixels(10));
    resize(fondation::TwipsVersPixels(1500), fondation::TwipsVersPixels(375));
    setFocusPolicy(Qt::StrongFocus);
    // Painted, not a Qt button: assistive tools get its caption and a press action.
    fondation_ui::DeclarerCliquable(this, lblText->text());
}

void comSkin::Pic1_Info(const QString& New_Info) {
    RectEnfonce = habillage::DecouperLook(New_Info);
}

void comSkin::Pic2_Info(const QString& New_Info) {
    RectRelache = habillage::DecouperLook(New_Info);
}

// The height comes first, so that the surface is created at its final size. If the image cannot be
// loaded PicTmp is null: no slice is drawn, but the caption still takes its colour and weight.
void comSkin::Make_Skin(const QString& Path_Image) {
    if (MaxHeight != 0) resize(width(), fondation::TwipsVersPixels(MaxHeight));
    PicTmp = QImage(Path_Image);
    PeindreLook(RectRelache, lblColorUp);
}

void comSkin::setMaxWidth(const QString& largeur) {
    MaxWidth = largeur;
}

// Takes effect at the next Make_Skin or resize event, not here.
void comSkin::setMaxHeight(std::int16_t hauteur) {
    MaxHeight = hauteur;
}

void comSkin::setLblColorUp(const QString& couleur) {
    lblColorUp = couleur;
}

void comSkin::setLblColorDown(const QString& couleur) {
    lblColorDown = couleur;
}

void comSkin::setLblGras(bool gras) {
    lblGras = gras;
}

void comSkin::PeindreLook(const std::array<QString, 4>& look, const QString& couleurTexte) {
    // The surface changes size only here. The old face is copied to the top left corner and the
    // rest is transparent, so a look that then paints nothing still leaves the previous one
    // visible.
    if (surface_.size() != size()) {
        QPixmap nouvelle(size());
        nouvelle.fill(Qt::transparent);
        if (!surface_.isNull()) {
            QPainter copie(&nouvelle);
            copie.drawPixmap(0, 0, surface_);
        }
        surface_ = nouvelle;
    }
    // A look that is not four numbers, or no image, paints nothing: the surface keeps its face.
    const auto rectangle = habillage::RectangleLook(look);
    // A button of zero width or height has a null surface, on which no painter can be opened.
    if (rectangle && !PicTmp.isNull() && !surface_.isNull()) {
        QPainter peintre(&surface_);
        // The slices are worked out in twips, so the width goes in as twips and both rectangles
        // come back to pixels.
        for (const habillage::TrancheLook& tranche :
             habillage::TranchesLook(*rectangle, fondation::PixelsVersTwips(width())))
            peintre.drawImage(EnPixels(tranche.destination), PicTmp, EnPixels(tranche.source));
    }
    // Only the label takes this colour: couleurTexte_, which Fore_Color returns, keeps the value
    // last given to setFore_Color.
    if (const auto couleur = habillage::EntierSkin(couleurTexte)) {
        QPalette palette = lblText->palette();
        palette.setColor(QPalette::WindowText, habillage::CouleurWindows(*couleur, palette));
        lblText->setPalette(palette);
    }
    // The skin's weight replaces the font's own at each look, so a setFontBold lasts until the
    // next press or release. Bold changes the text's width, hence the centring afterwards.
    QFont police = lblText->font();
    police.setBold(lblGras);
    lblText->setFont(police);
    Centrer();
    update();
}

// In a button 100 pixels wide, a caption of 41 goes to x = 29. One of 121 goes to x = -10 and is
// cut at both ends. The icon keeps its x.
void comSkin::Centrer() {
    lblText->adjustSize();
    lblText->move((width() - lblText->width()) / 2, (height() - lblText->height()) / 2);
    Img->move(Img->x(), (height() - Img->height()) / 2);
}

void comSkin::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    if (!surface_.isNull()) peintre.drawPixmap(0, 0, surface_);
    if (!hasFocus()) return;
    // Inside the painted edge, in the caption's colour, so that it shows on every skin.
    QPen pointille(lblText->palette().color(QPalette::WindowText), 1, Qt::DotLine);
    pointille.setCosmetic(true);
    peintre.setPen(pointille);
    peintre.setBrush(Qt::NoBrush);
    // An eighth of the smaller side, at least 2: a button of 100 by 25 gets 3, one 12 high gets 2
    // instead of 1.
    const int marge = std::max(2, std::min(width(), height()) / 8);
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle; the extra
    // -1 makes the margin equal on all four sides.
    peintre.drawRect(rect().adjusted(marge, marge, -marge - 1, -marge - 1));
}

void comSkin::keyPressEvent(QKeyEvent* evenement) {
    switch (evenement->key()) {
    case Qt::Key_Space:
        // Holding Space repeats the key: only the first press paints, but the repeats are accepted
        // too, so they do not travel on to the parent.
        if (!evenement->isAutoRepeat() && !enfonceParEspace_) {
            enfonceParEspace_ = true;
            PeindreLook(RectEnfonce, lblColorDown);
        }
        evenement->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the keypad carries KeypadModifier, which is let through. With Control, Alt or
        // Shift the key is left to the base class.
        if (evenement->modifiers() & ~Qt::KeypadModifier) break;
        evenement->accept();
        if (!evenement->isAutoRepeat()) emit Click();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(evenement);
}

void comSkin::keyReleaseEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Space && !evenement->isAutoRepeat()) {
        evenement->accept();
        // Space went down elsewhere, or the focus left in the meantime: its release is swallowed
        // without a Click.
        if (!enfonceParEspace_) return;
        // Cleared before Click: if the click moves the focus away, focusOutEvent finds nothing
        // left to undo.
        enfonceParEspace_ = false;
        PeindreLook(RectRelache, lblColorUp);
        // As a push button does: the press happens when the key comes up.
        emit Click();
        return;
    }
    QWidget::keyReleaseEvent(evenement);
}

void comSkin::focusInEvent(QFocusEvent* evenement) {
    QWidget::focusInEvent(evenement);
    update();
}

void comSkin::focusOutEvent(QFocusEvent* evenement) {
    QWidget::focusOutEvent(evenement);
    // Space held while the focus left: the button comes back up without being pressed.
    if (enfonceParEspace_) {
        // With the flag down, a release of Space that comes after the focus returns raises no
        // Click.
        enfonceParEspace_ = false;
        PeindreLook(RectRelache, lblColorUp);
    }
    update();
}

void comSkin::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    if (MaxHeight != 0 && height() != fondation::TwipsVersPixels(MaxHeight)) {
        // This resize brings a new resize event with the held height, and that one does the
        // centring.
        resize(width(), fondation::TwipsVersPixels(MaxHeight));
        return;
    }
    Centrer();
}

// The signals carry the position within the part that was hit, while positionBouton is always
// relative to the whole button and serves only to decide whether a release is a click.
void comSkin::Souris(Partie partie, QMouseEvent* evenement, QPointF positionBouton) {
    const double x = evenement->position().x() * fondation::TwipsParPixel;
    const double y = evenement->position().y() * fondation::TwipsParPixel;
    const int shift = ShiftWindows(evenement->modifiers());
    const bool gauche = evenement->button() == Qt::LeftButton;
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
        apresDoubleClic_ = false;
        // A press on the icon leaves the look as it is; the caption counts as surface.
        if (partie == Partie::Surface) PeindreLook(RectEnfonce, lblColorDown);
        emit MouseDown(BoutonWindows(evenement->button()), shift, x, y);
        break;
    case QEvent::MouseMove:
        emit MouseMove(BoutonWindows(evenement->buttons()), shift, x, y);
        break;
    case QEvent::MouseButtonRelease: {
        if (partie == Partie::Surface) PeindreLook(RectRelache, lblColorUp);
        emit MouseUp(BoutonWindows(evenement->button()), shift, x, y);
        // A click is a left release over the button, but not the release ending a double click.
        // The position inside the button, not the screen's: a window manager may move the window
        // without the screen position being known yet.
        const bool clic = gauche && !apresDoubleClic_ && QRectF(rect()).contains(positionBouton);
        apresDoubleClic_ = false;
        // Last: the click may unload the window, and this button with it.
        if (clic) emit Click();
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Qt sends press, release, double click, release. On the surface that gives a Click at the
        // first release and another here, and the flag keeps the last release from adding a third.
        // On the icon the second is a DblClick instead.
        apresDoubleClic_ = true;
        if (!gauche) break;
        if (partie == Partie::Icone)
            emit DblClick();
        else
            emit Click();
        break;
    default:
        break;
    }
}

void comSkin::mousePressEvent(QMouseEvent* evenement) {
    Souris(Partie::Surface, evenement, evenement->position());
}

void comSkin::mouseMoveEvent(QMouseEvent* evenement) {
    Souris(Partie::Surface, evenement, evenement->position());
}

void comSkin::mouseReleaseEvent(QMouseEvent* evenement) {
    Souris(Partie::Surface, evenement, evenement->position());
}

void comSkin::mouseDoubleClickEvent(QMouseEvent* evenement) {
    Souris(Partie::Surface, evenement, evenement->position());
}

bool comSkin::eventFilter(QObject* objet, QEvent* evenement) {
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (objet == lblText || objet == Img) {
            // Qt hands a greyed button's caption and picture their mouse all the same.
            if (!isEnabled()) break;
            auto* souris = static_cast<QMouseEvent*>(evenement);
            Souris(objet == Img ? Partie::Icone : Partie::Surface, souris,
                   static_cast<QWidget*>(objet)->mapTo(this, souris->position()));
            // Consumed here: a label ignores mouse events, so Qt would pass this one on to the
            // button and it would be handled twice.
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objet, evenement);
}

QPixmap comSkin::Picture() const {
    return Img->pixmap();
}

void comSkin::setPicture(const QPixmap& image) {
    Img->setPixmap(image);
    if (image.isNull())
        Img->resize(0, 0);
    else
        Img->adjustSize();
    Centrer();
    emit ProprieteModifiee(QStringLiteral("Picture"));
}

QString comSkin::Text() const {
    return lblText->text();
}

void comSkin::setText(const QString& texte) {
    lblText->setText(texte);
    // Assistive tools get the name without the spaces around it; the caption keeps them.
    setAccessibleName(texte.trimmed());
    Centrer();
    emit ProprieteModifiee(QStringLiteral("Text"));
}

// Lasts until the next look whose skin colour is a number, since PeindreLook writes the same
// palette entry.
void comSkin::setFore_Color(std::int32_t couleur) {
    couleurTexte_ = couleur;
    QPalette palette = lblText->palette();
    palette.setColor(QPalette::WindowText, habillage::CouleurWindows(couleur, palette));
    lblText->setPalette(palette);
    emit ProprieteModifiee(QStringLiteral("Fore_Color"));
}

QFont comSkin::Font() const {
    return lblText->font();
}

void comSkin::setFont(const QFont& police) {
    lblText->setFont(police);
    Centrer();
    emit ProprieteModifiee(QStringLiteral("Font"));
}

bool comSkin::FontBold() const {
    return lblText->font().bold();
}

void comSkin::setFontBold(bool valeur) {
    QFont police = lblText->font();
    police.setBold(valeur);
    lblText->setFont(police);
    Centrer();
    emit ProprieteModifiee(QStringLiteral("FontBold"));
}

bool comSkin::FontItalic() const {
    return lblText->font().italic();
}

void comSkin::setFontItalic(bool valeur) {
    QFont police = lblText->font();
    police.setItalic(valeur);
    lblText->setFont(police);
    Centrer();
    emit ProprieteModifiee(QStringLiteral("FontItalic"));
}

QString comSkin::FontName() const {
    return lblText->font().family();
}

void comSkin::setFontName(const QString& nom) {
    QFont police = lblText->font();
    police.setFamily(nom);
    lblText->setFont(police);
    Centrer();
    emit ProprieteModifiee(QStringLiteral("FontName"));
}

// Qt gives -1 when the font's size was set in pixels.
double comSkin::FontSize() const {
    return lblText->font().pointSizeF();
}

void comSkin::setFontSize(double taille) {
    // A size of 0 or less is not a font size: the label keeps its own.
    if (taille > 0) {
        QFont police = lblText->font();
        police.setPointSizeF(taille);
        lblText->setFont(police);
        Centrer();
    }
    // Raised even when the size was refused.
    emit ProprieteModifiee(QStringLiteral("FontSize"));
}

bool comSkin::FontStrikethru() const {
    return lblText->font().strikeOut();
}

// The line is drawn over the same letters, so the caption keeps its width and needs no centring;
// the same goes for underlining.
void comSkin::setFontStrikethru(bool valeur) {
    QFont police = lblText->font();
    police.setStrikeOut(valeur);
    lblText->setFont(police);
    emit ProprieteModifiee(QStringLiteral("FontStrikethru"));
}

bool comSkin::FontUnderline() const {
    return lblText->font().underline();
}

void comSkin::setFontUnderline(bool valeur) {
    QFont police = lblText->font();
    police.setUnderline(valeur);
    lblText->setFont(police);
    emit ProprieteModifiee(QStringLiteral("FontUnderline"));
}

} // namespace habillage_ui
