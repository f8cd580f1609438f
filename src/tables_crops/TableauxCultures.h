#pragma once

#include "Cultures.h"

#include <QString>
#include <optional>

namespace generateur {
struct ContexteGeneration;
}

namespace tableaux_cultures {

// The annual crop block of row `numLigne` of the table being written: one row per crop of
// "cult.clt" up to the first of line type below 1, grouped by category (sale, forage, market
// garden); with the keyword "assolement" each category is followed by its subtotal row. Every
// row opens with `debutLigne`. A crop row that cannot be computed is left out and told once.
std::optional<QString> TableauCultures(int numLigne, const QString& debutLigne, EtatCultures& etat,
                                       generateur::ContexteGeneration& contexte);
// The subtotal row of category "vente", "fourr" or "marai", bold, its values the category's totals.
std::optional<QString> SousTotalCultures(int numLigne, const QString& categorie, const QString& debutLigne,
                                         generateur::ContexteGeneration& contexte);
// The cell style with its bold field (the fourth) set.
void FormatCelluleGras(QString& style);
// A value cell of a crop row: `code` is keyword + ":" + decimals, `annee` the year column. A
// series keyword reads the current crop (years 0 to 10), "totalvente", "totalfourr" and
// "totalmarai" the category totals, any other keyword 0. A year beyond the series (10) is blank,
// which the block tells. Nothing for decimals that are not a number.
std::optional<QString> ValeurLigneCulture(const QString& code, int annee, const EtatCultures& etat);

// The perennial crop block: one row per crop of "CltP.CpD" up to the first of line type below 1.
std::optional<QString> TableauCulturesPerennes(int numLigne, const QString& debutLigne, EtatCultures& etat,
                                               generateur::ContexteGeneration& contexte);
// A value cell of a perennial crop row: "assolemper" reads line 1 of the crop's data file (0 when
// it is missing); any other keyword 0. A year beyond the file's columns (13) is blank.
std::optional<QString> ValeurLigneCulturePerenne(const QString& code, int annee, const EtatCultures& etat,
                                                 generateur::ContexteGeneration& contexte);

} // namespace tableaux_cultures
