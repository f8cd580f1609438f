/*
 * Checks how a tree of keyed entries is shown in a tree widget and how items and keys are found
 * from each other. The test fills the key tree from the root down, displays it twice over a widget
 * that already holds an item, then reads back the structure, the fonts, the icons and the
 * selection. The lookups at the end go both ways, including keys that match nothing.
 */
#include "foundation/ui/ArbreClesQt.h"

#include "foundation/ArbreCles.h"

#include <QPixmap>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

class ArbreClesQtTest : public QObject {
    Q_OBJECT
private slots:
    void MontreLArbreEtRetrouveLesCles();
};

void ArbreClesQtTest::MontreLArbreEtRetrouveLesCles() {
    fondation::ArbreCles arbre;
    arbre.Vider(u"Racine"_s, u"Séries proposées"_s);
    arbre.Ajouter(u"Racine"_s, u"a.CFG"_s, u"Groupe A"_s, u"rep"_s);
    arbre.Ajouter(u"Racine"_s, u"b.CFG"_s, u"Groupe B"_s, u"rep"_s);
    arbre.Ajouter(u"a.CFG"_s, u"A.DON+x-1"_s, u"Série 1"_s, u"puce"_s);
    arbre.Ajouter(u"b.CFG"_s, u"B.DON+x-2"_s, u"Série 2"_s, u"puce"_s);
    // Added after an entry of the other group, with an image key that the icon map lacks.
    arbre.Ajouter(u"a.CFG"_s, u"A.DON+x-3"_s, u"Série 3"_s, u"inconnue"_s);

    QPixmap rouge(16, 16);
    rouge.fill(Qt::red);
    const QHash<QString, QIcon> images{{u"rep"_s, QIcon(rouge)}, {u"puce"_s, QIcon(rouge)}};

    QTreeWidget vue;
    // A leftover item: the single top-level item expected below proves that displaying clears what
    // the widget held.
    new QTreeWidgetItem(&vue, {u"ancien"_s});
    fondation_ui::AfficherArbreCles(vue, arbre, images, u"puce"_s);
    fondation_ui::AfficherArbreCles(vue, arbre, images, u"puce"_s); // shown again: replaced, not doubled

    QCOMPARE(vue.topLevelItemCount(), 1);
    QTreeWidgetItem* racine = vue.topLevelItem(0);
    QCOMPARE(racine->text(0), u"Séries proposées"_s);
    QCOMPARE(racine->childCount(), 2);
    QTreeWidgetItem* a = racine->child(0);
    QCOMPARE(fondation_ui::CleDElement(a), u"a.CFG"_s);
    QCOMPARE(a->childCount(), 2);
    QCOMPARE(fondation_ui::CleDElement(a->child(0)), u"A.DON+x-1"_s);
    // Children keep their order of insertion within their own parent, so the entry added last
    // overall comes second here.
    QCOMPARE(fondation_ui::CleDElement(a->child(1)), u"A.DON+x-3"_s);
    QCOMPARE(fondation_ui::CleDElement(racine->child(1)->child(0)), u"B.DON+x-2"_s);

    // Series in bold, groups plain; an image key without a picture shows none.
    QVERIFY(a->child(0)->font(0).bold());
    QVERIFY(!a->font(0).bold());
    // Bold depends on the image key passed as the last argument, not on depth: this item is a
    // sibling of the bold one.
    QVERIFY(!a->child(1)->font(0).bold());
    QVERIFY(!a->icon(0).isNull());
    QVERIFY(a->child(1)->icon(0).isNull());
    QCOMPARE(fondation_ui::ImageDElement(a), u"rep"_s);
    // The item keeps its image key even though no icon was found for it.
    QCOMPARE(fondation_ui::ImageDElement(a->child(1)), u"inconnue"_s);
    QVERIFY(!racine->isExpanded());
    QVERIFY(vue.selectedItems().isEmpty());

    QCOMPARE(fondation_ui::ElementDeCle(vue, u"B.DON+x-2"_s), racine->child(1)->child(0));
    QCOMPARE(fondation_ui::ElementDeCle(vue, u"Racine"_s), racine);
    // Key lookup is case-sensitive: b.CFG exists, b.cfg does not.
    QCOMPARE(fondation_ui::ElementDeCle(vue, u"b.cfg"_s), nullptr);
    QCOMPARE(fondation_ui::ElementDeCle(vue, QString()), nullptr);
    QCOMPARE(fondation_ui::CleDElement(nullptr), QString());
}

QTEST_MAIN(ArbreClesQtTest)
#include "ArbreClesQtTest.moc"
