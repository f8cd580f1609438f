#include "table_models/ModeleTableau.h"

#include "foundation/Fondation.h"
#include "support/Interactions.h"
#include "table_models/CodeTableau.h"

#include <gtest/gtest.h>

TEST(ModeleTableau, NouveauModele) {
    modeles_tableaux::ModelesTableaux() = modeles_tableaux::EtatModelesTableaux{};
    fondation::Fondation().Options.TaillePoliceTableau = 12;
    fondation::Fondation().Options.AlignementTableau = QStringLiteral("c");
    EXPECT_EQ(modeles_tableaux::NouveauModeleTableau(), 1);
    EXPECT_EQ(modeles_tableaux::NouveauModeleTableau(), 2);
    ASSERT_EQ(modeles_tableaux::NbTableaux(), 2);
    modeles_tableaux::ModeleTableau& m = modeles_tableaux::ModelesTableaux().ModelesTableaux[2];
    EXPECT_EQ(m.Nom, QStringLiteral("Nouveau tableau"));
    EXPECT_EQ(m.Dossier, QStringLiteral("Divers"));
    EXPECT_EQ(m.NbLignes, 1);
    EXPECT_EQ(m.PrefixeNumerotation, -1);
    EXPECT_EQ(m.NbDossiers, 2);
    EXPECT_EQ(m.LargeurLibelles[9], 2000);
    // Every row is ready, not only the first.
    for (int n : {1, 2, 511}) {
        EXPECT_EQ(m.Ligne(n).HauteurLigne, 280);
        EXPECT_EQ(m.Ligne(n).EspacementCellules, 120);
        EXPECT_EQ(m.Ligne(n).Libelles[9].Style, QStringLiteral("5006;12;1;0;0;0;0;0;c"));
        EXPECT_EQ(m.Ligne(n).Valeur.Bordure, QStringLiteral("1;1;1;1;8"));
        EXPECT_TRUE(m.Ligne(n).Valeur.Texte.isEmpty());
    }

    // The count of value columns does not go through the code.
    m.NbColValeurs = 3;
    m.LigneModifiable(1).Valeur.Texte = QStringLiteral("espace");
    MessagesEnregistres messages;
    QString code = modeles_tableaux::ConstruireCodeTableau(2, true, messages);
    EXPECT_EQ(code, QStringLiteral("taba2p1cr0;larg2000;larg7200([280;120][;5006;12;1;0;0;0;0;0;c;1;1;1;1;8]"
                                   "[espace;5006;12;1;0;0;0;0;0;c;1;1;1;1;8])"));
    modeles_tableaux::ModeleTableau relu;
    ASSERT_TRUE(modeles_tableaux::LireEnteteTableau(code, relu) &&
                modeles_tableaux::LireLignesTableau(code, relu));
    EXPECT_EQ(relu.NbColValeurs, 0);
    EXPECT_EQ(modeles_tableaux::ConstruireCodeTableau(3, true, messages), QString());
}

TEST(ModeleTableau, LignesFaitesALaDemande) {
    modeles_tableaux::ModeleTableau m;
    EXPECT_EQ(m.NbLignesFaites(), 0);
    m.LigneModifiable(3).Valeur.Texte = QStringLiteral("espace");
    EXPECT_EQ(m.NbLignesFaites(), 3);

    // Reading a row never made gives an empty one and makes nothing.
    EXPECT_TRUE(m.Ligne(400).Valeur.Texte.isEmpty());
    EXPECT_EQ(m.Ligne(400).HauteurLigne, 0);
    EXPECT_EQ(m.NbLignesFaites(), 3);

    // Writing a row makes those before it, and keeps those there.
    m.LigneModifiable(5).HauteurLigne = 280;
    EXPECT_EQ(m.NbLignesFaites(), 5);
    EXPECT_EQ(m.Ligne(5).HauteurLigne, 280);
    EXPECT_EQ(m.Ligne(4).HauteurLigne, 0);
    EXPECT_EQ(m.Ligne(3).Valeur.Texte, QStringLiteral("espace"));

    // A number out of range reaches row 0, for reading as for writing.
    m.LigneModifiable(modeles_tableaux::NbLignesMax + 1).Valeur.Texte = QStringLiteral("hors");
    for (int n : {0, -1, modeles_tableaux::NbLignesMax + 1, 30000})
        EXPECT_EQ(m.Ligne(n).Valeur.Texte, QStringLiteral("hors")) << n;
    EXPECT_EQ(m.NbLignesFaites(), 5);
    EXPECT_EQ(m.Ligne(modeles_tableaux::NbLignesMax).Valeur.Texte, QString());

    // Cleared for another table: no row and no field left.
    m.Nom = QStringLiteral("Ancien");
    m.Vider();
    EXPECT_EQ(m.NbLignesFaites(), 0);
    EXPECT_TRUE(m.Nom.isEmpty());
    EXPECT_TRUE(m.Ligne(3).Valeur.Texte.isEmpty());
    EXPECT_TRUE(m.Ligne(0).Valeur.Texte.isEmpty());
}
