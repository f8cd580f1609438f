#include "Regional.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

QString GrouperMilliers(QStringView chiffres) {
    QString resultat;
    resultat.reserve(chiffres.size() + chiffres.size() / 3);
    const qsizetype n = chiffres.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) resultat += SeparateurMilliers;
        resultat += chiffres[i];
    }
    return resultat;
}

} // namespace

QString FormaterDecimal(double valeur, int decimales, bool grouper) {
    if (!std::isfinite(valeur)) return QStringLiteral("0");
    decimales = std::clamp(decimales, 0, 15);
    QString texte = QString::number(valeur, 'f', decimales);
    bool negatif = texte.startsWith(u'-');
    if (negatif) texte.remove(0, 1);
    const qsizetype point = texte.indexOf(u'.');
    QStringView entiere = QStringView(texte).left(point < 0 ? texte.size() : point);
    QString resultat = grouper ? GrouperMilliers(entiere) : entiere.toString();
    if (point >= 0) {
        resultat += SeparateurDecimal;
        resultat += QStringView(texte).mid(point + 1);
    }
    // "-0,00" reads as zero.
    if (negatif &&
        std::any_of(resultat.cbegin(), resultat.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        resultat.prepend(u'-');
    return resultat;
}

QString TexteSimple(float valeur) {
    if (std::isnan(valeur)) return QStringLiteral("NaN");
    if (std::isinf(valeur)) return valeur < 0 ? QStringLiteral("-Infini") : QStringLiteral("Infini");
    // Not printf: it follows the process locale, which the application takes from the user's.
    char tampon[64];
    const auto conversion = std::to_chars(tampon, tampon + sizeof tampon, static_cast<double>(valeur),
                                          std::chars_format::general, 7);
    QString texte = QString::fromLatin1(tampon, conversion.ptr - tampon).toUpper();
    // "1.234568E+07": keep two exponent digits, as the default conversion writes them.
    QString mantisse = texte;
    QString exposant;
    if (const qsizetype e = texte.indexOf(u'E'); e >= 0) {
        mantisse = texte.left(e);
        exposant = texte.mid(e);
    }
    if (mantisse.contains(u'.')) {
        while (mantisse.endsWith(u'0'))
            mantisse.chop(1);
        if (mantisse.endsWith(u'.')) mantisse.chop(1);
    }
    mantisse.replace(u'.', SeparateurDecimal);
    return mantisse + exposant;
}

std::optional<double> LireNombre(QStringView texte) {
    QString propre;
    propre.reserve(texte.size());
    for (const QChar c : texte) {
        if (c == u' ' || c == SeparateurMilliers || c == u'\u202F') continue;
        propre += (c == u',') ? QChar(u'.') : c;
    }
    if (propre.isEmpty()) return std::nullopt;
    bool ok = false;
    const double valeur = propre.toDouble(&ok);
    if (!ok || !std::isfinite(valeur)) return std::nullopt;
    return valeur;
}

QString FormaterDate(const QDate& date) {
    if (!date.isValid()) return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QChar(u'0'))
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.year(), 4, 10, QChar(u'0'));
}

QDate LireDate(QStringView texte) {
    const QList<QStringView> parties = texte.trimmed().split(u'/');
    if (parties.size() != 3) return {};
    for (const QStringView partie : parties)
        if (partie.isEmpty() ||
            !std::all_of(partie.begin(), partie.end(), [](QChar c) { return c.isDigit(); }))
            return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    const int jour = parties[0].toInt(&ok1);
    const int mois = parties[1].toInt(&ok2);
    const int annee = parties[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || parties[2].size() != 4) return {};
    return QDate(annee, mois, jour);
}

QString NomMois(int mois) {
    static const QStringList noms = {
        QStringLiteral("janvier"), QStringLiteral("février"),  QStringLiteral("mars"),
        QStringLiteral("avril"),   QStringLiteral("mai"),      QStringLiteral("juin"),
        QStringLiteral("juillet"), QStringLiteral("août"),     QStringLiteral("septembre"),
        QStringLiteral("octobre"), QStringLiteral("novembre"), QStringLiteral("décembre")};
    return (mois >= 1 && mois <= 12) ? noms[mois - 1] : QString();
}

QString NomJour(int jour) {
    static const QStringList noms = {QStringLiteral("lundi"),    QStringLiteral("mardi"),
                                     QStringLiteral("mercredi"), QStringLiteral("jeudi"),
                                     QStringLiteral("vendredi"), QStringLiteral("samedi"),
                                     QStringLiteral("dimanche")};
    return (jour >= 1 && jour <= 7) ? noms[jour - 1] : QString();
}
