"""The tool bar on a screen `largeur` pixels wide, read over AT-SPI and driven by the keyboard alone:
each of its buttons lies whole on the screen and takes the focus; it stays a dock on every desktop
once a window it opened has closed, and Ctrl+Alt+Q brings it back, docked and with the keys, after
the window manager minimized it; Ctrl+Alt+Q and the arrows go along the tabs on to the help icon,
the logo and the close control, and Return on that control, then on the question's "Oui", quits
Quiltar. Arguments: the screen's width and the screenshots' folder."""

import subprocess
import sys

import pyatspi
from accessibles import (_etendue, _parcourir, _visible, active, application, attendre, capture, fenetre, focalises,
                         focus_sur, touches)

largeur = int(sys.argv[1])
captures = sys.argv[2]
ONGLETS = ["DOCUMENT", "INSERTION", "CREATION DOC", "MISE A JOUR", "OUTILS", "PROPRIETES"]
# On a narrow bar the close picture stands for the close label.
FERMER = "Fermer Quiltar" if largeur < 867 else "FERMER QUILTAR"


def echec(message):
    capture(f"{captures}/clavier-{largeur}-echec.png")
    sys.exit(f"ÉCHEC ({largeur}) : {message}")


def focalise(app, nom, delai=None):
    """Waits until the control named `nom` has the keyboard focus."""
    focus = focus_sur(app, nom, delai)
    if focus is not None:
        echec(f"« {nom} » n'a pas le focus (focus sur {focus})")


app = application()
barre = fenetre(app, "Quiltar")
boutons = {}
for noeud in _parcourir(barre):
    if noeud is not barre and _visible(noeud) and noeud.getRoleName() == "push button":
        boutons[noeud.name] = noeud
attendus = ONGLETS + ["Aide", "A propos de Quiltar", FERMER]
manquants = [nom for nom in attendus if nom not in boutons]
if manquants:
    echec(f"boutons absents : {manquants} (présents : {list(boutons)})")
for nom, bouton in boutons.items():
    g, h, d, b = _etendue(bouton)
    if g < 0 or h < 0 or d > largeur or b > 42:
        echec(f"« {nom} » hors de l'écran ({g}, {h}, {d}, {b})")
    if not bouton.getState().contains(pyatspi.STATE_FOCUSABLE):
        echec(f"« {nom} » ne prend pas le focus")

# While a menu the mouse left rolled down stands, Ctrl+Alt+Q gives the keyboard to Quiltar and
# Escape gives it back; the bar is then reached again on its first tab.
touches("ctrl+alt+q")
if not attendre(lambda: focalises(app), bool)[0]:
    echec("Ctrl+Alt+Q ne donne le clavier à rien de Quiltar")
touches("Escape")


def sortie(*commande):
    return subprocess.run(commande, capture_output=True, text=True).stdout


def barre_x():
    """The bar's X window: the one of its title that is a dock."""
    for ident in sortie("xdotool", "search", "--name", "^Quiltar$").split():
        if "_NET_WM_WINDOW_TYPE_DOCK" in sortie("xprop", "-id", ident, "_NET_WM_WINDOW_TYPE"):
            return ident
    echec("aucune fenêtre « Quiltar » de type dock")


def etat_x(ident):
    """What the X server and the window manager say of the bar: shown, its first type, whether the
    window manager would minimize it, and its desktop."""
    carte = next((l.split(":", 1)[1].strip() for l in sortie("xwininfo", "-id", ident).splitlines()
                  if "Map State" in l), None)
    genre = sortie("xprop", "-id", ident, "_NET_WM_WINDOW_TYPE").partition("=")[2].split(",")[0].strip()
    actions = sortie("xprop", "-id", ident, "_NET_WM_ALLOWED_ACTIONS")
    bureau = sortie("xprop", "-id", ident, "_NET_WM_DESKTOP").partition("=")[2].strip()
    return {"carte": carte, "type": genre, "minimisable": "_NET_WM_ACTION_MINIMIZE" in actions, "bureau": bureau}


ANCREE = {"carte": "IsViewable", "type": "_NET_WM_WINDOW_TYPE_DOCK", "minimisable": False, "bureau": "4294967295"}


def ancree(ident, quoi):
    """Waits until the bar is shown, a dock to the window manager, on every desktop."""
    ok, vu = attendre(lambda: etat_x(ident), lambda etat: etat == ANCREE)
    if not ok:
        echec(f"barre non ancrée {quoi} : {vu}")


def ramenee(ident, quoi):
    """Ctrl+Alt+Q: the bar shown again, docked, its tab with the keys."""
    touches("ctrl+alt+q")
    ancree(ident, f"après Ctrl+Alt+Q ({quoi})")
    if not attendre(lambda: focalises(app), lambda noms: set(ONGLETS).intersection(noms))[0]:
        echec(f"Ctrl+Alt+Q ne donne pas le clavier à la barre ({quoi}) : {focalises(app)}")
    touches("Escape")


barre_id = barre_x()
# A window the bar opened from the keyboard, closed: its own windows refused the keys meanwhile,
# and the bar stays a dock, shown on every desktop (a window dragged to the screen's edge takes the
# user to the next one).
touches("ctrl+alt+q")
focalise(app, "DOCUMENT")
for nom in ONGLETS[1:]:
    touches("Right")
    focalise(app, nom)
touches("Down")
focalise(app, "AUTRE CHOIX")
touches("Down", "Down")
focalise(app, "A PROPOS")
touches("Return")
fenetre(app, "A propos de Quiltar")
active(app, "A propos de Quiltar")
touches("Escape")
focalise(app, "A PROPOS")
touches("Escape")
ancree(barre_id, "après une fenêtre qu'elle a ouverte")
subprocess.run(["xdotool", "set_desktop", "1"], check=True)
if not attendre(lambda: sortie("xprop", "-root", "_NET_CURRENT_DESKTOP"), lambda texte: texte.endswith("= 1\n"))[0]:
    echec("le gestionnaire de fenêtres ne passe pas au bureau 1")
ancree(barre_id, "sur un autre bureau")
subprocess.run(["xdotool", "set_desktop", "0"], check=True)
# Minimized through the window manager, as a dock it is not; then as the ordinary window Qt made of
# it once: either way Ctrl+Alt+Q brings it back.
subprocess.run(["xdotool", "windowminimize", barre_id], check=True)
ramenee(barre_id, "demande de réduction")
subprocess.run(["xprop", "-id", barre_id, "-f", "_NET_WM_WINDOW_TYPE", "32a", "-set", "_NET_WM_WINDOW_TYPE",
                "_NET_WM_WINDOW_TYPE_NORMAL"], check=True)
motif = sortie("xprop", "-id", barre_id, "_MOTIF_WM_HINTS").partition("=")[2].strip()
subprocess.run(["xprop", "-id", barre_id, "-f", "_MOTIF_WM_HINTS", "32c", "-set", "_MOTIF_WM_HINTS", motif],
               check=True)
if not attendre(lambda: etat_x(barre_id), lambda etat: etat["minimisable"])[0]:
    echec("la barre devenue fenêtre ordinaire n'est pas réductible")
ok, vu = attendre(lambda: etat_x(barre_id), lambda etat: etat["carte"] != "IsViewable",
                  action=lambda: subprocess.run(["xdotool", "windowminimize", barre_id], check=True))
if not ok:
    echec(f"la barre n'est pas réduite : {vu}")
ramenee(barre_id, "réduite par le gestionnaire de fenêtres")

touches("ctrl+alt+q")
focalise(app, "DOCUMENT")
for nom in ONGLETS[1:] + ["Aide", "A propos de Quiltar", FERMER]:
    touches("Right")
    focalise(app, nom)
capture(f"{captures}/clavier-{largeur}-fermer.png")
touches("Return")
fenetre(app, "Fermeture Quiltar")
active(app, "Fermeture Quiltar")
touches("Return")
print(f"barre au clavier ({largeur})")
