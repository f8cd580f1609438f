#include "Fondation.h"

EtatFondation& Fondation() {
    static EtatFondation etat;
    return etat;
}
