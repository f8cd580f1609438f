#!/usr/bin/env python3
"""The layering check finds what it must: each case plants one fault in a copy of the tree."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COUCHES = os.path.join(RACINE, "tools", "couches.py")


class Couches(unittest.TestCase):
    def setUp(self):
        self.dossier = tempfile.mkdtemp()
        shutil.copytree(os.path.join(RACINE, "src"), os.path.join(self.dossier, "src"))
        os.mkdir(os.path.join(self.dossier, "tools"))
        for nom in ("couches-connues.txt", "espaces-connus.txt"):
            shutil.copy(os.path.join(RACINE, "tools", nom), os.path.join(self.dossier, "tools"))
        shutil.copy(os.path.join(RACINE, "CONVENTIONS.md"), self.dossier)

    def tearDown(self):
        shutil.rmtree(self.dossier)

    def ecrire(self, relatif, texte, ajout=False):
        with open(os.path.join(self.dossier, relatif), "a" if ajout else "w", encoding="utf-8") as f:
            f.write(texte)

    def lire(self, relatif):
        with open(os.path.join(self.dossier, relatif), encoding="utf-8") as f:
            return f.read()

    def verifier(self):
        fini = subprocess.run([sys.executable, COUCHES, "--racine", self.dossier], capture_output=True,
                              text=True)
        return fini.returncode, fini.stdout

    def test_arbre_tel_quel(self):
        etat, sortie = self.verifier()
        self.assertEqual(etat, 0, sortie)

    def test_fautes_plantees(self):
        cas = [
            ("un en-tête hors du namespace de sa bibliothèque",
             lambda: self.ecrire("src/rtf/Plante.h", "#pragma once\n\n// A stray.\nint Plante();\n"),
             "src/rtf/Plante.h:4 déclare hors du namespace rtf"),
            ("un en-tête qui n'en déclare qu'une partie dans son namespace",
             lambda: self.ecrire("src/rtf/Plante.h",
                                 "#pragma once\nclass QString;\nnamespace rtf {\nint Dedans();\n}\n"
                                 "inline int Dehors() { return 0; }\n"),
             "src/rtf/Plante.h:6 déclare hors du namespace rtf"),
            ("la barre d'outils cherchée par son nom dans l'habillage des fenêtres",
             lambda: self.ecrire("src/shell/habillage/ui/Plante.cpp",
                                 '#include "shell/habillage/ui/RegistreFenetres.h"\n'
                                 'void Plante() { RegistreFenetres::Trouver(QStringLiteral("frmBarre")); }\n'),
             "quiltar_habillage_ui cherche une fenêtre de quiltar_shell_ui sans le lier "
             "(src/shell/habillage/ui/Plante.cpp:2, la fenêtre frmBarre)"),
            ("la barre d'outils cherchée par son nom sous le programme",
             lambda: self.ecrire("src/shell/habillage/Plante.cpp",
                                 'void Plante() { RegistreFenetres::Trouver(u"frmBarre"); }\n'),
             "quiltar_habillage cherche une fenêtre de quiltar_shell_ui sans le lier "
             "(src/shell/habillage/Plante.cpp:1, la fenêtre frmBarre)"),
            ("une inclusion d'un étage plus haut",
             lambda: self.ecrire("src/rtf/Plante.cpp", '#include "generator/Tableaux.h"\n'),
             "quiltar_rtf inclut quiltar_generator sans le lier"),
            ("une liste des étages qui n'est plus celle de la table",
             lambda: self.ecrire("CONVENTIONS.md", self.lire("CONVENTIONS.md").replace("(`quiltar_rtf`",
                                                                                     "(`quiltar_texte`")),
             "la liste des étages de CONVENTIONS.md n'est plus celle de tools/couches.py"),
            ("un lien vers le haut qui change l'étage",
             lambda: self.ecrire("src/rtf/CMakeLists.txt",
                                 "target_link_libraries(quiltar_rtf PUBLIC quiltar_pilotes)\n", ajout=True),
             "quiltar_rtf est à l'étage 2 d'après ce qu'il lie, la table dit 1"),
            ("un en-tête réparé encore dans la liste",
             lambda: self.ecrire("tools/espaces-connus.txt", "src/foundation/ui/OngletsClavier.h\n", ajout=True),
             "src/foundation/ui/OngletsClavier.h est dans son namespace : retirez-le"),
        ]
        for nom, planter, attendu in cas:
            with self.subTest(nom):
                self.tearDown()
                self.setUp()
                planter()
                etat, sortie = self.verifier()
                self.assertEqual(etat, 1, sortie)
                self.assertIn(attendu, sortie)


if __name__ == "__main__":
    unittest.main()
