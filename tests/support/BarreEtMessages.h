#pragma once

#include <QLabel>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

// The tool bar's timer, which reads the mailbox at every tick; tests stop it to roll menus step
// by step.
inline QTimer* MinuterieBarre(QWidget* barre) {
    return barre->findChild<QTimer*>(QStringLiteral("TimerMenuDeroul"));
}

// The message window's three lines, the title first: its only labels that wrap.
inline QList<QLabel*> LignesMessage(QWidget* aide) {
    QList<QLabel*> lignes;
    for (QLabel* etiquette : aide->findChildren<QLabel*>())
        if (etiquette->wordWrap() && lignes.size() < 3) lignes << etiquette;
    return lignes;
}
