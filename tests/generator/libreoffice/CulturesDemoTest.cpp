// The demo model of crop and activity tables, Cultures.QVT, as the demo builder installs it,
// generated for the demo case DEMO.ZQV and read back by LibreOffice: its text holds the crops,
// perennial crops and animal activities the demo builder wrote, with their sheets' numbers and
// headings.

#include "TexteLibreOffice.h"
#include "tables_crops/ServicesCulturesTableaux.h"

#include <gtest/gtest.h>

TEST(DemonstrationCultures, TableauxEtFichesLusParLibreOffice) {
    InstallationDemo demo;
    ASSERT_TRUE(demo.Ecrire()) << demo.erreur.toStdString();
    demo.installation.Selectionner(demo.racine + QStringLiteral("Dossier/DEMO.ZQV/"));
    tableaux_cultures::ServicesCulturesTableaux cultures;
    const QStringList lignes = demo.Lire(QStringLiteral("Cultures.QVT"), {.cultures = &cultures});
    ASSERT_FALSE(lignes.isEmpty()) << demo.erreur.toStdString();
    EXPECT_EQ(demo.messages.Nombre(), 0);
    EXPECT_TRUE(demo.questions.posees.isEmpty());
    const QString& lu = demo.texte;
    const QList<QStringList> attendues = {
        // The area of the crop plan: a sale crop, then the subtotal of the sale crops.
        {QStringLiteral("Blé tendre"), QStringLiteral("40,00"), QStringLiteral("42,00"),
         QStringLiteral("42,00"), QStringLiteral("45,00"), QStringLiteral("45,00")},
        {QStringLiteral("Cultures de vente"), QStringLiteral("58,00"), QStringLiteral("62,00"),
         QStringLiteral("62,00"), QStringLiteral("65,00"), QStringLiteral("67,00")},
        // The first crop sheet: its number, then its heading block.
        {QStringLiteral("3-1"), QString(), QStringLiteral("Blé tendre"),
         QStringLiteral("Culture de vente principale"), QStringLiteral("Unité : qx/ha"),
         QStringLiteral("Valeur stock : 22 €")},
        // A perennial sheet's banner, an activity sheet's title and one of its rows.
        {QStringLiteral("ACTIVITE :"), QStringLiteral("Vigne")},
        {QStringLiteral("Brebis allaitantes")},
        {QStringLiteral("Produits"), QStringLiteral("90 802"), QStringLiteral("94 437"),
         QStringLiteral("100 069"), QStringLiteral("102 053"), QStringLiteral("103 556")},
    };
    for (const QStringList& cellules : attendues)
        EXPECT_TRUE(ContientSuite(lignes, cellules)) << cellules.join(u'|').toStdString() << "\n"
                                                     << lu.toStdString();
    EXPECT_FALSE(lu.contains(QStringLiteral("Porcs charcutiers")));
    EXPECT_FALSE(lu.contains(QStringLiteral("zqv")));
    EXPECT_FALSE(lu.contains(u'<'));
}
