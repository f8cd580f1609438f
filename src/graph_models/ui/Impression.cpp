/*
 * Loads the named printing module on request and asks its entry point for the default printer,
 * passing on the loader's error otherwise.
 */
#include "Impression.h"

#include "foundation/Modules.h"

namespace modeles_graphiques_ui {

ImprimanteSysteme ImprimanteParDefaut(const QString& module) {
    using EntreeImpression = QPagedPaintDevice* (*)();
    const fondation::ModuleCharge charge =
        fondation::ChargerModule(module, fondation::EntreeModuleImpression,
                                 {QStringLiteral("de l'impression de Quiltar"),
                                  QStringLiteral("le module d'impression de Quiltar"), QString()});
    if (!charge.entree) return {nullptr, charge.erreur};
    // A null printer with an empty error means the system has none.
    return {std::unique_ptr<QPagedPaintDevice>(reinterpret_cast<EntreeImpression>(charge.entree)()),
            QString()};
}

} // namespace modeles_graphiques_ui
