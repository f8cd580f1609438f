#pragma once

// The built programs run by the tests as a user runs them, in a process of their own.

#include "foundation/Modules.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ExecutionDeTest {
    bool finie = false;
    // -1 when the program did not end by itself.
    int code = -1;
    // What it wrote, both channels together.
    QString sortie;
};

// The tests' environment with windows drawn off screen.
inline QProcessEnvironment EnvironnementHorsEcran() {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environnement;
}

// Runs `programme` with `arguments` in `dossier` (empty: the current folder), waiting at most
// `delaiMs`; a program still running then is killed.
inline ExecutionDeTest ExecuterProgramme(const QString& programme, const QStringList& arguments,
                                         const QProcessEnvironment& environnement, int delaiMs,
                                         const QString& dossier = {}) {
    QProcess processus;
    processus.setProcessChannelMode(QProcess::MergedChannels);
    if (!dossier.isEmpty()) processus.setWorkingDirectory(dossier);
    processus.setProcessEnvironment(environnement);
    processus.start(programme, arguments);
    ExecutionDeTest e;
    e.finie = processus.waitForFinished(delaiMs);
    if (!e.finie) {
        processus.kill();
        processus.waitForFinished();
    }
    e.code = e.finie && processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1;
    e.sortie = QString::fromLocal8Bit(processus.readAll());
    if (processus.error() == QProcess::FailedToStart) e.sortie += processus.errorString();
    return e;
}

// Copies the built program `executable` as `programme`, with the modules it loads from its own
// folder; false when one could not be copied.
inline bool CopierProgramme(const QString& executable, const QString& programme) {
    if (!QFile::copy(executable, programme)) return false;
    const QString de = QFileInfo(executable).absolutePath() + u'/';
    const QString vers = QFileInfo(programme).absolutePath() + u'/';
    for (const char* module : {fondation::FichierModuleFenetres, fondation::FichierModuleDessin,
                               fondation::FichierModuleImpression})
        if (!QFile::copy(de + QLatin1String(module), vers + QLatin1String(module))) return false;
    return true;
}
