/*
 * Converts paths into the forms the program uses and checks or completes file names. The functions
 * share no state and work on the text alone, except CheminVersURL, which resolves a relative path
 * against the current directory.
 */
#include "Chemins.h"

#include "OutilsTexte.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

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
    // "C:\Docs\a.txt", already "C:/Docs/a.txt" here, becomes "/Docs/a.txt"; "C:a.txt" becomes the
    // relative "a.txt".
    if (resultat.size() >= 2 && resultat[1] == u':' && resultat[0].isLetter()) resultat.remove(0, 2);
    return resultat;
}

bool EstNomSimple(const QString& nom) {
    if (nom.trimmed().isEmpty() || nom == QStringLiteral(".")) return false;
    for (const QChar c : nom)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'\0') return false;
    // Two dots are refused anywhere in the name, so "a..b" is not simple either.
    return !nom.contains(QStringLiteral(".."));
}

// Unlike EstNomSimple, this lets an empty name or one with ":" through.
QString RefusNomDansLeDossier(const QString& nom, const QString& sujet) {
    if (nom.contains(u'/') || nom.contains(u'\\') || nom.contains(QStringLiteral("..")))
        return sujet + QStringLiteral(" ne peut contenir ni \"/\", ni \"\\\", ni \"..\".");
    // Tabs and line breaks are in Other_Control; the Unicode separators U+2028 and U+2029 have
    // categories of their own.
    const auto controle = [](QChar c) {
        const QChar::Category genre = c.category();
        return genre == QChar::Other_Control || genre == QChar::Separator_Line ||
               genre == QChar::Separator_Paragraph;
    };
    if (std::any_of(nom.begin(), nom.end(), controle))
        return sujet +
               QStringLiteral(" ne peut contenir ni retour à la ligne, ni tabulation, ni autre "
                              "caractère de contrôle : un nom de document s'écrit sur une seule ligne.");
    return QString();
}

QString FichierAvecExtension(const QString& choisi, const QString& extension) {
    if (choisi.isEmpty() || choisi.endsWith(u'/') || choisi.endsWith(u'\\')) return QString();
    // With ".pdf", "plan.PDF" stays as it is and "plan.doc" becomes "plan.doc.pdf".
    return choisi.endsWith(extension, Qt::CaseInsensitive) ? choisi : choisi + extension;
}

} // namespace fondation
