#pragma once

#include "generator/ChoixDossiersTableau.h"

namespace documents_ui {

// The interactive program's choice of the case folders of a comparison table: the open-document
// window in its comparison layout, shown modal. The program's end on a signal gives the choice up.
class ChoixDossiersFenetre : public generateur::ChoixDossiersTableau {
public:
    bool ChoisirDossiers(std::int16_t& nbDossiers, int& nbDossiersMemes) override;
};

} // namespace documents_ui
