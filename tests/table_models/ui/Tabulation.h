#pragma once

// The keyboard round of the table windows, as a user walks it with Tab.

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <QtTest>

namespace clavier_tableaux {

// The name an assistive tool reads for a control.
inline QString NomAccessible(QWidget* w) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(w);
    return element ? element->text(QAccessible::Name) : QString();
}
// The Tab stops of the active window, once round from the one that has the focus, by name.
inline QStringList ArretsTabulation(QWidget* f) {
    QStringList arrets;
    QWidget* depart = QApplication::focusWidget();
    if (!depart || depart->window() != f) {
        QTest::keyClick(f, Qt::Key_Tab);
        depart = QApplication::focusWidget();
    }
    for (QWidget* w = depart; w && w->window() == f && arrets.size() < 100;) {
        arrets << NomAccessible(w);
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        if (w == depart) break;
    }
    return arrets;
}
// The window shown and active, as the user meets it.
inline bool Active(QWidget* f) {
    QApplication::setActiveWindow(f);
    return QTest::qWaitForWindowActive(f);
}

} // namespace clavier_tableaux
