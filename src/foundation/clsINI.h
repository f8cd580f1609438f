#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace fondation {

class Messages;

// A key entry: the key part and the value part, as written in the file.
using EntreeIni = std::pair<QString, QString>;

// How a key line's value is read. The program's data files and the codes that read them have
// always taken the part between the key's "=" and a second one; a value that may hold "=" of its
// own (a web address's query) is read whole, everything after the key's "=".
enum class LectureValeurIni { JusquAuSecondEgal, Entiere };

// Access to INI files: "[section]" header lines, each followed by "key=value" lines. Sections
// and keys are compared without regard to case. Files are Windows-1252 and read afresh on
// every call; nothing is kept open.
class clsINI {
public:
    // `messages` receives the report of a section looked up in a missing file.
    explicit clsINI(Messages* messages = nullptr) : messages_(messages) {}

    // Defaults used in place of an argument that is empty once trimmed.
    const QString& Key() const { return key_; }
    void SetKey(const QString& valeur) { key_ = valeur; }
    const QString& Section() const { return section_; }
    void SetSection(const QString& valeur) { section_ = valeur; }
    const QString& Filename() const { return filename_; }
    void SetFilename(const QString& valeur) { filename_ = valeur.trimmed(); }

    bool CheckIniFile(const QString& fichier = {}) const;
    // The section names in file order (or sorted); nothing at all when the file does not exist.
    std::optional<QStringList> GetAllSectionsFromInifile(const QString& fichier = {},
                                                         bool trier = false) const;
    // False, after a message, when the file does not exist.
    bool CheckSection(const QString& section = {}, const QString& fichier = {}) const;
    // The key entries of the section; a line without "=" is the whole line with an empty value,
    // a value holding "=" keeps only its part before it.
    QList<EntreeIni> GetAllKeysFromSection(const QString& section = {}, const QString& fichier = {},
                                           bool garderCommentaires = false, bool trier = false) const;
    bool CheckKey(const QString& key = {}, const QString& section = {}, const QString& fichier = {}) const;
    // The value of the key, unchanged; empty when the section or the key is missing.
    QString GetKeyFromSection(const QString& key = {}, const QString& section = {},
                              const QString& fichier = {},
                              LectureValeurIni lecture = LectureValeurIni::JusquAuSecondEgal) const;

    void DeleteIniFile(const QString& fichier = {}) const;
    void CreateIniFile(const QString& fichier = {}) const;
    void CreateSection(const QString& section = {}, const QString& fichier = {}) const;
    // Only flushes a cache, which there is not here: nothing is deleted.
    void DeleteAllSectionFromInifile(const QString& fichier = {}) const;
    void DeleteSectionFromInifile(const QString& section = {}, const QString& fichier = {}) const;
    void DeleteKeyFromSection(const QString& key = {}, const QString& section = {},
                              const QString& fichier = {}) const;
    void SaveKey(const QString& valeur, const QString& key = {}, const QString& section = {},
                 const QString& fichier = {}) const;
    void FlushInifile(const QString& fichier = {}) const;

private:
    QString ResolveFilename(const QString& fichier) const;
    QString ResolveSection(const QString& section) const;
    QString ResolveKey(const QString& key) const;

    Messages* messages_ = nullptr;
    QString key_;
    QString section_;
    QString filename_;
};

// The structure of an INI text, shared by the reader above and the fuzz target.
struct SectionIni {
    QString nom;
    int ligneEntete = -1; // index of the header line in the text's lines
    QStringList lignes;   // the lines of the section, header excluded
};
QStringList LignesIni(const QByteArray& contenu);
// The lines of an INI file; nothing when it does not exist or cannot be read.
std::optional<QStringList> LireLignesIni(const QString& chemin);
QList<SectionIni> AnalyserIni(const QStringList& lignes);

// The values of an INI text, looked up as `clsINI::GetKeyFromSection` looks them up: the first
// section of the name, then its first key entry of the name (the key part as written, not
// trimmed), without regard to case. Built once, then each lookup costs one hash.
class IndexIni {
public:
    IndexIni() = default;
    explicit IndexIni(const QStringList& lignes,
                      LectureValeurIni lecture = LectureValeurIni::JusquAuSecondEgal);
    // Empty when the section or the key is missing, or the section name is empty.
    QString Valeur(const QString& section, const QString& cle) const;
    // None when the section or the key is missing; an empty value is a value.
    std::optional<QString> Trouver(const QString& section, const QString& cle) const;

private:
    QHash<QString, QHash<QString, QString>> sections_;
};

} // namespace fondation
