#pragma once

#include "PiloteTraitementTexte.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace fondation {
struct OptionsEditeurSvg;
}

namespace pilotes {

// Runs soffice (or another program it needs) in a process group of its own, with a clean
// environment and no standard input: the whole group is ended with the run, however the run
// ends (alone or with its own group, killed or not), and killed when it is late. With
// `dossierTemporaire`, that is its temporary folder (TMPDIR), where LibreOffice leaves its own
// work folders when it is killed. `sortie` holds what it wrote, or why it failed. Once the program
// ends on a signal, no program is started and one running is killed at once.
struct ExecutionProgramme {
    bool reussie = false;
    QString sortie;
};
ExecutionProgramme ExecuterEnGroupe(const QString& programme, const QStringList& arguments, int delaiMs,
                                    const QString& dossierTemporaire = QString());

// Converts a document without showing anything and without touching the user's word processor.
class ConvertisseurDocuments {
public:
    virtual ~ConvertisseurDocuments() = default;
    // Reads `source` and writes `cible` in `format` (RTF or DOC), through a temporary file renamed
    // over it; `source` and `cible` may be the same file. False with `erreur` when it could not.
    virtual bool Convertir(const QString& source, const QString& cible, FormatDocument format,
                           QString* erreur) = 0;
};

// A LibreOffice of the program's own, headless, with a private profile seeded before its first
// use (which skips its start-up self-test). Nothing is made before LibreOffice is first started:
// then a private folder "quiltar-libreoffice-<pid>-XXXXXX" of the temporary folder holds the
// profile and the conversions' work (LibreOffice's own temporary folder too), and goes with this
// object. Each conversion runs in a
// process group of its own that is ended with it, on time or not.
class LibreOfficePrive : public ConvertisseurDocuments {
public:
    // `soffice` empty: found as the OpenOffice driver finds it, the linked word processor of
    // `options` first when it is LibreOffice's.
    explicit LibreOfficePrive(const fondation::OptionsEditeurSvg& options, const QString& soffice = QString(),
                              int delaiMs = 120000);
    ~LibreOfficePrive() override;

    bool Convertir(const QString& source, const QString& cible, FormatDocument format,
                   QString* erreur) override;

    // Why LibreOffice cannot be used, empty when it can; finds it and makes the private folder.
    const QString& Erreur();
    // The profile's address for "-env:UserInstallation="; empty before the private folder is made.
    QString ProfilUrl() const;

    // The installed version as a profile records it ("7.4"); empty when unknown.
    static QString VersionInstallee(const QString& soffice);
    // Writes the profile's settings so that LibreOffice takes it as already set up.
    static bool PreparerProfil(const QString& dossier, const QString& version, QString* erreur);
    // The arguments of a headless start on `profilUrl`.
    static QStringList ArgumentsSansTete(const QString& profilUrl);
    // Removes, in `dossierTemporaire`, the private folders of runs whose process has ended (a
    // killed run leaves its own): only folders of this user named as this class names them,
    // never through a symbolic link. The number removed.
    static int SupprimerDossiersAbandonnes(const QString& dossierTemporaire);

private:
    bool Preparer();

    const fondation::OptionsEditeurSvg& options_;
    QString prefere_;
    int delaiMs_;
    bool prepare_ = false;
    QString soffice_;
    std::unique_ptr<QTemporaryDir> dossier_;
    QString erreur_;
};

} // namespace pilotes
