#include "ElementEntier.h"

#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace modeles_tableaux_ui {

namespace {

void Montrer(QTreeWidget* arbre) {
    const QTreeWidgetItem* element = arbre->currentItem();
    if (!element) return;
    const QModelIndex index = arbre->indexFromItem(element);
    QScrollBar* barre = arbre->horizontalScrollBar();
    // In the tree's whole width: the item's picture and text, after its indentation.
    const int debut = arbre->visualRect(index).left() + barre->value();
    const int fin = debut + arbre->sizeHintForIndex(index).width();
    const int vue = arbre->viewport()->width();
    int position = barre->value();
    if (fin > position + vue) position = fin - vue;
    position = std::min(position, debut);
    barre->setValue(std::clamp(position, barre->minimum(), barre->maximum()));
}

} // namespace

void MontrerElementCourantEntier(QTreeWidget* arbre) {
    // Once the tree's own scrolling to the item is done.
    QObject::connect(arbre, &QTreeWidget::currentItemChanged, arbre,
                     [arbre] { QTimer::singleShot(0, arbre, [arbre] { Montrer(arbre); }); });
}

} // namespace modeles_tableaux_ui
