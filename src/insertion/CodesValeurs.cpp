#include "CodesValeurs.h"

QString CodeDonneeKalvo(const QString& cle, const ChoixValeur&) {
    return cle;
}
