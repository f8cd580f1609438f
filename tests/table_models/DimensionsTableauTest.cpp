// Where a stored row size or column width lies in the lists of the editor's dialogs.

#include "table_models/DimensionsTableau.h"

#include <gtest/gtest.h>

namespace {

// One stored size with the position and text expected for it; position -1 means the list has no
// such entry, so only the text is shown.
struct CasTaille {
    int taille;
    int position;
    const char* texte;
};

// Entry 0 is the automatic height, so real heights start at entry 1 with 100 and rise by 10: 280
// gives (280 - 100) / 10 + 1 = 19. Heights of 1 and 99 are raised to 100, while 285 falls between
// two entries and keeps its own text.
TEST(DimensionsTableau, HauteursDeLigne) {
    const CasTaille cas[] = {
        {0, 0, "AUTO"},     {1, 1, "100"},    {99, 1, "100"},     {100, 1, "100"},  {280, 19, "280"},
        {1000, 91, "1000"}, {285, -1, "285"}, {1010, -1, "1010"}, {-20, -1, "-20"},
    };
    for (const CasTaille& c : cas) {
        const modeles_tableaux::TailleAffichee a = modeles_tableaux::AffichageHauteurLigne(c.taille);
        EXPECT_EQ(a.position, c.position) << c.taille;
        EXPECT_EQ(a.texte, QString::fromLatin1(c.texte)) << c.taille;
        // Position -1 has no entry to read back, so the round trip runs only for listed heights.
        if (a.position >= 0) {
            EXPECT_EQ(modeles_tableaux::TexteEntreeHauteur(a.position), a.texte);
        }
    }
    EXPECT_EQ(modeles_tableaux::TexteEntreeHauteur(modeles_tableaux::NbEntreesHauteur - 1),
              QStringLiteral("1000"));
}

// Without an automatic entry the list starts at 100: 120 gives (120 - 100) / 10 = 2. A stored 0
// shows as 100, but 1 and 19 are raised to 20, which lies outside the list.
TEST(DimensionsTableau, EspacementsDeCellules) {
    const CasTaille cas[] = {
        {0, 0, "100"},  {1, -1, "20"},   {19, -1, "20"},     {20, -1, "20"},
        {50, -1, "50"}, {120, 2, "120"}, {1000, 90, "1000"}, {125, -1, "125"},
    };
    for (const CasTaille& c : cas) {
        const modeles_tableaux::TailleAffichee a = modeles_tableaux::AffichageEspacementCellules(c.taille);
        EXPECT_EQ(a.position, c.position) << c.taille;
        EXPECT_EQ(a.texte, QString::fromLatin1(c.texte)) << c.taille;
    }
    EXPECT_EQ(modeles_tableaux::TexteEntreeEspacement(modeles_tableaux::NbEntreesEspacement - 1),
              QStringLiteral("1000"));
}

// The position is the distance from the first entry in steps of 100, halves going to the even
// neighbour: for Libelles, 250 gives 1.5 and 350 gives 2.5, both ending at 2. Rounding comes
// before the range check, so 8040 still lands on entry 79 while 8060 rounds to 80 and is rejected.
TEST(DimensionsTableau, PositionsDesLargeursArrondiesAuPair) {
    struct Cas {
        modeles_tableaux::GenreLargeur genre;
        int largeur;
        int position; // -1: past the list
    };
    const Cas cas[] = {
        {modeles_tableaux::GenreLargeur::Libelles, 100, 0},
        {modeles_tableaux::GenreLargeur::Libelles, 150, 0},
        {modeles_tableaux::GenreLargeur::Libelles, 250, 2},
        {modeles_tableaux::GenreLargeur::Libelles, 350, 2},
        {modeles_tableaux::GenreLargeur::Libelles, 1000, 9},
        {modeles_tableaux::GenreLargeur::Libelles, 8000, 79},
        {modeles_tableaux::GenreLargeur::Libelles, 8040, 79},
        {modeles_tableaux::GenreLargeur::Libelles, 8060, -1},
        {modeles_tableaux::GenreLargeur::Libelles, 40, -1},
        {modeles_tableaux::GenreLargeur::Valeurs, 1000, 0},
        {modeles_tableaux::GenreLargeur::Valeurs, 1050, 0},
        {modeles_tableaux::GenreLargeur::Valeurs, 1150, 2},
        {modeles_tableaux::GenreLargeur::Valeurs, 7200, 62},
        {modeles_tableaux::GenreLargeur::Valeurs, 10000, 90},
        {modeles_tableaux::GenreLargeur::Valeurs, 0, -1},
        {modeles_tableaux::GenreLargeur::Valeurs, 900, -1},
        {modeles_tableaux::GenreLargeur::Valeurs, 10100, -1},
        {modeles_tableaux::GenreLargeur::Libelles, -300, -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(modeles_tableaux::PositionLargeur(c.genre, c.largeur), c.position) << c.largeur;
    // The way back adds the start of the list: 100 + 2 * 100 = 300 and 1000 + 62 * 100 = 7200.
    EXPECT_EQ(modeles_tableaux::LargeurEntree(modeles_tableaux::GenreLargeur::Libelles, 2), 300);
    EXPECT_EQ(modeles_tableaux::LargeurEntree(modeles_tableaux::GenreLargeur::Valeurs, 62), 7200);
    EXPECT_EQ(modeles_tableaux::NbEntreesLargeur(modeles_tableaux::GenreLargeur::Libelles), 80);
    EXPECT_EQ(modeles_tableaux::NbEntreesLargeur(modeles_tableaux::GenreLargeur::Valeurs), 91);
}

} // namespace
