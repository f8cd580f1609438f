#pragma once

#include "Cultures.h"
#include "generator/ServicesCultures.h"

// The crop and livestock subsystem as generation runs see it: it keeps the crop and the
// animal-activity model being generated, which crop codes read.
class ServicesCulturesTableaux : public ServicesCultures {
public:
    void CommencerRun() override { etat = EtatCultures{}; }
    CultureCourante Culture(GenreCulture genre) const override;

    EtatCultures etat;
};
