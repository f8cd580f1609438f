#!/usr/bin/env bash
# The graph editor, the table editor and the transfer window opened ten times each on an 800x600
# desktop under a window manager (openbox on Xvfb), by the keyboard and by the mouse: each time
# their frame, title bar included, stands whole on the screen and at the same place; clicked in
# their title zone while the program is busy or dragged with Alt partly off the screen, they stay
# where the user put them (fenetres_entieres.py). A skinned window moved partly off the screen by a
# window manager that then lags is put back whole. QUILTAR_ECRAN may name the X display to use,
# QUILTAR_TAILLE_ECRAN the screen's size (800x600 by default), QUILTAR_OUVERTURES the openings of
# each window.
# Arguments: the build folder. Screenshots go to <build>/bureau/.
set -uo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
source "$ici/../../../support/bureau/bureau.sh"
bureau_outils xdotool xwininfo
bureau_session_accessibilite "$@"
bureau_preparer "$1" entieres-echec
bureau_demarrer "${QUILTAR_TAILLE_ECRAN:-800x600}" accessibilite

# A skinned window that the window manager moves partly off the screen, then lags while the window
# is exposed again and again: put back whole (FenetreHabilleeTest, which stops and continues the
# window manager).
QT_QPA_PLATFORM=xcb QUILTAR_GESTIONNAIRE="${bureau[1]}" \
    "$construction/tests/shell/habillage/ui/FenetreHabilleeTest" EntiereQuandLeGestionnaireTarde \
    >"$travail/gestionnaire-lent.log" 2>&1
statut=$?
# Continued whatever became of the test, which may have ended while it was stopped.
kill -CONT "${bureau[1]}" 2>/dev/null
[ "$statut" = 0 ] || {
    cat "$travail/gestionnaire-lent.log"
    echec "une fenêtre déplacée par le gestionnaire de fenêtres qui tarde n'est pas remise entière"
}

"$quiltar" >"$travail/quiltar.log" 2>&1 &
pids+=($!)
programme=$!

timeout 900 /usr/bin/python3 "$ici/fenetres_entieres.py" "$captures" "${QUILTAR_OUVERTURES:-10}" "$programme" || {
    # Stopped by the script for a busy click, should it have ended meanwhile.
    kill -CONT "$programme" 2>/dev/null
    cat "$travail/quiltar.log"
    echec "une fenêtre s'ouvre coupée ou ailleurs qu'à sa place, ou ne reste pas où l'utilisateur la met"
}
echo "Fenêtres entières et à leur place à chaque ouverture, et où l'utilisateur les met."
