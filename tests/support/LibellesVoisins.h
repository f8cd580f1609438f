#pragma once

#include "Accessibles.h"

#include <QLabel>
#include <limits>

// The label that shows what the caption `legende` introduces, as a reader of the screen finds it:
// the nearest label right of the caption on its line, else the nearest one just under it. Null
// when there is none.
inline QLabel* LibelleVoisin(QLabel* legende) {
    QLabel* trouve = nullptr;
    int distance = std::numeric_limits<int>::max();
    QWidget* parent = legende->parentWidget();
    const QRect place = legende->geometry();
    for (QLabel* libelle : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (libelle == legende) continue;
        const QRect autre = libelle->geometry();
        int ecart = std::numeric_limits<int>::max();
        const bool memeLigne = qAbs(autre.center().y() - place.center().y()) <= place.height() / 2;
        if (memeLigne && autre.left() >= place.left() + place.width() / 2)
            ecart = autre.left() - place.right();
        else if (!memeLigne && autre.top() > place.top() && qAbs(autre.left() - place.left()) <= 2)
            // A line under it counts after every label of its own line.
            ecart = 100000 + autre.top() - place.bottom();
        if (ecart < distance) {
            distance = ecart;
            trouve = libelle;
        }
    }
    return trouve;
}

// The same for the caption named `legende` under `dans` (`rang` as for `Controle`).
inline QLabel* LibelleVoisin(QWidget* dans, const QString& legende, int rang = -1) {
    return LibelleVoisin(Controle<QLabel>(dans, legende, rang));
}
