#include "ProgrammeEssai.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/DeroulementMenus.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/ui/FrmChoixEditeur.h"
#include "shell/ui/FrmGauge.h"
#include "shell/ui/Frmoptions.h"
#include "shell/ui/frmBarre.h"
#include "support/Accessibles.h"
#include "support/BarreEtMessages.h"
#include "support/Modales.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// The PROPRIETES menu and its editor choice, whose search of the disk leaves the other windows
// usable while it runs: what the user does meanwhile never leaves the program on a window that is
// gone. The menu searches a small disk of the test's own, where nothing is found.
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
    std::unique_ptr<QTemporaryDir> disque;
};

void ProprietesPendantRechercheTest::init() {
    programme = std::make_unique<ProgrammeEssai>();
    programme->installation.AjouterHabillage();
    // Enough folders that each search is still running when the test stops it.
    disque = std::make_unique<QTemporaryDir>();
    for (int i = 0; i < 300; ++i)
        QDir().mkpath(disque->filePath(u"d%1/e"_s.arg(i)));
    fondation::Messages& messages = programme->messages;
    const QString racine = disque->path();
    habillage_ui::RegistreFenetres::Declarer<programme_ui::Frmoptions>(
        [&messages, racine] { return new programme_ui::Frmoptions(messages, racine); });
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
    disque.reset();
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

// AUTRE CHOIX by the keyboard; while the first search runs, the menu may roll up, which unloads
// it; each search is stopped by Escape, which the gauge takes; the editor choice that follows is
// closed by Escape and "Oui". The program goes on, the bar with it; a menu still open has its item
// back, with the keyboard, and one unloaded stays so until its tab rolls it down again whole.
void ProprietesPendantRechercheTest::ChoixDEditeurAuClavier() {
    QFETCH(bool, fermerMenu);
    barre->SelectionnerOnglet(5);
    QPointer<programme_ui::Frmoptions> menu =
        habillage_ui::RegistreFenetres::Trouver<programme_ui::Frmoptions>();
    QVERIFY(menu);
    QTRY_VERIFY(!habillage::CommandeBarreDemandee());
    menu->EntrerAuClavier();
    QTRY_COMPARE(QApplication::focusWidget(), Controle<QLabel>(menu, u"AUTRE CHOIX"_s, 1));

    struct Suivi {
        bool fermeture = false;
        bool clavierDansJauge = false;
        bool menuParti = false;
        bool choix = false;
        QString question;
    } suivi;
    // At every tick of whatever event loop runs, the search's included; each window is acted on
    // from that loop, so that the question Escape asks is answered in turn.
    const PiloteModales acteur([&](QWidget* modale) {
        if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
            for (QAbstractButton* bouton : boite->buttons())
                if (bouton->text() == u"Oui") {
                    suivi.question = boite->text();
                    bouton->click();
                }
            return;
        }
        if (auto* choix = qobject_cast<programme_ui::FrmChoixEditeur*>(modale)) {
            // Pressed again while the choice stays open and its question is not up.
            if (!choix->isActiveWindow() || !QApplication::focusWidget()) return;
            suivi.choix = true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            return;
        }
        programme_ui::FrmGauge* jauge = JaugeMontree();
        if (!jauge || !jauge->isActiveWindow()) return;
        if (fermerMenu && !suivi.fermeture) {
            // The gauge has the keyboard; the menu behind it rolls up, as its FERMER asks, step by
            // step of the bar's timer, and is unloaded and deleted while the search runs.
            suivi.fermeture = true;
            suivi.clavierDansJauge =
                QApplication::focusWidget() && QApplication::focusWidget()->window() == jauge;
            menu->DemanderFermeture();
            for (int pas = 0;
                 pas < 200 && habillage_ui::RegistreFenetres::Trouver<programme_ui::Frmoptions>(); ++pas)
                habillage_ui::TraiterMessageBarre();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            suivi.menuParti = !menu;
            return;
        }
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != jauge) return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });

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
    QVERIFY(fini);

    QCOMPARE(suivi.fermeture, fermerMenu);
    if (fermerMenu) QVERIFY(suivi.clavierDansJauge && suivi.menuParti);
    // Each of the three searches was stopped, the one after the menu went included.
    QStringList recherches;
    for (const QString& boite : programme->messages.boites)
        if (boite.startsWith(u"Recherche de "_s)) recherches << boite;
    QCOMPARE(recherches,
             (QStringList{u"Recherche de winword.exe annulée."_s, u"Recherche de wordpro.exe annulée."_s,
                          u"Recherche de soffice annulée."_s}));
    QVERIFY(suivi.choix);
    QCOMPARE(suivi.question, QStringLiteral("Quitter la fenêtre de sélection d'un éditeur ?"));
    QVERIFY(!JaugeMontree());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(!menu, fermerMenu);
    if (fermerMenu) {
        // The searches that followed did not load it again.
        QVERIFY(!habillage_ui::RegistreFenetres::Trouver<programme_ui::Frmoptions>());
    } else {
        QLabel* autreChoix = Controle<QLabel>(menu, u"AUTRE CHOIX"_s, 1);
        QVERIFY(autreChoix->isEnabled());
        QCOMPARE(menu->focusWidget(), autreChoix);
    }
    // The PROPRIETES tab rolls its menu down whole.
    barre->SelectionnerOnglet(5);
    auto* options = habillage_ui::RegistreFenetres::Trouver<programme_ui::Frmoptions>();
    QVERIFY(options && options->isVisible());
    QTRY_COMPARE(options->HauteurTwips(), habillage::MenuDeroulantNomme(u"Frmoptions")->hauteur);
    // The bar is still there and takes the keyboard.
    QVERIFY(barre->isVisible());
    barre->EntrerAuClavier();
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == barre.get());
}

QTEST_MAIN(ProprietesPendantRechercheTest)
#include "ProprietesPendantRechercheTest.moc"
