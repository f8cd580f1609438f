#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace programme_ui {

// The tool bar docked along the top edge of the screen: on X11 a dock window whose strut keeps
// other windows below it; elsewhere a frameless window kept above the others.
void AncrerBarre(QWidget& barre);
// An auto-hidden bar comes back into view.
void ReleverBarre(QWidget& barre);
void RetirerBarre(QWidget& barre);
// True once the bar has been docked (and not removed since).
bool BarreAncree();

// Heights in pixels: the bar, and the strip an auto-hidden bar leaves on screen.
inline constexpr int HauteurBarre = 42;
inline constexpr int HauteurBarreMasquee = 2;

// The key that gives the keyboard to the bar from any window of the desktop, the word
// processor's included: a dock is never reached by the window manager's own keys.
inline const QString RaccourciBarre = QStringLiteral("Ctrl+Alt+Q");
// On X11, that key anywhere gives the keyboard to the bar (shown again when auto-hidden, minimized
// or withdrawn by the window manager) and runs `atteindre`; elsewhere, or when another program
// holds the key, nothing.
void InstallerRaccourciBarre(QWidget& barre, std::function<void()> atteindre);
// The keyboard back to the window that had it when the key was pressed, when it is still there.
void RendreClavier();

} // namespace programme_ui
