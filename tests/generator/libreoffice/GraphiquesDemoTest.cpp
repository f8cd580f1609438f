// The demo model of graphs, Graphiques.QVT, generated against the demo case DEMO.ZQV: each graph
// code becomes a picture, which LibreOffice shows.

#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "graph_models/ServicesGraphiquesModeles.h"
#include "kalvo/EcritureKalvo.h"
#include "shell/Demarrage.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/LibreOfficeSansTete.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The compiler joins the macro's literal with "/", so file names can be appended directly.
const QString Sources = QStringLiteral(QUILTAR_DEMO_SOURCES "/");

// Charts are drawn with fonts, which need the GUI application.
void ApplicationGraphique() {
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so all
    // three are static. Locals on the stack would be gone when this function returns.
    static int argc = 1;
    static char nom[] = "tests_libreoffice";
    static char* argv[] = {nom, nullptr};
    // Qt allows one application object per process, so a second call creates nothing. The object
    // is never deleted and serves until the process ends.
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

} // namespace

TEST(GraphiquesDemo, QuatreGraphiquesDevenusImagesQueLibreOfficeAffiche) {
    ApplicationGraphique();
    InstallationKalvo installation;
    const QJsonDocument description =
        QJsonDocument::fromJson(LireFichier(Sources + QStringLiteral("kalvo-demo.json")));
    // A missing or malformed description gives a null document, which stops the test here instead
    // of writing an installation from an empty object.
    ASSERT_TRUE(description.isObject());
    QString erreur;
    ASSERT_TRUE(EcrireInstallationKalvo(installation.Racine(), description.object(), &erreur))
        << erreur.toStdString();
    MessagesEnregistres messages;
    // The folders are set up from the program folder before the next line reads RepModelGraph
    // among them.
    programme::InitialiserDossiers(installation.DossierProgramme());
    QDir().mkpath(fondation::Fondation().Dossiers.RepModelGraph);
    installation.Selectionner(installation.Racine() + QStringLiteral("Dossier/DEMO.ZQV/"));

    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    modeles_graphiques::ServicesGraphiquesModeles graphiques;
    // The context is declared after the objects it is given, so it is destroyed before them.
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression,
                                            {.graphiques = &graphiques});
    majdoc::ParametresGeneration parametres;
    parametres.cheminModele = Sources + QStringLiteral("modeles/Graphiques.QVT");
    parametres.cheminResultat = installation.Racine() + QStringLiteral("Graphiques.rtf");
    ASSERT_EQ(generateur::GenererDocument(parametres, contexte), majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(messages.Nombre(), 0);
    const QByteArray resultat = LireFichier(parametres.cheminResultat);
    // The pictures are counted in the RTF first: a wrong count here points to the generator, one
    // found only in the PDF points to the conversion.
    EXPECT_EQ(resultat.count("{\\pict\\pngblip"), 4);
    EXPECT_FALSE(resultat.contains("zqv"));

    LibreOfficeSansTete libreoffice;
    const QString pdf = libreoffice.Convertir(parametres.cheminResultat, QStringLiteral("pdf"),
                                              installation.Racine() + QStringLiteral("pdf"), &erreur);
    ASSERT_FALSE(pdf.isEmpty()) << erreur.toStdString();
    const QString texte = TexteDuPdf(pdf, &erreur);
    EXPECT_TRUE(texte.contains(QStringLiteral("Graphiques du dossier Installation GAEC des Trois Chênes")))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Lait vendu et prix du lait")));

    // Four pictures in the PDF, at the printed size of the charts (13,9 × 10,3 cm).
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // The wait also fails when pdfimages could not be started, so a machine without the tool stops
    // here.
    ASSERT_TRUE(pdfimages.waitForFinished(60000));
    // The list opens with two heading lines, the column names and a rule, which mid(2) drops.
    const QStringList lignes =
        QString::fromUtf8(pdfimages.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // The third column is the type: "1 0 image ..." splits so that value(2) is "image". A
    // transparency mask has a row of its own, typed "smask", and is not counted. On a shorter row
    // value(2) is empty, not out of range.
    int images = 0;
    for (const QString& ligne : lignes)
        if (ligne.simplified().split(u' ').value(2) == u"image") ++images;
    EXPECT_EQ(images, 4) << lignes.join(u'\n').toStdString();

    // Kept for a look: QUILTAR_GARDER_PDF names where to copy the rendered document.
    if (const QString copie = qEnvironmentVariable("QUILTAR_GARDER_PDF"); !copie.isEmpty()) {
        // QFile::copy refuses to overwrite, so the copy of an earlier run is removed first.
        QFile::remove(copie);
        QFile::copy(pdf, copie);
    }
}
