#pragma once

#include <QChar>
#include <QString>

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

// `texte` between straight double quotes, as the messages quote a path or a value.
inline QString Guillemets(const QString& texte) {
    return u'"' + texte + u'"';
}
