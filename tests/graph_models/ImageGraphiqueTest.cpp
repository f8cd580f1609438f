/*
 * Turns chart codes into drawings and images directly, without the document interpreter around
 * them. A code is first cleaned in place (underscores, escaped accents), then decoded into a chart
 * model, then drawn with the values and years of the case folder handed over by the caller. The
 * tests check the decoded fields, the values drawn and the messages, and that the chart library,
 * the current case and the graph folder play no part in it. They also check that the trial reading
 * of a code announces what drawing and importing it will do.
 */
#include "graph_models/ImageGraphique.h"

#include "CasGraphiques.h"
#include "foundation/Fichiers.h"
#include "graph_models/GestGraph.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The code as the generator hands it over: blanks written as "_", an accent still escaped,
// and a blank the word processor slipped in.
const QString CodeVentes = QStringLiteral(
    "Ventes_de_lait_\\'e9t\\'e9;2;1;1;0;Source_:_comptabilit\\'e9;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;"
    "0;"
    "1;1;1;1;Ann\\'e9es;12;30;;12;30;;12;30;;12;30;16;[LAIT;Lait_vendu;1;RESULTAT.DON;0;46; 94;168;30;1]");

} // namespace

TEST(GraphiqueVersImage, CodeNettoyeLuHorsDeLaBibliothequeEtDessineEnMemoire) {
    CasGraphiques cas;
    cas.installation.EcrireDonnees(
        cas.dossierCas, QStringLiteral("RESULTAT.DON"),
        {Ligne(QStringLiteral("LAIT"), QStringLiteral("Lait"), {0, 410, 430, 450, 470, 480})});
    MessagesEnregistres messages;
    std::mt19937 hasard;
    // Works on a copy because the call cleans the code in place, as the two checks on underscores
    // and escapes confirm.
    QString code = CodeVentes;
    const std::optional<modeles_graphiques::GraphiqueDocument> graphique =
        modeles_graphiques::DessinerCodeGraphique(code, cas.Dossier(), hasard, messages);
    ASSERT_TRUE(graphique);
    EXPECT_FALSE(code.contains(u'_'));
    EXPECT_FALSE(code.contains(QStringLiteral("\\'")));

    const modeles_graphiques::EnregistrementGraphique& m = graphique->Modele;
    EXPECT_EQ(m.Titre, QStringLiteral("Ventes de lait été"));
    EXPECT_EQ(m.Note, QStringLiteral("Source : comptabilité"));
    EXPECT_EQ(m.Axes[0].Titre, QStringLiteral("Années"));
    EXPECT_EQ(m.Series[0].Legende, QStringLiteral("Lait vendu"));
    // The blank slipped in before 94 in the code does not disturb the number.
    EXPECT_EQ(m.Series[0].Vert, 94);
    // Arguments are the year, then the series, both counted from 1: year 5 is the sixth value of
    // the row, as the leading 0 is not a year.
    EXPECT_EQ(graphique->Dessin.Donnee(5, 1), 480);
    // The library the user edits is left alone.
    EXPECT_EQ(modeles_graphiques::Graphiques().GraphiqueCourant, 0);
    // Records are compared through their encoded form: slot 1 of the library must still encode
    // like a default-constructed record.
    EXPECT_EQ(modeles_graphiques::EncoderGraphique(modeles_graphiques::Graphiques().ModelesGraphiques[1]),
              modeles_graphiques::EncoderGraphique(modeles_graphiques::EnregistrementGraphique{}));

    // Starts again from the raw code, as the first copy has already been cleaned.
    QString copie = CodeVentes;
    const QImage image = modeles_graphiques::GraphiqueVersImage(copie, cas.Dossier(), hasard, messages);
    EXPECT_EQ(messages.Nombre(), 0);
    EXPECT_EQ(image.size(), QSize(1054, 782));
    // Printed at 13,9 by 10,3 cm: twice the screen's resolution.
    EXPECT_EQ(image.dotsPerMeterX(), 7559);
    // Drawn in memory: the graph folder holds no picture.
    EXPECT_FALSE(fondation::DossierExiste(cas.RepModelGraph()));
}

// What the help panel is told of a code is what its items then do: drawn unless refused, added to
// the library (as its rebuild adds it) only when read whole.
TEST(GraphiqueVersImage, LEssaiDUnCodeDitCeQueLApercuEtLaBibliothequeEnFont) {
    using Lecture = modeles_graphiques::LectureCodeGraphique;
    // The placeholder is the fourth field, the number of series announced. The text stops where
    // the series blocks begin, so a case can supply as many blocks as it likes, whatever number it
    // announced.
    const QString general = QStringLiteral(
        "Lait;2;1;%1;0;;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;;12;30;;12;30;;12;30;;12;30;16;");
    // Here the placeholder is the last field of the series, its brush, which must be a digit.
    const QString serie = QStringLiteral("[LAIT;Lait;1;RESULTAT.DON;0;46;94;168;30;%1]");
    // The outcome depends on announced against supplied series: 0 and none is read whole, 2
    // announced with 1 block is incomplete, 11 is refused outright. The case of 10,000 fields
    // announces 1 series in its fourth field, and what follows is plain "1" fields instead of a
    // block, hence incomplete too.
    const struct {
        const char* nom;
        QString code;
        Lecture attendue;
    } cas[] = {
        {"échappé, avec un blanc", CodeVentes, Lecture::Lu},
        {"sans série", general.arg(0), Lecture::Lu},
        {"sans ses séries", general.arg(2) + serie.arg(1), Lecture::SeriesIncompletes},
        {"10 000 champs", QStringLiteral("T;") + QStringLiteral("1;").repeated(9999),
         Lecture::SeriesIncompletes},
        {"type écrit en lettres",
         QString(general.arg(1)).replace(QStringLiteral("Lait;2;"), QStringLiteral("Lait;deux;")) +
             serie.arg(1),
         Lecture::Refuse},
        {"onze séries", general.arg(11), Lecture::Refuse},
        {"brosse qui n'est pas un chiffre", general.arg(1) + serie.arg(QStringLiteral("x")), Lecture::Refuse},
    };
    CasGraphiques dossier;
    std::mt19937 hasard;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The trial comes first and its result, not the table's, drives the checks below, so they
        // compare the three functions with each other.
        const Lecture lecture = modeles_graphiques::EssayerCodeGraphique(c.code);
        EXPECT_EQ(lecture, c.attendue);
        MessagesEnregistres messages;
        // Drawing rewrites the code it is given, so the table's entry is copied.
        QString dessine = c.code;
        // An incomplete code is still drawn; a refusal is what leaves the result empty.
        EXPECT_EQ(modeles_graphiques::DessinerCodeGraphique(dessine, dossier.Dossier(), hasard, messages)
                      .has_value(),
                  lecture != Lecture::Refuse);
        // The import receives text already cleaned, with a prefix put before the title.
        QString propre = c.code;
        modeles_graphiques::NettoyerCodeGraphique(propre);
        // Read again on each turn because the library keeps the charts imported by earlier cases:
        // the two codes read whole leave it two charts larger.
        const int avant = modeles_graphiques::Graphiques().NbGraphiques;
        EXPECT_EQ(modeles_graphiques::ImporterCodeGraphique(QStringLiteral("Récupéré: ") + propre, messages) >
                      0,
                  lecture == Lecture::Lu);
        EXPECT_EQ(modeles_graphiques::Graphiques().NbGraphiques, avant + (lecture == Lecture::Lu ? 1 : 0));
    }
}

TEST(GraphiqueVersImage, ToutCaractereEchappeDecode) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    std::mt19937 hasard;
    // Capitals, ligatures, signs: every Windows-1252 character a word processor escapes; an
    // escape that is not one goes.
    QString code = QStringLiteral(
        "\\'c9levage_\\'9cufs_et_ma\\'efs;2;1;1;0;Prix_en_\\'80\\'zz;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;"
        "0;0;0;0;0;1;1;1;1;Ann\\'e9es;12;30;\\'b0C;12;30;;12;30;;12;30;16;[LAIT;C\\'d4TE_\\'ab_A_\\'bb;1;"
        "RESULTAT.DON;0;46;94;168;30;1]");
    // An escape takes exactly two hexadecimal digits: \'b0C gives "°" and keeps the C, although C
    // is a hexadecimal digit too. \'80 gives "€", as in Windows-1252 and unlike Latin-1, where
    // that byte is a control character. \'zz is no number and disappears, leaving "Prix en €".
    const std::optional<modeles_graphiques::GraphiqueDocument> graphique =
        modeles_graphiques::DessinerCodeGraphique(code, cas.Dossier(), hasard, messages);
    ASSERT_TRUE(graphique);
    const modeles_graphiques::EnregistrementGraphique& m = graphique->Modele;
    EXPECT_EQ(m.Titre, QStringLiteral("Élevage œufs et maïs"));
    EXPECT_EQ(m.Note, QStringLiteral("Prix en €"));
    EXPECT_EQ(m.Axes[0].Titre, QStringLiteral("Années"));
    EXPECT_EQ(m.Axes[1].Titre, QStringLiteral("°C"));
    EXPECT_EQ(m.Series[0].Legende, QStringLiteral("CÔTE « A »"));
    // Dropping an invalid escape is silent: it neither refuses the code nor reports anything.
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(GraphiqueVersImage, LeDossierDonneSeulValeursEtAnnees) {
    CasGraphiques cas(2021, 5);
    cas.installation.EcrireDonnees(
        cas.dossierCas, QStringLiteral("RESULTAT.DON"),
        {Ligne(QStringLiteral("LAIT"), QStringLiteral("Lait"), {0, 410, 430, 450, 470, 480})});
    // The folder description is taken and adjusted before the global state is altered, so a
    // drawing that looked at the global case would show it in the checks below.
    modeles_graphiques::DossierGraphique dossier = cas.Dossier();
    // Three years starting in 1999, although the row holds five.
    dossier.Annees = {3, 1999};
    // The program's own current case says otherwise.
    fondation::Fondation().NomDossier[0].clear();
    fondation::Fondation().InfoDossier.NbAnEtude = 9;
    MessagesEnregistres messages;
    std::mt19937 hasard;
    QString code = CodeVentes;
    const std::optional<modeles_graphiques::GraphiqueDocument> graphique =
        modeles_graphiques::DessinerCodeGraphique(code, dossier, hasard, messages);
    ASSERT_TRUE(graphique);
    ASSERT_EQ(graphique->Dessin.NbLignes(), 3);
    // Third year of the row {0, 410, 430, 450, ...}, hence 450.
    EXPECT_EQ(graphique->Dessin.Donnee(3, 1), 450);
    EXPECT_EQ(graphique->Dessin.LibelleLigne(1), QStringLiteral("1999"));

    EXPECT_EQ(messages.Nombre(), 0);
}

// Two charts drawn in succession with the same generator must not share a picture. The codes
// differ in title and type (2 and 11) and announce no series, which is valid and gives no message.
TEST(GraphiqueVersImage, DeuxGraphiquesDonnentDeuxImages) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    std::mt19937 hasard;
    QString premier = QStringLiteral("Premier;2;0;0;0;;");
    QString second = QStringLiteral("Second;11;0;0;0;;");
    const QImage image1 = modeles_graphiques::GraphiqueVersImage(premier, cas.Dossier(), hasard, messages);
    const QImage image2 = modeles_graphiques::GraphiqueVersImage(second, cas.Dossier(), hasard, messages);
    // A null image would differ from a drawn one, so both are checked before the comparison.
    EXPECT_FALSE(image1.isNull());
    EXPECT_FALSE(image2.isNull());
    EXPECT_NE(image1, image2);
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(GraphiqueVersImage, CodeRefuseSansImage) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    std::mt19937 hasard;
    // Twelve series announced in the fourth field: the code is refused, with a null image and one
    // message.
    QString code = QStringLiteral("Titre;4;0;12;0;;");
    EXPECT_TRUE(modeles_graphiques::GraphiqueVersImage(code, cas.Dossier(), hasard, messages).isNull());
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Code d'un graphique erroné dans le modèle QVT"));
}

TEST(GraphiqueVersImage, SeriesIncompletesDessineesQuandMeme) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    std::mt19937 hasard;
    // Two series announced and none supplied. Unlike a refused code, this one yields an image,
    // along with one message.
    QString code = QStringLiteral("Titre;4;0;2;0;;");
    EXPECT_FALSE(modeles_graphiques::GraphiqueVersImage(code, cas.Dossier(), hasard, messages).isNull());
    EXPECT_EQ(messages.bulles.size(), 1);
}

TEST(GraphiqueVersImage, AucunFichierDuDossierDesGraphiquesNeSert) {
    CasGraphiques cas;
    // A folder stands where a picture file of the graph folder could be written.
    cas.installation.EcrireFichier(cas.RepModelGraph() + QStringLiteral("graphSvg.bmp/x"), QByteArray("x"));
    MessagesEnregistres messages;
    std::mt19937 hasard;
    QString code = QStringLiteral("Titre;4;0;0;0;;");
    EXPECT_FALSE(modeles_graphiques::GraphiqueVersImage(code, cas.Dossier(), hasard, messages).isNull());
    EXPECT_EQ(messages.Nombre(), 0);
}
