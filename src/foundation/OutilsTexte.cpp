/*
 * Trims blanks from a text and replaces one substring by another; both functions build their
 * result apart and leave their arguments unchanged.
 */
#include "OutilsTexte.h"

#include <QStringView>

namespace fondation {

QString SansBlancs(const QString& texte) {
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte[debut] == u' ')
        ++debut;
    while (fin > debut && texte[fin - 1] == u' ')
        --fin;
    return texte.mid(debut, fin - debut);
}

QString Remplacer(const QString& texte, const QString& recherche, const QString& remplacement) {
    if (recherche.isEmpty()) return texte;
    QString resultat;
    qsizetype position = 0;
    for (;;) {
        const qsizetype trouve = texte.indexOf(recherche, position, Qt::CaseInsensitive);
        if (trouve < 0) break;
        resultat += QStringView(texte).mid(position, trouve - position);
        resultat += remplacement;
        position = trouve + recherche.size();
    }
    // The search text is not empty here, so a match always moves position past 0, and 0 means that
    // nothing was found.
    if (position == 0) return texte;
    resultat += QStringView(texte).mid(position);
    return resultat;
}

} // namespace fondation
