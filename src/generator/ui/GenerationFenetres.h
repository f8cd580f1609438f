#pragma once

#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"

#include <functional>
namespace majdoc {
class AffichageMiseAJour;
}
namespace pilotes {
class PilotesTraitementTexte;
}
namespace fondation {
class Progression;
}
namespace fondation {
class Questions;
}

namespace generateur_ui {

// What a run started from a window needs of the rest of the program, wired once at start-up by
// the shell (the generator's windows do not see the other subsystems' windows).
struct ServicesFenetresGeneration {
    // The subsystems codes are handed to.
    generateur::ServicesGeneration services;
    // Asks the user for the case folders of comparison tables; none: the selection as it stands.
    generateur::ChoixDossiersTableau* choixDossiers = nullptr;
    // The chooser of the current case folder, modal.
    std::function<void()> choixDossierKalvo;
    // The editor choice window, when no word processor is linked.
    std::function<void()> choixEditeur;
    // Rolls up the update menu under the tool bar once an update has run.
    std::function<void()> fermerMenuMiseAJour;
};
ServicesFenetresGeneration& ServicesFenetres();

// The word-processor drivers of the windows, made at their first use and kept for the session.
// They tell and ask through the program's own messages and questions, never a window's: the
// window that first used them is gone long before they are.
pilotes::PilotesTraitementTexte& PilotesFenetres();
// The program's own messages and questions, which live as long as it does: the message window and
// message boxes over the window the user works in, else the tool bar. What the drivers tell and
// ask, and what a window without questions of its own asks, above all once it has unloaded itself.
fondation::Messages& MessagesProgramme();
fondation::Questions& QuestionsProgramme();

// The run context of work started from a window (a run, the explanation of the codes selected in
// the word processor): the program's state, the services the shell wired, no word processor's
// link and the case selection as it stands for comparison tables. The one place a window's work
// gets one: no window builds it.
generateur::ContexteGeneration ContexteDepuisFenetre(fondation::Messages& messages,
                                                     fondation::Questions& questions,
                                                     fondation::Progression& progression);

// One creation or update run started from a window, with the linked word processor: the result
// is converted and opened as the run's parameters say.
majdoc::ResultatGeneration GenererDepuisFenetre(const majdoc::ParametresGeneration& parametres,
                                                fondation::Messages& messages,
                                                fondation::Questions& questions,
                                                fondation::Progression& progression,
                                                majdoc::AffichageMiseAJour* barreProgress = nullptr);

// The create-document window as the case-folder chooser fills it once a case is chosen.
class FenetreCreationDocument {
public:
    virtual ~FenetreCreationDocument() = default;
    // `lblCheminDoss`: the case folder the document is based on.
    virtual void AfficherDossierKalvo(const QString& chemin) = 0;
    // `DirDocRes` (and the folder shown under it): where the result is written.
    virtual void DefinirDossierResultat(const QString& dossier) = 0;
};

} // namespace generateur_ui
