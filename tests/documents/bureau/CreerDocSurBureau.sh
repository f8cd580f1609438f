#!/usr/bin/env bash
# A new user creates a document from the tool bar on a real X server (Xvfb) with a window
# manager: "CREATION DOC" -> "GENERER", the model Tableaux.QVT, the case DEMO.ZQV, "Créer doc.",
# MARTIN.ZQV as the comparison's second case folder; the document is then in the case folder with
# the values of the demo. The controls are found by their accessible names (AT-SPI) and used with
# the mouse and the keyboard (xdotool).
# Arguments: the build folder and the folder of the expected demo results. Screenshots go to
# <build>/bureau/.
set -uo pipefail
attendus="$2"
ici="$(cd "$(dirname "$0")" && pwd)"
source "$ici/../../support/bureau/bureau.sh"
bureau_outils xdotool
bureau_session_accessibilite "$@"
bureau_preparer "$1" creer-doc-echec
bureau_demarrer 1280x800 accessibilite

"$quiltar" >"$travail/quiltar.log" 2>&1 &
pids+=($!)

PYTHONPATH="$ici" timeout 1080 /usr/bin/python3 "$ici/creer_doc.py" "$captures" || {
    cat "$travail/quiltar.log"
    echec "le parcours de création n'a pas abouti"
}

resultat="$travail/kalvo/Dossier/DEMO.ZQV/Tableaux.rtf"
attendre 'ls "$(dirname "$resultat")"' '[ -s "$resultat" ]' || echec "Tableaux.rtf absent du dossier DEMO.ZQV ($vu)"
capture creer-doc-fin
# The values of the demo: the document as expected, apart from the clock and the folders.
normaliser() { sed -e 's/[0-9][0-9]\/[0-9][0-9]\/20[0-9][0-9]//g' -e "s#$travail/kalvo#{racine}#g" "$1"; }
diff <(normaliser "$attendus/Tableaux.attendu.rtf") <(normaliser "$resultat") >"$travail/ecarts.txt" ||
    { head -40 "$travail/ecarts.txt"; echec "Tableaux.rtf diffère du document attendu"; }
echo "Document créé : Tableaux.rtf, conforme au document attendu."
