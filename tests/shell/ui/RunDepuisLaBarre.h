#pragma once

#include "ProgrammeEssai.h"
#include "foundation/FinSurSignal.h"
#include "shell/ServicesProgramme.h"
#include "shell/habillage/ui/FenetreHabillee.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/ui/frmBarre.h"
#include "support/BarreEtMessages.h"

#include <QDir>
#include <memory>

// The program as a run started from the create-document window meets it: the generation's windows
// linked, the skin, a linked word processor, a case of two study years chosen and its models'
// folder made. `DemarrerBarre` then gives it the tool bar, which ends the program on a signal as
// the program does.
struct RunDepuisLaBarre {
    ProgrammeEssai programme;
    programme::ServicesProgramme services;
    QString cas;
    std::unique_ptr<programme_ui::frmBarre> barre;
    int fins = 0; // how many times the program's end ran

    RunDepuisLaBarre() {
        programme_ui::RelierFenetresGeneration(services, programme.messages);
        programme.installation.AjouterHabillage();
        fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
        fondation::EnregistrementDossier identite;
        identite.NbAnEtude = 2;
        cas = programme.installation.EcrireDossier(QStringLiteral("FERME.ZQV"), identite);
        programme.installation.Selectionner(cas);
        QDir().mkpath(fondation::Fondation().Dossiers.RepModlDocs);
    }
    ~RunDepuisLaBarre() {
        fondation::DefinirFinSurSignal({});
        habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>({});
    }

    void EcrireModele(const QString& nom, const QByteArray& contenu) {
        programme.installation.EcrireFichier(fondation::Fondation().Dossiers.RepModlDocs + nom, contenu);
    }

    void DemarrerBarre() {
        barre = std::make_unique<programme_ui::frmBarre>(programme.messages, programme.questions);
        programme_ui::frmBarre* b = barre.get();
        habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>([b] { return b; });
        habillage_ui::RegistreFenetres::Charger<programme_ui::frmBarre>();
        MinuterieBarre(b)->stop();
        fondation::IntercepterSignauxFin();
        fondation::DefinirFinSurSignal([this, b] {
            ++fins;
            habillage_ui::FenetresAvantFinSurSignal();
            b->Quitter();
            // Ended by itself, as the program once its event loop returns: not ended by force later.
            fondation::SansFinForcee();
        });
    }
};
