// The demo model of crop and activity tables, Cultures.QVT, as the demo builder installs it,
// generated for the demo case DEMO.ZQV and read back by LibreOffice: its text holds the crops,
// perennial crops and animal activities the demo builder wrote, with their sheets' numbers and
// headings.

#include "TexteLibreOffice.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_crops/ServicesCulturesTableaux.h"

#include <QProcess>
#include <gtest/gtest.h>

TEST(DemonstrationCultures, TableauxEtFichesLusParLibreOffice) {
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
    ServicesCulturesTableaux cultures;
    ContexteGeneration contexte(Fondation(), messages, questions, progression, {.cultures = &cultures});
    ParametresGeneration parametres;
    parametres.cheminModele = racine + QStringLiteral("Quiltar/ModlDocs/Cultures.QVT");
    parametres.cheminResultat = racine + QStringLiteral("Cultures.rtf");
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
