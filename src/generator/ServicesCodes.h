#pragma once

#include <QString>
#include <optional>

struct ContexteGeneration;

// What the generator hands over to the other subsystems: the crop and activity sheets, graphs,
// the predefined rows of tables and the values of crop, activity and investment rows. Each
// subsystem overrides its own part; what is not there yet gives nothing: no sheet, no row, an
// empty value.
class ServicesCodes {
public:
    virtual ~ServicesCodes() = default;

    virtual QString FichesCultures(const QString&) { return {}; }
    virtual QString GenererTabActiLibres(const QString&) { return {}; }
    // The RTF picture of a graph code (without "gph(" and ")").
    virtual QString GraphiqueEnRtf(const QString&) { return {}; }

    // The RTF rows of a predefined table row ("imemp", "cultu", "cultp") of the table being
    // generated: row number `numLigne`, each row opening with `debutLigne`. Nothing means the row
    // failed and is left out.
    virtual std::optional<QString> TableauImmoEmpr(int /*numLigne*/, const QString& /*debutLigne*/,
                                                   ContexteGeneration&) {
        return QString();
    }
    virtual std::optional<QString> TableauCultures(int, const QString&, ContexteGeneration&) {
        return QString();
    }
    virtual std::optional<QString> TableauCulturesPerennes(int, const QString&, ContexteGeneration&) {
        return QString();
    }

    // Value cells of crop, activity and investment rows, by value column; nothing abandons the row.
    virtual std::optional<QString> ValeurCodeCulture(const QString& /*code*/, int /*colonne*/,
                                                     const QString& /*racine*/, ContexteGeneration&) {
        return QString();
    }
    virtual std::optional<QString> LireValeurActiLibre(const QString&, int, ContexteGeneration&) {
        return QString();
    }
    virtual std::optional<QString> ValeurLigneCulture(const QString&, int, ContexteGeneration&) {
        return QString();
    }
    virtual std::optional<QString> ValeurLigneCulturePerenne(const QString&, int, ContexteGeneration&) {
        return QString();
    }
    virtual std::optional<QString> ValeurCelluleInvest(const QString&, int, ContexteGeneration&) {
        return QString();
    }
    // The first label of a crop series row in a table with the crop heading; nothing keeps the
    // row's own.
    virtual std::optional<QString> LibelleLigneCulture(int /*numLigne*/, ContexteGeneration&) {
        return std::nullopt;
    }
};
