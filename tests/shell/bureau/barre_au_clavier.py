"""The tool bar on a screen `largeur` pixels wide, read over AT-SPI and driven by the keyboard alone:
each of its buttons lies whole on the screen and takes the focus; Ctrl+Alt+Q and the arrows go along
the tabs on to the help icon, the logo and the close control, and Return on that control, then on
the question's "Oui", quits Quiltar. Arguments: the screen's width and the screenshots' folder."""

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
