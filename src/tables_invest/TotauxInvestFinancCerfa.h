#pragma once

#include "TableauxInvestissements.h"

#include <optional>

struct ContexteGeneration;

// Totals line `numero` (1 to 6) under the PDE form's investments-financing table: the
// investments total, then the loans, grants and self-financing of each study year from the
// case's IMMORES.DON and their sum. `variante` "a" leaves out the year cells. Nothing when a
// value the line needs cannot be read.
std::optional<QString> LigneTotalInvestFinancCerfa(const CadreTableau& cadre, int numero,
                                                   const QString& variante, float totalInvest,
                                                   ContexteGeneration& contexte);
