#include "ApplicationQt.h"

#include "Interaction.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

int argcParDefaut = 1;
char nomParDefaut[] = "quiltar";
char* argvParDefaut[] = {nomParDefaut, nullptr};

int* argcRetenu = &argcParDefaut;
char** argvRetenu = argvParDefaut;

} // namespace

void RetenirArgumentsApplication(int& argc, char** argv) {
    argcRetenu = &argc;
    argvRetenu = argv;
}

void AssurerApplicationQt() {
    if (QCoreApplication::instance()) return;
    // Never destroyed: releasing it would read the whole font configuration only to free it.
    new QGuiApplication(*argcRetenu, argvRetenu);
    QGuiApplication::setApplicationName(NomProgramme);
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

QString DossierExecutable() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}
