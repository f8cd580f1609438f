#include "Chemins.h"

#include "OutilsTexte.h"

#include <QFileInfo>
#include <QUrl>

namespace fondation {

QString AjouterAntislash(const QString& chemin) {
    QString resultat = SansBlancs(chemin);
    if (!resultat.endsWith(u'/')) resultat += u'/';
    return resultat;
}

QString CheminVersURL(const QString& chemin) {
    // A URL built by the URL class escapes "#", "%" and "?" too, so no path is misread.
    return QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

QString CheminDepuisWindows(const QString& chemin) {
    QString resultat = chemin;
    resultat.replace(u'\\', u'/');
    if (resultat.size() >= 2 && resultat[1] == u':' && resultat[0].isLetter()) resultat.remove(0, 2);
    return resultat;
}

bool EstNomSimple(const QString& nom) {
    if (nom.trimmed().isEmpty() || nom == QStringLiteral(".")) return false;
    for (const QChar c : nom)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'\0') return false;
    return !nom.contains(QStringLiteral(".."));
}

} // namespace fondation
