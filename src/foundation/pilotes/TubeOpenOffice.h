#pragma once

#include <QString>
#include <QStringList>

// What the program and the bridge's plugin share to reach LibreOffice: no program state, so that
// the plugin carries its own copy.

// "quiltar-<uid>".
QString TubeParDefaut();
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
