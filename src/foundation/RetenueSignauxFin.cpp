// Apart from the rest of the signals' handling: the program's start links only this and the
// forced end (FinForcee.cpp).
#include "FinSurSignal.h"

namespace fondation {

sigset_t EnsembleSignauxFin() {
    sigset_t ensemble;
    sigemptyset(&ensemble);
    for (const int signal : SignauxFin)
        sigaddset(&ensemble, signal);
    return ensemble;
}

void RetenirSignauxFin() {
    const sigset_t ensemble = EnsembleSignauxFin();
    sigprocmask(SIG_BLOCK, &ensemble, nullptr);
}

} // namespace fondation
