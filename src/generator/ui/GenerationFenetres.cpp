#include "GenerationFenetres.h"

#include "DialogueDocumentQt.h"
#include "foundation/Fondation.h"
#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/majdoc/LiaisonTraitementTexte.h"

#include <memory>

ServicesFenetresGeneration& ServicesFenetres() {
    static ServicesFenetresGeneration services;
    return services;
}

PilotesTraitementTexte& PilotesFenetres(Messages& messages, Questions& questions) {
    // The drivers keep the messages and questions they were made with: the program's own, which
    // live as long as it does.
    static DialogueDocumentQt dialogue;
    static std::unique_ptr<PilotesProgramme> pilotes;
    if (!pilotes) pilotes = std::make_unique<PilotesProgramme>(messages, questions, dialogue);
    return pilotes->Pilotes();
}

ResultatGeneration GenererDepuisFenetre(const ParametresGeneration& parametres, Messages& messages,
                                        Questions& questions, Progression& progression,
                                        AffichageMiseAJour* barreProgress) {
    const ServicesFenetresGeneration& fenetres = ServicesFenetres();
    LibreOfficePrive libreOffice;
    LiaisonTraitementTexte liaison(PilotesFenetres(messages, questions), libreOffice, AffichageDisponible());
    liaison.barreProgress = barreProgress;
    liaison.messageBarre = fenetres.messageBarre;
    liaison.ouvrirChoixEditeur = fenetres.choixEditeur;
    ContexteGeneration contexte(Fondation(), messages, questions, progression, fenetres.services);
    contexte.liaison = &liaison;
    if (fenetres.choixDossiers) contexte.choixDossiers = fenetres.choixDossiers;
    return GenererDocument(parametres, contexte);
}
