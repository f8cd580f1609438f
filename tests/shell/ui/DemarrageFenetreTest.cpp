#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "shell/Demarrage.h"
#include "shell/ui/FrmDemarrage.h"
#include "support/Accessibles.h"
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

using namespace Qt::StringLiterals;

namespace {

// The companion's frames as the window shows them: its labels holding a picture, in the order
// they were made (taken before a tick raises one over the others).
QList<QLabel*> Images(QWidget* fenetre) {
    QList<QLabel*> images;
    for (QLabel* label : fenetre->findChildren<QLabel*>())
        if (!label->pixmap().isNull()) images << label;
    return images;
}

QTimer* Minuterie(QWidget* fenetre) {
    return fenetre->findChild<QTimer*>(u"TimerGIF"_s);
}

} // namespace

class DemarrageFenetreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void ImagesAnimeesAvecLeursDelais();
    void ImageAbsenteAbimeeOuFigee();
    void AfficherAuDemarrageEnregistre();
    void PlusDInfoOuvreLesNouveautes();
    void EntreePresseLeBoutonQuiALeFocus();
    void HabilleeEtTextesEntiers();

private:
    QString CheminCompagnon() const {
        return fondation::Fondation().Dossiers.RepImages + QStringLiteral("compagnonQuiltar.gif");
    }

    std::unique_ptr<InstallationKalvo> installation;
    std::unique_ptr<MessagesEnregistres> messages;
    QStringList ouverts;
};

void DemarrageFenetreTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    programme::InitialiserDossiers(installation->DossierProgramme());
    messages = std::make_unique<MessagesEnregistres>();
    ouverts.clear();
}

void DemarrageFenetreTest::ImagesAnimeesAvecLeursDelais() {
    installation->EcrireFichier(CheminCompagnon(), GIFTroisImages());
    programme_ui::FrmDemarrage fenetre(*messages, [](const QString&) {});
    fenetre.show();
    QList<QLabel*> images = Images(&fenetre);
    QCOMPARE(images.size(), 3);
    // The 10 x 10 square at (20, 30) pixels: 300 and 450 twips from the first frame.
    QCOMPARE(images[1]->pos() - images[0]->pos(), QPoint(20, 30));
    QCOMPARE(images[1]->size(), QSize(10, 10));
    QCOMPARE(images[0]->size(), QSize(40, 50));
    // The timer runs at the shown frame's own delay: 100, 200 and 300 ms.
    QTimer* minuterie = Minuterie(&fenetre);
    QVERIFY(minuterie->isActive());
    QCOMPARE(minuterie->interval(), 100);

    const auto visibles = [&images] {
        QList<bool> v;
        for (QLabel* image : images)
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
        QCOMPARE(minuterie->interval(), tour.intervalle);
    }
    QVERIFY(messages->boites.isEmpty());

    // Loaded again: the frames do not pile up, and the next tick starts from the first.
    fenetre.ChargerGIF(CheminCompagnon());
    images = Images(&fenetre);
    QCOMPARE(images.size(), 3);
    QCOMPARE(visibles(), (QList<bool>{true, false, false}));
    fenetre.AnimerGIF();
    QCOMPARE(visibles(), (QList<bool>{true, true, false}));
    QCOMPARE(minuterie->interval(), 200);
}

void DemarrageFenetreTest::ImageAbsenteAbimeeOuFigee() {
    {
        programme_ui::FrmDemarrage fenetre(*messages, [](const QString&) {});
        QVERIFY(Images(&fenetre).isEmpty());
        QVERIFY(!Minuterie(&fenetre)->isActive());
        QVERIFY(messages->boites.isEmpty());
    }
    const QByteArray gif = GIFTroisImages();
    installation->EcrireFichier(CheminCompagnon(),
                                gif.left(gif.lastIndexOf(QByteArrayLiteral("\x00\x21\xF9")) + 8));
    {
        programme_ui::FrmDemarrage fenetre(*messages, [](const QString&) {});
        QCOMPARE(messages->boites, QStringList{QStringLiteral("Erreur fichier")});
        // The frames read before the damage stay.
        QCOMPARE(Images(&fenetre).size(), 2);
        QVERIFY(!Minuterie(&fenetre)->isActive());
    }
    // A frame of no delay stops the animation on it.
    installation->EcrireFichier(CheminCompagnon(),
                                ConstruireGIF(8, 8, {{QRect(0, 0, 8, 8), 0, 5}, {QRect(0, 0, 4, 4), 1, 0}}));
    programme_ui::FrmDemarrage fenetre(*messages, [](const QString&) {});
    QVERIFY(Minuterie(&fenetre)->isActive());
    fenetre.AnimerGIF();
    QVERIFY(!Minuterie(&fenetre)->isActive());
    QCOMPARE(messages->boites.size(), 1);
}

void DemarrageFenetreTest::AfficherAuDemarrageEnregistre() {
    fondation::LireOptions(*messages);
    QVERIFY(fondation::PopupDemarrageAAfficher());
    programme_ui::FrmDemarrage fenetre(*messages, [](const QString&) {});
    fenetre.show();
    auto* affiche = Controle<QCheckBox>(&fenetre, u"Afficher au démarrage"_s);
    QVERIFY(affiche->isChecked());
    affiche->click();
    Controle<QPushButton>(&fenetre, u"Fermer"_s)->click();
    QVERIFY(!fenetre.isVisible());
    QVERIFY(!Minuterie(&fenetre)->isActive());
    QVERIFY(QFile::exists(fondation::CheminOptions()));

    // The next start reads it from the file.
    fondation::Fondation().Options.PopupDemarrageMasque = 0;
    fondation::LireOptions(*messages);
    QVERIFY(!fondation::PopupDemarrageAAfficher());
    QVERIFY(messages->boites.isEmpty());

    // Unticked, ticked again and closed with Escape: kept as well.
    programme_ui::FrmDemarrage encore(*messages, [](const QString&) {});
    encore.show();
    Controle<QCheckBox>(&encore, u"Afficher au démarrage"_s)->click();
    Controle<QCheckBox>(&encore, u"Afficher au démarrage"_s)->click();
    QTest::keyClick(&encore, Qt::Key_Escape);
    QVERIFY(!encore.isVisible());
    fondation::Fondation().Options.PopupDemarrageMasque = 1;
    fondation::LireOptions(*messages);
    QVERIFY(fondation::PopupDemarrageAAfficher());
}

void DemarrageFenetreTest::PlusDInfoOuvreLesNouveautes() {
    programme_ui::FrmDemarrage fenetre(*messages, [this](const QString& chemin) { ouverts << chemin; });
    fenetre.show();
    Controle<QPushButton>(&fenetre, u"Plus d'info"_s)->click();
    QCOMPARE(ouverts,
             QStringList{fondation::Fondation().Dossiers.RepQuiltar + QStringLiteral("Nouveautes2004.doc")});
    QVERIFY(fenetre.isVisible());
}

// The first window a new user meets: Return on the focused button does what its click does, and
// Return on the check box presses no button.
void DemarrageFenetreTest::EntreePresseLeBoutonQuiALeFocus() {
    programme_ui::FrmDemarrage fenetre(*messages, [this](const QString& chemin) { ouverts << chemin; });
    fenetre.show();
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    auto* affiche = Controle<QCheckBox>(&fenetre, u"Afficher au démarrage"_s);
    affiche->setFocus(Qt::TabFocusReason);
    QTest::keyClick(affiche, Qt::Key_Return);
    QVERIFY(ouverts.isEmpty());
    QVERIFY(fenetre.isVisible());
    QVERIFY(affiche->isChecked());

    auto* info = Controle<QPushButton>(&fenetre, u"Plus d'info"_s);
    info->setFocus(Qt::TabFocusReason);
    QTest::keyClick(info, Qt::Key_Return);
    QCOMPARE(ouverts.size(), 1);
    QVERIFY(fenetre.isVisible());

    auto* fermer = Controle<QPushButton>(&fenetre, u"Fermer"_s);
    fermer->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fermer, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!fenetre.isVisible());
}

void DemarrageFenetreTest::HabilleeEtTextesEntiers() {
    installation->AjouterHabillage();
    programme_ui::FrmDemarrage fenetre(*messages, [](const QString&) {});
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // The program's own companion is installed with it and reads whole.
    QVERIFY2(messages->boites.isEmpty(), qPrintable(messages->boites.join(u'|')));
    const QList<QLabel*> images = Images(&fenetre);
    QVERIFY(images.size() > 1);
    QVERIFY(Minuterie(&fenetre)->isActive());
    QCOMPARE(TextesCoupes(&fenetre), QStringList());
    // The companion stays left of the texts and above the buttons.
    const QLabel* premierTexte =
        Controle<QLabel>(&fenetre, u"Cette version se caractérise par 3 principales nouveautés :"_s);
    const QCheckBox* affiche = Controle<QCheckBox>(&fenetre, u"Afficher au démarrage"_s);
    for (QLabel* image : images) {
        QVERIFY(image->geometry().right() < premierTexte->x());
        QVERIFY(image->geometry().bottom() < affiche->y());
    }
    QVERIFY(!Controle<QPushButton>(&fenetre, u"Plus d'info"_s)
                 ->geometry()
                 .intersects(Controle<QPushButton>(&fenetre, u"Fermer"_s)->geometry()));

    // Tab goes as the eye does along the foot: the check box, then the buttons on its right.
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    QWidget* premier = Controle<QPushButton>(&fenetre, u"Fermer"_s);
    premier->setFocus(Qt::TabFocusReason);
    QWidgetList suite;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        suite << QApplication::focusWidget();
    }
    QCOMPARE(suite, (QWidgetList{Controle<QCheckBox>(&fenetre, u"Afficher au démarrage"_s),
                                 Controle<QPushButton>(&fenetre, u"Plus d'info"_s), premier}));
}

QTEST_MAIN(DemarrageFenetreTest)
#include "DemarrageFenetreTest.moc"
