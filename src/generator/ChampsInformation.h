#pragma once

#include <QString>
#include <optional>

namespace generateur {

struct ContexteGeneration;

// The general-information keywords of models ("nomExplSoc", "associes", "date2"...), compared
// exactly, letter case included.
bool EstChampInformation(const QString& code);

// The value of a general-information keyword for the current case, as RTF: texts of the case
// are escaped, lists run over paragraphs ("\par "). Nothing when the code must be abandoned: a
// start or birth date that is not a date, more than 10 partners.
std::optional<QString> ChampInformation(const QString& code, ContexteGeneration& contexte);

// What the explain mode says a keyword stands for (after "... est le code pour afficher ").
QString DescriptionChamp(const QString& code);

// An organisation field: "ORGA" (any case), the field's name and the organisation's number
// ("OrgaNom15", "OrgaSigle0", "OrgaLogo1"), as RTF; "??" for an unknown field; an empty value
// for a logo that is not given or cannot be found, and for one that cannot be read or is too
// large (told once per run). Nothing when the code must be abandoned (no field after "ORGA", a
// logo file that is not an image).
std::optional<QString> ChampOrganisme(const QString& code, ContexteGeneration& contexte);

} // namespace generateur
