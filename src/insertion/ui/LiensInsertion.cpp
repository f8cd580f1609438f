/*
 * Pairs the drivers given by the generator's windows with the caller's messages.
 */
#include "LiensInsertion.h"

#include "generator/ui/GenerationFenetres.h"

namespace insertion_ui {

insertion::LiaisonInsertion LiaisonFenetres(fondation::Messages& messages) {
    return {generateur_ui::PilotesFenetres(), messages};
}

} // namespace insertion_ui
