#pragma once

#include "Cultures.h"

#include <QString>
#include <optional>

struct ContexteGeneration;

// The text of one value cell of an "ALani" row: `code` is "@" + line number, optionally ":" and
// the decimals; `colonne` the cell's column (0 to 13) of that line of the current model's data
// file. A missing data file is told once per file and run (`etat` keeps which) and reads 0.
// Nothing when the code cannot be read (the row is then left out).
std::optional<QString> LireValeurActiLibre(const QString& code, int colonne, EtatCultures& etat,
                                           ContexteGeneration& contexte);
