#include "foundation/ui/OngletsClavier.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window with a bare strip over two pages, a list each, between a field above and a button
// below; it shows a tab's page once the event loop runs, as a window whose choice may be refused
// does.
struct Fenetre {
    std::unique_ptr<QWidget> fenetre = std::make_unique<QWidget>();
    QLineEdit* champ = new QLineEdit(fenetre.get());
    QTabBar* onglets = new QTabBar(fenetre.get());
    QListWidget* pages[2] = {new QListWidget(fenetre.get()), new QListWidget(fenetre.get())};
    QPushButton* fermer = new QPushButton(u"Fermer"_s, fenetre.get());

    Fenetre() {
        onglets->addTab(u"Premier"_s);
        onglets->addTab(u"Second"_s);
        champ->setGeometry(10, 10, 200, 24);
        onglets->setGeometry(10, 40, 200, 24);
        for (QListWidget* page : pages)
            page->setGeometry(10, 70, 200, 100);
        fermer->setGeometry(10, 180, 100, 24);
        pages[1]->hide();
        QObject::connect(
            onglets, &QTabBar::currentChanged, fenetre.get(),
            [this](int index) {
                for (int i = 0; i < 2; ++i)
                    pages[i]->setVisible(i == index);
            },
            Qt::QueuedConnection);
        fondation_ui::ParcourirOngletsAuClavier(fenetre.get(), onglets);
        fenetre->show();
        fenetre->activateWindow();
    }
};

} // namespace

class OngletsClavierTest : public QObject {
    Q_OBJECT
private slots:
    void CtrlTabLaisseLeClavierSurLePremierControleDeLaPage();
};

// From the field over the strip or from the page shown, Ctrl+Tab and Ctrl+Shift+Tab go to the
// first control of the page chosen, and it stays there once the window has hidden the previous
// page, which hands the focus on to the button below; from the strip, the focus stays on it.
void OngletsClavierTest::CtrlTabLaisseLeClavierSurLePremierControleDeLaPage() {
    Fenetre f;
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    const auto presser = [](QWidget* depart, Qt::KeyboardModifiers touches) {
        depart->setFocus(Qt::TabFocusReason);
        QTest::keyClick(depart, Qt::Key_Tab, touches);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    presser(f.champ, Qt::ControlModifier);
    QCOMPARE(f.onglets->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), f.pages[1]);
    presser(f.pages[1], Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.onglets->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), f.pages[0]);
    presser(f.pages[0], Qt::ControlModifier);
    QCOMPARE(f.onglets->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), f.pages[1]);
    presser(f.onglets, Qt::ControlModifier);
    QCOMPARE(f.onglets->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), f.onglets);
}

QTEST_MAIN(OngletsClavierTest)
#include "OngletsClavierTest.moc"
