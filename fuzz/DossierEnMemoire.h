#pragma once

#include <QFileInfo>
#include <QTemporaryDir>

// The folder a target's files live in, in memory when the system offers one (/dev/shm): the
// program's writers sync each file they replace to the disk, which would cost each execution
// tens of milliseconds there and leave the fuzzer crawling.
inline QTemporaryDir& DossierEnMemoire() {
    static QTemporaryDir dossier = [] {
        const QFileInfo memoire(QStringLiteral("/dev/shm"));
        if (memoire.isDir() && memoire.isWritable()) {
            QTemporaryDir enMemoire(QStringLiteral("/dev/shm/quiltar-fuzz-XXXXXX"));
            if (enMemoire.isValid()) return enMemoire;
        }
        return QTemporaryDir();
    }();
    return dossier;
}
