#!/usr/bin/env bash
# The tool bar on a real X server (Xvfb) with a small window manager, started as a new user
# would start it: its splash shows under the window manager; installed outside a Kalvo folder it
# says so and ends; in the demo installation it docks at the top, a tab rolls its menu down, the
# help icon shows the help panel, and a second start is refused while the first runs on. Then, on
# screens of 800, 1024 and 1920 pixels, it docks at the top again and its options menu rolls down
# whole on the screen; where AT-SPI can be read, every button of the bar lies on the screen and the
# keyboard alone goes along the bar to its close control and quits.
# Arguments: the build folder. Screenshots go to <build>/bureau/.
set -uo pipefail
source "$(dirname "$0")/../../support/bureau/bureau.sh"
bureau_outils xdotool
accessibilite=""
if command -v dbus-run-session >/dev/null && [ -x /usr/libexec/at-spi-bus-launcher ] &&
    /usr/bin/python3 -c "import pyatspi" 2>/dev/null; then
    bureau_session_accessibilite "$@"
    accessibilite=accessibilite
fi
bureau_preparer "$1" barre-echec
bureau_demarrer 1280x800

# The start-up splash once the window manager has mapped it: shown before the work it stands for
# goes on, so that its picture and its gauge reach the screen.
QT_QPA_PLATFORM=xcb "$construction/tests/foundation/ui/FenetresFondationTest" LogoAvance >"$travail/logo.log" 2>&1 || {
    cat "$travail/logo.log"
    bureau_gestionnaire_pret ||
        echec "gestionnaire de fenêtres affamé : ni le logo de démarrage ni une fenêtre d'essai montrés ($vu)"
    echec "le logo de démarrage ne s'affiche pas sous le gestionnaire de fenêtres"
}

# A fresh user's start shows the welcome window first: it is closed with its "Fermer" (Escape),
# given again to the window while it stays (a window not yet taking keys misses it).
fermer_bienvenue() {
    bienvenue=$(attendre_fenetre '^Bienvenue dans Quiltar 2005$') || echec "fenêtre de bienvenue absente ($1)"
    capture "bienvenue-$1"
    attendre -a 'timeout 5 xdotool windowactivate --sync "$bienvenue" key Escape 2>/dev/null' \
        "xdotool search --onlyvisible --name '^Bienvenue dans Quiltar 2005\$'" '[ -z "$vu" ]' ||
        echec "la fenêtre de bienvenue ne se ferme pas ($1)"
}
hauteur() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'; }
gauche() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^X=//p'; }
haut() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^Y=//p'; }
# Where the X server shows the menu of that title: its geometry on one line.
place_menu() {
    local w
    w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$w" ] && echo " $(xdotool getwindowgeometry --shell "$w" 2>&1 | tr "\n" " ")"
}
# The pointer passes over a point of the bar, as a user's does: a tab under it rolls its menu down.
survoler() { xdotool mousemove --sync $(($1 - 2)) $(($2 - 1)) mousemove --sync "$1" "$2"; }

# Installed outside a Kalvo folder: the start shows why it cannot go on, and ends once that
# message is closed.
cmake --install "$construction" --prefix "$travail/sans-kalvo" >/dev/null || echec "installation sans Kalvo"
"$travail/sans-kalvo/Quiltar/quiltar" >"$travail/sans-kalvo.log" 2>&1 &
sansKalvo=$!
pids+=($sansKalvo)
boite=$(attendre_fenetre '^Quiltar$') || echec "message de Kalvo introuvable absent"
capture sans-kalvo
attendre -a 'timeout 5 xdotool windowfocus --sync "$boite" key Return 2>/dev/null' \
    'kill -0 "$sansKalvo" 2>/dev/null && echo "en cours"' '! kill -0 "$sansKalvo" 2>/dev/null' ||
    echec "le programme sans Kalvo ne se termine pas"
wait "$sansKalvo"
statut=$?
[ "$statut" = 1 ] || echec "programme sans Kalvo : statut $statut"

largeur() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p'; }

# Docked on a screen `largeur` pixels wide: a dock window whose strut reserves the top 42 pixels,
# standing there itself.
barre=""
verifier_ancrage() {
    local large=$1
    attendre fenetre_dock '[ -n "$vu" ]' || echec "aucune fenêtre de type dock ($1)"
    barre=$vu
    xprop -id "$barre" _NET_WM_WINDOW_TYPE _NET_WM_STRUT_PARTIAL
    xprop -id "$barre" _NET_WM_STRUT_PARTIAL | grep -q "= 0, 0, 42, 0, 0, 0, 0, 0, 0, $(($1 - 1)), 0, 0" ||
        echec "réserve du haut de l'écran ($1)"
    # The window manager may show the window before it has taken its place.
    attendre 'xdotool getwindowgeometry --shell "$barre" | tr "\n" " "' \
        '[[ $vu == *"X=0 Y=0 WIDTH=$large HEIGHT=42 "* ]]' || echec "place de la barre ($1 : $vu)"
}

"$quiltar" >"$travail/premier.log" 2>&1 &
premier=$!
pids+=($premier)
fermer_bienvenue 1280
verifier_ancrage 1280

# Passing over "INSERTION" rolls its menu down under the tab.
attendre -a 'survoler 172 27' "xdotool search --onlyvisible --name '^Insertion\$' 2>/dev/null | head -n 1" '[[ $vu =~ ^[0-9]+$ ]]' ||
    echec "menu Insertion absent"
menu=$vu
attendre 'hauteur "$menu"' '[ "${vu:-0}" -ge 180 ]' || echec "menu Insertion non déroulé (hauteur $vu)"
capture barre-menu

# The help icon shows the help panel beside it.
xdotool mousemove --sync 705 21 click 1
aide=$(attendre_fenetre '^Aide Quiltar$') || echec "panneau d'aide absent"
attendre 'hauteur "$aide"' '[ "${vu:-0}" -ge 200 ]' || echec "panneau d'aide non déroulé (hauteur $vu)"
capture panneau-aide
x=$(gauche "$aide")
y=$(haut "$aide")
xdotool mousemove --sync $((x + 45)) $((y + 196)) click 1
attendre "xdotool search --onlyvisible --name '^Aide Quiltar\$'" '[ -z "$vu" ]' ||
    echec "le panneau d'aide ne se ferme pas"

# A second start shows its message in the middle of the screen and ends alone.
"$quiltar" >"$travail/second.log" 2>&1 &
second=$!
pids+=($second)
message=$(attendre_fenetre '^Aide Quiltar$') || {
    kill -0 "$premier" 2>/dev/null || echo "La première instance s'est arrêtée :"
    cat "$travail/premier.log" "$travail/second.log"
    echec "message de la seconde instance absent"
}
# On a loaded machine the window manager may show the window before the program has placed it.
attendre 'gauche "$message"' '[ "$vu" = 640 ]' || echec "message de la seconde instance hors du milieu ($vu)"
capture seconde-instance
x=$(gauche "$message")
y=$(haut "$message")
# A click that comes before the message takes input is lost: given again each second while the
# message shows, never to what lies under it once it has gone.
attendre -a 'xdotool search --onlyvisible --name "^Aide Quiltar\$" 2>/dev/null | grep -qx "$message" &&
        xdotool mousemove --sync $((x + 45)) $((y + 196)) click 1' \
    'kill -0 "$second" 2>/dev/null && echo "en cours"' '! kill -0 "$second" 2>/dev/null' ||
    echec "la seconde instance ne se termine pas"
wait "$second"
statut=$?
[ "$statut" = 0 ] || echec "seconde instance : statut $statut"
kill -0 "$premier" 2>/dev/null || echec "la première instance s'est arrêtée"
xdotool search --onlyvisible --name '^Quiltar$' >/dev/null || echec "la barre a disparu"
kill "$premier"
wait "$premier" 2>/dev/null
bureau_arreter

# Other screens: the bar at the top, the options menu rolled down whole on the screen (its
# "FERMER" at its foot within reach).
for taille in 800x600 1024x768 1920x1080; do
    l=${taille%x*}
    h=${taille#*x}
    bureau_demarrer "$taille" $accessibilite
    "$quiltar" >"$travail/ecran-$taille.log" 2>&1 &
    instance=$!
    pids+=($instance)
    fermer_bienvenue "$taille"
    verifier_ancrage "$l"
    capture "barre-$taille"
    # Each tab rolls its menu down under it, at its own Left, moved left only as far as the
    # screen's edge asks (tabs stand at the same place on every screen).
    for onglet in "72 Document 14 123" "180 Insertion 137 220" "290 Création.doc 247 220" \
        "420 Mise.à.jour 378 220" "546 Outils 499 220"; do
        read -r xo titre gauche_menu largeur_menu <<<"$onglet"
        attendu=$((gauche_menu + largeur_menu <= l ? gauche_menu : l - largeur_menu))
        # The menu looked for again at each look: one rolled up meanwhile is loaded anew.
        attendre -a 'survoler "$xo" 27' 'place_menu "$titre"' \
            '[[ $vu == *" X=$attendu "* ]] && [ "$(sed "s/.* Y=\([0-9]*\) .*/\1/" <<<"$vu")" -ge 35 ] &&
             [ "$(sed "s/.* HEIGHT=\([0-9]*\) .*/\1/" <<<"$vu")" -ge 90 ]' ||
            echec "menu $titre absent ou hors de sa place ($taille : $vu)"
    done
    attendre -a 'survoler 640 27' "xdotool search --onlyvisible --name '^Propriétés\$' 2>/dev/null | head -n 1" '[[ $vu =~ ^[0-9]+$ ]]' ||
        echec "menu des options absent ($taille)"
    options=$vu
    attendre 'hauteur "$options"' '[ "${vu:-0}" -ge 300 ]' ||
        echec "menu des options non déroulé ($taille : hauteur $vu)"
    capture "options-$taille"
    x=$(gauche "$options")
    y=$(haut "$options")
    [ "$x" -ge 0 ] && [ $((x + $(largeur "$options"))) -le "$l" ] && [ $((y + $(hauteur "$options"))) -le "$h" ] ||
        echec "menu des options hors de l'écran ($taille : $(xdotool getwindowgeometry "$options"))"
    if [ -n "$accessibilite" ]; then
        # The pointer away from the bar, whose tabs roll their menus down as it passes.
        xdotool mousemove $((l / 2)) $((h - 10))
        PYTHONPATH="$(dirname "$0")/../../documents/bureau" /usr/bin/python3 "$(dirname "$0")/barre_au_clavier.py" \
            "$l" "$captures" || echec "barre au clavier ($taille)"
        attendre_fin "$instance" || echec "Quiltar ne se termine pas au clavier ($taille)"
        wait "$instance"
        statut=$?
        [ "$statut" = 0 ] || {
            cat "$travail/ecran-$taille.log"
            echec "fin au clavier : statut $statut ($taille)"
        }
    else
        kill "$instance"
        wait "$instance" 2>/dev/null
    fi
    bureau_arreter
done
echo "Barre d'outils vérifiée"
