#pragma once

#include <QString>

// The French abbreviation of month 1 to 12 used in headers and exercise dates ("Jan.", "Fév.",
// "Mars"...); empty for any other number.
QString NomMoisAbrege(int mois);
