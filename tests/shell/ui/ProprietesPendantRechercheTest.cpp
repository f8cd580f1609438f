#include "ProgrammeEssai.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/ui/FrmChoixEditeur.h"
#include "shell/ui/FrmGauge.h"
#include "shell/ui/Frmoptions.h"
#include "shell/ui/frmBarre.h"
#include "support/Accessibles.h"
#include "support/BarreEtMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// The PROPRIETES menu and its editor choice, whose search of the disk leaves the other windows
// usable while it runs: what the user does meanwhile never leaves the program on a window that is
// gone.
class ProprietesPendantRechercheTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ChoixDEditeurAuClavier_data();
    void ChoixDEditeurAuClavier();

private:
    std::unique_ptr<ProgrammeEssai> programme;
    std::unique_ptr<programme_ui::frmBarre> barre;
};

void ProprietesPendantRechercheTest::init() {
    programme = std::make_unique<ProgrammeEssai>();
    programme->installation.AjouterHabillage();
    // The bar's own timer rolls its menus, in whatever event loop runs.
    barre = std::make_unique<programme_ui::frmBarre>(programme->messages, programme->questions);
    programme_ui::frmBarre* b = barre.get();
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>([b] { return b; });
    habillage_ui::RegistreFenetres::Charger<programme_ui::frmBarre>();
    barre->setGeometry(0, 0, 1280, 42);
    barre->show();
}

void ProprietesPendantRechercheTest::cleanup() {
    // The bar is the test's: out of the registry, which the program's end empties, and gone first.
    habillage_ui::RegistreFenetres::Declarer(QStringLiteral("frmBarre"), {});
    barre.reset();
    programme.reset();
}

namespace {

programme_ui::FrmGauge* JaugeMontree() {
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (auto* jauge = qobject_cast<programme_ui::FrmGauge*>(fenetre); jauge && jauge->isVisible())
            return jauge;
    return nullptr;
}

} // namespace

void ProprietesPendantRechercheTest::ChoixDEditeurAuClavier_data() {
    QTest::addColumn<bool>("fermerMenu");
    QTest::newRow("menu fermé pendant la recherche") << true;
    QTest::newRow("menu resté ouvert") << false;
}

// AUTRE CHOIX by the keyboard; while the search runs, the menu may roll up, which unloads it; each
// search is stopped by Escape, which the gauge takes; the editor choice that follows is closed by
// Escape and "Oui". The program goes on, the bar with it, and a menu still open has its item back,
// with the keyboard.
void ProprietesPendantRechercheTest::ChoixDEditeurAuClavier() {
    QFETCH(bool, fermerMenu);
    barre->SelectionnerOnglet(5);
    QPointer<programme_ui::Frmoptions> menu =
        habillage_ui::RegistreFenetres::Trouver<programme_ui::Frmoptions>();
    QVERIFY(menu);
    const QWidget* premier = menu.data();
    QTRY_VERIFY(!habillage::CommandeBarreDemandee());
    menu->EntrerAuClavier();
    QTRY_COMPARE(QApplication::focusWidget(), Controle<QLabel>(menu, u"AUTRE CHOIX"_s, 1));

    struct Suivi {
        bool fermeture = false;
        bool clavierDansJauge = false;
        int echappees = 0;
        bool choix = false;
        QString question;
    } suivi;
    QTimer acteur;
    connect(&acteur, &QTimer::timeout, this, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
            for (QAbstractButton* bouton : boite->buttons())
                if (bouton->text() == u"Oui") {
                    suivi.question = boite->text();
                    bouton->click();
                }
            return;
        }
        if (auto* choix = qobject_cast<programme_ui::FrmChoixEditeur*>(modale)) {
            if (suivi.choix || !choix->isActiveWindow() || !QApplication::focusWidget()) return;
            suivi.choix = true;
            // Its question waits in an event loop of its own: asked once this tick has returned.
            QTimer::singleShot(0, choix,
                               [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
            return;
        }
        programme_ui::FrmGauge* jauge = JaugeMontree();
        if (!jauge || !jauge->isActiveWindow()) return;
        if (fermerMenu && !suivi.fermeture) {
            // The gauge has the keyboard; the menu behind it rolls up, as its FERMER asks.
            suivi.fermeture = true;
            suivi.clavierDansJauge =
                QApplication::focusWidget() && QApplication::focusWidget()->window() == jauge;
            menu->DemanderFermeture();
            return;
        }
        // Once the menu the search started from is rolled up and unloaded.
        if (fermerMenu && habillage_ui::RegistreFenetres::Trouver<programme_ui::Frmoptions>() == premier)
            return;
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != jauge) return;
        ++suivi.echappees;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // At every turn of whatever event loop runs, the search's included.
    acteur.start(0);

    // Pressed from an event loop, as the running program takes the key.
    QEventLoop boucle;
    bool fini = false;
    QTimer::singleShot(0, &boucle, [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        fini = true;
        boucle.quit();
    });
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, &boucle, &QEventLoop::quit);
    garde.start(60000);
    boucle.exec();
    acteur.stop();
    QVERIFY(fini);

    QCOMPARE(suivi.fermeture, fermerMenu);
    if (fermerMenu) QVERIFY(suivi.clavierDansJauge);
    // This machine may hold LibreOffice, which the last search then finds on its way.
    QVERIFY(suivi.echappees == 2 || suivi.echappees == 3);
    QVERIFY(suivi.choix);
    QCOMPARE(suivi.question, QStringLiteral("Quitter la fenêtre de sélection d'un éditeur ?"));
    for (const QString& nom : {u"winword.exe"_s, u"wordpro.exe"_s})
        QVERIFY2(programme->messages.boites.contains(u"Recherche de "_s + nom + u" annulée."_s),
                 qPrintable(nom));
    QVERIFY(!JaugeMontree());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(!menu, fermerMenu);
    if (!fermerMenu) {
        QLabel* autreChoix = Controle<QLabel>(menu, u"AUTRE CHOIX"_s, 1);
        QVERIFY(autreChoix->isEnabled());
        QCOMPARE(menu->focusWidget(), autreChoix);
    }
    // The bar is still there and takes the keyboard.
    QVERIFY(barre->isVisible());
    barre->EntrerAuClavier();
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == barre.get());
}

QTEST_MAIN(ProprietesPendantRechercheTest)
#include "ProprietesPendantRechercheTest.moc"
