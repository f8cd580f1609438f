#pragma once

#include <QChar>
#include <QString>
#include <cstddef>

namespace fondation {

// A letter or a digit of the codes' and RTF's syntax: ASCII only, since an accented letter or
// another script's digit ends a keyword there (QChar::isLetter would take "é").
constexpr bool EstLettre(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
constexpr bool EstLettre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool EstLettre(QChar c) {
    return EstLettre(c.unicode());
}
constexpr bool EstChiffre(char16_t c) {
    return c >= u'0' && c <= u'9';
}
constexpr bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool EstChiffre(QChar c) {
    return EstChiffre(c.unicode());
}

// Whether `texte` begins with `debut` (a literal) in any case, as QString::startsWith with
// Qt::CaseInsensitive answers; ASCII is compared here without Qt's case folding, which every code
// would pay for its prefixes.
template <std::size_t N> bool CommenceSansCasse(QStringView texte, const char16_t (&debut)[N]) {
    constexpr qsizetype n = N - 1;
    if (texte.size() < n) return false;
    const auto minuscule = [](char16_t x) {
        return x >= u'A' && x <= u'Z' ? static_cast<char16_t>(x + 32) : x;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texte[i].unicode();
        if (c >= 0x80 || debut[i] >= 0x80)
            return texte.startsWith(QStringView(debut, n), Qt::CaseInsensitive);
        if (minuscule(c) != minuscule(debut[i])) return false;
    }
    return true;
}

// `texte` between straight double quotes, as the messages quote a path or a value.
inline QString Guillemets(const QString& texte) {
    return u'"' + texte + u'"';
}

// The text without blanks at either end; other white space stays (Kalvo pads its texts with
// blanks).
QString SansBlancs(const QString& texte);
// Every occurrence of `recherche`, compared without regard to case, replaced; the scan resumes
// after each inserted replacement. An empty search text leaves the text as it is.
QString Remplacer(const QString& texte, const QString& recherche, const QString& remplacement);

} // namespace fondation
