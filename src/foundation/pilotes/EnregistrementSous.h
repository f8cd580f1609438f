#pragma once

#include "PiloteTraitementTexte.h"

#include <QString>

namespace fondation {
struct DossiersProgramme;
}
namespace fondation {
struct OptionsEditeurSvg;
}

namespace pilotes {

// The open and save dialog for documents and models.
class DialogueDocument {
public:
    virtual ~DialogueDocument() = default;
    static constexpr int ModeOuvrir = 1;
    static constexpr int ModeEnregistrer = 2;
    // `filtre` in the "description|pattern|..." form. The chosen full file name, or an empty
    // text when the user cancels.
    virtual QString ChoisirFichierDocument(const QString& dossierDepart, const QString& filtre, int mode) = 0;
};

// No dialog can be shown (command-line mode): every choice is cancelled.
class DialogueDocumentAbsent : public DialogueDocument {
public:
    QString ChoisirFichierDocument(const QString&, const QString&, int) override { return {}; }
};

// Where the drivers report and what they ask, and what they read of the program's state, handed
// by whoever makes them: read when used, since the user changes the options while they live.
struct EnvironnementPilotes {
    fondation::Messages& messages;
    fondation::Questions& questions;
    DialogueDocument& dialogue;
    // The linked word processor (`CheminEditeur`) and the insertion mode (`ModeInsertion`).
    const fondation::OptionsEditeurSvg& options;
    // The models folder (`RepModlDocs`), where the save-as dialog opens.
    const fondation::DossiersProgramme& dossiers;
};

// The save-as shared by the drivers: takes the name from `chemin` or from the dialog, writes the
// active document of `pilote` in the format that the name's extension gives, and with `fermer`
// closes it. A model name (".qvt" in any case) is written as RTF, then takes that very name, and
// the model is opened again. True when the document was written.
bool EnregistrerSousDocument(bool fermer, PiloteTraitementTexte& pilote, const QString& chemin,
                             bool confirmer, EnvironnementPilotes& environnement);

// An RTF file of a name of its own beside `chemin` (`fondation::ModeleFichierProvisoire`:
// "<name>.quiltar⁘<pid>-XXXXXX.rtf"), created empty with the mode of the file at `chemin` or of a
// new one, and kept, so that what lies at `chemin` or at its RTF name, which is the user's, stays
// whole until a converted copy takes its place; the provisional files that ended runs left in the
// folder go first. Empty when the folder accepts no new file, with why in `cause`.
QString NomProvisoire(const QString& chemin, QString* cause = nullptr);

// The format a name asks for: its last three characters, anything but "RTF" and "LWP" counting
// as DOC.
FormatDocument FormatDuNom(const QString& chemin);

// The standing advice to keep documents in RTF.
void AvertirFormatRTF(fondation::Messages& messages);
// The advice, then "Confirmer la sauvegarde au format ..."; on No, "Sauvegarde annulée". True
// when the user confirms.
bool ConfirmerFormat(bool wordPro, EnvironnementPilotes& environnement);
// Word or OpenOffice asked for an LWP file.
void SignalerFormatLwp(fondation::Messages& messages);
// An automation failure in the common form: a sentence naming the word processor and the action,
// then the technical description.
QString TexteErreurAutomation(const QString& phrase, const ErreurAutomation& erreur);
// Gives the owner the right to write the file again (the Windows "normal" attribute).
void RetablirAttributsNormaux(const QString& chemin);

} // namespace pilotes
