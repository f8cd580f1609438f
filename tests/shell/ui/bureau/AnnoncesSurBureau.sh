#!/usr/bin/env bash
# What assistive tools hear of the program itself as the keyboard moves, on a real X server (Xvfb)
# with a window manager and the accessibility bus: nothing of the tests runs inside the program, so
# what is heard went through the filter the program installs as it starts (annonces_programme.py).
# The open-document window's folder tree walked by the arrows tells its folders, never the models
# listed beside it; Ctrl+Tab from an option that the next page hides tells the page's control, never
# that option, which is told again once it takes the keyboard back.
# QUILTAR_ECRAN may name the X display to use.
# Arguments: the build folder. Screenshots go to <build>/bureau/.
set -uo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
source "$ici/../../../support/bureau/bureau.sh"
bureau_outils xdotool
bureau_session_accessibilite "$@"
bureau_preparer "$1" annonces-echec
bureau_demarrer 1280x800 accessibilite

# Two folders of one model each in the models' library, which the window opens on.
modeles="$travail/kalvo/Quiltar/ModlDocs"
mkdir -p "$modeles/Annonces A" "$modeles/Annonces B" || echec "dossiers de modèles"
printf '{\\rtf1 }' >"$modeles/Annonces A/Lettre à l'éleveur.qvt" || echec "modèle"
printf '{\\rtf1 }' >"$modeles/Annonces B/Bilan annuel.qvt" || echec "modèle"

"$quiltar" >"$travail/quiltar.log" 2>&1 &
pids+=($!)

PYTHONPATH="$ici/../../../documents/bureau" timeout 420 /usr/bin/python3 "$ici/annonces_programme.py" "$captures" || {
    cat "$travail/quiltar.log"
    echec "le programme annonce un contrôle que le clavier n'atteint pas, ou n'annonce pas celui qui le prend"
}
echo "Seul le contrôle qui prend le clavier est annoncé."
