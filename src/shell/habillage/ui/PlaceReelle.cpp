#include "PlaceReelle.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <optional>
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

// Where the window stands on the X server's root window, and its size, if it can be asked.
bool CadreSurServeur(xcb_window_t id, QRect& cadre) {
    xcb_connection_t* connexion = ConnexionX11();
    if (!connexion) return false;
    const std::unique_ptr<xcb_get_geometry_reply_t, LibererXcb> geometrie(
        xcb_get_geometry_reply(connexion, xcb_get_geometry(connexion, id), nullptr));
    if (!geometrie) return false;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, LibererXcb> traduction(
        xcb_translate_coordinates_reply(
            connexion, xcb_translate_coordinates(connexion, id, geometrie->root, 0, 0), nullptr));
    if (!traduction) return false;
    cadre = QRect(traduction->dst_x, traduction->dst_y, geometrie->width, geometrie->height);
    return true;
}

// Where the window's top-left corner stands on the X server's root window, if it can be asked.
bool PlaceSurServeur(QWidget* fenetre, QPoint& place) {
    QRect cadre;
    if (!CadreSurServeur(static_cast<xcb_window_t>(fenetre->winId()), cadre)) return false;
    place = cadre.topLeft();
    return true;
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

// The program's shown windows that the window system knows, drop-down lists and tool tips aside.
QList<xcb_window_t> FenetresMontrees() {
    QList<xcb_window_t> fenetres;
    for (const QWindow* fenetre : QGuiApplication::topLevelWindows())
        if (fenetre->handle() && fenetre->isVisible() && fenetre->type() != Qt::Popup &&
            fenetre->type() != Qt::ToolTip)
            fenetres.append(static_cast<xcb_window_t>(fenetre->winId()));
    return fenetres;
}

// Whether the window manager holds the program's keyboard, and the windows it moved meanwhile. A
// window manager takes the keyboard (a grab, which the program's window that had it learns as a
// loss of focus of that kind) for as long as the user moves a window through it, whichever window
// of the program had the keyboard: the window moved, or a question or a help panel of its own. Its
// own placements take nothing. A grab of the program's own (a list or a menu that rolls down)
// hands the keyboard to a window of the program, which the window manager's never does. The window
// manager may tell a window its new place only once it has given the keyboard back (openbox does):
// the place each window was last told is then compared with the server's. A resize counts as a
// move.
class SuiviGestionnaire : public QAbstractNativeEventFilter {
public:
    // What a window was last told of its frame: its place on the root window (by the window
    // manager's sent notices only) and its size.
    struct CadreDit {
        std::optional<QPoint> place;
        std::optional<QSize> taille;
        bool Differe(const QRect& cadre) const {
            return (place && *place != cadre.topLeft()) || (taille && *taille != cadre.size());
        }
    };
    // The keyboard was taken from the program's window that had it, and by the program itself.
    bool clavierPris = false;
    bool prisParLeProgramme = false;
    QHash<quint32, CadreDit> cadresDits;
    QSet<quint32> deplacees;

    bool GestionnaireTientLeClavier() const { return clavierPris && !prisParLeProgramme; }

    // Whether the program asked for the window to stand at `position` (where Qt now has it) and
    // the window manager, which answers every such request with a notice, has not answered yet.
    bool DemandeSansReponse(quint32 id, QPoint position) const {
        const auto dit = cadresDits.constFind(id);
        return dit != cadresDits.constEnd() && dit->place && *dit->place != position;
    }

    // The keyboard taken: where the windows never told of their frame stand before any move.
    void PrendreClavier() {
        clavierPris = true;
        for (const xcb_window_t id : FenetresMontrees()) {
            CadreDit& dit = cadresDits[id];
            if (QRect cadre; !dit.place && CadreSurServeur(id, cadre)) {
                dit.place = cadre.topLeft();
                dit.taille = cadre.size();
            }
        }
    }

    // The keyboard given back, or gone to another program's window: a window that the window
    // manager held the keyboard over and that stands elsewhere than it was last told was moved.
    void RendreClavier() {
        if (GestionnaireTientLeClavier())
            for (const xcb_window_t id : FenetresMontrees()) {
                const auto dit = cadresDits.constFind(id);
                if (QRect cadre;
                    dit != cadresDits.constEnd() && CadreSurServeur(id, cadre) && dit->Differe(cadre))
                    deplacees.insert(id);
            }
        clavierPris = false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* evenement = static_cast<const xcb_generic_event_t*>(message);
        switch (evenement->response_type & 0x7f) {
        case XCB_FOCUS_OUT: {
            const auto* focus = static_cast<const xcb_focus_out_event_t*>(message);
            // Sent for the window under the pointer only: nothing of the program's keyboard.
            if (focus->detail == XCB_NOTIFY_DETAIL_POINTER) break;
            if (focus->mode == XCB_NOTIFY_MODE_GRAB) {
                PrendreClavier();
            } else if (focus->mode == XCB_NOTIFY_MODE_UNGRAB) {
                // The program's own list or menu gives the keyboard back.
                clavierPris = prisParLeProgramme = false;
            } else {
                RendreClavier();
                if (focus->mode == XCB_NOTIFY_MODE_NORMAL) prisParLeProgramme = false;
            }
            break;
        }
        case XCB_FOCUS_IN: {
            const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
            if (focus->detail == XCB_NOTIFY_DETAIL_POINTER) break;
            if (focus->mode == XCB_NOTIFY_MODE_GRAB) {
                prisParLeProgramme = true;
            } else if (focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED) {
                // Handed to another of the program's windows while the keyboard stays taken.
                PrendreClavier();
            } else {
                RendreClavier();
                prisParLeProgramme = false;
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            // Noted as it comes, before Qt hands the window its new place. Only the window
            // manager's sent notices give the place on the root window.
            const auto* configuration = static_cast<const xcb_configure_notify_event_t*>(message);
            const bool envoyee = evenement->response_type & 0x80;
            CadreDit& dit = cadresDits[configuration->window];
            const QPoint place(configuration->x, configuration->y);
            const QSize taille(configuration->width, configuration->height);
            if (GestionnaireTientLeClavier() &&
                ((envoyee && dit.place && *dit.place != place) || (dit.taille && *dit.taille != taille)))
                deplacees.insert(configuration->window);
            if (envoyee) dit.place = place;
            dit.taille = taille;
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destruction = static_cast<const xcb_destroy_notify_event_t*>(message);
            cadresDits.remove(destruction->window);
            deplacees.remove(destruction->window);
            break;
        }
        default:
            break;
        }
        return false;
    }
};
SuiviGestionnaire* suiviGestionnaire = nullptr;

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

void SuivreDeplacementsParLeGestionnaire() {
    if (suiviGestionnaire || !qApp) return;
    // Never freed: it watches as long as the program runs.
    suiviGestionnaire = new SuiviGestionnaire;
    qApp->installNativeEventFilter(suiviGestionnaire);
}

bool DeplaceeParLUtilisateur(const QWidget* fenetre) {
    return suiviGestionnaire && fenetre &&
           suiviGestionnaire->deplacees.contains(static_cast<quint32>(fenetre->internalWinId()));
}

void OublierDeplacementParLUtilisateur(const QWidget* fenetre) {
    if (suiviGestionnaire && fenetre)
        suiviGestionnaire->deplacees.remove(static_cast<quint32>(fenetre->internalWinId()));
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
    // Asked by the program to stand elsewhere (kept whole on the screen), not moved yet: the window
    // manager's answer tells Qt. Confirmed meanwhile, the place being left would be asked for, and
    // the window manager would take the window back there after the program's request.
    if (suiviGestionnaire &&
        suiviGestionnaire->DemandeSansReponse(static_cast<quint32>(natif->winId()), natif->position()))
        return;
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

bool ClavierAUnAutreProgramme() {
    xcb_connection_t* connexion = ConnexionX11();
    if (!connexion) return false;
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data;
    if (!ecran) return false;
    xcb_window_t titulaire = XCB_NONE;
    const char nomActive[] = "_NET_ACTIVE_WINDOW";
    const std::unique_ptr<xcb_intern_atom_reply_t, LibererXcb> atome(xcb_intern_atom_reply(
        connexion, xcb_intern_atom(connexion, 1, sizeof nomActive - 1, nomActive), nullptr));
    const std::unique_ptr<xcb_get_property_reply_t, LibererXcb> active(
        atome && atome->atom != XCB_ATOM_NONE
            ? xcb_get_property_reply(
                  connexion, xcb_get_property(connexion, 0, ecran->root, atome->atom, XCB_ATOM_WINDOW, 0, 1),
                  nullptr)
            : nullptr);
    if (active && active->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(active.get()) >= 4) {
        titulaire = *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
    } else if (const std::unique_ptr<xcb_get_input_focus_reply_t, LibererXcb> focus(
                   xcb_get_input_focus_reply(connexion, xcb_get_input_focus(connexion), nullptr));
               focus) {
        titulaire = focus->focus;
    }
    if (titulaire == XCB_NONE || titulaire == XCB_INPUT_FOCUS_POINTER_ROOT || titulaire == ecran->root)
        return false;
    for (const QWidget* fenetre : QApplication::topLevelWidgets())
        if (fenetre->internalWinId() == titulaire) return false;
    const std::unique_ptr<xcb_get_window_attributes_reply_t, LibererXcb> attributs(
        xcb_get_window_attributes_reply(connexion, xcb_get_window_attributes(connexion, titulaire), nullptr));
    return attributs && attributs->map_state == XCB_MAP_STATE_VIEWABLE;
}

void DonnerClavier(QWidget& fenetre) {
    fenetre.activateWindow();
    xcb_connection_t* connexion = ConnexionX11();
    if (!connexion || !fenetre.isVisible()) return;
    xcb_set_input_focus(connexion, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(fenetre.winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connexion);
}

} // namespace habillage_ui
