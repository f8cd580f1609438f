// The demo model of tables, Tableaux.QVT, as the demo builder installs it, generated for the demo
// case DEMO.ZQV compared with MARTIN.ZQV, and read back by LibreOffice: its text holds the values
// of the cells, row by row.

#include "TexteLibreOffice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DemonstrationTableaux, TableauxLusParLibreOffice) {
    InstallationDemo demo;
    ASSERT_TRUE(demo.Ecrire()) << demo.erreur.toStdString();
    demo.installation.Selectionner(demo.racine + QStringLiteral("Dossier/DEMO.ZQV/"));
    demo.installation.Selectionner(demo.racine + QStringLiteral("Dossier/MARTIN.ZQV/"), 2);
    const QStringList lignes = demo.Lire(QStringLiteral("Tableaux.QVT"), {});
    ASSERT_FALSE(lignes.isEmpty()) << demo.erreur.toStdString();
    EXPECT_EQ(demo.messages.Nombre(), 0);
    EXPECT_TRUE(demo.questions.posees.isEmpty());
    const QString& lu = demo.texte;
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
        {QStringLiteral("Autofinancement"), QString(), QStringLiteral("-12 000"), QStringLiteral("12 000"),
         QStringLiteral("18 000"), QStringLiteral("12 000"), QStringLiteral("9 500")},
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

// Its expected document, as LibreOffice lays it out on the model's page: the dairy herd's
// headings and numbers each whole on one line, and one page, no blank one after it.
TEST(DemonstrationTableaux, UnePageAuxTitresEtNombresEntiers) {
    LibreOfficeSansTete libreOffice;
    ASSERT_TRUE(libreOffice.Erreur().isEmpty()) << libreOffice.Erreur().toStdString();
    QTemporaryDir sortie;
    QString erreur;
    const QString pdf =
        libreOffice.Convertir(QStringLiteral(QUILTAR_DONNEES_TESTS "/demo/Tableaux.attendu.rtf"),
                              QStringLiteral("pdf"), sortie.path(), &erreur);
    ASSERT_FALSE(pdf.isEmpty()) << erreur.toStdString();
    QString texte = TexteDuPdf(pdf, &erreur);
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    texte.replace(QChar(0x00A0), u' ');
    // pdftotext ends each page with a form feed.
    EXPECT_EQ(texte.count(u'\f'), 1) << texte.toStdString();
    QStringList lignes = texte.split(u'\n');
    for (QString& ligne : lignes)
        ligne = ligne.trimmed();
    for (const QString& entier :
         {QStringLiteral("Première année"), QStringLiteral("Dernière année"), QStringLiteral("588 000"),
          QStringLiteral("787 500"), QStringLiteral("257 544"), QStringLiteral("362 250")})
        EXPECT_TRUE(lignes.contains(entier)) << entier.toStdString() << "\n" << texte.toStdString();
}
