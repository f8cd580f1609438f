"""The value dialog's drop-down list opens under its control: once the window manager has placed
the window, and once the user has dragged the window by its title zone. Each of its drop-down lists
is named by its caption. Where the window and the
list stand is read from the X server; where the control stands within its window, from the
accessibility tree. Arguments: the folder for screenshots."""

import subprocess
import sys

import pyatspi
from accessibles import (_motif_titre, application, attendre, capture, cliquer, exiger, fenetre, fermer_bienvenue,
                         geometrie_x, touches, trouver)

captures = sys.argv[1]
TITRE = "Insertion d'une donnée Kalvo"


def montrees():
    """The top-level windows the X server shows, drop-down lists (override-redirect) among them."""
    sortie = subprocess.run(["xwininfo", "-root", "-children", "-int"], capture_output=True, text=True).stdout
    idents = set()
    for ligne in sortie.splitlines():
        mots = ligne.split()
        if mots and mots[0].isdigit():
            etat = subprocess.run(["xwininfo", "-id", mots[0]], capture_output=True, text=True).stdout
            if "IsViewable" in etat:
                idents.add(mots[0])
    return idents


def id_fenetre():
    """The window's X identifier, once the window manager has taken it in hand (its WM_STATE)."""

    def voir():
        idents = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", _motif_titre(TITRE)],
                                capture_output=True, text=True).stdout.split()
        return [(i, subprocess.run(["xprop", "-id", i, "WM_STATE"], capture_output=True, text=True).stdout)
                for i in idents]

    vu = exiger(voir, lambda fenetres: any("Normal" in etat for _, etat in fenetres),
                f"fenêtre « {TITRE} » absente du serveur X ou non gérée")
    return next(i for i, etat in vu if "Normal" in etat)


def verifier_nom(combo, etape):
    """A drop-down list is named by its caption, not by one of its items (its current one)."""
    elements = {"minimale", "maximale"}
    for i in range(combo.childCount):
        liste = combo.getChildAtIndex(i)
        for j in range(min(liste.childCount if liste is not None else 0, 200)):
            element = liste.getChildAtIndex(j)
            if element is not None and element.name:
                elements.add(element.name)
    if not combo.name or combo.name in elements:
        sys.exit(f"ÉCHEC : une liste déroulante est nommée « {combo.name} », un de ses éléments, non son "
                 f"libellé ({etape})")
    print(f"{etape} : liste déroulante « {combo.name} »")


def liste_sous_controle(dialogue, ident, etape):
    """Opens the first showing drop-down list of the window with the mouse, at the place the
    control has on the screen, and checks that the list stands over it or right under it."""
    combos = []
    pile = [dialogue]
    while pile:
        noeud = pile.pop(0)
        for i in range(noeud.childCount):
            enfant = noeud.getChildAtIndex(i)
            if enfant is not None:
                pile.append(enfant)
        if noeud.getRoleName() == "combo box" and noeud.getState().contains(pyatspi.STATE_SHOWING):
            combos.append(noeud)
    if not combos:
        sys.exit(f"ÉCHEC : aucune liste déroulante visible ({etape})")
    for c in combos:
        verifier_nom(c, etape)
    combo = combos[0]
    # Within the window, the accessibility tree is right whatever Qt believes of the window's place.
    c = combo.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    f = dialogue.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # Where the control stands, read again when the window moved while its list opened (a window
    # manager may still place the window): the list is checked against the window it opened over.
    for _ in range(5):
        x, y, _, _ = geometrie_x(ident)
        gauche, haut = x + c.x - f.x, y + c.y - f.y
        avant = montrees()
        subprocess.run(["xdotool", "mousemove", "--sync", str(gauche + c.width // 2), str(haut + c.height // 2),
                        "click", "1"], check=True)
        ok, nouvelles = attendre(lambda: montrees() - avant, bool)
        capture(f"{captures}/liste-{etape}.png")
        if not ok:
            sys.exit(f"ÉCHEC : la liste « {combo.name} » ne s'ouvre pas ({etape})")
        liste = nouvelles.pop()
        lx, ly, lw, lh = geometrie_x(liste)
        print(f"{etape} : contrôle {gauche},{haut} {c.width}x{c.height}, liste {lx},{ly} {lw}x{lh}")
        sous = abs(lx - gauche) <= 4 and ly <= haut + c.height + 4 and ly + lh >= haut - 4
        touches("Escape")
        if not attendre(lambda: liste in montrees(), lambda montree: not montree)[0]:
            sys.exit(f"ÉCHEC : la liste « {combo.name} » ne se ferme pas par Échap ({etape})")
        if geometrie_x(ident)[:2] == (x, y):
            break
        print(f"{etape} : fenêtre déplacée pendant l'ouverture de sa liste, de {x},{y} à {geometrie_x(ident)[:2]}")
    if not sous:
        sys.exit(f"ÉCHEC : la liste « {combo.name} » s'ouvre en {lx},{ly}, loin de son contrôle en "
                 f"{gauche},{haut} ({etape})")


app = application()
fermer_bienvenue(app)
cliquer(trouver(app, "INSERTION"))
cliquer(trouver(app, "DONNEE"))
dialogue = fenetre(app, TITRE)
ident = id_fenetre()
liste_sous_controle(dialogue, ident, "placee")

# The user drags the window by its title zone.
x, y, _, _ = geometrie_x(ident)
subprocess.run(["xdotool", "mousemove", "--sync", str(x + 150), str(y + 8), "mousedown", "1"], check=True)
for pas in range(1, 11):
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + 150 + 20 * pas), str(y + 8 + 15 * pas)], check=True)
subprocess.run(["xdotool", "mouseup", "1"], check=True)
ok, vu = attendre(lambda: geometrie_x(ident)[:2], lambda place: place != (x, y))
if not ok:
    sys.exit(f"ÉCHEC : la fenêtre n'a pas suivi la souris sur sa zone de titre (restée en {vu})")
liste_sous_controle(dialogue, ident, "deplacee")
print("listes sous leur contrôle")
