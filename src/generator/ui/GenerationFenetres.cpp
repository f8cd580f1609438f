/*
 * Gives windows what they need to run a document generation: program-wide messages and questions,
 * one shared set of word-processor drivers, and the assembly of a run. The messages and questions
 * forward each call to a short-lived window object built over the current default owner. A run
 * takes the drivers, a LibreOffice instance of its own and the callbacks held in
 * `ServicesFenetres()`, joins them in a link, attaches that link to a fresh context and hands both
 * parameters and context to `GenererDocument`.
 */
#include "GenerationFenetres.h"

#include "DialogueDocumentQt.h"
#include "foundation/Fondation.h"
#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/majdoc/LiaisonTraitementTexte.h"
#include "shell/habillage/ui/MessagesFenetre.h"

namespace generateur_ui {

// One instance for the whole program, handed out by reference, so callbacks set by one caller are
// seen by the runs started afterwards.
ServicesFenetresGeneration& ServicesFenetres() {
    static ServicesFenetresGeneration services;
    return services;
}

namespace {

// The tool bar is looked up at each message: it is built after the drivers may be, and the
// command line's modes build it hidden.
class MessagesDuProgramme : public fondation::Messages {
public:
    void AfficherBulle(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                       Style style) override {
        habillage_ui::MessagesFenetre(habillage_ui::ProprietaireParDefaut())
            .AfficherBulle(ligne1, ligne2, ligne3, style);
    }
    void AfficherExplication(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                             const fondation::CodeExplique& explique) override {
        habillage_ui::MessagesFenetre(habillage_ui::ProprietaireParDefaut())
            .AfficherExplication(ligne1, ligne2, ligne3, explique);
    }
    void BoiteMessage(const QString& texte, const QString& titre, Icone icone) override {
        habillage_ui::MessagesFenetre(habillage_ui::ProprietaireParDefaut())
            .BoiteMessage(texte, titre, icone);
    }
};

class QuestionsDuProgramme : public fondation::Questions {
public:
    fondation::Reponse Demander(const QString& texte, const QString& titre, Boutons boutons,
                                fondation::Reponse parDefaut, Icone icone) override {
        return habillage_ui::QuestionsFenetre(habillage_ui::ProprietaireParDefaut())
            .Demander(texte, titre, boutons, parDefaut, icone);
    }
};

} // namespace

fondation::Messages& MessagesProgramme() {
    static MessagesDuProgramme messages;
    return messages;
}

fondation::Questions& QuestionsProgramme() {
    static QuestionsDuProgramme questions;
    return questions;
}

pilotes::PilotesTraitementTexte& PilotesFenetres() {
    // Never destroyed: the bridge's library, loaded after them, is torn down first when the
    // program ends, and a document released then would crash the end of the program.
    static DialogueDocumentQt dialogue;
    // Filled by the first call and reused by the later ones, so the drivers keep the messages,
    // questions, options and folders they were given then.
    static pilotes::PilotesProgramme* pilotes = nullptr;
    if (!pilotes)
        pilotes =
            new pilotes::PilotesProgramme({MessagesProgramme(), QuestionsProgramme(), dialogue,
                                           fondation::Fondation().Options, fondation::Fondation().Dossiers});
    return pilotes->Pilotes();
}

// The link is left for the caller to attach: `GenererDepuisFenetre` does so, and other work can
// use the context without one.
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
    // Declared before the link and the context, and so destroyed after them: the link is built on
    // it, and the context points to the link.
    pilotes::LibreOfficePrive libreOffice(fondation::Fondation().Options);
    majdoc::LiaisonTraitementTexte liaison(PilotesFenetres(), libreOffice, majdoc::AffichageDisponible());
    liaison.barreProgress = barreProgress;
    liaison.fermerMenuMiseAJour = fenetres.fermerMenuMiseAJour;
    liaison.ouvrirChoixEditeur = fenetres.choixEditeur;
    generateur::ContexteGeneration contexte = ContexteDepuisFenetre(messages, questions, progression);
    // The context holds the address of a local, so it must not be kept beyond this call.
    contexte.liaison = &liaison;
    // When no chooser is wired, the context's own default stays in place and is not overwritten
    // with null.
    if (fenetres.choixDossiers) contexte.choixDossiers = fenetres.choixDossiers;
    return generateur::GenererDocument(parametres, contexte);
}

} // namespace generateur_ui
