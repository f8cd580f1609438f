#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsFichiers.h"
#include "shell/Demarrage.h"
#include "shell/LigneCommande.h"
#include "shell/ServicesProgramme.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    // Without a display (a server, a terminal) the program still runs, on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(NomProgramme);
    DefinirLigneCommande(LigneCommandeDepuisArguments(QCoreApplication::arguments().mid(1)));

    MessagesErreurStandard messages;
    if (DemarrerProgramme(QCoreApplication::applicationDirPath(), QString(), messages) ==
        SuiteDemarrage::Terminer)
        return 1;

    if (NombreArguments() > 0) {
        QuestionsParDefaut questions;
        ProgressionMuette progression;
        ServicesProgramme services(messages);
        return ExecuterLigneCommande(messages, questions, progression, services);
    }

    const EtatFondation& etat = Fondation();
    LireEnregistrementDossier(messages);
    const int organisme = etat.NumOrganisme >= 0 && etat.NumOrganisme < NbOrganismes ? etat.NumOrganisme : 0;
    QTextStream sortie(stderr);
    sortie << "Quiltar démarre sur l'installation Kalvo : " << etat.Dossiers.RepKalvo << '\n'
           << "Organisme courant : " << etat.Organismes[organisme].Nom.trimmed() << '\n'
           << "Dossier courant : "
           << (etat.NomDossier[0].isEmpty() ? QStringLiteral("aucun")
                                            : etat.NomDossier[0] + QStringLiteral(" (") +
                                                  etat.InfoDossier.NomDuDossier.trimmed() + u')')
           << '\n'
           << "La barre d'outils n'est pas encore disponible dans cette version.\n";
    EcrireOptions(messages);
    return 0;
}
