#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QString>

// What a label of fixed size shows of `texte`: the whole when its lines fit (a word-wrapped label
// breaks only at blanks, so a path may not), else the text cut in its middle on one line. The
// caller puts the whole in the label's tool tip.
inline QString TexteAjuste(const QLabel* libelle, const QString& texte) {
    const QRect place = libelle->contentsRect();
    const QFontMetrics mesure = libelle->fontMetrics();
    const QRect besoin = mesure.boundingRect(place, libelle->wordWrap() ? Qt::TextWordWrap : 0, texte);
    if (besoin.width() <= place.width() && besoin.height() <= place.height()) return texte;
    return mesure.elidedText(texte, Qt::ElideMiddle, place.width());
}
