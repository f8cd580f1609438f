/*
 * Builds a small master tree of series, copies it under a new root caption and shows the copy in a
 * tree widget, then checks what the user sees: captions, pictures, bold type and an open root.
 * Keys tie the steps together, since nodes added to the master are looked up in the widget by the
 * same key. A second, bare copy is then shown in the same widget.
 */
#include "graph_models/ui/ArbreSeriesQt.h"

#include "foundation/ui/ArbreClesQt.h"
#include "graph_models/ArbreSeries.h"

#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

class ArbreSeriesQtTest : public QObject {
    Q_OBJECT
private slots:
    void MontreLesSeriesEnGrasSousLaRacineOuverte();
};

void ArbreSeriesQtTest::MontreLesSeriesEnGrasSousLaRacineOuverte() {
    fondation::ArbreCles maitre;
    maitre.Vider(u"Racine"_s, u"Séries proposées"_s, u"RepWinKalvo"_s);
    // The arguments are the parent's key, the node's own key, its caption and its picture name;
    // each parent here is added before its children.
    maitre.Ajouter(u"Racine"_s, u"RES.CFG"_s, u"Résultats"_s, u"RES"_s);
    maitre.Ajouter(u"RES.CFG"_s, u"RES-Soldes.CFG"_s, u"Soldes"_s, u"RES"_s);
    maitre.Ajouter(u"RES-Soldes.CFG"_s, u"RES.DON+RES-3"_s, u"EBE"_s, u"puce"_s);
    maitre.Ajouter(u"Racine"_s, u"PDE.CFG"_s, u"Plan"_s, u"redrep"_s);
    maitre.Ajouter(u"PDE.CFG"_s, u"PDE.DON+PDE-1"_s, u"Investissements"_s, u"puce"_s);

    QTreeWidget vue;
    modeles_graphiques_ui::ConfigurerArbre(vue);
    modeles_graphiques_ui::AfficherArbreSeries(
        vue, modeles_graphiques::CopierArbreSeries(maitre, u"Séries du graphique"_s, false));
    vue.resize(300, 200);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));

    QVERIFY(vue.isHeaderHidden());
    QCOMPARE(vue.editTriggers(), QAbstractItemView::NoEditTriggers);
    // A failed QCOMPARE leaves the method, so the root is not dereferenced below when the tree is
    // empty.
    QCOMPARE(vue.topLevelItemCount(), 1);
    QTreeWidgetItem* racine = vue.topLevelItem(0);
    QCOMPARE(racine->text(0), u"Séries du graphique"_s);
    QVERIFY(racine->isExpanded());
    // Every node has its picture: root, a known family, the fallback family, series.
    for (const QString& cle :
         {u"Racine"_s, u"RES.CFG"_s, u"RES-Soldes.CFG"_s, u"PDE.CFG"_s, u"RES.DON+RES-3"_s}) {
        QTreeWidgetItem* element = fondation_ui::ElementDeCle(vue, cle);
        // Checked before its icon is read, and the message names the key that was not found.
        QVERIFY2(element, qPrintable(cle));
        QVERIFY2(!element->icon(0).isNull(), qPrintable(cle));
    }
    // Series bold; catalogues, groups and the root plain.
    QVERIFY(fondation_ui::ElementDeCle(vue, u"RES.DON+RES-3"_s)->font(0).bold());
    QVERIFY(fondation_ui::ElementDeCle(vue, u"PDE.DON+PDE-1"_s)->font(0).bold());
    for (const QString& cle : {u"Racine"_s, u"RES.CFG"_s, u"RES-Soldes.CFG"_s})
        QVERIFY2(!fondation_ui::ElementDeCle(vue, cle)->font(0).bold(), qPrintable(cle));
    // A copy without the master shows the root alone.
    modeles_graphiques_ui::AfficherArbreSeries(vue, modeles_graphiques::CopierArbreSeries(maitre, {}, true));
    QCOMPARE(vue.topLevelItem(0)->childCount(), 0);
    QVERIFY(!vue.topLevelItem(0)->font(0).bold());
}

// Supplies the application object that widgets need and runs the private slot as a test.
QTEST_MAIN(ArbreSeriesQtTest)
#include "ArbreSeriesQtTest.moc"
