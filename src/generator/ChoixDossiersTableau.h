#pragma once

#include <cstdint>

namespace generateur {

// The choice of the case folders that a comparison table compares. The window that asks the
// user fills entries 1 to `nbDossiers` of RepDossier and NomDossier, may change the number of
// folders, and sets `nbDossiersMemes` when the same folders are to serve the following tables
// that compare as many (0 otherwise). False when the choice was given up rather than made (the
// program ends meanwhile): the run stops there, writing nothing and opening nothing.
class ChoixDossiersTableau {
public:
    virtual ~ChoixDossiersTableau() = default;
    virtual bool ChoisirDossiers(std::int16_t& nbDossiers, int& nbDossiersMemes) = 0;
};

// Command line and tests: the folders already in the case selection are compared; no window.
class DossiersTableauSelectionnes : public ChoixDossiersTableau {
public:
    bool ChoisirDossiers(std::int16_t&, int&) override { return true; }
};

} // namespace generateur
