/*
 * Creates the program's single change notice on the first call.
 */
#include "AvisFondation.h"

namespace fondation_ui {

AvisFondation& AvisFondation::Instance() {
    static AvisFondation avis;
    return avis;
}

} // namespace fondation_ui
