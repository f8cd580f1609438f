#!/usr/bin/env bash
# A windowed Quiltar ended by a signal (a desktop's logout, `kill`, Ctrl+C) quits as its user quits
# it: it ends by itself with status 0, saves what closing saves and leaves no lock, so that the
# next start takes no lock over. The tool bar during its start (its welcome window is modal)
# and once it runs, for SIGTERM, SIGHUP and SIGINT, a second signal while it ends; the graph editor
# of the command line saves its library as its "Quitter" does.
# Arguments: the build folder. Screenshots go to <build>/bureau/.
set -uo pipefail
source "$(dirname "$0")/../../support/bureau/bureau.sh"
bureau_outils xdotool
bureau_preparer "$1" fin-signal-echec
bureau_demarrer 1280x800

verrou="$XDG_RUNTIME_DIR/quiltar.lock"
options="$travail/kalvo/Quiltar/Editeur.svg"
graphiques="$travail/kalvo/ModelGraph/graph.txt"

attendre_barre() {
    for _ in $(seq 100); do
        for w in $(xdotool search --onlyvisible --name '^Quiltar$' 2>/dev/null); do
            xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DOCK && return 0
        done
        sleep 0.1
    done
    return 1
}
# Sends the signals $2... to process $1 and checks that it ends by itself, within 10 seconds, with
# status 0 and without its lock.
terminer() {
    local pid=$1 cas=$2
    shift 2
    local s
    for s in "$@"; do kill -s "$s" "$pid"; done
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && echec "$cas : le programme ne se termine pas"
    wait "$pid"
    statut=$?
    [ "$statut" = 0 ] || echec "$cas : statut $statut ($(tail -n 5 "$travail/$cas.log"))"
    [ -e "$verrou" ] && echec "$cas : verrou laissé"
    return 0
}

# During the start the welcome window is modal, before the bar runs. What the user changed there
# ("Afficher au démarrage" unticked) is saved by the bar's own quit, not by that window's close.
cp "$options" "$travail/options-avant"
"$quiltar" >"$travail/demarrage.log" 2>&1 &
pid=$!
pids+=($pid)
bienvenue=$(attendre_fenetre '^Bienvenue dans Quiltar 2005$') || echec "fenêtre de bienvenue absente"
[ -e "$verrou" ] || echec "pas de verrou pendant le démarrage"
sleep 0.3
xdotool windowactivate --sync "$bienvenue" key alt+a 2>/dev/null || xdotool key alt+a
sleep 0.5
capture demarrage
terminer "$pid" demarrage TERM
cmp -s "$options" "$travail/options-avant" && echec "options non enregistrées à la fin sur signal"

# The bar running, started without a lock to take over and without the welcome window: each
# signal, and a second one while it ends.
for cas in "TERM" "HUP" "INT" "TERM TERM"; do
    nom=barre-${cas// /-}
    [ -e "$verrou" ] && echec "$nom : verrou déjà là"
    "$quiltar" >"$travail/$nom.log" 2>&1 &
    pid=$!
    pids+=($pid)
    attendre_barre || echec "$nom : barre absente"
    xdotool search --onlyvisible --name '^Bienvenue dans Quiltar 2005$' >/dev/null 2>&1 &&
        echec "$nom : la fenêtre de bienvenue s'affiche encore"
    capture "$nom"
    # shellcheck disable=SC2086
    terminer "$pid" "$nom" $cas
done

# The graph editor of the command line saves its library, as its "Quitter" does: the demo has
# none yet, so the file appears in its folder.
[ -e "$graphiques" ] && echec "bibliothèque des graphiques déjà là"
"$quiltar" GRAPH "$travail/kalvo/Dossiers/DEMO.ZQV" >"$travail/graphiques.log" 2>&1 &
pid=$!
pids+=($pid)
attendre_fenetre '^Graphiques Win-Kalvo$' >/dev/null || echec "éditeur de graphiques absent"
sleep 0.3
capture editeur-graphiques
terminer "$pid" graphiques TERM
[ -e "$graphiques" ] || echec "bibliothèque des graphiques non enregistrée"
bureau_arreter
echo "Fins sur signal vérifiées"
