#include "ApplicationQt.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace fondation {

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
    // The kernel's link already names the program by its real path: one read, not one per folder.
    char chemin[4096];
    const ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin);
    if (n > 0 && n < static_cast<ssize_t>(sizeof chemin) && chemin[0] == '/')
        return QFileInfo(QFile::decodeName(QByteArray(chemin, n))).path();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace fondation
