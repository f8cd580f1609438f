#include "AvisFondation.h"

AvisFondation& AvisFondation::Instance() {
    static AvisFondation avis;
    return avis;
}
