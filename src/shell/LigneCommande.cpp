#include "LigneCommande.h"

#include "foundation/Chemins.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsTexte.h"
#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "generator/majdoc/LiaisonTraitementTexte.h"

namespace programme {

namespace {

QString CheminArgument(int n) {
    return fondation::CheminDepuisWindows(fondation::Remplacer(fondation::ArgumentLigneCommande(n),
                                                               QStringLiteral("#esp#"), QStringLiteral(" ")));
}

// Without windows (no display), the verbs that open one cannot run.
int VerbeSansFenetre(const QString& verbe, fondation::Messages& messages) {
    messages.AfficherBulle(
        QStringLiteral("Mode non disponible"),
        QStringLiteral("Le mode « %1 » de la ligne de commande ouvre une fenêtre : il ne peut pas "
                       "s'exécuter sans affichage.")
            .arg(verbe),
        QString(), fondation::Messages::Style::Erreur);
    return 2;
}

// What a generation's command line lacks, told to its user: without a model or a result the run
// has nothing to do.
QString ArgumentsGenerationManquants(const majdoc::ParametresGeneration& parametres) {
    if (parametres.cheminModele.trimmed().isEmpty())
        return QStringLiteral("Aucun modèle de document n'est indiqué : rien n'a été généré.");
    if (parametres.cheminResultat.trimmed().isEmpty())
        return QStringLiteral("Aucun document à créer n'est indiqué : rien n'a été généré.");
    return {};
}

// The words after the paths count by their place: "remplacer" only as the fifth.
constexpr QStringView Utilisation =
    u"Utilisation : quiltar INI <modèle> <résultat> [ouvrir|- [remplacer]]. Le 4e mot « ouvrir » ouvre "
    u"le résultat ; le 5e mot « remplacer » remplace sans demander un résultat existant. Pour "
    u"remplacer sans ouvrir : quiltar INI <modèle> <résultat> - remplacer";

} // namespace

bool VerbeAvecFenetre(const QString& verbe) {
    for (const char16_t* avecFenetre : {u"OUVRIR", u"CREER", u"CERFA", u"GRAPH"})
        if (verbe.compare(QStringView(avecFenetre), Qt::CaseInsensitive) == 0) return true;
    return false;
}

int ExecuterLigneCommande(fondation::Messages& messages, fondation::Questions& questions,
                          fondation::Progression& progression, const generateur::ServicesGeneration& services,
                          const FenetreVerbe& fenetreVerbe, const std::function<void()>& choixEditeur) {
    fondation::EtatFondation& etat = fondation::Fondation();
    const QString verbe = fondation::ArgumentLigneCommande(1).toUpper();
    int statut = 0;
    if (verbe == u"INI") {
        majdoc::ParametresGeneration parametres;
        parametres.cheminModele = CheminArgument(2);
        parametres.cheminResultat = CheminArgument(3);
        parametres.sansOuverture = fondation::ArgumentLigneCommande(4).toLower() != u"ouvrir";
        parametres.demanderRemplacer = fondation::ArgumentLigneCommande(5).toLower() != u"remplacer";
        if (const QString manque = ArgumentsGenerationManquants(parametres); !manque.isEmpty()) {
            messages.AfficherBulle(fondation::ErreurDetectee, manque, Utilisation.toString(),
                                   fondation::Messages::Style::Erreur);
            fondation::EcrireOptions(messages);
            return 1;
        }
        // The run works without a current case; the user's own stays saved in the options.
        const QString rep = etat.RepDossier[0];
        const QString nom = etat.NomDossier[0];
        etat.RepDossier[0].clear();
        etat.NomDossier[0].clear();
        // No dialog on the command line; without a display (no windows), conversions are made by
        // a headless LibreOffice of the program's own and nothing is opened.
        pilotes::DialogueDocumentAbsent dialogue;
        pilotes::PilotesProgramme pilotes({messages, questions, dialogue, etat.Options, etat.Dossiers});
        pilotes::LibreOfficePrive libreOffice(etat.Options);
        majdoc::LiaisonTraitementTexte liaison(pilotes.Pilotes(), libreOffice,
                                               static_cast<bool>(fenetreVerbe));
        liaison.ouvrirChoixEditeur = choixEditeur;
        generateur::ContexteGeneration contexte(etat, messages, questions, progression, services);
        contexte.liaison = &liaison;
        statut =
            generateur::GenererDocument(parametres, contexte) == majdoc::ResultatGeneration::Ecrit ? 0 : 1;
        etat.RepDossier[0] = rep;
        etat.NomDossier[0] = nom;
    } else if (VerbeAvecFenetre(verbe)) {
        // The other verbs work on the case folder of word 2, which becomes the current case only
        // when the verb runs on a case folder; an unknown verb does nothing.
        if (!fenetreVerbe)
            statut = VerbeSansFenetre(verbe, messages);
        else if (!fondation::DossierDepuisLigneCommande(messages))
            statut = 1;
        else
            statut = fenetreVerbe(verbe);
    }
    fondation::EcrireOptions(messages);
    return statut;
}

} // namespace programme
