#include "LigneCommande.h"

#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsFichiers.h"
#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "generator/majdoc/LiaisonTraitementTexte.h"

namespace {

QString CheminArgument(int n) {
    return CheminDepuisWindows(
        Remplacer(ArgumentLigneCommande(n), QStringLiteral("#esp#"), QStringLiteral(" ")));
}

} // namespace

int ExecuterLigneCommande(Messages& messages, Questions& questions, Progression& progression,
                          ServicesCodes& services) {
    EtatFondation& etat = Fondation();
    const QString verbe = ArgumentLigneCommande(1).toUpper();
    int statut = 0;
    if (verbe == u"INI") {
        ParametresGeneration parametres;
        parametres.cheminModele = CheminArgument(2);
        parametres.cheminResultat = CheminArgument(3);
        parametres.sansOuverture = ArgumentLigneCommande(4).toLower() != u"ouvrir";
        parametres.demanderRemplacer = ArgumentLigneCommande(5).toLower() != u"remplacer";
        // The run works without a current case; the user's own stays saved in the options.
        const QString rep = etat.RepDossier[0];
        const QString nom = etat.NomDossier[0];
        etat.RepDossier[0].clear();
        etat.NomDossier[0].clear();
        // No dialog on the command line; without a display, conversions are made by a headless
        // LibreOffice of the program's own and nothing is opened.
        DialogueDocumentAbsent dialogue;
        PilotesProgramme pilotes(messages, questions, dialogue);
        LibreOfficePrive libreOffice;
        LiaisonTraitementTexte liaison(pilotes.Pilotes(), libreOffice, AffichageDisponible());
        ContexteGeneration contexte(messages, questions, progression, services);
        contexte.liaison = &liaison;
        statut = GenererDocument(parametres, contexte) == ResultatGeneration::Ecrit ? 0 : 1;
        etat.RepDossier[0] = rep;
        etat.NomDossier[0] = nom;
    } else if (verbe == u"OUVRIR" || verbe == u"CREER" || verbe == u"CERFA" || verbe == u"GRAPH") {
        messages.AfficherBulle(
            QStringLiteral("Mode non disponible"),
            QStringLiteral("Le mode « %1 » de la ligne de commande n'est pas encore disponible "
                           "dans cette version de Quiltar.")
                .arg(verbe),
            QString(), QString());
        statut = 2;
    }
    EcrireOptions(messages);
    return statut;
}
