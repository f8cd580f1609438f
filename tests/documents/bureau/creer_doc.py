"""A new user's creation of a document from the tool bar: "CREATION DOC" -> "GENERER", the model
Tableaux.QVT, the case DEMO.ZQV through "dossier", "Créer doc.", and MARTIN.ZQV as the second
case folder of the comparison table. Arguments: the folder for screenshots."""

import sys
import time

from accessibles import (absent, application, capture, cliquer, fenetre, fermer_bienvenue, touches, trouver,
                         trouver_tous)

captures = sys.argv[1]
app = application()
fermer_bienvenue(app)

cliquer(trouver(app, "CREATION DOC"))
cliquer(trouver(app, "GENERER"))

# The create-document window: the model with the mouse, then the case folder.
modele = trouver(app, "Tableaux.QVT")
cliquer(modele)
time.sleep(0.5)
capture(f"{captures}/creer-doc.png")
cliquer(trouver(app, "dossier", role="push button"))

# The case chooser: DEMO.ZQV, chosen with the keyboard once the list has the focus.
cliquer(trouver(app, "DEMO.ZQV"))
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
# Its folder is not chosen yet: the user goes to the case folders in the tree.
cliquer(trouver(choix, "Dossiers"))
cliquer(trouver(choix, "MARTIN.ZQV"))
capture(f"{captures}/comparaison-dossier-2.png")
cliquer(trouver(choix, "Choisir ce dossier", role="push button"))
trouver(choix, "MARTIN.ZQV")
cliquer(trouver(choix, "Valider", exact=False))
# The run goes on, then the create-document window closes.
absent(app, "- Générateur de document texte pour win-Kalvo -", delai=180)
print("document demandé")
