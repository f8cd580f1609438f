#pragma once

#include "foundation/Fondation.h"
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/OptionsQuiltar.h"
#include "shell/Demarrage.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/ui/ProgrammeInteractif.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QCoreApplication>

// The program on a bare Kalvo installation, started without command-line words: its options read,
// its windows declared, its messages and questions recorded. The installation's paths fit in the
// options file.
struct ProgrammeEssai {
    InstallationKalvo installation{EmplacementInstallation::Court};
    MessagesEnregistres messages;
    QuestionsScriptees questions;

    ProgrammeEssai() {
        programme::InitialiserDossiers(installation.DossierProgramme());
        fondation::DefinirLigneCommande(QString());
        habillage::OublierCommandeBarre();
        fondation::LireOptions(messages);
        programme_ui::DeclarerFenetres(messages, questions);
    }
    // The windows the registry made hold the messages and questions above: none may outlive them,
    // or the next test's Charger<T>() would hand back a window that speaks to freed messages.
    ~ProgrammeEssai() {
        for (const QString& nom : habillage_ui::RegistreFenetres::Noms())
            habillage_ui::RegistreFenetres::Decharger(nom);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ProgrammeEssai(const ProgrammeEssai&) = delete;
    ProgrammeEssai& operator=(const ProgrammeEssai&) = delete;
};
