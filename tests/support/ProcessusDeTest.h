#pragma once

// Processes whose number a test writes into a name: one that has ended, one that runs, a
// stand-in for the LibreOffice the program starts, and the mask new files get; the children of a
// process.

#include "foundation/Fichiers.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The provisional name that process `pid` gives beside `nom`, `fin` standing for the random part
// and what follows it ("AbCdEf", "AbCdEf.rtf").
inline QString NomProvisoireDe(const QString& nom, qint64 pid, const QString& fin) {
    return nom + fondation::MarqueProvisoire.toString() + QString::number(pid) + u'-' + fin;
}

// A process that has ended, so its number names no one; 0 when none could be started.
inline qint64 ProcessusTermine() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    if (!p.waitForStarted()) return 0;
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// The status of child `pid` once it has ended; one still running after `delai` ms is killed, so that
// a run that never ends fails its test instead of holding it.
inline int AttendreFinProcessus(pid_t pid, qint64 delai = 60'000) {
    int statut = 0;
    const QDeadlineTimer limite(delai);
    while (::waitpid(pid, &statut, WNOHANG) == 0) {
        if (limite.hasExpired()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &statut, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return statut;
}

// True once `condition` holds, asked until `delai` ms have passed.
template <class Condition> bool AttendreQue(Condition condition, qint64 delai = 60'000) {
    const QDeadlineTimer limite(delai);
    while (!condition()) {
        if (limite.hasExpired()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// What /proc tells of process `pid` after its name: its state, its parent's number, and so on;
// nothing once it has gone. The name may hold blanks and parentheses.
inline QList<QByteArray> EtatProcessus(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray ligne = stat.readAll();
    const qsizetype fin = ligne.lastIndexOf(')');
    return fin < 0 ? QList<QByteArray>() : ligne.mid(fin + 2).split(' ');
}

// The processes whose parent is `parent` now, an ended one not yet reaped among them.
inline QList<qint64> ProcessusEnfants(qint64 parent = ::getpid()) {
    QList<qint64> enfants;
    for (const QString& nom : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool nombre = false;
        const qint64 pid = nom.toLongLong(&nombre);
        if (!nombre) continue;
        const QList<QByteArray> etat = EtatProcessus(pid);
        if (etat.size() > 1 && etat[1].toLongLong() == parent) enfants.append(pid);
    }
    return enfants;
}

// True while process `pid` runs: one that has ended but was not reaped yet (a zombie) has ended.
inline bool EnVie(qint64 pid) {
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) return false;
    const QList<QByteArray> etat = EtatProcessus(pid);
    return !etat.isEmpty() && etat[0] != "Z";
}

// A stand-in for the LibreOffice the bridge starts: a shell in a session of its own, started
// detached as the bridge starts it, hence not this process's child (a zombie of the test's own
// would still count as a member of its group). It notes a SIGTERM that comes, then ends or, deaf,
// goes on until killed. Killed with its group when this goes.
class LibreOfficeDeTest {
public:
    enum class SurSigterm { Finit, Continue };
    // Its note of a SIGTERM goes into `dossier`.
    LibreOfficeDeTest(const QString& dossier, SurSigterm surSigterm)
        : marque_(dossier + QStringLiteral("/sigterm-%1").arg(++nombre_)) {
        QByteArray sh("/bin/sh"), c("-c"), nom("sh"), marque = QFile::encodeName(marque_);
        QByteArray script = surSigterm == SurSigterm::Finit ? "trap 'echo TERM > \"$1\"; exit 0' TERM; "
                                                            : "trap 'echo TERM > \"$1\"' TERM; ";
        // It tells its pid once its trap is set, then keeps none of the test's descriptors (which
        // would hold the test's output open), and goes by itself should the test end without it.
        script += "echo $$; exec </dev/null >/dev/null 2>&1; i=0; while [ $i -lt 600 ]; do sleep 1; "
                  "i=$((i+1)); done";
        char* const arguments[] = {sh.data(), c.data(), script.data(), nom.data(), marque.data(), nullptr};
        int tube[2];
        if (::pipe2(tube, O_CLOEXEC) != 0) return;
        const pid_t intermediaire = ::fork();
        if (intermediaire == 0) {
            if (::fork() == 0) {
                ::setsid();
                ::dup2(tube[1], STDOUT_FILENO);
                ::execv(arguments[0], arguments);
            }
            ::_exit(0);
        }
        ::close(tube[1]);
        if (intermediaire > 0) ::waitpid(intermediaire, nullptr, 0);
        QByteArray lu;
        char octets[32];
        pollfd attente{tube[0], POLLIN, 0};
        ssize_t n = 0;
        while (!lu.contains('\n') && ::poll(&attente, 1, 60'000) == 1 &&
               (n = ::read(tube[0], octets, sizeof octets)) > 0)
            lu.append(octets, n);
        ::close(tube[0]);
        pid_ = static_cast<pid_t>(lu.trimmed().toLong());
    }
    ~LibreOfficeDeTest() {
        if (pid_ > 0) ::kill(-pid_, SIGKILL);
        QFile::remove(marque_);
    }
    LibreOfficeDeTest(const LibreOfficeDeTest&) = delete;
    LibreOfficeDeTest& operator=(const LibreOfficeDeTest&) = delete;

    // Its process group, which the bridge notes; 0 when it could not start.
    pid_t Groupe() const { return pid_; }
    bool EnMarche() const { return EnVie(pid_); }
    bool SigtermRecu() const { return QFile::exists(marque_); }

private:
    inline static int nombre_ = 0;
    QString marque_;
    pid_t pid_ = 0;
};

// A process of this user that runs while this lives (another run of the program, say).
class ProcessusVivant {
public:
    ProcessusVivant() {
        processus_.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        processus_.waitForStarted();
    }
    ~ProcessusVivant() {
        processus_.kill();
        processus_.waitForFinished();
    }
    ProcessusVivant(const ProcessusVivant&) = delete;
    ProcessusVivant& operator=(const ProcessusVivant&) = delete;
    // 0 when it could not be started.
    qint64 Pid() const { return processus_.processId(); }

private:
    QProcess processus_;
};

// The process's file-creation mask is `masque` while this lives.
class MasqueCreationDeTest {
public:
    explicit MasqueCreationDeTest(mode_t masque) : avant_(::umask(masque)) {}
    ~MasqueCreationDeTest() { ::umask(avant_); }
    MasqueCreationDeTest(const MasqueCreationDeTest&) = delete;
    MasqueCreationDeTest& operator=(const MasqueCreationDeTest&) = delete;

private:
    mode_t avant_;
};
