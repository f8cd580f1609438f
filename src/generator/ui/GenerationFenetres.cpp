#include "GenerationFenetres.h"

#include "DialogueDocumentQt.h"
#include "foundation/Fondation.h"
#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/majdoc/LiaisonTraitementTexte.h"
#include "shell/habillage/ui/MessagesFenetre.h"

namespace generateur_ui {

ServicesFenetresGeneration& ServicesFenetres() {
    static ServicesFenetresGeneration services;
    return services;
}

pilotes::PilotesTraitementTexte& PilotesFenetres(fondation::Messages& messages,
                                                 fondation::Questions& questions) {
    // The drivers keep the messages and questions they were made with: the program's own, which
    // live as long as it does.
    // Never destroyed: the bridge's library, loaded after them, is torn down first when the
    // program ends, and a document released then would crash the end of the program.
    static DialogueDocumentQt dialogue;
    static pilotes::PilotesProgramme* pilotes = nullptr;
    if (!pilotes)
        pilotes = new pilotes::PilotesProgramme(
            {messages, questions, dialogue, fondation::Fondation().Options, fondation::Fondation().Dossiers});
    return pilotes->Pilotes();
}

fondation::Questions& QuestionsPilotes() {
    static habillage_ui::QuestionsFenetre questions;
    return questions;
}

generateur::ContexteGeneration ContexteDepuisFenetre(fondation::Messages& messages,
                                                     fondation::Questions& questions,
                                                     fondation::Progression& progression) {
    return generateur::ContexteGeneration(fondation::Fondation(), messages, questions, progression,
                                          ServicesFenetres().services);
}

majdoc::ResultatGeneration GenererDepuisFenetre(const majdoc::ParametresGeneration& parametres,
                                                fondation::Messages& messages,
                                                fondation::Questions& questions,
                                                fondation::Progression& progression,
                                                majdoc::AffichageMiseAJour* barreProgress) {
    const ServicesFenetresGeneration& fenetres = ServicesFenetres();
    pilotes::LibreOfficePrive libreOffice(fondation::Fondation().Options);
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

} // namespace generateur_ui
