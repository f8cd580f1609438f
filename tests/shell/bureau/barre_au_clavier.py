"""The tool bar on a screen `largeur` pixels wide, read over AT-SPI and driven by the keyboard alone:
each of its buttons lies whole on the screen and takes the focus; Ctrl+Alt+Q and the arrows go along
the tabs on to the help icon, the logo and the close control, and Return on that control, then on
the question's "Oui", quits Quiltar. Arguments: the screen's width and the screenshots' folder."""

import sys
import time

import pyatspi
from accessibles import _etendue, _parcourir, _visible, application, capture, fenetre, focus_sur, touches

largeur = int(sys.argv[1])
captures = sys.argv[2]
ONGLETS = ["DOCUMENT", "INSERTION", "CREATION DOC", "MISE A JOUR", "OUTILS", "PROPRIETES"]
# On a narrow bar the close picture stands for the close label.
FERMER = "Fermer Quiltar" if largeur < 867 else "FERMER QUILTAR"


def echec(message):
    capture(f"{captures}/clavier-{largeur}-echec.png")
    sys.exit(f"ÉCHEC ({largeur}) : {message}")


def focalise(app, nom, delai=10):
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

# A menu the mouse left rolled down takes the keyboard first: Escape gives it back, and the bar is
# reached again on its first tab.
touches("ctrl+alt+q")
time.sleep(0.5)
touches("Escape")
touches("ctrl+alt+q")
focalise(app, "DOCUMENT")
for nom in ONGLETS[1:] + ["Aide", "A propos de Quiltar", FERMER]:
    touches("Right")
    focalise(app, nom)
capture(f"{captures}/clavier-{largeur}-fermer.png")
touches("Return")
fenetre(app, "Fermeture Quiltar")
touches("Return")
print(f"barre au clavier ({largeur})")
