// The demo model of investment tables, Investissements.QVT, as the demo builder installs it,
// generated for the demo case DEMO.ZQV and read back by LibreOffice: its text holds the assets,
// grants, loans and financing plan the demo builder wrote.

#include "TexteLibreOffice.h"
#include "tables_invest/ServicesInvestissementsTableaux.h"

#include <gtest/gtest.h>

TEST(DemonstrationInvestissements, TableauxLusParLibreOffice) {
    InstallationDemo demo;
    ASSERT_TRUE(demo.Ecrire()) << demo.erreur.toStdString();
    demo.installation.Selectionner(demo.racine + QStringLiteral("Dossier/DEMO.ZQV/"));
    tableaux_invest::ServicesInvestissementsTableaux investissements;
    const QStringList lignes =
        demo.Lire(QStringLiteral("Investissements.QVT"), {.investissements = &investissements});
    ASSERT_FALSE(lignes.isEmpty()) << demo.erreur.toStdString();
    EXPECT_EQ(demo.messages.Nombre(), 0);
    EXPECT_TRUE(demo.questions.posees.isEmpty());
    const QString& lu = demo.texte;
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
