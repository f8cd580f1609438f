/*
 * Exercises a frameless skinned window end to end: refusal or acceptance of system closing, the
 * skin's own close cross, the pointer over the title zone, and repainting when the caption
 * changes. Before each test, `init` writes a small skin to a fresh temporary folder and points the
 * global `Fondation()` folders at it, so a window must be built after that to load it. Skin
 * coordinates are in twips and widget positions in pixels, at 15 twips to the pixel.
 */
#include "shell/habillage/ui/FenetreHabillee.h"

#include "foundation/Fondation.h"
#include "shell/habillage/ui/cls_Skin.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class FenetreEssai : public FenetreHabillee {
public:
    FenetreEssai(Messages& messages, bool refuser) : FenetreHabillee(messages), refuser_(refuser) {
        resize(300, 200);
        setWindowTitle(QStringLiteral("Essai"));
        DefinirImageAide(new QLabel(this));
        Charger();
    }

protected:
    bool FermetureSystemeRefusee() const override { return refuser_; }

private:
    bool refuser_;
};

// Delivers the move synchronously with no button held, so the caller can read the window's cursor
// on the next line without running the event loop or moving the real pointer.
void Bouger(QWidget* fenetre, QPoint position) {
    QMouseEvent evenement(QEvent::MouseMove, position, fenetre->mapToGlobal(position), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(fenetre, &evenement);
}

} // namespace

class FenetreHabilleeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void FermetureSystemeRefusee();
    void FermetureParLaCroixDuSkin();
    void FermetureAcceptee();
    void CurseurDeLaZoneDeTitre();
    void TitreChangeRepeint();

private:
    // Replaced before each test, which deletes the previous folder: a `deplace.ico` or a rewritten
    // ini from one test can't reach the next.
    std::unique_ptr<QTemporaryDir> dossier_;
    MessagesEnregistres messages_;
};

void FenetreHabilleeTest::init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    const QString base = dossier_->path() + u'/';
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(base + QStringLiteral("skin.bmp"), "BMP");
    // With the 300-pixel test window, `me.width` is 4500 twips, so `bend` spans 4200 to 4400.
    // Resizing the window moves the cross and invalidates the click positions below.
    EcrireFichierTest(base + QStringLiteral("SkinQuiltar.ini"),
                      "fichier=skin.bmp\nheighttitre=300\nbend=me.width-300,me.width-100,30,250\n");
    Fondation().Dossiers.PrefixeSkin = base + QStringLiteral("SkinQuiltar");
    Fondation().Dossiers.RepImages = base;
    // The recorder outlives each test, unlike the folder, so its boxes are emptied here.
    messages_.boites.clear();
}

void FenetreHabilleeTest::FermetureSystemeRefusee() {
    FenetreEssai fenetre(messages_, true);
    QVERIFY(messages_.boites.isEmpty());
    QVERIFY(fenetre.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(fenetre.ImageAide->objectName(), QStringLiteral("ImageAide"));
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(!fenetre.close());
    QTest::keyClick(&fenetre, Qt::Key_Escape);
    QVERIFY(fenetre.isVisible());
    // `Fermer` hides the window even though `close()` and Escape have just been refused.
    fenetre.Fermer();
    QVERIFY(!fenetre.isVisible());
}

void FenetreHabilleeTest::FermetureParLaCroixDuSkin() {
    // System closing is refused here, so a hidden window can only be the cross's doing.
    FenetreEssai fenetre(messages_, true);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    fenetre.Skin()->FormMouseUp(1, 4300, 100);
    QVERIFY(!fenetre.isVisible());
    // The mouse's own click on the painted cross (4200 to 4400 twips across, 30 to 250 down), its
    // press and then its release.
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // Integer division gives pixel (286, 6), that is 4290 and 90 twips, still inside the cross.
    QTest::mouseClick(&fenetre, Qt::LeftButton, {}, QPoint(4300 / 15, 100 / 15));
    QVERIFY(!fenetre.isVisible());
    // Below the title zone the same place closes nothing.
    fenetre.show();
    // 400 / 15 gives pixel 26, or 390 twips, beyond the 300 of `heighttitre`.
    QTest::mouseClick(&fenetre, Qt::LeftButton, {}, QPoint(4300 / 15, 400 / 15));
    QVERIFY(fenetre.isVisible());
}

void FenetreHabilleeTest::FermetureAcceptee() {
    FenetreEssai fenetre(messages_, false);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTest::keyClick(&fenetre, Qt::Key_Escape);
    QVERIFY(!fenetre.isVisible());
}

void FenetreHabilleeTest::CurseurDeLaZoneDeTitre() {
    {
        // No cursor file: the default pointer everywhere.
        FenetreEssai fenetre(messages_, true);
        Bouger(&fenetre, QPoint(100, 5));
        QCOMPARE(fenetre.cursor().shape(), Qt::ArrowCursor);
    }
    QImage icone(16, 16, QImage::Format_ARGB32);
    icone.fill(Qt::black);
    // Written before the second window is built; the first has already gone out of scope.
    QVERIFY(icone.save(dossier_->path() + QStringLiteral("/deplace.ico"), "ICO"));
    FenetreEssai fenetre(messages_, true);
    Bouger(&fenetre, QPoint(100, 19)); // 285 twips
    QCOMPARE(fenetre.cursor().shape(), Qt::BitmapCursor);
    Bouger(&fenetre, QPoint(100, 20)); // 300 twips
    QCOMPARE(fenetre.cursor().shape(), Qt::ArrowCursor);
}

void FenetreHabilleeTest::TitreChangeRepeint() {
    EcrireFichierTest(dossier_->path() + QStringLiteral("/SkinQuiltar.ini"),
                      "fichier=skin.bmp\nheighttitre=300\nbmin=me.width-700,me.width-300,30,250\n"
                      "lbltitre.forecolor=16777215\nlbltitre.pos=90,30\n");
    FenetreEssai fenetre(messages_, true);
    // The strip is 240 pixels wide and stops short of `bmin`, whose left edge is 4500 - 700 = 3800
    // twips, about pixel 253. Its 20 pixels of height cover the 300-twip title zone.
    const QRect bande(0, 0, fenetre.width() - 60, 20);
    const QImage avant = fenetre.grab(bande).toImage();
    // The same window opened for another use takes another caption.
    fenetre.setWindowTitle(QStringLiteral("Insertion de graphique"));
    const QImage apres = fenetre.grab(bande).toImage();
    QVERIFY(avant != apres);
    fenetre.setWindowTitle(QStringLiteral("Essai"));
    // Getting the first image back shows that the difference came from the caption alone.
    QCOMPARE(fenetre.grab(bande).toImage(), avant);
}

QTEST_MAIN(FenetreHabilleeTest)
#include "FenetreHabilleeTest.moc"
