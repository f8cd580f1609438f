#pragma once

class QTreeWidget;

namespace modeles_tableaux_ui {

// A tree of deep names scrolls sideways rather than cutting them: whenever its current item
// changes (a click, the arrow keys, a choice of the window), the tree scrolls sideways so that
// this item's text shows whole, from its start when it is wider than the view.
void MontrerElementCourantEntier(QTreeWidget* arbre);

} // namespace modeles_tableaux_ui
