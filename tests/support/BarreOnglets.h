#pragma once

#include <QString>
#include <QTabBar>
#include <QWidget>
#include <stdexcept>

// The tab strip under `dans` that holds a tab captioned `onglet`, shown or not. Assistive tools
// read a strip by its tabs (a strip's own name is its current tab's), so tests find it so too.
inline QTabBar* BarreOnglets(QWidget* dans, const QString& onglet) {
    for (QTabBar* barre : dans->findChildren<QTabBar*>())
        for (int i = 0; i < barre->count(); ++i)
            if (barre->tabText(i) == onglet) return barre;
    throw std::runtime_error("aucun onglet « " + onglet.toStdString() + " »");
}
