#!/usr/bin/env bash
# What a screen reader finds in the tool bar and its menus, the create-document window, the table
# editor and the graph editor, on a real X server (Xvfb) with a window manager and the
# accessibility bus: every showing, enabled button, check box, radio button and drop-down list is
# focusable, and every drop-down list tells its current item (controles_accessibles.py). The
# windows are opened with the mouse and the keyboard (xdotool), as a user does.
# QUILTAR_ECRAN may name the X display to use.
# Arguments: the build folder. Screenshots go to <build>/bureau/.
set -uo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
source "$ici/../../../support/bureau/bureau.sh"
bureau_outils xdotool
bureau_session_accessibilite "$@"
bureau_preparer "$1" controles-echec
bureau_demarrer 1280x800 accessibilite

"$quiltar" >"$travail/quiltar.log" 2>&1 &
pids+=($!)

PYTHONPATH="$ici/../../../documents/bureau" timeout 840 /usr/bin/python3 "$ici/controles_accessibles.py" "$captures" || {
    cat "$travail/quiltar.log"
    echec "des contrôles ne se servent pas au clavier ou ne disent pas leur valeur"
}
echo "Contrôles focalisables, listes déroulantes annoncées."
