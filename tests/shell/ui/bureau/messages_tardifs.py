"""A message that comes after its action has returned (the desktop's launcher, which fails here,
ends after the window that asked has gone), or once a menu's item has run, gives the keys back,
once closed by Escape, to where they were before it; assistive tools hear only the controls that
get the keys: the message's, then the one the keys go back to. Heard over AT-SPI as a screen reader
hears the program, driven by the keyboard alone. A launcher that succeeds takes no keys and gives
none back: the browser's window it shows keeps them, and a menu of the bar clicked while it runs
keeps them once it has ended. Arguments: the screen's width, the screenshots' folder, the program's
"Adresses.ini" and the stand-in launcher's folder."""

import os
import subprocess
import sys

import pyatspi
from accessibles import (absent, active, application, attendre, capture, exiger, fenetre, fenetre_montree,
                         fermer_bienvenue, focalises, focus_sur, touches, trouver)

largeur = int(sys.argv[1])
captures = sys.argv[2]
adresses = sys.argv[3]
dossier_lanceur = sys.argv[4]
AIDE = "Aide Quiltar"
ONGLETS = {"DOCUMENT", "INSERTION", "CREATION DOC", "MISE A JOUR", "OUTILS", "PROPRIETES"}
# On a narrow bar the close picture stands for the close label.
FERMER_QUILTAR = "Fermer Quiltar" if largeur < 867 else "FERMER QUILTAR"


def echec(message):
    capture(f"{captures}/messages-tardifs-{largeur}-echec.png")
    sys.exit(f"ÉCHEC ({largeur}) : {message}")


# What assistive tools are told takes the keys, in order, as a screen reader registers for it. A
# control told again while it still has the keys (its window activated anew by a busy window
# manager) is said once, as a screen reader says it: nothing else was told in between.
annonces = []
dernier = [None]


def noter(evenement):
    try:
        if evenement.detail1 == 1:
            if not (annonces and evenement.source is dernier[0]):
                annonces.append(evenement.source.name or "")
            dernier[0] = evenement.source
    except Exception:
        pass


pyatspi.Registry.registerEventListener(noter, "object:state-changed:focused")


def focalise(app, nom):
    focus = focus_sur(app, nom)
    if focus is not None:
        echec(f"« {nom} » n'a pas le focus (focus sur {focus} ; annonces {annonces})")


def vers(app, nom, touche="Right"):
    """The keyboard to the bar, then along it to the control named `nom`."""
    touches("ctrl+alt+q")
    if not attendre(lambda: focalises(app), lambda noms: ONGLETS.intersection(noms))[0]:
        echec(f"Ctrl+Alt+Q ne donne pas le clavier à la barre (annonces {annonces})")
    for _ in range(16):
        if nom in focalises(app):
            return
        avant = focalises(app)
        touches(touche)
        attendre(lambda: focalises(app), lambda noms: noms and noms != avant)
    focalise(app, nom)


def message_tardif(app, cas, ligne, action, retour, suivant, touche="Right", avant=()):
    """`action` (keys) brings the message that shows the line `ligne`; Escape closes it, and the
    keys go back to `retour`; one more key goes on to `suivant`, which shows nothing was told in
    between: the bus brings a program's events in order. Told on the way: the message's FERMER
    only, after what `avant` names (a menu's item, given the keys back once it has run)."""
    del annonces[:]
    touches(*action)
    trouver(app, ligne)
    active(app, AIDE)
    focalise(app, "FERMER")
    capture(f"{captures}/messages-tardifs-{largeur}-{cas}.png")
    touches("Escape")
    absent(app, ligne)
    focalise(app, retour)
    touches(touche)
    focalise(app, suivant)
    entendues(cas, [*avant, "FERMER", retour, suivant])


def entendues(cas, attendues):
    """Waits until the last announcement expected is heard, then checks they are those expected:
    the bus brings a program's events in order."""
    ok, vues = attendre(lambda: list(annonces), lambda vues: vues[-1:] == attendues[-1:])
    if not ok or vues != attendues:
        echec(f"{cas} : annonces {vues} au lieu de {attendues}")
    print(f"  {cas} : {vues}")


def fenetre_d_un_element(app, cas, titre, element, suivant):
    """Return on a menu's item opens the modal window `titre`; Escape closes it, and the keys go
    back to the item, the only control told; Down then goes on to `suivant`."""
    touches("Return")
    fenetre(app, titre)
    active(app, titre)
    del annonces[:]
    touches("Escape")
    exiger(lambda: fenetre_montree(app, titre), lambda montree: montree is None, f"« {titre} » reste ouverte")
    focalise(app, element)
    touches("Down")
    focalise(app, suivant)
    entendues(cas, [element, suivant])


def guide_du_panneau(app, cas):
    """Return on the help icon shows the help panel; Return on its guide item closes it and asks
    the launcher, whose failure comes as a message."""
    vers(app, "Aide")
    touches("Return")
    fenetre(app, AIDE)
    focalise(app, "Voir le guide de l'utilisateur")
    message_tardif(app, cas, "Guide de l'utilisateur impossible à ouvrir", ["Return"], "Aide", "A propos de Quiltar")


def lanceur(mode):
    """What the stand-in launcher does next (see MessagesTardifsSurBureau.sh); its end not yet seen."""
    with open(os.path.join(dossier_lanceur, "mode"), "w") as fichier:
        fichier.write(mode)
    if os.path.exists(os.path.join(dossier_lanceur, "fini")):
        os.remove(os.path.join(dossier_lanceur, "fini"))


def lanceurs_en_cours():
    """The stand-in launchers still running, read from /proc."""
    chemin = os.path.join(dossier_lanceur, "xdg-open").encode()
    en_cours = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as fichier:
                if chemin in fichier.read().split(b"\0"):
                    en_cours.append(pid)
        except OSError:
            continue
    return en_cours


def lanceur_fini(cas):
    """Waits until the stand-in launcher has ended well and is gone, then until the program has
    answered the accessibility bus twice since: it has heard the launcher's end by then."""
    exiger(lambda: os.path.exists(os.path.join(dossier_lanceur, "fini")) and not lanceurs_en_cours(), bool,
           f"{cas} : le lanceur ne se termine pas")
    with open(os.path.join(dossier_lanceur, "fini")) as fichier:
        if fichier.read().strip() != "0":
            echec(f"{cas} : le lanceur ne devait pas échouer")
    for _ in range(2):
        focalises(app)


def x_sortie(*commande):
    return subprocess.run(commande, capture_output=True, text=True).stdout.strip()


def fenetre_active_x():
    """The window the window manager calls active, which has the keys."""
    return x_sortie("xdotool", "getactivewindow")


def guide_lance():
    """The help panel's guide item, the panel shown from the bar's help icon: the panel goes."""
    vers(app, "Aide")
    touches("Return")
    fenetre(app, AIDE)
    focalise(app, "Voir le guide de l'utilisateur")
    touches("Return")
    absent(app, "Voir le guide de l'utilisateur")


def navigateur_garde_le_clavier(cas):
    """A launcher that shows a browser's window, then ends well: that window keeps the keys."""
    lanceur("fenetre")
    guide_lance()
    ok, navigateur = attendre(lambda: x_sortie("xdotool", "search", "--onlyvisible", "--name", "^Navigateur de test$"),
                              bool)
    if not ok:
        echec(f"{cas} : la fenêtre du navigateur ne se montre pas")
    ok, vu = attendre(fenetre_active_x, lambda active: active == navigateur)
    if not ok:
        echec(f"{cas} : la fenêtre du navigateur ne prend pas le clavier (active : {vu})")
    lanceur_fini(cas)
    if fenetre_active_x() != navigateur or focalises(app):
        echec(f"{cas} : le clavier repris au navigateur (active : {fenetre_active_x()}, focus {focalises(app)})")
    print(f"  {cas} : le navigateur garde le clavier")
    subprocess.run(["xdotool", "windowkill", navigateur], check=False)
    exiger(lambda: x_sortie("xdotool", "search", "--onlyvisible", "--name", "^Navigateur de test$"),
           lambda reste: not reste, f"{cas} : la fenêtre du navigateur reste")


def menu_clique_garde_le_clavier(cas):
    """A launcher that ends well after a while: a menu of the bar, rolled down by the pointer before
    the guide was asked and staying under the panel, clicked while the launcher runs takes the keys,
    and keeps them once the launcher has ended."""
    lanceur("attente")
    ok, menu = attendre(lambda: x_sortie("xdotool", "search", "--onlyvisible", "--name", "^Insertion$"), bool,
                        action=lambda: subprocess.run(["xdotool", "mousemove", "--sync", "180", "26", "mousemove",
                                                       "--sync", "182", "27"]))
    if not ok:
        echec(f"{cas} : le menu Insertion ne se déroule pas")
    guide_lance()
    if x_sortie("xdotool", "search", "--onlyvisible", "--name", "^Insertion$") != menu:
        echec(f"{cas} : le menu Insertion ne reste pas déroulé sous le panneau")
    # In the menu once rolled down whole, away from its items.
    def geometrie():
        sortie = x_sortie("xdotool", "getwindowgeometry", "--shell", menu)
        return {cle: int(valeur) for cle, valeur in (ligne.split("=", 1) for ligne in sortie.splitlines())
                if cle in ("X", "Y", "WIDTH", "HEIGHT")}
    ok, vu = attendre(geometrie, lambda g: g.get("HEIGHT", 0) >= 180)
    if not ok:
        echec(f"{cas} : le menu Insertion ne se déroule pas entier ({vu})")
    x = vu["X"] + vu["WIDTH"] - 12
    y = vu["Y"] + vu["HEIGHT"] - 8
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)
    ok, vu = attendre(fenetre_active_x, lambda active: active == menu)
    if not ok:
        echec(f"{cas} : le menu cliqué ne prend pas le clavier (active : {vu}, focus {focalises(app)})")
    lanceur_fini(cas)
    if fenetre_active_x() != menu:
        echec(f"{cas} : le clavier repris au menu (active : {fenetre_active_x()}, focus {focalises(app)})")
    print(f"  {cas} : le menu cliqué garde le clavier")
    subprocess.run(["xdotool", "mousemove", str(largeur // 2), "500"], check=True)
    touches("Escape")


app = application()
fermer_bienvenue(app)
lanceur("echec")
guide_du_panneau(app, "panneau")
touches("Escape")

# The options menu rolled down by the pointer stays up under the panel: it takes no keys on the way.
attendre(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Propriétés$"],
                                capture_output=True, text=True).stdout.strip(), bool,
         action=lambda: subprocess.run(["xdotool", "mousemove", "--sync", "638", "26", "mousemove", "--sync", "640",
                                        "27"]))
subprocess.run(["xdotool", "mousemove", str(largeur // 2), "500"])
trouver(app, "EDITEUR DE TABLEAU")
guide_du_panneau(app, "panneau-et-proprietes")
touches("Escape")

# The bar's guide button, on a screen wide enough to show it: its message comes once the launcher
# has failed.
if largeur > 1152:
    vers(app, "Afficher le guide utilisateur")
    message_tardif(app, "bouton-guide", "Guide de l'utilisateur impossible à ouvrir", ["Return"],
                   "Afficher le guide utilisateur", FERMER_QUILTAR, touche="Left")
    touches("Escape")

# SITE WEB without an address tells so at once, from the menu's item.
vers(app, "MISE A JOUR")
touches("Down")
focalise(app, "SITE WEB")
message_tardif(app, "site-sans-adresse", "Page de mise à jour non disponible", ["Return"], "SITE WEB", "ANNULER",
               touche="Down")
touches("Up")
focalise(app, "SITE WEB")
# With an address, once the launcher has failed: the message gives the address whole.
ADRESSE = "https://exemple.org/quiltar/?version=2005&os=linux"
with open(adresses, "w", encoding="cp1252", newline="\r\n") as fichier:
    fichier.write(f"[Adresses]\nMiseAJour={ADRESSE}\n")
message_tardif(app, "site-lanceur", f"Vous pouvez l'ouvrir vous-même à cette adresse : {ADRESSE}", ["Return"],
               "SITE WEB", "ANNULER", touche="Down", avant=["SITE WEB"])
touches("Escape")

# A launcher that succeeds: the keys stay where the browser or the user put them.
navigateur_garde_le_clavier("navigateur")
menu_clique_garde_le_clavier("menu-clique")
lanceur("echec")

# A modal window a menu's item opened gives the keys back to the item once closed.
vers(app, "PROPRIETES")
touches("Down")
focalise(app, "AUTRE CHOIX")
touches("Down", "Down")
focalise(app, "A PROPOS")
fenetre_d_un_element(app, "a-propos", "A propos de Quiltar", "A PROPOS", "FERMER")
touches("Escape")
print(f"messages tardifs ({largeur})")
