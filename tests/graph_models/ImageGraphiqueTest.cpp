#include "graph_models/ImageGraphique.h"

#include "CasGraphiques.h"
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

TEST(GraphiqueVersImage, CodeNettoyeLuDansLEmplacement1EtImageEcrite) {
    CasGraphiques cas;
    cas.installation.EcrireDonnees(
        cas.dossierCas, QStringLiteral("RESULTAT.DON"),
        {Ligne(QStringLiteral("LAIT"), QStringLiteral("Lait"), {0, 410, 430, 450, 470, 480})});
    MessagesEnregistres messages;
    QString code = CodeVentes;
    const QString chemin = GraphiqueVersImage(code, messages);
    EXPECT_EQ(messages.Nombre(), 0);
    EXPECT_EQ(chemin, cas.RepModelGraph() + QStringLiteral("graphSvg.bmp"));
    EXPECT_FALSE(code.contains(u'_'));
    EXPECT_FALSE(code.contains(QStringLiteral("\\'")));

    const EnregistrementGraphique& m = Graphiques().ModelesGraphiques[1];
    EXPECT_EQ(m.Titre, QStringLiteral("Ventes de lait été"));
    EXPECT_EQ(m.Note, QStringLiteral("Source : comptabilité"));
    EXPECT_EQ(m.Axes[0].Titre, QStringLiteral("Années"));
    EXPECT_EQ(m.Series[0].Legende, QStringLiteral("Lait vendu"));
    EXPECT_EQ(m.Series[0].Vert, 94);
    EXPECT_EQ(Graphiques().GraphiqueCourant, 1);
    EXPECT_EQ(Graphiques().DiagrammeInsert.Donnee(5, 1), 480);

    const QImage image(chemin, "BMP");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1054, 782));
}

TEST(GraphiqueVersImage, ChaqueGraphiqueRemplaceLImagePrecedente) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    QString premier = QStringLiteral("Premier;2;0;0;0;;");
    QString second = QStringLiteral("Second;11;0;0;0;;");
    const QString chemin = GraphiqueVersImage(premier, messages);
    const QByteArray image1 = LireFichier(chemin);
    EXPECT_EQ(GraphiqueVersImage(second, messages), chemin);
    const QByteArray image2 = LireFichier(chemin);
    EXPECT_FALSE(image1.isEmpty());
    EXPECT_FALSE(image2.isEmpty());
    EXPECT_NE(image1, image2);
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(GraphiqueVersImage, CodeRefuseNiDessineNiEcrit) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    QString code = QStringLiteral("Titre;4;0;12;0;;");
    EXPECT_TRUE(GraphiqueVersImage(code, messages).isEmpty());
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Code d'un graphique erroné dans le modèle QVT"));
    EXPECT_FALSE(FichierExiste(cas.RepModelGraph() + QStringLiteral("graphSvg.bmp")));
}

TEST(GraphiqueVersImage, SeriesIncompletesDessineesQuandMeme) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    QString code = QStringLiteral("Titre;4;0;2;0;;");
    EXPECT_FALSE(GraphiqueVersImage(code, messages).isEmpty());
    EXPECT_EQ(messages.bulles.size(), 1);
}

TEST(GraphiqueVersImage, ImageImpossibleAEcrireSignalee) {
    CasGraphiques cas;
    // A folder stands where the picture should be.
    cas.installation.EcrireFichier(cas.RepModelGraph() + QStringLiteral("graphSvg.bmp/x"), QByteArray("x"));
    MessagesEnregistres messages;
    QString code = QStringLiteral("Titre;4;0;0;0;;");
    EXPECT_TRUE(GraphiqueVersImage(code, messages).isEmpty());
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Image du graphique impossible à écrire"));
}
