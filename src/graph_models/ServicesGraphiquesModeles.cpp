#include "ServicesGraphiquesModeles.h"

#include "ImageGraphique.h"
#include "foundation/DossierKalvo.h"
#include "generator/ContexteGeneration.h"

QImage ServicesGraphiquesModeles::ImageGraphique(const QString& code, ContexteGeneration& contexte) {
    QString nettoye = code;
    // The run's study years: a PDE has its own.
    const EnregistrementDossier& identite = contexte.InfoDossier();
    const DossierGraphique dossier{CheminDossierSelection(contexte.etat, 0),
                                   {identite.NbAnEtude, identite.PremiereAnnee}};
    return GraphiqueVersImage(nettoye, dossier, hasard_, contexte.messages);
}
