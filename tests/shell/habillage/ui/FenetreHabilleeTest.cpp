#include "shell/habillage/ui/FenetreHabillee.h"

#include "foundation/Fondation.h"
#include "shell/habillage/ui/cls_Skin.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class FenetreEssai : public FenetreHabillee {
public:
    using FenetreHabillee::DefinirBoutonsClavier;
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
    void ClavierEtOrdreDeTabulation();

private:
    std::unique_ptr<QTemporaryDir> dossier_;
    MessagesEnregistres messages_;
};

void FenetreHabilleeTest::init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    const QString base = dossier_->path() + u'/';
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(base + QStringLiteral("skin.bmp"), "BMP");
    EcrireFichierTest(base + QStringLiteral("SkinQuiltar.ini"),
                      "fichier=skin.bmp\nheighttitre=300\nbend=me.width-300,me.width-100,30,250\n");
    Fondation().Dossiers.PrefixeSkin = base + QStringLiteral("SkinQuiltar");
    Fondation().Dossiers.RepImages = base;
    messages_.boites.clear();
}

void FenetreHabilleeTest::FermetureSystemeRefusee() {
    FenetreEssai fenetre(messages_, true);
    QVERIFY(messages_.boites.isEmpty());
    QVERIFY(fenetre.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The help picture carries the name the message window looks for.
    QVERIFY(fenetre.findChild<QWidget*>(QStringLiteral("ImageAide")) != nullptr);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(!fenetre.close());
    QTest::keyClick(&fenetre, Qt::Key_Escape);
    QVERIFY(fenetre.isVisible());
    fenetre.Fermer();
    QVERIFY(!fenetre.isVisible());
}

void FenetreHabilleeTest::FermetureParLaCroixDuSkin() {
    FenetreEssai fenetre(messages_, true);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    fenetre.Skin()->FormMouseUp(1, 4300, 100);
    QVERIFY(!fenetre.isVisible());
    // The mouse's own click on the painted cross (4200 to 4400 twips across, 30 to 250 down), its
    // press and then its release.
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTest::mouseClick(&fenetre, Qt::LeftButton, {}, QPoint(4300 / 15, 100 / 15));
    QVERIFY(!fenetre.isVisible());
    // Below the title zone the same place closes nothing.
    fenetre.show();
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
    const QRect bande(0, 0, fenetre.width() - 60, 20);
    const QImage avant = fenetre.grab(bande).toImage();
    // The same window opened for another use takes another caption.
    fenetre.setWindowTitle(QStringLiteral("Insertion de graphique"));
    const QImage apres = fenetre.grab(bande).toImage();
    QVERIFY(avant != apres);
    fenetre.setWindowTitle(QStringLiteral("Essai"));
    QCOMPARE(fenetre.grab(bande).toImage(), avant);
}

void FenetreHabilleeTest::ClavierEtOrdreDeTabulation() {
    FenetreEssai fenetre(messages_, true);
    fenetre.resize(400, 300);
    // Made in an order that is not the layout's: the buttons first, a frame's field last.
    const auto bouton = [&fenetre](const QString& texte, QWidget* parent, QRect place) {
        auto* b = new comSkin(parent);
        b->setText(texte);
        b->setGeometry(place);
        return b;
    };
    comSkin* annuler = bouton(QStringLiteral("     Annuler"), &fenetre, QRect(260, 250, 100, 24));
    comSkin* valider = bouton(QStringLiteral("Valider"), &fenetre, QRect(140, 250, 100, 24));
    comSkin* supprimer = bouton(QStringLiteral("Suppr."), &fenetre, QRect(20, 250, 100, 24));
    auto* cadre = new QGroupBox(&fenetre);
    cadre->setGeometry(200, 40, 180, 190);
    auto* bas = new QLineEdit(cadre);
    bas->setGeometry(10, 120, 150, 22);
    auto* haut = new QCheckBox(QStringLiteral("Option"), cadre);
    haut->setGeometry(10, 20, 150, 22);
    auto* liste = new QListWidget(&fenetre);
    liste->setGeometry(20, 40, 160, 190);
    liste->addItem(QStringLiteral("un"));
    auto* nom = new QLineEdit(&fenetre);
    nom->setGeometry(20, 10, 200, 22);
    fenetre.show();
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));

    // Tab: row by row, the frame as one block beside the list, the buttons left to right.
    nom->setFocus(Qt::TabFocusReason);
    QList<QWidget*> ordre{nom};
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordre << QApplication::focusWidget();
    }
    QCOMPARE(ordre, (QList<QWidget*>{nom, liste, haut, bas, supprimer, valider, annuler, nom}));

    QSignalSpy valides(valider, &comSkin::Click);
    QSignalSpy annules(annuler, &comSkin::Click);
    QSignalSpy supprimes(supprimer, &comSkin::Click);
    // Return presses the default button from a field, not from a list (Return is its double
    // click there), and a focused button presses itself.
    QTest::keyClick(nom, Qt::Key_Return);
    QCOMPARE(valides.size(), 1);
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Return);
    QCOMPARE(valides.size(), 1);
    supprimer->setFocus();
    QTest::keyClick(supprimer, Qt::Key_Return);
    QCOMPARE(supprimes.size(), 1);
    QCOMPARE(valides.size(), 1);
    // Escape presses the cancel button, whose own slot decides; the window stays.
    QTest::keyClick(bas, Qt::Key_Escape);
    QCOMPARE(annules.size(), 1);
    QVERIFY(fenetre.isVisible());
    // A hidden button is no default.
    valider->hide();
    QTest::keyClick(nom, Qt::Key_Return);
    QCOMPARE(valides.size(), 1);

    // A window naming none: Return does nothing, Escape is the system's close, refused here.
    fenetre.DefinirBoutonsClavier(nullptr, nullptr);
    valider->show();
    QTest::keyClick(nom, Qt::Key_Return);
    QTest::keyClick(nom, Qt::Key_Escape);
    QCOMPARE(valides.size(), 1);
    QCOMPARE(annules.size(), 1);
    QVERIFY(fenetre.isVisible());
    fenetre.DefinirBoutonsClavier(supprimer, nullptr);
    QTest::keyClick(nom, Qt::Key_Return);
    QCOMPARE(supprimes.size(), 2);
}

QTEST_MAIN(FenetreHabilleeTest)
#include "FenetreHabilleeTest.moc"
