// The program's drivers hand the real bridge the program's end: a LibreOffice that they start and
// that has not answered when an end signal comes is waited for no longer and, holding nothing of
// the user's, is ended with the wait. A stand-in plays it: it sends the signal as it starts, then
// never answers. The signal's end is for good: the run is a forked process.

#include "foundation/FinSurSignal.h"
#include "foundation/Fondation.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "support/FauxPilotes.h"
#include "support/Interactions.h"
#include "support/SofficeDeTest.h"

#include <QDeadlineTimer>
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

// True while process `pid` runs (a zombie has ended).
bool EnVie(qint64 pid) {
    QFile etat(u"/proc/%1/stat"_s.arg(pid));
    if (!etat.open(QIODevice::ReadOnly)) return false;
    const QByteArray ligne = etat.readAll();
    const qsizetype fin = ligne.lastIndexOf(')');
    return fin < 0 || ligne.mid(fin + 2, 1) != "Z";
}

} // namespace

TEST(FinPendantDemarrage, LesPilotesDuProgrammeNAttendentPlusEtEteignentLeLibreOfficeDemarre) {
    SofficeDeTest personne;
    ASSERT_TRUE(personne.Erreur().isEmpty()) << personne.Erreur().toStdString();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString document = dossier.filePath(u"Résultat de l'été.rtf"_s);
    EcrireFichierTest(document, "{\\rtf1 resultat}");
    const QString lent = dossier.filePath(u"soffice"_s);
    const QString noteDuPid = dossier.filePath(u"pid"_s);

    const pid_t run = ::fork();
    if (run == 0) {
        fondation::RetenirSignauxFin();
        fondation::IntercepterSignauxFin();
        EcrireFichierTest(lent, u"#!/bin/sh\necho $$ > '%1'\nkill -TERM %2\nexec sleep 30\n"_s
                                    .arg(noteDuPid)
                                    .arg(::getpid())
                                    .toUtf8());
        QFile::setPermissions(lent, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        pilotes::ConfigurationOpenOffice configuration = personne.Configuration();
        configuration.soffice = lent;
        // The program's own delay: given up long before it without the end.
        configuration.delaiConnexionMs = pilotes::ConfigurationOpenOffice().delaiConnexionMs;
        MessagesEnregistres messages;
        QuestionsScriptees questions;
        DialogueScripte dialogue;
        pilotes::PilotesProgramme programme({messages, questions, dialogue, fondation::Fondation().Options,
                                             fondation::Fondation().Dossiers},
                                            configuration);
        QElapsedTimer duree;
        duree.start();
        const bool ouvert = programme.Pilotes().OpenOffice().OuvrirDocument(document);
        const qint64 ms = duree.elapsed();
        std::_Exit(ouvert ? 2 : !fondation::FinSurSignalDemandee() ? 3 : ms > 10'000 ? 4 : 0);
    }
    int statut = 0;
    const QDeadlineTimer limite(60'000);
    while (::waitpid(run, &statut, WNOHANG) == 0 && !limite.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (limite.hasExpired()) {
        ::kill(run, SIGKILL);
        ::waitpid(run, &statut, 0);
    }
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
