/*
 * Drives the progress window of a file search, first by hand, one step at a time, then from inside
 * a real search of a folder tree. In both cases a recording double collects the messages, and the
 * stop is asked by clicking the window's own controls. The gauge object links the two sides: it
 * shows the window on starting, remembers that a stop was asked, and has no window left once
 * finished.
 */
#include "foundation/OutilsFichiers.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/ui/FrmGauge.h"
#include "support/Interactions.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class JaugeTest : public QObject {
    Q_OBJECT
private slots:
    void JaugeAvanceEtSArrete();
    void RechercheArreteeParLeBouton();
};

void JaugeTest::JaugeAvanceEtSArrete() {
    MessagesEnregistres messages;
    JaugeRecherche jauge(messages);
    jauge.Demarrer(QStringLiteral("Recherche de soffice sur votre PC"), 100);
    FrmGauge* fenetre = jauge.Fenetre();
    QVERIFY(fenetre && fenetre->isVisible());
    QCOMPARE(fenetre->LabelGauge->text(), QStringLiteral("Recherche de soffice sur votre PC"));
    // Values from 0 to 100 show as they are; past 100 the gauge falls back to 97, so 101 and 250
    // look alike, and -3 shows 0.
    const struct { int pourcentage, affiche; } cas[] = {{10, 10}, {100, 100}, {101, 97}, {250, 97}, {-3, 0}};
    for (const auto& c : cas) {
        jauge.AvancerJauge(c.pourcentage);
        QCOMPARE(fenetre->Gauge->value(), c.affiche);
    }
    QVERIFY(!jauge.Annulee());
    fenetre->ImageAide->click();
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, QStringLiteral("Aide pour la barre de progression."));
    QVERIFY(messages.bulles[0].style.isEmpty());
    // The cross stops as the button does: the window is hidden, not closed.
    fenetre->PictureCroix->click();
    QVERIFY(jauge.Annulee());
    QVERIFY(jauge.Fenetre() != nullptr);
    jauge.Terminer();
    QVERIFY(jauge.Fenetre() == nullptr);
}

void JaugeTest::RechercheArreteeParLeBouton() {
    QTemporaryDir arbre;
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(arbre.filePath(QStringLiteral("d%1/e").arg(i)));
    MessagesEnregistres messages;
    JaugeRecherche jauge(messages);
    // The click comes while the search runs, as the window system delivers it.
    QTimer::singleShot(0, [&] {
        if (jauge.Fenetre()) jauge.Fenetre()->comStopSearch->click();
    });
    // The click can only arrive if the search lets events run, so a search that never did would
    // miss the stop and its message.
    QCOMPARE(ChercherExecutable(QStringLiteral("soffice"), jauge, messages, arbre.path()), QString());
    QCOMPARE(messages.boites, QStringList({QStringLiteral("Recherche de soffice annulée.")}));
    QVERIFY(jauge.Fenetre() == nullptr);
}

QTEST_MAIN(JaugeTest)
#include "JaugeTest.moc"
