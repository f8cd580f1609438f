"""What assistive tools hear of the program itself, as a screen reader registers for it: each control
told as taking the keyboard. Nothing of the tests runs inside the program, so what is heard went
through the filter the program installs as it starts: a view's items are told only while that view
has the keys, and a control the window hides as it lets the keys go is not told.
- DOCUMENT › OUVRIR: the folder tree walked by the arrows tells each folder it reaches, never a
  model of the list beside it, whose first row the window chooses at each folder.
- INSERTION › DONNEE: Ctrl+Tab from the option « la valeur », which the next page hides, tells the
  control of that page that takes the keys, never the option; back on the first page, the option is
  told again once it takes the keys.
Arguments: the folder for screenshots."""

import sys

import pyatspi
from accessibles import absent, active, application, attendre, capture, cliquer, fenetre, fermer_bienvenue, \
    focalises, focus_sur, touches, trouver

captures = sys.argv[1]
OUVRIR = "Ouverture d'un document ou modèle"
DONNEE = "Insertion d'une donnée Kalvo"
OPTION = "la valeur"

# What the tools were told, in order: the name of each control, or item, told as taking the keyboard.
entendus = []


def noter(evenement):
    if evenement.detail1 != 1:
        return
    try:
        entendus.append(evenement.source.name or "")
    except Exception as erreur:
        entendus.append(f"? ({erreur})")


pyatspi.Registry.registerEventListener(noter, "object:state-changed:focused")


def echouer(message):
    capture(f"{captures}/annonces-echec.png")
    sys.exit(f"ÉCHEC : {message}")


def focalise(app, nom):
    """Waits until the control named `nom` has the keyboard focus."""
    focus = focus_sur(app, nom)
    if focus is not None:
        echouer(f"« {nom} » n'a pas le focus (focus sur {focus})")


def entendu(nom, depuis, quoi):
    """Waits until `nom` is told as taking the keyboard, among what was told since `depuis`."""
    ok, vu = attendre(lambda: entendus[depuis:], lambda noms: nom in noms)
    if not ok:
        echouer(f"{quoi} : « {nom} » n'est pas annoncé (annoncés : {vu})")


app = application()
fermer_bienvenue(app)

# DOCUMENT › OUVRIR, from the keyboard.
touches("ctrl+alt+q")
focalise(app, "DOCUMENT")
touches("Down")
focalise(app, "NOUVEAU")
touches("Down")
focalise(app, "OUVRIR")
touches("Return")
ouvrir = fenetre(app, OUVRIR)
active(app, OUVRIR)
arbre = trouver(ouvrir, "Arborescence")
# The keys on the tree, at the library's folder it opens on, whose two folders show below it.
bibliotheque = trouver(arbre, "ModlDocs")
depuis = len(entendus)
cliquer(bibliotheque)
entendu("ModlDocs", depuis, "clic sur le dossier des modèles")
if not bibliotheque.getState().contains(pyatspi.STATE_EXPANDED):
    touches("Right")
trouver(arbre, "Annonces A")
debut_parcours = len(entendus)
for touche, dossier, modele in (("Down", "Annonces A", "Lettre à l'éleveur.qvt"),
                                ("Down", "Annonces B", "Bilan annuel.qvt"),
                                ("Up", "Annonces A", "Lettre à l'éleveur.qvt")):
    depuis = len(entendus)
    touches(touche)
    entendu(dossier, depuis, f"{touche} dans l'arborescence")
    trouver(ouvrir, modele)
capture(f"{captures}/annonces-ouvrir.png")
touches("Escape")
absent(app, OUVRIR)

# INSERTION › DONNEE, its pages by Ctrl+Tab.
touches("ctrl+alt+q")
ok, vu = attendre(lambda: focalises(app), lambda noms: "DOCUMENT" in noms or "INSERTION" in noms)
if not ok:
    echouer(f"Ctrl+Alt+Q ne donne pas le clavier à la barre (focus sur {vu})")
touches("alt+i")
focalise(app, "DONNEE")
# Told after the walk: by then, whatever the walk told is heard.
entendu("DONNEE", debut_parcours, "Alt+I sur la barre")
parcours = entendus[debut_parcours:entendus.index("DONNEE", debut_parcours)]
modeles = [nom for nom in parcours if nom.lower().endswith(".qvt")]
if modeles:
    echouer(f"le parcours de l'arborescence annonce des modèles de la liste {modeles} : {parcours}")
touches("Return")
donnee = fenetre(app, DONNEE)
active(app, DONNEE)
option = trouver(donnee, OPTION, "radio button")
depuis = len(entendus)
cliquer(option)
focalise(donnee, OPTION)
entendu(OPTION, depuis, "clic sur l'option")

depuis = len(entendus)
touches("ctrl+Tab")
# The control of the page that takes the keys is told; by then, what was told before it is heard.
ok, autres = attendre(lambda: [nom for nom in entendus[depuis:] if nom != OPTION], bool)
if not ok:
    echouer(f"Ctrl+Tab n'annonce aucun contrôle de la page « Champs » (annoncés : {entendus[depuis:]})")
focalise(donnee, autres[0])
if OPTION in entendus[depuis:]:
    echouer(f"Ctrl+Tab annonce « {OPTION} », que la page quittée cache : {entendus[depuis:]}")

touches("ctrl+shift+Tab")
trouver(donnee, OPTION, "radio button")
depuis = len(entendus)
cliquer(option)
focalise(donnee, OPTION)
entendu(OPTION, depuis, "retour sur la première page, clic sur l'option")
touches("Escape")
absent(app, DONNEE)

print(f"parcours de l'arborescence : {parcours}")
print(f"annoncés : {entendus}")
