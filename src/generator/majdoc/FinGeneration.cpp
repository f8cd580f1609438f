#include "FinGeneration.h"

#include "FichierDocument.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsFichiers.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "generator/MessagesGenerateur.h"

#include <QGuiApplication>

namespace {

void SignalerAucunEditeur(Messages& messages) {
    messages.AfficherBulle(
        ErreurDetectee, AucunEditeurLie,
        QStringLiteral("Sélectionnez un traitement de texte dans \"PROPRIETES\" -> \"AUTRE CHOIX\" "
                       "puis cliquez à nouveau sur \"CREER DOC\"."),
        QString());
}

bool ConvertirSansTete(LiaisonTraitementTexte& liaison, const QString& source, const QString& cible,
                       Messages& messages) {
    QString erreur;
    if (liaison.convertisseur.Convertir(source, cible, FormatDocument::Doc, &erreur)) return true;
    messages.AfficherBulle(
        QStringLiteral("Erreur : conversion impossible."),
        QStringLiteral("Le document \"%1\" n'a pas pu être converti au format Microsoft Word.").arg(source),
        DescriptionTechnique(erreur), QString());
    return false;
}

} // namespace

bool AffichageDisponible() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QString plateforme = QGuiApplication::platformName();
    return plateforme != u"offscreen" && plateforme != u"minimal";
}

void SignalerOuvertureSansAffichage(const QString& chemin, Messages& messages) {
    messages.AfficherBulle(QStringLiteral("Ouverture du document impossible."),
                           QStringLiteral("Aucun affichage n'est disponible pour ouvrir le document dans le "
                                          "traitement de texte."),
                           chemin, QString());
}

bool TerminerCreation(const ParametresGeneration& parametres, Messages& messages,
                      LiaisonTraitementTexte* liaison) {
    QString resultat = parametres.cheminResultat;
    // A run without a link to a word processor keeps its RTF text whatever the name asks.
    if (!liaison) {
        if (!resultat.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive)) SignalerAucunEditeur(messages);
        return true;
    }
    PilotesTraitementTexte& pilotes = liaison->pilotes;
    // Only a result that this run opens in the word processor is saved by it: any other document
    // the user has there is never written under the result's name.
    const bool parEditeur = liaison->affichageDisponible && !parametres.sansOuverture;
    bool sansOuverture = parametres.sansOuverture;
    bool ouvert = false;
    bool formatEcrit = false;
    bool reussi = true;
    QString intermediaire;

    if (OptionConversionOpenOffice() == 1 && resultat.size() >= 3) {
        const QString enDoc = resultat.left(resultat.size() - 3) + QStringLiteral("doc");
        bool converti = false;
        if (parEditeur) {
            if (pilotes.OpenOffice().OuvrirDocument(resultat)) {
                if (EditeurLie() == Editeur::OpenOffice) {
                    // The document stays open in the linked word processor, under its new name.
                    converti = pilotes.EnregistrerSousDocument(false, Editeur::OpenOffice, enDoc, false);
                    sansOuverture = ouvert = true;
                } else {
                    converti = pilotes.EnregistrerSousDocument(true, Editeur::OpenOffice, enDoc, false);
                }
            }
        } else {
            converti = ConvertirSansTete(*liaison, resultat, enDoc, messages);
        }
        // A failed conversion leaves the RTF result as the result.
        if (converti) {
            if (enDoc != resultat) intermediaire = resultat;
            resultat = enDoc;
            formatEcrit = true;
        } else {
            reussi = false;
        }
    }

    if (!sansOuverture) {
        if (liaison->affichageDisponible)
            ouvert = OuvrirDocumentDansEditeur(resultat, pilotes, messages, liaison->ouvrirChoixEditeur);
        else
            SignalerOuvertureSansAffichage(resultat, messages);
    }

    if (!formatEcrit && !resultat.toUpper().endsWith(QStringLiteral(".RTF"))) {
        if (parEditeur) {
            const Editeur editeur = EditeurLie();
            if (editeur == Editeur::Aucun) {
                SignalerAucunEditeur(messages);
                reussi = false;
            } else if (!ouvert) {
                // The result did not open (the driver has said why): whatever document is active
                // there is not saved under its name.
                reussi = false;
            } else {
                reussi = pilotes.EnregistrerSousDocument(false, editeur, resultat, false) && reussi;
            }
        } else if (FormatDuNom(resultat) == FormatDocument::Lwp) {
            SignalerFormatLwp(messages);
            reussi = false;
        } else {
            reussi = ConvertirSansTete(*liaison, resultat, resultat, messages) && reussi;
        }
    }

    // Only the RTF file this run wrote and converted goes; one of that name the user keeps is
    // never touched.
    if (resultat.endsWith(QStringLiteral(".doc"), Qt::CaseInsensitive) && !intermediaire.isEmpty())
        SupprimerFichier(intermediaire);
    return reussi;
}
