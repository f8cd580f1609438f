/*
 * Drives OpenOffice or LibreOffice through a bridge that starts a desktop or joins a running one.
 * Creating and opening go through DemarrerPont, which asks for a fresh desktop; saving, closing,
 * inserting and reading the selection go through Rejoindre, which keeps the link already held.
 * BureauOOo and DocumentOOo are shared by the methods: an operation on the current document first
 * stores it in DocumentOOo, and the save-as then writes and closes that one. A server that no
 * longer answers shows up as ErreurServeurIndisponible, on which the operations drop both pointers
 * so that the next one links again.
 */
#include "PiloteOpenOffice.h"

#include "foundation/Chemins.h"
#include "foundation/Fichiers.h"
#include "foundation/FinSurSignal.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"

#include <QFileInfo>

namespace pilotes {

namespace {

const QString AucunDocumentInsertion =
    QStringLiteral("Aucun document n'est actuellement ouvert dans OpenOffice avec Quiltar.");

// Stands for a missing desktop or document. It carries the number that SansObjet recognises, so
// the user gets the "no document open" wording rather than a technical description.
ErreurAutomation SansBureau() {
    return ErreurAutomation(ErreurObjetNonDefini, QStringLiteral("Variable objet non définie"));
}

// A link that was never made and one that died mean the same to the user: there is no document to
// work on.
bool SansObjet(const ErreurAutomation& e) {
    return e.Numero() == ErreurObjetNonDefini || e.Numero() == ErreurServeurIndisponible;
}

} // namespace

void PiloteOpenOffice::Bulle(const QString& ligne1, const QString& ligne2, const QString& ligne3) {
    environnement_.messages.AfficherBulle(ligne1, ligne2, ligne3, fondation::Messages::Style::Erreur);
}

// Both go together, since a document reached through a dead desktop is of no more use than the
// desktop itself.
void PiloteOpenOffice::Relacher() {
    BureauOOo.reset();
    DocumentOOo.reset();
}

// Returns true only with a desktop in BureauOOo. The caller supplies the opening sentence of the
// error message, so that it names the action under way.
bool PiloteOpenOffice::DemarrerPont(const QString& phraseErreur) {
    // A new or open operation starts the bridge afresh; a document of an earlier link must never
    // be taken for the one about to be loaded.
    DocumentOOo.reset();
    // The program ending on a signal starts and joins no word processor, silently: it asked for none.
    if (fondation::FinSurSignalDemandee()) return false;
    try {
        BureauOOo = pont_.CreerBureau();
        return true;
    } catch (const ErreurAutomation& e) {
        BureauOOo.reset();
        // Not a failure of the link: the user is told what to install.
        if (e.Numero() == ErreurLibreOfficeSansInterface)
            environnement_.messages.BoiteMessage(e.Description(),
                                                 QStringLiteral("Traitement de texte à installer"),
                                                 fondation::Messages::Icone::Exclamation);
        else
            environnement_.messages.BoiteMessage(TexteErreurAutomation(phraseErreur, e), QString(),
                                                 fondation::Messages::Icone::Aucune);
        return false;
    }
}

// A link already held is returned without testing it. A dead one is discovered at the first call
// made through it, which is why the callers handle ErreurServeurIndisponible themselves.
bool PiloteOpenOffice::Rejoindre() {
    if (BureauOOo) return true;
    try {
        BureauOOo = pont_.RejoindreBureau();
    } catch (const ErreurAutomation&) {
        // Nothing that answers: the operation tells the user as it does without a desktop.
        BureauOOo.reset();
    }
    return BureauOOo != nullptr;
}

void PiloteOpenOffice::NouveauDocument() {
    const QString phrase = QStringLiteral("Erreur d'OpenOffice lors de l'ouverture d'un nouveau document :");
    if (!DemarrerPont(phrase)) return;
    try {
        DocumentOOo = BureauOOo->loadComponentFromURL(QStringLiteral("private:factory/swriter"));
        // A load can fail by returning nothing instead of throwing; turning that into an error
        // sends both cases through the same message.
        if (!DocumentOOo)
            throw ErreurAutomation(ErreurAutomationGenerale, QStringLiteral("Aucun document n'a été créé."));
    } catch (const ErreurAutomation& e) {
        if (e.Numero() == ErreurServeurIndisponible) Relacher();
        environnement_.messages.BoiteMessage(TexteErreurAutomation(phrase, e), QString(),
                                             fondation::Messages::Icone::Aucune);
    }
}

bool PiloteOpenOffice::OuvrirDocument(const QString& chemin) {
    const QString phrase = QStringLiteral("Erreur d'OpenOffice lors de l'ouverture d'un document existant :");
    if (!DemarrerPont(phrase)) return false;
    try {
        const QFileInfo info(chemin);
        // Checked before the lock name is built and the load begins, and thrown so that the catch
        // can give a missing file its own message.
        if (!info.isFile())
            throw ErreurAutomation(ErreurFichierIntrouvable, QStringLiteral("Fichier introuvable"));
        // LibreOffice locks what it loads: one that the program's forced end stops meanwhile would
        // leave its lock beside the document, telling the user it is still open. A lock already
        // there is another's.
        const QString verrou = info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + u'#';
        // For "/docs/a.rtf" the lock is "/docs/.~lock.a.rtf#". The object is a named local so that
        // it lives through the load and ends when the block is left, by the return or by an error.
        const fondation::RetraitSurFinForcee retrait(fondation::FichierExiste(verrou) ? QString() : verrou,
                                                     fondation::QuandRetirer::SiLibreOfficeEteint);
        DocumentOOo = BureauOOo->loadComponentFromURL(fondation::CheminVersURL(chemin));
        if (!DocumentOOo)
            throw ErreurAutomation(
                ErreurAutomationGenerale,
                QStringLiteral("Le traitement de texte n'a pas pu lire \"%1\".").arg(chemin));
        return true;
    } catch (const ErreurAutomation& e) {
        if (e.Numero() == ErreurServeurIndisponible) Relacher();
        if (e.Numero() == ErreurFichierIntrouvable)
            environnement_.messages.BoiteMessage(QStringLiteral("Le document à ouvrir est introuvable !"),
                                                 QStringLiteral("Ouverture impossible."),
                                                 fondation::Messages::Icone::Exclamation);
        else
            environnement_.messages.BoiteMessage(TexteErreurAutomation(phrase, e), QString(),
                                                 fondation::Messages::Icone::Aucune);
        return false;
    }
}

// The order of the tests matters: read-only comes first because it rules out each kind of save
// offered here, then a document without a file or a requested save-as, and only then the check for
// changes, so that an unmodified document can still be saved under another name.
void PiloteOpenOffice::EnregistrerDocument(bool enregistrerSous, bool confirmer) {
    try {
        if (!Rejoindre()) throw SansBureau();
        if (BureauOOo->NombreCadres() == 0) return;
        // Read again at each save, since the user may have brought another document forward.
        // EcrireDocumentSous then writes this pointer without asking the desktop again.
        DocumentOOo = BureauOOo->CurrentComponent();
        if (!DocumentOOo) return;
        if (DocumentOOo->isReadonly()) {
            Bulle(
                QStringLiteral("Sauvegarde du document impossible !"),
                QStringLiteral("Le document en cours est ouvert en lecture seule !"),
                QStringLiteral("Vos modifications ne peuvent donc pas être sauvegardées dans le document en "
                               "cours !"));
        } else if (!DocumentOOo->hasLocation() || enregistrerSous) {
            // The empty name makes EnregistrerSousDocument show its dialog, and false leaves the
            // document open after writing. For a model that function calls OuvrirDocument, so
            // DocumentOOo may designate another object afterwards.
            EnregistrerSousDocument(false, *this, QString(), confirmer, environnement_);
        } else if (!DocumentOOo->isModified()) {
            Bulle(QStringLiteral("Sauvegarde du document inutile !"),
                  QStringLiteral("Vous n'avez pas modifié le document depuis sa dernière ouverture !"),
                  QStringLiteral("Sa sauvegarde est donc inutile."));
        } else {
            DocumentOOo->store();
        }
    } catch (const ErreurAutomation& e) {
        if (e.Numero() == ErreurServeurIndisponible) Relacher();
        Bulle(QStringLiteral("Erreur n° %1 : sauvegarde impossible.").arg(e.Numero()),
              SansObjet(e)
                  ? QStringLiteral("Aucun document OpenOffice n'est actuellement ouvert avec Quiltar !")
                  : QStringLiteral("Description technique de l'erreur : ") + e.Description());
    }
}

// Works in three stages: settle the answer, save if it is yes, then close the frame. Any answer
// other than yes or no leaves the document as it is.
void PiloteOpenOffice::FermerDocument(std::int16_t reponse) {
    try {
        if (!Rejoindre()) throw SansBureau();
        if (BureauOOo->NombreCadres() == 0) return;
        DocumentOOo = BureauOOo->CurrentComponent();
        if (!DocumentOOo) throw ErreurAutomation(ErreurObjetRequis, QStringLiteral("Objet requis"));
        // A second owner is needed because the save below may empty or replace DocumentOOo; the
        // tests and the closing must still bear on the document the user meant to close.
        const std::shared_ptr<DocumentOpenOffice> document = DocumentOOo;
        // A document without changes is closed without a question.
        if (!document->isModified()) reponse = ReponseNon;
        if (reponse == ReponseDemander) {
            const fondation::Reponse r = environnement_.questions.Demander(
                QStringLiteral("Voulez-vous enregistrer les changements apportés au document en cours ?"),
                QStringLiteral("Fermeture du document"), fondation::Questions::Boutons::OuiNonAnnuler,
                fondation::Reponse::Oui, fondation::Questions::Icone::Question);
            reponse = r == fondation::Reponse::Oui   ? ReponseOui
                      : r == fondation::Reponse::Non ? ReponseNon
                                                     : ReponseAnnuler;
        }
        if (reponse == ReponseOui) {
            if (!document->hasLocation()) {
                // EnregistrerDocument returns nothing and reports its own errors, so the outcome
                // is read from the document: closed, still without a file, or saved and ready to
                // be closed.
                EnregistrerDocument(true, true);
                // A model is closed and opened again by its save: nothing is left to close.
                if (document->EstFerme()) return;
                // Not saved (the dialog was cancelled, the format refused): the document stays
                // open rather than being lost.
                if (!document->hasLocation()) return;
            } else {
                document->store();
            }
        } else if (reponse != ReponseNon) {
            // Reached on a cancel: nothing is saved and the frame stays open.
            return;
        }
        document->FermerCadre(reponse == ReponseOui);
        DocumentOOo.reset();
        // The link is dropped with the last frame, so that the next operation joins or starts a
        // desktop anew. It is tested first because the save above may already have released it.
        if (BureauOOo && BureauOOo->NombreCadres() < 1) BureauOOo.reset();
    } catch (const ErreurAutomation& e) {
        if (e.Numero() == ErreurServeurIndisponible) Relacher();
        QString raison;
        if (SansObjet(e))
            raison = QStringLiteral("Aucun document OpenOffice n'est actuellement ouvert depuis Quiltar !");
        else if (e.Numero() == ErreurObjetRequis)
            raison = QStringLiteral(
                "Vous devez avoir un document d'ouvert et le sélectionner (cliquez pour cela dans "
                "son texte par exemple !) pour que Quiltar puisse le fermer !");
        else
            raison = QStringLiteral("Erreur n°%1 : ").arg(e.Numero()) + e.Description();
        Bulle(QStringLiteral("Erreur : fermeture impossible."), raison);
    }
}

// With a dead link, the first pass fails, Relacher clears it, and the loop condition calls
// Rejoindre for the second pass. If that one fails in the same way, the loop ends after two tries
// and the message below is shown.
bool PiloteOpenOffice::InsererTexte(const QString& texte, const MiseEnForme& forme) {
    // A word processor closed and started again since the last use answers through a new link:
    // a link found dead is made again once before the user is told. Without a word processor that
    // answers the user is told rather than left with a click that does nothing.
    for (int essai = 0; essai < 2 && Rejoindre(); ++essai) {
        try {
            // Having no frame and having no current document raise the same error, which leaves
            // the loop at once: linking again would not open a document.
            if (BureauOOo->NombreCadres() == 0)
                throw ErreurAutomation(ErreurSansDocumentOpenOffice, AucunDocumentInsertion);
            DocumentOOo = BureauOOo->CurrentComponent();
            if (!DocumentOOo) throw ErreurAutomation(ErreurSansDocumentOpenOffice, AucunDocumentInsertion);
            QString aInserer = texte;
            // The line feed goes after the text, so "abc" is inserted as "abc" and a line end, and
            // what is inserted next starts on a new line.
            if (environnement_.options.ModeInsertion == 1) aInserer += QChar(10);
            DocumentOOo->InsererAuCurseur(aInserer, forme.police, forme.taille);
            return true;
        } catch (const ErreurAutomation& e) {
            if (e.Numero() == ErreurServeurIndisponible) {
                Relacher();
                // Goes on to the loop's condition, where the emptied BureauOOo makes Rejoindre ask
                // the bridge for a new link.
                continue;
            }
            if (e.Numero() != ErreurSansDocumentOpenOffice) return false;
            break;
        }
    }
    Bulle(QStringLiteral("Erreur : insertion impossible."), AucunDocumentInsertion);
    return false;
}

// An empty result may be an empty selection or a failure; only the failure shows a message. Unlike
// InsererTexte, it makes no second try on a dead link: it releases it, and the next call joins
// again.
QString PiloteOpenOffice::TexteSelection() {
    try {
        if (!Rejoindre()) throw SansBureau();
        if (BureauOOo->NombreCadres() == 0) {
            Bulle(QStringLiteral("Erreur : récupération de la sélection impossible."),
                  AucunDocumentInsertion);
            return {};
        }
        DocumentOOo = BureauOOo->CurrentComponent();
        // Same error as for a missing desktop, so the user is given the same advice to open a
        // document first.
        if (!DocumentOOo) throw SansBureau();
        return DocumentOOo->TexteCurseur();
    } catch (const ErreurAutomation& e) {
        if (e.Numero() == ErreurServeurIndisponible) Relacher();
        if (SansObjet(e))
            Bulle(QStringLiteral("Erreur n°%1 : récupération impossible.").arg(e.Numero()),
                  QStringLiteral(
                      "Assurez-vous d'avoir ouvert un modèle de document QVT dans OpenOffice avec Quiltar "
                      "avant d'utiliser l'outil de récupération ! Merci."));
        else
            Bulle(QStringLiteral("Erreur : récupération impossible."),
                  QStringLiteral("Détail de l'erreur n°%1 : ").arg(e.Numero()) + e.Description());
        return {};
    }
}

// Writes the document that DocumentOOo already holds, which the calling operation must have set.
// Errors are left to EnregistrerSousDocument, which catches them; false means that nothing was
// written.
bool PiloteOpenOffice::EcrireDocumentSous(const QString& chemin, FormatDocument format, bool fermer,
                                          bool confirmer) {
    if (!DocumentOOo) throw SansBureau();
    if (format == FormatDocument::Lwp) {
        SignalerFormatLwp(environnement_.messages);
        return false;
    }
    // Asked only for a DOC save that leaves the document open; the RTF copy written for a model
    // passes without a question.
    if (format == FormatDocument::Doc && !fermer && confirmer && !ConfirmerFormat(false, environnement_))
        return false;
    // A ".doc" name gets a Word document, whoever asks.
    DocumentOOo->storeAsURL(fondation::CheminVersURL(chemin),
                            format == FormatDocument::Rtf ? FiltreOpenOfficeRtf : FiltreOpenOfficeWord);
    // DocumentOOo is still set here, as FermerSansEnregistrer requires, and the changes it
    // discards have just been stored.
    if (fermer) FermerSansEnregistrer();
    return true;
}

// The move leaves DocumentOOo empty even if the closing then throws, so a later EcrireDocumentSous
// cannot write to a closed document. EnregistrerSousDocument follows this call with
// OuvrirDocument, which starts its own link and does not need the one that may be released here.
void PiloteOpenOffice::FermerSansEnregistrer() {
    if (!DocumentOOo) throw SansBureau();
    // The document just written is closed, whichever document the user has brought forward.
    const std::shared_ptr<DocumentOpenOffice> document = std::move(DocumentOOo);
    document->FermerCadre(false);
    if (BureauOOo && BureauOOo->NombreCadres() < 1) BureauOOo.reset();
}

} // namespace pilotes
