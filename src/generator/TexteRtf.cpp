/*
 * Turns plain text into RTF and searches RTF bytes for markers and control words. Escaping works
 * on a QString and yields ASCII only; the searches take byte views. The functions share no state,
 * so no order of calls is needed. Letter case is folded for ASCII alone, so accented bytes must
 * match exactly.
 */
#include "TexteRtf.h"

#include "foundation/Codec1252.h"

#include <cstring>

namespace {

char Minuscule(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool EstLettre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

QString EchapperRtf(const QString& texte) {
    static const char16_t hex[] = u"0123456789abcdef";
    QString resultat;
    resultat.reserve(texte.size() + 8);
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            resultat += u'\\';
            resultat += c;
        } else if (u < 0x80) {
            resultat += c;
        } else if (const int o = OctetAnsi(u); o >= 0) {
            resultat += QStringLiteral("\\'");
            resultat += QChar(hex[o >> 4]);
            resultat += QChar(hex[o & 15]);
        } else {
            resultat += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
        }
    }
    return resultat;
}

qsizetype ChercherSansCasse(QByteArrayView texte, QByteArrayView motif, qsizetype depuis) {
    if (motif.isEmpty()) return depuis <= texte.size() ? depuis : -1;
    const qsizetype dernier = texte.size() - motif.size();
    qsizetype i = std::max<qsizetype>(depuis, 0);
    // Also stops a pattern longer than the text, where dernier is negative; past this point the
    // memchr length is at least 1.
    if (i > dernier) return -1;
    const char* const octets = texte.data();
    const char premier = Minuscule(motif[0]);
    const char premierMajuscule =
        premier >= 'a' && premier <= 'z' ? static_cast<char>(premier - 32) : premier;
    while (i <= dernier) {
        // The first character is looked for with memchr: the markers looked for begin with
        // characters that are rare in a model ('#'), so most of the text is skipped at once.
        const char* trouve;
        if (premier == premierMajuscule) {
            trouve = static_cast<const char*>(std::memchr(octets + i, premier, dernier - i + 1));
        } else {
            trouve = nullptr;
            for (qsizetype j = i; j <= dernier; ++j)
                if (octets[j] == premier || octets[j] == premierMajuscule) {
                    trouve = octets + j;
                    break;
                }
        }
        if (!trouve) return -1;
        i = trouve - octets;
        qsizetype k = 1;
        while (k < motif.size() && Minuscule(octets[i + k]) == Minuscule(motif[k]))
            ++k;
        if (k == motif.size()) return i;
        ++i;
    }
    return -1;
}

bool EstMotDeControle(QByteArrayView texte, qsizetype position, QByteArrayView mot, bool sansParametre) {
    if (position < 0 || position + mot.size() > texte.size() || texte.sliced(position, mot.size()) != mot)
        return false;
    const qsizetype apres = position + mot.size();
    if (apres >= texte.size()) return true;
    const char c = texte[apres];
    // A letter here means a longer word: \b does not match the start of \bin. With sansParametre,
    // \b0 is refused too.
    return !EstLettre(c) && !(sansParametre && ((c >= '0' && c <= '9') || c == '-'));
}

// Reads backwards over an optional number, the letters, then the backslash: \li-20 is accepted,
// while \'e9 is not, a quote standing before its letter.
bool FinitParMotDeControle(QByteArrayView texte) {
    qsizetype i = texte.size();
    while (i > 0 && texte[i - 1] >= '0' && texte[i - 1] <= '9')
        --i;
    if (i > 0 && i < texte.size() && texte[i - 1] == '-') --i;
    const qsizetype finLettres = i;
    while (i > 0 && EstLettre(texte[i - 1]))
        --i;
    if (i == finLettres || i == 0 || texte[i - 1] != '\\') return false;
    qsizetype barres = 1;
    while (i - barres > 0 && texte[i - barres - 1] == '\\')
        ++barres;
    // An even run is only escaped backslashes before plain text: \\par ends in text, \\\par in a
    // control word.
    return barres % 2 == 1;
}
