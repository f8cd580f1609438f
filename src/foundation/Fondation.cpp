/*
 * Holds the one foundation state every caller shares, built on first call.
 */
#include "Fondation.h"

namespace fondation {

EtatFondation& Fondation() {
    static EtatFondation etat;
    return etat;
}

} // namespace fondation
