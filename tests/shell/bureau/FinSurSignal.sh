#!/usr/bin/env bash
# A windowed Quiltar ended by a signal (a desktop's logout, `kill`, Ctrl+C) quits as its user quits
# it: it ends by itself with status 0, saves what closing saves and leaves no lock, so that the
# next start takes no lock over. The tool bar during its start (its welcome window is modal)
# and once it runs, for SIGTERM, SIGHUP and SIGINT, a second signal while it ends; the graph editor
# of the command line saves its library as its "Quitter" does.
# The welcome window's check box is read over AT-SPI.
# Arguments: the build folder. Screenshots go to <build>/bureau/.
set -uo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
source "$ici/../../support/bureau/bureau.sh"
bureau_outils xdotool
bureau_session_accessibilite "$@"
bureau_preparer "$1" fin-signal-echec
bureau_demarrer 1280x800 accessibilite

verrou="$XDG_RUNTIME_DIR/quiltar.lock"
options="$travail/kalvo/Quiltar/Editeur.svg"
graphiques="$travail/kalvo/ModelGraph/graph.txt"

attendre_barre() { attendre fenetre_dock '[ -n "$vu" ]'; }
# Sends the signals $2... to process $1 and checks that it ends by itself with status 0 and
# without its lock.
terminer() {
    local pid=$1 cas=$2
    shift 2
    local s
    for s in "$@"; do kill -s "$s" "$pid"; done
    attendre_fin "$pid" || echec "$cas : le programme ne se termine pas"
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
# Alt+A once the window takes the keys, then the box seen unticked before the signal comes.
PYTHONPATH="$ici/../../documents/bureau" /usr/bin/python3 - <<'FIN' || echec "« Afficher au démarrage » reste coché"
import pyatspi
from accessibles import active, application, exiger, fenetre, touches, trouver

app = application()
fenetre(app, "Bienvenue dans Quiltar 2005")
active(app, "Bienvenue dans Quiltar 2005")
case = trouver(app, "Afficher au démarrage", role="check box")
if not case.getState().contains(pyatspi.STATE_CHECKED):
    raise SystemExit("ÉCHEC : « Afficher au démarrage » décoché dès l'ouverture")
touches("alt+a")
exiger(lambda: case.getState().contains(pyatspi.STATE_CHECKED), lambda coche: not coche,
       "« Afficher au démarrage » toujours coché après Alt+A")
FIN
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
"$quiltar" GRAPH "$travail/kalvo/Dossier/DEMO.ZQV" >"$travail/graphiques.log" 2>&1 &
pid=$!
pids+=($pid)
attendre_fenetre '^Graphiques Win-Kalvo$' >/dev/null || echec "éditeur de graphiques absent"
capture editeur-graphiques
terminer "$pid" graphiques TERM
[ -e "$graphiques" ] || echec "bibliothèque des graphiques non enregistrée"
bureau_arreter
echo "Fins sur signal vérifiées"
