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

// What the mailbox holds after a series of commands, in the order asked: a command replaces only
// the same window's; a tab's opening ends the other tabs' openings, never a roll-up nor the message
// window's opening.
TEST(CommandesBarre, UneCommandeParFenetre) {
    using habillage::Fermeture;
    using habillage::Ouverture;
    using Commandes = std::vector<habillage::CommandeBarre>;
    const struct {
        const char* cas;
        Commandes demandees;
        Commandes attendues;
    } cas[] = {
        {"une fenêtre fermée après une attente laisse l'onglet ouvert entre-temps",
         {Ouverture(u"frmInsertion"), Ouverture(u"FrmDocument"), Fermeture(u"frmInsertion")},
         {Ouverture(u"FrmDocument"), Fermeture(u"frmInsertion")}},
        {"un onglet remplace l'ouverture d'un autre",
         {Ouverture(u"frmInsertion"), Ouverture(u"FrmOutils")},
         {Ouverture(u"FrmOutils")}},
        {"la même fenêtre : la dernière commande",
         {Fermeture(u"FrmOutils"), Ouverture(u"FrmDocument"), Ouverture(u"FrmOutils")},
         {Ouverture(u"FrmOutils")}},
        {"la fenêtre de message roule à côté d'un onglet",
         {Ouverture(u"FrmAide"), Ouverture(u"Frmoptions"), Fermeture(u"FrmDocument")},
         {Ouverture(u"FrmAide"), Ouverture(u"Frmoptions"), Fermeture(u"FrmDocument")}},
    };
    for (const auto& c : cas) {
        habillage::OublierCommandeBarre();
        for (const habillage::CommandeBarre& commande : c.demandees)
            habillage::DemanderBarre(commande);
        EXPECT_EQ(habillage::CommandesBarreDemandees(), c.attendues) << c.cas;
        EXPECT_EQ(habillage::CommandeBarreDemandee(), c.attendues.back()) << c.cas;
    }
    // A roll that ends forgets its window's command only.
    habillage::OublierCommandeBarre(*habillage::MenuDeroulantNomme(u"Frmoptions"));
    EXPECT_EQ(habillage::CommandesBarreDemandees(),
              (Commandes{Ouverture(u"FrmAide"), Fermeture(u"FrmDocument")}));
    EXPECT_EQ(habillage::CommandeBarreDe(*habillage::MenuDeroulantNomme(u"FrmAide")), Ouverture(u"FrmAide"));
    EXPECT_FALSE(habillage::CommandeBarreDe(*habillage::MenuDeroulantNomme(u"Frmoptions")));
    habillage::OublierCommandeBarre();
    EXPECT_FALSE(habillage::CommandeBarreDemandee());
}
