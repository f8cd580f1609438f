#pragma once

#include "TableauxInvestissements.h"

namespace generateur {
struct ContexteGeneration;
}

namespace tableaux_invest {

// Totals line `numero` (1 to 6) under the PDE form's investments-financing table: the
// investments total, then the loans, grants and self-financing of study years 1 to `nbAnnees`
// from the case's IMMORES.DON and their sum. `variante` "a" leaves out the year cells. A value
// that cannot be read is blank, and so is the sum it enters; a missing or empty IMMORES.DON is
// told once per run. Empty for a number outside 1 to 6.
QString LigneTotalInvestFinancCerfa(const CadreTableau& cadre, int numero, const QString& variante,
                                    float totalInvest, int nbAnnees,
                                    generateur::ContexteGeneration& contexte);

} // namespace tableaux_invest
