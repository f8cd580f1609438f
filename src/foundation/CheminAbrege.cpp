#include "CheminAbrege.h"

namespace fondation {

QString CheminAbrege(const QString& chemin, qsizetype longueur) {
    if (chemin.size() <= longueur) return chemin;
    // A folder's path ends with its separator: the folder's own name is the one kept.
    const qsizetype fin = chemin.endsWith(u'/') ? chemin.size() - 1 : chemin.size();
    const qsizetype debutNom = chemin.lastIndexOf(u'/', fin - 1) + 1;
    if (debutNom <= 0) return chemin;
    const QString dossier = chemin.left(debutNom);
    const QString nom = chemin.mid(debutNom);
    // What is kept of the folder around the ellipsis.
    const qsizetype reste = longueur - nom.size() - 1;
    if (reste < 2) return QStringLiteral("…/") + nom;
    qsizetype debut = reste - reste / 2;
    qsizetype finDossier = reste / 2;
    // Never half a character.
    if (dossier.at(debut - 1).isHighSurrogate()) --debut;
    if (dossier.at(dossier.size() - finDossier).isLowSurrogate()) --finDossier;
    return dossier.left(debut) + u'…' + dossier.right(finDossier) + nom;
}

} // namespace fondation
