// The demo document made the way the README makes it: the demo installation written by
// quiltar_demo, the program in its "Quiltar" folder run on the command line, the result read
// by LibreOffice.

#include "support/LibreOfficeSansTete.h"
#include "support/Programmes.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both programs of the test start through here, so they share one off-screen environment and one
// limit. The caller still has to look at finie before trusting code.
ExecutionDeTest Executer(const QString& programme, const QStringList& arguments, const QString& dossier) {
    return ExecuterProgramme(programme, arguments, EnvironnementHorsEcran(), 60000, dossier);
}

} // namespace

TEST(Demonstration, EtudeCreeeEnLigneDeCommandeEtLueParLibreOffice) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    // The program runs from a copy placed in the temporary root, beside the ModlDocs folder from
    // which the test takes its model below.
    const QString quiltar = racine.filePath(QStringLiteral("Quiltar/quiltar"));
    ASSERT_TRUE(QDir().mkpath(racine.filePath(QStringLiteral("Quiltar"))));
    ASSERT_TRUE(CopierProgramme(QStringLiteral(QUILTAR_EXECUTABLE), quiltar));

    const ExecutionDeTest demo = Executer(QStringLiteral(QUILTAR_DEMO), {racine.path()}, racine.path());
    // The exit code only means something once the process has finished, hence the two conditions
    // in this order. The program's output becomes the failure message.
    ASSERT_TRUE(demo.finie && demo.code == 0) << demo.sortie.toStdString();

    const QString modele = racine.filePath(QStringLiteral("Quiltar/ModlDocs/Etude.QVT"));
    const QString resultat = racine.filePath(QStringLiteral("Etude.rtf"));
    // The day is read on both sides of the run because the document prints it. A run begun on
    // 31/12/2024 and ended after midnight may show 31/12/2024 or 01/01/2025, and dateDuJour
    // accepts both.
    const QDate avant = QDate::currentDate();
    const ExecutionDeTest run = Executer(quiltar, {QStringLiteral("INI"), modele, resultat}, racine.path());
    const QDate apres = QDate::currentDate();
    ASSERT_TRUE(run.finie) << run.sortie.toStdString();
    ASSERT_EQ(run.code, 0) << run.sortie.toStdString();

    QFile fichier(resultat);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray rtf = fichier.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // Lower-casing first also catches a code left over as "#ZQV(".
    EXPECT_FALSE(rtf.toLower().contains("#zqv(")) << rtf.toStdString();

    LibreOfficeSansTete libreOffice;
    QString erreur;
    const QString pdf = libreOffice.Convertir(resultat, QStringLiteral("pdf"), racine.path(), &erreur);
    ASSERT_FALSE(pdf.isEmpty()) << erreur.toStdString();
    QString texte = TexteDuPdf(pdf, &erreur);
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    // Line breaks of the PDF become single spaces, so a sentence wrapped over two lines still
    // matches. The expected texts must therefore hold single spaces only.
    texte = texte.simplified();

    for (const QString& attendu :
         {QStringLiteral("Étude prévisionnelle"), QStringLiteral("Centre de gestion agricole du Poitou"),
          QStringLiteral("12 rue des Écoles, 86000 Poitiers - Tél. 05 49 01 02 03"),
          QStringLiteral(
              "Interlocuteur : Claire Fournier, conseillère d'entreprise (secteur Gâtine et Haut-Poitou)."),
          QStringLiteral("Agence de rattachement : 3 place du Marché, 79000 Niort."),
          QStringLiteral("Les montants sont exprimés en euros"),
          QStringLiteral("Les chiffres de cette étude sont des prévisions : ils n'engagent pas le cabinet."),
          QStringLiteral("Synthèse")})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
    // Generated at the time of the run, whichever side of midnight it ended.
    const auto dateDuJour = [&](const QString& format) {
        // In a QDate format, text between single quotes is copied as it stands: for 13 December
        // 2008, "'ETU-'dd-MM-yy" gives "ETU-13-12-08".
        return texte.contains(avant.toString(format)) || texte.contains(apres.toString(format));
    };
    EXPECT_TRUE(dateDuJour(QStringLiteral("'Date courte : 'dd/MM/yyyy"))) << texte.toStdString();
    EXPECT_TRUE(dateDuJour(QStringLiteral("'ETU-'dd-MM-yy"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("zqv"))) << texte.toStdString();

    // The note on the amounts is a comment for LibreOffice.
    const QString plat = libreOffice.Convertir(resultat, QStringLiteral("fodt"), racine.path(), &erreur);
    ASSERT_FALSE(plat.isEmpty()) << erreur.toStdString();
    const QList<NoteDocument> notes = NotesDuDocumentPlat(plat, &erreur);
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    // This check must stop the test: the lines below index notes[0], which an empty list does not
    // have.
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].auteur.trimmed(), QStringLiteral("Note"));
    EXPECT_EQ(notes[0].texte, QStringLiteral("Montants hors taxes, arrondis à l'euro près."));
}
