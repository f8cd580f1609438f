#pragma once

namespace fondation_ui {

// The keys every dialog shares, skinned or plain, Qt's own included. Return (or Enter) on a focused
// button presses it, as Space does, whatever its kind: Qt leaves that to push buttons that are
// auto-default. And a push button of a dialog is its default only where the window says so
// (`setDefault`, a skinned window's captions), never by Qt's auto-default, which would take
// Return from an option or a check box and press the first push button of the window; Qt's own
// button boxes keep theirs. Installed once on the application: every family of windows calls it
// when one is made, and the program's windows when they are declared.
void AppliquerClavierDialogues();

} // namespace fondation_ui
