/*
 * Creates the program's single table notice on first use.
 */
#include "AvisTableaux.h"

namespace modeles_tableaux_ui {

AvisTableaux& AvisTableaux::Instance() {
    static AvisTableaux avis;
    return avis;
}

} // namespace modeles_tableaux_ui
