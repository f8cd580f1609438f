#pragma once

#include <QString>

namespace fondation {

// A path shown in a message: at most `longueur` characters, cut in the middle of its folder so
// that the start of the folder and the whole name of the file stay readable. A name longer than
// that is kept whole after "…/".
QString CheminAbrege(const QString& chemin, qsizetype longueur = 50);

} // namespace fondation
