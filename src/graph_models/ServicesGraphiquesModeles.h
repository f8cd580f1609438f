#pragma once

#include "generator/ServicesGraphiques.h"

// The graph subsystem as generation runs see it: graph codes drawn into pictures.
class ServicesGraphiquesModeles : public ServicesGraphiques {
public:
    QString ImageGraphique(const QString& code, ContexteGeneration& contexte) override;
};
