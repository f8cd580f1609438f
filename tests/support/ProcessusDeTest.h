#pragma once

// Processes whose number a test writes into a name: one that has ended, one that runs, and the
// mask new files get; the children of a process.

#include "foundation/Fichiers.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <chrono>
#include <csignal>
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
