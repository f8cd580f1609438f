#pragma once

#include "TableauxInvestissements.h"

namespace generateur {
struct ContexteGeneration;
}

namespace tableaux_invest {

// The financing plan of the PDE form: the plan lines with their loans and grants, blank rows
// filling a page of 27 lines, then the recap rows of the study's five years.
QString TabPlanFinancementCerfa(const CadreTableau& cadre, generateur::ContexteGeneration& contexte,
                                FichiersInvestissements& fichiers);

// Recap row `numero` (1 to 8) under the plan, from the case's IMMORES.DON and PDE.DON.
QString LigneRecapPlanFinancement(const CadreTableau& cadre, int numero,
                                  generateur::ContexteGeneration& contexte);

} // namespace tableaux_invest
