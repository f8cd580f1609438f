#include "shell/habillage/CommandesBarre.h"

#include "support/CommandesBarreEssai.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<int> Derouler(int cible) {
    std::vector<int> hauteurs;
    habillage::PasRoulement pas{0, false, false};
    while (!pas.fini) {
        pas = habillage::PasDeroulement(pas.hauteur, cible);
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
    habillage::PasRoulement pas{2580, false, false};
    while (!pas.fini) {
        pas = habillage::PasEnroulement(pas.hauteur);
        hauteurs.push_back(pas.hauteur);
    }
    EXPECT_EQ(hauteurs, (std::vector<int>{2280, 1980, 1680, 1380, 1080, 780, 480, 180}));
    EXPECT_TRUE(pas.decharger);
}

// An opening goes to its row's height, the message window alone to its own; the mailbox holds the
// last command asked until it is forgotten.
TEST(CommandesBarre, CommandesDesLignesEtBoite) {
    const habillage::CommandeBarre ouvrir =
        habillage::OuvrirMenu(*habillage::MenuDeroulantNomme(u"FrmMajDocRes"));
    EXPECT_EQ(ouvrir.menu, habillage::MenuDeroulantNomme(u"FrmMajDocRes"));
    EXPECT_TRUE(ouvrir.ouverture);
    EXPECT_EQ(ouvrir.hauteurCible, 1515);
    const habillage::CommandeBarre fermer = habillage::FermerMenu(*habillage::MenuDeroulantNomme(u"FrmAide"));
    EXPECT_EQ(fermer.menu, habillage::MenuDeroulantNomme(u"FrmAide"));
    EXPECT_FALSE(fermer.ouverture);
    EXPECT_EQ(habillage::OuvrirMenuSeul(*habillage::MenuDeroulantNomme(u"FrmAide")).hauteurCible, 3915);
    EXPECT_EQ(habillage::OuvrirMenu(*habillage::MenuDeroulantNomme(u"FrmAide")).hauteurCible, 3150);

    habillage::OublierCommandeBarre();
    EXPECT_FALSE(habillage::CommandeBarreDemandee().has_value());
    habillage::DemanderBarre(ouvrir);
    habillage::DemanderBarre(fermer);
    EXPECT_EQ(habillage::CommandeBarreDemandee(), fermer);
    habillage::OublierCommandeBarre();
    EXPECT_FALSE(habillage::CommandeBarreDemandee().has_value());
}
