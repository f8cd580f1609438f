#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>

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

// The lines of a word-wrapped label as it lays them out in its width.
inline QStringList LignesAffichees(const QLabel* etiquette) {
    const QString texte = etiquette->text();
    QTextLayout mise(texte, etiquette->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    mise.setTextOption(option);
    QStringList lignes;
    mise.beginLayout();
    for (QTextLine ligne = mise.createLine(); ligne.isValid(); ligne = mise.createLine()) {
        ligne.setLineWidth(etiquette->contentsRect().width() - 2 * etiquette->margin());
        lignes << texte.mid(ligne.textStart(), ligne.textLength());
    }
    mise.endLayout();
    return lignes;
}

// The word-wrapped labels of a window that leave a line of punctuation alone (a ")" under its
// words).
inline QStringList LignesOrphelines(const QWidget* fenetre) {
    QStringList orphelines;
    for (const QLabel* etiquette : fenetre->findChildren<QLabel*>()) {
        if (!etiquette->wordWrap() || !etiquette->isVisibleTo(fenetre)) continue;
        for (const QString& ligne : LignesAffichees(etiquette)) {
            const QString mots = ligne.simplified();
            if (!mots.isEmpty() &&
                std::none_of(mots.begin(), mots.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                orphelines << etiquette->text();
        }
    }
    return orphelines;
}
