/*
 * Fills a tree widget from a list of keyed nodes and finds its items again by key. Filling stores
 * each node's key and image key in two data roles of column 0, and the lookups read the same roles
 * back, so no table has to outlive the filling.
 */
#include "ArbreClesQt.h"

#include "foundation/ArbreCles.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace fondation_ui {

namespace {

constexpr int RoleCle = Qt::UserRole;
constexpr int RoleImage = Qt::UserRole + 1;

} // namespace

void AfficherArbreCles(QTreeWidget& vue, const fondation::ArbreCles& arbre,
                       const QHash<QString, QIcon>& images, const QString& imageGras) {
    vue.clear();
    // Parents come before their children, so one pass in order finds every parent's item.
    QHash<QString, QTreeWidgetItem*> elements;
    elements.reserve(arbre.Nombre());
    for (const fondation::NoeudArbre& noeud : arbre.Noeuds()) {
        // A parent key not met so far gives null, which puts the node at the top level.
        QTreeWidgetItem* parent = elements.value(noeud.parent);
        auto* element = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&vue);
        element->setText(0, noeud.texte);
        element->setData(0, RoleCle, noeud.cle);
        element->setData(0, RoleImage, noeud.image);
        const auto icone = images.constFind(noeud.image);
        if (icone != images.cend()) element->setIcon(0, *icone);
        if (!imageGras.isEmpty() && noeud.image == imageGras) {
            QFont police = element->font(0);
            police.setBold(true);
            element->setFont(0, police);
        }
        elements.insert(noeud.cle, element);
    }
}

QTreeWidgetItem* ElementDeCle(QTreeWidget& vue, const QString& cle) {
    // An item that carries no key reads back as an empty string, so an empty search would match
    // it.
    if (cle.isEmpty()) return nullptr;
    for (QTreeWidgetItemIterator i(&vue); *i; ++i)
        if (CleDElement(*i) == cle) return *i;
    return nullptr;
}

QString CleDElement(const QTreeWidgetItem* element) {
    return element ? element->data(0, RoleCle).toString() : QString();
}

QString ImageDElement(const QTreeWidgetItem* element) {
    return element ? element->data(0, RoleImage).toString() : QString();
}

} // namespace fondation_ui
