#pragma once

#include "foundation/ArbreCles.h"

namespace modeles_tableaux_ui {

// The trees the cell text dialog offers for a row's value cell, by row type (1 to 7): a copy of
// the master series tree for series rows, the catalogue of the generic tables for predefined
// rows, and the crop or activity values under an emptied root for the per-table series. Any
// other type gives the root alone.
fondation::ArbreCles ArbreValeursLigne(int typeLigne, const fondation::ArbreCles& maitre);

// The catalogue of the generic tables: the crop lines, the perennial crops, the fixed assets and
// loans, the premium summaries.
fondation::ArbreCles ArbreTableauxGeneriques();

} // namespace modeles_tableaux_ui
