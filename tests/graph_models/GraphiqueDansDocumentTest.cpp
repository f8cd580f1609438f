/*
 * Runs document templates containing a #zqv(gph(...))# chart code through the text interpreter and
 * checks the RTF that comes out. A helper builds a generation context with the chart service
 * plugged in, interprets the text and returns it, while messages go to a recorder owned by the
 * test. Accepted codes must turn into an embedded PNG picture, refused ones into a filler and a
 * message naming the chart. Other tests cover the number of study years of a run, a data file that
 * cannot be read and oversized fields.
 */
#include "CasGraphiques.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/Interpreteur.h"
#include "graph_models/ImageGraphique.h"
#include "graph_models/ServicesGraphiquesModeles.h"
#include "support/FichiersAtypiques.h"
#include "support/Interactions.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The caller owns the message recorder, so what was reported can still be read after the context,
// the scripted questions and the progress recorder have gone. The context receives the address of
// the chart service, which is declared before it and therefore destroyed after it.
QByteArray Interpreter(const QByteArray& modele, MessagesEnregistres& messages) {
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    modeles_graphiques::ServicesGraphiquesModeles graphiques;
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression,
                                            {.graphiques = &graphiques});
    // InterpreterTexte rewrites its argument in place, so it works on a copy and the template
    // stays intact.
    QByteArray texte = modele;
    generateur::InterpreterTexte(texte, false, false, contexte);
    return texte;
}

} // namespace

TEST(GraphiqueDansDocument, LeCodeDevientUneImagePngALaTailleImprimee) {
    CasGraphiques cas;
    // The row holds six values but the first, 0, is not a study year: year 1 reads 410 and year 5
    // reads 480.
    cas.installation.EcrireDonnees(
        cas.dossierCas, QStringLiteral("RESULTAT.DON"),
        {Ligne(QStringLiteral("LAIT"), QStringLiteral("Lait"), {0, 410, 430, 450, 470, 480})});
    MessagesEnregistres messages;
    const QByteArray resultat =
        Interpreter("avant "
                    "#zqv(gph(Lait;2;1;1;0;;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;Ann\\'e9es;"
                    "12;30;;12;30;;12;"
                    "30;;12;30;16;[LAIT;Lait_vendu;1;RESULTAT.DON;0;46;94;168;30;1]))# apr\\'e8s",
                    messages);
    EXPECT_EQ(messages.Nombre(), 0);
    // Both sizes describe one resolution: RTF goal sizes are in twips, 1440 to the inch, and 7905
    // / 1054 = 5865 / 782 = 7.5 twips per pixel, which is 192 pixels per inch. It is an ASSERT
    // because the slicing below relies on this header.
    ASSERT_TRUE(resultat.startsWith("avant {\\pict\\pngblip\\picw1054\\pich782\\picwgoal7905\\pichgoal5865"));
    // The text after the code follows the closing brace directly, with its own RTF escape
    // untouched.
    EXPECT_TRUE(resultat.endsWith("} apr\\'e8s"));
    // The picture inside is the drawn chart.
    const qsizetype debut = resultat.indexOf("\r\n");
    // The hexadecimal data starts after the first line break and ends at the last brace of the
    // text, the one closing the picture group. Line breaks inside it are removed before decoding.
    const QByteArray hexa = resultat.mid(debut, resultat.lastIndexOf('}') - debut).replace("\r\n", "");
    // Data that is not a PNG gives a null image of size 0 x 0, so the size check also catches a
    // failed decoding.
    const QImage image = QImage::fromData(QByteArray::fromHex(hexa), "PNG");
    EXPECT_EQ(image.size(), QSize(1054, 782));
}

TEST(GraphiqueDansDocument, CodeRefuseSansImage) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    // The fourth field announces 12 series, which is refused. The code gives way to \~, the RTF
    // non-breaking space, and no picture group is written.
    EXPECT_EQ(Interpreter("#zqv(gph(Titre;4;0;12;0;;))#", messages), QByteArray("\\~"));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Code d'un graphique erroné dans le modèle QVT"));
}

TEST(GraphiqueDansDocument, DessineAvecLesAnneesDEtudeDuRun) {
    CasGraphiques cas(2021, 5);
    cas.installation.EcrireDonnees(
        cas.dossierCas, QStringLiteral("RESULTAT.DON"),
        {Ligne(QStringLiteral("LAIT"), QStringLiteral("Lait"), {0, 410, 430, 450, 470, 480})});
    const QString codeLait = QStringLiteral(
        "Lait;2;1;1;0;;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;;12;30;;12;30;;12;30;;"
        "12;30;16;[LAIT;Lait;1;RESULTAT.DON;0;46;94;168;30;1]");
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    modeles_graphiques::ServicesGraphiquesModeles graphiques;
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression,
                                            {.graphiques = &graphiques});
    // A PDE run of three study years; the case keeps its five.
    contexte.infoDossierRun = fondation::Fondation().InfoDossier;
    // The run's year count has to win over the case's: the picture must match a drawing over three
    // years and differ from one over five.
    contexte.infoDossierRun->NbAnEtude = 3;
    const QImage duRun = graphiques.Image(codeLait, contexte);

    // A default-constructed std::mt19937 starts from the fixed default seed, so its sequence
    // repeats from one test run to the next.
    std::mt19937 hasard;
    auto dessiner = [&](int annees) {
        modeles_graphiques::DossierGraphique dossier = cas.Dossier();
        dossier.Annees.Nombre = annees;
        // The drawing function takes the code by reference and may rewrite it, hence a fresh copy
        // per call.
        QString code = codeLait;
        return modeles_graphiques::GraphiqueVersImage(code, dossier, hasard, messages);
    };
    // Two null images compare equal, so the equality below would prove nothing without this check.
    EXPECT_FALSE(duRun.isNull());
    EXPECT_EQ(duRun, dessiner(3));
    EXPECT_NE(duRun, dessiner(5));
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(GraphiqueDansDocument, FichierDeSerieQuiNEstPasUnFichierNommeUneFoisParRun) {
    // A pipe in place of the series' data file would hold the drawing for ever: it reads as a
    // missing file, and the run names it once for its two graphs.
    CasGraphiques cas;
    const TubeNomme tube(cas.dossierCas + QStringLiteral("RESULTAT.DON"));
    const QByteArray graphique =
        "#zqv(gph(Lait;2;1;1;0;;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;;12;30;;12;30;;12;30;;"
        "12;30;16;[LAIT;Lait;1;RESULTAT.DON;0;46;94;168;30;1]))#";
    MessagesEnregistres messages;
    const QByteArray resultat = Interpreter(graphique + " et " + graphique, messages);
    // An unreadable data file does not stop the drawing: both charts are still there, but share a
    // single message.
    EXPECT_EQ(resultat.count("{\\pict"), 2);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne2,
              fondation::FichierIllisible(cas.dossierCas + QStringLiteral("RESULTAT.DON"),
                                          QStringLiteral("c'est un tube nommé, pas un fichier ordinaire")));
    EXPECT_FALSE(tube.Ouvert());
}

TEST(GraphiqueDansDocument, ChampsGeantsAbregesDansLesMessages) {
    CasGraphiques cas;
    const QByteArray long_(100000, 'x');
    // The oversized text is placed in turn in the title, in the type, in two fields of a series,
    // and where the series block should open.
    const QByteArray codes[] = {
        "gph(" + long_ + ";2;1)",
        "gph(Lait;" + long_ + ";1)",
        "gph(Lait;2;1;1;0;;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;;12;30;;12;30;;12;30;;12;30;"
        "16;[" +
            long_ + ";Lait;" + long_ + ";RESULTAT.DON;0;46;94;168;30;1])",
        "gph(Lait;2;1;1;0;;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;;12;30;;12;30;;12;30;;12;30;"
        "16;" +
            long_ + ")",
    };
    for (const QByteArray& code : codes) {
        MessagesEnregistres messages;
        Interpreter("#zqv(" + code + ")#", messages);
        // The three lines of a message are searched for 60 consecutive "x", so a shortened extract
        // may be quoted but not the whole field. On failure the printed line is itself cut to 200
        // characters.
        for (const auto& bulle : messages.bulles)
            for (const QString& ligne : {bulle.ligne1, bulle.ligne2, bulle.ligne3})
                EXPECT_FALSE(ligne.contains(QString(60, u'x'))) << ligne.left(200).toStdString();
    }
}

TEST(GraphiqueDansDocument, UnCodeRefuseNommeSonGraphique) {
    CasGraphiques cas;
    struct Cas {
        QByteArray code;
        QString ligne2;
    };
    // In the first code the note is the sixth field, "avant", so the seventh, where a number is
    // expected, receives "apr\'e8s". In the three cases the message shows the title cleaned,
    // "Marge_brute" becoming "Marge brute".
    const Cas refuses[] = {
        // A note that held ";" shifts the number fields.
        {"gph(Marge_brute;4;0;0;0;avant;apr\\'e8s;0;0)",
         u"Le code du graphique \"Marge brute\" comporte des erreurs dans le modèle de document en cours "
         u"d'analyse."_s},
        // Cut before its closing parenthesis.
        {"gph(Marge_brute;4;0;0;0",
         u"Le code du graphique \"Marge brute\" comporte des erreurs dans le modèle de document en cours "
         u"d'analyse."_s},
        {"gph(Marge_brute)",
         u"Le code balisé #zqv(gph(...))# du graphique \"Marge brute\" est mal renseigné dans le modèle de "
         u"document."_s},
    };
    for (const Cas& c : refuses) {
        MessagesEnregistres messages;
        EXPECT_FALSE(Interpreter("#zqv(" + c.code + ")#", messages).contains("\\pict"));
        // Stops here if the count is wrong, since the next lines index the first message.
        ASSERT_EQ(messages.bulles.size(), 1) << c.code.toStdString();
        EXPECT_EQ(messages.bulles[0].ligne1, u"Code d'un graphique erroné dans le modèle QVT"_s);
        EXPECT_EQ(messages.bulles[0].ligne2, c.ligne2) << c.code.toStdString();
    }
}
