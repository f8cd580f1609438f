// The demo model of investment tables, Investissements.QVT, as the demo builder installs it,
// generated for the demo case DEMO.ZQV and read back by LibreOffice: its text holds the assets,
// grants, loans and financing plan the demo builder wrote.

#include "TexteLibreOffice.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_invest/ServicesInvestissementsTableaux.h"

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

    QString erreur;
    const QString lu = TexteLuParLibreOffice(parametres.cheminResultat, racine, &erreur);
    ASSERT_FALSE(lu.isEmpty()) << erreur.toStdString();
    QStringList lignes = lu.split(u'\n');
    for (QString& ligne : lignes)
        ligne = ligne.trimmed();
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
        EXPECT_TRUE(ContientSuite(lignes, cellules)) << cellules.join(u'|').toStdString() << "\n"
                                                     << lu.toStdString();
    EXPECT_FALSE(lu.contains(QStringLiteral("zqv")));
    EXPECT_FALSE(lu.contains(u'<'));
}
