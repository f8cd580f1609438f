#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace fondation {

// French conventions whatever the system's locale: decimal comma, thousands separated by a
// no-break space, dates dd/mm/yyyy, French month and day names. Parsing accepts what
// formatting produces.

inline constexpr char16_t SeparateurMilliers = u'\u00A0';
inline constexpr char16_t SeparateurDecimal = u',';

// The value with exactly `decimales` decimals (0 to 15), the digits of the integer part grouped
// by thousands when `grouper` is true. Rounds the exact binary value to the nearest.
QString FormaterDecimal(double valeur, int decimales, bool grouper = true);
// `unites` / 10^`decimales` as FormaterDecimal writes it, from the digits themselves: no
// conversion of a binary fraction.
QString FormaterDecimalExact(long long unites, int decimales, bool grouper = true);
// A 32-bit float as the default conversion writes it: up to 7 significant digits, no trailing
// zeros, a decimal comma, and the "1,234568E+07" form for large and tiny values.
QString TexteSimple(float valeur);
// The same appended to `texte`, as formulas write each of their row references.
void AjouterTexteSimple(QString& texte, float valeur);
// A number written with a comma or a point before its decimals, blanks or no-break spaces
// between its thousands and an optional sign; nothing when the text is not a number.
std::optional<double> LireNombre(QStringView texte);
// A number written the C way ("-12.5", "1.5E+07"), read as QString::toDouble reads it (so "inf"
// too); nothing when it is not one.
std::optional<double> LireNombrePoint(QStringView texte);

// dd/mm/yyyy.
QString FormaterDate(const QDate& date);
// A date written d/m/yyyy or dd/mm/yyyy; an invalid date when the text is not one.
QDate LireDate(QStringView texte);
// "janvier" to "décembre" for 1 to 12; empty otherwise.
QString NomMois(int mois);
// "lundi" to "dimanche" for 1 (Monday) to 7; empty otherwise.
QString NomJour(int jour);

} // namespace fondation
