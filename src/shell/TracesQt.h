#pragma once

#include <QByteArray>

namespace programme {

// Qt's own warnings (an image over its size limit, a missing runtime folder) are written in English
// for developers: the user's terminal only gets the program's French messages. Qt's errors and
// fatal messages still go through. A developer sees everything with QUILTAR_TRACES_QT=1.

// Installed first thing at start-up, before Qt has anything to say; once.
void FiltrerTracesQt();

// Whether `valeur`, that of QUILTAR_TRACES_QT, asks for Qt's warnings: set, and not "0".
bool TracesQtDemandees(const QByteArray& valeur);

} // namespace programme
