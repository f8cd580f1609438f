#pragma once

#include <QString>
#include <optional>

namespace generateur {

struct ContexteGeneration;

// "date(N)": the moment of generation in format N (0 to 17), escaped for RTF; empty for any
// other N; nothing when N is not a whole number.
std::optional<QString> ValeurCodeDate(const QString& code, ContexteGeneration& contexte);

// "INI:key" or "INI:section:key": the value kept in "donnees.INI" of the program's folder, in
// the section "Général" when none is named; escaped for RTF.
QString LireDonneeIni(const QString& code, ContexteGeneration& contexte);

} // namespace generateur
