#pragma once

#include <QRect>

class QWidget;

namespace habillage_ui {

// The screen a window opens on, as its placement sees it: the whole screen, the room the window
// manager leaves beside its panels, and the docked tool bar's frame (empty without a bar shown on
// that screen). The window manager takes the bar's strip off its room only once it has read the
// bar's reservation: the bar's own frame tells that strip whatever the moment.
struct EcranOuverture {
    QRect ecran;
    QRect libre;
    QRect barre;
};
EcranOuverture EcranDeFenetre(const QWidget& fenetre);

// The room under the docked bar, beside the panels: a window that no owner places opens centred
// there.
QRect ZoneSousBarre(const EcranOuverture& ecran);

// Where a window's frame (`cadre`, the window manager's title bar included) stands whole: moved
// as little as it takes into the room under the docked bar when it fits there. A window taller
// than that room stands over the bar, as low as the room beside panels lets it (as low as the
// screen lets it, when taller than that too). A window wider than the room stands at its left.
QRect CadreEntier(QRect cadre, const EcranOuverture& ecran);

} // namespace habillage_ui
