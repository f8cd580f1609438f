// A signal's end is for good in a process: this test has one of its own.
#include "RunDepuisLaBarre.h"
#include "foundation/FinSurSignal.h"
#include "foundation/ui/Accessibilite.h"
#include "generator/ui/FrmCreerDoc.h"
#include "generator/ui/FrmGenerer.h"
#include "shell/ServicesProgramme.h"
#include "shell/habillage/ui/FenetreHabillee.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "shell/ui/frmBarre.h"
#include "support/Accessibles.h"
#include "support/BarreEtMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

class GenerationSurSignalTest : public QObject {
    Q_OBJECT
private slots:
    void LaCreationSArreteEtGardeLAncienDocument();
};

// The program ends on a signal (a logout, `kill`) while a document is being created from the
// create-document window, on the interface thread, away from the event loop: the run stops at its
// next code. The old document stays byte for byte, no provisional text is left, nothing is opened,
// and the program ends as the signal asks, once the run has given up.
void GenerationSurSignalTest::LaCreationSArreteEtGardeLAncienDocument() {
    RunDepuisLaBarre run;
    ProgrammeEssai& programme = run.programme;
    const QString& cas = run.cas;
    // A model long enough that its run lasts well beyond the moment the signal comes.
    QByteArray modele = "{\\rtf1 debut";
    for (int i = 0; i < 20000; ++i)
        modele += "\\par #zqv(nbAnEtude)# et #zqv(saut2page)#";
    modele += " fin}";
    run.EcrireModele(u"Gros.qvt"_s, modele);
    const QByteArray ancien = "{\\rtf1 ancien document}";
    const QString resultat = QDir(cas).filePath(u"Gros.rtf"_s);
    programme.installation.EcrireFichier(resultat, ancien);
    const QStringList avant = QDir(cas).entryList(QDir::Files);

    // The tool bar ends the run as the program's signal's end does.
    run.DemarrerBarre();
    const int& fins = run.fins;

    // The signal comes from outside once the run writes its text: its provisional file is there.
    std::atomic<bool> arreter = false;
    std::atomic<bool> envoye = false;
    QElapsedTimer depuisSignal;
    std::thread guetteur([&] {
        while (!arreter) {
            if (!QDir(cas).entryList({u"*quiltar*"_s}, QDir::Files).isEmpty()) {
                depuisSignal.start();
                envoye = true;
                ::kill(::getpid(), SIGTERM);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    // GENERER opens the create-document window, modal; "Créer doc." starts the run.
    bool creationLancee = false;
    const QDeadlineTimer delai(120'000);
    QTimer acteur;
    connect(&acteur, &QTimer::timeout, this, [&] {
        auto* creation = qobject_cast<generateur_ui::FrmCreerDoc*>(QApplication::activeModalWidget());
        // The user replaces the old document.
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            for (QAbstractButton* bouton : boite->buttons())
                if (boite->buttonRole(bouton) == QMessageBox::YesRole) return bouton->click();
            return;
        }
        if (creation && !creationLancee) {
            creationLancee = true;
            Controle<QLineEdit>(creation, u"Nom ( sans extension ) :"_s)->setText(u"Gros"_s);
            QTimer::singleShot(0, creation, [creation] {
                fondation_ui::CliquerControle(Controle<habillage_ui::comSkin>(creation, u"Créer doc."_s));
            });
        } else if (creation && delai.hasExpired()) {
            creation->Annuler();
        }
    });
    acteur.start(10);
    generateur_ui::FrmGenerer menu;
    fondation_ui::CliquerControle(Controle<QLabel>(&menu, u"GENERER"_s, 1));
    acteur.stop();
    // The program's end, as its event loop would run it.
    const QDeadlineTimer fin(10'000);
    while (fins == 0 && !fin.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    arreter = true;
    guetteur.join();

    QVERIFY(creationLancee);
    QVERIFY2(envoye, "le texte provisoire du document n'a jamais paru");
    QVERIFY(fondation::FinSurSignalDemandee());
    QCOMPARE(fins, 1);
    QVERIFY2(depuisSignal.elapsed() < 10'000, qPrintable(u"fin après %1 ms"_s.arg(depuisSignal.elapsed())));
    // The old document byte for byte, and not one file more in the case folder.
    QCOMPARE(LireFichier(resultat), ancien);
    QCOMPARE(QDir(cas).entryList(QDir::Files), avant);
    // Nothing handed to the word processor: without a display, the opening would say it cannot.
    QVERIFY2(
        programme.messages.bulles.isEmpty(),
        qPrintable(programme.messages.bulles.isEmpty() ? QString() : programme.messages.bulles[0].ligne2));
    QVERIFY2(programme.messages.boites.isEmpty(), qPrintable(programme.messages.boites.join(u" | ")));
}

QTEST_MAIN(GenerationSurSignalTest)
#include "GenerationSurSignalTest.moc"
