// Apart from the rest of ApplicationQt.h: only what draws or reads pictures brings Qt's graphical
// library in.
#include "ApplicationQt.h"
#include "Interaction.h"

#include <QGuiApplication>

namespace fondation {

void AssurerApplicationQt() {
    if (QCoreApplication::instance()) return;
    const ArgumentsApplication arguments = ArgumentsRetenus();
    // Never destroyed: releasing it would read the whole font configuration only to free it.
    new QGuiApplication(arguments.argc, arguments.argv);
    QGuiApplication::setApplicationName(NomProgramme);
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

} // namespace fondation
