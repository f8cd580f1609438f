#pragma once

#include "TableauxInvestissements.h"

#include <optional>

namespace generateur {
struct ContexteGeneration;
}

namespace tableaux_invest {

// The loans table of the PDE form: three header rows, one row per loan with its yearly
// annuities and interest over the study years, and a "TOTAL GENERAL" row. `pretsJA` keeps the
// young farmer's loans only. A study of more years than the row can hold shows its first ones,
// which is told. Nothing for a negative count of years.
std::optional<QString> TabEmpruntsCerfa(const CadreTableau& cadre, bool pretsJA,
                                        generateur::ContexteGeneration& contexte,
                                        FichiersInvestissements& fichiers);

} // namespace tableaux_invest
