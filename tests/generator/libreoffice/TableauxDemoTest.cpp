// The demo model of tables, Tableaux.QVT, as the demo builder installs it, generated for the demo
// case DEMO.ZQV compared with MARTIN.ZQV, and read back by LibreOffice: its text holds the values
// of the cells, row by row.

#include "TexteLibreOffice.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DemonstrationTableaux, TableauxLusParLibreOffice) {
    InstallationKalvo installation;
    const QString racine = installation.Racine();
    QProcess demo;
    demo.setProcessChannelMode(QProcess::MergedChannels);
    demo.start(QStringLiteral(QUILTAR_DEMO), {racine});
    ASSERT_TRUE(demo.waitForFinished(60000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAll().toStdString();

    installation.Selectionner(racine + QStringLiteral("Dossiers/DEMO.ZQV/"));
    installation.Selectionner(racine + QStringLiteral("Dossiers/MARTIN.ZQV/"), 2);
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    ContexteGeneration contexte(Fondation(), messages, questions, progression, {});
    ParametresGeneration parametres;
    parametres.cheminModele = racine + QStringLiteral("Quiltar/ModlDocs/Tableaux.QVT");
    parametres.cheminResultat = racine + QStringLiteral("Tableaux.rtf");
    ASSERT_EQ(GenererDocument(parametres, contexte), ResultatGeneration::Ecrit);
    EXPECT_EQ(messages.Nombre(), 0);
    EXPECT_TRUE(questions.posees.isEmpty());

    QString erreur;
    const QString lu = TexteLuParLibreOffice(parametres.cheminResultat, racine, &erreur);
    ASSERT_FALSE(lu.isEmpty()) << erreur.toStdString();
    const QStringList lignes = lu.split(u'\n');
    const QList<QStringList> attendues = {
        {QStringLiteral("Exercice"), QStringLiteral("2025/26"), QStringLiteral("2026/27"),
         QStringLiteral("2027/28"), QStringLiteral("2028/29"), QStringLiteral("2029/30")},
        {QStringLiteral("Produit brut"), QStringLiteral("412 000"), QStringLiteral("455 000"),
         QStringLiteral("497 500"), QStringLiteral("512 300"), QStringLiteral("520 150")},
        {QStringLiteral("Marge brute"), QStringLiteral("253 100"), QStringLiteral("283 700"),
         QStringLiteral("314 500"), QStringLiteral("326 900"), QStringLiteral("332 900")},
        {QStringLiteral("EBE / produit brut (%)"), QStringLiteral("30,3"), QStringLiteral("30,6"),
         QStringLiteral("31,9"), QStringLiteral("32,6"), QStringLiteral("32,9")},
        {QStringLiteral("Évolution du résultat"), QStringLiteral("-7 100"), QStringLiteral("6 600"),
         QStringLiteral("13 600"), QStringLiteral("8 200"), QStringLiteral("4 650")},
        {QStringLiteral("Autofinancement"), QStringLiteral(" "), QStringLiteral("-12 000"),
         QStringLiteral("12 000"), QStringLiteral("18 000"), QStringLiteral("12 000"),
         QStringLiteral("9 500")},
        {QStringLiteral("Les annuités comprennent le capital et les intérêts.")},
        {QStringLiteral("Lait par vache"), QStringLiteral("8 400"), QStringLiteral("8 750")},
        {QStringLiteral("Dossier"), QStringLiteral("DEMO"), QStringLiteral("MARTIN")},
        {QStringLiteral("Produit brut (1re année)"), QStringLiteral("412 000"), QStringLiteral("171 500")},
    };
    for (const QStringList& cellules : attendues)
        EXPECT_TRUE(ContientSuite(lignes, cellules)) << cellules.join(u'|').toStdString() << "\n"
                                                     << lu.toStdString();
    EXPECT_TRUE(lu.contains(QStringLiteral("Marge brute de la première année : 253 100 €.")));
    EXPECT_FALSE(lu.contains(QStringLiteral("zqv")));
}
