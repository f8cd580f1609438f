#pragma once

#include <QString>
#include <optional>

namespace generateur {

struct ContexteGeneration;
class FluxValeur;

enum class GenreCulture { Annuelle, Perenne, ActiLibre };

// What crop codes read of the crop, the perennial crop or the animal-activity model being
// generated: the name of its data file in the case folder, its name and its unit of area.
struct CultureCourante {
    QString fichier;
    QString nom;
    QString uniteSurface;
};

// What the generator asks of the crop and livestock subsystem: crop and activity sheets, crop
// table rows, the values of crop and activity rows, and the crop being generated. Without that
// subsystem every answer is empty: no sheet, no row, an empty value, no current crop.
class ServicesCultures {
public:
    virtual ~ServicesCultures() = default;

    // Every run starts outside crop tables.
    virtual void CommencerRun() {}
    virtual CultureCourante Culture(GenreCulture) const { return {}; }

    // The sheets of a "culture", "cultper" or "actlibr" code, appended to `valeur` sheet by sheet.
    virtual void FichesCultures(const QString& /*code*/, FluxValeur& /*valeur*/, ContexteGeneration&) {}
    virtual void GenererTabActiLibres(const QString& /*code*/, FluxValeur& /*valeur*/, ContexteGeneration&) {}

    // The RTF rows of a predefined "cultu" or "cultp" row of the table being generated: row
    // `numLigne`, each row opening with `debutLigne`. Nothing means the row failed and is left out.
    virtual std::optional<QString> TableauCultures(int /*numLigne*/, const QString& /*debutLigne*/,
                                                   ContexteGeneration&) {
        return QString();
    }
    virtual std::optional<QString> TableauCulturesPerennes(int, const QString&, ContexteGeneration&) {
        return QString();
    }

    // Value cells of crop and activity series rows, by value column; nothing: the value cannot be
    // computed, which the subsystem has told, and the cell stays blank.
    virtual std::optional<QString> ValeurCodeCulture(const QString& /*code*/, int /*colonne*/,
                                                     const QString& /*racine*/, ContexteGeneration&) {
        return QString();
    }
    virtual std::optional<QString> LireValeurActiLibre(const QString&, int, ContexteGeneration&) {
        return QString();
    }
    // Value cells of predefined crop rows; nothing abandons the row.
    virtual std::optional<QString> ValeurLigneCulture(const QString&, int, ContexteGeneration&) {
        return QString();
    }
    virtual std::optional<QString> ValeurLigneCulturePerenne(const QString&, int, ContexteGeneration&) {
        return QString();
    }
    // The first label of a crop series row in a table with the crop heading; nothing keeps the
    // row's own.
    virtual std::optional<QString> LibelleLigneCulture(int /*numLigne*/, ContexteGeneration&) {
        return std::nullopt;
    }
};

} // namespace generateur
