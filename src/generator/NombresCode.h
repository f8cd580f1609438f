#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// Numbers written inside codes: whole numbers, blanks around them allowed, nothing else. A text
// that is not one, or too large for the type, gives nothing.

inline std::optional<int> Entier16(QStringView texte) {
    bool ok = false;
    const short valeur = texte.trimmed().toShort(&ok);
    return ok ? std::optional<int>(valeur) : std::nullopt;
}

inline std::optional<int> Entier32(QStringView texte) {
    bool ok = false;
    const int valeur = texte.trimmed().toInt(&ok);
    return ok ? std::optional<int>(valeur) : std::nullopt;
}
