#pragma once

class QWidget;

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
