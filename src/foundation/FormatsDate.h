#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <functional>

namespace fondation {

// The 18 date and time formats offered by the date dialog and written by date codes; both use
// this one module so that a code gives what the dialog showed.
inline constexpr int NombreFormatsDate = 18;

// The moment "now"; tests set a fixed one.
using Horloge = std::function<QDateTime()>;
Horloge HorlogeSysteme();
// The moment given by `millisecondes` (since 1970, UTC) in `zone`.
Horloge HorlogeDansZone(const QTimeZone& zone, std::function<qint64()> millisecondes);

// Format n (0 to 17) of the moment; empty for any other n.
QString FormaterDateSelonCode(int n, const QDateTime& moment);

} // namespace fondation
