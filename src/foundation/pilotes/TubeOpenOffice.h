#pragma once

#include <QString>
#include <QStringList>

namespace pilotes {

// What the program and the bridge's plugin share to reach LibreOffice: no program state, so that
// the plugin carries its own copy.

// "quiltar-<uid>-<display>" for the display the program runs on ($DISPLAY, else
// $WAYLAND_DISPLAY), "quiltar-<uid>" without one: a second session of the same user never
// reaches the first one's Writer.
QString TubeParDefaut();
// The same for a given display name: ":1.0" gives "quiltar-<uid>-1", "hote:10" "quiltar-<uid>-hote_10".
QString TubeDeLAffichage(const QString& affichage);
// Only letters, digits, ".", "-" and "_": the name goes into the connection's description.
bool NomDeTubeValide(const QString& tube);
// Where LibreOffice puts the pipe of that name.
QString CheminDuTube(const QString& tube);
// A pipe may be used when it is absent, or is a socket that belongs to this user; a file of that
// name left by anyone else is refused with `raison`.
bool TubeDigneDeConfiance(const QString& tube, QString* raison);
// The environment a started LibreOffice gets: the program's own, without the bridge settings the
// program made for itself.
QStringList EnvironnementSoffice();

} // namespace pilotes
