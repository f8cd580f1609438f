"""The program's controls found by their accessible names over AT-SPI, and used with the mouse
and the keyboard through xdotool, as a user would. Every wait is for an outcome, until a deadline
(`attendre`): desktop tests run side by side on loaded machines, and one that gives up says what it
saw last."""

import os
import re
import shutil
import signal
import subprocess
import sys
import time
import traceback

import pyatspi
from gi.repository import Atspi, GLib

# How long a test waits for what it expects, in seconds: only a failure waits that long.
DELAI = float(os.environ.get("QUILTAR_DELAI_BUREAU", "60"))

# What the program shows now, never a copy: the program tells changes (a control shown, a state,
# a row's new text) only to those who listen to them, and a copy kept from an earlier look would
# stay as it was.
pyatspi.Registry.getDesktop(0).set_cache_mask(Atspi.Cache.NONE)


def _interrompu(numero, cadre):
    """A test ended from outside (its script's or ctest's time limit) says where it was waiting."""
    print("ÉCHEC : test interrompu pendant :", flush=True)
    traceback.print_stack(cadre, file=sys.stdout)
    sys.exit(1)


signal.signal(signal.SIGTERM, _interrompu)


def _pomper():
    """Lets the events the test listens to come in, then pauses before the next look."""
    contexte = GLib.MainContext.default()
    while contexte.iteration(False):
        pass
    time.sleep(0.1)


def attendre(voir, condition=bool, delai=None, action=None, intervalle=1.0):
    """Looks with `voir()` until `condition` holds of what it shows, at most `delai` seconds (DELAI):
    (True, what it showed) or, once the delay has passed, (False, what it showed last). With
    `action`, made before the first look and again whenever `intervalle` seconds have passed without
    the outcome: what a busy program missed is done again. A look that fails (a control gone
    meanwhile) shows its error."""
    fin = time.time() + (DELAI if delai is None else delai)
    prochaine = 0.0
    while True:
        if action is not None and time.time() >= prochaine:
            action()
            prochaine = time.time() + intervalle
        try:
            vu = voir()
            if condition(vu):
                return True, vu
        except Exception as erreur:
            vu = f"erreur : {erreur}"
        if time.time() >= fin:
            return False, vu
        _pomper()


def exiger(voir, condition, message, **options):
    """What `voir()` shows once `condition` holds of it (see `attendre`); else the test fails with
    `message` and what was seen last."""
    ok, vu = attendre(voir, condition, **options)
    if not ok:
        sys.exit(f"ÉCHEC : {message} (vu en dernier : {vu})")
    return vu


def application(nom="quiltar", delai=None):
    def voir():
        bureau = pyatspi.Registry.getDesktop(0)
        apps = [bureau.getChildAtIndex(i) for i in range(bureau.childCount)]
        return [a for a in apps if a is not None and a.name]

    apps = exiger(voir, lambda apps: any(a.name.lower() == nom for a in apps),
                  f"application {nom} introuvable sur le bus d'accessibilité", delai=delai)
    app = next(a for a in apps if a.name.lower() == nom)
    app.set_cache_mask(Atspi.Cache.NONE)
    return app


def _parcourir(noeud, profondeur=0):
    if noeud is None or profondeur > 40:
        return
    yield noeud
    try:
        nombre = noeud.childCount
    except Exception:
        return
    for i in range(nombre):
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


def _nom(noeud):
    try:
        return noeud.name or ""
    except Exception:
        return ""


def _role(noeud):
    try:
        return noeud.getRoleName()
    except Exception:
        return ""


def _fenetres(app):
    """The titles of the program's showing windows."""
    titres = []
    for i in range(app.childCount):
        try:
            f = app.getChildAtIndex(i)
        except Exception:
            continue
        if f is not None and _visible(f):
            titres.append(_nom(f).strip())
    return titres


def apercu(racine, nombre=40):
    """What a failed search saw: the showing windows and the first named showing controls."""
    if _role(racine) == "application":
        fenetres = f"fenêtres {_fenetres(racine)}, "
    else:
        fenetres = f"dans « {_nom(racine).strip()} », "
    noms = [f"{_nom(n)} ({_role(n)})" for n in _parcourir(racine) if _nom(n) and _visible(n)]
    suite = f" et {len(noms) - nombre} autres" if len(noms) > nombre else ""
    return fenetres + "contrôles " + "; ".join(noms[:nombre]) + suite


def trouver(app, nom, role=None, delai=None, exact=True):
    """The first showing control named `nom` (and of that role), waiting for it."""

    def convient(noeud):
        return _visible(noeud) and (role is None or _role(noeud) == role)

    def voir():
        # The one found, kept as it was found: it may hide again before the next look.
        trouves = [n for n in _parcourir(app) if (_nom(n) == nom if exact else nom in _nom(n))]
        return next((n for n in trouves if convient(n)), None), trouves

    ok, vu = attendre(voir, lambda v: v[0] is not None, delai=delai)
    if ok:
        return vu[0]
    if isinstance(vu, tuple) and vu[1]:
        etats = [f"{_role(n)}, {'montré' if _visible(n) else 'caché'}" for n in vu[1]]
        sys.exit(f"ÉCHEC : « {nom} »{f' ({role})' if role else ''} introuvable ou caché : trouvé {etats}")
    sys.exit(f"ÉCHEC : « {nom} » introuvable ou caché ; vu : {apercu(app)}")


def fenetre_montree(app, titre):
    """The program's showing window of that title now, or None."""
    fenetres = [app.getChildAtIndex(i) for i in range(app.childCount)]
    return next((f for f in fenetres if f is not None and _nom(f).strip() == titre and _visible(f)), None)


def fenetre(app, titre, delai=None):
    """The program's showing window of that title: searches within it find only its controls."""
    ok, vu = attendre(lambda: fenetre_montree(app, titre), bool, delai=delai)
    if not ok:
        sys.exit(f"ÉCHEC : fenêtre « {titre} » introuvable parmi {_fenetres(app)}")
    return vu


def montres(racine, nom):
    """The showing controls named `nom`, now."""
    return [n for n in _parcourir(racine) if _nom(n) == nom and _visible(n)]


def trouver_tous(app, nom, nombre, delai=None):
    """The showing controls named `nom`, once there are at least `nombre` of them."""
    return exiger(lambda: montres(app, nom), lambda trouves: len(trouves) >= nombre, f"moins de {nombre} « {nom} »",
                  delai=delai)


def absent(app, nom, delai=None):
    """Waits until no showing control is named `nom`."""
    exiger(lambda: [f"{_nom(n)} ({_role(n)})" for n in montres(app, nom)], lambda restants: not restants,
           f"« {nom} » est toujours là", delai=delai)


def focalises(app):
    """The names of the showing controls that have the keyboard focus."""
    return [_nom(n) for n in _parcourir(app) if _visible(n) and n.getState().contains(pyatspi.STATE_FOCUSED)]


def focus_sur(app, nom, delai=None):
    """Waits until the control named `nom` has the keyboard focus. None once it has it, else the
    names of the controls that had it last."""
    ok, vu = attendre(lambda: focalises(app), lambda noms: nom in noms, delai=delai)
    return None if ok else vu


def active(app, titre, delai=None):
    """Waits until the program's window of that title is the active one, which takes the keys."""

    def voir():
        return [(_nom(f).strip(), f.getState().contains(pyatspi.STATE_ACTIVE)) for f in
                (app.getChildAtIndex(i) for i in range(app.childCount)) if f is not None and _visible(f)]

    exiger(voir, lambda fenetres: (titre, True) in fenetres, f"la fenêtre « {titre} » n'est pas active",
           delai=delai)


def _etendue(noeud, coordonnees=pyatspi.DESKTOP_COORDS):
    e = noeud.queryComponent().getExtents(coordonnees)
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


def _fenetre_de(noeud):
    fen = noeud
    while fen.parent is not None and fen.parent.getRoleName() != "application":
        fen = fen.parent
    return fen


def _motif_titre(titre):
    """xdotool's pattern (an extended regular expression) of exactly that title."""
    return "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", titre) + "$"


def geometrie_x(ident):
    """Where the X server shows a window: x, y, width, height (xwininfo's, which is right for a
    window the window manager framed, where xdotool counts the frame twice)."""
    sortie = subprocess.run(["xwininfo", "-id", str(ident)], capture_output=True, text=True).stdout
    valeurs = dict(ligne.strip().split(":", 1) for ligne in sortie.splitlines() if ":" in ligne)
    return tuple(int(valeurs[cle]) for cle in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def _place_x(fen):
    """Where the X server shows the window of that accessible frame, or None when no single
    window of its title and size is shown: the program may not know yet where the window manager
    put it, and a menu that rolls down is only as high as the X server shows it."""
    titre = _nom(fen)
    if not titre.strip():
        return None
    idents = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", _motif_titre(titre)],
                            capture_output=True, text=True).stdout.split()
    g, h, d, b = _etendue(fen)
    places = []
    for ident in idents:
        try:
            places.append(geometrie_x(ident))
        except (KeyError, ValueError):
            continue
    if len(places) > 1:
        places = [p for p in places if p[2] == d - g] or places
    return places[0] if len(places) == 1 else None


def point_de_clic(noeud):
    """Where a click reaches the control, and whether its window shows it there now: a control of
    its window lies at its place within that window as the X server shows the window; one outside
    (a drop-down list's item) lies where the program put it."""
    x, y = centre(noeud)
    fen = _fenetre_de(noeud)
    g, h, d, b = _etendue(fen)
    if not (g <= x < d and h <= y < b):
        return x, y, True
    place = _place_x(fen)
    if place is None:
        return x, y, True
    fx, fy, fl, fh = place
    dx, dy = x - g, y - h
    return fx + dx, fy + dy, dx < fl and dy < fh


def cliquer(noeud, double=False, delai=None):
    """Clicks the middle of the part in sight of the control, once its window shows it there."""
    x, y, _ = exiger(lambda: point_de_clic(noeud), lambda p: p[2],
                     f"« {_nom(noeud)} » hors de la partie montrée de sa fenêtre", delai=delai)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click"] +
                   (["--repeat", "2"] if double else []) + ["1"], check=True)


def touches(*noms):
    subprocess.run(["xdotool", "key", "--delay", "80", *noms], check=True)


def taper(texte):
    subprocess.run(["xdotool", "type", "--delay", "40", texte], check=True)


def capture(chemin):
    # Screenshots are for looking at afterwards; a machine without ImageMagick takes none.
    if shutil.which("import"):
        subprocess.run(["import", "-window", "root", chemin], check=False)


def fermer_bienvenue(app, delai=None):
    """A fresh user's start shows the welcome window first: closed from the keyboard (Escape) once
    it takes the keys."""
    fenetre(app, "Bienvenue dans Quiltar 2005", delai)
    active(app, "Bienvenue dans Quiltar 2005", delai)
    touches("Escape")
    absent(app, "Bienvenue dans Quiltar 2005")
