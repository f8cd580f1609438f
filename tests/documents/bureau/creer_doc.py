"""A new user's creation of a document from the tool bar: "CREATION DOC" -> "GENERER", the model
Tableaux.QVT, the case DEMO.ZQV through "dossier", "Créer doc.", and MARTIN.ZQV as the second
case folder of the comparison table. Arguments: the folder for screenshots."""

import sys
import time

from accessibles import absent, application, capture, cliquer, touches, trouver

captures = sys.argv[1]
app = application()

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
absent(app, "DEMO.ZQV")

cliquer(trouver(app, "Créer doc.", role="push button", exact=False))

# The comparison table asks for its case folders: the second one is MARTIN.ZQV.
trouver(app, "Résumé")
capture(f"{captures}/comparaison.png")
choix = trouver(app, "Choix", role="push button")
cliquer(trouver(app, "Dossier 2", role="page tab"))
cliquer(trouver(app, "MARTIN.ZQV"))
cliquer(trouver(app, "Sélectionner", role="push button", exact=False))
cliquer(trouver(app, "Valider", role="push button", exact=False))
print("document demandé")
