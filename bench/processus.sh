#!/usr/bin/env bash
# Whole-process timings of Quiltar, as a user runs it, each paired with its reference in the same
# run: a Release build installed into a fresh copy of the demo Kalvo installation, the models built
# here. The two commands of a pair run in turn (A B A B ...) on one processor after a warm-up each;
# the figures are the medians of each side and of the pair-by-pair ratios, so that they hold on a
# loaded machine. The machine's load is printed before and after.
# Usage: bash bench/processus.sh [pairs]   (default 11; QUILTAR_BENCH_CPU picks the processor,
# by default the idlest one over a second; the windows need Xvfb and libxcb, and run as on a desktop
# on a D-Bus session bus of their own with the accessibility bus, when dbus-daemon is installed)
set -euo pipefail
cd "$(dirname "$0")/.."
paires=${1:-11}

# The processor that was idle the longest over one second.
processeur_libre() {
    local avant apres
    avant=$(grep -E '^cpu[0-9]' /proc/stat)
    sleep 1
    apres=$(grep -E '^cpu[0-9]' /proc/stat)
    # Fields 5 and 6 of a line are its idle and waiting times; the second reading follows the first.
    paste -d' ' <(echo "$avant") <(echo "$apres") | awk '
        { repos = $(NF / 2 + 5) + $(NF / 2 + 6) - $5 - $6; sub("cpu", "", $1)
          if (meilleur == "" || repos > max) { max = repos; meilleur = $1 } }
        END { print meilleur }'
}
choix="choisi par QUILTAR_BENCH_CPU"
[ -n "${QUILTAR_BENCH_CPU:-}" ] || choix="le plus libre"
cpu=${QUILTAR_BENCH_CPU:-$(processeur_libre)}
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILTAR_TESTS=OFF -DQUILTAR_BENCH=ON >/dev/null
cmake --build "$build" >/dev/null
travail=$(mktemp -d)
# A desktop's runtime folder lies in memory (/run/user/...): the windows' runs and the accessibility
# bus get one of their own there, so that the tool bar's single-instance lock is neither written to
# disk nor shared with another run on this machine.
execution=$(mktemp -d /dev/shm/quiltar-bench.XXXXXX 2>/dev/null) || { execution=$travail/run && mkdir -m 700 "$execution"; }
xvfb=
bus=
bus_pid=
accessibilite=
fin() {
    local p
    for p in $accessibilite $bus_pid $xvfb; do kill "$p" 2>/dev/null || true; done
    [ -z "$accessibilite" ] || wait "$accessibilite" 2>/dev/null || true
    rm -rf "$travail" "$execution"
}
trap fin EXIT
cmake --install "$build" --prefix "$travail/kalvo" >/dev/null
"$build/tools/quiltar_demo" "$travail/kalvo" >/dev/null
quiltar="$travail/kalvo/Quiltar/quiltar"
chrono="$build/bench/chrono_processus"
modeles="$travail/modeles"
mkdir -p "$modeles"

# Mixed codes: values of donnees.INI (the demo's keys, four sections) and dates from the clock.
codes_melanges() {
    awk -v n="$1" 'BEGIN {
        split("INI:Cabinet|INI:Adresse|INI:R\\'"'"'e9gion:Contact|date(8)|INI:Agence:Nord:Adresse|date(13)|ini:Telephone|date(0)", c, "|");
        print "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
        for (i = 0; i < n; i++) printf "\\pard\\ql\\fs22 Valeur %d : #zqv(%s)#.\\par\n", i, c[i % 8 + 1];
        print "}" }'
}
codes_melanges 10000 >"$modeles/codes-10000.QVT"
codes_melanges 1000000 >"$modeles/codes-1000000.QVT"
awk 'BEGIN { print "{\\rtf1\\ansi";
    l = "\\pard\\ql\\fs22 Du texte sans aucun code, avec des accents \\'"'"'e9\\'"'"'e8 et du gras \\b x\\b0.\\par";
    for (t = 0; t < 20 * 1024 * 1024; t += length(l) + 1) print l; print "}" }' >"$modeles/sans-code-20Mo.QVT"
printf '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n\\pard\\par\n}\n' >"$modeles/vide.QVT"

# One run on the chosen processor: "wall-µs peak-KB status".
mesurer() { taskset -c "$cpu" "$chrono" "$@" 2>/dev/null || echo "- - -"; }

generer() { mesurer -- "$quiltar" INI "$1" "$travail/resultat.rtf" x remplacer; }
vide() { generer "$modeles/vide.QVT"; }
codes_10000() { generer "$modeles/codes-10000.QVT"; }
codes_1000000() { generer "$modeles/codes-1000000.QVT"; }
sans_code() { generer "$modeles/sans-code-20Mo.QVT"; }
rien_qtcore() { mesurer -- "$build/bench/bench_rien_qtcore"; }
# Quiltar writes its result durably: the copy is synced before the figure ends.
copie_sync() { mesurer -- sh -c 'cp "$1" "$2" && sync -f "$2"' sh "$modeles/sans-code-20Mo.QVT" "$travail/copie.QVT"; }

ligne() { printf '%-40s %9s %9s %15s   %s\n' "$@"; }

# Runs functions $3 (Quiltar) and $4 (its reference) in turn, $paires times after a warm-up each,
# and prints the medians, the median of the ratios (their range) and the target $2.
# With $5 = "codes N", a line for the time per code (median of the pair-by-pair differences) follows.
apparier() {
    local titre=$1 cible=$2 a=$3 b=$4 extra=${5:-} mesures=()
    "$a" >/dev/null
    "$b" >/dev/null
    for ((i = 0; i < paires; i++)); do mesures+=("$("$a") $("$b")"); done
    printf '%s\n' "${mesures[@]}" | awk -v titre="$titre" -v cible="$cible" -v extra="$extra" '
        function mediane(v, n,   i, j, t) {
            for (i = 2; i <= n; i++) { t = v[i]; for (j = i - 1; j >= 1 && v[j] > t; j--) v[j + 1] = v[j]; v[j + 1] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        $1 ~ /^[0-9]+$/ && $4 ~ /^[0-9]+$/ {
            n++; a[n] = $1; b[n] = $4; r[n] = $1 / $4; d[n] = $1 - $4
            if ($2 > memoire) memoire = $2
            if (n == 1 || r[n] < rmin) rmin = r[n]; if (n == 1 || r[n] > rmax) rmax = r[n]
        }
        END {
            if (n == 0) { printf "%-40s %9s\n", titre, "échec"; exit }
            printf "%-40s %9.3f %9.3f %6.2f (%.2f-%.2f)   %s\n", titre, mediane(a, n) / 1e6, mediane(b, n) / 1e6,
                mediane(r, n), rmin, rmax, cible
            if (extra ~ /^codes /) {
                split(extra, e, " ")
                printf "%-40s %9.2f %9s %15s\n", "  par code, au-delà du modèle vide (µs)", mediane(d, n) / e[2], "", ""
            }
            if (extra ~ /^memoire /) {
                split(extra, e, " ")
                printf "%-40s %9.0f %9s %15s   <= %d\n", "  mémoire de pointe (Mo)", memoire / 1024, "", "", 2 * e[2]
            }
        }'
}

echo "Machine : $(nproc) processeurs ; mesures sur le processeur $cpu ($choix), $paires paires A B après un tour d'essai"
echo "Charge au début : $(cut -d' ' -f1-3 /proc/loadavg)"
ligne "mesure" "Quiltar" "référence" "rapport" "cible"
apparier "modèle vide (s)" "rapport <= 1.3" vide rien_qtcore
echo "  référence : un programme lié à Qt Core seul qui ne fait rien"
apparier "10 000 codes INI et date (s)" "<= 0.1 s" codes_10000 vide "codes 10000"
apparier "1 000 000 codes INI et date (s)" "<= 0.5 s" codes_1000000 vide "codes 1000000"
echo "  référence : le modèle vide"
taille=$(($(stat -c %s "$modeles/sans-code-20Mo.QVT") / 1048576))
apparier "modèle de $taille Mo sans code (s)" "rapport <= 1.5" sans_code copie_sync "memoire $taille"
echo "  référence : cp du même fichier puis sync -f de la copie"

# A desktop session's D-Bus session bus and accessibility bus, for the windows: both end with the
# script. Qt's accessibility speaks to the session bus before it maps a window that has child
# widgets; without a bus, libdbus first tries to start one (a child process that fails), which no
# user on a desktop pays.
session_bureau() {
    command -v dbus-daemon >/dev/null || return 1
    { read -r bus && read -r bus_pid; } < <(dbus-daemon --session --fork --nopidfile --print-address=1 \
        --print-pid=1) || return 1
    [ -x /usr/libexec/at-spi-bus-launcher ] || return 0
    DBUS_SESSION_BUS_ADDRESS=$bus XDG_RUNTIME_DIR=$execution \
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    accessibilite=$!
    # Ready once it holds its name on the session bus, as on a desktop before any program starts.
    local i
    for ((i = 0; i < 100; i++)); do
        DBUS_SESSION_BUS_ADDRESS=$bus dbus-send --session --print-reply --dest=org.freedesktop.DBus \
            /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q true && break
        sleep 0.05
    done
}

# First windows: from the start to the mapping of the first top-level window, on a display of
# their own, against a bare Qt Widgets window started the same way, both on the same session bus.
if command -v Xvfb >/dev/null && [ -x "$chrono" ]; then
    # The server names the display it took once it accepts connections. It never resets: a window
    # started while it does, its last client just gone, would be refused.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$travail/ecran" >/dev/null 2>&1 &
    xvfb=$!
    n=
    for ((i = 0; i < 600; i++)); do
        read -r n 2>/dev/null <"$travail/ecran" && [ -n "$n" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$n" ] || { echo "serveur X non démarré" >&2; exit 1; }
    ecran=:$n
    if session_bureau; then
        session="un bus de session D-Bus privé"
        [ -n "$accessibilite" ] && session="$session et le bus d'accessibilité"
        fenetre() {
            DBUS_SESSION_BUS_ADDRESS=$bus XDG_RUNTIME_DIR=$execution DISPLAY=$ecran QT_QPA_PLATFORM=xcb \
                mesurer --fenetre --delai 30 -- "$@"
        }
    else
        session="le bus de session de l'utilisateur, s'il en a un (dbus-daemon absent)"
        fenetre() {
            XDG_RUNTIME_DIR=$execution DISPLAY=$ecran QT_QPA_PLATFORM=xcb mesurer --fenetre --delai 30 -- "$@"
        }
    fi
    editeur_graphiques() { fenetre "$quiltar" GRAPH "$travail/kalvo/Dossier/DEMO.ZQV"; }
    barre() { fenetre "$quiltar"; }
    fenetre_nue() { fenetre "$build/bench/bench_fenetre_nue"; }
    apparier "1re fenêtre de l'éditeur de graphiques (s)" "rapport <= 1.2" editeur_graphiques fenetre_nue
    apparier "1re fenêtre de la barre d'outils (s)" "rapport <= 1.2" barre fenetre_nue
    echo "  référence : une fenêtre Qt Widgets nue, lancée de même sous Xvfb"
    echo "  les deux avec $session, comme sur un bureau"
else
    echo "1res fenêtres : - (Xvfb ou libxcb absents)"
fi
echo "Charge à la fin : $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "Dans le processus (Google Benchmark), sur le processeur $cpu :"
taskset -c "$cpu" "$build/bench/bench_codes" 2>/dev/null | grep -E "^Codes"
echo "  cibles : un code INI <= 2 us, un code date <= 1 us"
# As a run writes them: streamed to the result, never held whole in memory.
taskset -c "$cpu" "$build/bench/bench_generateur" --benchmark_filter='TableauxEnFluxParLigne' 2>/dev/null |
    grep -E "^TableauxEnFluxParLigne/"
echo "  cible : 100 tableaux x 511 lignes <= 1000 ms, temps_par_ligne égal de 64 à 511"
