#pragma once

#include "foundation/ui/ArbreClesQt.h"

#include <QTreeWidget>
#include <QtTest>

// What a user's click on the node of key `cle` does: it becomes current and the tree is told.
inline void CliquerCle(QTreeWidget* arbre, const QString& cle) {
    QTreeWidgetItem* element = fondation_ui::ElementDeCle(*arbre, cle);
    QVERIFY2(element, qPrintable(cle));
    arbre->setCurrentItem(element);
    emit arbre->itemClicked(element, 0);
}

// The user's mouse click on the node of key `cle`, its parents opened and the node brought into
// view first; through the tree's own mouse handling, so that a click on the current node counts.
inline void CliquerCleALaSouris(QTreeWidget* arbre, const QString& cle, bool doubleClic = false) {
    QTreeWidgetItem* element = fondation_ui::ElementDeCle(*arbre, cle);
    QVERIFY2(element, qPrintable(cle));
    for (QTreeWidgetItem* parent = element->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    arbre->scrollToItem(element);
    const QPoint centre = arbre->visualItemRect(element).center();
    QVERIFY2(arbre->viewport()->rect().contains(centre), qPrintable(cle));
    QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, centre);
    // The second press of a double click comes as a double click.
    if (doubleClic) QTest::mouseDClick(arbre->viewport(), Qt::LeftButton, {}, centre);
}
