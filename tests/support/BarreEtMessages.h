#pragma once

#include "support/Modales.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <source_location>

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
// showed and closes it with `fermer`, again until it has closed; then it leaves the windows that
// follow alone. One that stays open fails the test once the driver's delay is over.
template <class T> class FermetureModale {
public:
    explicit FermetureModale(std::function<void(T*)> fermer,
                             std::source_location ou = std::source_location::current())
        : pilote_(
              [this, fermer = std::move(fermer)](QWidget* modale) {
                  QPointer<T> fenetre = qobject_cast<T*>(modale);
                  if (!fenetre) return false;
                  vue = true;
                  fermer(fenetre);
                  return !fenetre || !fenetre->isVisible();
              },
              std::chrono::seconds(30), ou) {}
    bool vue = false;

private:
    PiloteModales pilote_;
};
