// A forced end on an end signal: a windowed run whose main thread stays held (in a call to the word
// processor) a few seconds after the signal, and a run without windows at once. Each case runs in a
// process of its own, forked, which the signal ends for good.

#include "foundation/Fichiers.h"
#include "foundation/FinSurSignal.h"
#include "support/ProcessusDeTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    if (fichier.open(QIODevice::WriteOnly)) fichier.write(octets);
}

QByteArray Lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// A program in a session of its own, as the bridge starts LibreOffice; its group.
pid_t GroupeQuiDure() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

bool GroupeVivant(pid_t groupe) {
    return ::kill(-groupe, 0) == 0;
}

// What a run leaves in `dossier` while it works: the provisional files of a result and of an RTF
// text beside it, and the text renamed for the word processor that loads it.
void TravailEnCours(const QString& dossier, fondation::FichierProvisoire& resultat) {
    if (!resultat.Ouvrir()) std::_Exit(20);
    fondation::EcrireTout(resultat.Sortie(), "{\\rtf1 en cours");
    QTemporaryFile texte(fondation::ModeleFichierProvisoire(dossier, u"Gros"_s, u".rtf"_s));
    texte.setAutoRemove(false);
    if (!texte.open()) std::_Exit(21);
    QFile::copy(texte.fileName(), dossier + u"/Gros.quiltar-AbC123.rtf"_s);
}

enum class Mode { Fenetres, SansFenetres };

// The forked run: its own LibreOffice noted (and one no more), its files under way, then the
// signal while the main thread stays held. Never returns.
[[noreturn]] void RunRetenu(Mode mode, const QString& dossier, pid_t libreOffice, pid_t rendu) {
    if (mode == Mode::Fenetres) {
        fondation::RetenirSignauxFin();
        fondation::IntercepterSignauxFin();
    } else {
        fondation::FinImmediateSurSignal();
    }
    fondation::EteindreSurFinForcee(libreOffice, true);
    fondation::EteindreSurFinForcee(rendu, true);
    fondation::EteindreSurFinForcee(rendu, false);
    // A long session has written in many folders before.
    for (int k = 0; k < 100; ++k)
        fondation::NoterDossierProvisoires(dossier + u"/avant %1"_s.arg(k));
    fondation::FichierProvisoire resultat(dossier + u"/Gros.doc"_s);
    TravailEnCours(dossier, resultat);
    const fondation::RetraitSurFinForcee retrait(dossier + u"/Gros.quiltar-AbC123.rtf"_s);
    // The lock the LibreOffice ended leaves beside the document it was loading.
    Ecrire(dossier + u"/.~lock.Gros.doc#"_s, "moi,ici");
    const fondation::RetraitSurFinForcee verrou(dossier + u"/.~lock.Gros.doc#"_s,
                                                fondation::QuandRetirer::SiLibreOfficeEteint);
    std::raise(SIGTERM);
    // Held as in a call that never returns.
    int tube[2];
    if (::pipe(tube) == 0) {
        char octet;
        while (::read(tube[0], &octet, 1) != 0) {
        }
    }
    std::_Exit(3);
}

struct Issue {
    int statut = 0;
    qint64 ms = 0;
};

Issue Attendre(pid_t pid) {
    QElapsedTimer duree;
    duree.start();
    const int statut = AttendreFinProcessus(pid);
    return {statut, duree.elapsed()};
}

} // namespace

// Whatever the main thread is in, the run is gone a few seconds after the signal (at once without
// windows), dead of that signal: its provisional files are removed, and so is the text renamed for
// the word processor; the LibreOffice it started that holds nothing yet is ended, with the lock it
// leaves, and one that holds a document is not. Another process's provisional file, a user's file named alike
// and the old result stay.
TEST(FinForcee, LeRunFinitEnQuelquesSecondesSansLaisserSesFichiersNiSonLibreOffice) {
    for (const Mode mode : {Mode::Fenetres, Mode::SansFenetres}) {
        SCOPED_TRACE(mode == Mode::Fenetres ? "avec fenêtres" : "sans fenêtres");
        QTemporaryDir racine;
        ASSERT_TRUE(racine.isValid());
        // Blanks and accents in the path.
        const QString dossier = racine.filePath(u"Dossier de l'été"_s);
        ASSERT_TRUE(QDir().mkpath(dossier));
        const QStringList restent = {u"Gros.doc"_s, u"Gros.doc.quiltar⁘1-AbC123"_s,
                                     u"Gros.doc.quiltar-2024-backup"_s, u"Gros.rtf.quiltar⁘1-XyZ789.rtf"_s};
        for (const QString& nom : restent)
            Ecrire(dossier + u'/' + nom, "ancien");
        const pid_t libreOffice = GroupeQuiDure();
        const pid_t rendu = GroupeQuiDure();
        ASSERT_GT(libreOffice, 0);
        ASSERT_GT(rendu, 0);

        const pid_t run = ::fork();
        if (run == 0) RunRetenu(mode, dossier, libreOffice, rendu);
        const Issue issue = Attendre(run);

        EXPECT_TRUE(WIFSIGNALED(issue.statut) && WTERMSIG(issue.statut) == SIGTERM)
            << "statut " << issue.statut;
        const qint64 limite = mode == Mode::Fenetres ? (fondation::DelaiFinForcee + 6) * 1000 : 6000;
        EXPECT_LT(issue.ms, limite);
        QStringList presents = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
        presents.sort();
        QStringList attendus = restent;
        attendus.sort();
        EXPECT_EQ(presents.join(u" | ").toStdString(), attendus.join(u" | ").toStdString());
        EXPECT_EQ(Lire(dossier + u"/Gros.doc"_s), "ancien");
        // Reaped here, since this test started them: a zombie still counts as a member.
        EXPECT_EQ(::waitpid(libreOffice, nullptr, WNOHANG), libreOffice) << "LibreOffice laissé";
        EXPECT_TRUE(GroupeVivant(rendu)) << "un LibreOffice qui tient un document a été arrêté";
        ::kill(-libreOffice, SIGKILL);
        ::kill(-rendu, SIGKILL);
        ::waitpid(libreOffice, nullptr, 0);
        ::waitpid(rendu, nullptr, 0);
    }
}

// A run that ended its work by itself is not ended by force, however long what is left takes.
TEST(FinForcee, UnRunQuiAFiniNEstPasForce) {
    const pid_t run = ::fork();
    if (run == 0) {
        fondation::RetenirSignauxFin();
        fondation::IntercepterSignauxFin();
        std::raise(SIGTERM);
        fondation::SansFinForcee();
        std::this_thread::sleep_for(std::chrono::seconds(fondation::DelaiFinForcee + 1));
        std::_Exit(fondation::FinSurSignalDemandee() ? 0 : 1);
    }
    const Issue issue = Attendre(run);
    EXPECT_TRUE(WIFEXITED(issue.statut) && WEXITSTATUS(issue.statut) == 0) << "statut " << issue.statut;
}
