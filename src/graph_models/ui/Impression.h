#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <memory>

namespace modeles_graphiques_ui {

// The system's default printer, or why there is none to ask.
struct ImprimanteSysteme {
    // Null when the system has no printer, or when the printing module could not be loaded.
    std::unique_ptr<QPagedPaintDevice> imprimante;
    // Why the printing module could not be loaded, a French sentence naming its file; empty when it was.
    QString erreur;
};

// The default printer, from the printing module `module` (Qt's print support lies there, loaded by
// the first print, not with the windows).
ImprimanteSysteme ImprimanteParDefaut(const QString& module);

} // namespace modeles_graphiques_ui
