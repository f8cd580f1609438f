#!/usr/bin/env python3
"""Checks the layering of src/: every include reaches a library that the including library
links (itself or through what it links), and neither the links nor the includes between
libraries make a cycle.

Each library is declared by its folder's CMakeLists.txt (quiltar_bibliotheque, add_library,
add_executable); a file belongs to the library whose folder (or declared subfolder) holds it.
Breaches already known and not yet mended are listed in tools/couches-connues.txt, one
"<library> -> <library>" a line: they are reported, and fail the check only once mended (so the
list only shrinks). Exit status 1 on any other breach.
"""
import os
import re
import sys

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(RACINE, "src")
CONNUES = os.path.join(RACINE, "tools", "couches-connues.txt")

APPEL = re.compile(r"\b(quiltar_bibliotheque|add_library|add_executable|target_link_libraries)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
MOTS_CLES = {"PUBLIC", "PRIVATE", "INTERFACE", "STATIC", "SHARED", "MODULE", "OBJECT"}


def mots(texte):
    sans_commentaires = re.sub(r"#[^\n]*", "", texte)
    return sans_commentaires.split()


def lire_cmake():
    """Returns (owner of each folder, owner of each named file, links of each target)."""
    dossiers, fichiers, liens, exclus, candidats = {}, {}, {}, set(), []
    for dossier, _, noms in os.walk(SRC):
        if "CMakeLists.txt" not in noms:
            continue
        with open(os.path.join(dossier, "CMakeLists.txt"), encoding="utf-8") as f:
            texte = f.read()
        for appel in APPEL.finditer(re.sub(r"#[^\n]*", "", texte)):
            genre, args = appel.group(1), mots(appel.group(2))
            if not args:
                continue
            nom = args[0]
            if genre == "quiltar_bibliotheque":
                dossiers[dossier] = nom
                mode = None
                for a in args[1:]:
                    if a in ("SOUS_DOSSIERS", "SAUF"):
                        mode = a
                    elif mode == "SOUS_DOSSIERS":
                        dossiers[os.path.join(dossier, a)] = nom
                    elif mode == "SAUF":
                        exclus.add(os.path.join(dossier, a))
                liens.setdefault(nom, set())
            elif genre in ("add_library", "add_executable"):
                liens.setdefault(nom, set())
                for a in args[1:]:
                    if a not in MOTS_CLES and a.endswith(".cpp"):
                        candidats.append((os.path.join(dossier, a), nom))
            else:
                liens.setdefault(nom, set()).update(a for a in args[1:] if a not in MOTS_CLES)
    # A file built on its own belongs to its own target only when its folder's library leaves it
    # out; otherwise (a helper compiled into both) it stays with the folder's library.
    for chemin, nom in candidats:
        if chemin in exclus or os.path.dirname(chemin) not in dossiers:
            fichiers[chemin] = nom
    return dossiers, fichiers, liens


def proprietaire(chemin, dossiers, fichiers):
    if chemin in fichiers:
        return fichiers[chemin]
    # A header beside a file built on its own (a plugin's source) belongs with it.
    base = os.path.splitext(chemin)[0] + ".cpp"
    if base in fichiers:
        return fichiers[base]
    return dossiers.get(os.path.dirname(chemin))


def fermeture(liens):
    atteints = {}

    def visiter(nom, pile):
        if nom in atteints:
            return atteints[nom]
        if nom in pile:
            return set()
        pile.add(nom)
        resultat = set()
        for d in liens.get(nom, ()):
            resultat.add(d)
            resultat |= visiter(d, pile)
        pile.discard(nom)
        atteints[nom] = resultat
        return resultat

    for nom in liens:
        visiter(nom, set())
    return atteints


def cycles(graphe):
    """Strongly connected components of more than one node (Tarjan)."""
    index, bas, pile, sur_pile, composantes = {}, {}, [], set(), []
    compteur = [0]

    def relier(v):
        index[v] = bas[v] = compteur[0]
        compteur[0] += 1
        pile.append(v)
        sur_pile.add(v)
        for w in sorted(graphe.get(v, ())):
            if w not in index:
                relier(w)
                bas[v] = min(bas[v], bas[w])
            elif w in sur_pile:
                bas[v] = min(bas[v], index[w])
        if bas[v] == index[v]:
            composante = []
            while True:
                w = pile.pop()
                sur_pile.discard(w)
                composante.append(w)
                if w == v:
                    break
            if len(composante) > 1:
                composantes.append(sorted(composante))

    for v in sorted(graphe):
        if v not in index:
            relier(v)
    return composantes


def main():
    dossiers, fichiers, liens = lire_cmake()
    atteints = fermeture(liens)
    internes = set(liens)
    breches = {}  # (from, to) -> first place seen
    inclusions = {}
    for dossier, _, noms in os.walk(SRC):
        for n in sorted(noms):
            if not n.endswith((".cpp", ".h")):
                continue
            chemin = os.path.join(dossier, n)
            de = proprietaire(chemin, dossiers, fichiers)
            if de is None:
                continue
            with open(chemin, encoding="utf-8", errors="replace") as f:
                texte = f.read()
            for m in INCLUDE.finditer(texte):
                # As the compiler does: beside the file first, then from src/.
                cible = os.path.normpath(os.path.join(dossier, m.group(1)))
                if not os.path.exists(cible):
                    cible = os.path.join(SRC, m.group(1))
                if not os.path.exists(cible):
                    continue
                vers = proprietaire(cible, dossiers, fichiers)
                if vers is None or vers == de:
                    continue
                inclusions.setdefault(de, set()).add(vers)
                if vers not in atteints.get(de, set()):
                    ligne = texte.count("\n", 0, m.start()) + 1
                    breches.setdefault((de, vers), f"{os.path.relpath(chemin, RACINE)}:{ligne}")

    connues = set()
    if os.path.exists(CONNUES):
        with open(CONNUES, encoding="utf-8") as f:
            for ligne in f:
                ligne = ligne.split("#", 1)[0].strip()
                if "->" in ligne:
                    de, vers = (x.strip() for x in ligne.split("->", 1))
                    connues.add((de, vers))

    echec = False
    for (de, vers), lieu in sorted(breches.items()):
        if (de, vers) in connues:
            print(f"connu : {de} inclut {vers} sans le lier ({lieu})")
        else:
            print(f"ERREUR : {de} inclut {vers} sans le lier ({lieu})")
            echec = True
    for de, vers in sorted(connues - set(breches)):
        print(f"ERREUR : {de} -> {vers} est réparé : retirez-le de tools/couches-connues.txt")
        echec = True
    liens_internes = {k: {d for d in v if d in internes} for k, v in liens.items()}
    for composante in cycles(liens_internes):
        print("ERREUR : les liens forment un cycle : " + " -> ".join(composante))
        echec = True
    for composante in cycles(inclusions):
        # With acyclic links, an include cycle needs a breach: it is known when that breach is.
        membres = set(composante)
        if any(de in membres and vers in membres for de, vers in connues & set(breches)):
            print("connu : les inclusions forment un cycle : " + " -> ".join(composante))
        else:
            print("ERREUR : les inclusions forment un cycle : " + " -> ".join(composante))
            echec = True
    print(f"{len(internes)} bibliothèques, {sum(len(v) for v in inclusions.values())} dépendances par inclusion.")
    return 1 if echec else 0


if __name__ == "__main__":
    sys.exit(main())
