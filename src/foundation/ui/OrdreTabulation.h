#pragma once

class QWidget;

namespace fondation_ui {

// Sets the Tab order of a window's controls from where they lie, not from the order they were
// made in: frame by frame, and in each frame row by row from the top, left to right in a row. A
// frame (a container that takes no focus itself) is one block placed by its own geometry; a tab
// widget's tabs come before the controls of its pages. Options that exclude one another (an
// exclusive button group, even across frames, or auto-exclusive siblings) share one Tab stop, the
// checked option's, which follows the checked option; the arrows move in the group as Qt makes
// them. Called once the window is laid out.
void OrdonnerTabulation(QWidget* fenetre);

} // namespace fondation_ui
