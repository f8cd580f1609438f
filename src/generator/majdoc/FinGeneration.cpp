#include "FinGeneration.h"

#include "FichierDocument.h"
#include "foundation/Fichiers.h"
#include "foundation/FinSurSignal.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/pilotes/EnregistrementSous.h"

#include <QCoreApplication>
#include <QVariant>

namespace majdoc {

namespace {

bool ConvertirSansTete(LiaisonTraitementTexte& liaison, const QString& source, const QString& cible,
                       fondation::Messages& messages) {
    QString erreur;
    if (liaison.convertisseur.Convertir(source, cible, pilotes::FormatDocument::Doc, &erreur)) return true;
    messages.AfficherBulle(
        QStringLiteral("Erreur : conversion impossible."),
        QStringLiteral("Le document \"%1\" n'a pas pu être converti au format Microsoft Word.").arg(cible),
        fondation::DescriptionTechnique(erreur), fondation::Messages::Style::Erreur);
    return false;
}

// The result's RTF text could not be given a name of its own before being shown.
void SignalerTexteNonRemis(const QString& texte, fondation::Messages& messages) {
    messages.AfficherBulle(QStringLiteral("Ouverture du document impossible."),
                           QStringLiteral("Le texte RTF du document n'a pas pu être renommé pour être "
                                          "ouvert dans le traitement de texte."),
                           texte, fondation::Messages::Style::Erreur);
}

// A name the run's RTF text is written under as it is: an RTF document's, or a model's, which is
// RTF under a name of its own.
bool NomEnRtf(const QString& chemin) {
    return chemin.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive) ||
           chemin.endsWith(QStringLiteral(".qvt"), Qt::CaseInsensitive);
}

} // namespace

bool AffichageDisponible() {
    // Asked through Qt's object model: a command-line run does not load the graphical library.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || !application->inherits("QGuiApplication")) return false;
    const QString plateforme = application->property("platformName").toString();
    return plateforme != u"offscreen" && plateforme != u"minimal";
}

void SignalerOuvertureSansAffichage(const QString& chemin, fondation::Messages& messages) {
    messages.AfficherBulle(QStringLiteral("Ouverture du document impossible."),
                           QStringLiteral("Aucun affichage n'est disponible pour ouvrir le document dans le "
                                          "traitement de texte."),
                           chemin, fondation::Messages::Style::Erreur);
}

QString FichierRtfDeCreation(const ParametresGeneration& parametres, const LiaisonTraitementTexte* liaison,
                             QString* cause) {
    const QString& resultat = parametres.cheminResultat;
    const QString enDoc = ResultatConvertiEnDoc(resultat, liaison);
    // Written in place, through a provisional file of its own (`fondation::FichierProvisoire`).
    if (!liaison || (enDoc.isEmpty() && NomEnRtf(resultat))) return resultat;
    // The document of that name stays whole until its converted copy takes its place; with the DOC
    // conversion, so does the user's file of the result's RTF name, or what a link there leads to.
    return pilotes::NomProvisoire(enDoc.isEmpty() ? resultat : enDoc, cause);
}

bool TerminerCreation(const ParametresGeneration& parametres, const QString& rtf,
                      fondation::Messages& messages, LiaisonTraitementTexte* liaison) {
    QString resultat = parametres.cheminResultat;
    // A run without a link to a word processor keeps its RTF text whatever the name asks.
    if (!liaison) {
        if (!NomEnRtf(resultat)) pilotes::SignalerAucunEditeur(messages, pilotes::ChoisirEditeurPuisCreer);
        return true;
    }
    pilotes::PilotesTraitementTexte& pilotes = liaison->pilotes;
    // Only a result that this run opens in the word processor is saved by it: any other document
    // the user has there is never written under the result's name.
    const bool parEditeur = liaison->affichageDisponible && !parametres.sansOuverture;
    bool sansOuverture = parametres.sansOuverture;
    bool ouvert = false;
    bool formatEcrit = false;
    bool reussi = true;
    // The RTF text written beside the result, which goes once the result has its format; an RTF
    // file of the result's own name is the user's and stays.
    QString texte = rtf;
    QString intermediaire = rtf == resultat ? QString() : rtf;
    // Before the word processor shows it, the text beside the result drops the provisional mark: what
    // the user then does with it there is theirs, and no later run in the folder takes it. Empty
    // (and the user told) when it cannot.
    bool remis = rtf == parametres.cheminResultat;
    bool refuse = false;
    const auto remettre = [&]() -> QString {
        if (remis) return texte;
        if (refuse) return {};
        const QString garde = fondation::ConserverProvisoire(texte);
        if (garde == texte) {
            refuse = true;
            SignalerTexteNonRemis(texte, messages);
            return {};
        }
        remis = true;
        if (intermediaire == texte) intermediaire = garde;
        return texte = garde;
    };

    // The RTF text goes once the result holds it in its format, and after a failure when it is not
    // the document the word processor shows (the old result is then untouched).
    const auto nettoyer = [&] {
        if (!intermediaire.isEmpty() && (formatEcrit || !ouvert)) fondation::SupprimerFichier(intermediaire);
    };
    // The program ending on a signal converts and opens nothing more: each step asks first, as one
    // may take seconds. The text beside the result goes, as after a failure.
    const auto fin = [&] {
        if (!fondation::FinSurSignalDemandee()) return false;
        nettoyer();
        return true;
    };
    if (fin()) return false;
    // Until the word processor shows it, a text of the run's own beside the result goes with a forced
    // end, as with any other: the program may end while a large one loads.
    const auto aRetirer = [&](const QString& chemin) {
        return chemin == parametres.cheminResultat ? QString() : chemin;
    };

    if (const QString enDoc = ResultatConvertiEnDoc(resultat, liaison); !enDoc.isEmpty()) {
        bool converti = false;
        if (parEditeur) {
            const QString aOuvrir = remettre();
            const fondation::RetraitSurFinForcee retrait(aRetirer(aOuvrir));
            if (!aOuvrir.isEmpty() && pilotes.OpenOffice().OuvrirDocument(aOuvrir)) {
                if (pilotes.EditeurLie() == pilotes::Editeur::OpenOffice) {
                    // The document stays open in the linked word processor, under its new name.
                    converti =
                        pilotes.EnregistrerSousDocument(false, pilotes::Editeur::OpenOffice, enDoc, false);
                    sansOuverture = ouvert = true;
                } else {
                    converti =
                        pilotes.EnregistrerSousDocument(true, pilotes::Editeur::OpenOffice, enDoc, false);
                }
            }
        } else {
            converti = ConvertirSansTete(*liaison, texte, enDoc, messages);
        }
        if (converti) {
            intermediaire = texte;
            resultat = enDoc;
            formatEcrit = true;
        } else {
            reussi = false;
            // A failed conversion leaves the RTF result as a run without it writes it: an RTF name
            // takes the text, which is then what is opened; another name is given its format below.
            if (NomEnRtf(resultat)) {
                if (QString cause; fondation::CopierParProvisoire(texte, resultat, &cause)) {
                    if (!ouvert) {
                        texte = resultat;
                        remis = true;
                    }
                } else {
                    messages.AfficherBulle(fondation::ErreurDetectee, DocumentNonEcrit(resultat),
                                           fondation::DescriptionTechnique(cause),
                                           fondation::Messages::Style::Erreur);
                }
            }
        }
    }

    if (fin()) return false;
    if (!sansOuverture) {
        if (!liaison->affichageDisponible) {
            // The document asked for, never the text beside it, which goes at the end.
            SignalerOuvertureSansAffichage(resultat, messages);
        } else if (const QString aOuvrir = formatEcrit ? resultat : remettre(); !aOuvrir.isEmpty()) {
            const fondation::RetraitSurFinForcee retrait(formatEcrit ? QString() : aRetirer(aOuvrir));
            ouvert = OuvrirDocumentDansEditeur(aOuvrir, pilotes, messages, liaison->ouvrirChoixEditeur);
        }
    }

    if (fin()) return false;
    if (!formatEcrit && !NomEnRtf(resultat)) {
        if (parEditeur) {
            const pilotes::Editeur editeur = pilotes.EditeurLie();
            if (editeur == pilotes::Editeur::Aucun) {
                pilotes::SignalerAucunEditeur(messages, pilotes::ChoisirEditeurPuisCreer);
                reussi = false;
            } else if (!ouvert) {
                // The result did not open (the driver has said why): whatever document is active
                // there is not saved under its name.
                reussi = false;
            } else {
                formatEcrit = pilotes.EnregistrerSousDocument(false, editeur, resultat, false);
                reussi = formatEcrit && reussi;
            }
        } else if (pilotes::FormatDuNom(resultat) == pilotes::FormatDocument::Lwp) {
            pilotes::SignalerFormatLwp(messages);
            reussi = false;
        } else {
            formatEcrit = ConvertirSansTete(*liaison, texte, resultat, messages);
            reussi = formatEcrit && reussi;
        }
    }

    nettoyer();
    return reussi;
}

QString ResultatConvertiEnDoc(const QString& resultat, const LiaisonTraitementTexte* liaison) {
    if (!liaison || fondation::OptionConversionOpenOffice() != 1) return {};
    // The rule acts on the file's name alone: the folders before it are never touched.
    const QStringView nom = QStringView(resultat).sliced(resultat.lastIndexOf(u'/') + 1);
    // No name (a folder): nothing to convert, and the run refuses it.
    if (nom.isEmpty()) return {};
    // A DOC name keeps the case it was typed and asked about in.
    if (nom.endsWith(u".doc", Qt::CaseInsensitive)) return resultat;
    // A name too short to give three characters keeps them all.
    if (nom.size() < 3) return resultat + QStringLiteral(".doc");
    return resultat.chopped(3) + QStringLiteral("doc");
}

} // namespace majdoc
