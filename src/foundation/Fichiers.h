#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <chrono>
#include <memory>

class QFileDevice;
class QIODevice;
class QTemporaryFile;

namespace fondation {

// Files: whether they exist, making and deleting them, reading and writing them whole and safely,
// their locks, and why an operation failed, in French.

// Attribute masks of `FichierExiste`.
inline constexpr int AttributNormal = 0;
inline constexpr int AttributDossier = 16;

// True when an entry of exactly that path exists: a file, or with `AttributDossier` a folder as
// well. The path is never a pattern.
bool FichierExiste(const QString& chemin, int attributs = AttributNormal);
bool DossierExiste(const QString& chemin);
// True when both paths lead to one existing file however each is written ("./", "..", a symbolic
// link, another hard link): the same device and the same inode once links are followed.
bool MemeFichier(const QString& un, const QString& autre);
// Creates one folder (its parent must exist); false when it cannot.
bool CreerDossier(const QString& chemin);
// Creates every missing folder of the path up to its last "/": the part after it is a file name.
bool CreerChemin(const QString& chemin);
// Deletes the file of exactly that path, read-only or not; every failure is silent.
void SupprimerFichier(const QString& chemin);
// Deletes the file (or the symbolic link itself) of exactly that path; a folder is refused. False
// when it cannot, its cause in French in `cause` unless one is already there: the first failure of
// a batch is the one told.
bool SupprimerFichierSignale(const QString& chemin, QString& cause);
// Deletes a folder with all it holds, read-only content included. A symbolic link is removed
// itself, never followed, so that nothing outside the folder is touched. Failures as above.
bool SupprimerArborescence(const QString& chemin, QString& cause);
// The file's length in bytes, 0 when it does not exist.
qint64 TailleFichier(const QString& chemin);

// Why a file operation failed, in French ("accès refusé", "disque plein"), from the system's
// error number.
QString CauseErreurSysteme(int numero);
// Why folder `chemin` cannot be listed, opened as its listing would be (the permission bits alone
// do not say it for every user); empty when it can, or when nothing is there.
QString CauseDossierIllisible(const QString& chemin);

// A temporary entry that names the process that made it: "<prefixe><pid>-XXXXXX<suffixe>", the
// X standing for what QTemporaryFile or QTemporaryDir fills in.
QString ModeleTemporaireDuProcessus(const QString& prefixe, const QString& suffixe);
// Removes, in `dossier`, the entries of kind `genre` named so by processes of this user that have
// ended (killed before they could remove them; a process of another user still counts as
// running): a file, or a folder with what it holds, never through a symbolic link. Returns how
// many went.
enum class GenreReste { Fichier, Dossier };
int SupprimerRestesDeProcessusTermines(const QString& dossier, const QString& prefixe, const QString& suffixe,
                                       GenreReste genre);

// Every file written in place of another (a save, a result, a model) is first written under a
// provisional name in the same folder, then renamed: "<nom>.quiltar⁘<pid>-XXXXXX", with `suffixe`
// ".rtf" for a text a word processor reads. The mark holds a character no keyboard types (U+2058),
// so that no name a user gives ("tableaux.txt.quiltar-2024-backup") or the program's own copies
// carry ("graph.txt.sauve2") is ever taken for one, and the name says which process made it. `nom`
// is cut when the whole would be too long for the folder.
inline constexpr QStringView MarqueProvisoire = u".quiltar\u2058";
QString ModeleFichierProvisoire(const QString& dossier, const QString& nom, const QString& suffixe = {});
// Removes, in `dossier`, the provisional files that processes of this user left there and that
// have ended since (killed before their rename): only names of exactly that form (the mark, the
// process number, six letters or digits, ".rtf" or nothing); those of running processes stay, and
// so does any other name, the ".quiltar-<pid>-XXXXXX" of earlier versions included, which a user
// can type. Every run that writes in a folder calls it first. Returns how many went.
int SupprimerProvisoiresTermines(const QString& dossier);
// A provisional file handed over to the user (opened in the word processor, or kept after a
// failure and named to them) takes the plain name "<nom>.quiltar-XXXXXX<suffixe>", without the
// mark, so that no clean-up ever takes it. Its new path, or `provisoire` when it cannot be renamed.
QString ConserverProvisoire(const QString& provisoire);
// Gives `provisoire` the permissions of the file it is to replace at `chemin`: those of the regular
// file there, else (nothing, or a link) those of any new file of the user, 0666 less the user's
// mask, never a temporary file's private ones.
bool DonnerDroitsDuRemplace(const QString& provisoire, const QString& chemin);
// Renames `provisoire` over `chemin` in one step, with those permissions: whatever was at `chemin`
// stays whole until the new file is there. False with the cause in French in `cause`.
bool RemplacerParProvisoire(const QString& provisoire, const QString& chemin, QString* cause = nullptr);
// The same for the last failure of `fichier`: the system's error when Qt kept it, else the kind
// of failure (a full disk found by looking at the free room).
QString CauseErreurFichier(const QFileDevice& fichier);
// "Le fichier "…" ne peut pas être lu : <cause>."
QString FichierIllisible(const QString& chemin, const QString& cause);
// The third line of a message about a file that could not be read, written or converted: the
// cause in French, or that of the last failure of `fichier`.
QString DescriptionTechnique(const QString& cause);
QString DescriptionTechnique(const QFileDevice& fichier);

// What reading a file gave.
struct LectureFichier {
    enum class Etat {
        Lu,
        // Nothing of that name.
        Absent,
        // There, but not a regular file or not readable: `cause` says why.
        Illisible,
    };
    Etat etat = Etat::Absent;
    QByteArray octets;
    qint64 taille = 0; // the file's whole length
    QString cause;
    bool Lu() const { return etat == Etat::Lu; }
};
// Reads at most `longueur` bytes (all with -1) from `position` of a file, fewer near its end.
// Only a regular file is opened: a named pipe, a device or a folder in its place is never read
// (reading a pipe would wait for a writer for ever).
LectureFichier LireFichierOrdinaire(const QString& chemin, qint64 position = 0, qint64 longueur = -1);

// Writes all of `octets`, going on after a short write so that a full disk ends in an error the
// device keeps; false when not all was written.
bool EcrireTout(QIODevice& sortie, QByteArrayView octets);

// What a symbolic link at the path of a file written means.
enum class LienSymbolique {
    Remplacer, // the program's own files: the link itself is replaced, what it points to is left alone
    Suivre,    // the user's documents: the regular file the link leads to is replaced; a link that
               // leads nowhere, or to anything but a regular file, is refused
};

// A file is written only over a regular file or where nothing is: a device, a named pipe, a
// folder or a socket at the path is never replaced. True when `chemin` may be written; otherwise
// `cause` receives why in French ("c'est un périphérique, pas un fichier ordinaire").
bool Remplacable(const QString& chemin, LienSymbolique lien, QString* cause = nullptr);

// A file written piece by piece in place of another (a generated document, a library's copy):
// written under a provisional name of its folder (`ModeleFichierProvisoire`), then renamed over
// the path, so that the old file stays whole until the new one is complete. `Ouvrir` refuses what
// `Remplacable` refuses, and for a user's document (`LienSymbolique::Suivre`) a file the user may
// not write, which a rename alone would replace; a link is followed to the regular file it leads
// to. It removes first the provisional files that ended processes left in that folder. The pieces are
// written with `EcrireTout` into `Sortie()`, which has no buffer of its own, so that a failed
// write is seen where it happens. `Valider` renames the file over the path, with the mode of the
// file it replaces or of a new one (`RemplacerParProvisoire`), only when every write succeeded
// and the file reached the disk. Every failure leaves the old file whole, removes the provisional
// one and says why in French; an object let go without `Valider` removes its provisional file too.
class FichierProvisoire {
public:
    explicit FichierProvisoire(const QString& chemin, LienSymbolique lien = LienSymbolique::Suivre);
    ~FichierProvisoire();
    FichierProvisoire(const FichierProvisoire&) = delete;
    FichierProvisoire& operator=(const FichierProvisoire&) = delete;
    bool Ouvrir(QString* cause = nullptr);
    QIODevice& Sortie();
    bool Valider(QString* cause = nullptr);
    // Removes the provisional file: what was at the path stays as it was.
    void Abandonner();

private:
    QString chemin_;
    LienSymbolique lien_;
    QString cible_; // the path once a link is followed
    std::unique_ptr<QTemporaryFile> fichier_;
};

// Copies `source` whole over `chemin` through a `FichierProvisoire` (`lien` as there), a window of
// the file at a time, so that a file of any size costs no more memory. False, the old file whole,
// with why in French in `cause`.
bool CopierParProvisoire(const QString& source, const QString& chemin, QString* cause = nullptr,
                         LienSymbolique lien = LienSymbolique::Suivre);

// Several saves of one file at once (two windows, two runs of the program) follow one another
// instead of losing each other's changes: whatever reads a file, changes it and writes it back
// holds "<file>.lock" from the reading to the writing. The thread that holds it takes it again
// at no cost; another thread or process waits for it, up to `delai`. A lock whose holder has gone
// is taken over at once: a holder keeps a system lock (flock) on the lock file for as long as it
// lives and removes the file before letting go, so a lock file that no process holds is a dead
// holder's, whatever it holds (nothing, a power cut's zeros, another machine's name, a number that
// now names another process). One that cannot be taken over (a folder, a file it may not open, a
// folder or disk it may not remove it from) is told at once with its cause.
inline constexpr std::chrono::milliseconds DelaiVerrouFichier{10000};
class VerrouFichier {
public:
    explicit VerrouFichier(const QString& chemin);
    ~VerrouFichier();
    VerrouFichier(const VerrouFichier&) = delete;
    VerrouFichier& operator=(const VerrouFichier&) = delete;
    // False when it could not be taken in time; `cause` then says why in French.
    bool Prendre(QString* cause = nullptr, std::chrono::milliseconds delai = DelaiVerrouFichier);

private:
    void Rendre();
    QString cle_;
    int fd_ = -1; // the lock file, under its flock while held
    bool tenu_ = false;
};

// Writes the whole file through a temporary file of the same folder renamed over the old one,
// so that a failed write leaves the old file whole, holding the file's `VerrouFichier` meanwhile.
// The old file's permissions are kept (`DonnerDroitsDuRemplace`). What `Remplacable` refuses is
// left alone. The provisional files that ended processes left in the folder are removed first
// (`SupprimerProvisoiresTermines`). `erreur` receives the cause in French.
bool EcrireFichierAtomique(const QString& chemin, const QByteArray& contenu, QString* erreur = nullptr,
                           LienSymbolique lien = LienSymbolique::Remplacer);

} // namespace fondation
