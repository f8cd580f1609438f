#!/usr/bin/env python3
"""Checks the layering of src/: every include reaches a library that the including library
links (itself or through what it links), and neither the links nor the includes between
libraries make a cycle. A window looked up by its name in the registry counts as an include of
the library that declares it.

Each library is declared by its folder's CMakeLists.txt (quiltar_bibliotheque, add_library,
add_executable); a file belongs to the library whose folder (or declared subfolder) holds it.
The table of floors below gives each library its floor (one above the highest it links), its
folder and its namespace: every header under the folder declares in that namespace, and
CONVENTIONS.md shows the table as `--etages` prints it.
Breaches already known and not yet mended are listed in tools/couches-connues.txt, one
"<library> -> <library>" a line, and headers not yet in their namespace in
tools/espaces-connus.txt: they are reported, and fail the check only once mended (so the lists
only shrink). Exit status 1 on any other breach.
"""
import os
import re
import sys

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The tree to check: this one, or the one given by --racine (the check's own tests plant faults
# in a copy).
if "--racine" in sys.argv:
    RACINE = os.path.abspath(sys.argv[sys.argv.index("--racine") + 1])
SRC = os.path.join(RACINE, "src")
CONNUES = os.path.join(RACINE, "tools", "couches-connues.txt")
ESPACES_CONNUS = os.path.join(RACINE, "tools", "espaces-connus.txt")
CONVENTIONS = os.path.join(RACINE, "CONVENTIONS.md")
DEBUT_ETAGES = "<!-- étages : python3 tools/couches.py --etages -->"
FIN_ETAGES = "<!-- fin des étages -->"
RECHERCHE_FENETRE = re.compile(
    r'RegistreFenetres::(?:Trouver|Existe|Charger|Decharger)\s*\(\s*(?:QStringLiteral\s*\(\s*)?u?"(\w+)"')
CLASSE = re.compile(r"^\s*class\s+(\w+)\b[^;{]*\{", re.M)

# The libraries from the ground floor up: (floor, target, folder, namespace, what it holds). A
# library links only libraries of lower floors; the headers under its folder declare in its
# namespace. CONVENTIONS.md's "Layout" prints this table (`--etages`), checked to be the same.
ETAGES = [
    (0, "quiltar_foundation", "src/foundation", "fondation",
     "files, options, the case folder, messages' interfaces"),
    (1, "quiltar_pilotes", "src/foundation/pilotes", "pilotes",
     "the word processors' drivers and the UNO bridge's interface"),
    (1, "quiltar_rtf", "src/rtf", "rtf", "RTF text, the fonts and colours of generated tables"),
    (1, "quiltar_habillage", "src/shell/habillage", "habillage",
     "the skin file, the title zones, the roll-down menus' table and steps"),
    (2, "quiltar_majdoc", "src/generator/majdoc", "majdoc",
     "the generator's link with the word processor: update run, end of a run, opening"),
    (1, "quiltar_table_models", "src/table_models", "modeles_tableaux",
     "table models, their library, formulas and cell definitions"),
    (3, "quiltar_generator", "src/generator", "generateur",
     "the generator: codes, run context, values, tables, pictures"),
    (2, "quiltar_insertion", "src/insertion", "insertion", "typing codes at the cursor"),
    (4, "quiltar_graph_models", "src/graph_models", "modeles_graphiques",
     "graph models, their library and the chart's drawing"),
    (4, "quiltar_tables_crops", "src/tables_crops", "tableaux_cultures", "the crop tables"),
    (4, "quiltar_tables_invest", "src/tables_invest", "tableaux_invest",
     "the investment, grant and loan tables"),
    (5, "quiltar_documents", "src/documents", "documents",
     "the documents' folders, models' transfer"),
    (5, "quiltar_shell", "src/shell", "programme",
     "start-up, the command line, the program's services"),
    (2, "quiltar_foundation_ui", "src/foundation/ui", "fondation_ui",
     "windows' shared helpers: accessibility, tab order, file choosers"),
    (3, "quiltar_habillage_ui", "src/shell/habillage/ui", "habillage_ui",
     "the skinned window, its buttons, menus and message windows"),
    (4, "quiltar_generator_ui", "src/generator/ui", "generateur_ui",
     "the generation's windows: create a document, gauges, choices"),
    (5, "quiltar_graph_models_ui", "src/graph_models/ui", "modeles_graphiques_ui",
     "the graph editor"),
    (6, "quiltar_insertion_ui", "src/insertion/ui", "insertion_ui",
     "the INSERTION menu and its dialogs"),
    (6, "quiltar_documents_ui", "src/documents/ui", "documents_ui",
     "the DOCUMENT menu's windows"),
    (6, "quiltar_table_models_ui", "src/table_models/ui", "modeles_tableaux_ui",
     "the table editor and its cell dialogs"),
    (7, "quiltar_shell_ui", "src/shell/ui", "programme_ui",
     "the tool bar, its menus, the welcome and option windows"),
]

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


def sans_commentaires_ni_textes(texte):
    """The text with its comments, literals and preprocessor lines blanked, lines kept."""
    motif = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)

    def blanc(m):
        t = m.group(0)
        if t.startswith("//") or t.startswith("/*"):
            return re.sub(r"[^\n]", " ", t)
        return '""'

    texte = motif.sub(blanc, texte)
    return re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", "", texte, flags=re.M)


DECLARATION_AVANCEE = re.compile(r"^(?:template\s*<[^;{]*>\s*)?(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+[\w:]+\s*(?::\s*[\w:\s]+)?;$", re.S)
PERMIS_GLOBAL = re.compile(r"^(Q_DECLARE_\w+|Q_DECLARE_METATYPE)\s*\(")


def ligne_de(texte, debut):
    """The line (from 0) of the first character after `debut` that is not blank."""
    m = re.compile(r"\S").search(texte, debut)
    return texte.count("\n", 0, m.start() if m else debut)


def elements_globaux(texte):
    """The declarations at file scope: (text, line, body or None) for each."""
    elements, debut, i, n = [], 0, 0, len(texte)
    while i < n:
        c = texte[i]
        if c == ";":
            elements.append((texte[debut:i + 1].strip(), ligne_de(texte, debut), None))
            debut = i + 1
        elif c == "{":
            profondeur, j = 1, i + 1
            while j < n and profondeur:
                profondeur += {"{": 1, "}": -1}.get(texte[j], 0)
                j += 1
            tete = texte[debut:i].strip()
            corps = texte[i + 1:j - 1]
            k = j
            while k < n and texte[k] in " \t\n":
                k += 1
            if tete.startswith("namespace") or tete.startswith("extern"):
                fin = j
            else:
                # A class or an enum ends at its semicolon; a function at its brace.
                fin = texte.find(";", j) + 1 if not re.search(r"\)\s*(const|noexcept|override|->[^{]*)?\s*$", tete) else j
                if fin <= 0:
                    fin = j
            elements.append((texte[debut:fin].strip() if not tete.startswith("namespace") else tete,
                             ligne_de(texte, debut), corps))
            i = fin - 1
            debut = fin
        i += 1
    reste = texte[debut:].strip()
    if reste:
        elements.append((reste, ligne_de(texte, debut), None))
    return [e for e in elements if e[0] and e[0] != ";"]


def hors_espace(chemin, espace):
    """The first line of `chemin` that declares at file scope outside `espace`, or None."""
    with open(chemin, encoding="utf-8", errors="replace") as f:
        texte = sans_commentaires_ni_textes(f.read())
    for tete, ligne, corps in elements_globaux(texte):
        if tete.startswith("namespace"):
            nom = tete[len("namespace"):].strip()
            if nom == espace or nom.startswith(espace + "::"):
                continue
            # Another library's names announced ahead, nothing defined.
            if corps is not None and all(DECLARATION_AVANCEE.match(d) for d, _, c in elements_globaux(corps)
                                         if c is None):
                if all(c is None for _, _, c in elements_globaux(corps)):
                    continue
            return ligne + 1
        if DECLARATION_AVANCEE.match(tete) or PERMIS_GLOBAL.match(tete):
            continue
        if re.match(r"^template\s*<\s*>\s*struct\s+std::", tete):
            continue
        return ligne + 1
    return None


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


def texte_etages():
    """The libraries from the ground floor up, as CONVENTIONS.md's "Layout" shows them."""
    lignes = []
    for etage, cible, dossier, espace, role in sorted(ETAGES, key=lambda e: (e[0], e[2])):
        lignes.append(f"  - {etage} `{dossier}` (`{cible}`, namespace `{espace}`): {role}")
    return "\n".join(lignes)


def lire_liste(chemin):
    if not os.path.exists(chemin):
        return []
    with open(chemin, encoding="utf-8") as f:
        return [l.split("#", 1)[0].strip() for l in f if l.split("#", 1)[0].strip()]


def verifier_etages(dossiers, liens):
    """Errors of the table against CMake: a library missing, a folder wrong, a link not down."""
    erreurs = []
    table = {cible: (etage, dossier, espace) for etage, cible, dossier, espace, _ in ETAGES}
    espaces = [e[3] for e in ETAGES]
    for espace in sorted({e for e in espaces if espaces.count(e) > 1}):
        erreurs.append(f"le namespace {espace} sert à plusieurs bibliothèques")
    cmake = {}
    for dossier, nom in dossiers.items():
        cmake.setdefault(nom, []).append(os.path.relpath(dossier, RACINE))
    for nom in sorted(set(cmake) - set(table)):
        erreurs.append(f"{nom} n'est pas dans la table des étages de tools/couches.py")
    for nom, (etage, dossier, _) in sorted(table.items()):
        if nom not in cmake:
            erreurs.append(f"{nom} est dans la table des étages mais CMake ne le déclare pas")
            continue
        if dossier != min(cmake[nom], key=len):
            erreurs.append(f"{nom} est déclaré dans {min(cmake[nom], key=len)}, la table dit {dossier}")
        dessous = [table[d][0] for d in liens.get(nom, ()) if d in table]
        attendu = 1 + max(dessous) if dessous else 0
        if etage != attendu:
            erreurs.append(f"{nom} est à l'étage {attendu} d'après ce qu'il lie, la table dit {etage}")
    return erreurs


def verifier_conventions():
    with open(CONVENTIONS, encoding="utf-8") as f:
        texte = f.read()
    debut, fin = texte.find(DEBUT_ETAGES), texte.find(FIN_ETAGES)
    if debut < 0 or fin < debut:
        return [f"CONVENTIONS.md n'a plus les marques {DEBUT_ETAGES} et {FIN_ETAGES}"]
    if texte[debut + len(DEBUT_ETAGES):fin].strip("\n") != texte_etages():
        return ["la liste des étages de CONVENTIONS.md n'est plus celle de tools/couches.py : "
                "python3 tools/couches.py --conventions l'y recopie"]
    return []


def verifier_espaces(dossiers):
    """Headers outside their library's namespace, against the list of those not yet moved."""
    espace_de = {cible: espace for _, cible, _, espace, _ in ETAGES}
    connus = set(lire_liste(ESPACES_CONNUS))
    erreurs, restants = [], set()
    for dossier, _, noms in os.walk(SRC):
        nom = dossiers.get(dossier)
        if nom not in espace_de:
            continue
        for n in sorted(noms):
            if not n.endswith(".h"):
                continue
            chemin = os.path.join(dossier, n)
            relatif = os.path.relpath(chemin, RACINE)
            ligne = hors_espace(chemin, espace_de[nom])
            if ligne is None:
                if relatif in connus:
                    erreurs.append(f"{relatif} est dans son namespace : retirez-le de tools/espaces-connus.txt")
            elif relatif in connus:
                restants.add(relatif)
            else:
                erreurs.append(f"{relatif}:{ligne} déclare hors du namespace {espace_de[nom]} de sa bibliothèque")
    for relatif in sorted(connus - restants):
        if not os.path.exists(os.path.join(RACINE, relatif)):
            erreurs.append(f"{relatif} n'existe plus : retirez-le de tools/espaces-connus.txt")
    return erreurs, len(restants)


def main():
    if "--etages" in sys.argv:
        print(texte_etages())
        return 0
    if "--conventions" in sys.argv:
        with open(CONVENTIONS, encoding="utf-8") as f:
            texte = f.read()
        debut, fin = texte.find(DEBUT_ETAGES) + len(DEBUT_ETAGES), texte.find(FIN_ETAGES)
        with open(CONVENTIONS, "w", encoding="utf-8") as f:
            f.write(texte[:debut] + "\n" + texte_etages() + "\n" + texte[fin:])
    dossiers, fichiers, liens = lire_cmake()
    atteints = fermeture(liens)
    internes = set(liens)
    breches = {}  # (from, to) -> first place seen
    inclusions = {}
    # A window looked up by its name in the registry is reached as surely as by an include.
    fenetres = {}
    for dossier, _, noms in os.walk(SRC):
        for n in noms:
            if n.endswith(".h"):
                chemin = os.path.join(dossier, n)
                with open(chemin, encoding="utf-8", errors="replace") as f:
                    for m in CLASSE.finditer(f.read()):
                        fenetres.setdefault(m.group(1), proprietaire(chemin, dossiers, fichiers))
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
            for m in RECHERCHE_FENETRE.finditer(texte):
                vers = fenetres.get(m.group(1))
                if vers is None or vers == de or vers in atteints.get(de, set()):
                    continue
                ligne = texte.count("\n", 0, m.start()) + 1
                breches.setdefault((de, vers), f"{os.path.relpath(chemin, RACINE)}:{ligne}, la fenêtre {m.group(1)}")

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
        verbe = "cherche une fenêtre de" if ", la fenêtre " in lieu else "inclut"
        if (de, vers) in connues:
            print(f"connu : {de} {verbe} {vers} sans le lier ({lieu})")
        else:
            print(f"ERREUR : {de} {verbe} {vers} sans le lier ({lieu})")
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
    # A library links what it uses: a link to a library none of its files includes is a fault,
    # since it hides where the includes really come from.
    table = {e[1] for e in ETAGES}
    for de in sorted(table):
        for vers in sorted(liens.get(de, set()) & table):
            if vers not in inclusions.get(de, set()):
                print(f"ERREUR : {de} lie {vers} sans rien en inclure")
                echec = True
    for erreur in verifier_etages(dossiers, liens) + verifier_conventions():
        print("ERREUR : " + erreur)
        echec = True
    erreurs, restants = verifier_espaces(dossiers)
    for erreur in erreurs:
        print("ERREUR : " + erreur)
        echec = True
    print(f"{restants} en-têtes pas encore dans le namespace de leur bibliothèque (tools/espaces-connus.txt).")
    print(f"{len(internes)} bibliothèques, {sum(len(v) for v in inclusions.values())} dépendances par inclusion.")
    return 1 if echec else 0


if __name__ == "__main__":
    sys.exit(main())
