/*
 * Drives Microsoft Word through the automation objects that a ServeurWord hands out. Creating,
 * opening, saving, closing and inserting first go through AttacherWord, then work on
 * ApplicationWord, the link the methods share; the other operations use that link as they find it.
 * Saving under a new name passes through EnregistrerSousDocument, which calls back into this
 * driver to write the document and, for a model, to close it and open it again. Failures travel as
 * ErreurAutomation: the operations a user starts catch it here, while the two that serve the
 * save-as let it reach that function.
 */
#include "PiloteMSWord.h"

#include "foundation/Fondation.h"
#include "foundation/Interaction.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace pilotes {

namespace {

// The automation error a program gets when a server's class is not registered.
constexpr int ErreurCreationObjet = 429;

ErreurAutomation WordAbsent() {
    return ErreurAutomation(
        ErreurCreationObjet,
        QStringLiteral("Le composant « Word.Application » ne peut pas être créé : Microsoft Word "
                       "n'existe pas sur ce système."));
}

// Thrown by the two save-as steps when no link was made; EnregistrerSousDocument catches it and
// shows its description.
ErreurAutomation WordNonLie() {
    return ErreurAutomation(ErreurObjetNonDefini, QStringLiteral("Microsoft Word n'est pas lié à Quiltar."));
}

} // namespace

std::shared_ptr<WordApplication> ServeurWordAbsent::GetObject() {
    throw WordAbsent();
}

std::shared_ptr<WordApplication> ServeurWordAbsent::CreateObject() {
    throw WordAbsent();
}

// ApplicationWord is assigned only once the server call has returned, so a failure leaves it as it
// was, null if no link was ever made. That is why the callers test the pointer after this call.
bool PiloteMSWord::AttacherWord() {
    try {
        // The first link of a run always asks for a new Word; later ones take the running one
        // while its window exists.
        if (serveur_.FenetreOpusApp() && ApplicationWord) {
            ApplicationWord = serveur_.GetObject();
        } else {
            ApplicationWord = serveur_.CreateObject();
            ApplicationWord->SetCaption(QStringLiteral("Editeur Quiltar"));
        }
        return true;
    } catch (const ErreurAutomation& e) {
        environnement_.messages.BoiteMessage(
            TexteErreurAutomation(
                QStringLiteral("Erreur de Microsoft Word lors d'une tentative de lien avec Quiltar :"), e),
            QString(), fondation::Messages::Icone::Aucune);
        return false;
    }
}

// Tells a new document by its name: Word gives an unsaved one a bare title such as "Document1",
// whose first eight characters in capitals are "DOCUMENT", where a saved one has a full path.
// ActiveDocument throws when nothing is open, so callers check the count first.
bool PiloteMSWord::JamaisEnregistre() {
    const QString nom = ApplicationWord->ActiveDocument().FullName();
    return nom.isEmpty() || nom.left(8).toUpper() == u"DOCUMENT";
}

void PiloteMSWord::SignalerSansDocument(const QString& action) {
    environnement_.messages.AfficherBulle(
        QStringLiteral("Erreur : %1 impossible.").arg(action),
        QStringLiteral("Aucun document n'est actuellement ouvert dans MSWord."), QString(),
        fondation::Messages::Style::Erreur);
}

void PiloteMSWord::NouveauDocument() {
    AttacherWord();
    if (!ApplicationWord) return;
    try {
        ApplicationWord->DocumentsAdd();
        // A Word started through automation stays hidden until it is told to show itself.
        ApplicationWord->SetVisible(true);
        ApplicationWord->SetWindowState(1);
    } catch (const ErreurAutomation& e) {
        environnement_.messages.BoiteMessage(
            TexteErreurAutomation(
                QStringLiteral("Erreur de Microsoft Word lors de l'ouverture d'un nouveau document :"), e),
            QString(), fondation::Messages::Icone::Aucune);
    }
}

bool PiloteMSWord::OuvrirDocument(const QString& chemin) {
    AttacherWord();
    if (!ApplicationWord) return false;
    try {
        // Thrown rather than reported on the spot, so that the catch below gives a missing file
        // its own message and leaves the technical description for the other errors.
        if (!QFileInfo(chemin).isFile())
            throw ErreurAutomation(ErreurFichierIntrouvable, QStringLiteral("Fichier introuvable"));
        // Must come before the opening: the document is opened for writing, and a read-only file
        // would refuse the later saves.
        RetablirAttributsNormaux(chemin);
        ApplicationWord->DocumentsOpen(chemin, false);
        ApplicationWord->SetVisible(true);
        ApplicationWord->SetWindowState(1);
        return true;
    } catch (const ErreurAutomation& e) {
        if (e.Numero() == ErreurFichierIntrouvable)
            environnement_.messages.BoiteMessage(QStringLiteral("Le document à ouvrir est introuvable !"),
                                                 QStringLiteral("Ouverture impossible."),
                                                 fondation::Messages::Icone::Exclamation);
        else
            environnement_.messages.BoiteMessage(
                TexteErreurAutomation(
                    QStringLiteral("Erreur de Microsoft Word lors de l'ouverture d'un document existant :"),
                    e),
                QString(), fondation::Messages::Icone::Aucune);
        return false;
    }
}

void PiloteMSWord::EnregistrerDocument(bool enregistrerSous, bool confirmer) {
    AttacherWord();
    if (!ApplicationWord) return;
    try {
        if (ApplicationWord->DocumentsCount() <= 0) {
            SignalerSansDocument(QStringLiteral("sauvegarde"));
            return;
        }
        // A plain save needs a document that already has a file and a caller that did not ask for
        // a new name. The empty name passed to the other branch makes EnregistrerSousDocument show
        // its dialog.
        if (!JamaisEnregistre() && !enregistrerSous)
            ApplicationWord->ActiveDocument().Save();
        else
            EnregistrerSousDocument(false, *this, QString(), confirmer, environnement_);
    } catch (const ErreurAutomation& e) {
        if (e.Numero() == ErreurSansDocumentWord) SignalerSansDocument(QStringLiteral("sauvegarde"));
    }
}

// The answer may come from the caller or, with ReponseDemander, from the question below.
// ReponseAnnuler matches neither closing branch, so the document stays open and Word keeps
// running.
void PiloteMSWord::FermerDocument(std::int16_t reponse) {
    AttacherWord();
    if (!ApplicationWord) return;
    try {
        if (ApplicationWord->DocumentsCount() <= 0) {
            SignalerSansDocument(QStringLiteral("sauvegarde"));
            return;
        }
        if (reponse == ReponseDemander) {
            const fondation::Reponse r = environnement_.questions.Demander(
                QStringLiteral("Voulez-vous enregistrer les changements apportés à :\r") +
                    ApplicationWord->ActiveDocument().FullName() + QStringLiteral(" ?"),
                QStringLiteral("Fermeture du document"), fondation::Questions::Boutons::OuiNonAnnuler,
                fondation::Reponse::Oui, fondation::Questions::Icone::Question);
            reponse = r == fondation::Reponse::Oui   ? ReponseOui
                      : r == fondation::Reponse::Non ? ReponseNon
                                                     : ReponseAnnuler;
        }
        if (reponse == ReponseOui) {
            // A document without a file goes through the save-as, which closes it after writing.
            // If the user cancels the dialog nothing is closed, and the count below keeps Word
            // from quitting.
            if (JamaisEnregistre())
                EnregistrerSousDocument(true, *this, QString(), false, environnement_);
            else
                ApplicationWord->ActiveDocument().Close(true);
        } else if (reponse == ReponseNon) {
            ApplicationWord->ActiveDocument().Close(false);
        }
        // Word is shut down only with its last document, since others may still be open in the
        // same instance.
        if (ApplicationWord->DocumentsCount() == 0) ApplicationWord->Quit();
    } catch (const ErreurAutomation& e) {
        if (e.Numero() == ErreurSansDocumentWord) SignalerSansDocument(QStringLiteral("sauvegarde"));
    }
}

// The count is held between 0 and 255: -3 types nothing and 300 types 255 marks. It needs a live
// link, and its errors go to the caller.
void PiloteMSWord::NouveauParagrapheWord(int n) {
    for (int i = 0; i < std::clamp(n, 0, 255); ++i)
        ApplicationWord->Selection().TypeParagraph();
}

bool PiloteMSWord::InsererTexte(const QString& texte, const MiseEnForme& forme) {
    AttacherWord();
    if (!ApplicationWord) return false;
    bool tape = false;
    try {
        if (ApplicationWord->DocumentsCount() <= 0) {
            SignalerSansDocument(QStringLiteral("insertion"));
            return false;
        }
        // The paragraph is typed before the formatting is read, so what is saved and put back is
        // the formatting of the new paragraph.
        if (environnement_.options.ModeInsertion == 1) NouveauParagrapheWord();
        SelectionWord& selection = ApplicationWord->Selection();
        const bool gras = selection.FontBold();
        const bool italique = selection.FontItalic();
        const int couleur = selection.FontColorIndex();
        const QString police = selection.FontName();
        const double taille = std::clamp(std::nearbyint(selection.FontSize()), 0.0, 255.0);
        // Only what the caller filled in is applied. Bold, italic and colour are optional values,
        // so an explicit false differs from no request; an empty font name or a size of 0 leaves
        // the current one.
        if (forme.gras) selection.SetFontBold(*forme.gras);
        if (forme.italique) selection.SetFontItalic(*forme.italique);
        if (forme.couleur) selection.SetFontColorIndex(*forme.couleur);
        if (!forme.police.isEmpty()) selection.SetFontName(forme.police);
        if (forme.taille != 0) selection.SetFontSize(forme.taille);
        if (!texte.isNull()) selection.TypeText(texte);
        // Set between typing and restoring: if putting the formatting back fails, the result still
        // says that the text is in the document.
        tape = true;
        // What follows at the cursor keeps the user's own formatting.
        selection.SetFontBold(gras);
        selection.SetFontItalic(italique);
        selection.SetFontColorIndex(couleur);
        selection.SetFontName(police);
        selection.SetFontSize(taille);
        ApplicationWord->Activate();
    } catch (const ErreurAutomation& e) {
        if (e.Numero() == ErreurSansDocumentWord) SignalerSansDocument(QStringLiteral("insertion"));
    }
    return tape;
}

// Makes no link of its own, so reading a selection starts no Word. No link, an error and an empty
// selection all give an empty text.
QString PiloteMSWord::TexteSelection() {
    if (!ApplicationWord) return {};
    try {
        return ApplicationWord->Selection().FormattedTextText();
    } catch (const ErreurAutomation&) {
        return {};
    }
}

// Called back by EnregistrerSousDocument, so it neither attaches nor catches. False means that
// nothing was written, because the format is not available or the user refused it.
bool PiloteMSWord::EcrireDocumentSous(const QString& chemin, FormatDocument format, bool fermer,
                                      bool confirmer) {
    if (!ApplicationWord) throw WordNonLie();
    if (format == FormatDocument::Lwp) {
        SignalerFormatLwp(environnement_.messages);
        return false;
    }
    // The question is put only for a DOC save that leaves the document open. The RTF written for a
    // model, and a save made while closing, go through without it.
    if (format == FormatDocument::Doc && !fermer && confirmer && !ConfirmerFormat(false, environnement_))
        return false;
    ApplicationWord->ActiveDocument().SaveAs(chemin, format == FormatDocument::Rtf ? 6 : 0);
    // Closed without saving again, as SaveAs has just written everything.
    if (fermer) ApplicationWord->ActiveDocument().Close(false);
    return true;
}

// Frees the file just written, so that EnregistrerSousDocument can rename it to the model's name
// before opening it again.
void PiloteMSWord::FermerSansEnregistrer() {
    if (!ApplicationWord) throw WordNonLie();
    ApplicationWord->ActiveDocument().Close(false);
}

} // namespace pilotes
