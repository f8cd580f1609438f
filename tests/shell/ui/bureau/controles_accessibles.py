"""What a screen reader finds in the tool bar (its tabs and their menus), the create-document window,
the table editor and the graph editor, opened as a user opens them: every showing, enabled push
button, check box, radio button and drop-down list takes the keyboard focus (it is focusable), or,
for a title button that the skin paints, tells the key that reaches it (the window menu's), and
every drop-down list tells its current item where a screen reader reads it; one list per editor,
changed from the keyboard, tells its new item and the change. Every fault is listed (window, role,
name) before the script fails. Arguments: the folder for screenshots."""

import sys

import pyatspi
from accessibles import (_fenetre_de, _parcourir, _visible, absent, active, apercu, application, attendre, capture,
                         cliquer, exiger, fenetre, fenetre_montree, fermer_bienvenue, touches, trouver)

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


def ecarts_liste(liste):
    """What a drop-down list tells of its current item, its items, and what is wrong: its own
    text, the selected item of its popup list and, for an editable one, its line edit say the same,
    and a list with items says one of them."""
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
    return valeur, noms, ecarts


def verifier_liste(liste, titre):
    """The list tells its current item (`ecarts_liste`); a fault is listed."""
    valeur, noms, ecarts = ecarts_liste(liste)
    if ecarts:
        listes_muettes.append((titre, liste.name or "", "; ".join(ecarts)))
    else:
        print(f"  {titre} : liste « {liste.name or ''} » = « {valeur} »")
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


class Revue:
    """What one look at a window found: its showing, enabled controls that act, those that neither
    take the focus nor tell a key, and its drop-down lists with what is wrong with each."""

    def __init__(self, racine, titre):
        self.nombre = 0
        self.focalisables, self.par_raccourci = set(), set()
        self.non_focalisables = {}
        self.listes, self.muettes, self.dites = [], [], []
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
            self.nombre += 1
            nom = noeud.name or ""
            if e.contains(pyatspi.STATE_FOCUSABLE):
                self.focalisables.add((titre, nom))
            elif raccourci(noeud):
                # A title button the skin paints is no Tab stop: the window menu's key reaches it, as
                # a window system's title buttons are reached; a screen reader reads that key.
                self.par_raccourci.add((titre, nom, raccourci(noeud)))
            else:
                cle = (titre, role, nom)
                self.non_focalisables[cle] = self.non_focalisables.get(cle, 0) + 1
            if role == "combo box":
                valeur, _, ecarts = ecarts_liste(noeud)
                if ecarts:
                    self.muettes.append((nom, "; ".join(ecarts)))
                else:
                    self.dites.append((nom, valeur))
                self.listes.append(noeud)

    def bonne(self):
        return self.nombre > 0 and not self.non_focalisables and not self.muettes

    def signature(self):
        return (self.nombre, sorted(self.focalisables), [liste.name for liste in self.listes])

    def __repr__(self):
        return (f"{self.nombre} contrôles, sans focus {list(self.non_focalisables)}, listes muettes {self.muettes}, "
                f"listes {[liste.name for liste in self.listes]}")


def revoir(racine, titre, etape=None, attendu=None):
    """Every showing, enabled control that acts, within the window (at that step of its use; the
    window looked for again by its title at each look, should the program have made it anew):
    focusable, and each drop-down list telling its current item, looked at again until it is so and
    two looks running find the same controls (a window shows its controls as it opens, a menu as it
    rolls down), and until `attendu`, given, holds of the drop-down lists. Returns the drop-down
    lists."""
    lieu = f"{titre}, {etape}" if etape else titre
    precedente = []

    def posee(revue):
        pareille = precedente and precedente[-1] == revue.signature()
        precedente.append(revue.signature())
        return pareille and revue.bonne() and (attendu is None or attendu(revue.listes))

    nom = (racine.name or "").strip()

    def voir():
        return Revue(fenetre_montree(app, nom) or racine, titre)

    ok, revue = attendre(voir, posee)
    if isinstance(revue, str):
        fautes.append(f"{lieu} : {revue}")
        return []
    if not ok and revue.bonne():
        fautes.append(f"{lieu} : listes déroulantes attendues absentes ({revue})")
    focalisables.update(revue.focalisables)
    par_raccourci.update(revue.par_raccourci)
    for cle, combien in revue.non_focalisables.items():
        non_focalisables[cle] = max(combien, non_focalisables.get(cle, 0))
    for nom, probleme in revue.muettes:
        listes_muettes.append((lieu, nom, probleme))
    for nom, valeur in revue.dites:
        print(f"  {lieu} : liste « {nom} » = « {valeur} »")
    print(f"{lieu} : {revue.nombre} contrôles")
    if revue.nombre == 0:
        fautes.append(f"{lieu} : aucun contrôle trouvé ; vu : {apercu(fenetre_montree(app, nom) or racine)}")
    return revue.listes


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


def deroulee(liste, ouverte):
    """Waits until the list's popup is shown (or gone); false once the delay has passed."""
    _, deroulant = parties(liste)
    return deroulant is not None and attendre(lambda: _visible(deroulant), lambda v: v == ouverte)[0]


def changement_annonce(liste):
    return any(genre.startswith("object:selection-changed") and source == liste for genre, source in recus)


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
    # A popup opened in a window that is not yet the active one closes once it becomes so.
    active(app, (_fenetre_de(liste).name or "").strip())
    cliquer(liste)
    if not deroulee(liste, True):
        fautes.append(f"{titre} : « {nom} » ne se déroule pas d'un clic")
        return
    touches("Down")
    touches("Escape")
    if not deroulee(liste, False):
        fautes.append(f"{titre} : « {nom} » reste déroulée après Échap")
        return
    if entendu(liste) != avant:
        fautes.append(f"{titre} : « {nom} » annonce « {entendu(liste)} » après Échap, au lieu de « {avant} »")
    del recus[:]
    active(app, (_fenetre_de(liste).name or "").strip())
    cliquer(liste)
    if not deroulee(liste, True):
        fautes.append(f"{titre} : « {nom} » ne se déroule pas d'un second clic")
        return
    capture(f"{captures}/controles-liste-ouverte.png")
    touches("Down")
    touches("Return")
    # The new item, then the event that tells it, which the bus may bring later.
    ok, apres = attendre(lambda: entendu(liste), lambda valeur: valeur == suivant)
    if not ok:
        fautes.append(f"{titre} : « {nom} » annonce « {apres} » au lieu de « {suivant} » choisi au clavier")
    elif not attendre(lambda: changement_annonce(liste), bool)[0]:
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


def choisi(noeud, message):
    """Waits until the item is the selected one, before a key acts on it."""
    exiger(lambda: noeud.getState().contains(pyatspi.STATE_SELECTED), bool, message)


app = application()
fermer_bienvenue(app)

# The tool bar, then each tab's menu rolled down with a click on its tab.
barre = fenetre(app, "Quiltar")
revoir(barre, "barre d'outils")
for onglet, titre in [("DOCUMENT", "Document"), ("INSERTION", "Insertion"), ("CREATION DOC", "Création doc"),
                      ("MISE A JOUR", "Mise à jour"), ("OUTILS", "Outils"), ("PROPRIETES", "Propriétés")]:
    cliquer(trouver(barre, onglet))
    menu = fenetre(app, titre)
    revoir(menu, f"menu « {titre} »")
    capture(f"{captures}/controles-menu-{onglet.replace(' ', '-').lower()}.png")
# The help panel, which the bar's "?" rolls down.
cliquer(trouver(barre, "Aide"))
aide = fenetre(app, "Aide Quiltar")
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
    capture(f"{captures}/controles-{element.split()[0].lower()}.png")
    revoir(creation, "création de document", etape)
    active(app, TITRE_CREATION)
    touches("Escape")
    absent(app, TITRE_CREATION)

# The table editor, then one of its tables chosen in its tree, then the row-kind list of its
# first row, which a click on the row's kind shows.
cliquer(trouver(barre, "INSERTION"))
cliquer(trouver(fenetre(app, "Insertion"), "TABLEAU"))
TITRE_TABLEAUX = "Insertion d'un tableau Kalvo"
tableaux = fenetre(app, TITRE_TABLEAUX)
listes = revoir(tableaux, "éditeur de tableaux",
                attendu=lambda listes: any(liste.name == "Minutes entre deux sauvegardes" for liste in listes))
minutes = nommee(listes, "Minutes entre deux sauvegardes")
if minutes is not None:
    changer_au_clavier(minutes, "éditeur de tableaux")
cliquer(trouver(tableaux, "Soldes de gestion"))
trouver(tableaux, "Lignes du tableau")
revoir(tableaux, "éditeur de tableaux", "un tableau choisi")
cliquer(trouver(tableaux, "Intitulé", exact=False, role="table cell"))
trouver(tableaux, "Type de la ligne 1", role="combo box")
revoir(tableaux, "éditeur de tableaux", "type d'une ligne")
capture(f"{captures}/controles-tableaux.png")
active(app, TITRE_TABLEAUX)
touches("Escape")
touches("Escape")
absent(app, TITRE_TABLEAUX)

# The graph editor; a new graph on its settings page, made a combination chart of two series;
# its other settings.
cliquer(trouver(barre, "INSERTION"))
cliquer(trouver(fenetre(app, "Insertion"), "GRAPHIQUE"))
TITRE_GRAPHIQUES = "Insertion de graphique"
graphiques = fenetre(app, TITRE_GRAPHIQUES)
revoir(graphiques, "éditeur de graphiques")
cliquer(trouver(graphiques, "Ajout graph.", role="push button"))
trouver(graphiques, "Séries proposées", role="tree")
listes = revoir(graphiques, "éditeur de graphiques", "un graphique ajouté",
                attendu=lambda listes: any(liste.name == "Type" for liste in listes))
genre = nommee(listes, "Type")
if genre is not None:
    changer_au_clavier(genre, "éditeur de graphiques")
    cliquer(genre)
    if not deroulee(genre, True):
        fautes.append("éditeur de graphiques : « Type » ne se déroule pas d'un clic")
    cliquer(trouver(graphiques, "Graphique combinaison 2D", role="list item"))
    ok, vu = attendre(lambda: entendu(genre), lambda valeur: valeur == "Graphique combinaison 2D")
    if not ok:
        fautes.append(f"éditeur de graphiques : « Type » annonce « {vu} » au lieu de la combinaison")
# The dairy herd's milk series, their groups opened from the keyboard.
for groupe in ("Vaches laitières", "Lait"):
    cellule = trouver(graphiques, groupe, role="table cell")
    cliquer(cellule)
    choisi(cellule, f"« {groupe} » n'est pas choisi d'un clic")
    touches("Right")
SERIES = ("Lait vendu", "Prix du lait")
for serie in SERIES:
    cellule = trouver(graphiques, serie, role="table cell")
    cliquer(cellule)
    choisi(cellule, f"« {serie} » n'est pas choisi d'un clic")
    cliquer(trouver(graphiques, "Ajouter la série au graphique", role="push button"))
# Each series of a combination chart has its own kind, chosen in a list named after the series.
listes = revoir(graphiques, "éditeur de graphiques", "combinaison de deux séries",
                attendu=lambda listes: all(any(s in (liste.name or "") for liste in listes) for s in SERIES))
capture(f"{captures}/controles-graphiques-combinaison.png")
for serie in SERIES:
    if not any(serie in (liste.name or "") for liste in listes):
        fautes.append(f"éditeur de graphiques : la liste du type de la série « {serie} » d'une combinaison "
                      f"est absente des listes déroulantes {[liste.name for liste in listes]}")
cliquer(trouver(graphiques, "Autres paramétrages", role="page tab"))
# A control that only that page shows.
trouver(graphiques, "Axe X : libellé")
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
