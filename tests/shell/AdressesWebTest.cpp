#include "shell/AdressesWeb.h"

#include "foundation/Fondation.h"
#include "shell/Demarrage.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

TEST(AdressesWeb, VidesSansFichierEtLuesDuFichier) {
    InstallationKalvo installation;
    programme::InitialiserDossiers(installation.DossierProgramme());
    programme::AdressesWeb adresses = programme::LireAdressesWeb();
    EXPECT_TRUE(adresses.guideEnLigne.isEmpty());
    EXPECT_TRUE(adresses.pageMiseAJour.isEmpty());

    // The guide's address is a web folder: it gets its "/" so that "index.htm" follows it.
    installation.EcrireFichier(fondation::Fondation().Dossiers.RepQuiltar + QStringLiteral("Adresses.ini"),
                               "[adresses]\r\nguideenligne= https://exemple.org/guide \r\n"
                               "MiseAJour=https://exemple.org/maj.htm?version=2005&os=linux\r\n");
    adresses = programme::LireAdressesWeb();
    EXPECT_EQ(adresses.guideEnLigne, QStringLiteral("https://exemple.org/guide/"));
    // An address keeps every "=" of its query.
    EXPECT_EQ(adresses.pageMiseAJour, QStringLiteral("https://exemple.org/maj.htm?version=2005&os=linux"));

    // Without the guide folder, the online guide takes its place.
    programme::InitialiserRepGuide(adresses.guideEnLigne);
    EXPECT_EQ(fondation::Fondation().Dossiers.RepGuide, QStringLiteral("https://exemple.org/guide/"));
}
