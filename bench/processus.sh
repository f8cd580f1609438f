#!/usr/bin/env bash
# Whole-process timings of Quiltar's command line, as a user runs it, each beside its target:
# a Release build, installed into a fresh copy of the demo Kalvo installation; the models are
# built here. Prints the median wall time of several runs (after one warm-up) and the peak memory.
# Usage: bash bench/processus.sh [runs]   (default 11; needs /usr/bin/time, and Xvfb with xdotool
# for the tool bar's figure)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILTAR_TESTS=OFF -DQUILTAR_BENCH=ON >/dev/null
cmake --build "$build" >/dev/null
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
cmake --install "$build" --prefix "$travail/kalvo" >/dev/null
"$build/tools/quiltar_demo" "$travail/kalvo" >/dev/null
quiltar="$travail/kalvo/Quiltar/quiltar"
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
codes_melanges 100000 >"$modeles/codes-100000.QVT"
awk 'BEGIN { print "{\\rtf1\\ansi";
    l = "\\pard\\ql\\fs22 Du texte sans aucun code, avec des accents \\'"'"'e9\\'"'"'e8 et du gras \\b x\\b0.\\par";
    for (t = 0; t < 20 * 1024 * 1024; t += length(l) + 1) print l; print "}" }' >"$modeles/sans-code-20Mo.QVT"
printf '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n\\pard\\par\n}\n' >"$modeles/vide.QVT"

# Median wall time in seconds of "$@" over $runs runs, after a warm-up.
mediane() {
    "$@" >/dev/null 2>&1 || true
    local temps=()
    for ((i = 0; i < runs; i++)); do
        local debut fin
        debut=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        fin=$(date +%s%N)
        temps+=($(((fin - debut) / 1000)))
    done
    printf '%s\n' "${temps[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] / 1e6 }'
}

# Peak resident memory in MB of one run.
memoire() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.0f", $1 / 1024 }'
}

generer() { "$quiltar" INI "$1" "$travail/resultat.rtf" x remplacer; }

ligne() { printf '%-46s %10s   %s\n' "$1" "$2" "$3"; }

echo "Machine : $(nproc) processeurs, charge $(cut -d' ' -f1-3 /proc/loadavg)"
ligne "mesure" "valeur" "cible"
ligne "10 000 codes INI et date (s)" "$(mediane generer "$modeles/codes-10000.QVT")" "<= 0.1"
ligne "100 000 codes INI et date (s)" "$(mediane generer "$modeles/codes-100000.QVT")" "<= 0.8"
gros=$(mediane generer "$modeles/sans-code-20Mo.QVT")
copie=$(mediane cp "$modeles/sans-code-20Mo.QVT" "$travail/copie.QVT")
ligne "modèle de 20 Mo sans code (s)" "$gros" ""
ligne "  cp du même fichier (s)" "$copie" ""
ligne "  rapport au cp" "$(awk -v a="$gros" -v b="$copie" 'BEGIN { printf "%.1f", a / b }')" "<= 3"
# The result is synced to disk before it takes its name; cp leaves its copy in the cache.
copie_sync() { cp "$1" "$2" && sync -d "$2"; }
ligne "  cp puis sync du même fichier (s)" "$(mediane copie_sync "$modeles/sans-code-20Mo.QVT" "$travail/copie.QVT")" ""
taille=$(($(stat -c %s "$modeles/sans-code-20Mo.QVT") / 1048576))
ligne "  mémoire (Mo, modèle de $taille Mo)" "$(memoire "$quiltar" INI "$modeles/sans-code-20Mo.QVT" "$travail/resultat.rtf" x remplacer)" "<= $((2 * taille))"
ligne "modèle vide (s)" "$(mediane generer "$modeles/vide.QVT")" "<= 0.030"

# The tool bar: from its start to its first window shown, on a display of its own.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    ecran=:$((90 + RANDOM % 9))
    Xvfb "$ecran" -screen 0 1280x800x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    premiere_fenetre() {
        DISPLAY=$ecran "$quiltar" >/dev/null 2>&1 &
        local pid=$! debut fin
        debut=$(date +%s%N)
        until DISPLAY=$ecran xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.005
        done
        fin=$(date +%s%N)
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null || true
        echo $(((fin - debut) / 1000))
    }
    temps=()
    premiere_fenetre >/dev/null
    for ((i = 0; i < runs; i++)); do temps+=("$(premiere_fenetre)"); done
    kill "$xvfb"
    ligne "première fenêtre de la barre sous Xvfb (s)" \
        "$(printf '%s\n' "${temps[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] / 1e6 }')" "<= 0.2"
else
    ligne "première fenêtre de la barre sous Xvfb" "-" "(Xvfb et xdotool absents)"
fi
echo
echo "Dans le processus (Google Benchmark) :"
"$build/bench/bench_codes" 2>/dev/null | grep -E "^Codes"
echo "  cibles : un code INI <= 2 us, un code date <= 1 us"
# As a run writes them: streamed to the result, never held whole in memory.
"$build/bench/bench_generateur" --benchmark_filter='TableauxEnFluxParLigne' 2>/dev/null | grep -E "^TableauxEnFluxParLigne/"
echo "  cible : 100 tableaux x 511 lignes <= 1000 ms, temps_par_ligne égal de 64 à 511"
