// A signal's end is for good in a process: this test has one of its own.
#include "RunDepuisLaBarre.h"
#include "foundation/FinSurSignal.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/ui/FrmMajDocRes.h"
#include "support/Accessibles.h"
#include "support/LanceurDeTest.h"
#include "support/ProcessusDeTest.h"

#include <QLabel>
#include <QtTest>
#include <csignal>

using namespace Qt::StringLiterals;

class LanceurSurSignalTest : public QObject {
    Q_OBJECT
private slots:
    void RienNEstLanceNiDitApresLeSignal();
};

// The program ends on a signal (a logout) just as the user asks for a web page, the click handled
// before the end runs: no launcher is started, and no message tells of a failure.
void LanceurSurSignalTest::RienNEstLanceNiDitApresLeSignal() {
    RunDepuisLaBarre run;
    run.programme.installation.EcrireFichier(fondation::Fondation().Dossiers.RepQuiltar + u"Adresses.ini"_s,
                                             "[Adresses]\r\nMiseAJour=https://exemple.org/quiltar/\r\n");
    // A launcher that would fail, held: one started would still run below.
    LanceurDeTest lanceur(4);
    lanceur.Retenir();
    run.DemarrerBarre();
    run.barre->SelectionnerOnglet(3);
    auto* maj = habillage_ui::RegistreFenetres::Trouver<programme_ui::FrmMajDocRes>();
    QVERIFY(maj);
    QVERIFY(ProcessusEnfants().isEmpty());

    std::raise(SIGTERM);
    QVERIFY(fondation::FinSurSignalDemandee());
    QTest::mouseClick(Controle<QLabel>(maj, u"SITE WEB"_s, 0), Qt::LeftButton);
    // A launcher is started at once, when it is.
    QCOMPARE(ProcessusEnfants(), QList<qint64>());
    QTRY_COMPARE(run.fins, 1);
    lanceur.Relacher();
    QCoreApplication::processEvents();
    QVERIFY(lanceur.Appels().isEmpty());
    QCOMPARE(run.programme.messages.bulles.size(), 0);
}

QTEST_MAIN(LanceurSurSignalTest)
#include "LanceurSurSignalTest.moc"
