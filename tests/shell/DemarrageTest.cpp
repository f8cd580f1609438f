/*
 * Checks how startup works out Quiltar's folders from the program's path, and whether it goes on
 * or stops. InitialiserDossiers() fills the shared Fondation().Dossiers, InitialiserRepGuide()
 * then settles where the guide is, and DemarrerProgramme() reads options and parameters and
 * returns Continuer or Terminer. The results are read back from Fondation(), which the whole
 * process shares, and from the recorded messages.
 */
#include "shell/Demarrage.h"

#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>

// What stands before the QUILTAR folder becomes RepKalvo, and the other folders hang from it. The
// name comes back as "Quiltar", the program's own spelling, when the disk offers no other.
TEST(Demarrage, DossiersDeduitsDuDossierDuProgramme) {
    InstallationKalvo installation;
    programme::InitialiserDossiers(QStringLiteral("/Apps/Kalvo/QUILTAR"));
    const fondation::DossiersProgramme& d = fondation::Fondation().Dossiers;
    EXPECT_EQ(d.RepKalvo, QStringLiteral("/Apps/Kalvo/"));
    EXPECT_EQ(d.RepDatacfg, QStringLiteral("/Apps/Kalvo/Datacfg/"));
    EXPECT_EQ(d.RepModelGraph, QStringLiteral("/Apps/Kalvo/ModelGraph/"));
    EXPECT_EQ(d.RepQuiltar, QStringLiteral("/Apps/Kalvo/Quiltar/"));
    EXPECT_EQ(d.RepModlDocs, QStringLiteral("/Apps/Kalvo/Quiltar/ModlDocs/"));
    EXPECT_EQ(d.RepImages, QStringLiteral("/Apps/Kalvo/Quiltar/Images/"));
    // A prefix rather than a folder, hence no closing slash.
    EXPECT_EQ(d.PrefixeSkin, QStringLiteral("/Apps/Kalvo/Quiltar/Skin/SkinQuiltar"));
}

// "/home/quiltar" also matches when case is ignored; stopping there would give "/home/" as
// RepKalvo.
TEST(Demarrage, LeDernierDossierQuiltarCompteQuandUnParentPorteLeMemeNom) {
    InstallationKalvo installation;
    programme::InitialiserDossiers(QStringLiteral("/home/quiltar/essais/Kalvo/Quiltar"));
    EXPECT_EQ(fondation::Fondation().Dossiers.RepKalvo, QStringLiteral("/home/quiltar/essais/Kalvo/"));
}

// No folder of this path is named Quiltar, so RepKalvo stays empty and "Quiltar/" is left without
// a root.
TEST(Demarrage, SansDossierQuiltarToutEstRelatifAuDossierCourant) {
    InstallationKalvo installation;
    programme::InitialiserDossiers(QStringLiteral("/usr/bin"));
    EXPECT_EQ(fondation::Fondation().Dossiers.RepKalvo, QString());
    EXPECT_EQ(fondation::Fondation().Dossiers.RepQuiltar, QStringLiteral("Quiltar/"));
}

// Where the file system tells case apart, "Datacfg/" would not open "DATACFG/", so the spelling
// found on the disk has to win.
TEST(Demarrage, DossiersEcritsAutrementSurLeDisqueSontRetrouves) {
    InstallationKalvo installation;
    QDir().mkpath(installation.Racine() + QStringLiteral("DATACFG"));
    QDir().mkpath(installation.Racine() + QStringLiteral("QUILTAR/guidequiltar"));
    programme::InitialiserDossiers(installation.Racine() + QStringLiteral("QUILTAR"));
    // An online address is offered, yet the local guide folder exists and must be preferred.
    programme::InitialiserRepGuide(QStringLiteral("https://exemple.invalid/guide/"));
    const fondation::DossiersProgramme& d = fondation::Fondation().Dossiers;
    EXPECT_EQ(d.RepDatacfg, installation.Racine() + QStringLiteral("DATACFG/"));
    EXPECT_EQ(d.RepQuiltar, installation.Racine() + QStringLiteral("QUILTAR/"));
    EXPECT_EQ(d.RepGuide, installation.Racine() + QStringLiteral("QUILTAR/guidequiltar/"));
}

TEST(Demarrage, GuideEnLigneQuandLeDossierDuGuideManque) {
    InstallationKalvo installation;
    programme::InitialiserDossiers(installation.DossierProgramme());
    programme::InitialiserRepGuide(QStringLiteral("https://exemple.invalid/guide/"));
    EXPECT_EQ(fondation::Fondation().Dossiers.RepGuide, QStringLiteral("https://exemple.invalid/guide/"));
}

TEST(Demarrage, LitOptionsEtParametresPuisContinue) {
    InstallationKalvo installation;
    std::array<fondation::EnregistrementOrganisme, fondation::NbOrganismes> organismes;
    // Only record 2 gets a name, so reading another one would show as an empty name.
    organismes[2].Nom = QStringLiteral("Centre de gestion");
    installation.EcrireParamKalvo(organismes, 2);
    MessagesEnregistres messages;
    EXPECT_EQ(programme::DemarrerProgramme(installation.DossierProgramme(), QString(), messages),
              programme::SuiteDemarrage::Continuer);
    EXPECT_EQ(fondation::Fondation().NumOrganisme, 2);
    // Compared trimmed, so blanks that pad the record do not matter.
    EXPECT_EQ(fondation::Fondation().Organismes[2].Nom.trimmed(), QStringLiteral("Centre de gestion"));
    // The options folder and an empty options file were made.
    EXPECT_TRUE(QFileInfo::exists(installation.Racine() + QStringLiteral("Quiltar/Editeur.svg")));
    EXPECT_EQ(fondation::Fondation().Options.StyleInfoBulle, 1);
    EXPECT_EQ(messages.Nombre(), 0);
}

// Unlike the test above, this one writes no parameter file, so the start has to end with a single
// message.
TEST(Demarrage, SansDossierParamLogLeProgrammeSArreteApresSonMessage) {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    EXPECT_EQ(programme::DemarrerProgramme(installation.DossierProgramme(), QString(), messages),
              programme::SuiteDemarrage::Terminer);
    // Asserted rather than expected, because the checks below index the first box.
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_TRUE(
        messages.boites[0].startsWith(QStringLiteral("WinKalvo est introuvable ! Détail de l'erreur : ")));
    EXPECT_TRUE(messages.boites[0].contains(installation.Racine() + QStringLiteral("ParamLog/")));
    EXPECT_TRUE(messages.boites[0].endsWith(QStringLiteral("Cliquer OK pour fermer Quiltar.")));
}

#ifdef QUILTAR_DEMO
// Compiled only where QUILTAR_DEMO names the program that builds the demonstration installation.
// Working from a copy shows up any path written in full during the build, since it would lead back
// to the first folder.
TEST(Demarrage, InstallationDeDemonstrationCopieeOuDeplaceeLitSesPropresDossiers) {
    InstallationKalvo installation;
    const QString origine = installation.Racine() + QStringLiteral("construite");
    const QString copie = installation.Racine() + QStringLiteral("ailleurs/copie");
    QProcess demo;
    demo.start(QStringLiteral(QUILTAR_DEMO), {origine});
    // Waits 60000 ms, one minute, at most.
    ASSERT_TRUE(demo.waitForFinished(60000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    // The copy does not create missing parent folders, and "ailleurs" does not exist yet.
    std::filesystem::create_directories(copie.toStdString());
    std::filesystem::copy(origine.toStdString(), copie.toStdString(),
                          std::filesystem::copy_options::recursive);

    // No file of the installation names the folder it was built in.
    QDirIterator fichiers(copie, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (fichiers.hasNext()) {
        const QString fichier = fichiers.next();
        EXPECT_FALSE(LireFichier(fichier).contains(origine.toUtf8())) << fichier.toStdString();
    }
    // Started from the copy, with the original there or gone, Quiltar reads the copy's case and logo.
    for (const bool origineSupprimee : {false, true}) {
        // The first pass catches a path that still reads the original, the second a start that
        // needs it. Removing the folder cannot be undone, so false has to come first.
        if (origineSupprimee) {
            ASSERT_TRUE(QDir(origine).removeRecursively());
        }
        // Drops what the previous pass loaded, which could otherwise satisfy the checks below.
        fondation::Fondation() = fondation::EtatFondation{};
        MessagesEnregistres messages;
        ASSERT_EQ(programme::DemarrerProgramme(copie + QStringLiteral("/Quiltar"), QString(), messages),
                  programme::SuiteDemarrage::Continuer);
        ASSERT_TRUE(fondation::LireEnregistrementDossier(messages));
        EXPECT_EQ(fondation::CheminDossierSelection(0), copie + QStringLiteral("/Dossier/DEMO.ZQV/"));
        EXPECT_EQ(fondation::Fondation().InfoDossier.NomExplSoc.trimmed(),
                  QStringLiteral("GAEC des Trois Chênes"));
        // The logo's recorded path is resolved against RepKalvo, so it must land inside the copy.
        EXPECT_EQ(fondation::CheminKalvo(fondation::Fondation().Organismes[1].Logo,
                                         fondation::Fondation().Dossiers.RepKalvo),
                  copie + QStringLiteral("/Quiltar/Images/logo-cgap.png"));
        EXPECT_EQ(messages.Nombre(), 0);
    }
}
#endif
