#include "foundation/ui/Accessibilite.h"
#include "support/FocusSuccessifs.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window of every kind of view, beside a box that keeps the keyboard.
struct Fenetre {
    std::unique_ptr<QWidget> fenetre = std::make_unique<QWidget>();
    QLineEdit* champ = new QLineEdit(fenetre.get());
    QComboBox* liste = new QComboBox(fenetre.get());
    QListWidget* elements = new QListWidget(fenetre.get());
    QTreeWidget* arbre = new QTreeWidget(fenetre.get());
    QTableWidget* grille = new QTableWidget(3, 2, fenetre.get());

    Fenetre() {
        champ->setGeometry(10, 10, 200, 24);
        liste->setGeometry(10, 40, 200, 24);
        elements->setGeometry(10, 70, 200, 80);
        arbre->setGeometry(10, 160, 200, 80);
        grille->setGeometry(220, 10, 240, 140);
        champ->setAccessibleName(u"Nom"_s);
        liste->setAccessibleName(u"Format"_s);
        elements->setAccessibleName(u"Modèles"_s);
        arbre->setAccessibleName(u"Dossiers"_s);
        grille->setAccessibleName(u"Dossiers à comparer"_s);
        liste->addItems({u"Rich Text Format"_s, u"Microsoft Word"_s, u"Lotus Word Pro"_s});
        elements->addItems({u"Lettre.QVT"_s, u"Bilan.QVT"_s, u"Étude.QVT"_s});
        for (const QString& nom : {u"Ferme"_s, u"Gaec"_s, u"Earl"_s})
            new QTreeWidgetItem(arbre, {nom});
        for (int r = 0; r < grille->rowCount(); ++r)
            grille->setItem(r, 0, new QTableWidgetItem(u"Dossier %1"_s.arg(r + 1)));
        fenetre->resize(480, 260);
        fenetre->show();
        fenetre->activateWindow();
    }
    QList<QAbstractItemView*> Vues() const { return {liste->view(), elements, arbre, grille}; }
};

// What Qt tells of an item that becomes current where a tool listens (a desktop's bridge), told
// here as a control tells its own, on every platform: the offscreen one has no bridge, and Qt
// tells it nothing of items.
void AnnoncerElement(QAbstractItemView* vue, int element) {
    QAccessibleEvent avis(vue, QAccessible::Focus);
    avis.setChild(element);
    fondation_ui::Annoncer(avis);
}

// The announcements of the views' items, as a reader lists them.
QStringList AnnoncesDesVues(const Fenetre& f, const FocusSuccessifs& annonces) {
    QStringList vues;
    for (const Annonce& a : annonces.Annonces())
        if (a.genre == Annonce::Genre::Focus && f.Vues().contains(qobject_cast<QAbstractItemView*>(a.objet)))
            vues << a.nom + (a.aLeClavier ? QString() : u" (sans le clavier)"_s);
    return vues;
}

} // namespace

class AnnoncesVuesTest : public QObject {
    Q_OBJECT
private slots:
    void RienDesVuesSansLeClavier();
    void ElementsDeLaVueQuiALeClavier();
};

// Whatever sets a view's current item while a box has the keyboard (a list refilled, a tree
// rebuilt, a table filled, a drop-down list's closed list moved by Ctrl+Tab), assistive tools are
// told of none of its items: only the box has the keyboard.
void AnnoncesVuesTest::RienDesVuesSansLeClavier() {
    Fenetre f;
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"liste", [&] { f.elements->setCurrentRow(2); }},
        {"arbre", [&] { f.arbre->setCurrentItem(f.arbre->topLevelItem(1)); }},
        {"grille", [&] { f.grille->setCurrentCell(1, 0); }},
        {"liste déroulante fermée", [&] { f.liste->setCurrentIndex(1); }},
        {"notices d'éléments", [&] {
             for (QAbstractItemView* vue : f.Vues())
                 AnnoncerElement(vue, 1);
         }}};
    for (const auto& [quoi, action] : actions) {
        f.champ->setFocus(Qt::TabFocusReason);
        FocusSuccessifs annonces;
        action();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.champ));
        QVERIFY2(AnnoncesDesVues(f, annonces).isEmpty(),
                 qPrintable(QString::fromUtf8(quoi) + u" : "_s + AnnoncesDesVues(f, annonces).join(u", "_s)));
        QVERIFY2(annonces.Fautes().isEmpty(), qPrintable(annonces.Fautes().join(u", "_s)));
    }
    // Ctrl+Tab on the drop-down list, in a window without pages: the keys stay there, and
    // nothing of its closed list is told.
    f.liste->setFocus(Qt::TabFocusReason);
    FocusSuccessifs annonces;
    for (const Qt::KeyboardModifiers touches :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier})
        QTest::keyClick(f.liste, Qt::Key_Tab, touches);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.liste));
    QCOMPARE(AnnoncesDesVues(f, annonces).join(u", "_s), QString());
    QCOMPARE(annonces.Fautes().join(u", "_s), QString());
}

// A view that has the keyboard is told with its current item, as ever, and so is a drop-down
// list's open list as the arrows walk it.
void AnnoncesVuesTest::ElementsDeLaVueQuiALeClavier() {
    Fenetre f;
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    for (QAbstractItemView* vue :
         {static_cast<QAbstractItemView*>(f.elements), static_cast<QAbstractItemView*>(f.arbre),
          static_cast<QAbstractItemView*>(f.grille)}) {
        vue->setFocus(Qt::TabFocusReason);
        FocusSuccessifs annonces;
        AnnoncerElement(vue, 1);
        QVERIFY2(!AnnoncesDesVues(f, annonces).isEmpty(), qPrintable(vue->accessibleName()));
        QCOMPARE(annonces.Fautes().join(u", "_s), QString());
    }
    f.liste->setFocus(Qt::TabFocusReason);
    f.liste->showPopup();
    QTRY_VERIFY(f.liste->view()->isVisible());
    QTRY_VERIFY(f.liste->view()->hasFocus());
    FocusSuccessifs annonces;
    QTest::keyClick(f.liste->view(), Qt::Key_Down);
    AnnoncerElement(f.liste->view(), 1);
    QVERIFY(AnnoncesDesVues(f, annonces).contains(u"Microsoft Word"_s));
    QCOMPARE(annonces.Fautes().join(u", "_s), QString());
    f.liste->hidePopup();
}

QTEST_MAIN(AnnoncesVuesTest)
#include "AnnoncesVuesTest.moc"
