#pragma once

#include <QStringView>

namespace generateur {

// The arithmetic left in a formula once its references are numbers, computed as a spreadsheet
// does: numbers with "." before their decimals (and an optional exponent "E+07"), + - * / ^,
// signs, parentheses, and the functions ABS, INT, ROUND, SQRT, EXP, LN, LOG, SIN, COS, TAN, PI,
// MIN, MAX and SUM, names in any letter case, arguments separated by ";" (the comma is the
// decimal separator of the texts the formulas come from). A sign binds tighter than "^", which
// reads from left to right: -2^2 is 4 and 2^3^2 is 64, as in a spreadsheet. Whatever cannot be
// computed (a syntax error, a division by zero, a result that is not a finite number) gives 0.
double EvaluerExpression(QStringView expression);

} // namespace generateur
