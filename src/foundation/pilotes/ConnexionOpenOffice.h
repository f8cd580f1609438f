#pragma once

#include "PiloteOpenOffice.h"
#include "TubeOpenOffice.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace pilotes {

// How the OpenOffice driver reaches LibreOffice: over a named pipe private to the user, never a
// network socket; when nothing answers, LibreOffice is started with the request to accept it.
struct ConfigurationOpenOffice {
    // Empty: TubeParDefaut(), one pipe per user and display.
    QString tube;
    // The program to start; empty: the linked executable when it is LibreOffice's, else the usual
    // places.
    QString soffice;
    // Put before the accept request when LibreOffice is started (headless work: "--headless",
    // a private profile...).
    QStringList argumentsDemarrage;
    // How long a started LibreOffice is given to answer.
    int delaiConnexionMs = 20000;
    // Asked while a started LibreOffice is waited for: true gives the wait up at once (the program
    // ends). None: the wait runs its course.
    bool (*attenteAbandonnee)() = nullptr;
    // Told the process group of a LibreOffice the bridge started, with true from its start until the
    // first call made to it has returned (the document it loads is there, or has failed), then
    // with false: until then it holds nothing of the user's, and the program's forced end on a
    // signal ends it. None: nothing is told.
    void (*libreOfficeSansDocument)(qint64 groupe, bool sansDocument) = nullptr;
    // The bridge's plugin; empty: `FichierPontUno` beside the program.
    QString pontUno;
    // The linked word processor's path (the options' `CheminEditeur`), read each time LibreOffice
    // is to be started, since the user may link another meanwhile; none: nothing linked.
    const QString* editeurLie = nullptr;
};

// The LibreOffice program to start: `prefere` when given (empty when it cannot be run); else the
// linked word processor `editeurLie` when it is LibreOffice's and can be run, else "soffice" or
// "libreoffice" on the search path, else the Debian place. Empty when there is none.
QString ProgrammeSoffice(const QString& prefere, const QString& editeurLie);
// The linked word processor's path as a configuration reads it now; empty when it names none.
inline QString CheminEditeurLie(const ConfigurationOpenOffice& configuration) {
    return configuration.editeurLie ? *configuration.editeurLie : QString();
}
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

// The bridge the program uses. Built with LibreOffice's SDK, the bridge over UNO lies in a
// plugin that is loaded when the bridge is first used, so that LibreOffice's libraries are loaded
// only by a run that drives the word processor; a plugin that cannot be loaded makes a bridge
// that reports why (which file, what failed). Built without, one that reports that it cannot be
// created.
std::unique_ptr<PontOpenOffice> CreerPontOpenOffice(const ConfigurationOpenOffice& configuration);
// False when the program was built without LibreOffice's SDK.
bool PontUnoDisponible();

// The plugin's file name, and its entry point: a new bridge over UNO owned by the caller, which
// hands it the program's way of finding LibreOffice (`ProgrammeSoffice`), which it asks with the
// configuration's preferred program and linked word processor.
inline constexpr char FichierPontUno[] = "quiltar_pont_uno.so";
inline constexpr char EntreePontUno[] = "quiltar_creer_pont_uno";
using TrouverSoffice = QString (*)(const QString& prefere, const QString& editeurLie);
using FabriquePontUno = PontOpenOffice* (*)(const ConfigurationOpenOffice& configuration,
                                            TrouverSoffice trouver);
// Where the program looks for the plugin when the configuration names none: beside itself.
QString CheminPontUno();

} // namespace pilotes
