#pragma once

#include "generator/ContexteGeneration.h"
#include "generator/Dessin.h"
#include "tables_crops/ServicesCulturesTableaux.h"
#include "tables_invest/ServicesInvestissementsTableaux.h"

namespace programme {

// The program's subsystems that generation runs hand codes to, wired once.
class ServicesProgramme {
public:
    generateur::ServicesGeneration Services() {
        return {.cultures = &cultures_, .investissements = &investissements_, .graphiques = &graphiques_};
    }

private:
    tableaux_cultures::ServicesCulturesTableaux cultures_;
    tableaux_invest::ServicesInvestissementsTableaux investissements_;
    // Drawn by the drawing, which a command-line run loads at its first graph.
    generateur::ServicesGraphiquesDessin graphiques_;
};

} // namespace programme
