"""A new user's creation of a document from the tool bar: "CREATION DOC" -> "GENERER", the model
Tableaux.QVT, the case DEMO.ZQV through "dossier", "Créer doc.", and MARTIN.ZQV as the second
case folder of the comparison table. Arguments: the folder for screenshots."""

import sys

import pyatspi
from accessibles import (absent, active, apercu, application, attendre, capture, cliquer, exiger, fenetre,
                         fermer_bienvenue, montres, touches, trouver, trouver_tous)

captures = sys.argv[1]
app = application()
fermer_bienvenue(app)


def etat(noeud, *etats):
    return all(noeud.getState().contains(e) for e in etats)


cliquer(trouver(app, "CREATION DOC"))
cliquer(trouver(fenetre(app, "Création doc"), "GENERER"))

# The create-document window: the model with the mouse, then the case folder.
creation = fenetre(app, "Création d'un document")
# Clicked again while it is not chosen: a list still being filled misses a click.
modele = trouver(creation, "Tableaux.QVT")
exiger(lambda: etat(modele, pyatspi.STATE_SELECTED), bool, "le modèle Tableaux.QVT n'est pas choisi",
       action=lambda: cliquer(modele), intervalle=3)
capture(f"{captures}/creer-doc.png")
cliquer(trouver(creation, "dossier", role="push button"))

# The case chooser: DEMO.ZQV, chosen with the keyboard once the list has the focus.
demo = trouver(app, "DEMO.ZQV")
exiger(lambda: etat(demo, pyatspi.STATE_SELECTED, pyatspi.STATE_FOCUSED), bool, "DEMO.ZQV n'est pas choisi",
       action=lambda: cliquer(demo), intervalle=3)
active(app, "Sélection d'un dossier Kalvo")
capture(f"{captures}/choix-dossier.png")
touches("Return")
# "Choisir le répertoire du dossier "DEMO.ZQV" comme répertoire de destination ?"
cliquer(trouver(app, "Oui", role="push button"))
absent(app, "- Sélection d'un dossier win-Kalvo -")

cliquer(trouver(app, "Créer doc.", role="push button", exact=False))

# The comparison table asks for its case folders: the second one is MARTIN.ZQV.
trouver(app, "Résumé")
capture(f"{captures}/comparaison.png")
# "Choix" on the second row opens the tab of the second case folder.
cliquer(trouver_tous(app, "Choix", 2)[1])
choix = fenetre(app, "Sélection des dossiers Kalvo à comparer dans un tableau")
# Its folder is not chosen yet: the chooser opens on Kalvo's case folders, "Dossier" beside Quiltar.
ok, _ = attendre(lambda: montres(choix, "MARTIN.ZQV"), bool)
if not ok:
    sys.exit(f"ÉCHEC : « MARTIN.ZQV » absent des dossiers de Kalvo ; vu : {apercu(choix)}")
cliquer(trouver(choix, "MARTIN.ZQV"))
capture(f"{captures}/comparaison-dossier-2.png")
cliquer(trouver(choix, "Choisir ce dossier", role="push button"))
trouver(choix, "MARTIN.ZQV")
cliquer(trouver(choix, "Valider", exact=False))
# The run goes on, then the create-document window closes.
absent(app, "- Générateur de document texte pour win-Kalvo -", delai=180)
print("document demandé")
