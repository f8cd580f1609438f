"""The tool bar and its menus from the keyboard alone, on a desktop: Ctrl+Alt+Q from another
window gives the keyboard to the bar, the arrows go along the tabs and roll a menu down, move from
item to item, Return runs an item, Escape closes the menu and then gives the keyboard back. What has
the focus is read from the accessibility tree. Arguments: the folder for screenshots."""

import sys

from accessibles import absent, active, application, capture, exiger, fenetre, focalises, focus_sur, touches

captures = sys.argv[1]
TITRE = "Insertion d'une donnée Kalvo"


def focalise(app, nom, delai=None):
    """Waits until the control named `nom` has the keyboard focus."""
    focus = focus_sur(app, nom, delai)
    if focus is not None:
        capture(f"{captures}/clavier-echec.png")
        sys.exit(f"ÉCHEC : « {nom} » n'a pas le focus (focus sur {focus})")


app = application()
# The value dialog the list test left open: its Escape is its "Annuler".
fenetre(app, TITRE)
active(app, TITRE)
touches("Escape")
absent(app, TITRE)

touches("ctrl+alt+q")
focalise(app, "DOCUMENT")
touches("Right")
focalise(app, "INSERTION")
touches("Down")
focalise(app, "DONNEE")
touches("Down")
focalise(app, "TABLEAU")
touches("Up")
focalise(app, "DONNEE")
capture(f"{captures}/clavier-menu.png")
touches("Return")
fenetre(app, TITRE)
active(app, TITRE)
touches("Escape")
absent(app, TITRE)

# Escape in a menu closes it and comes back to its tab; Alt and a tab's letter roll one down.
touches("ctrl+alt+q")
active(app, "Quiltar")
ONGLETS = {"DOCUMENT", "INSERTION", "CREATION DOC", "MISE A JOUR", "OUTILS", "PROPRIETES"}
exiger(lambda: focalises(app), lambda noms: ONGLETS.intersection(noms),
       "Ctrl+Alt+Q ne donne pas le clavier à la barre")
touches("alt+o")
focalise(app, "COPIE")
touches("Escape")
focalise(app, "OUTILS")
absent(app, "COPIE")
touches("Escape")
print("barre et menus au clavier")
