#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "shell/Demarrage.h"
#include "shell/ui/FrmDemarrage.h"
#include "support/Fixtures.h"
#include "support/ImagesGIF.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

class DemarrageFenetreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void ImagesAnimeesAvecLeursDelais();
    void ImageAbsenteAbimeeOuFigee();
    void AfficherAuDemarrageEnregistre();
    void PlusDInfoOuvreLesNouveautes();
    void HabilleeEtTextesEntiers();

private:
    QString CheminCompagnon() const {
        return Fondation().Dossiers.RepImages + QStringLiteral("compagnonQuiltar.gif");
    }

    std::unique_ptr<InstallationKalvo> installation;
    std::unique_ptr<MessagesEnregistres> messages;
    QStringList ouverts;
};

void DemarrageFenetreTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    InitialiserDossiers(installation->DossierProgramme());
    messages = std::make_unique<MessagesEnregistres>();
    ouverts.clear();
}

void DemarrageFenetreTest::ImagesAnimeesAvecLeursDelais() {
    installation->EcrireFichier(CheminCompagnon(), GIFTroisImages());
    FrmDemarrage fenetre(*messages, [](const QString&) {});
    fenetre.show();
    QCOMPARE(fenetre.AnimatedGIF.size(), 3u);
    QList<int> delais;
    for (QLabel* image : fenetre.AnimatedGIF)
        delais << image->property("Tag").toInt();
    QCOMPARE(delais, (QList<int>{100, 200, 300}));
    // The 10 x 10 square at (20, 30) pixels: 300 and 450 twips from the first frame.
    QCOMPARE(fenetre.AnimatedGIF[1]->pos() - fenetre.AnimatedGIF[0]->pos(), QPoint(20, 30));
    QCOMPARE(fenetre.AnimatedGIF[1]->size(), QSize(10, 10));
    QCOMPARE(fenetre.AnimatedGIF[0]->size(), QSize(40, 50));
    QVERIFY(fenetre.TimerGIF->isActive());
    QCOMPARE(fenetre.TimerGIF->interval(), 100);

    const auto visibles = [&fenetre] {
        QList<bool> v;
        for (QLabel* image : fenetre.AnimatedGIF)
            v << image->isVisible();
        return v;
    };
    QCOMPARE(visibles(), (QList<bool>{true, false, false}));
    const struct {
        QList<bool> visibles;
        int intervalle;
    } tours[] = {
        {{true, true, false}, 200},
        // Earlier frames stay under the new one.
        {{true, true, true}, 300},
        {{true, false, false}, 100},
        {{true, true, false}, 200},
    };
    for (const auto& tour : tours) {
        fenetre.AnimerGIF();
        QCOMPARE(visibles(), tour.visibles);
        QCOMPARE(fenetre.TimerGIF->interval(), tour.intervalle);
    }
    QVERIFY(messages->boites.isEmpty());

    // Loaded again: the frames do not pile up.
    fenetre.ChargerGIF(CheminCompagnon());
    QCOMPARE(fenetre.AnimatedGIF.size(), 3u);
    QCOMPARE(fenetre.ImageAffichee, 0);
}

void DemarrageFenetreTest::ImageAbsenteAbimeeOuFigee() {
    {
        FrmDemarrage fenetre(*messages, [](const QString&) {});
        QCOMPARE(fenetre.AnimatedGIF.size(), 1u);
        QVERIFY(!fenetre.TimerGIF->isActive());
        QVERIFY(messages->boites.isEmpty());
    }
    const QByteArray gif = GIFTroisImages();
    installation->EcrireFichier(CheminCompagnon(),
                                gif.left(gif.lastIndexOf(QByteArrayLiteral("\x00\x21\xF9")) + 8));
    {
        FrmDemarrage fenetre(*messages, [](const QString&) {});
        QCOMPARE(messages->boites, QStringList{QStringLiteral("Erreur fichier")});
        // The frames read before the damage stay.
        QCOMPARE(fenetre.AnimatedGIF.size(), 2u);
        QVERIFY(!fenetre.TimerGIF->isActive());
    }
    // A frame of no delay stops the animation on it.
    installation->EcrireFichier(CheminCompagnon(),
                                ConstruireGIF(8, 8, {{QRect(0, 0, 8, 8), 0, 5}, {QRect(0, 0, 4, 4), 1, 0}}));
    FrmDemarrage fenetre(*messages, [](const QString&) {});
    QVERIFY(fenetre.TimerGIF->isActive());
    fenetre.AnimerGIF();
    QVERIFY(!fenetre.TimerGIF->isActive());
    QCOMPARE(messages->boites.size(), 1);
}

void DemarrageFenetreTest::AfficherAuDemarrageEnregistre() {
    LireOptions(*messages);
    QVERIFY(PopupDemarrageAAfficher());
    FrmDemarrage fenetre(*messages, [](const QString&) {});
    fenetre.show();
    QVERIFY(fenetre.CheckAffiche->isChecked());
    fenetre.CheckAffiche->click();
    fenetre.cmdClose->click();
    QVERIFY(!fenetre.isVisible());
    QVERIFY(!fenetre.TimerGIF->isActive());
    QVERIFY(QFile::exists(CheminOptions()));

    // The next start reads it from the file.
    Fondation().Options.PopupDemarrageMasque = 0;
    LireOptions(*messages);
    QVERIFY(!PopupDemarrageAAfficher());
    QVERIFY(messages->boites.isEmpty());

    // Unticked, ticked again and closed with Escape: kept as well.
    FrmDemarrage encore(*messages, [](const QString&) {});
    encore.show();
    encore.CheckAffiche->click();
    encore.CheckAffiche->click();
    QTest::keyClick(&encore, Qt::Key_Escape);
    QVERIFY(!encore.isVisible());
    Fondation().Options.PopupDemarrageMasque = 1;
    LireOptions(*messages);
    QVERIFY(PopupDemarrageAAfficher());
}

void DemarrageFenetreTest::PlusDInfoOuvreLesNouveautes() {
    FrmDemarrage fenetre(*messages, [this](const QString& chemin) { ouverts << chemin; });
    fenetre.show();
    fenetre.cmdPlusDInfo->click();
    QCOMPARE(ouverts, QStringList{Fondation().Dossiers.RepQuiltar + QStringLiteral("Nouveautes2004.doc")});
    QVERIFY(fenetre.isVisible());
}

void DemarrageFenetreTest::HabilleeEtTextesEntiers() {
    installation->AjouterHabillage();
    FrmDemarrage fenetre(*messages, [](const QString&) {});
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // The program's own companion is installed with it and reads whole.
    QVERIFY2(messages->boites.isEmpty(), qPrintable(messages->boites.join(u'|')));
    QVERIFY(fenetre.AnimatedGIF.size() > 1);
    QVERIFY(fenetre.TimerGIF->isActive());
    QCOMPARE(TextesCoupes(&fenetre), QStringList());
    // The companion stays left of the texts and above the buttons.
    for (QLabel* image : fenetre.AnimatedGIF) {
        QVERIFY(image->geometry().right() < fenetre.lblInfo1->x());
        QVERIFY(image->geometry().bottom() < fenetre.CheckAffiche->y());
    }
    QVERIFY(!fenetre.cmdPlusDInfo->geometry().intersects(fenetre.cmdClose->geometry()));
}

QTEST_MAIN(DemarrageFenetreTest)
#include "DemarrageFenetreTest.moc"
