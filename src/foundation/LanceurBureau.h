#pragma once

#include <QString>
#include <functional>

class QObject;

namespace fondation {

// The desktop's launcher of addresses, found on the PATH: it opens a web page in the user's
// browser and a local file in the program the desktop gives its kind.
inline const QString LanceurBureau = QStringLiteral("xdg-open");

// What the launcher is given for `adresse`: a local file's path (it begins with "/") as a file
// address, a web address with its scheme ("exemple.org/page" as "http://exemple.org/page"), fully
// encoded; empty for an address that is none. Never something the launcher could read as an option.
QString ArgumentLanceur(const QString& adresse);

// Starts the desktop's launcher on `adresse` and returns at once: a process of its own, given the
// address as its one argument, never through a shell. `fin` is called once, from the event loop,
// when the launcher has ended: true when it succeeded; false when the address is none, the launcher
// could not start or ended in failure. Never once `contexte` has gone. The launcher leaves the
// program's session and is not ended with the program: the page it opens stays open. Once the
// program ends on a signal, nothing is started and `fin` is never called.
void LancerAdresse(const QString& adresse, QObject* contexte, std::function<void(bool reussi)> fin);

} // namespace fondation
