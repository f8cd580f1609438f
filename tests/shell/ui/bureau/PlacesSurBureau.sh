#!/usr/bin/env bash
# Where assistive tools find a skinned dialog and its title buttons once a window manager has
# mapped it (AccessibiliteTest::PlacesPourLesOutilsDAssistance), on a real X server (Xvfb) with
# openbox: the test's windows on the xcb platform instead of offscreen.
# QUILTAR_ECRAN may name the X display to use.
# Arguments: the build folder.
set -uo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
source "$ici/../../../support/bureau/bureau.sh"
bureau_preparer "$1" places-echec
bureau_demarrer 1280x800
cd "$1/tests/shell/ui" || echec "dossier des tests"
QT_QPA_PLATFORM=xcb ./AccessibiliteTest PlacesPourLesOutilsDAssistance || echec "fenêtres mal placées pour les outils d'assistance"
echo "Fenêtres et boutons de titre à leur place."
