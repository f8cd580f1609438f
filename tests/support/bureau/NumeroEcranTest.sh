#!/usr/bin/env bash
# How a desktop test reads the display number its X server writes (bureau_numero_ecran): the file
# is made after the fork and written once the server is ready, so the first looks may find it
# missing, empty or half written. Only a whole number is read, and a server that ends first is
# told at once. Needs no X server: a small process writes as the server does.
set -uo pipefail
source "$(dirname "$0")/bureau.sh"
travail=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$travail"' EXIT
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
