# What every desktop test does before it speaks to the program: sourced by the scripts of the
# desktop tests. A fresh user in a folder of its own, the program and the demo installed there,
# an X server (Xvfb) with a window manager and, for the tests that find controls by their
# accessible names, the accessibility bus. Everything started ends with the script.
# QUILTAR_ECRAN may name the X display to use.

# The tools a test needs; without one the test is skipped (status 77).
bureau_outils() {
    local outil
    for outil in Xvfb openbox xprop xmessage xwininfo "$@"; do
        command -v "$outil" >/dev/null || { echo "$outil absent : test ignoré"; exit 77; }
    done
}

# Tests that go through AT-SPI run in a D-Bus session of their own: the script starts again
# inside one. Called with the script's own arguments.
bureau_session_accessibilite() {
    # accessibles.py uses the controls with xdotool, where xwininfo says the windows stand.
    bureau_outils dbus-run-session /usr/libexec/at-spi-bus-launcher xdotool xwininfo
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
    # The scripts' helpers are imported from the sources, which a test leaves as it found them.
    export PYTHONDONTWRITEBYTECODE=1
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

# How long a test waits for what it expects, in seconds: only a failure waits that long.
BUREAU_DELAI=${QUILTAR_DELAI_BUREAU:-60}

# Waits for an outcome, never for a fixed time: at each look `voir` (a command line, evaluated) is
# run and what it prints kept in $vu, then `condition` (a command line, evaluated, that may read
# $vu) is tried, until it holds or `delai` seconds (BUREAU_DELAI) have passed. With -a, `action` (a
# command line) is made before the first look and again whenever a second has passed without the
# outcome: what a busy program missed is done again. Fails (status 1) once the delay has passed,
# $vu holding what was seen last, for the message that tells it.
#   attendre [-d delai] [-a action] voir condition
vu=""
attendre() {
    local _delai=$BUREAU_DELAI _action=""
    while [ $# -gt 2 ]; do
        case $1 in
        -d) _delai=$2 ;;
        -a) _action=$2 ;;
        *) break ;;
        esac
        shift 2
    done
    local _voir=$1 _condition=$2
    local _fin=$((${EPOCHREALTIME/[.,]/} + _delai * 1000000)) _prochaine=0 _maintenant
    while :; do
        _maintenant=${EPOCHREALTIME/[.,]/}
        if [ -n "$_action" ] && [ "$_maintenant" -ge "$_prochaine" ]; then
            eval "$_action"
            _prochaine=$((_maintenant + 1000000))
        fi
        vu=$(eval "$_voir" 2>&1)
        eval "$_condition" && return 0
        [ "${EPOCHREALTIME/[.,]/}" -ge "$_fin" ] && return 1
        sleep 0.1
    done
}

# The display number the X server of process `pid` wrote in `fichier`, once it has written it
# whole: the file is made by a redirection after the fork, and may be missing, empty or half
# written at the first looks. Fails when the server has not written it within the delay, and as
# soon as it has ended; what it read last is printed either way.
#   bureau_numero_ecran fichier pid
bureau_numero_ecran() {
    local fichier=$1 serveur=$2 statut=0
    attendre '{ IFS= read -r ligne && echo "$ligne"; } 2>/dev/null <"$fichier"' \
        '[[ $vu =~ ^[0-9]+$ ]] || ! kill -0 $serveur 2>/dev/null' || statut=1
    [[ $vu =~ ^[0-9]+$ ]] && kill -0 "$serveur" 2>/dev/null || statut=1
    echo "$vu"
    return $statut
}

# A desktop of that size (WxH): an X server, its window manager and, with "accessibilite", the
# accessibility bus; the program speaks to it even though no screen reader asked for it. The X
# server takes a display no other runs (tests run side by side), unless QUILTAR_ECRAN names one.
bureau=()
bureau_demarrer() {
    local numero="$travail/ecran-$RANDOM"
    if [ -n "${QUILTAR_ECRAN:-}" ]; then
        Xvfb "$QUILTAR_ECRAN" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
        echo "${QUILTAR_ECRAN#:}" >"$numero"
    else
        # The server names the display it took once it accepts connections.
        Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$numero" >/dev/null 2>&1 &
    fi
    bureau=($!)
    pids+=("${bureau[@]}")
    local ecran
    ecran=$(bureau_numero_ecran "$numero" "${bureau[0]}") || echec "serveur X non démarré ($1 : « $ecran »)"
    export DISPLAY=:$ecran
    # A server that could not take the display named ends: the test would drive another's.
    attendre 'xprop -root _NET_SUPPORTED 2>&1 | head -c 80' \
        'kill -0 ${bureau[0]} 2>/dev/null && xprop -root >/dev/null 2>&1' ||
        echec "serveur X $DISPLAY injoignable ($vu)"
    # Started again while it is not running: a window manager that ends at once (it reached a
    # server of the same number that another test was ending) leaves this one without any.
    local gestionnaire=""
    attendre -a '[ -n "$gestionnaire" ] && kill -0 "$gestionnaire" 2>/dev/null ||
                 { openbox >/dev/null 2>&1 & gestionnaire=$!; pids+=($!); }' \
        'xprop -root _NET_SUPPORTING_WM_CHECK' '[[ $vu == *"window id"* ]] && kill -0 "$gestionnaire" 2>/dev/null' ||
        echec "gestionnaire de fenêtres absent de $DISPLAY ($vu)"
    bureau+=("$gestionnaire")
    bureau_gestionnaire_pret ||
        echec "gestionnaire de fenêtres de $DISPLAY affamé : une fenêtre d'essai jamais montrée en $BUREAU_DELAI s ($vu)"
    if [ "${2:-}" = accessibilite ]; then
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
        bureau+=($!)
        pids+=($!)
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        # The program finds the accessibility bus through the screen's root window.
        attendre 'xprop -root AT_SPI_BUS' '[[ $vu == *unix:* ]]' || echec "bus d'accessibilité absent ($vu)"
    fi
}

# Whether the window manager shows windows: a probe window, until the window manager has shown it.
# openbox claims the screen before its start is over; what comes meanwhile (a window that asks to
# be shown) it reads into a queue of its own, then sleeps until something else reaches it: a
# property of the root window changed each second wakes it. Fails, $vu holding the probe's state,
# when the window manager shows nothing within the delay: it is starved.
bureau_gestionnaire_pret() {
    local sonde
    xmessage -name "sonde du bureau" -title "sonde du bureau" -geometry +0+0 sonde >/dev/null 2>&1 &
    sonde=$!
    attendre -a 'xprop -root -f QUILTAR_REVEIL 32c -set QUILTAR_REVEIL 1 2>/dev/null' \
        'xwininfo -name "sonde du bureau" 2>/dev/null | sed -n "s/.*Map State: //p"' '[ "$vu" = IsViewable ]'
    local statut=$?
    kill "$sonde" 2>/dev/null
    wait "$sonde" 2>/dev/null
    return $statut
}

bureau_arreter() {
    local p
    for p in "${bureau[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${bureau[@]}"; do wait "$p" 2>/dev/null; done
}

# The visible window of that title (a pattern), once it is there.
attendre_fenetre() {
    local motif=$1
    attendre 'xdotool search --onlyvisible --name "$motif" 2>/dev/null | head -n 1' '[[ $vu =~ ^[0-9]+$ ]]' || return 1
    echo "$vu"
}

# Waits until process $1 has ended.
attendre_fin() {
    local processus=$1
    attendre 'kill -0 "$processus" 2>/dev/null && echo "en cours"' '! kill -0 "$processus" 2>/dev/null'
}

# The tool bar: the visible window of the program's name that is a dock.
fenetre_dock() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Quiltar$' 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DOCK && echo "$w"
    done
}
