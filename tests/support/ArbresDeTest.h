#pragma once

#include "foundation/ui/ArbreClesQt.h"

#include <QTreeWidget>
#include <QtTest>

// What a user's click on the node of key `cle` does: it becomes current and the tree is told.
inline void CliquerCle(QTreeWidget* arbre, const QString& cle) {
    QTreeWidgetItem* element = ElementDeCle(*arbre, cle);
    QVERIFY2(element, qPrintable(cle));
    arbre->setCurrentItem(element);
    emit arbre->itemClicked(element, 0);
}
