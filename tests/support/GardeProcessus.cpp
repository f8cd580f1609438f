// Runs one test and ends, when it is over, every process it left behind.
//   garde_processus <programme> [arguments…]
// LibreOffice leaves the test's process group (it starts in a session of its own, or detached),
// so the guard takes in every orphan below it (a child subreaper) and kills those still there
// once the test has ended, whatever ended it: a failure, an exception, an abort. When ctest kills
// a late test, it kills the guard's children too, and those orphans are among them. The test's
// temporary folder (TMPDIR) is the guard's own and goes with it, with any LibreOffice profile in
// it; one left by a guard that was killed is removed by the next guard.

#include "foundation/pilotes/ConversionSansTete.h"
#include "support/ProcessusDeTest.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

volatile pid_t enfant = 0;

void Transmettre(int signal) {
    if (enfant > 0) ::kill(enfant, signal);
}

// Reaps whatever has ended; true when no child is left.
bool Recolter() {
    int statut = 0;
    pid_t r = 0;
    while ((r = ::waitpid(-1, &statut, WNOHANG)) > 0) {
    }
    return r < 0 && errno == ECHILD;
}

// Asks what is left to end, as a logout would, then kills what has not.
void TerminerLesRestes() {
    // The guard's children: the test, or what was orphaned below it.
    for (const qint64 pid : ProcessusEnfants())
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    for (int i = 0; i < 100 && !Recolter(); ++i)
        ::usleep(20000);
    // Until none is left: a process killed in the middle of starting another leaves it orphaned.
    while (!Recolter()) {
        for (const qint64 pid : ProcessusEnfants())
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        ::usleep(20000);
    }
}

// A test's LibreOffice listens on "/tmp/OSL_PIPE_<uid>_quiltar-essai-<test's pid>-<n>"; one that
// was killed leaves that socket behind, removed once its test has ended.
void SupprimerTubesAbandonnes() {
    static const QRegularExpression motif(
        QStringLiteral("^OSL_PIPE_%1_quiltar-essai-([0-9]+)-[0-9]+$").arg(::getuid()));
    for (const QString& dossier : {QStringLiteral("/tmp"), QStringLiteral("/var/tmp")}) {
        const QDir d(dossier);
        for (const QString& nom : d.entryList(QDir::System | QDir::Hidden | QDir::Files)) {
            const QRegularExpressionMatch m = motif.match(nom);
            if (!m.hasMatch()) continue;
            const pid_t test = static_cast<pid_t>(m.captured(1).toInt());
            struct stat etat {};
            if (test > 0 && !EnVie(test) &&
                ::lstat(QFile::encodeName(d.filePath(nom)).constData(), &etat) == 0 &&
                S_ISSOCK(etat.st_mode) && etat.st_uid == ::getuid())
                QFile::remove(d.filePath(nom));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage : garde_processus <programme> [arguments…]\n");
        return 2;
    }
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::perror("prctl(PR_SET_CHILD_SUBREAPER)");
        return 2;
    }
    // Its name is the one the program gives its own private folders, so that the same rule
    // removes one whose guard was killed.
    pilotes::LibreOfficePrive::SupprimerDossiersAbandonnes(QDir::tempPath());
    SupprimerTubesAbandonnes();
    QTemporaryDir temporaire(QDir::tempPath() + QStringLiteral("/quiltar-libreoffice-") +
                             QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
    if (!temporaire.isValid()) {
        std::fprintf(stderr, "garde_processus : %s\n", qPrintable(temporaire.errorString()));
        return 2;
    }
    ::setenv("TMPDIR", QFile::encodeName(temporaire.path()).constData(), 1);

    struct sigaction action {};
    action.sa_handler = Transmettre;
    ::sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        ::sigaction(signal, &action, nullptr);

    const pid_t garde = ::getpid();
    const pid_t test = ::fork();
    if (test < 0) {
        std::perror("fork");
        return 2;
    }
    if (test == 0) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
            std::signal(signal, SIG_DFL);
        // A test never outlives its guard.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != garde) ::_exit(127);
        ::execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        ::_exit(127);
    }
    enfant = test;
    int statut = 0;
    while (::waitpid(test, &statut, 0) < 0 && errno == EINTR) {
    }
    enfant = 0;

    TerminerLesRestes();
    SupprimerTubesAbandonnes();
    temporaire.remove();

    if (WIFSIGNALED(statut)) {
        std::fprintf(stderr, "garde_processus : %s a fini sur le signal %d (%s)\n", argv[1], WTERMSIG(statut),
                     ::strsignal(WTERMSIG(statut)));
        return 128 + WTERMSIG(statut);
    }
    return WEXITSTATUS(statut);
}
