// Apart from the other display helpers: reading a colour's parts takes Qt's graphical library, which
// a command-line run loads only when it draws.
#include "OutilsAffichage.h"

namespace fondation {

QColor CouleurWindows(std::uint32_t bbggrr) {
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF));
}

std::uint32_t ValeurWindows(const QColor& couleur) {
    return static_cast<std::uint32_t>(couleur.red()) | static_cast<std::uint32_t>(couleur.green()) << 8 |
           static_cast<std::uint32_t>(couleur.blue()) << 16;
}

} // namespace fondation
