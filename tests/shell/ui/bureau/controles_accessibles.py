"""What a screen reader finds in the tool bar (its tabs and their menus), the create-document window,
the table editor and the graph editor, opened as a user opens them: every showing, enabled push
button, check box, radio button and drop-down list takes the keyboard focus (it is focusable), or,
for a title button that the skin paints, tells the key that reaches it (the window menu's), and
every drop-down list tells its current item where a screen reader reads it; one list per editor,
changed from the keyboard, tells its new item and the change. Every fault is listed (window, role,
name) before the script fails. Arguments: the folder for screenshots."""

import sys
import time

import pyatspi
from accessibles import _parcourir, absent, application, capture, cliquer, fenetre, fermer_bienvenue, touches, trouver
from gi.repository import GLib

captures = sys.argv[1]

# The roles of the controls that act, as Qt names them over AT-SPI. Pictures ("image", "icon") are
# left out: one drawn beside a button that does the same thing is that button's picture.
ROLES = {"push button", "toggle button", "check box", "radio button", "combo box"}
ROLES_TEXTE = {"text", "entry", "editbar"}
ROLES_LISTE = {"list", "list box", "menu", "table", "tree table"}

non_focalisables = {}  # (window, role, name): how many at once
listes_muettes = []  # (window, name, what is wrong)
fautes = []  # other faults, told as they are found


def etats(noeud):
    try:
        return noeud.getState()
    except Exception:
        return None


def montre(e):
    return e is not None and e.contains(pyatspi.STATE_SHOWING) and e.contains(pyatspi.STATE_VISIBLE)


def texte(noeud):
    """The text of a control's text interface, or None without one."""
    try:
        t = noeud.queryText()
    except Exception:
        return None
    return t.getText(0, -1)


def enfants(noeud):
    for i in range(noeud.childCount):
        try:
            enfant = noeud.getChildAtIndex(i)
        except Exception:
            continue
        if enfant is not None:
            yield enfant


def parties(liste):
    """The line edit of an editable drop-down list, and its popup list."""
    saisie, deroulant = None, None
    for enfant in enfants(liste):
        role = enfant.getRoleName()
        if role in ROLES_TEXTE and saisie is None:
            saisie = enfant
        elif role in ROLES_LISTE and deroulant is None:
            deroulant = enfant
    return saisie, deroulant


def elements(deroulant):
    """The items of the popup list: their names, and those of the selected ones."""
    noms, choisis = [], []
    if deroulant is None:
        return noms, choisis
    for element in enfants(deroulant):
        noms.append(element.name or "")
        e = etats(element)
        if e is not None and e.contains(pyatspi.STATE_SELECTED):
            choisis.append(element.name or "")
    return noms, choisis


def entendu(liste):
    """What a screen reader says of a drop-down list's current item, where it looks for it in turn:
    the text of its line edit, the selected item of its popup list, the list's own text."""
    saisie, deroulant = parties(liste)
    if saisie is not None:
        return texte(saisie) or ""
    _, choisis = elements(deroulant)
    if choisis:
        return choisis[0]
    return texte(liste) or ""


def verifier_liste(liste, titre):
    """The list tells its current item: its own text, the selected item of its popup list and, for
    an editable one, its line edit say the same, and a list with items says one of them."""
    nom = liste.name or ""
    saisie, deroulant = parties(liste)
    noms, choisis = elements(deroulant)
    propre = texte(liste)
    valeur = entendu(liste)
    ecarts = []
    if propre is None:
        ecarts.append("aucun texte")
    elif propre != valeur:
        ecarts.append(f"son texte « {propre} » n'est pas « {valeur} »")
    if saisie is None:
        if noms and not valeur:
            ecarts.append(f"n'annonce aucun de ses {len(noms)} éléments")
        elif valeur and choisis != [valeur]:
            ecarts.append(f"élément sélectionné de sa liste {choisis} au lieu de « {valeur} »")
        if valeur and noms and valeur not in noms:
            ecarts.append(f"« {valeur} » n'est pas un de ses éléments")
    if nom and nom == valeur and nom in noms:
        ecarts.append("nommée par son élément courant, non par son libellé")
    if ecarts:
        listes_muettes.append((titre, nom, "; ".join(ecarts)))
    else:
        print(f"  {titre} : liste « {nom} » = « {valeur} »")
    return valeur, noms


focalisables = set()  # (window, name) of the focusable controls
par_raccourci = set()  # (window, name, key) of the controls a key reaches instead


def raccourci(noeud):
    """The key that presses the control, as its action tells it; empty when it tells none."""
    try:
        action = noeud.queryAction()
        return action.getKeyBinding(0) if action.nActions > 0 else ""
    except Exception:
        return ""


def revoir(racine, titre, etape=None):
    """Every showing, enabled control that acts, within the window (at that step of its use):
    focusable, and each drop-down list telling its current item. Returns the drop-down lists."""
    lieu = f"{titre}, {etape}" if etape else titre
    listes = []
    nombre = 0
    ici = {}
    for noeud in _parcourir(racine):
        try:
            role = noeud.getRoleName()
        except Exception:
            continue
        if role not in ROLES:
            continue
        e = etats(noeud)
        if not montre(e) or not e.contains(pyatspi.STATE_ENABLED):
            continue
        nombre += 1
        nom = noeud.name or ""
        if e.contains(pyatspi.STATE_FOCUSABLE):
            focalisables.add((titre, nom))
        elif raccourci(noeud):
            # A title button the skin paints is no Tab stop: the window menu's key reaches it, as a
            # window system's title buttons are reached; a screen reader reads that key.
            par_raccourci.add((titre, nom, raccourci(noeud)))
        else:
            ici[(titre, role, nom)] = ici.get((titre, role, nom), 0) + 1
        if role == "combo box":
            verifier_liste(noeud, lieu)
            listes.append(noeud)
    for cle, combien in ici.items():
        non_focalisables[cle] = max(combien, non_focalisables.get(cle, 0))
    print(f"{lieu} : {nombre} contrôles")
    if nombre == 0:
        fautes.append(f"{lieu} : aucun contrôle trouvé")
    return listes


# Events, as a screen reader registers for them; Qt tells a drop-down list's change of current item
# only to those who listen to value changes, as a selection change of the list.
recus = []


def noter(evenement):
    try:
        recus.append((evenement.type, evenement.source))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(noter, "object:selection-changed", "object:value-changed",
                                       "object:state-changed:selected")


def pomper(duree):
    """Lets the events come in for that many seconds."""
    contexte = GLib.MainContext.default()
    fin = time.time() + duree
    while time.time() < fin:
        while contexte.iteration(False):
            pass
        time.sleep(0.05)


def attendre_valeur(liste, attendue, delai=5):
    fin = time.time() + delai
    valeur = entendu(liste)
    while valeur != attendue and time.time() < fin:
        pomper(0.2)
        valeur = entendu(liste)
    return valeur


def changer_au_clavier(liste, titre):
    """The user opens the list with a click, goes down one item and leaves by Escape: the list
    still tells its item. Then again, choosing the item with Return: the list tells the new item,
    its popup list selects it, and the change is told."""
    nom = liste.name or ""
    avant, noms = verifier_liste(liste, titre)
    if avant not in noms or noms.index(avant) + 1 >= len(noms):
        fautes.append(f"{titre} : « {nom} » n'a pas d'élément après « {avant} » parmi {noms}")
        return
    suivant = noms[noms.index(avant) + 1]
    cliquer(liste)
    time.sleep(0.5)
    touches("Down")
    touches("Escape")
    pomper(0.5)
    if entendu(liste) != avant:
        fautes.append(f"{titre} : « {nom} » annonce « {entendu(liste)} » après Échap, au lieu de « {avant} »")
    del recus[:]
    cliquer(liste)
    time.sleep(0.5)
    capture(f"{captures}/controles-liste-ouverte.png")
    touches("Down")
    touches("Return")
    apres = attendre_valeur(liste, suivant)
    pomper(0.5)
    if apres != suivant:
        fautes.append(f"{titre} : « {nom} » annonce « {apres} » au lieu de « {suivant} » choisi au clavier")
    elif not any(genre.startswith("object:selection-changed") and source == liste for genre, source in recus):
        fautes.append(f"{titre} : « {nom} » ne dit pas que son élément courant a changé "
                      f"(reçu : {[genre for genre, _ in recus]})")
    else:
        print(f"  {titre} : « {nom} » passé de « {avant} » à « {apres} », changement annoncé")
    verifier_liste(liste, titre)


def nommee(listes, nom):
    for liste in listes:
        if (liste.name or "") == nom:
            return liste
    fautes.append(f"liste « {nom} » introuvable")
    return None


app = application()
fermer_bienvenue(app)
# Qt learns of the listeners above from the accessibility bus.
pomper(1)

# The tool bar, then each tab's menu rolled down with a click on its tab.
barre = fenetre(app, "Quiltar")
revoir(barre, "barre d'outils")
for onglet, titre in [("DOCUMENT", "Document"), ("INSERTION", "Insertion"), ("CREATION DOC", "Création doc"),
                      ("MISE A JOUR", "Mise à jour"), ("OUTILS", "Outils"), ("PROPRIETES", "Propriétés")]:
    cliquer(trouver(barre, onglet))
    menu = fenetre(app, titre)
    time.sleep(1)
    revoir(menu, f"menu « {titre} »")
    capture(f"{captures}/controles-menu-{onglet.replace(' ', '-').lower()}.png")
# The help panel, which the bar's "?" rolls down.
cliquer(trouver(barre, "Aide"))
aide = fenetre(app, "Aide Quiltar")
time.sleep(1)
revoir(aide, "panneau d'aide")
capture(f"{captures}/controles-aide.png")
cliquer(trouver(aide, "FERMER"))
absent(app, "Aide Quiltar")

# The create-document window, for a document from a model, then for the PDE Cerfa.
TITRE_CREATION = "Création d'un document"
for element, etape in [("GENERER", None), ("PDE Cerfa", "PDE Cerfa")]:
    cliquer(trouver(barre, "CREATION DOC"))
    cliquer(trouver(fenetre(app, "Création doc"), element))
    creation = fenetre(app, TITRE_CREATION)
    time.sleep(1)
    capture(f"{captures}/controles-{element.split()[0].lower()}.png")
    revoir(creation, "création de document", etape)
    touches("Escape")
    absent(app, TITRE_CREATION)

# The table editor, then one of its tables chosen in its tree, then the row-kind list of its
# first row, which a click on the row's kind shows.
cliquer(trouver(barre, "INSERTION"))
cliquer(trouver(fenetre(app, "Insertion"), "TABLEAU"))
TITRE_TABLEAUX = "Insertion d'un tableau Kalvo"
tableaux = fenetre(app, TITRE_TABLEAUX)
time.sleep(1)
listes = revoir(tableaux, "éditeur de tableaux")
minutes = nommee(listes, "Minutes entre deux sauvegardes")
if minutes is not None:
    changer_au_clavier(minutes, "éditeur de tableaux")
cliquer(trouver(tableaux, "Soldes de gestion"))
trouver(tableaux, "Lignes du tableau")
time.sleep(1)
revoir(tableaux, "éditeur de tableaux", "un tableau choisi")
cliquer(trouver(tableaux, "Intitulé", exact=False, role="table cell"))
trouver(tableaux, "Type de la ligne 1", role="combo box")
revoir(tableaux, "éditeur de tableaux", "type d'une ligne")
capture(f"{captures}/controles-tableaux.png")
touches("Escape")
touches("Escape")
absent(app, TITRE_TABLEAUX)

# The graph editor; a new graph on its settings page, made a combination chart of two series;
# its other settings.
cliquer(trouver(barre, "INSERTION"))
cliquer(trouver(fenetre(app, "Insertion"), "GRAPHIQUE"))
TITRE_GRAPHIQUES = "Insertion de graphique"
graphiques = fenetre(app, TITRE_GRAPHIQUES)
time.sleep(1)
revoir(graphiques, "éditeur de graphiques")
cliquer(trouver(graphiques, "Ajout graph.", role="push button"))
trouver(graphiques, "Séries proposées", role="tree")
time.sleep(1)
listes = revoir(graphiques, "éditeur de graphiques", "un graphique ajouté")
genre = nommee(listes, "Type")
if genre is not None:
    changer_au_clavier(genre, "éditeur de graphiques")
    cliquer(genre)
    cliquer(trouver(graphiques, "Graphique combinaison 2D", role="list item"))
    if attendre_valeur(genre, "Graphique combinaison 2D") != "Graphique combinaison 2D":
        fautes.append(f"éditeur de graphiques : « Type » annonce « {entendu(genre)} » au lieu de la combinaison")
# The dairy herd's milk series, their groups opened from the keyboard.
cliquer(trouver(graphiques, "Vaches laitières", role="table cell"))
touches("Right")
cliquer(trouver(graphiques, "Lait", role="table cell"))
touches("Right")
for serie in ("Lait vendu", "Prix du lait"):
    cliquer(trouver(graphiques, serie, role="table cell"))
    cliquer(trouver(graphiques, "Ajouter la série au graphique", role="push button"))
    time.sleep(0.5)
time.sleep(1)
capture(f"{captures}/controles-graphiques-combinaison.png")
listes = revoir(graphiques, "éditeur de graphiques", "combinaison de deux séries")
# Each series of a combination chart has its own kind, chosen in a list named after the series.
for serie in ("Lait vendu", "Prix du lait"):
    if not any(serie in (liste.name or "") for liste in listes):
        fautes.append(f"éditeur de graphiques : la liste du type de la série « {serie} » d'une combinaison "
                      f"est absente des listes déroulantes {[liste.name for liste in listes]}")
cliquer(trouver(graphiques, "Autres paramétrages", role="page tab"))
time.sleep(1)
capture(f"{captures}/controles-graphiques-autres.png")
revoir(graphiques, "éditeur de graphiques", "autres paramétrages")

print()
for titre, nom, touche in sorted(par_raccourci):
    print(f"  {titre} | « {nom} » : atteint par {touche}")
if non_focalisables:
    print(f"{sum(non_focalisables.values())} contrôles qui ne prennent pas le focus (fenêtre, rôle, nom) :")
    for (titre, role, nom), combien in non_focalisables.items():
        fois = f" ×{combien}" if combien > 1 else ""
        # Most often the picture drawn beside a button of that name.
        homonyme = " (un contrôle du même nom le prend)" if (titre, nom) in focalisables else ""
        print(f"  {titre} | {role} | « {nom} »{fois}{homonyme}")
if listes_muettes:
    print(f"{len(listes_muettes)} listes déroulantes qui ne disent pas leur élément courant :")
    for titre, nom, probleme in listes_muettes:
        print(f"  {titre} | « {nom} » : {probleme}")
for faute in fautes:
    print(f"  {faute}")
if non_focalisables or listes_muettes or fautes:
    sys.exit("ÉCHEC : des contrôles ne se servent pas au clavier ou ne disent pas leur valeur")
print("contrôles focalisables, listes déroulantes annoncées")
