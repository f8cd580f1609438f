#pragma once

// Processes whose number a test writes into a name: one that has ended, one that runs, and the
// mask new files get.

#include "foundation/Fichiers.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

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
