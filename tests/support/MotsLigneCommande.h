#pragma once

#include <QString>
#include <QStringView>

// A path as one word of the program's command line, written as a user must write it: a blank
// inside it is "#esp#" after INI and "#zqv#" after the other verbs (OUVRIR, CREER, CERFA, GRAPH).
inline QString MotLigneCommande(QStringView verbe, QString chemin) {
    const bool ini = verbe.compare(u"INI", Qt::CaseInsensitive) == 0;
    return chemin.replace(u' ', ini ? QStringLiteral("#esp#") : QStringLiteral("#zqv#"));
}
