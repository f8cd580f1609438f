#pragma once

#include "Cultures.h"

#include <QString>

namespace generateur {
struct ContexteGeneration;
}

namespace tableaux_cultures {

// What the crop blocks and sheets tell the user about values they leave blank.

// The study years beyond `derniere`, the last year `donnees` hold ("séries des cultures"):
// their cells stay blank. Told once per run for each kind of data.
void SignalerAnneesAuDela(const QString& donnees, int derniere, generateur::ContexteGeneration& contexte);

// The row of the table being written has a value that cannot be computed (a key that names
// nothing, a line beyond its file): its cells stay blank. Told once per row for a block of sheets
// (once per run outside sheets), naming the sheet where it first failed.
void SignalerLigneNonCalculee(EtatCultures& etat, generateur::ContexteGeneration& contexte);

} // namespace tableaux_cultures
