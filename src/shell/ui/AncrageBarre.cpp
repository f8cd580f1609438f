#include "AncrageBarre.h"

#include "foundation/Fondation.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

bool ancree = false;
QRect rectangle;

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
    xcb_flush(connexion);
}

void EffacerStrut(xcb_connection_t* connexion, xcb_window_t fenetre) {
    xcb_delete_property(connexion, fenetre, Atome(connexion, "_NET_WM_STRUT_PARTIAL"));
    xcb_delete_property(connexion, fenetre, Atome(connexion, "_NET_WM_STRUT"));
    xcb_flush(connexion);
}

} // namespace

void AncrerBarre(QWidget& barre) {
    QScreen* ecran = barre.screen() ? barre.screen() : QGuiApplication::primaryScreen();
    const QRect geometrie = ecran ? ecran->geometry() : QRect(0, 0, 800, 600);
    std::int16_t& masquage = Fondation().Options.MasquageAutoBarre;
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
        DeclarerDock(connexion, static_cast<xcb_window_t>(barre.winId()),
                     masquee ? HauteurBarreMasquee : HauteurBarre, geometrie);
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
