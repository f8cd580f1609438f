#pragma once

class QWidget;

namespace habillage_ui {

// Qt's idea of where a top-level window stands set from the X server's: a frameless window that
// the window manager placed, or moved at the request of the skin's title zone, may be elsewhere
// than Qt believes, and its drop-down lists and message boxes would then open away from it. Does
// nothing off X11, for a hidden window or when Qt is right.
// `attendre`: until Qt has learnt the place (a short while at most), for what is about to use it.
void SuivrePlaceReelle(QWidget* fenetre, bool attendre = false);

// From now on, a press of the mouse or of a key in a frameless window first sets its place from
// the X server's, so that a drop-down list it opens stands under its control; the window of the
// last press is kept (`FenetreDerniereAction`), and the windows shown (`FenetreDerniereApparue`).
void SuivrePlaceAvantChaqueAction();

// Whether the mouse's left button is held now, as the X server knows it (as Qt knows it, off
// X11): a press that comes with its release, handled together by a busy program, finds it up.
bool BoutonGaucheTenu();

// From now on, a top-level window that the window manager moves or resizes while it holds the
// keyboard taken from any of the program's windows is noted: the user moves it through the window
// manager (openbox's Alt+drag, the keyboard move of its window menu, a move the skin's title zone
// asked for), which takes the keyboard for as long as the move lasts, from whichever window had
// it (the window moved, a question or a help panel over it). A list or a menu of the program's own
// that holds the keyboard meanwhile makes no move the user's.
void SuivreDeplacementsParLeGestionnaire();
// Whether `fenetre` was so moved since it was last forgotten.
bool DeplaceeParLUtilisateur(const QWidget* fenetre);
void OublierDeplacementParLUtilisateur(const QWidget* fenetre);

// The visible window the user last pressed a mouse button or a key in (drop-down lists aside),
// null before any.
QWidget* FenetreDerniereAction();

// Of the windows shown since, drop-down lists and tool tips aside, the one that appeared last and
// is still visible; null when none is.
QWidget* FenetreDerniereApparue();

// The keyboard to a window (the tool bar, a menu under it, a window that had it before a message):
// on X11 straight from the X server, as a window manager may refuse to activate a dock.
void DonnerClavier(QWidget& fenetre);

// Whether a window of another program holds the keyboard now (a browser the program launched, the
// word processor): the window manager's active window, or the X server's focus where no window
// manager names one. False off X11.
bool ClavierAUnAutreProgramme();

} // namespace habillage_ui
