#pragma once

// What LibreOffice reads in a generated document, for the tests that check its tables' values.

#include "support/LibreOfficeSansTete.h"

#include <QFile>
#include <QStringList>

// The document's text as LibreOffice reads it, one table cell a line, the thousands separated by
// plain blanks (LibreOffice writes no-break ones); empty when it cannot be read, `erreur` saying
// why.
inline QString TexteLuParLibreOffice(const QString& document, const QString& dossier, QString* erreur) {
    LibreOfficeSansTete libreOffice;
    if (!libreOffice.Erreur().isEmpty()) {
        *erreur = libreOffice.Erreur();
        return {};
    }
    const QString texte =
        libreOffice.Convertir(document, QStringLiteral("txt:Text (encoded):UTF8"), dossier, erreur);
    QFile fichier(texte);
    if (texte.isEmpty() || !fichier.open(QIODevice::ReadOnly)) return {};
    QString lu = QString::fromUtf8(fichier.readAll());
    lu.remove(QChar(0xFEFF));
    lu.replace(u'\u00A0', u' ');
    return lu;
}

// True when `lignes` hold `cellules` one after the other.
inline bool ContientSuite(const QStringList& lignes, const QStringList& cellules) {
    for (qsizetype i = 0; i + cellules.size() <= lignes.size(); ++i)
        if (lignes.mid(i, cellules.size()) == cellules) return true;
    return false;
}
