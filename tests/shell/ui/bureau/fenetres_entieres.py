"""The graph editor, the table editor and the transfer window opened again and again on a small
desktop, by the keyboard and by the mouse (xdotool), as a user does: each time the window's frame,
the window manager's title bar included, stands whole on the screen, at the same place as at its
first opening, from when it shows until it is closed. At their first opening, each is clicked in
its title zone while the program is busy (the press and its release handled together), then moved
by the window manager partly off the screen, from its window menu with the keyboard, by a drag
with Alt, as openbox lets a user, and by its title zone to the screen's edge, where openbox takes
the user to another desktop: it stays where the user put it, and the tool bar stays docked. At its
second closing, the graph editor is dragged so while its question has the keyboard, and stays
there too.
The frames are read from the X server (xwininfo and _NET_FRAME_EXTENTS); the mouse finds the tabs
and items by their accessible names. Every wait has a deadline and tells what it last saw.
Arguments: the folder for screenshots, the number of openings of each window, the program's
process."""

import os
import shutil
import signal
import subprocess
import sys
import time

import pyatspi

captures = sys.argv[1]
OUVERTURES = int(sys.argv[2]) if len(sys.argv) > 2 else 10
PROGRAMME = int(sys.argv[3])
DELAI = 30  # seconds for anything awaited

BIENVENUE = "Bienvenue dans Quiltar 2005"
# The window, the tab of the bar, the menu's title, the item, and the keys from the bar's tab
# strip to the item.
FENETRES = [
    ("Insertion de graphique", "INSERTION", "Insertion", "GRAPHIQUE", ["alt+i", "Down", "Down"]),
    ("Insertion d'un tableau Kalvo", "INSERTION", "Insertion", "TABLEAU", ["alt+i", "Down"]),
    ("Copie de modèle", "OUTILS", "Outils", "COPIE", ["alt+o"]),
]


def echec(message):
    # A machine without ImageMagick takes no screenshot.
    if shutil.which("import"):
        subprocess.run(["import", "-window", "root", f"{captures}/entieres-echec.png"], check=False)
    sys.exit(f"ÉCHEC : {message}")


def attendre(condition, quoi, delai=DELAI):
    """Asks `condition` until it answers (True, seen) or the deadline passes; returns what was
    seen, or fails telling what was seen last."""
    fin = time.monotonic() + delai
    while True:
        ok, vu = condition()
        if ok:
            return vu
        if time.monotonic() > fin:
            echec(f"{quoi} (vu en dernier : {vu})")
        time.sleep(0.05)


def sortie(*commande):
    resultat = subprocess.run(commande, capture_output=True, text=True)
    return resultat.stdout if resultat.returncode == 0 else ""


def fenetres_x(titre):
    """The visible X windows of that title."""
    return [int(w) for w in sortie("xdotool", "search", "--onlyvisible", "--name", f"^{titre}$").split()]


def focus_x():
    texte = sortie("xdotool", "getwindowfocus").strip()
    return int(texte) if texte else None


def infos_x(fenetre):
    infos = {}
    for ligne in sortie("xwininfo", "-id", str(fenetre)).splitlines():
        if ":" in ligne:
            cle, _, valeur = ligne.strip().partition(":")
            infos[cle] = valeur.strip()
    return infos


def cadre(fenetre):
    """The window's frame on the root window, the window manager's decorations included, as
    (x, y, width, height); None while the window is not mapped or not yet managed."""
    infos = infos_x(fenetre)
    if infos.get("Map State") != "IsViewable":
        return None
    extents = sortie("xprop", "-id", str(fenetre), "_NET_FRAME_EXTENTS")
    if "=" not in extents:
        return None
    gauche, droite, haut, bas = (int(v) for v in extents.split("=")[1].split(","))
    x, y = int(infos["Absolute upper-left X"]), int(infos["Absolute upper-left Y"])
    largeur, hauteur = int(infos["Width"]), int(infos["Height"])
    return (x - gauche, y - haut, largeur + gauche + droite, hauteur + haut + bas)


def ecran():
    for ligne in sortie("xwininfo", "-root").splitlines():
        if "-geometry" in ligne:
            taille = ligne.split()[1].split("+")[0]
            largeur, hauteur = taille.split("x")
            return int(largeur), int(hauteur)
    echec("taille de l'écran illisible")


LARGEUR, HAUTEUR = ecran()


def entier(c):
    x, y, largeur, hauteur = c
    return x >= 0 and y >= 0 and x + largeur <= LARGEUR and y + hauteur <= HAUTEUR


def touches(*noms):
    subprocess.run(["xdotool", "key", *noms], check=True)


def pointer(x, y):
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)


def application():
    def trouvee():
        bureau = pyatspi.Registry.getDesktop(0)
        noms = []
        for i in range(bureau.childCount):
            app = bureau.getChildAtIndex(i)
            if app is not None and (app.name or "").lower() == "quiltar":
                return True, app
            noms.append(app.name if app is not None else None)
        return False, noms
    return attendre(trouvee, "application quiltar introuvable sur le bus d'accessibilité")


def parcourir(noeud, profondeur=0):
    if noeud is None or profondeur > 40:
        return
    yield noeud
    for i in range(noeud.childCount):
        try:
            enfant = noeud.getChildAtIndex(i)
        except Exception:
            continue
        yield from parcourir(enfant, profondeur + 1)


def etendue(noeud):
    e = noeud.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def fenetre_accessible(app, titre):
    for i in range(app.childCount):
        try:
            f = app.getChildAtIndex(i)
            if f is not None and (f.name or "").strip() == titre and \
                    f.getState().contains(pyatspi.STATE_SHOWING):
                return f
        except Exception:
            continue
    return None


def cliquer(app, titre, nom):
    """Clicks the middle of the control named `nom` in the window of that title, once its place
    stands still (a menu rolls down). Its place within the window comes from the accessibility
    tree, the window's place from the X server: just shown, Qt may not know yet where the window
    manager put the window."""
    avant = [None]

    def trouve():
        f = fenetre_accessible(app, titre)
        ids = fenetres_x(titre)
        if f is None or not ids:
            return False, f"fenêtre « {titre} » : accessible {f is not None}, X {ids}"
        for noeud in parcourir(f):
            try:
                if (noeud.name or "") == nom and noeud.getState().contains(pyatspi.STATE_SHOWING):
                    fx, fy, _, _ = etendue(f)
                    x, y, largeur, hauteur = etendue(noeud)
                    infos = infos_x(ids[0])
                    if infos.get("Map State") != "IsViewable" or largeur <= 0 or hauteur <= 0:
                        return False, f"« {nom} » en {x},{y} {largeur}x{hauteur}, fenêtre {infos}"
                    point = (int(infos["Absolute upper-left X"]) + x - fx + largeur // 2,
                             int(infos["Absolute upper-left Y"]) + y - fy + hauteur // 2)
                    stable = point == avant[0]
                    avant[0] = point
                    return stable, point
            except Exception as erreur:
                return False, f"« {nom} » : {erreur}"
        return False, f"« {nom} » absent de « {titre} »"
    x, y = attendre(trouve, f"« {nom} » introuvable dans « {titre} » ou jamais immobile")
    pointer(x, y)
    subprocess.run(["xdotool", "click", "1"], check=True)


def visible(titre):
    def une():
        ids = fenetres_x(titre)
        return len(ids) == 1, ids
    return attendre(une, f"fenêtre « {titre} » jamais montrée")[0]


def fermee(titre):
    attendre(lambda: (not fenetres_x(titre), fenetres_x(titre)), f"fenêtre « {titre} » toujours là")


def au_clavier(fenetre):
    """Waits until the X window has the keyboard."""
    attendre(lambda: (focus_x() == fenetre, focus_x()), f"la fenêtre {fenetre} n'a jamais le clavier")


def ouvrir_au_clavier(titre, cles):
    # The pointer rests near the bottom of the screen, where the taller windows end.
    pointer(LARGEUR // 2, HAUTEUR - 10)
    touches("ctrl+alt+q")
    au_clavier(barre)
    # The tab's key goes again each second until its menu shows: a busy program may take the
    # keyboard from the window system before its bar is ready for the first key.
    prochaine = [0.0]

    def menu_montre():
        if time.monotonic() >= prochaine[0]:
            touches(cles[0])
            prochaine[0] = time.monotonic() + 1
        ids = fenetres_x(MENUS[titre])
        return len(ids) == 1, ids
    menu = attendre(menu_montre, f"menu « {MENUS[titre]} » jamais montré")[0]
    au_clavier(menu)
    for cle in cles[1:]:
        touches(cle)
    touches("Return")


def ouvrir_a_la_souris(app, titre):
    _, onglet, menu, element, _ = next(f for f in FENETRES if f[0] == titre)
    cliquer(app, "Quiltar", onglet)
    visible(menu)
    cliquer(app, menu, element)


def entiere_en(fenetre, attendue, quoi):
    """Waits until the window's frame stands whole, at `attendue` when there is one; its frame."""
    def place_entiere():
        c = cadre(fenetre)
        return c is not None and entier(c) and (attendue is None or c == attendue), c
    return attendre(place_entiere, f"{quoi} pas entière sur l'écran {LARGEUR}x{HAUTEUR}" +
                    ("" if attendue is None else f" ou ailleurs qu'en {attendue}"))


def suivre(titre, premiere, comment, rang):
    """The window's frame from when it shows: whole and at its first place once the window
    manager has framed it; then, with the keyboard in it, still there. After a key pressed in it,
    the window manager moves it again, late, while the program is busy, under the bar (or half off
    the screen when it fits under the bar), as openbox does at times: it comes back whole, at the
    place it came back to at its first opening. Returns the window and its two places."""
    fenetre = visible(titre)
    quoi = f"« {titre} » (ouverture {rang}, {comment})"
    place = entiere_en(fenetre, premiere[0] if premiere else None, quoi)
    au_clavier(fenetre)
    # With the keyboard in the window, the user starts: the window is still where it opened.
    encore = cadre(fenetre)
    if encore != place:
        echec(f"{quoi} déplacée de {place} en {encore} une fois le clavier reçu")
    touches("shift")
    x, _, _, hauteur = place
    _, haut_barre, _, hauteur_barre = cadre(barre)
    sous_barre = haut_barre + hauteur_barre
    y = sous_barre if hauteur > HAUTEUR - sous_barre else HAUTEUR - hauteur // 2
    quoi_apres = f"{quoi}, mise en {x},{y} par le gestionnaire de fenêtres après une touche,"
    # The move comes while the program is busy (stopped), and is seen done before the program
    # goes on: the first place the window comes back to is then the program's answer to it, never
    # the place before a move still to come.
    os.kill(PROGRAMME, signal.SIGSTOP)
    try:
        subprocess.run(["xdotool", "windowmove", str(fenetre), str(x), str(y)], check=True)
        attendre(lambda: (cadre(fenetre) != place, cadre(fenetre)), f"{quoi_apres} jamais déplacée")
    finally:
        os.kill(PROGRAMME, signal.SIGCONT)
    apres = entiere_en(fenetre, premiere[1], quoi_apres) if premiere else \
        au_repos(app, titre, fenetre, quoi_apres)
    return fenetre, (place, apres)


def place_connue(app, titre, fenetre):
    """Waits until the program places the window where the X server has it: the program has
    handled what moved it. A round trip with the program, which answers over the accessibility
    bus. Returns the window's frame."""
    def connue():
        f = fenetre_accessible(app, titre)
        infos = infos_x(fenetre)
        if f is None or "Absolute upper-left X" not in infos:
            return False, f"accessible {f is not None}, X {infos}"
        x, y, _, _ = etendue(f)
        serveur = int(infos["Absolute upper-left X"]), int(infos["Absolute upper-left Y"])
        return (x, y) == serveur, f"pour le programme {x},{y}, pour le serveur X {serveur}"
    attendre(connue, f"« {titre} » : le programme ne sait pas où est la fenêtre")
    return cadre(fenetre)


def au_repos(app, titre, fenetre, quoi):
    """The window's frame once it has stopped moving: whole, where the program knows it to be, and
    the same at two looks in a row."""
    avant = [None]

    def immobile():
        c = place_connue(app, titre, fenetre)
        stable = c is not None and entier(c) and c == avant[0]
        avant[0] = c
        return stable, c
    return attendre(immobile, f"{quoi} jamais immobile et entière")


def reste_en(app, titre, fenetre, place, quoi, clavier=None):
    """The window's frame stands at `place`, and stays there while the program handles a key
    pressed in the window (or in `clavier`, the window of the program that has the keyboard) and
    tells where the window is, twice."""
    for tour in range(3):
        if tour:
            au_clavier(clavier or fenetre)
            touches("shift")
        c = place_connue(app, titre, fenetre)
        if c != place:
            echec(f"« {titre} », {quoi}, mise en {place}, est en {c}")


def clic_instantane(app, titre, fenetre):
    """A click in the title zone whose press and release the program handles together, busy (it
    is stopped meanwhile): nothing moves the window, neither then nor when the pointer goes on."""
    # Once the window manager's late moves and the program's answers to them are over.
    place = au_repos(app, titre, fenetre, f"« {titre} » avant un clic instantané")
    x, y, largeur, _ = place
    # Away from the title buttons on the right, within the title zone's 20 pixels.
    pointer(x + largeur // 3, y + 10)
    os.kill(PROGRAMME, signal.SIGSTOP)
    try:
        subprocess.run(["xdotool", "mousedown", "1", "mouseup", "1"], check=True)
    finally:
        os.kill(PROGRAMME, signal.SIGCONT)
    pointer(max(0, x + largeur // 3 - 150), min(HAUTEUR - 1, y + 200))
    reste_en(app, titre, fenetre, place, "après un clic instantané dans sa zone de titre")


def menu_du_gestionnaire():
    """openbox's window menu while it shows: a popup menu of the window manager's."""
    for ligne in sortie("xwininfo", "-root", "-children").splitlines():
        mots = ligne.split()
        if not mots or not mots[0].startswith("0x"):
            continue
        genre = sortie("xprop", "-id", mots[0], "_NET_WM_WINDOW_TYPE")
        if "_NET_WM_WINDOW_TYPE_POPUP_MENU" in genre and \
                infos_x(int(mots[0], 16)).get("Map State") == "IsViewable":
            return mots[0]
    return None


def deplacer_au_clavier(app, titre, fenetre):
    """The window manager's keyboard move, from its window menu (Alt+Space, then M): the arrows
    take the window partly past the screen's left edge, Return ends the move, and the window stays
    there."""
    au_clavier(fenetre)
    x, _, _, _ = cadre(fenetre)
    touches("alt+space")
    attendre(lambda: (menu_du_gestionnaire() is not None, None),
             "menu de fenêtre d'openbox jamais montré")
    touches("m")
    attendre(lambda: (menu_du_gestionnaire() is None, menu_du_gestionnaire()),
             "menu de fenêtre d'openbox toujours là")
    # openbox moves a window 8 pixels a key.
    appuis = x // 8 + 6
    touches(*["Left"] * appuis, "Return")

    def posee():
        c = place_connue(app, titre, fenetre)
        return c[0] < 0 and abs(c[0] - (x - 8 * appuis)) <= 8, c
    place = attendre(posee, f"« {titre} » pas laissée en partie hors de l'écran, vers "
                            f"{x - 8 * appuis}, après un déplacement au clavier")
    reste_en(app, titre, fenetre, place, "déplacée au clavier en partie hors de l'écran")
    print(f"« {titre} » déplacée au clavier en {place}", flush=True)


def glisser_avec_alt(app, titre, fenetre, question=None):
    """Alt and the left button held from the middle of the window (or, while a question of the
    window has the keyboard, from between the window's top and the question's), the pointer dragged
    until half the window is past the screen's right edge: openbox moves it, and it stays where it
    is put."""
    au_clavier(question or fenetre)
    x, y, largeur, hauteur = cadre(fenetre)
    depart = (x + largeur // 2, y + hauteur // 2 if question is None else (y + cadre(question)[1]) // 2)
    arrivee = (LARGEUR - 20, depart[1] - 20)
    dx, dy = arrivee[0] - depart[0], arrivee[1] - depart[1]
    pointer(*depart)
    subprocess.run(["xdotool", "keydown", "alt", "mousedown", "1"], check=True)
    try:
        for etape in range(1, 11):
            pointer(depart[0] + dx * etape // 10, depart[1] + dy * etape // 10)
    finally:
        subprocess.run(["xdotool", "mouseup", "1", "keyup", "alt"], check=True)
    attendue = (x + dx, y + dy)

    def posee():
        c = place_connue(app, titre, fenetre)
        # openbox's edge resistance may hold it a few pixels short of the pointer.
        return c is not None and c[0] + c[2] > LARGEUR and abs(c[0] - attendue[0]) <= 30 and \
            abs(c[1] - attendue[1]) <= 30, c
    sous = "" if question is None else ", sa question au clavier"
    place = attendre(posee, f"« {titre} » pas laissée à moitié hors de l'écran vers {attendue} "
                            f"après un glisser avec Alt{sous}")
    reste_en(app, titre, fenetre, place, f"glissée avec Alt à moitié hors de l'écran{sous}", question)
    print(f"« {titre} » glissée avec Alt en {place}{sous}", flush=True)


def bureau_courant():
    return sortie("xprop", "-root", "_NET_CURRENT_DESKTOP").partition("=")[2].strip()


def barre_ancree():
    """The tool bar shown, a dock first of all its types: the window manager keeps it on every
    desktop and never minimizes it."""
    genre = sortie("xprop", "-id", str(barre), "_NET_WM_WINDOW_TYPE").partition("=")[2].split(",")[0].strip()
    carte = infos_x(barre).get("Map State")
    return carte == "IsViewable" and genre == "_NET_WM_WINDOW_TYPE_DOCK", (carte, genre)


def glisser_au_bord(app, titre, fenetre):
    """Pressed in its title zone, away from its buttons, and dragged there to the screen's left edge,
    held until the window manager takes the user to another desktop (openbox does once the pointer
    has stayed at the edge a while; a loaded machine makes a quick drag stay that long), then
    released: the window stays where it is put, and the tool bar stays shown and docked."""
    # Where the program knows it to be, the same at two looks in a row: half off the screen by now.
    derniere = [None]

    def immobile():
        c = place_connue(app, titre, fenetre)
        stable = c is not None and c == derniere[0]
        derniere[0] = c
        return stable, c
    x, y, largeur, _ = attendre(immobile, f"« {titre} » jamais immobile avant un glisser jusqu'au bord")
    depart = (x + largeur // 3, y + 10)
    avant = bureau_courant()
    pointer(*depart)
    subprocess.run(["xdotool", "mousedown", "1"], check=True)
    try:
        for etape in range(1, 11):
            pointer(depart[0] - depart[0] * etape // 10, depart[1])
        # The pointer stirs along the edge, never leaving it (which would start the wait again): a
        # move a busy program started late sees it there.
        fin = time.monotonic() + DELAI
        while bureau_courant() == avant:
            if time.monotonic() > fin:
                echec(f"« {titre} » glissée au bord : le gestionnaire de fenêtres ne change pas de bureau")
            pointer(0, depart[1] + 1)
            pointer(0, depart[1])
            time.sleep(0.2)
    finally:
        subprocess.run(["xdotool", "mouseup", "1"], check=True)

    def posee():
        c = place_connue(app, titre, fenetre)
        return c is not None and c[0] < 0 and abs(c[1] - y) <= 30, c
    place = attendre(posee, f"« {titre} » pas laissée au bord de l'écran après un glisser par sa zone de titre")
    attendre(barre_ancree, f"barre d'outils cachée ou plus ancrée après un glisser de « {titre} » au bord de "
                           f"l'écran, sur le bureau {bureau_courant()}")
    reste_en(app, titre, fenetre, place, "glissée par sa zone de titre jusqu'au bord de l'écran")
    print(f"« {titre} » glissée au bord en {place}, bureau {avant} puis {bureau_courant()}", flush=True)


def fermer(titre, fenetre, glisser=False):
    """Escape; the graph editor asks first whether to quit, in a box of its title that stands
    whole too, and Return answers its default, Oui. With `glisser`, the window is first dragged
    with Alt partly off the screen while its question has the keyboard."""
    au_clavier(fenetre)
    touches("Escape")

    def fermee_ou_question():
        ids = fenetres_x(titre)
        question = [w for w in ids if w != fenetre and w == focus_x()]
        return not ids or bool(question), question[0] if question else ids
    question = attendre(fermee_ou_question, f"« {titre} » ni fermée ni en question après Échap")
    if question:
        entiere_en(question, None, f"la question de « {titre} »")
        if glisser:
            glisser_avec_alt(app, titre, fenetre, question)
        touches("Return")
    fermee(titre)


MENUS = {f[0]: f[2] for f in FENETRES}

app = application()
visible(BIENVENUE)
au_clavier(fenetres_x(BIENVENUE)[0])
touches("Escape")
fermee(BIENVENUE)
barre = visible("Quiltar")

# As the user who saw the graph editor cut: the table editor opened and closed three times first.
for _ in range(3):
    ouvrir_au_clavier(FENETRES[1][0], FENETRES[1][4])
    f, _ = suivre(FENETRES[1][0], None, "au clavier", 0)
    fermer(FENETRES[1][0], f)

places = {}
for rang in range(1, OUVERTURES + 1):
    for titre, _, _, _, cles in FENETRES:
        clavier = rang % 2 == 1
        if clavier:
            ouvrir_au_clavier(titre, cles)
        else:
            ouvrir_a_la_souris(app, titre)
        f, deux = suivre(titre, places.get(titre), "au clavier" if clavier else "à la souris", rang)
        places.setdefault(titre, deux)
        print(f"« {titre} » ouverture {rang} : {deux[0]}, puis {deux[1]}", flush=True)
        if rang == 1:
            clic_instantane(app, titre, f)
            deplacer_au_clavier(app, titre, f)
            glisser_avec_alt(app, titre, f)
            glisser_au_bord(app, titre, f)
        # Not moved by the user yet at this opening: kept whole until its question is up.
        fermer(titre, f, glisser=rang == 2)

for titre, (place, apres) in places.items():
    print(f"« {titre} » : cadre {place} à chacune de ses {OUVERTURES} ouvertures, {apres} après un "
          "déplacement tardif")
