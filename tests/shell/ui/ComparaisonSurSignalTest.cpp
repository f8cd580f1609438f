// A signal's end is for good in a process: this test has one of its own.
#include "RunDepuisLaBarre.h"
#include "documents/ui/FrmOuvrDoc.h"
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

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <csignal>

using namespace Qt::StringLiterals;

class ComparaisonSurSignalTest : public QObject {
    Q_OBJECT
private slots:
    void ChoixDesDossiersFermeCommeAnnule();
};

// The program ends on a signal (a logout, `kill`) while the chooser of the compared cases, opened
// by a run from the create-document window, waits for the user: the run stops there, as cancelled.
// No document is written from the cases chosen so far, and nothing goes to the word processor.
void ComparaisonSurSignalTest::ChoixDesDossiersFermeCommeAnnule() {
    RunDepuisLaBarre run;
    ProgrammeEssai& programme = run.programme;
    const QString& cas = run.cas;
    run.EcrireModele(u"Comparaison.qvt"_s,
                     "{\\rtf1 debut #zqv(tabd3p1;larg100;larg300([0;0][A;5006;10;1;0;0;0;0;0;r;1;1;1;1;8]"
                     "[entete:3:;5006;10;1;0;0;0;0;0;r;1;1;1;1;8]))# fin}");

    // The tool bar ends the run as the program's signal's end does.
    run.DemarrerBarre();

    // GENERER opens the create-document window, modal; "Créer doc." starts the run, whose
    // comparison table opens the chooser, modal too; the signal comes while it shows.
    bool creationLancee = false;
    bool choixVu = false;
    bool signalEnvoye = false;
    const QDeadlineTimer delai(60'000);
    QTimer acteur;
    connect(&acteur, &QTimer::timeout, this, [&] {
        auto* choix = habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrDoc>();
        if (choix && choix->isVisible()) {
            choixVu = true;
            if (!signalEnvoye) {
                signalEnvoye = true;
                std::raise(SIGTERM);
            } else if (delai.hasExpired()) {
                // Not closed by the signal: closed as the user would, so that the test ends.
                emit Controle<habillage_ui::comSkin>(choix, u"Valider"_s)->Click();
            }
            return;
        }
        auto* creation = qobject_cast<generateur_ui::FrmCreerDoc*>(QApplication::activeModalWidget());
        if (creation && !creationLancee) {
            creationLancee = true;
            Controle<QLineEdit>(creation, u"Nom ( sans extension ) :"_s)->setText(u"Comparaison"_s);
            // Once this tick is over: the run waits in the chooser, and this timer goes on meanwhile.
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

    QVERIFY(creationLancee);
    QVERIFY2(choixVu, "le choix des dossiers comparés ne s'est pas ouvert");
    QVERIFY(fondation::FinSurSignalDemandee());
    QVERIFY2(!delai.hasExpired(), "le choix des dossiers ne s'est pas fermé sur le signal");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrDoc>());
    // Nothing written in the case folder, where the result would go, not even a provisional text.
    QCOMPARE(QDir(cas).entryList(QDir::Files).filter(u".rtf"_s, Qt::CaseInsensitive), QStringList());
    QCOMPARE(QDir(cas).entryList(QDir::Files).filter(u"quiltar"_s), QStringList());
    // Nothing handed to the word processor: without a display, the opening would say it cannot.
    QCOMPARE(programme.messages.bulles.size(), 0);
    QVERIFY2(programme.messages.boites.isEmpty(), qPrintable(programme.messages.boites.join(u" | ")));
}

QTEST_MAIN(ComparaisonSurSignalTest)
#include "ComparaisonSurSignalTest.moc"
