#include "ChoixDossiersFenetre.h"

#include "FrmOuvrDoc.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QPointer>

void ChoixDossiersFenetre::ChoisirDossiers(std::int16_t& nbDossiers, int& nbDossiersMemes) {
    // Whether the window is needed at all is the generator's to decide.
    FrmOuvrDoc* fenetre = RegistreFenetres::Charger<FrmOuvrDoc>();
    if (!fenetre) return;
    PremierPlan(fenetre);
    fenetre->PreparerComparaison(nbDossiers, nbDossiersMemes);
    const QPointer<FrmOuvrDoc> ouverte(fenetre);
    fenetre->exec();
    // Closed by other means than its validation: the counts stay as they are.
    if (ouverte) RegistreFenetres::Decharger(ouverte.data());
}
