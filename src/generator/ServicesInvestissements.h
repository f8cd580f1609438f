#pragma once

#include <QString>
#include <optional>

namespace generateur {

struct ContexteGeneration;

// What the generator asks of the investment and financing subsystem: the rows of a predefined
// "imemp" row and the value cells of investment rows. Without that subsystem a row writes
// nothing and a value is empty.
class ServicesInvestissements {
public:
    virtual ~ServicesInvestissements() = default;

    // The RTF rows of row `numLigne` of the table being generated, each opening with
    // `debutLigne`; nothing means the row failed and is left out.
    virtual std::optional<QString> TableauImmoEmpr(int /*numLigne*/, const QString& /*debutLigne*/,
                                                   ContexteGeneration&) {
        return QString();
    }
    // One value cell, by value column; nothing abandons the row.
    virtual std::optional<QString> ValeurCelluleInvest(const QString& /*code*/, int /*colonne*/,
                                                       ContexteGeneration&) {
        return QString();
    }
};

} // namespace generateur
