#pragma once

#include "foundation/VarGlobalesKalvo.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// Where an installation lies.
enum class EmplacementInstallation {
    // Under the tests' temporary folder, whatever its length, blanks and accents.
    Temporaire,
    // In a short folder of its own: its paths fit in the options file's fields (126 characters)
    // however long the temporary folder's path is.
    Court,
};

// A Kalvo installation in a temporary folder, written by the same writers as the demo; the
// foundation's global state starts afresh with each one.
class InstallationKalvo {
public:
    explicit InstallationKalvo(EmplacementInstallation emplacement = EmplacementInstallation::Temporaire);

    // The Kalvo folder, ending with "/".
    QString Racine() const;
    // The folder of the program, as the executable would see it ("<racine>Quiltar").
    QString DossierProgramme() const { return Racine() + QStringLiteral("Quiltar"); }

    void EcrireParamKalvo(
        const std::array<fondation::EnregistrementOrganisme, fondation::NbOrganismes>& organismes,
        std::int16_t numOrganisme) const;
    // Writes <racine>Dossiers/<nom>/<nom>; returns the case folder, ending with "/".
    QString EcrireDossier(const QString& nom, const fondation::EnregistrementDossier& identite,
                          const QString& emplacement = QStringLiteral("Dossiers")) const;
    void EcrireDonnees(const QString& dossierCas, const QString& nomFichier,
                       const QList<fondation::EnregistrementDon>& lignes) const;
    // Makes the case folder `dossierCas` (ending with "/") entry `k` of the case selection; entry
    // 0 is the current case, whose identity record is then read.
    void Selectionner(const QString& dossierCas, int k = 0) const;
    // Any file, created with its folders.
    void EcrireFichier(const QString& chemin, const QByteArray& octets) const;
    // The program's own skin and pictures, from the repository, where windows are looked at as
    // the user sees them (sizes, skinned title buttons).
    void AjouterHabillage() const;

private:
    std::unique_ptr<QTemporaryDir> dossier_;
};

// A whole file, or nothing when it cannot be read.
QByteArray LireFichier(const QString& chemin);
// Writes a whole file in place (expected results being regenerated).
void EcrireFichierTest(const QString& chemin, const QByteArray& octets);
// Compares `obtenu` with the expected file; QUILTAR_REGENERER_ATTENDUS=1 rewrites that file first.
void ComparerAuFichierAttendu(const QString& attendu, const QByteArray& obtenu);
// The sub-folders of a folder of test cases, by name.
std::vector<QString> DossiersDeCas(const QString& dossier);
// True when the RTF document `rtf` is one group that holds all of it: every group opened inside
// is closed, and nothing closes the document's own before its end.
bool DocumentRtfEntier(const QByteArray& rtf);
// Generated RTF rows, one paragraph opening a line, so that expected files read as rows.
QByteArray RtfLisible(QString rtf);

// A company case with three partners, study years 2025 to 2029.
fondation::EnregistrementDossier IdentiteSociete();

// While it lives, the thread's file accesses are checked as an ordinary user's even when the
// tests run as root (the capabilities that bypass file permissions leave its effective set), so
// that an unreadable file stays unreadable.
class DroitsOrdinaires {
public:
    DroitsOrdinaires();
    ~DroitsOrdinaires();
    DroitsOrdinaires(const DroitsOrdinaires&) = delete;
    DroitsOrdinaires& operator=(const DroitsOrdinaires&) = delete;

private:
    bool restaurer_ = false;
};
