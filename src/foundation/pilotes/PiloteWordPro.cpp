/*
 * Carries out the word-processor operations on Lotus Word Pro through one application object,
 * created at first need and kept for later calls. New, open, save and close attach first, while
 * insertion, selection reading and the two save-as callbacks need an application already held.
 * Saving or closing a document that has no file goes to the shared save-as, which writes through
 * EcrireDocumentSous. The user operations turn automation failures into a message box, except
 * selection reading, which gives empty text; the callbacks let failures out to their caller.
 */
#include "PiloteWordPro.h"

#include "foundation/Fondation.h"
#include "foundation/Interaction.h"

#include <QFileInfo>

namespace pilotes {

namespace {

constexpr int ErreurCreationObjet = 429;
// Word Pro's answer to its own questions during a save (replace, keep the format).
constexpr int ReponsesSauvegardeWordPro = 2079;

const QString FiltreRtf = QStringLiteral("Rich Text Format");
const QString FiltreWordPro = QStringLiteral("Lotus Word Pro");
const QString FiltreWord = QStringLiteral("MS Word 97");

} // namespace

// Fails with an exception rather than an empty pointer, so AttacherWordPro takes its catch branch
// and shows this description in a message box. The driver then holds no application, and the next
// operation that attaches tries again.
std::shared_ptr<WordProApplication> ServeurWordProAbsent::CreateObject() {
    throw ErreurAutomation(
        ErreurCreationObjet,
        QStringLiteral("Le composant « WordPro.Application » ne peut pas être créé : Lotus Word "
                       "Pro n'existe pas sur ce système."));
}

QString ServeurWordProAbsent::TextePressePapiers() {
    // Never reached: without a server there is no selection to copy.
    return {};
}

// Automation failures go to a message box here, while refusals found by a check, such as no open
// document, go to a bubble.
void PiloteWordPro::Erreur(const QString& phrase, const ErreurAutomation& e) {
    environnement_.messages.BoiteMessage(TexteErreurAutomation(phrase, e), QString(),
                                         fondation::Messages::Icone::Aucune);
}

bool PiloteWordPro::AttacherWordPro() {
    // Word Pro is started once and kept; a running Word Pro is never looked for.
    if (ApplicationWordPro) return true;
    try {
        // If CreateObject throws, the assignment does not happen and the pointer stays empty. A
        // later call then starts over instead of using a half-made link.
        ApplicationWordPro = serveur_.CreateObject();
        // The server may also give an empty object without an error, so this case needs its own
        // message: there is no exception to describe.
        if (!ApplicationWordPro) {
            environnement_.messages.AfficherBulle(
                QStringLiteral("Problème de liaison entre Quiltar et Word Pro"),
                QStringLiteral("Impossible de lancer Word Pro."), QString(),
                fondation::Messages::Style::Erreur);
            return false;
        }
        return true;
    } catch (const ErreurAutomation& e) {
        Erreur(QStringLiteral("Erreur de Lotus Word Pro lors d'une tentative de lien avec Quiltar :"), e);
        return false;
    }
}

void PiloteWordPro::NouveauDocument() {
    if (!AttacherWordPro()) return;
    try {
        ApplicationWordPro->NewDocument();
        // Hiding and showing again brings Word Pro to the front.
        ApplicationWordPro->SetVisible(false);
        ApplicationWordPro->SetVisible(true);
    } catch (const ErreurAutomation& e) {
        Erreur(QStringLiteral("Erreur de Lotus Word Pro lors de l'ouverture d'un nouveau document :"), e);
    }
}

bool PiloteWordPro::OuvrirDocument(const QString& chemin) {
    if (!AttacherWordPro()) return false;
    try {
        // A missing file, or a path that names a folder, is thrown as an automation error so that
        // it reaches the user through the same message as a failure of Word Pro itself. The check
        // comes before anything touches the file.
        if (!QFileInfo(chemin).isFile())
            throw ErreurAutomation(ErreurFichierIntrouvable, QStringLiteral("Fichier introuvable"));
        RetablirAttributsNormaux(chemin);
        ApplicationWordPro->OpenDocument(chemin);
        ApplicationWordPro->SetVisible(false);
        ApplicationWordPro->SetVisible(true);
        return true;
    } catch (const ErreurAutomation& e) {
        Erreur(QStringLiteral("Erreur de Lotus Word Pro lors de l'ouverture d'un document existant :"), e);
        return false;
    }
}

void PiloteWordPro::EnregistrerDocument(bool enregistrerSous, bool confirmer) {
    if (!AttacherWordPro()) return;
    try {
        // Presence is tested first because the next branch asks the active document for its name.
        if (!ApplicationWordPro->ActiveDocumentPresent()) {
            environnement_.messages.AfficherBulle(
                QStringLiteral("Erreur : sauvegarde impossible."),
                QStringLiteral("Aucun document n'est actuellement ouvert dans WordPro."), QString(),
                fondation::Messages::Style::Erreur);
        } else if (ApplicationWordPro->ActiveDocumentFullName().isEmpty() || enregistrerSous) {
            // An empty full name means the document has no file yet, so it takes the save-as even
            // when enregistrerSous is false. The first argument leaves the document open
            // afterwards.
            EnregistrerSousDocument(false, *this, QString(), confirmer, environnement_);
        } else {
            ApplicationWordPro->Save();
        }
    } catch (const ErreurAutomation& e) {
        Erreur(QStringLiteral("Erreur de Lotus Word Pro lors de la sauvegarde du document en cours :"), e);
    }
}

void PiloteWordPro::FermerDocument(std::int16_t) {
    if (!AttacherWordPro()) return;
    try {
        if (!ApplicationWordPro->ActiveDocumentPresent()) {
            environnement_.messages.AfficherBulle(
                QStringLiteral("Erreur : sauvegarde impossible."),
                QStringLiteral("Aucun document n'est actuellement ouvert dans WordPro."), QString(),
                fondation::Messages::Style::Erreur);
            return;
        }
        const fondation::Reponse reponse = environnement_.questions.Demander(
            QStringLiteral("Voulez-vous enregistrer les changements apportés au document ?"),
            QStringLiteral("Fermeture du document"), fondation::Questions::Boutons::OuiNonAnnuler,
            fondation::Reponse::Oui, fondation::Questions::Icone::Question);
        if (reponse == fondation::Reponse::Oui) {
            // A document without a file needs a name before it can be saved, so the save-as does
            // both the writing and the closing. One that has a file is saved and closed by Word
            // Pro directly.
            if (ApplicationWordPro->ActiveDocumentFullName().isEmpty())
                EnregistrerSousDocument(true, *this, QString(), false, environnement_);
            else
                ApplicationWordPro->Close(true);
        } else if (reponse == fondation::Reponse::Non) {
            ApplicationWordPro->Close(false);
        }
        // After Cancel neither branch has run, the document is still active and Word Pro stays
        // open. The same holds when another document becomes active after the close.
        if (!ApplicationWordPro->ActiveDocumentPresent()) ApplicationWordPro->Quit();
    } catch (const ErreurAutomation& e) {
        Erreur(QStringLiteral("Erreur de Lotus Word Pro lors de la fermeture du document en cours :"), e);
    }
}

bool PiloteWordPro::InsererTexte(const QString& texte, const MiseEnForme&) {
    // Insertion never starts Word Pro.
    auto insertionImpossible = [this](const QString& raison) {
        environnement_.messages.AfficherBulle(QStringLiteral("Erreur : insertion impossible."), raison,
                                              QString(), fondation::Messages::Style::Erreur);
    };
    if (!ApplicationWordPro) {
        insertionImpossible(QStringLiteral("Lotus Word Pro n'est pas ouvert."));
        return false;
    }
    bool tape = false;
    try {
        if (!ApplicationWordPro->ActiveDocumentPresent()) {
            insertionImpossible(QStringLiteral("Aucun document n'est actuellement ouvert dans WordPro."));
        } else if (!ApplicationWordPro->TextPresent()) {
            insertionImpossible(QStringLiteral("Insertion dans le document courant impossible."));
        } else {
            ApplicationWordPro->TextInsertText(texte, environnement_.options.ModeInsertion);
            // Set before the window is shown again: if that step fails, the user sees the error
            // but the result is still true, because the text is already in the document.
            tape = true;
            ApplicationWordPro->SetVisible(false);
            ApplicationWordPro->SetVisible(true);
        }
    } catch (const ErreurAutomation& e) {
        Erreur(QStringLiteral(
                   "Erreur de Lotus Word Pro lors de l'insertion d'un code dans le document en cours :"),
               e);
    }
    return tape;
}

QString PiloteWordPro::TexteSelection() {
    if (!ApplicationWordPro) return {};
    try {
        // The selection is read by way of the clipboard, so the copy must come before the
        // clipboard is read. A failure gives the same empty text as no selection, without a
        // message.
        ApplicationWordPro->CopySelection();
        return serveur_.TextePressePapiers();
    } catch (const ErreurAutomation&) {
        return {};
    }
}

bool PiloteWordPro::EcrireDocumentSous(const QString& chemin, FormatDocument format, bool fermer,
                                       bool confirmer) {
    if (!ApplicationWordPro)
        throw ErreurAutomation(ErreurObjetNonDefini,
                               QStringLiteral("Lotus Word Pro n'est pas lié à Quiltar."));
    // Splits at the last separator of either kind. "C:\Docs\lettre.rtf" has it at index 7, giving
    // "lettre.rtf" and "C:\Docs". Without a separator the index is -1: the whole path is the file
    // name and the folder is empty.
    const qsizetype separateur = std::max(chemin.lastIndexOf(u'/'), chemin.lastIndexOf(u'\\'));
    const QString fichier = chemin.mid(separateur + 1);
    const QString dossier = chemin.left(std::max<qsizetype>(separateur, 0));
    // Word Pro writes Word documents for ".doc" only; any other name is written in its own format.
    const QString filtre = format == FormatDocument::Rtf         ? FiltreRtf
                           : chemin.right(3).toUpper() == u"DOC" ? FiltreWord
                                                                 : FiltreWordPro;
    // The answer must be in place before Close or SaveAs, as those calls raise the questions.
    ApplicationWordPro->AnswerMsgBox(ReponsesSauvegardeWordPro);
    // The closing path returns before the format question, so confirmer has no effect on it.
    if (fermer) {
        ApplicationWordPro->Close(true, fichier, dossier, filtre);
        return true;
    }
    // Only Word Pro's own format is put to the user. A refusal returns before SaveAs, so nothing
    // is written.
    if (filtre == FiltreWordPro && confirmer && !ConfirmerFormat(true, environnement_)) return false;
    ApplicationWordPro->SaveAs(fichier, dossier, filtre);
    return true;
}

void PiloteWordPro::FermerSansEnregistrer() {
    if (!ApplicationWordPro)
        throw ErreurAutomation(ErreurObjetNonDefini,
                               QStringLiteral("Lotus Word Pro n'est pas lié à Quiltar."));
    ApplicationWordPro->Close(false);
}

} // namespace pilotes
