#pragma once

#include "generator/ContexteGeneration.h"
#include "graph_models/ServicesGraphiquesModeles.h"
#include "tables_crops/ServicesCulturesTableaux.h"

// The program's subsystems that generation runs hand codes to, wired once.
class ServicesProgramme {
public:
    // Investment tables have no subsystem yet: their rows write nothing.
    ServicesGeneration Services() { return {.cultures = &cultures_, .graphiques = &graphiques_}; }

private:
    ServicesCulturesTableaux cultures_;
    ServicesGraphiquesModeles graphiques_;
};
