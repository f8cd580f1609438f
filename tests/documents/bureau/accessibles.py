"""The program's controls found by their accessible names over AT-SPI, and used with the mouse
and the keyboard through xdotool, as a user would."""

import shutil
import subprocess
import sys
import time

import pyatspi


def application(nom="quiltar", delai=20):
    fin = time.time() + delai
    while time.time() < fin:
        bureau = pyatspi.Registry.getDesktop(0)
        for i in range(bureau.childCount):
            app = bureau.getChildAtIndex(i)
            if app is not None and app.name and app.name.lower() == nom:
                return app
        time.sleep(0.2)
    sys.exit(f"ÉCHEC : application {nom} introuvable sur le bus d'accessibilité")


def _parcourir(noeud, profondeur=0):
    if noeud is None or profondeur > 40:
        return
    yield noeud
    for i in range(noeud.childCount):
        try:
            enfant = noeud.getChildAtIndex(i)
        except Exception:
            continue
        yield from _parcourir(enfant, profondeur + 1)


def _visible(noeud):
    try:
        etats = noeud.getState()
        return etats.contains(pyatspi.STATE_SHOWING) and etats.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def trouver(app, nom, role=None, delai=20, exact=True):
    """The first showing control named `nom` (and of that role), waiting for it."""
    fin = time.time() + delai
    while time.time() < fin:
        for noeud in _parcourir(app):
            try:
                n = noeud.name or ""
            except Exception:
                continue
            if (n == nom if exact else nom in n) and _visible(noeud):
                if role is None or noeud.getRoleName() == role:
                    return noeud
        time.sleep(0.2)
    sys.exit(f"ÉCHEC : « {nom} » introuvable ou caché")


def fenetre(app, titre, delai=20):
    """The program's showing window of that title: searches within it find only its controls."""
    fin = time.time() + delai
    while time.time() < fin:
        for i in range(app.childCount):
            try:
                f = app.getChildAtIndex(i)
                if f is not None and (f.name or "").strip() == titre and _visible(f):
                    return f
            except Exception:
                continue
        time.sleep(0.2)
    noms = []
    for i in range(app.childCount):
        try:
            noms.append(f"{app.getChildAtIndex(i).name!r}")
        except Exception:
            pass
    sys.exit(f"ÉCHEC : fenêtre « {titre} » introuvable parmi {', '.join(noms)}")


def trouver_tous(app, nom, nombre, delai=20):
    """The showing controls named `nom`, once there are at least `nombre` of them."""
    fin = time.time() + delai
    while time.time() < fin:
        trouves = [n for n in _parcourir(app) if (n.name or "") == nom and _visible(n)]
        if len(trouves) >= nombre:
            return trouves
        time.sleep(0.2)
    sys.exit(f"ÉCHEC : moins de {nombre} « {nom} »")


def absent(app, nom, delai=20):
    """Waits until no showing control is named `nom`."""
    fin = time.time() + delai
    while time.time() < fin:
        if not any((n.name or "") == nom and _visible(n) for n in _parcourir(app)):
            return
        time.sleep(0.2)
    sys.exit(f"ÉCHEC : « {nom} » est toujours là")


def focus_sur(app, nom, delai=10):
    """Waits until the control named `nom` has the keyboard focus. None once it has it, else the
    names of the controls that have it."""
    fin = time.time() + delai
    while time.time() < fin:
        for noeud in _parcourir(app):
            try:
                if (noeud.name or "") == nom and noeud.getState().contains(pyatspi.STATE_FOCUSED):
                    return None
            except Exception:
                continue
        time.sleep(0.2)
    return [n.name for n in _parcourir(app) if _visible(n) and n.getState().contains(pyatspi.STATE_FOCUSED)]


def _etendue(noeud):
    e = noeud.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.x + e.width, e.y + e.height


# The views that scroll, and so show only part of what they hold.
_VUES = {"tree", "tree table", "table", "list", "list box", "scroll pane"}


def centre(noeud):
    """The middle of what is shown of the control: a tree's row reaches as far as its column, which
    may run past the tree's edge when the tree scrolls sideways, and a user clicks the part in
    sight, within the views that hold it."""
    g, h, d, b = _etendue(noeud)
    parent = noeud.parent
    try:
        while parent is not None and parent.getRoleName() != "application":
            if parent.getRoleName() in _VUES:
                pg, ph, pd, pb = _etendue(parent)
                if pd > pg and pb > ph:
                    g, h, d, b = max(g, pg), max(h, ph), min(d, pd), min(b, pb)
            parent = parent.parent
    except Exception:
        pass
    if d <= g or b <= h:
        g, h, d, b = _etendue(noeud)
    return (g + d) // 2, (h + b) // 2


def _decalage(noeud):
    """Right after a window is shown, Qt may still place it at (0, 0) for the accessibility bus:
    the window's real place, from the X server, is then added to its controls' places."""
    fen = noeud
    try:
        while fen.parent is not None and fen.parent.getRoleName() != "application":
            fen = fen.parent
        e = fen.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if (e.x, e.y) != (0, 0) or not fen.name:
            return 0, 0
        sortie = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + fen.name + "$",
                                 "getwindowgeometry"], capture_output=True, text=True).stdout
    except Exception:
        return 0, 0
    for ligne in sortie.splitlines():
        if "Position:" in ligne:
            x, y = ligne.split("Position:")[1].split("(")[0].strip().split(",")
            return int(x), int(y)
    return 0, 0


def cliquer(noeud, double=False):
    x, y = centre(noeud)
    dx, dy = _decalage(noeud)
    x, y = x + dx, y + dy
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)
    time.sleep(0.1)
    subprocess.run(["xdotool", "click"] + (["--repeat", "2"] if double else []) + ["1"], check=True)
    time.sleep(0.3)


def touches(*noms):
    subprocess.run(["xdotool", "key", "--delay", "80", *noms], check=True)
    time.sleep(0.3)


def taper(texte):
    subprocess.run(["xdotool", "type", "--delay", "40", texte], check=True)
    time.sleep(0.3)


def capture(chemin):
    # Screenshots are for looking at afterwards; a machine without ImageMagick takes none.
    if shutil.which("import"):
        subprocess.run(["import", "-window", "root", chemin], check=False)


def fermer_bienvenue(app, delai=20):
    """A fresh user's start shows the welcome window first: closed from the keyboard (Escape)."""
    fenetre(app, "Bienvenue dans Quiltar 2005", delai)
    time.sleep(0.5)
    touches("Escape")
    absent(app, "Bienvenue dans Quiltar 2005")
