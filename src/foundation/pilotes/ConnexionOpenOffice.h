#pragma once

#include "PiloteOpenOffice.h"

#include <QString>
#include <QStringList>
#include <memory>

// How the OpenOffice driver reaches LibreOffice: over a named pipe private to the user, never a
// network socket; when nothing answers, LibreOffice is started with the request to accept it.
struct ConfigurationOpenOffice {
    // Empty: "quiltar-<uid>".
    QString tube;
    // The program to start; empty: the linked executable when it is LibreOffice's, else the usual
    // places.
    QString soffice;
    // Put before the accept request when LibreOffice is started (headless work: "--headless",
    // a private profile...).
    QStringList argumentsDemarrage;
    // How long a started LibreOffice is given to answer.
    int delaiConnexionMs = 20000;
};

// "quiltar-<uid>".
QString TubeParDefaut();
// Only letters, digits, ".", "-" and "_": the name goes into the connection's description.
bool NomDeTubeValide(const QString& tube);
// Where LibreOffice puts the pipe of that name.
QString CheminDuTube(const QString& tube);
// A pipe may be used when it is absent, or is a socket that belongs to this user; a file of that
// name left by anyone else is refused with `raison`.
bool TubeDigneDeConfiance(const QString& tube, QString* raison);
// The LibreOffice program to start: `prefere` when given (empty when it cannot be run); else the
// linked word processor when it is LibreOffice's and can be run, else "soffice" or "libreoffice"
// on the search path, else the Debian place. Empty when there is none.
QString ProgrammeSoffice(const QString& prefere = QString());
// The environment a started LibreOffice gets: the program's own, without the bridge settings the
// program made for itself.
QStringList EnvironnementSoffice();

// True when the LibreOffice program `soffice` can show documents in windows: its program folder
// holds a window-system plugin ("libvclplug_…"), which the Writer without user interface
// (libreoffice-writer-nogui) lacks. True when it cannot tell.
bool LibreOfficeAvecInterface(const QString& soffice);
// What the user is told when the LibreOffice installed cannot show documents.
QString TexteLibreOfficeSansInterface();
// The bridge of a LibreOffice that shows its documents (one not started "--headless"): a
// LibreOffice without user interface is refused with `ErreurLibreOfficeSansInterface` before
// anything is started or loaded, so that no half-opened document keeps a lock beside the file.
// A headless configuration gets `pont` itself.
std::unique_ptr<PontOpenOffice> PontAffichant(std::unique_ptr<PontOpenOffice> pont,
                                              const ConfigurationOpenOffice& configuration);

// The bridge the program uses: over UNO when the program was built with LibreOffice's SDK,
// otherwise one that reports that it cannot be created.
std::unique_ptr<PontOpenOffice> CreerPontOpenOffice(const ConfigurationOpenOffice& configuration);
// False when the program was built without LibreOffice's SDK.
bool PontUnoDisponible();
