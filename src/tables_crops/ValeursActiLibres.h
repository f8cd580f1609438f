#pragma once

#include "Cultures.h"

#include <QString>
#include <optional>

namespace generateur {
struct ContexteGeneration;
}

namespace tableaux_cultures {

// The text of one value cell of an "ALani" row: `code` is "@" + line number, optionally ":" and
// the decimals; `colonne` the cell's column (0 to 13) of that line of the current model's data
// file. A missing data file is told once per file and run (`etat` keeps which) and reads 0.
// Years beyond column 13 are blank and told once per run. Nothing when the code cannot be read.
std::optional<QString> LireValeurActiLibre(const QString& code, int colonne, EtatCultures& etat,
                                           generateur::ContexteGeneration& contexte);

} // namespace tableaux_cultures
