#include "Fichiers.h"

#include "Chemins.h"
#include "FinSurSignal.h"
#include "OutilsTexte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fondation {

namespace {

// What the path leads to, links followed; nothing when it leads nowhere. One system call: every
// run asks this of a dozen paths before anything else.
std::optional<mode_t> GenreChemin(const QString& chemin) {
    struct stat infos {};
    if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &infos) != 0) return std::nullopt;
    return infos.st_mode;
}

} // namespace

bool FichierExiste(const QString& chemin, int attributs) {
    const std::optional<mode_t> genre = GenreChemin(chemin);
    if (!genre) return false;
    if (S_ISDIR(*genre)) return (attributs & AttributDossier) != 0;
    return true;
}

bool DossierExiste(const QString& chemin) {
    const std::optional<mode_t> genre = GenreChemin(chemin);
    return genre && S_ISDIR(*genre);
}

bool MemeFichier(const QString& un, const QString& autre) {
    struct stat premier {};
    struct stat second {};
    return !un.isEmpty() && !autre.isEmpty() && ::stat(QFile::encodeName(un).constData(), &premier) == 0 &&
           ::stat(QFile::encodeName(autre).constData(), &second) == 0 && premier.st_dev == second.st_dev &&
           premier.st_ino == second.st_ino;
}

bool CreerDossier(const QString& chemin) {
    return !chemin.isEmpty() && QDir().mkdir(chemin);
}

bool CreerChemin(const QString& chemin) {
    bool reussi = true;
    for (qsizetype p = chemin.indexOf(u'/'); p >= 0; p = chemin.indexOf(u'/', p + 1)) {
        const QString prefixe = chemin.left(p + 1);
        if (p == 0 || DossierExiste(prefixe)) continue;
        if (!CreerDossier(prefixe)) reussi = false;
    }
    return reussi;
}

void SupprimerFichier(const QString& chemin) {
    if (!FichierExiste(chemin, AttributDossier)) return;
    const QFileInfo info(chemin);
    if (info.isDir()) return;
    QFile::setPermissions(chemin, info.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    QFile::remove(chemin);
}

bool SupprimerFichierSignale(const QString& chemin, QString& cause) {
    if (::unlink(QFile::encodeName(chemin).constData()) == 0) return true;
    if (cause.isEmpty()) cause = CauseErreurSysteme(errno);
    return false;
}

namespace {

bool SupprimerEntree(const std::filesystem::path& chemin, QString& cause) {
    namespace fs = std::filesystem;
    std::error_code erreur;
    const fs::file_status etat = fs::symlink_status(chemin, erreur);
    if (erreur) {
        if (cause.isEmpty()) cause = CauseErreurSysteme(erreur.value());
        return false;
    }
    bool complet = true;
    if (fs::is_directory(etat)) {
        // Entries of a read-only folder can only go once the folder may be written.
        fs::permissions(chemin, fs::perms::owner_all, fs::perm_options::add, erreur);
        std::vector<fs::path> entrees;
        for (fs::directory_iterator it(chemin, erreur), fin; !erreur && it != fin; it.increment(erreur))
            entrees.push_back(it->path());
        if (erreur) {
            if (cause.isEmpty()) cause = CauseErreurSysteme(erreur.value());
            return false;
        }
        for (const fs::path& entree : entrees)
            complet = SupprimerEntree(entree, cause) && complet;
    }
    if (!complet) return false;
    if (!fs::remove(chemin, erreur) || erreur) {
        if (cause.isEmpty())
            cause = erreur ? CauseErreurSysteme(erreur.value()) : QStringLiteral("l'élément a disparu");
        return false;
    }
    return true;
}

} // namespace

bool SupprimerArborescence(const QString& chemin, QString& cause) {
    return SupprimerEntree(std::filesystem::path(QFile::encodeName(chemin).toStdString()), cause);
}

qint64 TailleFichier(const QString& chemin) {
    const QFileInfo info(chemin);
    return info.isFile() ? info.size() : 0;
}

// --- Reading and writing, and why it failed ---

namespace {

// The errors a file operation meets, with their French cause.
constexpr struct {
    int numero;
    const char16_t* cause;
} CausesSysteme[] = {
    {EACCES, u"accès refusé"},
    {EPERM, u"accès refusé"},
    {ENOENT, u"fichier ou dossier introuvable"},
    {ENOTDIR, u"un élément du chemin n'est pas un dossier"},
    {ENOSPC, u"disque plein"},
    {EDQUOT, u"quota de disque atteint"},
    {EROFS, u"disque en lecture seule"},
    {EISDIR, u"c'est un dossier"},
    {ENAMETOOLONG, u"nom trop long"},
    {EMFILE, u"trop de fichiers ouverts"},
    {ENFILE, u"trop de fichiers ouverts"},
    {EFBIG, u"fichier trop grand"},
    {EIO, u"erreur matérielle du disque"},
    {ELOOP, u"trop de liens symboliques"},
    {EBUSY, u"fichier occupé"},
    {ETXTBSY, u"fichier occupé"},
    {ENOMEM, u"mémoire insuffisante"},
    {EEXIST, u"le fichier existe déjà"},
    {EXDEV, u"fichier sur un autre disque"},
    {ENXIO, u"périphérique absent"},
    {ENODEV, u"périphérique absent"},
    {EAGAIN, u"fichier momentanément indisponible"},
    {EINTR, u"opération interrompue"},
    {EINVAL, u"opération impossible sur ce fichier"},
};

// What stands in place of a regular file.
QString GenreNonOrdinaire(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("c'est un dossier, pas un fichier");
    if (S_ISFIFO(mode)) return QStringLiteral("c'est un tube nommé, pas un fichier ordinaire");
    if (S_ISSOCK(mode)) return QStringLiteral("c'est une prise de communication, pas un fichier ordinaire");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("c'est un périphérique, pas un fichier ordinaire");
    return QStringLiteral("ce n'est pas un fichier ordinaire");
}

// True when the disk that holds `chemin` has no room left.
bool DisquePlein(const QString& chemin) {
    if (chemin.isEmpty()) return false;
    const QStorageInfo disque(QFileInfo(chemin).absolutePath());
    return disque.isValid() && disque.bytesAvailable() <= 0;
}

// Why nothing may be written at `chemin` (a folder there, a disk mounted read-only, no right to
// write), or nothing when it may. Qt's write errors say none of it.
QString CauseEcritureRefusee(const QString& chemin) {
    if (chemin.isEmpty()) return {};
    const QFileInfo infos(chemin);
    if (infos.isDir()) return CauseErreurSysteme(EISDIR);
    const QByteArray cible = QFile::encodeName(infos.exists() ? chemin : infos.absolutePath());
    if (::access(cible.constData(), W_OK) == 0 || errno == ENOENT) return {};
    return CauseErreurSysteme(errno);
}

class Descripteur {
public:
    explicit Descripteur(int fd) : fd_(fd) {}
    ~Descripteur() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

LectureFichier Echec(int numero) {
    LectureFichier lecture;
    lecture.etat = (numero == ENOENT || numero == ENOTDIR) ? LectureFichier::Etat::Absent
                                                           : LectureFichier::Etat::Illisible;
    lecture.cause = CauseErreurSysteme(numero);
    return lecture;
}

} // namespace

QString CauseErreurSysteme(int numero) {
    for (const auto& c : CausesSysteme)
        if (c.numero == numero) return QString::fromUtf16(c.cause);
    return QStringLiteral("erreur du système n° %1").arg(numero);
}

QString ModeleTemporaireDuProcessus(const QString& prefixe, const QString& suffixe) {
    return prefixe + QString::number(::getpid()) + QStringLiteral("-XXXXXX") + suffixe;
}

namespace {

// The entries of `dossier` that `filtre` lists and `motif` names, its first group being the
// number of the process that made them, removed when that process has ended.
int SupprimerRestes(const QString& dossier, const QString& filtre, const QRegularExpression& motif,
                    GenreReste genre) {
    int supprimes = 0;
    const QStringList noms =
        QDir(dossier).entryList({filtre}, QDir::AllEntries | QDir::System | QDir::Hidden);
    for (const QString& nom : noms) {
        const QRegularExpressionMatch m = motif.match(nom);
        if (!m.hasMatch()) continue;
        bool ok = false;
        const qlonglong pid = m.captured(1).toLongLong(&ok);
        if (!ok || pid > std::numeric_limits<pid_t>::max()) continue;
        // Only a process that certainly no longer exists.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const QString chemin = dossier + u'/' + nom;
        // The entry itself, not what a link would lead to.
        struct stat etat {};
        if (::lstat(QFile::encodeName(chemin).constData(), &etat) != 0 || etat.st_uid != ::getuid()) continue;
        const bool supprime = genre == GenreReste::Dossier
                                  ? S_ISDIR(etat.st_mode) && QDir(chemin).removeRecursively()
                                  : S_ISREG(etat.st_mode) && QFile::remove(chemin);
        if (supprime) ++supprimes;
    }
    return supprimes;
}

const QString SuffixeProvisoireRtf = QStringLiteral(".rtf");

// The user's file-creation mask, read without setting it: a file another thread created while
// it was set to read it would get no mask at all.
mode_t MasqueCreation() {
    QFile etat(QStringLiteral("/proc/self/status"));
    if (etat.open(QIODevice::ReadOnly)) {
        static const QRegularExpression ligne(QStringLiteral("^Umask:\\s*([0-7]+)$"),
                                              QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = ligne.match(QString::fromLatin1(etat.readAll()));
        bool ok = false;
        const uint masque = m.hasMatch() ? m.captured(1).toUInt(&ok, 8) : 0;
        if (ok) return static_cast<mode_t>(masque & 0777);
    }
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return masque;
}

// The permissions of a file written at `chemin`: the regular file's there, else a new file's.
mode_t ModeDuRemplace(const QString& chemin) {
    struct stat infos {};
    if (::lstat(QFile::encodeName(chemin).constData(), &infos) == 0 && S_ISREG(infos.st_mode))
        return infos.st_mode & 0777;
    return 0666 & ~MasqueCreation();
}

} // namespace

int SupprimerRestesDeProcessusTermines(const QString& dossier, const QString& prefixe, const QString& suffixe,
                                       GenreReste genre) {
    const QRegularExpression motif(u'^' + QRegularExpression::escape(prefixe) +
                                   QStringLiteral("([1-9][0-9]{0,9})-[A-Za-z0-9]{6}") +
                                   QRegularExpression::escape(suffixe) + u'$');
    return SupprimerRestes(dossier, prefixe + u'*', motif, genre);
}

QString ModeleFichierProvisoire(const QString& dossier, const QString& nom, const QString& suffixe) {
    // A forced end on a signal removes this process's provisional files there.
    NoterDossierProvisoires(dossier);
    const QString fin = ModeleTemporaireDuProcessus(MarqueProvisoire.toString(), suffixe);
    // A name is at most 255 bytes: a long one is cut, which the clean-up allows for.
    const qsizetype place = 255 - QFile::encodeName(fin).size();
    QString debut = nom;
    while (debut.size() > 1 && QFile::encodeName(debut).size() > place)
        debut.chop(debut.size() >= 2 && debut.back().isLowSurrogate() ? 2 : 1);
    return (dossier.endsWith(u'/') ? dossier : dossier + u'/') + debut + fin;
}

int SupprimerProvisoiresTermines(const QString& dossier) {
    static const QRegularExpression motif(
        QStringLiteral("^.+") + QRegularExpression::escape(MarqueProvisoire) +
        QStringLiteral("([1-9][0-9]{0,9})-[A-Za-z0-9]{6}(?:") +
        QRegularExpression::escape(SuffixeProvisoireRtf) + QStringLiteral(")?$"));
    return SupprimerRestes(dossier, u'*' + MarqueProvisoire.toString() + u'*', motif, GenreReste::Fichier);
}

QString ConserverProvisoire(const QString& provisoire) {
    static const QRegularExpression processus(
        QRegularExpression::escape(MarqueProvisoire) + QStringLiteral("[0-9]+-(?=[A-Za-z0-9]{6}(?:") +
        QRegularExpression::escape(SuffixeProvisoireRtf) + QStringLiteral(")?$)"));
    const QFileInfo info(provisoire);
    QString nom = info.fileName();
    nom.replace(processus, QStringLiteral(".quiltar-"));
    const QString garde = info.absolutePath() + u'/' + nom;
    // Never over another file: QFile::rename refuses an existing name.
    return nom != info.fileName() && QFile::rename(provisoire, garde) ? garde : provisoire;
}

bool DonnerDroitsDuRemplace(const QString& provisoire, const QString& chemin) {
    return ::chmod(QFile::encodeName(provisoire).constData(), ModeDuRemplace(chemin)) == 0;
}

bool RemplacerParProvisoire(const QString& provisoire, const QString& chemin, QString* cause) {
    DonnerDroitsDuRemplace(provisoire, chemin);
    if (::rename(QFile::encodeName(provisoire).constData(), QFile::encodeName(chemin).constData()) == 0)
        return true;
    if (cause) *cause = CauseErreurSysteme(errno);
    return false;
}

QString CauseDossierIllisible(const QString& chemin) {
    if (chemin.isEmpty()) return {};
    DIR* dossier = ::opendir(QFile::encodeName(chemin).constData());
    if (dossier) {
        ::closedir(dossier);
        return {};
    }
    return errno == ENOENT ? QString() : CauseErreurSysteme(errno);
}

QString CauseErreurFichier(const QFileDevice& fichier) {
    // Qt keeps the system's error as its text: found back, it gives the precise cause.
    const QString texte = fichier.errorString();
    for (const auto& c : CausesSysteme)
        if (texte == qt_error_string(c.numero)) return QString::fromUtf16(c.cause);
    const QFileDevice::FileError genre = fichier.error();
    const bool ecriture = genre == QFileDevice::WriteError || genre == QFileDevice::ResourceError ||
                          genre == QFileDevice::UnspecifiedError || genre == QFileDevice::NoError;
    if (ecriture && DisquePlein(fichier.fileName())) return CauseErreurSysteme(ENOSPC);
    if (ecriture || genre == QFileDevice::OpenError)
        if (const QString cause = CauseEcritureRefusee(fichier.fileName()); !cause.isEmpty()) return cause;
    switch (genre) {
    case QFileDevice::ReadError:
        return QStringLiteral("erreur de lecture");
    case QFileDevice::WriteError:
        return QStringLiteral("erreur d'écriture");
    case QFileDevice::FatalError:
        return QStringLiteral("erreur grave du système de fichiers");
    case QFileDevice::ResourceError:
        return QStringLiteral("ressources du système épuisées");
    case QFileDevice::OpenError:
        return QStringLiteral("ouverture impossible");
    case QFileDevice::AbortError:
        return QStringLiteral("opération interrompue");
    case QFileDevice::TimeOutError:
        return QStringLiteral("délai dépassé");
    case QFileDevice::RemoveError:
        return QStringLiteral("suppression impossible");
    case QFileDevice::RenameError:
        return QStringLiteral("le nouveau fichier n'a pas pu remplacer l'ancien");
    case QFileDevice::PositionError:
        return QStringLiteral("position impossible dans le fichier");
    case QFileDevice::ResizeError:
        return QStringLiteral("taille du fichier impossible à changer");
    case QFileDevice::PermissionsError:
        return CauseErreurSysteme(EACCES);
    case QFileDevice::CopyError:
        return QStringLiteral("copie impossible");
    case QFileDevice::NoError:
    case QFileDevice::UnspecifiedError:
        break;
    }
    return QStringLiteral("cause inconnue");
}

QString FichierIllisible(const QString& chemin, const QString& cause) {
    return QStringLiteral("Le fichier \"%1\" ne peut pas être lu : %2.").arg(chemin, cause);
}

QString DescriptionTechnique(const QString& cause) {
    return QStringLiteral("Description technique de l'erreur : ") + cause;
}

QString DescriptionTechnique(const QFileDevice& fichier) {
    return DescriptionTechnique(CauseErreurFichier(fichier));
}

LectureFichier LireFichierOrdinaire(const QString& chemin, qint64 position, qint64 longueur) {
    if (chemin.isEmpty()) return Echec(ENOENT);
    const QByteArray nom = QFile::encodeName(chemin);
    // The kind is looked at before opening: opening a device may act on it.
    struct stat infos {};
    if (::stat(nom.constData(), &infos) != 0) return Echec(errno);
    LectureFichier lecture;
    lecture.etat = LectureFichier::Etat::Illisible;
    if (!S_ISREG(infos.st_mode)) {
        lecture.cause = GenreNonOrdinaire(infos.st_mode);
        return lecture;
    }
    // Without waiting, and looked at again once open, should a pipe have taken the file's place.
    int fd = -1;
    do
        fd = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return Echec(errno);
    const Descripteur fichier(fd);
    if (::fstat(fd, &infos) != 0) return Echec(errno);
    if (!S_ISREG(infos.st_mode)) {
        lecture.cause = GenreNonOrdinaire(infos.st_mode);
        return lecture;
    }
    lecture.taille = infos.st_size;
    if (position < 0) position = 0;
    qint64 reste = std::max<qint64>(0, infos.st_size - position);
    if (longueur >= 0) reste = std::min(reste, longueur);
    lecture.octets.resize(static_cast<qsizetype>(reste));
    qint64 lus = 0;
    while (lus < reste) {
        const ssize_t n = ::pread(fd, lecture.octets.data() + lus, static_cast<size_t>(reste - lus),
                                  static_cast<off_t>(position + lus));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Echec(errno);
        if (n == 0) break; // the file became shorter
        lus += n;
    }
    lecture.octets.resize(static_cast<qsizetype>(lus));
    lecture.etat = LectureFichier::Etat::Lu;
    return lecture;
}

bool EcrireTout(QIODevice& sortie, QByteArrayView octets) {
    qsizetype ecrits = 0;
    while (ecrits < octets.size()) {
        const qint64 n = sortie.write(octets.data() + ecrits, octets.size() - ecrits);
        if (n <= 0) return false;
        ecrits += n;
    }
    // Through Qt's buffer a short write shows at the flush, without its cause; flushed once more,
    // the rest fails with the system's error, which says why.
    if (auto* fichier = qobject_cast<QFileDevice*>(&sortie); fichier && !fichier->flush())
        return fichier->flush();
    return true;
}

bool Remplacable(const QString& chemin, LienSymbolique lien, QString* cause) {
    if (chemin.isEmpty()) return true;
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat infos {};
    // Nothing there, or nothing that can be looked at: the write itself will say why it fails.
    if (::lstat(nom.constData(), &infos) != 0 || S_ISREG(infos.st_mode)) return true;
    if (S_ISLNK(infos.st_mode)) {
        if (lien == LienSymbolique::Remplacer) return true;
        if (::stat(nom.constData(), &infos) != 0) {
            if (cause)
                *cause = errno == ENOENT
                             ? QStringLiteral("c'est un lien symbolique qui ne mène à aucun fichier")
                             : CauseErreurSysteme(errno);
            return false;
        }
        if (S_ISREG(infos.st_mode)) return true;
    }
    if (cause) *cause = GenreNonOrdinaire(infos.st_mode);
    return false;
}

namespace {

// A provisional file without Qt's buffer that keeps the cause of its first failed write: Qt
// forgets a write's error at the next write, and whatever follows a failure would be a file with
// a hole in it.
class FichierSansTampon : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    bool Ouvrir() { return open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
    const QString& CauseEchec() const { return cause_; }

protected:
    qint64 writeData(const char* donnees, qint64 longueur) override {
        if (!cause_.isEmpty()) return -1;
        const qint64 ecrits = QTemporaryFile::writeData(donnees, longueur);
        if (ecrits < 0) cause_ = CauseErreurFichier(*this);
        return ecrits;
    }

private:
    QString cause_;
};

} // namespace

FichierProvisoire::FichierProvisoire(const QString& chemin, LienSymbolique lien)
    : chemin_(chemin), lien_(lien) {}

FichierProvisoire::~FichierProvisoire() {
    Abandonner();
}

bool FichierProvisoire::Ouvrir(QString* cause) {
    Abandonner();
    const auto echec = [&](const QString& raison) {
        if (cause) *cause = raison;
        return false;
    };
    QString refus;
    if (chemin_.isEmpty()) return echec(CauseErreurSysteme(ENOENT));
    if (!Remplacable(chemin_, lien_, &refus)) return echec(refus);
    // A document reached through a link is written where the link leads; the link stays.
    const QFileInfo info(chemin_);
    cible_ = lien_ == LienSymbolique::Suivre && info.isSymLink() ? info.canonicalFilePath() : chemin_;
    // A rename does not ask whether the old file may be written: a document the user keeps
    // read-only stays so.
    if (lien_ == LienSymbolique::Suivre &&
        ::faccessat(AT_FDCWD, QFile::encodeName(cible_).constData(), W_OK, AT_EACCESS) != 0 &&
        errno != ENOENT)
        return echec(CauseErreurSysteme(errno));
    const QFileInfo infoCible(cible_);
    SupprimerProvisoiresTermines(infoCible.absolutePath());
    auto fichier = std::make_unique<FichierSansTampon>(
        ModeleFichierProvisoire(infoCible.absolutePath(), infoCible.fileName()));
    if (!fichier->Ouvrir()) return echec(CauseErreurFichier(*fichier));
    DonnerDroitsDuRemplace(fichier->fileName(), cible_);
    fichier_ = std::move(fichier);
    return true;
}

QIODevice& FichierProvisoire::Sortie() {
    // Written before `Ouvrir` succeeded, the pieces go nowhere and `Valider` fails.
    if (!fichier_) fichier_ = std::make_unique<FichierSansTampon>();
    return *fichier_;
}

bool FichierProvisoire::Valider(QString* cause) {
    const auto echec = [&](const QString& raison) {
        if (cause) *cause = raison;
        Abandonner();
        return false;
    };
    auto* fichier = static_cast<FichierSansTampon*>(fichier_.get());
    if (!fichier || !fichier->isOpen()) return echec(CauseErreurSysteme(EINVAL));
    if (!fichier->CauseEchec().isEmpty()) return echec(fichier->CauseEchec());
    if (fichier->error() != QFileDevice::NoError) return echec(CauseErreurFichier(*fichier));
    if (::fsync(fichier->handle()) != 0) return echec(CauseErreurSysteme(errno));
    fichier->close();
    // Looked at again just before: something else may have taken the path meanwhile.
    QString refus;
    if (!Remplacable(cible_, LienSymbolique::Remplacer, &refus) ||
        !RemplacerParProvisoire(fichier->fileName(), cible_, &refus))
        return echec(refus);
    fichier->setAutoRemove(false);
    fichier_.reset();
    return true;
}

void FichierProvisoire::Abandonner() {
    // The provisional file goes with its object.
    fichier_.reset();
}

bool CopierParProvisoire(const QString& source, const QString& chemin, QString* cause, LienSymbolique lien) {
    constexpr qint64 morceau = 1 << 20;
    FichierProvisoire sortie(chemin, lien);
    if (!sortie.Ouvrir(cause)) return false;
    for (qint64 position = 0;; position += morceau) {
        const LectureFichier lecture = LireFichierOrdinaire(source, position, morceau);
        if (!lecture.Lu()) {
            if (cause) *cause = lecture.cause;
            return false;
        }
        // A failed write is told by `Valider`, which keeps its cause.
        if (!EcrireTout(sortie.Sortie(), lecture.octets) || lecture.octets.size() < morceau) break;
    }
    return sortie.Valider(cause);
}

namespace {

// The file locks this process holds, and by which thread: a lock file tells processes apart,
// not the threads of one process, which wait here for each other.
struct VerrousDuProcessus {
    std::mutex garde;
    std::condition_variable libere;
    QHash<QString, std::thread::id> tenus;
};

VerrousDuProcessus& Verrous() {
    static VerrousDuProcessus verrous;
    return verrous;
}

// True when `fd` is still the file at `nom`: another process may have removed it and made a new one.
bool EstAuChemin(int fd, const QByteArray& nom) {
    struct stat ouvert {};
    struct stat present {};
    return ::fstat(fd, &ouvert) == 0 && ::lstat(nom.constData(), &present) == 0 &&
           present.st_dev == ouvert.st_dev && present.st_ino == ouvert.st_ino;
}

// One try at a lock file. A holder keeps a system lock (flock) on it for as long as it lives and
// removes it before letting go, so a lock file there that nobody holds is a dead holder's, whatever
// it holds (nothing, the zeros a power cut leaves, another machine's name): it is taken over.
struct EssaiVerrou {
    int fd = -1;         // held
    bool occupe = false; // a living holder has it
    QString refus;       // why it can be neither had nor waited for
};

EssaiVerrou EssayerVerrou(const QString& cle) {
    const QByteArray nom = QFile::encodeName(cle);
    EssaiVerrou essai;
    const auto refuser = [&](const QString& etat, const QString& raison) {
        essai.refus = QStringLiteral("le verrou \"%1\" ne peut pas être %2 : ").arg(cle, etat) + raison;
        return essai;
    };
    const int fd = ::open(nom.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) {
        // Until its flock is had, the new file looks abandoned to another taker, which may remove
        // it: it is ours only when held and still there.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && EstAuChemin(fd, nom)) {
            // Readable by all, so that another user's run can tell it held.
            ::fchmod(fd, 0444 | (0666 & ~MasqueCreation()));
            // For whoever looks at it: which process, program and machine.
            const QByteArray qui = QByteArray::number(::getpid()) + '\n' +
                                   QCoreApplication::applicationName().toUtf8() + '\n' +
                                   QSysInfo::machineHostName().toUtf8() + '\n';
            [[maybe_unused]] const auto ecrits =
                ::write(fd, qui.constData(), static_cast<size_t>(qui.size()));
            essai.fd = fd;
            return essai;
        }
        const int numero = errno;
        const bool tenuAilleurs = numero == EWOULDBLOCK || !EstAuChemin(fd, nom);
        // A system that cannot lock it: the file is ours, and goes.
        if (!tenuAilleurs) ::unlink(nom.constData());
        ::close(fd);
        if (!tenuAilleurs) return refuser(QStringLiteral("créé"), CauseErreurSysteme(numero));
        essai.occupe = true;
        return essai;
    }
    // No lock can be made here (a disk mounted read-only, no right to write in the folder).
    if (errno != EEXIST) return refuser(QStringLiteral("créé"), CauseErreurSysteme(errno));
    struct stat infos {};
    if (::lstat(nom.constData(), &infos) != 0) return essai; // gone meanwhile: tried again
    if (!S_ISREG(infos.st_mode)) return refuser(QStringLiteral("repris"), GenreNonOrdinaire(infos.st_mode));
    // Opened for writing where it can be: over NFS only such a file takes an exclusive lock.
    constexpr int Options = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int present = ::open(nom.constData(), O_RDWR | Options);
    if (present < 0 && errno != ENOENT && errno != ELOOP)
        present = ::open(nom.constData(), O_RDONLY | Options);
    if (present < 0) {
        if (errno == ENOENT || errno == ELOOP) return essai;
        return refuser(QStringLiteral("repris"), CauseErreurSysteme(errno));
    }
    const Descripteur garde(present);
    if (::flock(present, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            essai.occupe = true;
            return essai;
        }
        return refuser(QStringLiteral("repris"), CauseErreurSysteme(errno));
    }
    // Removed while held, so that no one else removes a lock made after it.
    if (EstAuChemin(present, nom) && ::unlink(nom.constData()) != 0 && errno != ENOENT)
        return refuser(QStringLiteral("repris"), CauseErreurSysteme(errno));
    return essai;
}

} // namespace

VerrouFichier::VerrouFichier(const QString& chemin)
    : cle_(QFileInfo(chemin).absoluteFilePath() + QStringLiteral(".lock")) {}

VerrouFichier::~VerrouFichier() {
    Rendre();
}

bool VerrouFichier::Prendre(QString* cause, std::chrono::milliseconds delai) {
    if (tenu_) return true;
    const auto fin = std::chrono::steady_clock::now() + delai;
    const auto occupe = [&] {
        if (cause)
            *cause = QStringLiteral("le fichier est occupé par un autre enregistrement, qui ne s'est pas "
                                    "terminé à temps (verrou \"%1\")")
                         .arg(cle_);
        return false;
    };
    VerrousDuProcessus& verrous = Verrous();
    {
        std::unique_lock garde(verrous.garde);
        const auto tenant = verrous.tenus.constFind(cle_);
        if (tenant != verrous.tenus.constEnd() && *tenant == std::this_thread::get_id()) return true;
        if (!verrous.libere.wait_until(garde, fin, [&] { return !verrous.tenus.contains(cle_); }))
            return occupe();
        verrous.tenus.insert(cle_, std::this_thread::get_id());
        tenu_ = true;
    }
    // Only a living holder is waited for, however long its save lasts.
    for (auto pause = std::chrono::milliseconds(10);;) {
        const EssaiVerrou essai = EssayerVerrou(cle_);
        if (essai.fd >= 0) {
            fd_ = essai.fd;
            return true;
        }
        if (!essai.refus.isEmpty()) {
            Rendre();
            if (cause) *cause = essai.refus;
            return false;
        }
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
        if (reste <= std::chrono::milliseconds(0)) break;
        // A lock taken over or gone meanwhile is tried again at once.
        if (!essai.occupe) continue;
        std::this_thread::sleep_for(std::min(pause, reste));
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
    Rendre();
    return occupe();
}

void VerrouFichier::Rendre() {
    if (!tenu_) return;
    if (fd_ >= 0) {
        // Removed before its flock goes: a lock file nobody holds is then always a dead holder's.
        if (EstAuChemin(fd_, QFile::encodeName(cle_))) ::unlink(QFile::encodeName(cle_).constData());
        ::close(fd_);
        fd_ = -1;
    }
    tenu_ = false;
    VerrousDuProcessus& verrous = Verrous();
    {
        const std::lock_guard garde(verrous.garde);
        verrous.tenus.remove(cle_);
    }
    verrous.libere.notify_all();
}

bool EcrireFichierAtomique(const QString& chemin, const QByteArray& contenu, QString* erreur,
                           LienSymbolique lien) {
    QString cause;
    const auto echec = [&] {
        if (erreur) *erreur = cause;
        return false;
    };
    if (!Remplacable(chemin, lien, &cause)) return echec();
    // A document reached through a link is written where the link leads; the link stays.
    const QFileInfo info(chemin);
    const QString cible =
        lien == LienSymbolique::Suivre && info.isSymLink() ? info.canonicalFilePath() : chemin;
    VerrouFichier verrou(cible);
    if (!verrou.Prendre(&cause)) return echec();
    // Looked at again under the lock, just before writing; a link found there now is replaced,
    // never written through.
    FichierProvisoire fichier(cible, LienSymbolique::Remplacer);
    if (!fichier.Ouvrir(&cause)) return echec();
    EcrireTout(fichier.Sortie(), contenu);
    if (!fichier.Valider(&cause)) return echec();
    return true;
}

} // namespace fondation
