/*
 * Dresses a window in a skin read from a file: it composes pieces of one image into a background
 * pixmap, draws the caption on it, and turns mouse presses and releases on the borders and title
 * buttons into resizing, moving, minimising, maximising or closing. `Open_Skin` comes first, as it
 * sets the window, the settings and the `FondSkin` layer that the other methods rely on.
 * `FormResize` then redraws the whole layer through `PeindrePiece`, `PeindreTitre` and
 * `MontrerFond`. Positions are in twips, and become pixels only when something is drawn or placed.
 */
#include "cls_Skin.h"

#include "BoutonsTitreSkin.h"
#include "PlaceReelle.h"
#include "comSkin.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QAction>
#include <QBitmap>
#include <QCursor>
#include <QEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWindow>
#include <cmath>
#include <limits>

namespace habillage_ui {

// The skin's drawing of a window, kept in a pixmap and painted under the window's own painting at
// every paint event, so that it stays drawn.
class FondSkin : public QObject {
public:
    // A child of the window it filters, so it goes with that window.
    explicit FondSkin(QWidget* fenetre) : QObject(fenetre) {
        setObjectName(QStringLiteral("FondSkin"));
        fenetre->installEventFilter(this);
    }
    QPixmap image;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        // The filter runs before the window handles its own paint event, and returning false lets
        // that painting follow on top. A null image draws nothing, which leaves the window its
        // plain look.
        if (evenement->type() == QEvent::Paint && objet == parent() && !image.isNull()) {
            QPainter peintre(static_cast<QWidget*>(objet));
            peintre.drawPixmap(0, 0, image);
        }
        return false;
    }
};

namespace {

// The system menu colour, &H80000004.
constexpr std::int32_t CouleurMenuSysteme = static_cast<std::int32_t>(0x80000004u);

QRectF EnPixels(double x, double y, double l, double h) {
    return QRectF(x / fondation::TwipsParPixel, y / fondation::TwipsParPixel, l / fondation::TwipsParPixel,
                  h / fondation::TwipsParPixel);
}

// `Aucune` gives no edge; a corner gives its two edges together.
Qt::Edges Bords(habillage::ZoneBordure zone) {
    switch (zone) {
    case habillage::ZoneBordure::Gauche:
        return Qt::LeftEdge;
    case habillage::ZoneBordure::Haut:
        return Qt::TopEdge;
    case habillage::ZoneBordure::Droite:
        return Qt::RightEdge;
    case habillage::ZoneBordure::Bas:
        return Qt::BottomEdge;
    case habillage::ZoneBordure::HautGauche:
        return Qt::TopEdge | Qt::LeftEdge;
    case habillage::ZoneBordure::BasGauche:
        return Qt::BottomEdge | Qt::LeftEdge;
    case habillage::ZoneBordure::HautDroite:
        return Qt::TopEdge | Qt::RightEdge;
    case habillage::ZoneBordure::BasDroite:
        return Qt::BottomEdge | Qt::RightEdge;
    case habillage::ZoneBordure::Aucune:
        break;
    }
    return {};
}

} // namespace

// The menu has no parent, hence its deletion in the destructor. The default `Decharger` looks at
// `fenetre_` when it is called, so it can be set before any window is known. The object names
// given here are the ones `AfficherMenuFenetre` compares with the user's choice.
cls_Skin::cls_Skin(fondation::Messages& messages) : messages_(messages), menuFenetre_(new QMenu) {
    InstallerAccessibiliteSkin();
    Decharger = [this] {
        if (fenetre_) fenetre_->close();
    };
    AjouterElementMenu(QStringLiteral("mRestaurer"), QStringLiteral("Restaurer"), false);
    AjouterElementMenu(QStringLiteral("mMin"), QStringLiteral("Réduire"), false);
    AjouterElementMenu(QStringLiteral("mMax"), QStringLiteral("Agrandir"), false);
    AjouterElementMenu(QString(), QString(), true);
    AjouterElementMenu(QStringLiteral("mEnd"), QStringLiteral("Fermer"), false);
}

// The title buttons hold a reference to this object, so they must not outlive it. Those already
// deleted read as null here, and deleting null does nothing.
cls_Skin::~cls_Skin() {
    for (const QPointer<BoutonTitreSkin>& bouton : boutonsTitre_)
        delete bouton.data();
    delete menuFenetre_;
}

// The separator adds its empty name too, so an index in `nomsMenu_` matches the place in the menu:
// "mEnd" is at 4, after the separator at 3.
void cls_Skin::AjouterElementMenu(const QString& nom, const QString& texte, bool separateur) {
    QAction* action = separateur ? menuFenetre_->addSeparator() : menuFenetre_->addAction(texte);
    action->setObjectName(nom);
    nomsMenu_.append(nom);
}

bool cls_Skin::Open_Skin(QWidget* form, const QString& cheminFichierSkin) {
    if (!form) return false;
    // The file is read into a copy, so that a file not found leaves the skin in use untouched.
    habillage::ReglagesSkin lus = reglages_;
    const habillage::LectureSkin lecture = habillage::LireFichierSkin(cheminFichierSkin, lus, messages_);
    if (lecture == habillage::LectureSkin::FichierIntrouvable) return false;

    // Done while `reglages_` and `fenetre_` still describe the former skin and the window it was
    // applied to.
    if (reglages_.Transparence && fenetre_) RetirerTransparence();
    // The title buttons belong to one window: another window gets a new set, and its own
    // background colour is read afresh.
    if (fenetre_ != form) {
        fenetre_ = form;
        for (std::size_t b = 0; b < boutonsTitre_.size(); ++b) {
            delete boutonsTitre_[b].data();
            boutonsTitre_[b] = new BoutonTitreSkin(*this, static_cast<habillage::BoutonTitre>(b), form);
        }
        couleurFondConnue_ = false;
    }
    // Read once per window: the palette may hold a skin's colour after the first opening.
    if (!couleurFondConnue_) {
        couleurFond_ = form->palette().color(QPalette::Window);
        couleurFondConnue_ = true;
    }
    // A layer already on the window is used again, since a second one would add a second event
    // filter painting over the first.
    fond_ = form->findChild<FondSkin*>(QStringLiteral("FondSkin"), Qt::FindDirectChildrenOnly);
    if (!fond_) fond_ = new FondSkin(form);
    fond_->image = QPixmap();
    RetirerBordure();

    reglages_ = lus;
    if (reglages_.CouleurFond) {
        couleurFond_ = habillage::CouleurWindows(*reglages_.CouleurFond, form->palette());
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, couleurFond_);
        form->setPalette(palette);
    }
    // Without its image the skin fails, but its settings, its background colour and the removal of
    // the border stay; the emptied layer draws nothing.
    if (lecture == habillage::LectureSkin::ImageIntrouvable) {
        form->update();
        return false;
    }
    ImageSkin = QImage(reglages_.CheminImage);

    // A menu colour of 0 stands for the system's menu colour.
    ColorerMenus(reglages_.CouleurMenu != 0 ? reglages_.CouleurMenu : CouleurMenuSysteme);
    // Comes before `FormResize`, which ends in `MontrerFond`: the mask is cut there from the key
    // colour set here.
    if (reglages_.Transparence)
        AppliquerTransparence(reglages_.NiveauTransparence, reglages_.CouleurTransparente);
    FormResize();
    HabillerBoutons();
    return true;
}

// An embedded widget has no frame to remove, and a window already frameless is left alone so that
// it isn't hidden and shown again for nothing.
void cls_Skin::RetirerBordure() {
    if (!fenetre_->isWindow() || fenetre_->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    // Changing the flags hides a shown window: show it again.
    const bool visible = fenetre_->isVisible();
    fenetre_->setWindowFlag(Qt::FramelessWindowHint, true);
    if (visible) fenetre_->show();
}

// `alpha` is held within 0 to 255 and becomes an opacity from 0 to 1: 51 gives 0.2, and 300 gives
// 1. A negative `couleurCle` means no key colour, kept as -1.
bool cls_Skin::AppliquerTransparence(int alpha, int couleurCle) {
    fenetre_->setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
    // No colour key on Linux: the key colour is cut out of the window by a mask, made when the
    // background is painted.
    cleActive_ = couleurCle >= 0 ? couleurCle : -1;
    return true;
}

// The mask must go with the opacity, or the holes cut for the former key colour would stay in the
// window.
void cls_Skin::RetirerTransparence() {
    fenetre_->setWindowOpacity(1.0);
    fenetre_->clearMask();
    cleActive_ = -1;
}

// The settings go by position: 0 and 1 are the two looks, 2 and 3 the greatest width and height, 4
// and 5 the label's colours up and down, 6 its bold face.
void cls_Skin::HabillerBoutons() {
    const auto& r = reglages_.ReglagesBouton;
    // Without both looks the buttons keep their plain face.
    if (r[0].isEmpty() || r[1].isEmpty()) return;
    // A value that can't be read as an integer becomes an empty text.
    const auto enTexte = [](const QString& valeur) {
        const auto n = habillage::EntierSkin(valeur);
        return n ? QString::number(*n) : QString();
    };
    for (comSkin* bouton : fenetre_->findChildren<comSkin*>()) {
        bouton->Pic1_Info(r[0]);
        bouton->Pic2_Info(r[1]);
        bouton->setMaxWidth(r[2]);
        const auto hauteur = habillage::EntierSkin(r[3]);
        // The height is passed on as 16 bits, so one that is unreadable or outside 0 to 32767
        // becomes 0: "40000" gives 0, not a wrapped negative number.
        bouton->setMaxHeight(
            (hauteur && *hauteur >= 0 && *hauteur <= std::numeric_limits<std::int16_t>::max())
                ? static_cast<std::int16_t>(*hauteur)
                : 0);
        bouton->setLblColorUp(enTexte(r[4]));
        bouton->setLblColorDown(enTexte(r[5]));
        bouton->setLblGras(habillage::BooleenSkin(r[6]).value_or(false));
        bouton->Make_Skin(reglages_.CheminImage);
    }
}

// Gives the layer's pixmap at the window's present size. When the size has changed, a new one is
// filled with the background colour and the old drawing is copied at its top left. Returns nullptr
// without a window or layer, or when the window has no area, so callers must test the result.
QPixmap* cls_Skin::Fond() {
    if (!fenetre_ || !fond_) return nullptr;
    if (fond_->image.size() != fenetre_->size()) {
        QPixmap nouvelle(fenetre_->size());
        nouvelle.fill(couleurFond_);
        if (!fond_->image.isNull()) {
            QPainter copie(&nouvelle);
            copie.drawPixmap(0, 0, fond_->image);
        }
        fond_->image = nouvelle;
    }
    return fond_->image.isNull() ? nullptr : &fond_->image;
}

// Called once the drawing is done: the mask comes from the finished pixmap, and leaves out each
// pixel of the key colour. Without a key colour it only asks for a repaint.
void cls_Skin::MontrerFond() {
    if (!fenetre_ || !fond_) return;
    if (cleActive_ >= 0 && !fond_->image.isNull())
        fenetre_->setMask(fond_->image.createMaskFromColor(
            habillage::CouleurWindows(cleActive_, fenetre_->palette()), Qt::MaskInColor));
    fenetre_->update();
}

// `valeurs` goes both ways: it enters with the preceding piece's values and leaves with this
// one's, even when nothing is drawn. Its first four numbers are the target's left, top, width and
// height, the last four the same for the source in the image, all in twips.
void cls_Skin::PeindrePiece(const habillage::PieceSkin& piece, std::array<int, 8>& valeurs) {
    valeurs = habillage::ValeursPiece(piece, LargeurTwips(), HauteurTwips(), valeurs);
    QPixmap* fond = Fond();
    if (!fond || ImageSkin.isNull()) return;
    const QRectF cible = EnPixels(valeurs[0], valeurs[1], valeurs[2], valeurs[3]);
    const QRectF source = EnPixels(valeurs[4], valeurs[5], valeurs[6], valeurs[7]);
    // A piece without area on either side has nothing to stretch.
    if (cible.isEmpty() || source.isEmpty()) return;
    QPainter peintre(fond);
    peintre.drawImage(cible, ImageSkin, source);
}

// The null pixmap makes `Fond` start from the plain background colour instead of copying the
// former drawing. One `valeurs` array runs through the pieces and then the buttons, so their order
// counts. The caption comes over them, and `MontrerFond` last, as its mask needs the finished
// drawing.
void cls_Skin::FormResize() {
    if (!fenetre_ || !fond_) return;
    fond_->image = QPixmap();
    Fond();
    std::array<int, 8> valeurs{};
    for (const habillage::PieceSkin& piece : reglages_.Pieces)
        PeindrePiece(piece, valeurs);
    for (const habillage::PieceSkin& piece : reglages_.PiecesBoutons)
        if (!piece.Vide()) PeindrePiece(piece, valeurs);
    PeindreTitre();
    MontrerFond();
}

// The settings go by position: 0 is the colour, 1 and 2 the left and top in twips, 3 bold, 4 the
// size in points (above 0, up to 1000), 5 the font family.
void cls_Skin::PeindreTitre() {
    QPixmap* fond = Fond();
    if (!fond) return;
    const auto& t = reglages_.ReglagesTitre;
    // An empty setting keeps the window's own; a setting that cannot be read skips the caption.
    QColor couleur = fenetre_->palette().color(QPalette::WindowText);
    if (!t[0].isEmpty()) {
        const auto n = habillage::EntierSkin(t[0]);
        if (!n) return;
        couleur = habillage::CouleurWindows(*n, fenetre_->palette());
    }
    const auto x = t[1].isEmpty() ? std::optional<double>(0) : habillage::NombreSkin(t[1]);
    const auto y = t[2].isEmpty() ? std::optional<double>(0) : habillage::NombreSkin(t[2]);
    if (!x || !y) return;
    QFont police = fenetre_->font();
    if (!t[3].isEmpty()) {
        const auto gras = habillage::BooleenSkin(t[3]);
        if (!gras) return;
        police.setBold(*gras);
    }
    if (!t[4].isEmpty()) {
        const auto taille = habillage::NombreSkin(t[4]);
        if (!taille || *taille <= 0 || *taille > 1000) return;
        police.setPointSizeF(*taille);
    }
    if (!t[5].isEmpty()) police.setFamily(t[5]);
    // The caption must stop before the minimise button: the first entry of that button's zone,
    // worked out for the window's present size, is the limit given to `CouperTitre`. Without that
    // zone no caption is drawn.
    const QStringList& zoneMin = reglages_.ZonesBoutons[habillage::BoutonMin];
    if (zoneMin.isEmpty()) return;
    const auto limite =
        habillage::NombreSkin(habillage::EvaluerPosition(zoneMin.front(), LargeurTwips(), HauteurTwips()));
    if (!limite) return;

    QPainter peintre(fond);
    peintre.setFont(police);
    peintre.setPen(couleur);
    const QFontMetricsF mesures(police, fond);
    // The text is measured in pixels, then brought to twips, the unit of the start and the limit.
    const auto texte = habillage::CouperTitre(fenetre_->windowTitle(), *x, *limite, [&](const QString& s) {
        return mesures.horizontalAdvance(s) * fondation::TwipsParPixel;
    });
    if (!texte) return;
    // `drawText` wants the baseline while the setting gives the top of the text, hence the ascent
    // added.
    peintre.drawText(QPointF(*x / fondation::TwipsParPixel, *y / fondation::TwipsParPixel + mesures.ascent()),
                     *texte);
}

// Also false without a window, so callers that see true may use `fenetre_`.
bool cls_Skin::EtatNormal() const {
    return fenetre_ &&
           !(fenetre_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Measured on the window's frame, and 0 without a window. `FormMouseDown` and `FormMouseMove` test
// the borders against the widget's own size instead.
double cls_Skin::LargeurTwips() const {
    return fenetre_ ? fondation::PixelsVersTwips(fondation_ui::CadreFenetre(fenetre_).width()) : 0;
}

double cls_Skin::HauteurTwips() const {
    return fenetre_ ? fondation::PixelsVersTwips(fondation_ui::CadreFenetre(fenetre_).height()) : 0;
}

// `x` and `y` are in twips, and only button 1, the left one, acts. `Empoignee`, when set, is
// called just before the window manager takes over.
void cls_Skin::FormMouseDown(int bouton, double x, double y, bool redimensionner) {
    if (bouton != 1 || !fenetre_) return;
    const double sw = fondation::PixelsVersTwips(fenetre_->width());
    const double sh = fondation::PixelsVersTwips(fenetre_->height());
    // The window manager moves or resizes the window while the button is held, and stops at its
    // release: asked once the button is up (a press handled with its release, the program busy),
    // it would leave the window following the pointer.
    if (redimensionner && EtatNormal()) {
        const habillage::ZoneBordure zone = habillage::ZoneBordurePoint(x, y, reglages_.TailleBord, sw, sh);
        if (zone != habillage::ZoneBordure::Aucune && BoutonTenu()) {
            if (Empoignee) Empoignee();
            DemarrerRedimensionnement(Bords(zone));
        }
    }
    if (!habillage::DansZoneTitre(reglages_, x, y, LargeurTwips())) return;
    // A title button acts on release.
    if (habillage::BoutonSousPoint(reglages_, x, y, LargeurTwips(), HauteurTwips()) != habillage::BoutonAucun)
        return;
    if (!BoutonTenu()) return;
    if (Empoignee) Empoignee();
    DemarrerDeplacement();
}

// The former cursor is taken off first, so that away from the borders (`Defaut`) the window falls
// back to its inherited one. A maximised, minimised or full-screen window keeps its cursor as it
// is.
void cls_Skin::FormMouseMove(double x, double y) {
    if (!EtatNormal()) return;
    if (fenetre_->testAttribute(Qt::WA_SetCursor)) fenetre_->unsetCursor();
    const double sw = fondation::PixelsVersTwips(fenetre_->width());
    const double sh = fondation::PixelsVersTwips(fenetre_->height());
    switch (habillage::PointeurPoint(x, y, reglages_.TailleBord, sw, sh)) {
    case habillage::PointeurBordure::OuestEst:
        fenetre_->setCursor(Qt::SizeHorCursor);
        break;
    case habillage::PointeurBordure::NordSud:
        fenetre_->setCursor(Qt::SizeVerCursor);
        break;
    case habillage::PointeurBordure::NordOuestSudEst:
        fenetre_->setCursor(Qt::SizeFDiagCursor);
        break;
    case habillage::PointeurBordure::NordEstSudOuest:
        fenetre_->setCursor(Qt::SizeBDiagCursor);
        break;
    case habillage::PointeurBordure::Deplacement:
        fenetre_->setCursor(Qt::SizeAllCursor);
        break;
    case habillage::PointeurBordure::Defaut:
        break;
    }
}

// Acts on the title button under the pointer at release; `FormMouseDown` leaves these buttons
// alone for that reason.
void cls_Skin::FormMouseUp(int bouton, double x, double y) {
    if (bouton != 1 || !fenetre_) return;
    const habillage::BoutonTitre titre =
        habillage::BoutonSousPoint(reglages_, x, y, LargeurTwips(), HauteurTwips());
    if (titre == habillage::BoutonAucun) return;
    // Below `LimiteTitre` a button's zone is only repainted, and its action is not run.
    const bool dansTitre = y <= reglages_.LimiteTitre;
    // Draws one button's piece again, from zeroed values rather than those of the pieces before
    // it, and shows the result. A button without a piece is skipped.
    const auto repeindre = [this](habillage::BoutonTitre b) {
        const habillage::PieceSkin& piece = reglages_.PiecesBoutons[static_cast<std::size_t>(b)];
        if (piece.Vide()) return;
        std::array<int, 8> valeurs{};
        PeindrePiece(piece, valeurs);
        MontrerFond();
    };
    switch (titre) {
    case habillage::BoutonFin:
        // Repainted first, since `Decharger` may take the window away.
        repeindre(habillage::BoutonFin);
        if (dansTitre && Decharger) Decharger();
        break;
    case habillage::BoutonMin:
        repeindre(habillage::BoutonMin);
        if (dansTitre) fenetre_->showMinimized();
        break;
    case habillage::BoutonMax:
        repeindre(habillage::BoutonMax);
        if (dansTitre) {
            // One button serves both ways: it maximises a normal window and restores one in
            // another state.
            if (EtatNormal())
                fenetre_->showMaximized();
            else
                fenetre_->showNormal();
        }
        break;
    case habillage::BoutonMenu:
        // The menu runs its own event loop, during which the window may go: `fenetre_` is tested
        // again before anything is drawn.
        if (dansTitre) AfficherMenuFenetre();
        if (!fenetre_) return;
        repeindre(habillage::BoutonMenu);
        // Set when "mEnd" is chosen in the menu. It is cleared before the window is closed, so
        // that one choice asks for one closing.
        if (FermetureDemandee) {
            FermetureDemandee = false;
            if (Decharger) Decharger();
        }
        break;
    case habillage::BoutonAucun:
        break;
    }
}

// The button's zone in whole pixels of the window, or nothing when there is no window or the skin
// gives that button no zone.
std::optional<QRect> cls_Skin::ZoneBoutonTitre(habillage::BoutonTitre bouton) const {
    if (!fenetre_) return std::nullopt;
    const auto zone = habillage::ZoneBouton(reglages_, bouton, LargeurTwips(), HauteurTwips());
    if (!zone) return std::nullopt;
    return EnPixels(zone->gauche, zone->haut, zone->droite - zone->gauche, zone->bas - zone->haut).toRect();
}

// Plays a left release at the centre of the button's zone, so it follows the same path as the
// mouse, the `LimiteTitre` test included. A zone from 100 to 400 across and 60 to 360 down is
// pressed at (250, 210).
void cls_Skin::PresserBoutonTitre(habillage::BoutonTitre bouton) {
    const auto zone = habillage::ZoneBouton(reglages_, bouton, LargeurTwips(), HauteurTwips());
    if (zone) FormMouseUp(1, (zone->gauche + zone->droite) / 2, (zone->haut + zone->bas) / 2);
}

// Restoring a normal window, or maximising one that is not normal, does nothing, and neither does
// a menu left without a choice. Closing is only noted here: `FormMouseUp` carries it out after
// repainting the button.
void cls_Skin::AfficherMenuFenetre() {
    const QString choix = ChoisirDansMenuFenetre();
    if (!fenetre_) return;
    if (choix == u"mRestaurer") {
        if (!EtatNormal()) fenetre_->showNormal();
    } else if (choix == u"mMin") {
        fenetre_->showMinimized();
    } else if (choix == u"mMax") {
        if (EtatNormal()) fenetre_->showMaximized();
    } else if (choix == u"mEnd") {
        FermetureDemandee = true;
    }
}

QString cls_Skin::ChoisirDansMenuFenetre() {
    // Under the menu's button, whether the mouse or the keyboard (Alt+Space) opened it.
    const std::optional<QRect> bouton = ZoneBoutonTitre(habillage::BoutonMenu);
    // When the skin gives the menu button no zone, the menu opens at the pointer.
    const QPoint place = bouton && fenetre_ ? fenetre_->mapToGlobal(bouton->bottomLeft()) : QCursor::pos();
    const QAction* action = menuFenetre_->exec(place);
    return action ? action->objectName() : QString();
}

// The colour is worked out once, with the window menu's palette, and given to the menus that exist
// at the time of the call; one added later keeps its own until the next call.
void cls_Skin::ColorerMenus(std::int32_t couleur) {
    if (!fenetre_) return;
    const QColor fond = habillage::CouleurWindows(couleur, menuFenetre_->palette());
    const auto colorer = [&fond](QWidget* menu) {
        QPalette palette = menu->palette();
        palette.setColor(QPalette::Window, fond);
        menu->setPalette(palette);
    };
    colorer(menuFenetre_);
    // The window's menu bar and its menus; Linux windows have no system menu to colour.
    for (QMenuBar* barre : fenetre_->findChildren<QMenuBar*>())
        colorer(barre);
    for (QMenu* menu : fenetre_->findChildren<QMenu*>())
        colorer(menu);
}

void cls_Skin::Active_LimResize() {
    if (!fenetre_) return;
    // The size is saved at the first call only: at a later one the window may already carry the
    // skin's minimum.
    if (appelsLimiteur_++ == 0) tailleMinPrecedente_ = fenetre_->minimumSize();
    // A size that is zero, negative or not finite becomes 0, which sets no minimum. The cap at
    // 10,000,000 keeps the conversion to `int` within range.
    const auto pixels = [](float twips) {
        const double arrondi = std::nearbyint(static_cast<double>(twips));
        return (std::isfinite(arrondi) && arrondi > 0)
                   ? static_cast<int>(std::min(arrondi, 1.0e7)) / fondation::TwipsParPixel
                   : 0;
    };
    fenetre_->setMinimumSize(pixels(reglages_.TailleMinX), pixels(reglages_.TailleMinY));
}

// Does nothing before the first `Active_LimResize`, when no size has been saved to put back.
void cls_Skin::Desactive_LimResize() {
    if (!fenetre_ || appelsLimiteur_ == 0) return;
    fenetre_->setMinimumSize(tailleMinPrecedente_);
}

// `windowHandle()` is null until the window has its native window; nothing moves then.
void cls_Skin::DemarrerDeplacement() {
    if (fenetre_ && fenetre_->windowHandle()) fenetre_->windowHandle()->startSystemMove();
}

bool cls_Skin::BoutonTenu() const {
    return BoutonGaucheTenu();
}

void cls_Skin::DemarrerRedimensionnement(Qt::Edges bords) {
    if (fenetre_ && fenetre_->windowHandle()) fenetre_->windowHandle()->startSystemResize(bords);
}

} // namespace habillage_ui
