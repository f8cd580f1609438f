#include "PlaceReelle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace habillage_ui {

namespace {

struct LibererXcb {
    void operator()(void* reponse) const { std::free(reponse); }
};

// The connection to the X server; null off X11.
xcb_connection_t* ConnexionX11() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Where the window's top-left corner stands on the X server's root window, if it can be asked.
bool PlaceSurServeur(xcb_window_t id, QPoint& place) {
    xcb_connection_t* connexion = ConnexionX11();
    if (!connexion) return false;
    const std::unique_ptr<xcb_get_geometry_reply_t, LibererXcb> geometrie(
        xcb_get_geometry_reply(connexion, xcb_get_geometry(connexion, id), nullptr));
    if (!geometrie) return false;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, LibererXcb> traduction(
        xcb_translate_coordinates_reply(
            connexion, xcb_translate_coordinates(connexion, id, geometrie->root, 0, 0), nullptr));
    if (!traduction) return false;
    place = QPoint(traduction->dst_x, traduction->dst_y);
    return true;
}
bool PlaceSurServeur(QWidget* fenetre, QPoint& place) {
    return PlaceSurServeur(static_cast<xcb_window_t>(fenetre->winId()), place);
}

QPointer<QWidget> derniereAction;
// The windows shown, the latest last.
QList<QPointer<QWidget>> apparues;

void NoterApparition(QWidget* fenetre) {
    apparues.removeIf([fenetre](const QPointer<QWidget>& f) { return !f || f == fenetre; });
    apparues.append(fenetre);
}

// Reads the place before a press goes on to the control, which may open a list.
class SuiviPlace : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        const QEvent::Type type = evenement->type();
        // Once mapped, a frameless window may stand where Qt does not believe it (the window
        // manager's first notice can tell 0, 0): assistive tools, which ask Qt where a window and
        // its controls are, would find them at the screen's corner until the first press.
        if (type == QEvent::Expose && objet->isWindowType())
            if (auto* natif = static_cast<QWindow*>(objet); natif->isExposed())
                for (QWidget* fenetre : QApplication::topLevelWidgets())
                    if (fenetre->windowHandle() == natif &&
                        fenetre->windowFlags().testFlag(Qt::FramelessWindowHint))
                        SuivrePlaceReelle(fenetre, false);
        if (type == QEvent::Show && objet->isWidgetType())
            if (auto* fenetre = static_cast<QWidget*>(objet); fenetre->isWindow() &&
                                                              fenetre->windowType() != Qt::Popup &&
                                                              fenetre->windowType() != Qt::ToolTip)
                NoterApparition(fenetre);
        if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress) && objet->isWidgetType()) {
            QWidget* fenetre = static_cast<QWidget*>(objet)->window();
            if (fenetre->windowType() != Qt::Popup) {
                derniereAction = fenetre;
                if (fenetre->windowFlags().testFlag(Qt::FramelessWindowHint))
                    SuivrePlaceReelle(fenetre, true);
            }
        }
        return false;
    }
};

} // namespace

bool BoutonGaucheTenu() {
    if (xcb_connection_t* connexion = ConnexionX11()) {
        const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data;
        const std::unique_ptr<xcb_query_pointer_reply_t, LibererXcb> pointeur(
            ecran ? xcb_query_pointer_reply(connexion, xcb_query_pointer(connexion, ecran->root), nullptr)
                  : nullptr);
        if (pointeur) return (pointeur->mask & XCB_KEY_BUT_MASK_BUTTON_1) != 0;
    }
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void SuivrePlaceReelle(QWidget* fenetre, bool attendre) {
    if (!fenetre) return;
    fenetre = fenetre->window();
    if (!fenetre->isVisible() || !fenetre->windowHandle()) return;
    QPoint place;
    if (!PlaceSurServeur(fenetre, place)) return;
    // The widget may hold the right place while its native window does not: what lists and
    // boxes use is the native window's.
    QWindow* natif = fenetre->windowHandle();
    if (natif->position() == place) return;
    // The window is already there: asked to stand where it stands, the window manager confirms
    // the place and Qt learns it. A frameless window's frame is the window itself.
    natif->setPosition(place);
    if (!attendre) return;
    // The window manager's answer comes as an event; input waits meanwhile, not the timers, which
    // may roll a menu up and unload it.
    const QPointer<QWidget> garde(fenetre);
    const QDeadlineTimer delai(200);
    while (!delai.hasExpired() && garde && garde->windowHandle() &&
           garde->windowHandle()->position() != place)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

void SuivrePlaceAvantChaqueAction() {
    static QObject* suivi = nullptr;
    if (suivi || !qApp) return;
    suivi = new SuiviPlace(qApp);
    qApp->installEventFilter(suivi);
}

QWidget* FenetreDerniereAction() {
    return derniereAction && derniereAction->isVisible() ? derniereAction.data() : nullptr;
}

QWidget* FenetreDerniereApparue() {
    for (qsizetype i = apparues.size() - 1; i >= 0; --i)
        if (apparues[i] && apparues[i]->isVisible()) return apparues[i].data();
    return nullptr;
}

} // namespace habillage_ui
