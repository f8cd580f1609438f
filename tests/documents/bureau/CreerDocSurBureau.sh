#!/usr/bin/env bash
# A new user creates a document from the tool bar on a real X server (Xvfb) with a window
# manager: "CREATION DOC" -> "GENERER", the model Tableaux.QVT, the case DEMO.ZQV, "Créer doc.",
# MARTIN.ZQV as the comparison's second case folder; the document is then in the case folder with
# the values of the demo. The controls are found by their accessible names (AT-SPI) and used with
# the mouse and the keyboard (xdotool).
# Arguments: the build folder and the folder of the expected demo results. Screenshots go to
# <build>/bureau/.
set -uo pipefail
construction="$1"
attendus="$2"
ici="$(cd "$(dirname "$0")" && pwd)"
for outil in Xvfb openbox xprop xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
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
    # LibreOffice opened the result: its processes end with the test.
    pkill -f "$travail" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$travail"
}
trap nettoyer EXIT
echec() {
    echo "ÉCHEC : $*"
    command -v import >/dev/null && import -window root "$captures/creer-doc-echec.png" 2>/dev/null
    exit 1
}

# A fresh user; LibreOffice's profile and files lie in the test's folder, so that what it starts
# is found and ended with the test.
export HOME="$travail/maison" XDG_RUNTIME_DIR="$travail/run" TMPDIR="$travail/tmp"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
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

# Qt speaks to the accessibility bus even though no screen reader asked for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$travail/kalvo/Quiltar/quiltar" >"$travail/quiltar.log" 2>&1 &
pids+=($!)

PYTHONPATH="$ici" timeout 300 /usr/bin/python3 "$ici/creer_doc.py" "$captures" || {
    cat "$travail/quiltar.log"
    echec "le parcours de création n'a pas abouti"
}

resultat="$travail/kalvo/Dossiers/DEMO.ZQV/Tableaux.rtf"
for _ in $(seq 300); do [ -s "$resultat" ] && break; sleep 0.2; done
[ -s "$resultat" ] || echec "Tableaux.rtf absent du dossier DEMO.ZQV"
# LibreOffice shows the document once it has loaded it.
sleep 8
command -v import >/dev/null && import -window root "$captures/creer-doc-fin.png" 2>/dev/null
# The values of the demo: the document as expected, apart from the clock and the folders.
normaliser() { sed -e 's/[0-9][0-9]\/[0-9][0-9]\/20[0-9][0-9]//g' -e "s#$travail/kalvo#{racine}#g" "$1"; }
diff <(normaliser "$attendus/Tableaux.attendu.rtf") <(normaliser "$resultat") >"$travail/ecarts.txt" ||
    { head -40 "$travail/ecarts.txt"; echec "Tableaux.rtf diffère du document attendu"; }
echo "Document créé : Tableaux.rtf, conforme au document attendu."
