/*
 * Builds the notice object at the first call and returns it.
 */
#include "AvisGraphiques.h"

namespace modeles_graphiques_ui {

AvisGraphiques& AvisGraphiques::Instance() {
    static AvisGraphiques avis;
    return avis;
}

} // namespace modeles_graphiques_ui
