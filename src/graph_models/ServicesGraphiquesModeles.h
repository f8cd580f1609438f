#pragma once

#include "generator/ServicesGraphiques.h"

#include <random>

// The graph subsystem as generation runs see it: graph codes drawn into pictures.
class ServicesGraphiquesModeles : public ServicesGraphiques {
public:
    QImage ImageGraphique(const QString& code, ContexteGeneration& contexte) override;

private:
    // Colours of black series in documents: the runs' own generator, not the editor's.
    std::mt19937 hasard_;
};
