#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the dispatcher hands over to the other subsystems: tables, crop and activity sheets,
// graphs, formulas, and the completion of the model's font and colour tables. Each subsystem
// overrides its own part; what is not there yet gives nothing.
class ServicesCodes {
public:
    virtual ~ServicesCodes() = default;

    virtual QString FichesCultures(const QString&) { return {}; }
    virtual QString GenererTabActiLibres(const QString&) { return {}; }
    virtual QString ConstruireTableau(const QString&) { return {}; }
    // The RTF picture of a graph code (without "gph(" and ")").
    virtual QString GraphiqueEnRtf(const QString&) { return {}; }
    virtual std::optional<QString> CalculerFormule(const QString&, int) { return QString(); }
    // Complete the model's font or colour table when the piece holds it; true once done.
    virtual bool CompleterTableFontes(QByteArray&) { return false; }
    virtual bool CompleterTableCouleurs(QByteArray&) { return false; }
};
