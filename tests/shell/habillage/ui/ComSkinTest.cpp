#include "shell/habillage/ui/comSkin.h"

#include "support/Accessibles.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The skin image of the buttons, 80 x 44 pixels: the released look (0,0,1200,330) above the
// pressed one (0,330,1200,330), each with its left end, the strip just inside it, the middle and
// the right end in four colours.
QString EcrireImageBoutons(const QTemporaryDir& dossier) {
    QImage image(80, 44, QImage::Format_RGB32);
    const auto remplir = [&image](int y0, QRgb gauche, QRgb bande, QRgb milieu, QRgb droite) {
        for (int y = y0; y < y0 + 22; ++y)
            for (int x = 0; x < 80; ++x)
                image.setPixel(x, y, x < 7 ? gauche : x < 14 ? bande : x < 73 ? milieu : droite);
    };
    remplir(0, qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(128, 128, 128), qRgb(255, 255, 0));
    remplir(22, qRgb(0, 0, 255), qRgb(0, 255, 255), qRgb(64, 64, 64), qRgb(255, 0, 255));
    const QString chemin = dossier.path() + QStringLiteral("/boutons.bmp");
    image.save(chemin, "BMP");
    return chemin;
}

// The icon as the pointer finds it, at the button's left, halfway up.
QLabel* Icone(habillage_ui::comSkin& bouton) {
    auto* icone = qobject_cast<QLabel*>(bouton.childAt(5, bouton.height() / 2));
    return icone && !icone->pixmap().isNull() ? icone : nullptr;
}

} // namespace

class ComSkinTest : public QObject {
    Q_OBJECT
private slots:
    void LooksRelacheEtEnfonce();
    void ClicsSurLaLegende();
    void ClicsSurLIcone();
    void HauteurForceeEtCentrage();
    void ClavierEtMarqueDeFocus();
};

void ComSkinTest::LooksRelacheEtEnfonce() {
    QTemporaryDir dossier;
    const QString image = EcrireImageBoutons(dossier);
    habillage_ui::comSkin bouton;
    bouton.setText(u"OK"_s);
    bouton.resize(100, 30); // 1500 twips wide
    bouton.setMaxHeight(330);
    bouton.Pic1_Info(QStringLiteral("0,330,1200,330"));
    bouton.Pic2_Info(QStringLiteral("0,0,1200,330"));
    bouton.setLblColorUp(QStringLiteral("255"));        // red
    bouton.setLblColorDown(QStringLiteral("16711680")); // blue
    bouton.setLblGras(true);
    bouton.Make_Skin(image);
    bouton.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bouton));
    // The plain looks, without the focus mark that a click would bring.
    bouton.setFocusPolicy(Qt::NoFocus);
    bouton.clearFocus();
    QCOMPARE(bouton.height(), 22);

    // The ends and, left of the caption in the middle, the strip stretched over it.
    const auto couleurs = [&bouton] {
        const QImage vue = bouton.grab().toImage();
        return QList<QRgb>{vue.pixel(2, 10), vue.pixel(20, 10), vue.pixel(97, 10)};
    };
    const QLabel* legende = Controle<QLabel>(&bouton, u"OK"_s);
    QCOMPARE(couleurs(), (QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0)}));
    QCOMPARE(legende->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(bouton.FontBold());

    QTest::mousePress(&bouton, Qt::RightButton, {}, QPoint(90, 5));
    QCOMPARE(couleurs(), (QList<QRgb>{qRgb(0, 0, 255), qRgb(0, 255, 255), qRgb(255, 0, 255)}));
    QCOMPARE(legende->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QTest::mouseRelease(&bouton, Qt::RightButton, {}, QPoint(90, 5));
    QCOMPARE(couleurs(), (QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0)}));

    // A press on the icon shows no pressed look.
    QPixmap icone(10, 10);
    icone.fill(Qt::white);
    bouton.setPicture(icone);
    QVERIFY(Icone(bouton));
    QTest::mousePress(Icone(bouton), Qt::LeftButton);
    QCOMPARE(couleurs()[1], qRgb(0, 255, 0));
    QTest::mouseRelease(Icone(bouton), Qt::LeftButton);
}

void ComSkinTest::ClicsSurLaLegende() {
    habillage_ui::comSkin bouton;
    bouton.resize(100, 25);
    bouton.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bouton));
    QStringList evenements;
    connect(&bouton, &habillage_ui::comSkin::Click, this, [&] { evenements << QStringLiteral("Click"); });
    connect(&bouton, &habillage_ui::comSkin::DblClick, this,
            [&] { evenements << QStringLiteral("DblClick"); });
    QSignalSpy appuis(&bouton, &habillage_ui::comSkin::MouseDown);

    QLabel* legende = Controle<QLabel>(&bouton, u"Texte"_s);
    QTest::mousePress(legende, Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 4));
    QCOMPARE(appuis.size(), 1);
    QCOMPARE(appuis[0], (QList<QVariant>{1, 1, 45.0, 60.0})); // twips, relative to the caption
    QTest::mouseRelease(legende, Qt::LeftButton, {}, QPoint(3, 4));
    QCOMPARE(evenements, QStringList{QStringLiteral("Click")});

    QTest::mouseDClick(legende, Qt::LeftButton);
    QCOMPARE(evenements, (QStringList{QStringLiteral("Click"), QStringLiteral("Click")}));

    // The release ending a double click raises no further click; the next click does.
    QTest::mouseRelease(legende, Qt::LeftButton);
    QCOMPARE(evenements.size(), 2);
    QTest::mouseClick(&bouton, Qt::LeftButton, {}, QPoint(95, 3));
    QCOMPARE(evenements.size(), 3);
    // A right click is no click.
    QTest::mouseClick(&bouton, Qt::RightButton, {}, QPoint(95, 3));
    QCOMPARE(evenements.size(), 3);
}

void ComSkinTest::ClicsSurLIcone() {
    habillage_ui::comSkin bouton;
    bouton.resize(100, 25);
    QPixmap icone(10, 10);
    icone.fill(Qt::black);
    bouton.setPicture(icone);
    bouton.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bouton));
    QStringList evenements;
    connect(&bouton, &habillage_ui::comSkin::Click, this, [&] { evenements << QStringLiteral("Click"); });
    connect(&bouton, &habillage_ui::comSkin::DblClick, this,
            [&] { evenements << QStringLiteral("DblClick"); });
    QSignalSpy appuis(&bouton, &habillage_ui::comSkin::MouseDown);
    QSignalSpy relachements(&bouton, &habillage_ui::comSkin::MouseUp);

    QLabel* image = Icone(bouton);
    QVERIFY(image);
    QTest::mouseClick(image, Qt::LeftButton);
    QTest::mouseDClick(image, Qt::LeftButton);
    QCOMPARE(evenements, (QStringList{QStringLiteral("Click"), QStringLiteral("DblClick")}));
    QCOMPARE(appuis.size(), 1);
    QCOMPARE(relachements.size(), 1);
}

void ComSkinTest::HauteurForceeEtCentrage() {
    habillage_ui::comSkin bouton;
    QCOMPARE(bouton.Text(), QStringLiteral("Texte"));
    bouton.setMaxHeight(375);
    bouton.resize(200, 33); // 500 twips high
    bouton.show();          // a hidden widget hears of its size when shown
    QVERIFY(QTest::qWaitForWindowExposed(&bouton));
    QCOMPARE(bouton.height(), 25);
    bouton.resize(200, 40);
    QCOMPARE(bouton.height(), 25);
    const QLabel* legende = Controle<QLabel>(&bouton, u"Texte"_s);
    QCOMPARE(legende->x(), (200 - legende->width()) / 2);
    QCOMPARE(legende->y(), (25 - legende->height()) / 2);

    QPixmap icone(8, 12);
    icone.fill(Qt::black);
    bouton.setPicture(icone);
    // 50 twips from the left, halfway up.
    QVERIFY(Icone(bouton));
    QCOMPARE(Icone(bouton)->geometry(), QRect(3, (25 - 12) / 2, 8, 12));

    QSignalSpy modifiees(&bouton, &habillage_ui::comSkin::ProprieteModifiee);
    bouton.setText(QStringLiteral("Valider"));
    QCOMPARE(modifiees.size(), 1);
    QCOMPARE(modifiees[0][0].toString(), QStringLiteral("Text"));
}

void ComSkinTest::ClavierEtMarqueDeFocus() {
    QTemporaryDir dossier;
    const QString image = EcrireImageBoutons(dossier);
    QWidget fenetre;
    fenetre.resize(320, 60);
    habillage_ui::comSkin* boutons[3];
    for (int i = 0; i < 3; ++i) {
        boutons[i] = new habillage_ui::comSkin(&fenetre);
        boutons[i]->setText(QString());
        boutons[i]->setGeometry(10 + 100 * i, 10, 100, 30);
        boutons[i]->Pic1_Info(QStringLiteral("0,330,1200,330"));
        boutons[i]->Pic2_Info(QStringLiteral("0,0,1200,330"));
        boutons[i]->setLblColorUp(QStringLiteral("255"));        // red
        boutons[i]->setLblColorDown(QStringLiteral("16711680")); // blue
        boutons[i]->Make_Skin(image);
    }
    boutons[1]->setEnabled(false);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));

    // Tab goes from button to button and passes the disabled one by.
    boutons[0]->setFocus(Qt::TabFocusReason);
    QVERIFY(boutons[0]->hasFocus());
    QTest::keyClick(boutons[0], Qt::Key_Tab);
    QVERIFY(boutons[2]->hasFocus());
    QTest::keyClick(boutons[2], Qt::Key_Backtab);
    QVERIFY(boutons[0]->hasFocus());

    // The focused button wears a dotted frame in its caption's colour inside its edge; the other
    // shows its plain face.
    const auto rouges = [](habillage_ui::comSkin* bouton) {
        const QImage vue = bouton->grab().toImage();
        int n = 0;
        for (int x = 0; x < vue.width(); ++x)
            n += vue.pixel(x, 3) == qRgb(255, 0, 0) && x > 14 && x < 73 ? 1 : 0;
        return n;
    };
    QVERIFY(rouges(boutons[0]) > 10);
    QCOMPARE(rouges(boutons[2]), 0);

    QSignalSpy clics(boutons[0], &habillage_ui::comSkin::Click);
    // Space presses the button down and clicks it when it comes up.
    QTest::keyPress(boutons[0], Qt::Key_Space);
    QCOMPARE(clics.size(), 0);
    QCOMPARE(boutons[0]->grab().toImage().pixel(50, 20), qRgb(0, 255, 255));
    QTest::keyRelease(boutons[0], Qt::Key_Space);
    QCOMPARE(clics.size(), 1);
    QCOMPARE(boutons[0]->grab().toImage().pixel(50, 20), qRgb(0, 255, 0));
    // Return and the keypad's Enter click at once.
    QTest::keyClick(boutons[0], Qt::Key_Return);
    QTest::keyClick(boutons[0], Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clics.size(), 3);
    // Space held while the focus leaves: no click, the button comes back up.
    QTest::keyPress(boutons[0], Qt::Key_Space);
    boutons[2]->setFocus(Qt::TabFocusReason);
    QTest::keyRelease(boutons[0], Qt::Key_Space);
    QCOMPARE(clics.size(), 3);
    QCOMPARE(boutons[0]->grab().toImage().pixel(50, 20), qRgb(0, 255, 0));
}

QTEST_MAIN(ComSkinTest)
#include "ComSkinTest.moc"
