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

for outil in Xvfb openbox xprop xmessage xwininfo xdotool; do
    command -v "$outil" >/dev/null || {
        echo "$outil absent : gestionnaire de fenêtres non essayé"
        exit 0
    }
done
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

# A window manager still starting when the first window asks to be shown: openbox reads what comes
# meanwhile into a queue of its own, then sleeps until something else reaches it. Here its start
# waits on its configuration, a pipe fed once a window has asked to be shown (the desktop start's
# own, or else the test's). The desktop is ready once its window manager shows windows: the
# test's is shown.
rm -rf "$travail/outils"
mkdir -p "$travail/outils"
mkfifo "$travail/rc.xml"
cat >"$travail/outils/openbox" <<FIN
#!/bin/sh
(
    until [ -e "$travail/carte demandée" ] || xwininfo -root -children 2>/dev/null | grep -q '"sonde du bureau'; do
        sleep 0.05
    done
    cat /etc/xdg/openbox/rc.xml >"$travail/rc.xml"
) &
exec "$(command -v openbox)" --config-file "$travail/rc.xml" "\$@"
FIN
chmod +x "$travail/outils/openbox"
PATH="$travail/outils:$PATH" bureau_demarrer 800x600
# Made unmapped, then mapped: its request is on its way before the window manager goes on.
xmessage -xrm '*mappedWhenManaged: false' -name essai -title essai essai >/dev/null 2>&1 &
pids+=($!)
attendre 'xdotool search --name "^essai$" 2>/dev/null | head -n 1' '[[ $vu =~ ^[0-9]+$ ]]' ||
    echec "fenêtre d'essai jamais créée"
xdotool windowmap "$vu"
touch "$travail/carte demandée"
attendre 'xwininfo -name essai 2>/dev/null | sed -n "s/.*Map State: //p"' '[ "$vu" = IsViewable ]' ||
    echec "fenêtre d'essai jamais montrée par un gestionnaire de fenêtres qui démarrait ($vu)"
bureau_arreter
echo "Bureau prêt une fois son gestionnaire de fenêtres démarré."
