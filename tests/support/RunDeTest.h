#pragma once

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/Interactions.h"

// One run of the generator over the case selection, as a window starts it, its messages and
// answers recorded.
struct RunDeTest {
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;

    majdoc::ResultatGeneration Generer(const QString& modele, const QString& resultat) {
        generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression, {});
        majdoc::ParametresGeneration parametres;
        parametres.cheminModele = modele;
        parametres.cheminResultat = resultat;
        return generateur::GenererDocument(parametres, contexte);
    }
};
