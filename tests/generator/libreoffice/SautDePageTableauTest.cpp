// The expected result of the golden table with page-break rows, which the generator gives word
// for word, read by LibreOffice: each break starts a new page and the text after the table stays.

#include "support/LibreOfficeSansTete.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SautDePageTableau, ChaqueSautOuvreUnePageEtLaSuiteDuDocumentReste) {
    LibreOfficeSansTete libreOffice;
    ASSERT_TRUE(libreOffice.Erreur().isEmpty()) << libreOffice.Erreur().toStdString();
    QTemporaryDir sortie;
    QString erreur;
    const QString pdf =
        libreOffice.Convertir(QStringLiteral(QUILTAR_DONNEES_TESTS "/tableaux/saut-de-page/attendu.rtf"),
                              QStringLiteral("pdf"), sortie.path(), &erreur);
    ASSERT_FALSE(pdf.isEmpty()) << erreur.toStdString();
    QString texte = TexteDuPdf(pdf, &erreur);
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();

    // Thousands are separated by no-break spaces.
    texte.replace(QChar(0x00A0), u' ');
    QStringList pages;
    for (const QString& page : texte.split(u'\f'))
        if (!page.trimmed().isEmpty()) pages << page.simplified();
    EXPECT_EQ(pages,
              QStringList({QStringLiteral("Avant le tableau. Produit brut 100 000 120 500 130 000 150 000"),
                           QStringLiteral("Charges 45 000 47 000 52 000 60 000"),
                           QStringLiteral("Après le tableau.")}))
        << texte.toStdString();
}
