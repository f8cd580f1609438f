#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>

namespace modeles_tableaux_ui {

// The role that holds the texts of a row-kind list cell.
inline constexpr int RoleListeTypes = Qt::UserRole + 1;

// A push-button cell: its picture (the decoration role), or an ellipsis while it has none; drawn
// pressed while the mouse holds it down. Clicks are the grid's.
class DelegueBoutonGrille : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// A combo box cell: drawn as a closed combo box showing the chosen text in the cell's colour; the
// editor is a combo box whose list opens at once, and a choice is kept as soon as it is made.
class DelegueListeGrille : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editeur, const QModelIndex& index) const override;
    void setModelData(QWidget* editeur, QAbstractItemModel* modele, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editeur, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

// The editor of a combo box cell: tells when its list closes, chosen or not.
class ListeCelluleGrille : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void hidePopup() override;
signals:
    void ListeFermee();
};

} // namespace modeles_tableaux_ui
