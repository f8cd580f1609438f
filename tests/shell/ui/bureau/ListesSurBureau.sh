#!/usr/bin/env bash
# A skinned window on a real X server (Xvfb) with a window manager: its drop-down list opens under
# its control once the window manager has placed the window, and again once the user has dragged
# the window by its title zone. Then the tool bar and its menus from the keyboard alone. The
# controls are found by their accessible names (AT-SPI), the places of the windows read from the X
# server. QUILTAR_ECRAN may name the X display to use.
# Arguments: the build folder. Screenshots go to <build>/bureau/.
set -uo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
source "$ici/../../../support/bureau/bureau.sh"
bureau_outils xdotool xwininfo
bureau_session_accessibilite "$@"
bureau_preparer "$1" listes-echec
bureau_demarrer 1280x800 accessibilite

"$quiltar" >"$travail/quiltar.log" 2>&1 &
pids+=($!)

PYTHONPATH="$ici/../../../documents/bureau" timeout 240 /usr/bin/python3 "$ici/listes_deroulantes.py" "$captures" || {
    cat "$travail/quiltar.log"
    echec "une liste déroulante ne s'ouvre pas sous son contrôle"
}
echo "Listes déroulantes ouvertes sous leur contrôle."

PYTHONPATH="$ici/../../../documents/bureau" timeout 120 /usr/bin/python3 "$ici/clavier_barre.py" "$captures" || {
    cat "$travail/quiltar.log"
    echec "la barre ou un menu ne se sert pas au clavier"
}
echo "Barre et menus au clavier."
