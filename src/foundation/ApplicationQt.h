#pragma once

#include <QString>

namespace fondation {

// A generation run from the command line starts without a Qt application: setting up the
// graphical one costs more than a small run. What needs one (texts drawn in a graph, pictures
// read through Qt's format plugins) asks for it here, and gets the one the windows would have had.

// Keeps the program's words for an application made later; `argc` and `argv` live as long as
// the process (main's own).
void RetenirArgumentsApplication(int& argc, char** argv);

// The words kept (the program's name alone when none were).
struct ArgumentsApplication {
    int& argc;
    char** argv;
};
ArgumentsApplication ArgumentsRetenus();

// Makes the application if there is none yet; it then lives until the process ends.
void AssurerApplicationQt();

// The folder of the running program, with or without an application.
QString DossierExecutable();

} // namespace fondation
