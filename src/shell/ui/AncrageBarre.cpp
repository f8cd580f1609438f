#include "AncrageBarre.h"

#include "foundation/Fondation.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <xcb/xcb.h>

namespace programme_ui {

namespace {

bool ancree = false;
QRect rectangle;
// What the bar was docked with: declared again when a window manager has minimized or withdrawn it.
int reserveAncrage = 0;
QRect ecranAncrage;

xcb_connection_t* ConnexionX11() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atome(xcb_connection_t* connexion, const char* nom) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connexion, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom);
    xcb_intern_atom_reply_t* reponse = xcb_intern_atom_reply(connexion, cookie, nullptr);
    if (!reponse) return XCB_ATOM_NONE;
    const xcb_atom_t atome = reponse->atom;
    std::free(reponse);
    return atome;
}

// Read by Qt's X11 plugin whenever it writes a window's type again, as it does each time the
// window's flags change (a window that refuses the keyboard while a message is up): a dock's bit
// there keeps the dock's type first. Without it the bar becomes an ordinary window, which the
// window manager minimizes, moves, and leaves behind on a desktop it switches from.
constexpr char ProprieteTypeXcb[] = "_q_xcb_wm_window_type";
constexpr int TypeDockXcb = 0x4;

// The window type and the reserved strip at the top of the screen.
void DeclarerDock(xcb_connection_t* connexion, xcb_window_t fenetre, int reserve, const QRect& ecran) {
    const xcb_atom_t type = Atome(connexion, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dock = Atome(connexion, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connexion, XCB_PROP_MODE_REPLACE, fenetre, type, XCB_ATOM_ATOM, 32, 1, &dock);
    const std::array<std::uint32_t, 12> partiel{0,
                                                0,
                                                static_cast<std::uint32_t>(ecran.y() + reserve),
                                                0,
                                                0,
                                                0,
                                                0,
                                                0,
                                                static_cast<std::uint32_t>(ecran.x()),
                                                static_cast<std::uint32_t>(ecran.x() + ecran.width() - 1),
                                                0,
                                                0};
    xcb_change_property(connexion, XCB_PROP_MODE_REPLACE, fenetre, Atome(connexion, "_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(partiel.size()), partiel.data());
    xcb_change_property(connexion, XCB_PROP_MODE_REPLACE, fenetre, Atome(connexion, "_NET_WM_STRUT"),
                        XCB_ATOM_CARDINAL, 32, 4, partiel.data());
    // On every desktop: a window manager that switches desktops (a window dragged to the screen's
    // edge takes the user to the next one) would otherwise leave the bar on the first.
    constexpr std::uint32_t TousLesBureaux = 0xFFFFFFFF;
    xcb_change_property(connexion, XCB_PROP_MODE_REPLACE, fenetre, Atome(connexion, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &TousLesBureaux);
    xcb_flush(connexion);
}

void EffacerStrut(xcb_connection_t* connexion, xcb_window_t fenetre) {
    xcb_delete_property(connexion, fenetre, Atome(connexion, "_NET_WM_STRUT_PARTIAL"));
    xcb_delete_property(connexion, fenetre, Atome(connexion, "_NET_WM_STRUT"));
    xcb_flush(connexion);
}

// A window manager reads a managed window's type again when its Motif hints change, not when the
// type itself does: the hints are written again as they are.
void RelireType(xcb_connection_t* connexion, xcb_window_t fenetre) {
    const xcb_atom_t motif = Atome(connexion, "_MOTIF_WM_HINTS");
    xcb_get_property_reply_t* indications = xcb_get_property_reply(
        connexion, xcb_get_property(connexion, 0, fenetre, motif, XCB_GET_PROPERTY_TYPE_ANY, 0, 5), nullptr);
    if (indications && indications->format == 32 && indications->type != XCB_ATOM_NONE)
        xcb_change_property(connexion, XCB_PROP_MODE_REPLACE, fenetre, motif, indications->type, 32,
                            static_cast<std::uint32_t>(xcb_get_property_value_length(indications) / 4),
                            xcb_get_property_value(indications));
    std::free(indications);
}

constexpr xcb_keysym_t SymboleQ = 0x0071;
constexpr std::uint16_t ModificateursRaccourci = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
// Caps Lock and Num Lock leave the key what it is.
constexpr std::uint16_t Verrous[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                     XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// The key code that gives that symbol, 0 for none.
xcb_keycode_t CodeTouche(xcb_connection_t* connexion, xcb_keysym_t symbole) {
    const xcb_setup_t* installation = xcb_get_setup(connexion);
    const xcb_keycode_t premier = installation->min_keycode;
    const auto nombre = static_cast<std::uint8_t>(installation->max_keycode - premier + 1);
    xcb_get_keyboard_mapping_reply_t* table = xcb_get_keyboard_mapping_reply(
        connexion, xcb_get_keyboard_mapping(connexion, premier, nombre), nullptr);
    if (!table) return 0;
    const xcb_keysym_t* symboles = xcb_get_keyboard_mapping_keysyms(table);
    const int longueur = xcb_get_keyboard_mapping_keysyms_length(table);
    const int parCode = std::max<int>(1, table->keysyms_per_keycode);
    xcb_keycode_t code = 0;
    for (int i = 0; i < longueur && !code; ++i)
        if (symboles[i] == symbole) code = static_cast<xcb_keycode_t>(premier + i / parCode);
    std::free(table);
    return code;
}

// Whether the window is mapped, its frame too: only then may it take the keyboard.
bool FenetreExiste(xcb_connection_t* connexion, xcb_window_t fenetre) {
    xcb_get_window_attributes_reply_t* attributs =
        xcb_get_window_attributes_reply(connexion, xcb_get_window_attributes(connexion, fenetre), nullptr);
    const bool existe = attributs && attributs->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributs);
    return existe;
}

// The key pressed anywhere reaches the program as a press on the root window, which Qt would drop.
class FiltreRaccourci : public QAbstractNativeEventFilter {
public:
    QPointer<QWidget> barre;
    std::function<void()> atteindre;
    xcb_keycode_t code = 0;
    xcb_window_t racine = XCB_NONE;
    xcb_window_t precedente = XCB_NONE;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* evenement = static_cast<const xcb_generic_event_t*>(message);
        if ((evenement->response_type & 0x7f) != XCB_KEY_PRESS) return false;
        const auto* touche = static_cast<const xcb_key_press_event_t*>(message);
        if (touche->event != racine || touche->detail != code || !barre) return false;
        xcb_connection_t* connexion = ConnexionX11();
        if (xcb_get_input_focus_reply_t* focus =
                xcb_get_input_focus_reply(connexion, xcb_get_input_focus(connexion), nullptr)) {
            if (focus->focus != static_cast<xcb_window_t>(barre->winId())) precedente = focus->focus;
            std::free(focus);
        }
        ReleverBarre(*barre);
        const auto fenetre = static_cast<xcb_window_t>(barre->winId());
        if (!FenetreExiste(connexion, fenetre)) {
            // Minimized or withdrawn, whoever did it: shown again, and given the keyboard once the
            // window manager has mapped it.
            RamenerBarre(*barre, connexion);
            DonnerClavierUneFoisMontree(barre, atteindre, PatiencesCarte);
            return true;
        }
        xcb_set_input_focus(connexion, XCB_INPUT_FOCUS_PARENT, fenetre, touche->time);
        xcb_flush(connexion);
        if (atteindre) atteindre();
        return true;
    }

private:
    // About two seconds at a look each 15 ms: a window manager maps a window at once, or never.
    static constexpr int PatiencesCarte = 130;

    static void RamenerBarre(QWidget& barre, xcb_connection_t* connexion) {
        barre.setWindowState(barre.windowState() & ~Qt::WindowMinimized);
        const auto fenetre = static_cast<xcb_window_t>(barre.winId());
        if (ancree) {
            DeclarerDock(connexion, fenetre, reserveAncrage, ecranAncrage);
            RelireType(connexion, fenetre);
        }
        // A minimized window asks to be shown again by a map, and so does a withdrawn one.
        xcb_map_window(connexion, fenetre);
        xcb_flush(connexion);
    }

    static void DonnerClavierUneFoisMontree(QPointer<QWidget> barre, std::function<void()> atteindre,
                                            int patiences) {
        QTimer::singleShot(15, barre, [barre, atteindre = std::move(atteindre), patiences]() mutable {
            xcb_connection_t* connexion = ConnexionX11();
            if (!barre || !connexion) return;
            const auto fenetre = static_cast<xcb_window_t>(barre->winId());
            if (!FenetreExiste(connexion, fenetre)) {
                if (patiences > 0) DonnerClavierUneFoisMontree(barre, std::move(atteindre), patiences - 1);
                return;
            }
            xcb_set_input_focus(connexion, XCB_INPUT_FOCUS_PARENT, fenetre, XCB_CURRENT_TIME);
            xcb_flush(connexion);
            if (atteindre) atteindre();
        });
    }
};

FiltreRaccourci* filtre = nullptr;

} // namespace

void InstallerRaccourciBarre(QWidget& barre, std::function<void()> atteindre) {
    xcb_connection_t* connexion = ConnexionX11();
    if (!connexion || filtre) return;
    const xcb_keycode_t code = CodeTouche(connexion, SymboleQ);
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data;
    if (!code || !ecran) return;
    for (const std::uint16_t verrou : Verrous) {
        xcb_generic_error_t* erreur = xcb_request_check(
            connexion, xcb_grab_key_checked(connexion, 1, ecran->root, ModificateursRaccourci | verrou, code,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        // Another program holds the key: the bar is reached as before, by the mouse.
        if (erreur) {
            std::free(erreur);
            if (verrou == 0) return;
        }
    }
    filtre = new FiltreRaccourci;
    filtre->barre = &barre;
    filtre->atteindre = std::move(atteindre);
    filtre->code = code;
    filtre->racine = ecran->root;
    QCoreApplication::instance()->installNativeEventFilter(filtre);
}

void RendreClavier() {
    xcb_connection_t* connexion = ConnexionX11();
    if (!connexion || !filtre || filtre->precedente == XCB_NONE) return;
    const xcb_window_t precedente = std::exchange(filtre->precedente, XCB_NONE);
    if (!FenetreExiste(connexion, precedente)) return;
    xcb_set_input_focus(connexion, XCB_INPUT_FOCUS_PARENT, precedente, XCB_CURRENT_TIME);
    xcb_flush(connexion);
}

void AncrerBarre(QWidget& barre) {
    QScreen* ecran = barre.screen() ? barre.screen() : QGuiApplication::primaryScreen();
    const QRect geometrie = ecran ? ecran->geometry() : QRect(0, 0, 800, 600);
    std::int16_t& masquage = fondation::Fondation().Options.MasquageAutoBarre;
    xcb_connection_t* connexion = ConnexionX11();
    // Auto-hide needs the strut of a dock window; anywhere else it is refused and the bar is
    // docked whole at once.
    if (masquage == -1 && !connexion) masquage = 0;
    const bool masquee = masquage == -1;
    rectangle = QRect(geometrie.x(), geometrie.y(), geometrie.width(), HauteurBarre);
    const QRect place = masquee ? QRect(rectangle.x(), rectangle.y() - HauteurBarre, rectangle.width(),
                                        HauteurBarre + HauteurBarreMasquee)
                                : rectangle;
    // Placed before its native window exists: a window created first keeps an automatic position
    // when the place equals its size and spot so far (800 pixels wide at the origin), and the
    // window manager then centres it.
    barre.setGeometry(place);
    if (QWindow* fenetre = barre.windowHandle()) fenetre->setGeometry(place);
    if (connexion) {
        // The type must be set before the window is mapped for the window manager to take it.
        const auto fenetre = static_cast<xcb_window_t>(barre.winId());
        if (QWindow* qt = barre.windowHandle()) qt->setProperty(ProprieteTypeXcb, TypeDockXcb);
        reserveAncrage = masquee ? HauteurBarreMasquee : HauteurBarre;
        ecranAncrage = geometrie;
        DeclarerDock(connexion, fenetre, reserveAncrage, geometrie);
    }
    ancree = true;
}

void ReleverBarre(QWidget& barre) {
    if (barre.y() >= rectangle.y() || !ancree) return;
    barre.setGeometry(rectangle);
    barre.show();
    barre.raise();
}

void RetirerBarre(QWidget& barre) {
    if (!ancree) return;
    if (xcb_connection_t* connexion = ConnexionX11(); connexion && barre.testAttribute(Qt::WA_WState_Created))
        EffacerStrut(connexion, static_cast<xcb_window_t>(barre.winId()));
    ancree = false;
}

bool BarreAncree() {
    return ancree;
}

} // namespace programme_ui
