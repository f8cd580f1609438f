#pragma once

// What LibreOffice reads in a generated document, for the tests that check its tables' values.

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/LibreOfficeSansTete.h"

#include <QFile>
#include <QProcess>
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

// The demo installation as the demo builder writes it, in a folder of its own, with its models
// generated and read back by LibreOffice.
struct InstallationDemo {
    InstallationKalvo installation;
    const QString racine = installation.Racine();
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    // Why the last step failed.
    QString erreur;
    // What LibreOffice read of the last document.
    QString texte;

    // Runs the demo builder; false with its output in `erreur` when it fails.
    bool Ecrire() {
        QProcess demo;
        demo.setProcessChannelMode(QProcess::MergedChannels);
        demo.start(QStringLiteral(QUILTAR_DEMO), {racine});
        if (demo.waitForFinished(60000) && demo.exitStatus() == QProcess::NormalExit && demo.exitCode() == 0)
            return true;
        erreur = QString::fromLocal8Bit(demo.readAll());
        return false;
    }

    // Demo model `modele` generated with `services` for the case selection into the
    // installation's folder; the lines LibreOffice reads of it, trimmed. Empty, with `erreur`,
    // when it was not generated or not read.
    QStringList Lire(const QString& modele, generateur::ServicesGeneration services) {
        generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression,
                                                services);
        majdoc::ParametresGeneration parametres;
        parametres.cheminModele = racine + QStringLiteral("Quiltar/ModlDocs/") + modele;
        parametres.cheminResultat =
            racine + QString(modele).replace(QStringLiteral(".QVT"), QStringLiteral(".rtf"));
        if (generateur::GenererDocument(parametres, contexte) != majdoc::ResultatGeneration::Ecrit) {
            erreur = QStringLiteral("modèle non généré");
            return {};
        }
        texte = TexteLuParLibreOffice(parametres.cheminResultat, racine, &erreur);
        if (texte.isEmpty()) return {};
        QStringList lignes = texte.split(u'\n');
        for (QString& ligne : lignes)
            ligne = ligne.trimmed();
        return lignes;
    }
};
