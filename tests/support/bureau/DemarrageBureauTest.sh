#!/usr/bin/env bash
# How a desktop test starts its desktop (bureau.sh) when tests run side by side. The display number
# its X server writes (bureau_numero_ecran): the file is made after the fork and written once the
# server is ready, so the first looks may find it missing, empty or half written; only a whole
# number is read, and a server that ends first is told at once. Then, where Xvfb and openbox are
# installed, a window manager that ends at once (one that reached a server of the same number
# another test was ending) is started again.
set -uo pipefail
source "$(dirname "$0")/bureau.sh"
travail=$(mktemp -d)
pids=()
trap bureau_nettoyer EXIT
BUREAU_DELAI=20
echec() {
    echo "ÉCHEC : $*"
    exit 1
}

# A server that makes the file late, then writes its number in two pieces, and stays.
fichier="$travail/ecran tardif"
(
    sleep 0.4
    exec 3>"$fichier"
    sleep 0.4
    printf 4 >&3
    sleep 0.4
    printf '2\n' >&3
    exec sleep 60
) &
pids+=($!)
lu=$(bureau_numero_ecran "$fichier" $!) || echec "numéro non lu (« $lu »)"
[ "$lu" = 42 ] || echec "numéro lu avant d'être écrit en entier : « $lu »"

# A server that ends before it writes a number: told well before the delay.
fichier="$travail/ecran jamais écrit"
(
    exec 3>"$fichier"
    sleep 0.4
) &
debut=$SECONDS
lu=$(bureau_numero_ecran "$fichier" $!) && echec "numéro d'un serveur arrêté : « $lu »"
[ $((SECONDS - debut)) -lt 10 ] || echec "serveur arrêté vu après $((SECONDS - debut)) s"
echo "Numéro d'écran lu une fois écrit."

command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xprop >/dev/null || {
    echo "Xvfb ou openbox absent : gestionnaire de fenêtres non essayé"
    exit 0
}
# The first window manager started ends at once; the next one is the real one.
mkdir -p "$travail/outils"
cat >"$travail/outils/openbox" <<FIN
#!/bin/sh
[ -e "$travail/premier" ] && exec "$(command -v openbox)" "\$@"
touch "$travail/premier"
exit 1
FIN
chmod +x "$travail/outils/openbox"
PATH="$travail/outils:$PATH" bureau_demarrer 800x600
[ -e "$travail/premier" ] || echec "gestionnaire de fenêtres factice non lancé"
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || echec "gestionnaire de fenêtres absent"
bureau_arreter
echo "Gestionnaire de fenêtres relancé."
