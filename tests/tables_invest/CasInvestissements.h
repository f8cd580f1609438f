#pragma once

// A case folder written by a test, selected as the current case, with a run context whose
// investment tables are the program's own.

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_invest/ServicesInvestissementsTableaux.h"

struct CasInvestissements {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    tableaux_invest::ServicesInvestissementsTableaux services;
    generateur::ContexteGeneration contexte{
        fondation::Fondation(), messages, questions, progression, {.investissements = &services}};
    QString dossier;

    CasInvestissements(const QString& nom, int nbAnnees) {
        fondation::EnregistrementDossier identite;
        identite.NbAnEtude = static_cast<std::int16_t>(nbAnnees);
        dossier = installation.EcrireDossier(nom, identite);
        installation.Selectionner(dossier);
    }
};
