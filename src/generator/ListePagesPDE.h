#pragma once

#include <QStringList>

namespace generateur {

// The pages of the PDE Cerfa form a user can create: position 0 is the whole form, position k
// page k. Pages 6 and 7 carry the same title; their position tells them apart.
const QStringList& ListePagesPDE();

} // namespace generateur
