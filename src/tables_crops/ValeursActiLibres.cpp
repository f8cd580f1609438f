#include "ValeursActiLibres.h"

std::optional<QString> LireValeurActiLibre(const QString&, int, EtatCultures&, ContexteGeneration&) {
    return QString();
}
