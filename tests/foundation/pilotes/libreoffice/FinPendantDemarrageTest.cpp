// The program's end on a signal while the drivers wait for a LibreOffice they started: still
// starting, or loading a large document. The signal's end is for good: each run is a forked
// process.

#include "foundation/FinSurSignal.h"
#include "foundation/Fondation.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "support/FauxPilotes.h"
#include "support/Interactions.h"
#include "support/ProcessusDeTest.h"
#include "support/SofficeDeTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// True once a LibreOffice accepting on `tube` has `document` open: it is loading it.
bool EnChargement(const QString& tube, const QString& document) {
    const QByteArray accepte = "pipe,name=" + tube.toUtf8() + ';';
    for (const QString& pid : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile ligne(u"/proc/%1/cmdline"_s.arg(pid));
        if (!ligne.open(QIODevice::ReadOnly) || !ligne.readAll().contains(accepte)) continue;
        const QString fd = u"/proc/%1/fd"_s.arg(pid);
        for (const QString& n : QDir(fd).entryList(QDir::Files | QDir::System))
            if (QFile::symLinkTarget(fd + u'/' + n) == document) return true;
    }
    return false;
}

// A run that opens `document` through the program's drivers, end signals handled as the program
// handles them: `configurer` gives the drivers' configuration, in the run; the run then exits with
// what `apres` makes of the load's result and of its duration in ms.
template <class Configurer, class Apres>
pid_t RunQuiOuvre(const QString& document, Configurer configurer, Apres apres) {
    const pid_t run = ::fork();
    if (run != 0) return run;
    fondation::RetenirSignauxFin();
    fondation::IntercepterSignauxFin();
    const pilotes::ConfigurationOpenOffice configuration = configurer();
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    DialogueScripte dialogue;
    pilotes::PilotesProgramme programme(
        {messages, questions, dialogue, fondation::Fondation().Options, fondation::Fondation().Dossiers},
        configuration);
    QElapsedTimer duree;
    duree.start();
    const bool ouvert = programme.Pilotes().OpenOffice().OuvrirDocument(document);
    std::_Exit(apres(ouvert, duree.elapsed()));
}

} // namespace

// A LibreOffice that they start and that has not answered when the signal comes is waited for no
// longer and, holding nothing of the user's, is ended with the wait: the drivers hand the real
// bridge the program's end. A stand-in plays it: it sends the signal as it starts, then never
// answers.
TEST(FinPendantDemarrage, LesPilotesDuProgrammeNAttendentPlusEtEteignentLeLibreOfficeDemarre) {
    SofficeDeTest personne;
    ASSERT_TRUE(personne.Erreur().isEmpty()) << personne.Erreur().toStdString();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString document = dossier.filePath(u"Résultat de l'été.rtf"_s);
    EcrireFichierTest(document, "{\\rtf1 resultat}");
    const QString lent = dossier.filePath(u"soffice"_s);
    const QString noteDuPid = dossier.filePath(u"pid"_s);

    const pid_t run = RunQuiOuvre(
        document,
        [&] {
            EcrireFichierTest(lent,
                              u"#!/bin/sh\necho $$ > '%1'\nkill -TERM %2\nexec sleep 30\n"_s.arg(noteDuPid)
                                  .arg(::getpid())
                                  .toUtf8());
            QFile::setPermissions(lent, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            pilotes::ConfigurationOpenOffice configuration = personne.Configuration();
            configuration.soffice = lent;
            // The program's own delay: given up long before it without the end.
            configuration.delaiConnexionMs = pilotes::ConfigurationOpenOffice().delaiConnexionMs;
            return configuration;
        },
        [](bool ouvert, qint64 ms) {
            return ouvert ? 2 : !fondation::FinSurSignalDemandee() ? 3 : ms > 10'000 ? 4 : 0;
        });
    const int statut = AttendreFinProcessus(run);
    const qint64 libreOffice = LireFichier(noteDuPid).trimmed().toLongLong();
    personne.Suivre(libreOffice);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0)
        << "statut " << statut << " (2 : ouvert, 3 : fin non vue, 4 : attendu plus de 10 s)";
    ASSERT_GT(libreOffice, 0) << "le LibreOffice de remplacement n'a pas démarré";
    // Ended with the wait, not left to the user.
    const QDeadlineTimer arret(5'000);
    while (EnVie(libreOffice) && !arret.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(EnVie(libreOffice)) << "LibreOffice démarré laissé en vie";
}

// The case a user meets: the drivers started LibreOffice, which loads a large document, a call that
// does not return for minutes. The program is gone a few seconds after the signal all the same,
// dead of it, and the LibreOffice it started, which holds nothing yet, is ended with it.
TEST(FinPendantChargement, LeProgrammeNAttendPasLeChargementEtEteintSonLibreOffice) {
    SofficeDeTest personne;
    ASSERT_TRUE(personne.Erreur().isEmpty()) << personne.Erreur().toStdString();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString document = dossier.filePath(u"Grand document de l'été.rtf"_s);
    {
        QFile grand(document);
        ASSERT_TRUE(grand.open(QIODevice::WriteOnly));
        grand.write("{\\rtf1\\ansi ");
        for (int i = 0; i < 120000; ++i)
            grand.write(QByteArray("Ligne ") + QByteArray::number(i) +
                        " du document, \\b en gras\\b0  et \\i en italique\\i0 .\\par\n");
        grand.write("}");
    }

    // The load returned before the program ended: status 2.
    const pid_t run = RunQuiOuvre(
        document, [&] { return personne.Configuration(); }, [](bool, qint64) { return 2; });
    // The signal once LibreOffice reads the document.
    const QDeadlineTimer attente(120'000);
    bool charge = false;
    int statut = 0;
    while (!charge && !attente.hasExpired() && ::waitpid(run, &statut, WNOHANG) == 0) {
        charge = EnChargement(personne.Tube(), document);
        if (!charge) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!charge) {
        ::kill(run, SIGKILL);
        ::waitpid(run, &statut, 0);
        personne.SuivreCeuxDuTube();
        FAIL() << "LibreOffice n'a jamais chargé le document (statut " << statut << ")";
    }
    QElapsedTimer depuisSignal;
    depuisSignal.start();
    ::kill(run, SIGTERM);
    statut = AttendreFinProcessus(run);
    const qint64 ms = depuisSignal.elapsed();
    EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGTERM) << "statut " << statut;
    EXPECT_LT(ms, (fondation::DelaiFinForcee + 4) * 1000);
    const QDeadlineTimer arret(5'000);
    while (EnChargement(personne.Tube(), document) && !arret.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(personne.SuivreCeuxDuTube(), 0) << "LibreOffice démarré laissé en vie";
    // Nor is its lock left beside the document, which the user opens as usual.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).join(u" | ").toStdString(),
              "Grand document de l'été.rtf");
}

// Once the first call to the LibreOffice they started has returned, that LibreOffice holds the
// user's document: a forced end later (the main thread held in another call) leaves it running,
// with the document and the lock beside it.
TEST(FinApresChargement, LeLibreOfficeQuiTientLeDocumentResteOuvert) {
    SofficeDeTest personne;
    ASSERT_TRUE(personne.Erreur().isEmpty()) << personne.Erreur().toStdString();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString document = dossier.filePath(u"Résultat de l'été.rtf"_s);
    EcrireFichierTest(document, "{\\rtf1 resultat}");

    const pid_t run = RunQuiOuvre(
        document, [&] { return personne.Configuration(); },
        [](bool ouvert, qint64) {
            if (!ouvert) return 2;
            std::raise(SIGTERM);
            // Held in a later call that does not return.
            for (;;)
                ::pause();
        });
    const int statut = AttendreFinProcessus(run);
    EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGTERM) << "statut " << statut;
    EXPECT_EQ(personne.TexteDuDocument().toStdString(), "resultat");
    EXPECT_TRUE(QFile::exists(dossier.filePath(u".~lock.Résultat de l'été.rtf#"_s)))
        << QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).join(u" | ").toStdString();
    personne.SuivreCeuxDuTube();
}
