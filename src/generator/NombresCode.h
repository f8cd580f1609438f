#pragma once

#include <QStringView>
#include <cstdint>
#include <limits>
#include <optional>

namespace generateur {

// Numbers written inside codes: whole numbers, blanks around them allowed, nothing else. A text
// that is not one, or too large for the type, gives nothing.

// "[sign]digits" is read here, QString's slower reader taking any other form: every cell of a
// table reads several of these.
template <typename T> std::optional<int> EntierCode(QStringView texte) {
    const QStringView t = texte.trimmed();
    qsizetype i = !t.isEmpty() && (t[0] == u'-' || t[0] == u'+') ? 1 : 0;
    const bool negatif = i == 1 && t[0] == u'-';
    if (t.size() > i && t.size() - i <= 9) {
        long long valeur = 0;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
            valeur = valeur * 10 + (t[i].unicode() - u'0');
        if (negatif) valeur = -valeur;
        if (i == t.size() && valeur >= std::numeric_limits<T>::min() &&
            valeur <= std::numeric_limits<T>::max())
            return static_cast<int>(valeur);
    }
    bool ok = false;
    int valeur = 0;
    if constexpr (sizeof(T) == 2)
        valeur = t.toShort(&ok);
    else
        valeur = t.toInt(&ok);
    return ok ? std::optional<int>(valeur) : std::nullopt;
}

inline std::optional<int> Entier16(QStringView texte) {
    return EntierCode<std::int16_t>(texte);
}

inline std::optional<int> Entier32(QStringView texte) {
    return EntierCode<std::int32_t>(texte);
}

} // namespace generateur
