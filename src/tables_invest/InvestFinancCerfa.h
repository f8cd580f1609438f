#pragma once

#include "TableauxInvestissements.h"

#include <optional>

namespace generateur {
struct ContexteGeneration;
}

namespace tableaux_invest {

// The investments-financing table of the PDE form: each financing-plan line with its amount and
// the grants and loans attached to it, one column per study year, blank rows up to a page, then
// the totals lines. `variante` "a" leaves out the year columns and the blank rows. A study of more
// years than the totals can read shows its first ones, which is told. Nothing
// for a negative count of years.
std::optional<QString> TabInvestFinancCerfa(const CadreTableau& cadre, const QString& variante,
                                            generateur::ContexteGeneration& contexte,
                                            FichiersInvestissements& fichiers);

} // namespace tableaux_invest
