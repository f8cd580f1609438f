#pragma once

#include "foundation/VarGlobalesKalvo.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>
namespace fondation {
struct EtatFondation;
}
namespace fondation {
class Messages;
}
namespace fondation {
class ResolveurFichiers;
}

namespace generateur {

struct ContexteGeneration;

// A Kalvo data file of a case folder as a run reads it: its path (empty when there is none) and,
// unless it is too large to keep, its bytes.
struct FichierDonnees {
    QString chemin;
    qint64 taille = 0;
    bool enMemoire = false;
    bool illisible = false; // there, but it could not be read (told once)
    QByteArray octets;
};

// The fixed-length records of a data file of the run, `taille` bytes each. A file too large to
// keep in memory is read a window of records at a time: memory stays bounded whatever its size,
// and going through the records in order opens it once per window, not once per record.
class EnregistrementsFichier {
public:
    EnregistrementsFichier(FichierDonnees fichier, int taille);

    // The bytes of record `n` (from 1) as the file holds them, the last one perhaps short; empty
    // past the end, or where the file could not be read (see Cause).
    QByteArray Octets(qint64 n) const;
    const FichierDonnees& Fichier() const { return fichier_; }
    // Why a window could not be read; empty while every window read was read.
    const QString& Cause() const { return fenetre_->cause; }

private:
    FichierDonnees fichier_;
    int taille_;
    // Shared by copies: the window read last.
    struct Fenetre {
        qint64 debut = -1;
        QByteArray octets;
        QString cause;
    };
    std::shared_ptr<Fenetre> fenetre_;
};

// The data files read during a run, each read whole once: a table reads the same lines for
// every one of its cells. Files are only read.
class DonneesEnMemoire {
public:
    // A file that is there but cannot be read (not a regular file, access refused) is told once
    // and then taken as a missing one.
    FichierDonnees Fichier(const QString& dossier, QStringView nom, fondation::ResolveurFichiers& resolveur,
                           fondation::Messages& messages);
    // The folder of case k of the selection (CheminDossierSelection), found once for what the
    // entry holds.
    QString DossierCas(const fondation::EtatFondation& etat, int k);
    // LireLigneDon; a row of a table reads one line in each of its value columns, so the last
    // line decoded from a file kept in memory is kept.
    std::optional<fondation::EnregistrementDon> Ligne(const FichierDonnees& fichier, int numero);
    // Tells that a file of the run cannot be read and what follows from it, once per run and file.
    void SignalerIllisible(fondation::Messages& messages, const QString& chemin, const QString& cause,
                           const QString& consequence);
    void Oublier() {
        fichiers_.clear();
        dossiers_.clear();
        signales_.clear();
        dernierFichier_.reset();
        derniereLigne_.reset();
        dossiersConnus_.clear();
    }

private:
    // Tells `texte` about the file or folder `chemin` once per run.
    void Signaler(fondation::Messages& messages, const QString& chemin, const QString& texte,
                  const QString& consequence);
    FichierDonnees Charger(const QString& dossier, const QString& nom,
                           fondation::ResolveurFichiers& resolveur, fondation::Messages& messages);

    QHash<QString, FichierDonnees> fichiers_;
    QHash<QString, QString> dossiers_;
    QSet<QString> signales_;
    // The folder last found for each case, found again without building its key.
    struct DossierConnu {
        QString rep, nom, chemin;
    };
    std::vector<std::optional<DossierConnu>> dossiersConnus_;
    // The last file asked for, found again without building its key.
    struct DernierFichier {
        QString dossier, nom;
        FichierDonnees fichier;
    };
    std::optional<DernierFichier> dernierFichier_;
    struct DerniereLigne {
        QByteArray octets;
        int numero = 0;
        std::optional<fondation::EnregistrementDon> ligne;
    };
    std::optional<DerniereLigne> derniereLigne_;
};

// Data file `nom` of case folder `dossier` of the selection (0 the current case); no path when
// there is no such case or file.
FichierDonnees FichierDonneesDossier(int dossier, QStringView nom, ContexteGeneration& contexte);

// The value of a Kalvo data code, read from the data files of case folder `dossier` (0 the
// current case, 1 to 9 the cases of a comparison): "PDE.DON+PDE-som12" (file, "+", series,
// "-", selector, line) or "@c12-som" (line of the current annual crop "c", perennial crop "p"
// or free-animal-activity model "a"). `tiret` is the position (from 0) of the dash before the
// selector. `indexAnnee` -1 lets the selector decide; 0 to 13 reads that value of the line (the
// code then has no selector), and a year selector stores the index it read there. `decimales`
// -1 asks for the line's own, which is stored there. Crop and activity codes come back without
// their "@" and kind letter.
// Returns plain text (not RTF): empty for a missing or empty file; nothing when the code must be
// abandoned (a number that is not one, an index out of range).
std::optional<QString> LireDonneeDossier(QString& code, qsizetype tiret, int& indexAnnee, int& decimales,
                                         int dossier, ContexteGeneration& contexte);

// Line `numero` (from 1) of a data file; a line beyond the last reads as a blank record. Nothing
// when the file cannot be read or the number names no line.
std::optional<fondation::EnregistrementDon> LireLigneDon(const FichierDonnees& fichier, int numero);

} // namespace generateur
