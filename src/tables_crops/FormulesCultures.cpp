#include "FormulesCultures.h"

std::optional<QString> ValeurCodeCulture(const QString&, int, const QString&, const EtatCultures&,
                                         ContexteGeneration&) {
    return QString();
}
