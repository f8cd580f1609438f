#pragma once

class QTabBar;
class QWidget;

namespace fondation_ui {

// A bare tab strip (no tab widget around it) used as a tab widget is from the keyboard: Ctrl+Tab
// and Ctrl+Shift+Tab anywhere in `fenetre` choose the next and the previous tab, round, while the
// strip shows and is enabled, and take the keyboard into the page shown: to its first control (the
// first Tab stop after the strip, where the page is laid out), unless it was on the strip; still
// there once the window has hidden the previous page's controls, and no control the window hides
// meanwhile hands it on to another. The arrows on the focused strip are Qt's own; the window
// follows the strip's `currentChanged`, as it does for a click. A click leaves the keyboard where
// it was, unless the page it was in goes: then it goes to the page shown, as for Ctrl+Tab.
void ParcourirOngletsAuClavier(QWidget* fenetre, QTabBar* onglets);

} // namespace fondation_ui
