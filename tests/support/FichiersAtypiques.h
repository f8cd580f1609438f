#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <cstdint>
#include <sys/resource.h>
#include <thread>
#include <utility>

// Files that cannot be read, for tests of what the program does with them.

// Root reads every file whatever its mode. While this lives, the calling thread gives up the
// capabilities that pass over file modes, so a file of mode 000 is as unreadable to it as to any
// user. Nothing changes for another user.
class SansPassePartout {
public:
    SansPassePartout();
    ~SansPassePartout();
    SansPassePartout(const SansPassePartout&) = delete;
    SansPassePartout& operator=(const SansPassePartout&) = delete;
    // False when root could not give them up: the test cannot make a file unreadable.
    bool Efficace() const { return efficace_; }

private:
    std::uint32_t effectifs_ = 0;
    bool abaisse_ = false;
    bool efficace_ = true;
};

// Takes every permission off a file.
void RendreIllisible(const QString& chemin);

// A named pipe made at `chemin`. Whoever opens it for reading would wait for a writer for ever: a
// watchdog then opens its other end, so a test that reads it fails instead of hanging, and
// `Ouvert()` says it happened.
class TubeNomme {
public:
    explicit TubeNomme(const QString& chemin);
    ~TubeNomme();
    TubeNomme(const TubeNomme&) = delete;
    TubeNomme& operator=(const TubeNomme&) = delete;
    bool Ouvert() const { return ouvert_; }

private:
    QString chemin_;
    std::atomic<bool> fin_{false};
    std::atomic<bool> ouvert_{false};
    std::thread garde_;
};

// Files of the process may not grow beyond `taille` bytes while this lives: a write past it is
// short, then fails, as on a full disk (whose cause is then "fichier trop grand").
class LimiteTailleFichiers {
public:
    explicit LimiteTailleFichiers(rlim_t taille);
    ~LimiteTailleFichiers();
    LimiteTailleFichiers(const LimiteTailleFichiers&) = delete;
    LimiteTailleFichiers& operator=(const LimiteTailleFichiers&) = delete;

private:
    rlimit avant_{};
    void (*signal_)(int) = nullptr;
};

// A folder on a disk mounted read-only while this lives, holding `fichiers` (name, content) or
// nothing. The mount is made in a mount namespace of the calling thread's own, which the programs
// it starts inherit: nothing of it shows to any other process.
class DisqueLectureSeule {
public:
    explicit DisqueLectureSeule(const QList<std::pair<QString, QByteArray>>& fichiers = {});
    ~DisqueLectureSeule();
    DisqueLectureSeule(const DisqueLectureSeule&) = delete;
    DisqueLectureSeule& operator=(const DisqueLectureSeule&) = delete;
    // The folder, ending with "/"; empty where the system lets no disk be mounted (not root, a
    // sandbox without the right).
    const QString& Racine() const { return racine_; }

private:
    QTemporaryDir point_;
    QString racine_;
};
