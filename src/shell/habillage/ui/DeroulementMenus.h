#pragma once

#include "shell/habillage/CommandesBarre.h"

#include <QString>
#include <functional>
class QWidget;

namespace habillage_ui {

class FenetreMenu;

// The tool bar, which lies in the shell above the kit: menus roll down under it, and messages
// without a window of their own belong to it. The shell hands the way to it once, at start-up;
// `BarreOutils()` is nullptr before, and while the bar is not loaded.
void DefinirBarreOutils(std::function<QWidget*()> trouver);
QWidget* BarreOutils();

// One tick of the tool bar's menu timer: reads the mailbox and rolls each window it names one step
// down or up; a roll-up that ends unloads the window.
void TraiterMessageBarre();
void DeroulerMenu(FenetreMenu& fenetre, int cible);
void EnroulerMenu(FenetreMenu& fenetre);

// Height 0 and the place of a drop-down window: under the tool bar at `leftTwips` for a menu, or
// (leftTwips -1) the message window's place: beside the owner's help picture when `pointerAide`
// and the owner has one, else in the middle of the screen. Either way the window is moved left as
// far as it takes to stay whole on the screen.
void PlacerFenetreMenu(FenetreMenu& fenetre, int leftTwips, QWidget* proprietaire, bool pointerAide);

// The tool bar's place in twips, as menus are placed under it; all 0 without it.
struct PlaceBarre {
    int left = 0;
    int top = 0;
    int hauteur = 0;
};
PlaceBarre PlaceBarreOutils();

} // namespace habillage_ui
