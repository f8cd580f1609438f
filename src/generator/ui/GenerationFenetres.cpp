#include "GenerationFenetres.h"

#include "DialogueDocumentQt.h"
#include "foundation/Fondation.h"
#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/majdoc/LiaisonTraitementTexte.h"
#include "shell/habillage/ui/MessagesFenetre.h"

ServicesFenetresGeneration& ServicesFenetres() {
    static ServicesFenetresGeneration services;
    return services;
}

pilotes::PilotesTraitementTexte& PilotesFenetres(Messages& messages, Questions& questions) {
    // The drivers keep the messages and questions they were made with: the program's own, which
    // live as long as it does.
    // Never destroyed: the bridge's library, loaded after them, is torn down first when the
    // program ends, and a document released then would crash the end of the program.
    static DialogueDocumentQt dialogue;
    static pilotes::PilotesProgramme* pilotes = nullptr;
    if (!pilotes)
        pilotes = new pilotes::PilotesProgramme(
            {messages, questions, dialogue, Fondation().Options, Fondation().Dossiers});
    return pilotes->Pilotes();
}

Questions& QuestionsPilotes() {
    static QuestionsFenetre questions;
    return questions;
}

generateur::ContexteGeneration ContexteDepuisFenetre(Messages& messages, Questions& questions,
                                                     Progression& progression) {
    return generateur::ContexteGeneration(Fondation(), messages, questions, progression,
                                          ServicesFenetres().services);
}

majdoc::ResultatGeneration GenererDepuisFenetre(const majdoc::ParametresGeneration& parametres,
                                                Messages& messages, Questions& questions,
                                                Progression& progression,
                                                majdoc::AffichageMiseAJour* barreProgress) {
    const ServicesFenetresGeneration& fenetres = ServicesFenetres();
    pilotes::LibreOfficePrive libreOffice(Fondation().Options);
    majdoc::LiaisonTraitementTexte liaison(PilotesFenetres(messages, questions), libreOffice,
                                           majdoc::AffichageDisponible());
    liaison.barreProgress = barreProgress;
    liaison.fermerMenuMiseAJour = fenetres.fermerMenuMiseAJour;
    liaison.ouvrirChoixEditeur = fenetres.choixEditeur;
    generateur::ContexteGeneration contexte = ContexteDepuisFenetre(messages, questions, progression);
    contexte.liaison = &liaison;
    if (fenetres.choixDossiers) contexte.choixDossiers = fenetres.choixDossiers;
    return generateur::GenererDocument(parametres, contexte);
}
