#!/usr/bin/env bash
# A message that comes after its action has returned gives the keys back where they were, and
# assistive tools hear nothing else on the way (messages_tardifs.py): the program on a real X
# server (Xvfb) with openbox and the accessibility bus, at 800x600 and 1920x1080, its desktop
# launcher a stand-in first on the PATH that fails, as on a desktop without a browser; or that
# succeeds, showing a window of its own as a browser does, or after a while: then the launch takes
# and gives back no keys.
# QUILTAR_ECRAN may name the X display to use.
# Arguments: the build folder. Screenshots go to <build>/bureau/.
set -uo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
source "$ici/../../../support/bureau/bureau.sh"
bureau_outils xdotool
bureau_session_accessibilite "$@"
bureau_preparer "$1" messages-tardifs-echec
mkdir -p "$travail/lanceur"
# What the stand-in does is what the test last wrote in its "mode" file: fail at once ("echec"), show
# a window of another program and end well a while later, as a launcher that hands the address to
# a browser already running ("fenetre"), or end well after a while, as one that stays until its
# browser closes ("attente"). Each end is marked in "fini", which the test empties first.
cat >"$travail/lanceur/xdg-open" <<'LANCEUR'
#!/bin/sh
ici=$(dirname "$0")
case $(cat "$ici/mode" 2>/dev/null) in
fenetre)
    xmessage -title "Navigateur de test" "$1" &
    sleep 3
    ;;
attente) sleep 4 ;;
*)
    echo 4 >"$ici/fini"
    exit 4
    ;;
esac
echo 0 >"$ici/fini"
LANCEUR
chmod +x "$travail/lanceur/xdg-open"

for taille in 800x600 1920x1080; do
    bureau_demarrer "$taille" accessibilite
    adresses="$travail/kalvo/Quiltar/Adresses.ini"
    rm -f "$adresses"
    PATH="$travail/lanceur:$PATH" "$quiltar" >"$travail/quiltar-$taille.log" 2>&1 &
    pids+=($!)
    PYTHONPATH="$ici/../../../documents/bureau" timeout 500 /usr/bin/python3 "$ici/messages_tardifs.py" \
        "${taille%x*}" "$captures" "$adresses" "$travail/lanceur" || {
        cat "$travail/quiltar-$taille.log"
        echec "le clavier ne revient pas où il était après un message tardif ($taille)"
    }
    kill "${pids[-1]}" 2>/dev/null
    wait "${pids[-1]}" 2>/dev/null
    bureau_arreter
done
echo "Messages tardifs : le clavier revient où il était."
