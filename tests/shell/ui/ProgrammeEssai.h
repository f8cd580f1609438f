#pragma once

#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsFichiers.h"
#include "shell/Demarrage.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/ui/ProgrammeInteractif.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

// The program on a bare Kalvo installation, started without command-line words: its options read,
// its windows declared, its messages and questions recorded.
struct ProgrammeEssai {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;

    ProgrammeEssai() {
        InitialiserDossiers(installation.DossierProgramme());
        DefinirLigneCommande(QString());
        MotCommandeBarre().clear();
        LireOptions(messages);
        DeclarerFenetres(messages, questions);
    }
};
