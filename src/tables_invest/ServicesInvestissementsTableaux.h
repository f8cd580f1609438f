#pragma once

#include "FichiersInvestissements.h"
#include "generator/ServicesInvestissements.h"

namespace tableaux_invest {

// The investment and financing subsystem as generation runs see it: the predefined "imemp"
// tables and the value cells of investment rows. The record files are read again before each
// table.
class ServicesInvestissementsTableaux : public generateur::ServicesInvestissements {
public:
    std::optional<QString> TableauImmoEmpr(int numLigne, const QString& debutLigne,
                                           generateur::ContexteGeneration& contexte) override;
    std::optional<QString> ValeurCelluleInvest(const QString& code, int colonne,
                                               generateur::ContexteGeneration& contexte) override;

    FichiersInvestissements fichiers;
    // The asset of the investments list row being written; kept after the table.
    int IndiceInvestCourant = 0;
};

} // namespace tableaux_invest
