// The demo model of investment tables, Investissements.QVT, as the demo builder installs it,
// generated for the demo case DEMO.ZQV and read back by LibreOffice: its text holds the assets,
// grants, loans and financing plan the demo builder wrote.

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/LibreOfficeSansTete.h"
#include "tables_invest/ServicesInvestissementsTableaux.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

TEST(DemonstrationInvestissements, TableauxLusParLibreOffice) {
    InstallationKalvo installation;
    const QString racine = installation.Racine();
    QProcess demo;
    demo.setProcessChannelMode(QProcess::MergedChannels);
    demo.start(QStringLiteral(QUILTAR_DEMO), {racine});
    ASSERT_TRUE(demo.waitForFinished(60000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAll().toStdString();

    installation.Selectionner(racine + QStringLiteral("Dossiers/DEMO.ZQV/"));
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    ServicesInvestissementsTableaux investissements;
    ContexteGeneration contexte(Fondation(), messages, questions, progression,
                                {.investissements = &investissements});
    ParametresGeneration parametres;
    parametres.cheminModele = racine + QStringLiteral("Quiltar/ModlDocs/Investissements.QVT");
    parametres.cheminResultat = racine + QStringLiteral("Investissements.rtf");
    ASSERT_EQ(GenererDocument(parametres, contexte), ResultatGeneration::Ecrit);
    EXPECT_EQ(messages.Nombre(), 0);
    EXPECT_TRUE(questions.posees.isEmpty());

    LibreOfficeSansTete libreOffice;
    ASSERT_TRUE(libreOffice.Erreur().isEmpty()) << libreOffice.Erreur().toStdString();
    QString erreur;
    const QString texte = libreOffice.Convertir(parametres.cheminResultat,
                                                QStringLiteral("txt:Text (encoded):UTF8"), racine, &erreur);
    ASSERT_FALSE(texte.isEmpty()) << erreur.toStdString();
    QFile fichier(texte);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // One cell a line; the numbers' thousands separated by no-break spaces.
    QString lu = QString::fromUtf8(fichier.readAll());
    lu.remove(QChar(0xFEFF));
    lu.replace(u'\u00A0', u' ');
    QStringList lignes = lu.split(u'\n');
    for (QString& ligne : lignes)
        ligne = ligne.trimmed();
    auto suite = [&](const QStringList& cellules) {
        for (qsizetype i = 0; i + cellules.size() <= lignes.size(); ++i)
            if (lignes.mid(i, cellules.size()) == cellules) return true;
        return false;
    };
    const QList<QStringList> attendues = {
        // An asset, a grant, a loan, a plan line and the autofinancing left.
        {QStringLiteral("stabulation 90 places"), QStringLiteral("01/10/26"), QStringLiteral("240 000"),
         QStringLiteral("C"), QStringLiteral("20")},
        {QStringLiteral("subvention modernisation bâtiment"), QStringLiteral("01/10/26"),
         QStringLiteral("45 000")},
        {QStringLiteral("prêt foncier 2018"), QStringLiteral("01/01/18"), QStringLiteral("150 000")},
        {QStringLiteral("Stabulation et salle de traite"), QStringLiteral("240 000"),
         QStringLiteral("45 000"), QStringLiteral("200 000"), QStringLiteral("1 %"),
         QStringLiteral("15 ans")},
        {QStringLiteral("Autofinancement"), QStringLiteral("17 000")},
        {QStringLiteral("Tracteur 130 ch"), QString(), QString(), QStringLiteral("42 000")},
    };
    for (const QStringList& cellules : attendues)
        EXPECT_TRUE(suite(cellules)) << cellules.join(u'|').toStdString() << "\n" << lu.toStdString();
    EXPECT_FALSE(lu.contains(QStringLiteral("zqv")));
    EXPECT_FALSE(lu.contains(u'<'));
}
