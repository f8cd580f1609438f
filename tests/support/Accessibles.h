#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <functional>

// Every visible element under `element` in the accessibility tree, depth first.
inline void ParcourirAccessibles(QAccessibleInterface* element,
                                 const std::function<void(QAccessibleInterface*)>& visiter) {
    if (!element) return;
    for (int i = 0; i < element->childCount(); ++i) {
        QAccessibleInterface* enfant = element->child(i);
        if (!enfant || enfant->state().invisible) continue;
        visiter(enfant);
        ParcourirAccessibles(enfant, visiter);
    }
}

// The first visible element of the window of that role and name, as an assistive tool finds it;
// nullptr when there is none.
inline QAccessibleInterface* TrouverAccessible(QWidget* fenetre, const QString& nom, QAccessible::Role role) {
    QAccessibleInterface* trouve = nullptr;
    ParcourirAccessibles(QAccessible::queryAccessibleInterface(fenetre), [&](QAccessibleInterface* element) {
        if (!trouve && element->role() == role && element->text(QAccessible::Name) == nom) trouve = element;
    });
    return trouve;
}
