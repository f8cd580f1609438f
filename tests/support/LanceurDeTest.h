#pragma once

// A stand-in for the desktop's launcher of addresses, first on the PATH while it lives.

#include "foundation/LanceurBureau.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <sys/types.h>

// Notes the arguments of each call and ends with the status asked (0: the address opened). Held
// (`Retenir`), it waits for `Relacher` before it ends, as a launcher that keeps a browser does, or
// for its folder to go with this object (a test that failed meanwhile). It lies in a folder whose
// name holds blanks and accents.
class LanceurDeTest {
public:
    explicit LanceurDeTest(int statut = 0)
        : dossier_(QDir::tempPath() + QStringLiteral("/lanceur d'essai é-XXXXXX")),
          pathAvant_(qgetenv("PATH")) {
        DefinirStatut(statut);
        QFile script(Chemin(fondation::LanceurBureau));
        if (script.open(QIODevice::WriteOnly))
            script.write(
                "#!/bin/sh\n"
                "dossier=$(dirname \"$0\")\n"
                "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
                ">\"$dossier/appel-$$\"\n"
                "echo $$ >>\"$dossier/appels\"\n"
                "if [ -e \"$dossier/retenu\" ]; then\n"
                "    while [ ! -e \"$dossier/relache\" ] && [ -d \"$dossier\" ]; do sleep 0.02; done\n"
                "fi\n"
                "exit $(cat \"$dossier/statut\")\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(Chemin(QStringLiteral("vide")));
        qputenv("PATH", QFile::encodeName(dossier_.path()) + ':' + pathAvant_);
    }
    ~LanceurDeTest() { qputenv("PATH", pathAvant_); }
    LanceurDeTest(const LanceurDeTest&) = delete;
    LanceurDeTest& operator=(const LanceurDeTest&) = delete;

    void DefinirStatut(int statut) { Ecrire(QStringLiteral("statut"), QByteArray::number(statut)); }
    void Retenir() { Ecrire(QStringLiteral("retenu"), {}); }
    void Relacher() { Ecrire(QStringLiteral("relache"), {}); }
    // No launcher at all: the PATH holds an empty folder only.
    void Absent() { qputenv("PATH", QFile::encodeName(Chemin(QStringLiteral("vide")))); }

    // Each call's arguments, in the order the launchers got to run: two started at once may come
    // in either order.
    QList<QStringList> Appels() const {
        QList<QStringList> appels;
        for (const qint64 pid : Pids()) {
            QFile fichier(Chemin(QStringLiteral("appel-%1").arg(pid)));
            if (!fichier.open(QIODevice::ReadOnly)) continue;
            QStringList lignes = QString::fromUtf8(fichier.readAll()).split(u'\n');
            const int nombre = lignes.value(0).toInt();
            appels.append(lignes.mid(1, nombre));
        }
        return appels;
    }
    // True once every call has ended and the program has taken its end: what it does then is done.
    bool TousFinis() const {
        for (const qint64 pid : Pids())
            if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) return false;
        return true;
    }

private:
    QString Chemin(const QString& nom) const { return dossier_.filePath(nom); }
    void Ecrire(const QString& nom, const QByteArray& contenu) const {
        QFile fichier(Chemin(nom));
        if (fichier.open(QIODevice::WriteOnly)) fichier.write(contenu);
    }
    QList<qint64> Pids() const {
        QList<qint64> pids;
        QFile fichier(Chemin(QStringLiteral("appels")));
        if (fichier.open(QIODevice::ReadOnly))
            for (const QByteArray& ligne : fichier.readAll().split('\n'))
                if (!ligne.trimmed().isEmpty()) pids.append(ligne.trimmed().toLongLong());
        return pids;
    }

    QTemporaryDir dossier_;
    QByteArray pathAvant_;
};
