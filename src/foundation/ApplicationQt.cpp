#include "ApplicationQt.h"

#include <QCoreApplication>
#include <QFileInfo>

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

ArgumentsApplication ArgumentsRetenus() {
    return {*argcRetenu, argvRetenu};
}

QString DossierExecutable() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}
