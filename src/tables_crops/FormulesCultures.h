#pragma once

#include "Cultures.h"

#include <QString>
#include <optional>

namespace generateur {
struct ContexteGeneration;
}

namespace tableaux_cultures {

// The text of one value cell of a crop series row: `code` is the crop value key and its decimals
// ("@17x22/1:2"), `colonne` the cell's year column (0 to 13), `racine` "cult" for the annual
// crop of `etat`, "cltp" for its perennial crop. The crop's data files are read through the
// run's data files. Years beyond column 13 are blank and told once per run. Nothing when the key
// cannot be evaluated.
std::optional<QString> ValeurCodeCulture(const QString& code, int colonne, const QString& racine,
                                         const EtatCultures& etat, generateur::ContexteGeneration& contexte);

} // namespace tableaux_cultures
