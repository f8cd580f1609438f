#include "FinSurSignal.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace fondation {

namespace {

// Written by the handler, read by the main thread.
int tube[2] = {-1, -1};
// Set by the handler itself, so that work running on the main thread, away from the event loop,
// sees the end at once; lock-free, hence safe in a handler and cheap to ask between two steps.
std::atomic<bool> demandee{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// The first signal that came, which a forced end dies of.
std::atomic<int> premierSignal{0};
// The end function has run.
bool finie = false;
std::function<void()> fin;

// Only what a signal handler may do: the flag, and one byte, the signal's number, into the pipe.
extern "C" void SurSignalFin(int signal) {
    const int erreur = errno;
    demandee.store(true, std::memory_order_relaxed);
    const auto octet = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t ecrit = ::write(tube[1], &octet, 1);
    // The main thread may be held in a call that nothing interrupts: the end is forced a little
    // later should the run not have ended by itself.
    if (int aucun = 0;
        premierSignal.compare_exchange_strong(aucun, signal) && !fin_interne::FinForceeEcartee())
        ::alarm(DelaiFinForcee);
    errno = erreur;
}

extern "C" void SurAlarme(int) {
    if (const int signal = premierSignal.load(); signal != 0 && !fin_interne::FinForceeEcartee())
        fin_interne::FinirDeForce(signal);
}

// The number of the first signal waiting in the pipe, 0 when none; the pipe is emptied.
int ViderTube() {
    int premier = 0;
    unsigned char octets[64];
    ssize_t lus;
    while ((lus = ::read(tube[0], octets, sizeof octets)) > 0 || (lus < 0 && errno == EINTR))
        if (lus > 0 && premier == 0) premier = octets[0];
    return premier;
}

void Lire() {
    if (ViderTube() == 0 || finie) return;
    finie = true;
    if (fin) fin();
}

} // namespace

void IntercepterSignauxFin() {
    const sigset_t ensemble = EnsembleSignauxFin();
    // Without a pipe the signals keep their default action.
    if (tube[0] < 0 && ::pipe2(tube, O_CLOEXEC | O_NONBLOCK) != 0) {
        sigprocmask(SIG_UNBLOCK, &ensemble, nullptr);
        return;
    }
    struct sigaction action {};
    action.sa_handler = SurSignalFin;
    action.sa_mask = fin_interne::SignauxRetenusPendantLaFin();
    action.sa_flags = SA_RESTART;
    for (const int signal : SignauxFin)
        sigaction(signal, &action, nullptr);
    struct sigaction alarme {};
    alarme.sa_handler = SurAlarme;
    alarme.sa_mask = fin_interne::SignauxRetenusPendantLaFin();
    alarme.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &alarme, nullptr);
    sigprocmask(SIG_UNBLOCK, &ensemble, nullptr);
}

void DefinirFinSurSignal(std::function<void()> terminer) {
    fin = std::move(terminer);
    static QPointer<QSocketNotifier> notificateur;
    if (notificateur || tube[0] < 0 || !QCoreApplication::instance()) return;
    notificateur = new QSocketNotifier(tube[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notificateur, &QSocketNotifier::activated, notificateur, [] { Lire(); });
}

void LibererSignauxFin() {
    FinImmediateSurSignal();
    if (tube[0] < 0) return;
    if (const int signal = ViderTube()) std::raise(signal);
}

bool FinSurSignalDemandee() {
    return demandee.load(std::memory_order_relaxed);
}

} // namespace fondation
