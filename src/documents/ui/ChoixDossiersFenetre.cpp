#include "ChoixDossiersFenetre.h"

#include "FrmOuvrDoc.h"
#include "foundation/FinSurSignal.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QPointer>

namespace documents_ui {

bool ChoixDossiersFenetre::ChoisirDossiers(std::int16_t& nbDossiers, int& nbDossiersMemes) {
    // Whether the window is needed at all is the generator's to decide. The program ending on a
    // signal asks nothing: the choice is given up, never taken as made, as the window's own close
    // (Escape, the skin's cross) takes it.
    if (fondation::FinSurSignalDemandee()) return false;
    OuvertureOuvrDoc ouverture;
    ouverture.mode = ModeOuvrDoc::Comparaison;
    ouverture.nbDossiers = nbDossiers;
    ouverture.memesDossiers = nbDossiersMemes != 0;
    // Closed by other means than its validation: the counts stay as they are.
    ouverture.valider = [&nbDossiers, &nbDossiersMemes](int nb, int memes) {
        nbDossiers = static_cast<std::int16_t>(nb);
        nbDossiersMemes = memes;
    };
    FrmOuvrDoc* fenetre = habillage_ui::RegistreFenetres::Charger<FrmOuvrDoc>(std::move(ouverture));
    if (!fenetre) return true;
    fondation_ui::PremierPlan(fenetre);
    const QPointer<FrmOuvrDoc> ouverte(fenetre);
    fenetre->exec();
    if (ouverte) habillage_ui::RegistreFenetres::Decharger(ouverte.data());
    // A signal's end closes the window as cancelled, whatever was chosen in it so far.
    return !fondation::FinSurSignalDemandee();
}

} // namespace documents_ui
