#include "EnregistrementSous.h"

#include "ChoixEditeur.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsTexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace pilotes {

namespace {

bool EstSeparateur(QChar c) {
    return c == u'/' || c == u'\\';
}

} // namespace

QString NomProvisoire(const QString& chemin, QString* cause) {
    const QFileInfo info(chemin);
    // A run killed before its end left its own in the folder: the next one there takes them away.
    fondation::SupprimerProvisoiresTermines(info.absolutePath());
    QTemporaryFile fichier(fondation::ModeleFichierProvisoire(info.absolutePath(), info.completeBaseName(),
                                                              QStringLiteral(".rtf")));
    fichier.setAutoRemove(false);
    if (!fichier.open()) {
        if (cause) *cause = fondation::CauseErreurFichier(fichier);
        return {};
    }
    // What is written in it, and what is kept of it after a failure, has the mode of the file it
    // stands for, not a temporary file's private one.
    fondation::DonnerDroitsDuRemplace(fichier.fileName(), chemin);
    return fichier.fileName();
}

FormatDocument FormatDuNom(const QString& chemin) {
    const QString extension = chemin.right(3).toUpper();
    if (extension == u"RTF") return FormatDocument::Rtf;
    if (extension == u"LWP") return FormatDocument::Lwp;
    return FormatDocument::Doc;
}

void AvertirFormatRTF(fondation::Messages& messages) {
    messages.AfficherBulle(
        QStringLiteral("Préférer le format RTF à tout autre format !"),
        QStringLiteral(
            "Attention : vos docs doivent être au format RTF si vous souhaitez par la suite mettre à "
            "jour leurs données avec le menu \"Mise à jour\" de Quiltar."),
        QStringLiteral(
            "La conversion au format DOC ou LWP est effectuée en arrière-plan par le traitement de texte "
            "lui-même qui modifie le code RTF présent dans le document. Le code concernant la mise à "
            "jour des données Kalvo inscrit dans le code RTF risque d'être alors illisible par Quiltar, "
            "même si entre-temps vous convertissez de nouveau le .DOC/.LWP en .RTF !"),
        fondation::Messages::Style::Erreur);
}

bool ConfirmerFormat(bool wordPro, EnvironnementPilotes& environnement) {
    AvertirFormatRTF(environnement.messages);
    const fondation::Reponse reponse =
        wordPro ? environnement.questions.Demander(
                      QStringLiteral("Confirmer la sauvegarde au format Lotus Word Pro"),
                      QStringLiteral("Sauvegarde au format LWP"), fondation::Questions::Boutons::OuiNon,
                      fondation::Reponse::Oui, fondation::Questions::Icone::Aucune)
                : environnement.questions.Demander(
                      QStringLiteral("Confirmer la sauvegarde au format Microsoft Word"),
                      QStringLiteral("Sauvegarde au format DOC"), fondation::Questions::Boutons::OuiNon,
                      fondation::Reponse::Oui, fondation::Questions::Icone::Aucune);
    if (reponse == fondation::Reponse::Oui) return true;
    environnement.messages.BoiteMessage(QStringLiteral("Sauvegarde annulée"), QString(),
                                        fondation::Messages::Icone::Aucune);
    return false;
}

void SignalerFormatLwp(fondation::Messages& messages) {
    messages.AfficherBulle(
        QStringLiteral("Sauvegarde impossible dans le format demandé"),
        QStringLiteral("Pour pouvoir sauvegarder au format LWP, Quiltar doit être lié à l'éditeur "
                       "de texte Lotus Word Pro."),
        QStringLiteral("Cliquez le menu \"PROPRIETES\" -> \"AUTRE CHOIX\" pour sélectionner Lotus "
                       "Word Pro à condition qu'il soit installé sur votre ordinateur."),
        fondation::Messages::Style::Erreur);
}

QString TexteErreurAutomation(const QString& phrase, const ErreurAutomation& erreur) {
    return phrase + QStringLiteral("\rDescription technique de l'erreur : ") + erreur.Description();
}

void RetablirAttributsNormaux(const QString& chemin) {
    const QFileInfo info(chemin);
    if (info.isFile())
        QFile::setPermissions(chemin, info.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool EnregistrerSousDocument(bool fermer, PiloteTraitementTexte& pilote, const QString& cheminDonne,
                             bool confirmer, EnvironnementPilotes& environnement) {
    fondation::Messages& messages = environnement.messages;
    QString provisoire;
    try {
        QString chemin = cheminDonne;
        if (chemin.isEmpty()) {
            QString filtre = QStringLiteral("Modèle document Quiltar (*.qvt)|*.qvt|Document Rich Text Format "
                                            "(*.rtf)|*.rtf");
            if (EditeurLie(environnement.options) == Editeur::WordPro)
                filtre += QStringLiteral("|Document Lotus Word Pro (*.lwp)|*.lwp");
            chemin = environnement.dialogue
                         .ChoisirFichierDocument(environnement.dossiers.RepModlDocs, filtre,
                                                 DialogueDocument::ModeEnregistrer)
                         .trimmed();
            if (chemin.isEmpty()) return false;
        }
        // A name that ends with a separator names a folder: the file without it, which the dialog
        // never asked about, is not written over.
        if (EstSeparateur(chemin.back())) {
            messages.AfficherBulle(
                QStringLiteral("Erreur : sauvegarde impossible."),
                QStringLiteral("Le chemin du document à sauvegarder désigne un dossier : ") +
                    QDir::toNativeSeparators(chemin),
                QStringLiteral("Donnez au document un nom de fichier après le dernier "
                               "séparateur."),
                fondation::Messages::Style::Erreur);
            return false;
        }
        const bool modele = chemin.right(3).compare(QStringLiteral("qvt"), Qt::CaseInsensitive) == 0;
        if (!chemin.contains(u'/') && !chemin.contains(u'\\')) {
            messages.AfficherBulle(QStringLiteral("Erreur : sauvegarde impossible."),
                                   QStringLiteral("Le chemin du document à sauvegarder est erroné."),
                                   QString(), fondation::Messages::Style::Erreur);
            return false;
        }
        if (!modele) return pilote.EcrireDocumentSous(chemin, FormatDuNom(chemin), fermer, confirmer);

        // A model is written as RTF, closed, given its model name, and opened again. That name is
        // the one the user typed and the dialog asked about, its extension's case kept: a rebuilt
        // "x.qvt" beside the "x.QVT" named would be another file.
        const QString& nomModele = chemin;
        QString cause;
        provisoire = NomProvisoire(nomModele, &cause);
        if (provisoire.isEmpty()) {
            messages.AfficherBulle(
                QStringLiteral("Erreur : sauvegarde impossible."),
                QStringLiteral("Le dossier du modèle \"%1\" n'accepte pas de nouveau fichier : %2.")
                    .arg(QDir::toNativeSeparators(QFileInfo(nomModele).absolutePath()), cause),
                QString(), fondation::Messages::Style::Erreur);
            return false;
        }
        // The document is closed once, after it is written, whatever `fermer` asks.
        if (!pilote.EcrireDocumentSous(provisoire, FormatDocument::Rtf, false, confirmer)) {
            QFile::remove(provisoire);
            return false;
        }
        pilote.FermerSansEnregistrer();
        QString erreur;
        if (!fondation::RemplacerParProvisoire(provisoire, nomModele, &erreur)) {
            // The work is kept under a name of its own, which no later run removes, and opened
            // again from there.
            provisoire = fondation::ConserverProvisoire(provisoire);
            messages.AfficherBulle(
                QStringLiteral("Erreur : sauvegarde impossible."),
                QStringLiteral("Le modèle n'a pas pu prendre le nom \"%1\" : ").arg(nomModele) + erreur,
                QStringLiteral("Il est conservé sous le nom \"%1\".").arg(provisoire),
                fondation::Messages::Style::Erreur);
            pilote.OuvrirDocument(provisoire);
            return false;
        }
        provisoire.clear();
        pilote.OuvrirDocument(nomModele);
        RetablirAttributsNormaux(nomModele);
        return true;
    } catch (const ErreurAutomation& e) {
        // A provisional file the word processor never wrote is no one's; one it wrote may hold the
        // user's work, and is kept under a name no clean-up takes.
        if (!provisoire.isEmpty() && QFileInfo(provisoire).size() == 0) {
            QFile::remove(provisoire);
        } else if (const QString garde =
                       provisoire.isEmpty() ? provisoire : fondation::ConserverProvisoire(provisoire);
                   garde != provisoire) {
            messages.AfficherBulle(QStringLiteral("Erreur : sauvegarde impossible."),
                                   QStringLiteral("Le modèle n'a pas pu prendre son nom."),
                                   QStringLiteral("Ce que le traitement de texte en a écrit est conservé "
                                                  "sous le nom \"%1\".")
                                       .arg(garde),
                                   fondation::Messages::Style::Erreur);
        }
        messages.BoiteMessage(
            TexteErreurAutomation(
                QStringLiteral("Erreur du traitement de texte lors de la sauvegarde du document en "
                               "cours :"),
                e),
            QString(), fondation::Messages::Icone::Aucune);
        return false;
    }
}

} // namespace pilotes
