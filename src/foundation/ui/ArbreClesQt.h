#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
namespace fondation {
class ArbreCles;
}
class QTreeWidget;
class QTreeWidgetItem;

namespace fondation_ui {

// Replaces the items of `vue` by the nodes of `arbre`, in their order. Each item keeps its key
// and its image key; its icon is the image key's entry of `images` (none when absent). Items
// whose image key is `imageGras` are shown bold, as the series trees show their series. No item
// is expanded or selected.
void AfficherArbreCles(QTreeWidget& vue, const fondation::ArbreCles& arbre,
                       const QHash<QString, QIcon>& images, const QString& imageGras = {});

// The item of `vue` that carries the key, or null.
QTreeWidgetItem* ElementDeCle(QTreeWidget& vue, const QString& cle);
// The key and the image key an item was shown with; empty for null or a foreign item.
QString CleDElement(const QTreeWidgetItem* element);
QString ImageDElement(const QTreeWidgetItem* element);

} // namespace fondation_ui
