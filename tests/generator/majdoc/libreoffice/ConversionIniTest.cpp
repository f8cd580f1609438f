// A ".doc" result of the command line, without a display: converted by the program's own
// headless LibreOffice.

#include "foundation/Fondation.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/LibreOfficeSansTete.h"
#include "support/Programmes.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Without a display: the conversion is made by a headless LibreOffice of the program's own.
ExecutionDeTest Executer(const QString& programme, const QStringList& arguments) {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove(QStringLiteral("DISPLAY"));
    environnement.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environnement.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return ExecuterProgramme(programme, arguments, environnement, 240000);
}

} // namespace

TEST(ConversionSansTete, RtfEnDocEtRetour) {
    QTemporaryDir dossier;
    pilotes::LibreOfficePrive libreOffice(fondation::Fondation().Options);
    ASSERT_TRUE(libreOffice.Erreur().isEmpty()) << libreOffice.Erreur().toStdString();
    const QString source = dossier.filePath(QStringLiteral("a.doc"));
    EcrireFichierTest(source, "{\\rtf1\\ansi Bonjour\\par}");
    QString erreur;
    // In place: the RTF text under a ".doc" name becomes a Word document.
    ASSERT_TRUE(libreOffice.Convertir(source, source, pilotes::FormatDocument::Doc, &erreur))
        << erreur.toStdString();
    EXPECT_TRUE(LireFichier(source).startsWith("\xD0\xCF\x11\xE0"));
    const QString retour = dossier.filePath(QStringLiteral("b.rtf"));
    ASSERT_TRUE(libreOffice.Convertir(source, retour, pilotes::FormatDocument::Rtf, &erreur))
        << erreur.toStdString();
    EXPECT_TRUE(LireFichier(retour).contains("Bonjour"));
    // A source that cannot be read: a failure, and the target is left alone.
    EcrireFichierTest(retour, "ancien");
    EXPECT_FALSE(libreOffice.Convertir(dossier.filePath(QStringLiteral("absent.doc")), retour,
                                       pilotes::FormatDocument::Rtf, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(LireFichier(retour), QByteArray("ancien"));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 2);
}

TEST(ConversionSansTete, IniEcritUnVraiDocumentWord) {
    InstallationKalvo installation;
    installation.EcrireParamKalvo({}, 0);
    const QString quiltar = installation.DossierProgramme() + QStringLiteral("/quiltar");
    ASSERT_TRUE(QDir().mkpath(installation.DossierProgramme()));
    ASSERT_TRUE(CopierProgramme(QStringLiteral(QUILTAR_EXECUTABLE), quiltar));
    const QString modele = installation.Racine() + QStringLiteral("Modele.QVT");
    installation.EcrireFichier(
        modele, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Bonjour#zqv(saut2page)#Suite\\par}");
    const QString resultat = installation.Racine() + QStringLiteral("Resultat.doc");

    const ExecutionDeTest run = Executer(quiltar, {QStringLiteral("INI"), modele, resultat});
    ASSERT_TRUE(run.finie) << run.sortie.toStdString();
    ASSERT_EQ(run.code, 0) << run.sortie.toStdString();

    EXPECT_TRUE(LireFichier(resultat).startsWith("\xD0\xCF\x11\xE0"));
    QProcess file;
    file.start(QStringLiteral("file"), {QStringLiteral("-b"), resultat});
    ASSERT_TRUE(file.waitForFinished(30000));
    const QString type = QString::fromLocal8Bit(file.readAllStandardOutput());
    EXPECT_TRUE(type.contains(QStringLiteral("Composite Document File V2 Document"))) << type.toStdString();
    EXPECT_FALSE(QFile::exists(installation.Racine() + QStringLiteral("Resultat.rtf")));

    LibreOfficeSansTete lecteur;
    QString erreur;
    const QString txt = lecteur.Convertir(resultat, QStringLiteral("txt:Text (encoded):UTF8"),
                                          installation.Racine() + QStringLiteral("lu"), &erreur);
    ASSERT_FALSE(txt.isEmpty()) << erreur.toStdString();
    const QString texte = QString::fromUtf8(LireFichier(txt));
    EXPECT_TRUE(texte.contains(QStringLiteral("Bonjour"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Suite"))) << texte.toStdString();
}
