/*
 * Paints grid cells as push buttons and as drop-down lists without a widget per cell, and creates
 * a real list only while a cell is edited. `createEditor` opens the list; a choice is committed
 * and then closes the editor, while a list closed without a choice closes the editor and commits
 * nothing. Both ends check and set the list's `choisie` property, so that only the first one to
 * arrive acts.
 */
#include "DeleguesGrilleTableau.h"

#include "GrilleTableau.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTimer>

namespace modeles_tableaux_ui {

namespace {

QStyle* StyleDe(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

// The grid's current cell keeps a focus frame: its cells are never drawn selected, so that the
// kind colours stay readable.
void DessinerFocus(QPainter* peintre, const QStyleOptionViewItem& option) {
    if (!(option.state & QStyle::State_HasFocus)) return;
    QStyleOptionFocusRect focus;
    // Only the common base part is copied, such as rectangle, state and palette; the view option's
    // other fields have no place in a focus option.
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect.adjusted(1, 1, -1, -1);
    focus.state |= QStyle::State_KeyboardFocusChange;
    StyleDe(option)->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, peintre, option.widget);
}

} // namespace

void DelegueBoutonGrille::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const auto* grille = qobject_cast<const GrilleTableau*>(option.widget);
    const bool enfonce = grille && grille->BoutonEnfonce() == index;
    QStyleOptionButton bouton;
    bouton.QStyleOption::operator=(option);
    bouton.rect = option.rect.adjusted(1, 1, -1, -1);
    // The state is replaced, not extended, so a selected or hovered cell does not change the
    // button's look.
    bouton.state = QStyle::State_Enabled | (enfonce ? QStyle::State_Sunken : QStyle::State_Raised);
    bouton.icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (bouton.icon.isNull())
        bouton.text = QStringLiteral("\u2026");
    else
        bouton.iconSize = bouton.rect.size() - QSize(4, 4);
    peintre->save();
    peintre->setFont(option.font);
    StyleDe(option)->drawControl(QStyle::CE_PushButton, &bouton, peintre, option.widget);
    peintre->restore();
    DessinerFocus(peintre, option);
}

void DelegueListeGrille::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionComboBox liste;
    liste.QStyleOption::operator=(option);
    liste.state = QStyle::State_Enabled;
    liste.editable = false;
    liste.frame = true;
    liste.currentText = index.data(Qt::DisplayRole).toString();
    const QVariant couleur = index.data(Qt::ForegroundRole);
    if (couleur.isValid()) {
        // Both roles are set because styles differ in which one they use for the list's text.
        liste.palette.setColor(QPalette::ButtonText, couleur.value<QColor>());
        liste.palette.setColor(QPalette::Text, couleur.value<QColor>());
    }
    QStyle* style = StyleDe(option);
    peintre->save();
    peintre->setFont(option.font);
    // The first call draws the box and its arrow, the second its text; in the other order the box
    // could cover the text.
    style->drawComplexControl(QStyle::CC_ComboBox, &liste, peintre, option.widget);
    style->drawControl(QStyle::CE_ComboBoxLabel, &liste, peintre, option.widget);
    peintre->restore();
    DessinerFocus(peintre, option);
}

QWidget* DelegueListeGrille::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    // Beside the grid rather than in its viewport, so that assistive tools see the list: a table
    // shows them its cells and headers only. Named by what it chooses, not by its current item.
    const QWidget* vue = option.widget;
    auto* liste = new ListeCelluleGrille(vue && vue->parentWidget() ? vue->parentWidget() : parent);
    liste->setFont(option.font);
    liste->addItems(index.data(RoleListeTypes).toStringList());
    liste->setAccessibleName(index.data(Qt::AccessibleDescriptionRole).toString());
    // The view can delete the editor before a deferred call runs; the guarded pointer is then null
    // and the call does nothing.
    QPointer<ListeCelluleGrille> gardee(liste);
    auto* delegue = const_cast<DelegueListeGrille*>(this);
    connect(liste, &QComboBox::activated, delegue, [delegue, gardee](int) {
        if (!gardee || gardee->property("choisie").toBool()) return;
        gardee->setProperty("choisie", true);
        // The commit comes before the close, since closing lets the view discard the editor
        // together with its choice.
        emit delegue->commitData(gardee);
        emit delegue->closeEditor(gardee, QAbstractItemDelegate::NoHint);
    });
    // The list closes before its choice is told: close the editor only after that.
    connect(liste, &ListeCelluleGrille::ListeFermee, delegue, [delegue, gardee] {
        QTimer::singleShot(0, delegue, [delegue, gardee] {
            if (gardee && !gardee->property("choisie").toBool()) {
                gardee->setProperty("choisie", true);
                emit delegue->closeEditor(gardee, QAbstractItemDelegate::RevertModelCache);
            }
        });
    });
    // Deferred to the event loop because the view places and shows the editor only after this
    // method returns.
    QTimer::singleShot(0, liste, [gardee] {
        if (gardee && gardee->isVisible()) gardee->showPopup();
    });
    return liste;
}

void DelegueListeGrille::setEditorData(QWidget* editeur, const QModelIndex& index) const {
    auto* liste = qobject_cast<QComboBox*>(editeur);
    // The edit value is the position in the list, not its text. Setting it does not emit
    // `activated`, which Qt keeps for the user's choices, so the editor stays open.
    if (liste) liste->setCurrentIndex(index.data(Qt::EditRole).toInt());
}

void DelegueListeGrille::setModelData(QWidget* editeur, QAbstractItemModel* modele,
                                      const QModelIndex& index) const {
    auto* liste = qobject_cast<QComboBox*>(editeur);
    // An index of -1, a list with no current item, is not written to the model.
    if (liste && liste->currentIndex() >= 0) modele->setData(index, liste->currentIndex(), Qt::EditRole);
}

void DelegueListeGrille::updateEditorGeometry(QWidget* editeur, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const {
    // The cell's place is the viewport's; the list may stand beside the grid.
    const auto* vue = qobject_cast<const QAbstractItemView*>(option.widget);
    // With the viewport at (40, 25) in the editor's parent, a cell at (100, 60) is placed at (140,
    // 85).
    const QPoint coin =
        vue ? vue->viewport()->mapTo(editeur->parentWidget(), option.rect.topLeft()) : option.rect.topLeft();
    editeur->setGeometry(QRect(coin, option.rect.size()));
}

void ListeCelluleGrille::hidePopup() {
    // The signal follows with or without a choice; the handler in `createEditor` tells the two
    // apart afterwards.
    QComboBox::hidePopup();
    emit ListeFermee();
}

} // namespace modeles_tableaux_ui
