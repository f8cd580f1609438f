#pragma once

class QWidget;

// Sets the Tab order of a window's controls from where they lie, not from the order they were
// made in: frame by frame, and in each frame row by row from the top, left to right in a row. A
// frame (a container that takes no focus itself) is one block placed by its own geometry; a tab
// widget's tabs come before the controls of its pages. Called once the window is laid out.
void OrdonnerTabulation(QWidget* fenetre);
