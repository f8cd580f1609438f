#pragma once

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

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

// Waits for the next modal window of kind `T` (an about box a key or a click opens), notes that it
// showed and closes it with `fermer`.
template <class T> class FermetureModale {
public:
    explicit FermetureModale(std::function<void(T*)> fermer) {
        QObject::connect(&attente_, &QTimer::timeout, &attente_, [this, fermer = std::move(fermer)] {
            if (auto* fenetre = qobject_cast<T*>(QApplication::activeModalWidget())) {
                vue = true;
                attente_.stop();
                fermer(fenetre);
            }
        });
        attente_.start(10);
    }
    bool vue = false;

private:
    QTimer attente_;
};
