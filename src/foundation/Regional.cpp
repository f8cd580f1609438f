/*
 * Turns numbers and dates into French text and reads such text back, without consulting the
 * system's locale. The two decimal formatters take their digits from a double or from a count of
 * units, and both leave sign, grouping and comma to AssemblerNombre. TexteSimple and
 * AjouterTexteSimple share CaracteresTexteSimple, which works in a buffer that its caller owns.
 * LireNombre reduces its text to the point form and passes it to LireNombrePoint. Unusable text
 * gives an empty optional or an invalid date.
 */
#include "Regional.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace fondation {

namespace {

bool ChiffreNonNul(QChar c) {
    return c >= u'1' && c <= u'9';
}

// A number from its parts: its integer digits grouped by thousands when asked, the decimal
// comma and the decimals when it has some; the sign only when a digit is not zero ("-0,00"
// reads as zero).
QString AssemblerNombre(bool negatif, QStringView entiere, std::optional<QStringView> fraction,
                        bool grouper) {
    const bool signe =
        negatif && (std::any_of(entiere.begin(), entiere.end(), ChiffreNonNul) ||
                    (fraction && std::any_of(fraction->begin(), fraction->end(), ChiffreNonNul)));
    const qsizetype n = entiere.size();
    // The length must be exact because the string starts uninitialised: any character written
    // below has to be counted here. For 1234567, n is 7 and (7 - 1) / 3 gives 2 separators.
    const qsizetype separateurs = grouper && n > 0 ? (n - 1) / 3 : 0;
    QString resultat(qsizetype(signe) + n + separateurs + (fraction ? 1 + fraction->size() : 0),
                     Qt::Uninitialized);
    QChar* sortie = resultat.data();
    if (signe) *sortie++ = u'-';
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes where a multiple of three digits remains: with 7 digits, before i = 1
        // and i = 4, hence 1 234 567.
        if (grouper && i > 0 && (n - i) % 3 == 0) *sortie++ = SeparateurMilliers;
        *sortie++ = entiere[i];
    }
    if (fraction) {
        *sortie++ = SeparateurDecimal;
        for (const QChar c : *fraction)
            *sortie++ = c;
    }
    return resultat;
}

} // namespace

QString FormaterDecimal(double valeur, int decimales, bool grouper) {
    // NaN and the infinities have no digits to group and are written as "0".
    if (!std::isfinite(valeur)) return QStringLiteral("0");
    decimales = std::clamp(decimales, 0, 15);
    // QString::number rounds and writes a point in any locale; with 0 decimals there is no point,
    // and the number is assembled without a fraction.
    const QString texte = QString::number(valeur, 'f', decimales);
    QStringView chiffres(texte);
    const bool negatif = chiffres.startsWith(u'-');
    if (negatif) chiffres = chiffres.sliced(1);
    const qsizetype point = chiffres.indexOf(u'.');
    if (point < 0) return AssemblerNombre(negatif, chiffres, std::nullopt, grouper);
    return AssemblerNombre(negatif, chiffres.first(point), chiffres.sliced(point + 1), grouper);
}

QString FormaterDecimalExact(long long unites, int decimales, bool grouper) {
    decimales = std::clamp(decimales, 0, 15);
    char tampon[48];
    // The 16 places in front are for leading zeros: with at most 15 decimals and at least one
    // digit from to_chars, 15 zeros are the most that can be needed. The 32 places after hold any
    // 64-bit value.
    char* debut = tampon + 16;
    // The magnitude is taken in unsigned arithmetic, since the smallest long long has no positive
    // counterpart.
    const auto conversion = std::to_chars(debut, tampon + sizeof tampon,
                                          unites < 0 ? 0ULL - static_cast<unsigned long long>(unites)
                                                     : static_cast<unsigned long long>(unites));
    // At least one digit before the comma.
    while (conversion.ptr - debut <= decimales)
        *--debut = '0';
    // 5 units with 2 decimals are "005" by now; the split into "0" and "05" gives "0,05".
    const qsizetype n = conversion.ptr - debut;
    char16_t chiffres[48];
    for (qsizetype i = 0; i < n; ++i)
        chiffres[i] = static_cast<char16_t>(debut[i]);
    const QStringView vue(chiffres, n);
    if (decimales == 0) return AssemblerNombre(unites < 0, vue, std::nullopt, grouper);
    return AssemblerNombre(unites < 0, vue.first(n - decimales), vue.last(decimales), grouper);
}

namespace {

// The characters of TexteSimple, written in `tampon` unless they are a constant.
std::string_view CaracteresTexteSimple(float valeur, char (&tampon)[64]) {
    if (std::isnan(valeur)) return "NaN";
    if (std::isinf(valeur)) return valeur < 0 ? "-Infini" : "Infini";
    // Whole values below 10^7 (most totals) are their digits: the general conversion is slow.
    if (valeur == std::trunc(valeur) && std::fabs(valeur) < 1e7f && !(valeur == 0 && std::signbit(valeur))) {
        // Negative zero is kept out of this branch because an integer would lose its sign; the
        // general conversion writes "-0".
        const auto entier = std::to_chars(tampon, tampon + sizeof tampon, static_cast<long>(valeur));
        return std::string_view(tampon, static_cast<std::size_t>(entier.ptr - tampon));
    }
    // Not printf: it follows the process locale, which the application takes from the user's.
    const auto conversion = std::to_chars(tampon, tampon + sizeof tampon, static_cast<double>(valeur),
                                          std::chars_format::general, 7);
    char* fin = conversion.ptr;
    // "1.234568e+07": keep two exponent digits and write the "E", as the default conversion does;
    // the mantissa loses its trailing zeros.
    char* e = std::find(tampon, fin, 'e');
    // 12345678 arrives as "1.234568e+07" and leaves as "1,234568E+07". Without an exponent, e
    // equals fin and the final copy moves nothing.
    char* finMantisse = e;
    if (std::find(tampon, e, '.') != e) {
        while (finMantisse[-1] == '0')
            --finMantisse;
        if (finMantisse[-1] == '.') --finMantisse;
    }
    std::replace(tampon, finMantisse, '.', ',');
    if (e != fin) *e = 'E';
    fin = std::copy(e, fin, finMantisse);
    return std::string_view(tampon, static_cast<std::size_t>(fin - tampon));
}

} // namespace

QString TexteSimple(float valeur) {
    char tampon[64];
    const std::string_view texte = CaracteresTexteSimple(valeur, tampon);
    return QString::fromLatin1(texte.data(), static_cast<qsizetype>(texte.size()));
}

void AjouterTexteSimple(QString& texte, float valeur) {
    char tampon[64];
    const std::string_view caracteres = CaracteresTexteSimple(valeur, tampon);
    texte += QLatin1String(caracteres.data(), static_cast<qsizetype>(caracteres.size()));
}

std::optional<double> LireNombrePoint(QStringView texte) {
    // QString's reader is slow; the plain forms that every table cell goes through are read
    // here, to the same correctly rounded value, and any other form is left to it.
    char tampon[64];
    const qsizetype n = texte.size();
    if (n > 0 && n < qsizetype(sizeof tampon)) {
        // [sign] digits [. digits] [E [sign] digits]
        qsizetype i = 0;
        std::uint64_t mantisse = 0;
        int chiffresMantisse = 0;
        int decimales = 0;
        bool chiffreNonNul = false;
        auto chiffres = [&](bool deMantisse, bool apresPoint) {
            const qsizetype debut = i;
            for (; i < n && texte[i] >= u'0' && texte[i] <= u'9'; ++i) {
                const char c = static_cast<char>(texte[i].unicode());
                tampon[i] = c;
                if (!deMantisse) continue;
                if (c != '0') chiffreNonNul = true;
                // Digits after the fifteenth are counted but not added; a count above 15 sends the
                // number to from_chars, so the shortened mantissa is not used.
                if (++chiffresMantisse <= 15) mantisse = mantisse * 10 + static_cast<unsigned>(c - '0');
                if (apresPoint) ++decimales;
            }
            return i > debut;
        };
        const bool negatif = texte[0] == u'-';
        if (negatif || texte[0] == u'+') ++i;
        // The sign stays outside what from_chars reads, as it refuses a leading "+"; a minus is
        // applied to the result.
        const qsizetype debutNombre = i;
        bool simple = chiffres(true, false);
        if (simple && i < n && texte[i] == u'.') {
            tampon[i++] = '.';
            simple = chiffres(true, true);
        }
        bool exposant = false;
        if (simple && i < n && (texte[i] == u'e' || texte[i] == u'E')) {
            exposant = true;
            tampon[i++] = 'e';
            if (i < n && (texte[i] == u'-' || texte[i] == u'+')) {
                tampon[i] = static_cast<char>(texte[i].unicode());
                ++i;
            }
            simple = chiffres(false, false);
        }
        if (simple && i == n) {
            // Up to 15 digits and no exponent: the digits and the power of ten are exact, and one
            // division rounds their quotient correctly.
            static constexpr double puissances[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            if (!exposant && chiffresMantisse <= 15) {
                // "-12.50" gives mantisse 1250 and decimales 2: 1250 / 100 = 12.5, then the sign.
                // The index stays within the table, since each decimal also counts as a mantissa
                // digit.
                const double valeur = static_cast<double>(mantisse) / puissances[decimales];
                return negatif ? -valeur : valeur;
            }
            double valeur = 0;
            const auto [fin, erreur] = std::from_chars(tampon + debutNombre, tampon + n, valeur);
            // A value out of range, or a non-zero one that reads as zero, is the slow reader's.
            if (erreur == std::errc() && fin == tampon + n && std::isfinite(valeur) &&
                (valeur != 0 || !chiffreNonNul))
                return negatif ? -valeur : valeur;
        }
    }
    bool ok = false;
    const double valeur = texte.toDouble(&ok);
    if (!ok) return std::nullopt;
    return valeur;
}

std::optional<double> LireNombre(QStringView texte) {
    QVarLengthArray<QChar, 64> propre;
    for (const QChar c : texte) {
        // Blanks are dropped wherever they stand, with no check for groups of three: "1 234,5"
        // becomes "1234.5", and "1 2" reads as 12.
        if (c == u' ' || c == SeparateurMilliers || c == u'\u202F') continue;
        propre.append((c == u',') ? QChar(u'.') : c);
    }
    if (propre.isEmpty()) return std::nullopt;
    const std::optional<double> valeur = LireNombrePoint(QStringView(propre.data(), propre.size()));
    // LireNombrePoint lets "inf" and "nan" through; here they count as no number.
    if (!valeur || !std::isfinite(*valeur)) return std::nullopt;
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
    // toInt would accept a sign or a blank around the digits; this test refuses both, so "1/
    // 2/2024" is not a date.
    for (const QStringView partie : parties)
        if (partie.isEmpty() ||
            !std::all_of(partie.begin(), partie.end(), [](QChar c) { return c.isDigit(); }))
            return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    const int jour = parties[0].toInt(&ok1);
    const int mois = parties[1].toInt(&ok2);
    const int annee = parties[2].toInt(&ok3);
    // The year needs exactly four characters, so 1/2/24 is refused. A day that does not exist,
    // such as 31/02/2024, passes here and comes out as an invalid QDate.
    if (!ok1 || !ok2 || !ok3 || parties[2].size() != 4) return {};
    return QDate(annee, mois, jour);
}

// The list is built once, on the first call; the range test comes before the access because mois -
// 1 must be 0 to 11.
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

} // namespace fondation
