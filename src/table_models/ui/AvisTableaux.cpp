#include "AvisTableaux.h"

AvisTableaux& AvisTableaux::Instance() {
    static AvisTableaux avis;
    return avis;
}
