#include "foundation/ui/OngletsClavier.h"

#include "support/FocusSuccessifs.h"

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
// below; it shows a tab's page as the strip changes, or once the event loop runs (`connexion`
// queued), as a window whose choice may be refused does.
struct Fenetre {
    std::unique_ptr<QWidget> fenetre = std::make_unique<QWidget>();
    QLineEdit* champ = new QLineEdit(fenetre.get());
    QTabBar* onglets = new QTabBar(fenetre.get());
    QListWidget* pages[2] = {new QListWidget(fenetre.get()), new QListWidget(fenetre.get())};
    QPushButton* fermer = new QPushButton(u"Fermer"_s, fenetre.get());

    explicit Fenetre(Qt::ConnectionType connexion) {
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
            connexion);
        fondation_ui::ParcourirOngletsAuClavier(fenetre.get(), onglets);
        champ->setObjectName(u"champ"_s);
        onglets->setObjectName(u"onglets"_s);
        pages[0]->setObjectName(u"page 0"_s);
        pages[1]->setObjectName(u"page 1"_s);
        fermer->setObjectName(u"fermer"_s);
        fenetre->show();
        fenetre->activateWindow();
    }

    // The tab shown once the event loop has run, then each control that took the keyboard or was
    // announced as taking it, the last one holding it; and what assistive tools were told of a
    // control the keyboard does not reach (hidden, without extent), after a "|".
    QString Parcours(const FocusSuccessifs& focus) const {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QStringList parcours{QString::number(onglets->currentIndex())};
        for (const QWidget* w : focus.Pris())
            parcours << w->objectName();
        const QWidget* dernier = QApplication::focusWidget();
        parcours << u"→ "_s + (dernier ? dernier->objectName() : u"aucun"_s);
        if (const QStringList fautes = focus.Fautes(); !fautes.isEmpty())
            parcours << u"| "_s + fautes.join(u", ");
        return parcours.join(u' ');
    }
};

} // namespace

class OngletsClavierTest : public QObject {
    Q_OBJECT
private slots:
    void CtrlTabVaDroitAuPremierControleDeLaPage_data();
    void CtrlTabVaDroitAuPremierControleDeLaPage();
    void ClicSurUnOnglet_data();
    void ClicSurUnOnglet();
};

void OngletsClavierTest::CtrlTabVaDroitAuPremierControleDeLaPage_data() {
    QTest::addColumn<Qt::ConnectionType>("connexion");
    QTest::addColumn<QStringList>("attendus");
    QTest::newRow("page changée avec la barre") << Qt::DirectConnection
                                                << QStringList{u"1 page 1 → page 1"_s, u"0 page 0 → page 0"_s,
                                                               u"1 page 1 → page 1"_s, u"0 → onglets"_s};
    // Until the window has changed its page, the first control under the strip is the previous
    // page's.
    QTest::newRow("page changée une fois la boucle d'événements passée")
        << Qt::QueuedConnection
        << QStringList{u"1 page 0 page 1 → page 1"_s, u"0 page 0 → page 0"_s, u"1 page 1 → page 1"_s,
                       u"0 → onglets"_s};
}

// From the field over the strip or from the page shown, Ctrl+Tab and Ctrl+Shift+Tab take the
// keyboard straight to the first control of the page chosen, and it stays there once the window
// has hidden the previous page: the button below, to which Qt hands the focus of a hidden control,
// never takes it on the way, and assistive tools are told of no control of the page that goes as
// it lets the keyboard go. From the strip, the focus stays on it.
void OngletsClavierTest::CtrlTabVaDroitAuPremierControleDeLaPage() {
    QFETCH(Qt::ConnectionType, connexion);
    QFETCH(QStringList, attendus);
    Fenetre f(connexion);
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    FocusSuccessifs focus;
    const auto presser = [&](QWidget* depart, Qt::KeyboardModifiers touches) {
        depart->setFocus(Qt::TabFocusReason);
        focus.Oublier();
        QTest::keyClick(depart, Qt::Key_Tab, touches);
        return f.Parcours(focus);
    };
    const Qt::KeyboardModifiers avant = Qt::ControlModifier;
    const Qt::KeyboardModifiers arriere = Qt::ControlModifier | Qt::ShiftModifier;
    const QStringList parcours{presser(f.champ, avant), presser(f.pages[1], arriere),
                               presser(f.pages[0], avant), presser(f.onglets, avant)};
    QCOMPARE(parcours, attendus);
}

void OngletsClavierTest::ClicSurUnOnglet_data() {
    QTest::addColumn<Qt::ConnectionType>("connexion");
    QTest::newRow("page changée avec la barre") << Qt::DirectConnection;
    QTest::newRow("page changée une fois la boucle d'événements passée") << Qt::QueuedConnection;
}

// A click on a tab leaves the keyboard on a control that stays (the field over the strip); from
// the page that goes, it goes straight to the page shown, never by the button below.
void OngletsClavierTest::ClicSurUnOnglet() {
    QFETCH(Qt::ConnectionType, connexion);
    Fenetre f(connexion);
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    FocusSuccessifs focus;
    const auto cliquer = [&](QWidget* depart, int onglet) {
        depart->setFocus(Qt::OtherFocusReason);
        focus.Oublier();
        QTest::mouseClick(f.onglets, Qt::LeftButton, {}, f.onglets->tabRect(onglet).center());
        return f.Parcours(focus);
    };
    const QStringList parcours{cliquer(f.pages[0], 1), cliquer(f.champ, 0)};
    QCOMPARE(parcours, (QStringList{u"1 page 1 → page 1"_s, u"0 → champ"_s}));
}

QTEST_MAIN(OngletsClavierTest)
#include "OngletsClavierTest.moc"
