// A test that starts LibreOffice leaves none behind, whatever ends it: run as ctest runs it,
// under garde_processus, a test that aborts or that ctest kills for being late.

#include "foundation/pilotes/PontUno.h"
#include "foundation/pilotes/TubeOpenOffice.h"
#include "support/Fixtures.h"
#include "support/LibreOfficeSansTete.h"
#include "support/SofficeDeTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Set by the outer test: the file where the inner test writes the pipes of what it started, and
// how the inner test ends ("abandon" or "attente").
constexpr char VariableRapport[] = "QUILTAR_ESSAI_RAPPORT";
constexpr char VariableFin[] = "QUILTAR_ESSAI_FIN";
const QString EssaiInterne = u"GardeProcessusEssai.DISABLED_DemarreLibreOfficePuisFinit"_s;

QString ProgrammeCourant() {
    return QFileInfo(u"/proc/self/exe"_s).symLinkTarget();
}

// Runs the inner test under the guard, as ctest runs it, with `temporaire` as its TMPDIR; with
// "attente", through ctest itself, whose time limit the test outlives. Returns the pipes of the
// LibreOffices it started, and what was written in `sortie`.
QStringList LancerEssai(const QString& fin, const QString& temporaire, QString* sortie) {
    QTemporaryDir travail;
    const QString rapport = travail.filePath(u"tubes"_s);
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(u"TMPDIR"_s, temporaire);
    environnement.insert(QString::fromLatin1(VariableRapport), rapport);
    environnement.insert(QString::fromLatin1(VariableFin), fin);
    const QStringList essai = {QStringLiteral(QUILTAR_GARDE), ProgrammeCourant(),
                               u"--gtest_filter="_s + EssaiInterne, u"--gtest_also_run_disabled_tests"_s};
    QProcess processus;
    processus.setProcessChannelMode(QProcess::MergedChannels);
    processus.setProcessEnvironment(environnement);
    if (fin == u"attente") {
        EcrireFichierTest(
            travail.filePath(u"CTestTestfile.cmake"_s),
            (u"add_test(essai \"%1\")\nset_tests_properties(essai PROPERTIES TIMEOUT 45)\n"_s.arg(
                 essai.join(u"\" \""_s)))
                .toUtf8());
        processus.start(QStringLiteral(QUILTAR_CTEST),
                        {u"--test-dir"_s, travail.path(), u"--output-on-failure"_s});
    } else {
        processus.start(essai.first(), essai.mid(1));
    }
    processus.waitForFinished(240000);
    *sortie = QString::fromUtf8(processus.readAll()) + u"\ncode de sortie : "_s +
              QString::number(processus.exitCode());
    return QString::fromUtf8(LireFichier(rapport)).split(u'\n', Qt::SkipEmptyParts);
}

void VerifierQueRienNeReste(const QStringList& tubes, const QString& temporaire, const QString& sortie) {
    for (const QString& tube : tubes) {
        EXPECT_EQ(ProcessusAvec(u"pipe,name="_s + tube + u';'), QStringList()) << sortie.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pilotes::CheminDuTube(tube)))
            << pilotes::CheminDuTube(tube).toStdString();
    }
    // No profile, no LibreOffice work folder.
    EXPECT_EQ(
        QDir(temporaire).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
        QStringList());
}

} // namespace

// Started by the tests below only: a LibreOffice of the helper's, and one that the bridge starts
// detached as the program starts Writer; then the test aborts, or waits until it is killed.
TEST(GardeProcessusEssai, DISABLED_DemarreLibreOfficePuisFinit) {
    const QString rapport = qEnvironmentVariable(VariableRapport);
    const QString fin = qEnvironmentVariable(VariableFin);
    ASSERT_FALSE(rapport.isEmpty());
    SofficeDeTest ici;
    SofficeDeTest parLePont;
    ASSERT_TRUE(ici.Erreur().isEmpty()) << ici.Erreur().toStdString();
    QString erreur;
    ASSERT_TRUE(ici.Demarrer(&erreur)) << erreur.toStdString();
    pilotes::PontUno pont(parLePont.Configuration());
    try {
        pont.CreerBureau();
    } catch (const pilotes::ErreurAutomation& e) {
        FAIL() << e.what();
    }
    ASSERT_GT(pont.ProcessusDemarre(), 0);
    EcrireFichierTest(rapport, (ici.Tube() + u'\n' + parLePont.Tube() + u'\n').toUtf8());
    if (fin == u"abandon") std::abort();
    QThread::sleep(600);
}

TEST(GardeProcessus, UnTestQuiAvorteNeLaissePasLibreOffice) {
    QTemporaryDir temporaire;
    QString sortie;
    const QStringList tubes = LancerEssai(u"abandon"_s, temporaire.path(), &sortie);
    ASSERT_EQ(tubes.size(), 2) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(u"code de sortie : %1"_s.arg(128 + SIGABRT))) << sortie.toStdString();
    VerifierQueRienNeReste(tubes, temporaire.path(), sortie);
}

TEST(GardeProcessus, UnTestQueCtestTueNeLaissePasLibreOffice) {
    QTemporaryDir temporaire;
    QString sortie;
    const QStringList tubes = LancerEssai(u"attente"_s, temporaire.path(), &sortie);
    ASSERT_EQ(tubes.size(), 2) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(u"Timeout"_s)) << sortie.toStdString();
    // The killed guard's own folder is removed by the next guard.
    QProcess suivant;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(u"TMPDIR"_s, temporaire.path());
    suivant.setProcessEnvironment(environnement);
    suivant.start(QStringLiteral(QUILTAR_GARDE), {u"true"_s});
    EXPECT_TRUE(suivant.waitForFinished(30000));
    VerifierQueRienNeReste(tubes, temporaire.path(), sortie);
}
