#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the dispatcher hands over to the other kinds of code: general-information fields and
// Kalvo data, tables, crop and activity sheets, graphs, formulas, and the completion of the
// model's font and colour tables. Each subsystem overrides its own part; what is not there
// yet gives nothing.
class ServicesCodes {
public:
    virtual ~ServicesCodes() = default;

    // The value of a general-information keyword; nothing when the code is not one.
    virtual std::optional<QString> ChampInformation(const QString&) { return std::nullopt; }
    // What the explain mode says of a general-information keyword.
    virtual QString DescriptionChamp(const QString&) { return {}; }
    // An organisation field ("ORGA..." code).
    virtual std::optional<QString> ChampOrganisme(const QString&) { return QString(); }
    // A Kalvo data code; `tiret` is the position (0-based) of the dash before the selector.
    // Nothing when the code must be abandoned.
    virtual std::optional<QString> LireDonneeDossier(QString&, qsizetype, int&, int&, int) {
        return QString();
    }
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
