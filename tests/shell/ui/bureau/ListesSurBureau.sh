#!/usr/bin/env bash
# A skinned window on a real X server (Xvfb) with a window manager: its drop-down list opens under
# its control once the window manager has placed the window, and again once the user has dragged
# the window by its title zone. Then the tool bar and its menus from the keyboard alone. The
# controls are found by their accessible names (AT-SPI), the places of the windows read from the X
# server. QUILTAR_ECRAN may name the X display to use.
# Arguments: the build folder. Screenshots go to <build>/bureau/.
set -uo pipefail
construction="$1"
ici="$(cd "$(dirname "$0")" && pwd)"
for outil in Xvfb openbox xprop xdotool xwininfo dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$outil" >/dev/null || { echo "$outil absent : test ignoré"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "pyatspi absent : test ignoré"; exit 77; }

if [ -z "${QUILTAR_SESSION_DBUS:-}" ]; then
    QUILTAR_SESSION_DBUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

travail=$(mktemp -d)
captures="$construction/bureau"
mkdir -p "$captures"
pids=()
nettoyer() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$travail"
}
trap nettoyer EXIT
echec() {
    echo "ÉCHEC : $*"
    command -v import >/dev/null && import -window root "$captures/listes-echec.png" 2>/dev/null
    exit 1
}

export HOME="$travail/maison" XDG_RUNTIME_DIR="$travail/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

cmake --install "$construction" --prefix "$travail/kalvo" >/dev/null || echec "installation"
"$construction/tools/quiltar_demo" "$travail/kalvo" >/dev/null || echec "installation de démonstration"

ecran=${QUILTAR_ECRAN:-:$((90 + RANDOM % 500))}
Xvfb "$ecran" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$ecran
for _ in $(seq 50); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
sleep 1

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$travail/kalvo/Quiltar/quiltar" >"$travail/quiltar.log" 2>&1 &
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
