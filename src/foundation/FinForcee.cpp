// The forced end of a run on an end signal, apart from the rest of the signals' handling: a
// command-line generation links this and not the windows' side. What runs at the end itself does
// only what a signal's handler may do (system calls, atomics, a static buffer), whatever the
// other threads hold: a lock, the allocator, a call to the word processor.
#include "Fichiers.h"
#include "FinSurSignal.h"

#include <QFile>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace fondation {

namespace {

enum Genre : int { Libre = 0, Dossier = 1, Fichier = 2, FichierSiEteint = 3 };

// A path noted for a forced end. Written under `ecriture`; read by the end without a lock: its
// version is odd while it changes, and what was read counts only when the version stayed the same
// (an end that interrupts a write on the same thread skips that slot). The slots lie together, their
// paths apart: looking for a free slot touches one page, not one per path.
struct Emplacement {
    std::atomic<unsigned> version{0};
    std::atomic<int> genre{Libre};
};
constexpr int NombreEmplacements = 64;
constexpr int MaximumDossiers = 48;
std::array<Emplacement, NombreEmplacements> emplacements;
char chemins[NombreEmplacements][PATH_MAX];
std::mutex ecriture;
// The folder noted longest ago is the one replaced when every slot is taken: its provisional
// files are long renamed.
int prochainRemplace = 0;

std::array<std::atomic<qint64>, 4> groupes{};

std::atomic<bool> ecartee{false};
// The thread that ends the process by force; 0 before.
std::atomic<pid_t> finisseur{0};

void Ecrire(int i, Genre genre, const QByteArray& chemin) {
    Emplacement& e = emplacements[i];
    e.version.fetch_add(1, std::memory_order_acq_rel);
    std::atomic_thread_fence(std::memory_order_release);
    std::memcpy(chemins[i], chemin.constData(), static_cast<size_t>(chemin.size()) + 1);
    e.genre.store(genre, std::memory_order_relaxed);
    e.version.fetch_add(1, std::memory_order_release);
}

// Under `ecriture`: a free slot, or -1.
int EmplacementLibre() {
    for (int i = 0; i < NombreEmplacements; ++i)
        if (emplacements[i].genre.load(std::memory_order_relaxed) == Libre) return i;
    return -1;
}

bool Lire(int i, int& genre, char (&chemin)[PATH_MAX]) {
    const Emplacement& e = emplacements[i];
    const unsigned version = e.version.load(std::memory_order_acquire);
    if (version & 1U) return false;
    genre = e.genre.load(std::memory_order_relaxed);
    if (genre == Libre) return false;
    std::memcpy(chemin, chemins[i], sizeof chemin);
    chemin[PATH_MAX - 1] = '\0';
    std::atomic_thread_fence(std::memory_order_acquire);
    return e.version.load(std::memory_order_relaxed) == version;
}

// The provisional mark as file names spell it, set with the first folder noted (before any end
// looks for it), so that the end needs no conversion.
char marqueNoms[32];
size_t longueurMarqueNoms = 0;

// "<mark><pid>-", as `ModeleFichierProvisoire` names this process's files.
size_t MarqueDuProcessus(char (&marque)[64]) {
    size_t n = longueurMarqueNoms;
    std::memcpy(marque, marqueNoms, n);
    char chiffres[24];
    size_t c = 0;
    for (auto pid = static_cast<unsigned long>(::getpid()); c == 0 || pid > 0; pid /= 10)
        chiffres[c++] = static_cast<char>('0' + pid % 10);
    while (c > 0)
        marque[n++] = chiffres[--c];
    marque[n++] = '-';
    return n;
}

bool LettreOuChiffre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A provisional file of this process: "<nom><marque>XXXXXX", ".rtf" or nothing after.
bool ProvisoireDuProcessus(const char* nom, const char* marque, size_t longueurMarque) {
    const size_t n = std::strlen(nom);
    for (size_t p = 1; p + longueurMarque + 6 <= n; ++p) {
        if (std::memcmp(nom + p, marque, longueurMarque) != 0) continue;
        size_t q = p + longueurMarque;
        bool six = true;
        for (size_t k = 0; k < 6; ++k)
            six = six && LettreOuChiffre(nom[q + k]);
        q += 6;
        if (six && (q == n || (n - q == 4 && std::memcmp(nom + q, ".rtf", 4) == 0))) return true;
    }
    return false;
}

// Only a regular file of this user, never what a link leads to.
void RetirerFichier(int dossier, const char* nom) {
    struct stat etat {};
    if (::fstatat(dossier, nom, &etat, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(etat.st_mode) &&
        etat.st_uid == ::getuid())
        ::unlinkat(dossier, nom, 0);
}

void RetirerProvisoires(const char* chemin, const char* marque, size_t longueurMarque) {
    const int dossier = ::open(chemin, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier < 0) return;
    // The end runs once: a static buffer, not the interrupted thread's stack.
    alignas(dirent64) static char tampon[16384];
    ssize_t lus = 0;
    while ((lus = ::getdents64(dossier, tampon, sizeof tampon)) > 0) {
        for (ssize_t position = 0; position < lus;) {
            const auto* entree = reinterpret_cast<const dirent64*>(tampon + position);
            position += entree->d_reclen;
            if (ProvisoireDuProcessus(entree->d_name, marque, longueurMarque))
                RetirerFichier(dossier, entree->d_name);
        }
    }
    ::close(dossier);
}

void Pause(long millisecondes) {
    timespec duree{0, millisecondes * 1'000'000};
    while (::nanosleep(&duree, &duree) != 0 && errno == EINTR) {
    }
}

// Asked to end first, as its user's logout would; one that has not ended after a moment is killed.
// True when this end ended one: only then is what that LibreOffice left the run's to remove. A
// group already gone was not ended here: its launcher may have handed the document to a Writer that
// was running before, whose lock it now is.
bool EteindreGroupes() {
    std::array<pid_t, std::tuple_size_v<decltype(groupes)>> vus{};
    bool eteint = false;
    for (size_t i = 0; i < groupes.size(); ++i)
        if (const auto groupe = static_cast<pid_t>(groupes[i].load(std::memory_order_acquire));
            groupe > 1 && ::kill(-groupe, SIGTERM) == 0) {
            vus[i] = groupe;
            eteint = true;
        }
    bool restant = eteint;
    for (int essai = 0; restant && essai < 50; ++essai) {
        Pause(50);
        restant = false;
        for (const pid_t groupe : vus)
            restant = restant || (groupe > 0 && ::kill(-groupe, 0) == 0);
    }
    if (restant)
        for (const pid_t groupe : vus)
            if (groupe > 0) ::kill(-groupe, SIGKILL);
    return eteint;
}

// The process dies of `signal`, as it would have without a handler.
[[noreturn]] void Mourir(int signal) {
    struct sigaction defaut {};
    defaut.sa_handler = SIG_DFL;
    sigemptyset(&defaut.sa_mask);
    ::sigaction(signal, &defaut, nullptr);
    sigset_t ensemble;
    sigemptyset(&ensemble);
    sigaddset(&ensemble, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &ensemble, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

extern "C" void SurSignalImmediat(int signal) {
    fin_interne::FinirDeForce(signal);
}

} // namespace

namespace fin_interne {

void FinirDeForce(int signal) {
    // Whatever called it, no other end interrupts this one on its thread.
    const sigset_t retenus = SignauxRetenusPendantLaFin();
    ::pthread_sigmask(SIG_BLOCK, &retenus, nullptr);
    const pid_t fil = ::gettid();
    if (pid_t premier = 0; !finisseur.compare_exchange_strong(premier, fil) && premier != fil) {
        // Another thread ends the process, and its end kills this one. Should it not within the
        // bound, this thread ends it.
        for (int i = 0; i < 200; ++i)
            Pause(50);
        Mourir(signal);
    }
    // An end of this very thread that this one interrupted never resumes: this one does its work.
    char marque[64];
    const size_t longueurMarque = MarqueDuProcessus(marque);
    static char chemin[PATH_MAX];
    for (int i = 0; i < NombreEmplacements; ++i) {
        int genre = Libre;
        if (!Lire(i, genre, chemin)) continue;
        if (genre == Dossier)
            RetirerProvisoires(chemin, marque, longueurMarque);
        else if (genre == Fichier)
            RetirerFichier(AT_FDCWD, chemin);
    }
    if (EteindreGroupes())
        for (int i = 0; i < NombreEmplacements; ++i)
            if (int genre = Libre; Lire(i, genre, chemin) && genre == FichierSiEteint)
                RetirerFichier(AT_FDCWD, chemin);
    Mourir(signal);
}

sigset_t SignauxRetenusPendantLaFin() {
    sigset_t ensemble = EnsembleSignauxFin();
    sigaddset(&ensemble, SIGALRM);
    return ensemble;
}

bool FinForceeEcartee() {
    return ecartee.load(std::memory_order_relaxed);
}

} // namespace fin_interne

void FinImmediateSurSignal() {
    struct sigaction action {};
    action.sa_handler = SurSignalImmediat;
    // A second signal (a logout sends two) waits for this end to kill the process.
    action.sa_mask = fin_interne::SignauxRetenusPendantLaFin();
    for (const int signal : SignauxFin)
        ::sigaction(signal, &action, nullptr);
    const sigset_t ensemble = EnsembleSignauxFin();
    ::sigprocmask(SIG_UNBLOCK, &ensemble, nullptr);
}

void SansFinForcee() {
    ecartee.store(true, std::memory_order_relaxed);
    ::alarm(0);
}

void NoterDossierProvisoires(const QString& dossier) {
    const QByteArray chemin = QFile::encodeName(dossier);
    if (chemin.isEmpty() || chemin.size() >= PATH_MAX) return;
    const std::lock_guard verrou(ecriture);
    if (longueurMarqueNoms == 0) {
        static const QByteArray marque = QFile::encodeName(MarqueProvisoire.toString());
        static_assert(sizeof marqueNoms > 3 * MarqueProvisoire.size());
        std::memcpy(marqueNoms, marque.constData(), static_cast<size_t>(marque.size()));
        longueurMarqueNoms = static_cast<size_t>(marque.size());
    }
    int dossiers = 0;
    for (int i = 0; i < NombreEmplacements; ++i)
        if (emplacements[i].genre.load(std::memory_order_relaxed) == Dossier) {
            if (chemin == chemins[i]) return;
            ++dossiers;
        }
    // Some slots stay for the files noted while a run works.
    int i = dossiers < MaximumDossiers ? EmplacementLibre() : -1;
    for (int n = 0; i < 0 && n < NombreEmplacements; ++n) {
        const int j = (prochainRemplace + n) % NombreEmplacements;
        if (emplacements[j].genre.load(std::memory_order_relaxed) == Dossier) i = j;
    }
    if (i < 0) return;
    prochainRemplace = (i + 1) % NombreEmplacements;
    Ecrire(i, Dossier, chemin);
}

void EteindreSurFinForcee(qint64 groupe, bool eteindre) {
    if (groupe <= 1) return;
    for (std::atomic<qint64>& g : groupes) {
        qint64 attendu = eteindre ? 0 : groupe;
        if (g.compare_exchange_strong(attendu, eteindre ? groupe : 0, std::memory_order_acq_rel)) return;
    }
}

RetraitSurFinForcee::RetraitSurFinForcee(const QString& chemin, QuandRetirer quand) {
    const QByteArray octets = QFile::encodeName(chemin);
    if (octets.isEmpty() || octets.size() >= PATH_MAX) return;
    const std::lock_guard verrou(ecriture);
    emplacement_ = EmplacementLibre();
    if (emplacement_ >= 0)
        Ecrire(emplacement_, quand == QuandRetirer::Toujours ? Fichier : FichierSiEteint, octets);
}

RetraitSurFinForcee::~RetraitSurFinForcee() {
    if (emplacement_ < 0) return;
    const std::lock_guard verrou(ecriture);
    Ecrire(emplacement_, Libre, QByteArray());
}

} // namespace fondation
