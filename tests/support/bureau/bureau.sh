# What every desktop test does before it speaks to the program: sourced by the scripts of the
# desktop tests. A fresh user in a folder of its own, the program and the demo installed there,
# an X server (Xvfb) with a window manager and, for the tests that find controls by their
# accessible names, the accessibility bus. Everything started ends with the script.
# QUILTAR_ECRAN may name the X display to use.

# The tools a test needs; without one the test is skipped (status 77).
bureau_outils() {
    local outil
    for outil in Xvfb openbox xprop "$@"; do
        command -v "$outil" >/dev/null || { echo "$outil absent : test ignoré"; exit 77; }
    done
}

# Tests that go through AT-SPI run in a D-Bus session of their own: the script starts again
# inside one. Called with the script's own arguments.
bureau_session_accessibilite() {
    bureau_outils dbus-run-session /usr/libexec/at-spi-bus-launcher
    /usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "pyatspi absent : test ignoré"; exit 77; }
    if [ -z "${QUILTAR_SESSION_DBUS:-}" ]; then
        QUILTAR_SESSION_DBUS=1 exec dbus-run-session -- bash "$0" "$@"
    fi
}

# The test's folder, its screenshots folder (<build>/bureau) and a fresh user, then the program
# and the demo installation in <travail>/kalvo. Arguments: the build folder and the name of the
# screenshot taken on a failure.
bureau_preparer() {
    construction="$1"
    capture_echec="$2"
    travail=$(mktemp -d)
    captures="$construction/bureau"
    mkdir -p "$captures"
    pids=()
    trap bureau_nettoyer EXIT
    # LibreOffice's profile and files lie in the test's folder too, so that what the program
    # starts is found and ended with the test.
    export HOME="$travail/maison" XDG_RUNTIME_DIR="$travail/run" TMPDIR="$travail/tmp"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    cmake --install "$construction" --prefix "$travail/kalvo" >/dev/null || echec "installation"
    "$construction/tools/quiltar_demo" "$travail/kalvo" >/dev/null || echec "installation de démonstration"
    quiltar="$travail/kalvo/Quiltar/quiltar"
}

bureau_nettoyer() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    pkill -f "$travail" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$travail"
}

capture() { command -v import >/dev/null && import -window root "$captures/$1.png" 2>/dev/null; }

echec() {
    echo "ÉCHEC : $*"
    capture "$capture_echec"
    exit 1
}

# A desktop of that size (WxH): an X server, its window manager and, with "accessibilite", the
# accessibility bus; the program speaks to it even though no screen reader asked for it.
bureau=()
bureau_demarrer() {
    local ecran=${QUILTAR_ECRAN:-:$((90 + RANDOM % 500))}
    Xvfb "$ecran" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
    bureau=($!)
    export DISPLAY=$ecran
    for _ in $(seq 50); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >/dev/null 2>&1 &
    bureau+=($!)
    if [ "${2:-}" = accessibilite ]; then
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
        bureau+=($!)
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    fi
    pids+=("${bureau[@]}")
    sleep 1
}

bureau_arreter() {
    local p
    for p in "${bureau[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${bureau[@]}"; do wait "$p" 2>/dev/null; done
}

# The visible window of that title (a pattern), once it is there (at most 10 s).
attendre_fenetre() {
    local w
    for _ in $(seq 100); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
