#include "AvisGraphiques.h"

AvisGraphiques& AvisGraphiques::Instance() {
    static AvisGraphiques avis;
    return avis;
}
