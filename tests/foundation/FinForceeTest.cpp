// A forced end on end signals: a windowed run whose main thread stays held (in a call to the word
// processor) a few seconds after the signal, and a run without windows at once. Each case runs in a
// process of its own, forked, which the signals end for good.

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
#include <optional>
#include <poll.h>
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

void Intercepter(Mode mode) {
    if (mode == Mode::Fenetres) {
        fondation::RetenirSignauxFin();
        fondation::IntercepterSignauxFin();
    } else {
        fondation::FinImmediateSurSignal();
    }
}

// Held as in a call to the word processor that never returns, once `pret` is told. Another thread
// runs, as in the program: a signal may reach it while the main thread ends the run.
[[noreturn]] void Retenir(int pret) {
    std::thread([] {
        for (;;)
            ::pause();
    }).detach();
    [[maybe_unused]] const ssize_t ecrit = ::write(pret, "x", 1);
    for (;;)
        ::pause();
}

// A run forked: `travail` sets it up, then calls `Retenir` with the descriptor handed; `pret` tells
// when it is held.
template <class Travail> pid_t ForkerRun(Travail travail, int& pret) {
    int tube[2];
    if (::pipe(tube) != 0) return -1;
    const pid_t run = ::fork();
    if (run == 0) {
        ::close(tube[0]);
        travail(tube[1]);
        std::_Exit(3);
    }
    ::close(tube[1]);
    pret = tube[0];
    return run;
}

// True once the forked run is held; false when it ended first or never got there.
bool Retenu(int pret) {
    pollfd attente{pret, POLLIN, 0};
    char octet = 0;
    const bool retenu = ::poll(&attente, 1, 60'000) == 1 && ::read(pret, &octet, 1) == 1;
    ::close(pret);
    return retenu;
}

bool MortDe(int statut, int signal) {
    return WIFSIGNALED(statut) && WTERMSIG(statut) == signal;
}

} // namespace

// Whatever the main thread is in, the run is gone a few seconds after the signal (at once without
// windows), dead of that signal, however many more come meanwhile (a logout sends two): its
// provisional files are removed, and so is the text renamed for the word processor; the
// LibreOffice it started that holds nothing yet is ended, killed when it ignores SIGTERM, with the
// lock it leaves, and one that holds a document is not. Another process's provisional file, a
// user's file named alike and the old result stay.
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
        const LibreOfficeDeTest libreOffice(racine.path(), LibreOfficeDeTest::SurSigterm::Continue);
        const LibreOfficeDeTest rendu(racine.path(), LibreOfficeDeTest::SurSigterm::Finit);
        ASSERT_GT(libreOffice.Groupe(), 0);
        ASSERT_GT(rendu.Groupe(), 0);

        int pret = -1;
        const pid_t run = ForkerRun(
            [&](int tube) {
                Intercepter(mode);
                fondation::EteindreSurFinForcee(libreOffice.Groupe(), true);
                fondation::EteindreSurFinForcee(rendu.Groupe(), true);
                fondation::EteindreSurFinForcee(rendu.Groupe(), false);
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
                Retenir(tube);
            },
            pret);
        ASSERT_GT(run, 0);
        ASSERT_TRUE(Retenu(pret));
        QElapsedTimer duree;
        duree.start();
        ::kill(run, SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(run, SIGHUP);
        // Another once the end has asked LibreOffice to end.
        EXPECT_TRUE(AttendreQue([&] { return libreOffice.SigtermRecu(); }));
        ::kill(run, SIGINT);
        const int statut = AttendreFinProcessus(run);
        const qint64 ms = duree.elapsed();

        EXPECT_TRUE(MortDe(statut, SIGTERM)) << "statut " << statut;
        const qint64 limite = mode == Mode::Fenetres ? (fondation::DelaiFinForcee + 6) * 1000 : 6000;
        EXPECT_LT(ms, limite);
        QStringList presents = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
        presents.sort();
        QStringList attendus = restent;
        attendus.sort();
        EXPECT_EQ(presents.join(u" | ").toStdString(), attendus.join(u" | ").toStdString());
        EXPECT_EQ(Lire(dossier + u"/Gros.doc"_s), "ancien");
        EXPECT_TRUE(AttendreQue([&] { return !libreOffice.EnMarche(); }, 5'000)) << "LibreOffice laissé";
        EXPECT_TRUE(rendu.EnMarche() && !rendu.SigtermRecu())
            << "un LibreOffice qui tient un document a été arrêté";
    }
}

// The lock beside the document goes only with the LibreOffice that this end itself ended: one
// asked to end, or killed. A group already gone when the end comes was not: its launcher may have
// handed the document to the user's own Writer, which holds the lock.
TEST(FinForcee, LeVerrouNeVaQuAvecLeLibreOfficeQueLaFinAEteint) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const struct {
        const char* nom;
        std::optional<LibreOfficeDeTest::SurSigterm> libreOffice;
        bool verrouRetire;
    } cas[] = {
        {"LibreOffice qui finit sur SIGTERM", LibreOfficeDeTest::SurSigterm::Finit, true},
        {"LibreOffice sourd à SIGTERM", LibreOfficeDeTest::SurSigterm::Continue, true},
        {"groupe noté déjà fini", std::nullopt, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString verrou = racine.filePath(u".~lock.Résultat de l'été.rtf#"_s);
        Ecrire(verrou, "moi,ici");
        std::optional<LibreOfficeDeTest> libreOffice;
        if (c.libreOffice) libreOffice.emplace(racine.path(), *c.libreOffice);
        const pid_t groupe = libreOffice ? libreOffice->Groupe() : static_cast<pid_t>(ProcessusTermine());
        ASSERT_GT(groupe, 0);

        int pret = -1;
        const pid_t run = ForkerRun(
            [&](int tube) {
                Intercepter(Mode::SansFenetres);
                fondation::EteindreSurFinForcee(groupe, true);
                const fondation::RetraitSurFinForcee retrait(verrou,
                                                             fondation::QuandRetirer::SiLibreOfficeEteint);
                Retenir(tube);
            },
            pret);
        ASSERT_GT(run, 0);
        ASSERT_TRUE(Retenu(pret));
        ::kill(run, SIGTERM);
        const int statut = AttendreFinProcessus(run);

        EXPECT_TRUE(MortDe(statut, SIGTERM)) << "statut " << statut;
        EXPECT_EQ(!QFile::exists(verrou), c.verrouRetire);
        if (libreOffice) {
            EXPECT_TRUE(libreOffice->SigtermRecu());
            EXPECT_TRUE(AttendreQue([&] { return !libreOffice->EnMarche(); }, 5'000)) << "LibreOffice laissé";
        }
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
    const int statut = AttendreFinProcessus(run);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "statut " << statut;
}
