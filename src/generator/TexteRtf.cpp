#include "TexteRtf.h"

#include "foundation/Codec1252.h"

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
    const char premier = Minuscule(motif[0]);
    const qsizetype dernier = texte.size() - motif.size();
    for (qsizetype i = std::max<qsizetype>(depuis, 0); i <= dernier; ++i) {
        if (Minuscule(texte[i]) != premier) continue;
        qsizetype k = 1;
        while (k < motif.size() && Minuscule(texte[i + k]) == Minuscule(motif[k]))
            ++k;
        if (k == motif.size()) return i;
    }
    return -1;
}

bool EstMotDeControle(QByteArrayView texte, qsizetype position, QByteArrayView mot, bool sansParametre) {
    if (position < 0 || position + mot.size() > texte.size() || texte.sliced(position, mot.size()) != mot)
        return false;
    const qsizetype apres = position + mot.size();
    if (apres >= texte.size()) return true;
    const char c = texte[apres];
    return !EstLettre(c) && !(sansParametre && ((c >= '0' && c <= '9') || c == '-'));
}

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
    return barres % 2 == 1;
}
