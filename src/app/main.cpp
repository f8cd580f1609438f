#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsFichiers.h"
#include "shell/Demarrage.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(NomProgramme);
    DefinirLigneCommande(LigneCommandeDepuisArguments(QCoreApplication::arguments().mid(1)));

    MessagesErreurStandard messages;
    if (DemarrerProgramme(QCoreApplication::applicationDirPath(), QString(), messages) ==
        SuiteDemarrage::Terminer)
        return 1;

    QTextStream sortie(stderr);
    const EtatFondation& etat = Fondation();
    if (NombreArguments() > 0) {
        sortie << "Le mode « " << ArgumentLigneCommande(1).toUpper()
               << " » de la ligne de commande n'est pas encore disponible dans cette version.\n";
        EcrireOptions(messages);
        return 2;
    }
    LireEnregistrementDossier(messages);
    const int organisme = etat.NumOrganisme >= 0 && etat.NumOrganisme < NbOrganismes ? etat.NumOrganisme : 0;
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
