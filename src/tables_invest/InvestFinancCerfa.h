#pragma once

#include "TableauxInvestissements.h"

#include <optional>

struct ContexteGeneration;

// The investments-financing table of the PDE form: each financing-plan line with its amount and
// the grants and loans attached to it, one column per study year, blank rows up to a page, then
// the totals lines. `variante` "a" leaves out the year columns and the blank rows. Nothing when
// the study has more years than the right edges can hold, or when a totals line fails.
std::optional<QString> TabInvestFinancCerfa(const CadreTableau& cadre, const QString& variante,
                                            ContexteGeneration& contexte, FichiersInvestissements& fichiers);
