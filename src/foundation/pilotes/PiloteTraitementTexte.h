#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>
#include <optional>

namespace fondation {
class Messages;
}
namespace fondation {
class Questions;
}

namespace pilotes {

// The word processors the program drives, numbered as the save-as routine receives them.
enum class Editeur : std::int16_t { Aucun = 0, Word = 1, WordPro = 2, OpenOffice = 3 };

// Answers of the close operation: ask, save, do not save; any other value leaves the document
// open.
inline constexpr std::int16_t ReponseDemander = 0;
inline constexpr std::int16_t ReponseAnnuler = 2;
inline constexpr std::int16_t ReponseOui = 6;
inline constexpr std::int16_t ReponseNon = 7;

// Numbers of the automation failures the drivers tell apart.
inline constexpr int ErreurFichierIntrouvable = 53;
inline constexpr int ErreurObjetNonDefini = 91;
inline constexpr int ErreurObjetRequis = 424;
inline constexpr int ErreurAutomationGenerale = 440;
// The word processor's end of the link is gone (the user closed it).
inline constexpr int ErreurServeurIndisponible = 462;
inline constexpr int ErreurSansDocumentOpenOffice = 1001;
inline constexpr int ErreurSansDocumentWord = 4248;
// The LibreOffice installed has no user interface (the Writer without it): it cannot show
// documents.
inline constexpr int ErreurLibreOfficeSansInterface = 4249;

// A failure of a word processor's automation layer, as the drivers receive it.
class ErreurAutomation : public std::exception {
public:
    ErreurAutomation(int numero, QString description)
        : numero_(numero), description_(std::move(description)), texte_(description_.toUtf8()) {}
    int Numero() const { return numero_; }
    const QString& Description() const { return description_; }
    const char* what() const noexcept override { return texte_.constData(); }

private:
    int numero_;
    QString description_;
    QByteArray texte_;
};

// Formatting of inserted text; what is absent (or an empty font, a size of 0) stays as it is.
struct MiseEnForme {
    std::optional<bool> gras;
    std::optional<bool> italique;
    std::optional<int> couleur;
    QString police;
    std::uint8_t taille = 0;
};

// The format a save-as writes, from the last three characters of the file name.
enum class FormatDocument { Rtf, Lwp, Doc };

// The operations that the three word-processor drivers share.
class PiloteTraitementTexte {
public:
    virtual ~PiloteTraitementTexte() = default;

    virtual Editeur Type() const = 0;
    // A new empty document, shown.
    virtual void NouveauDocument() = 0;
    // Opens a file; false when it could not be opened (the user has been told).
    virtual bool OuvrirDocument(const QString& chemin) = 0;
    // Saves the active document: in place when it has a file and `enregistrerSous` is false,
    // else through the save-as; `confirmer` asks before a format other than RTF.
    virtual void EnregistrerDocument(bool enregistrerSous, bool confirmer) = 0;
    // Closes the active document; `reponse` 0 asks the user (Word Pro always asks).
    virtual void FermerDocument(std::int16_t reponse) = 0;
    // Types text at the cursor; false when nothing was typed (the user has been told why).
    virtual bool InsererTexte(const QString& texte, const MiseEnForme& forme = {}) = 0;
    virtual QString TexteSelection() = 0;

    // What the shared save-as asks of the driver. Writes the active document under `chemin` in
    // `format` and, with `fermer`, closes it; false when nothing was written because this word
    // processor cannot write the format or the user refused (the user has been told).
    // Automation failures are thrown as `ErreurAutomation`.
    virtual bool EcrireDocumentSous(const QString& chemin, FormatDocument format, bool fermer,
                                    bool confirmer) = 0;
    // Closes the active document without saving it; throws on failure.
    virtual void FermerSansEnregistrer() = 0;
};

} // namespace pilotes
