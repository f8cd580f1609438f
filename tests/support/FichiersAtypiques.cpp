/*
 * Produces awkward file conditions through Linux system calls. The capability and mount guards
 * note whether their change succeeded, and their destructors undo it only then. Both changes
 * belong to one thread, so those objects must end on the thread that made them; the size limit
 * holds for the whole process.
 */
#include "FichiersAtypiques.h"

#include <QFile>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t PassePartout = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Pid 0 means the calling thread. Version 3 takes two data words; capabilities numbered below 32,
// as these two are, sit in the first.
bool Capacites(__user_cap_data_struct (&donnees)[2], bool ecrire) {
    __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(ecrire ? SYS_capset : SYS_capget, &entete, donnees) == 0;
}

} // namespace

SansPassePartout::SansPassePartout() {
    if (geteuid() != 0) return;
    __user_cap_data_struct donnees[2]{};
    // Counts as failed until the capabilities have been read and lowered.
    efficace_ = false;
    if (!Capacites(donnees, false)) return;
    effectifs_ = donnees[0].effective;
    donnees[0].effective &= ~PassePartout;
    abaisse_ = Capacites(donnees, true);
    efficace_ = abaisse_;
}

SansPassePartout::~SansPassePartout() {
    if (!abaisse_) return;
    __user_cap_data_struct donnees[2]{};
    if (!Capacites(donnees, false)) return;
    // Raising them again is allowed because only the effective set was lowered, not the permitted
    // one.
    donnees[0].effective = effectifs_;
    Capacites(donnees, true);
}

void RendreIllisible(const QString& chemin) {
    ::chmod(QFile::encodeName(chemin).constData(), 0);
}

TubeNomme::TubeNomme(const QString& chemin) : chemin_(chemin) {
    const QByteArray nom = QFile::encodeName(chemin_);
    ::mkfifo(nom.constData(), 0644);
    garde_ = std::thread([this, nom] {
        while (!fin_) {
            // Succeeds only while a reader has the pipe open, or waits to.
            const int fd = ::open(nom.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ouvert_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

TubeNomme::~TubeNomme() {
    // Has to come before the join, which would otherwise wait for ever.
    fin_ = true;
    garde_.join();
}

LimiteTailleFichiers::LimiteTailleFichiers(rlim_t taille) {
    // Past the limit the system sends a signal that would end the process.
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &avant_);
    rlimit limite = avant_;
    // The hard limit stays, as an ordinary user could not raise it again afterwards.
    limite.rlim_cur = taille;
    setrlimit(RLIMIT_FSIZE, &limite);
}

LimiteTailleFichiers::~LimiteTailleFichiers() {
    // Limit first: with the signal's handling back too early, a long write could still end the
    // process.
    setrlimit(RLIMIT_FSIZE, &avant_);
    std::signal(SIGXFSZ, signal_);
}

DisqueLectureSeule::DisqueLectureSeule(const QList<std::pair<QString, QByteArray>>& fichiers) {
    if (::geteuid() != 0 || !point_.isValid()) return;
    const QByteArray point = QFile::encodeName(point_.path());
    // Private mounts of the thread's own: the read-only disk is seen by no one else, and goes
    // at the latest with the process.
    constexpr unsigned long Options = MS_NOSUID | MS_NODEV;
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("quiltar-essai", point.constData(), "tmpfs", Options, "size=64k") != 0)
        return;
    bool rempli = true;
    for (const auto& [nom, contenu] : fichiers) {
        QFile fichier(point_.path() + u'/' + nom);
        rempli = rempli && fichier.open(QIODevice::WriteOnly) && fichier.write(contenu) == contenu.size();
    }
    if (!rempli ||
        ::mount(nullptr, point.constData(), nullptr, MS_REMOUNT | MS_RDONLY | Options, nullptr) != 0) {
        ::umount2(point.constData(), MNT_DETACH);
        return;
    }
    // Set last: a non-empty path tells the destructor that there is a disk to unmount.
    racine_ = point_.path() + u'/';
}

DisqueLectureSeule::~DisqueLectureSeule() {
    if (!racine_.isEmpty()) ::umount2(QFile::encodeName(point_.path()).constData(), MNT_DETACH);
}
