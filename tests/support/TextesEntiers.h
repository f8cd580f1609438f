#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// The texts of a window's labels that are not shown whole: longer or taller than their label, or
// reaching out of the inside of their frame (under its title, over its edge).
inline QStringList TextesCoupes(const QWidget* fenetre) {
    QStringList coupes;
    for (const QLabel* etiquette : fenetre->findChildren<QLabel*>()) {
        if (etiquette->text().isEmpty() || !etiquette->isVisibleTo(fenetre)) continue;
        const bool tient = etiquette->wordWrap()
                               ? etiquette->heightForWidth(etiquette->width()) <= etiquette->height()
                               : etiquette->sizeHint().width() <= etiquette->width() &&
                                     etiquette->sizeHint().height() <= etiquette->height();
        const auto* cadre = qobject_cast<const QGroupBox*>(etiquette->parentWidget());
        if (!tient || (cadre && !cadre->contentsRect().contains(etiquette->geometry())))
            coupes << etiquette->text();
    }
    return coupes;
}
