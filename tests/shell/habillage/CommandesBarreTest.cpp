#include "shell/habillage/CommandesBarre.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<int> Derouler(int cible) {
    std::vector<int> hauteurs;
    PasRoulement pas{0, false, false};
    while (!pas.fini) {
        pas = PasDeroulement(pas.hauteur, cible);
        hauteurs.push_back(pas.hauteur);
    }
    return hauteurs;
}

} // namespace

// Steps of 350 twips; the step that passes the target less half a step sets it exactly.
TEST(CommandesBarre, DeroulementEnSeptPasJusquA2580) {
    EXPECT_EQ(Derouler(2580), (std::vector<int>{350, 700, 1050, 1400, 1750, 2100, 2580}));
    EXPECT_EQ(Derouler(1515), (std::vector<int>{350, 700, 1050, 1515}));
}

TEST(CommandesBarre, EnroulementEnHuitPasDepuis2580) {
    std::vector<int> hauteurs;
    PasRoulement pas{2580, false, false};
    while (!pas.fini) {
        pas = PasEnroulement(pas.hauteur);
        hauteurs.push_back(pas.hauteur);
    }
    EXPECT_EQ(hauteurs, (std::vector<int>{2280, 1980, 1680, 1380, 1080, 780, 480, 180}));
    EXPECT_TRUE(pas.decharger);
}

TEST(CommandesBarre, MotsEnMinusculesEtMotsInconnus) {
    const auto ouvrir = LireCommandeBarre(QStringLiteral("openmaj"));
    ASSERT_TRUE(ouvrir.has_value());
    EXPECT_EQ(ouvrir->menu, MenuDeroulantNomme(u"FrmMajDocRes"));
    EXPECT_TRUE(ouvrir->ouverture);
    EXPECT_EQ(ouvrir->hauteurCible, 1515);
    const auto fermer = LireCommandeBarre(QStringLiteral("CloseAide"));
    ASSERT_TRUE(fermer.has_value());
    EXPECT_FALSE(fermer->ouverture);
    EXPECT_FALSE(LireCommandeBarre(QString()).has_value());
    EXPECT_FALSE(LireCommandeBarre(QStringLiteral("OPEN")).has_value());
    EXPECT_EQ(LireCommandeBarre(QStringLiteral("OPENKALVO"))->hauteurCible, 3915);
}
