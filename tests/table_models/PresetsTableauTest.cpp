/*
 * Checks how a pair of preset strings turns into the lines and backgrounds of a two-cell preview.
 * A recorder derived from ApercuPreset stands where the widget would be and keeps the calls it
 * receives, both the last state and the order. The palette tests come first because the fifth
 * field of a preset is a colour index. The later tests climb from one side value
 * (AppliquerStyleTrait) to one cell's string (AppliquerChainePreset), then to a pair
 * (PresetTableauDefaut) and to a pair looked up in the options by row type
 * (AppliquerPresetTableau).
 */
#include "table_models/PresetsTableau.h"

#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"

#include <QList>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace modeles_tableaux {
namespace {

using Trait = ApercuPreset::Trait;
using Cellule = ApercuPreset::Cellule;

// Keeps the state of every line and background, and the order in which they were set.
class ApercuEnregistre : public ApercuPreset {
public:
    // Holds the last state of a line only. A missing key means the line was never set, which Cote
    // reports as "?".
    std::map<Trait, bool> visibles;
    // Gains one entry per call, repeats included, so its size counts the calls and a line drawn by
    // both cells appears twice.
    QList<Trait> ordre;
    std::map<Cellule, QColor> fonds;
    QList<Cellule> ordreFonds;

    void AfficherTrait(Trait trait, bool visible) override {
        visibles[trait] = visible;
        ordre << trait;
    }
    void DefinirFond(Cellule cellule, const QColor& couleur) override {
        fonds[cellule] = couleur;
        ordreFonds << cellule;
    }

    // "0", "1", "2" as the preset writes a side; "?" when a line was never set.
    std::string Cote(Trait interieur, Trait exterieur) const {
        // find() keeps the lookup from adding entries, which operator[] would do and which a const
        // method cannot allow.
        const auto i = visibles.find(interieur);
        const auto e = visibles.find(exterieur);
        if (i == visibles.end() || e == visibles.end()) return "?";
        // No side value gives the outer line without the inner one, so this state gets a text of
        // its own that matches no expected value.
        if (!i->second) return e->second ? "outer only" : "0";
        return e->second ? "2" : "1";
    }
    // The middle pair is the edge the two cells share: the first cell's fourth field and the other
    // cells' third field both draw it. Its final state therefore tells which of them had the last
    // word.
    std::string Milieu() const { return Cote(Trait::LineM, Trait::LineM2); }
};

// The presets as the options store them, blank at first.
class PresetsTableau : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so presets written by one test are not seen
    // by the next.
    fondation::OptionsEditeurSvg options;
};

// The palette runs from 1 to 16. Indexes 0, 17, -1 and 32767 all give black, the same colour as
// index 1.
TEST(PaletteCellules, CouleurIndexDonneLaCouleurDEcranEtNoirHorsPalette) {
    const struct {
        int index;
        QColor couleur;
    } cas[] = {
        {1, QColor(0, 0, 0)},       {3, QColor(128, 255, 255)},  {5, QColor(255, 128, 192)},
        {8, QColor(255, 255, 255)}, {16, QColor(207, 207, 207)}, {0, QColor(0, 0, 0)},
        {17, QColor(0, 0, 0)},      {-1, QColor(0, 0, 0)},       {32767, QColor(0, 0, 0)},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CouleurIndex(c.index), c.couleur) << c.index;
}

// An index of 17 means that the colour is not in the palette. Several colours can share an index:
// a grey of 95 gives 1 like black, while 96 gives 17, and greys 192 and 207 both give 16.
TEST(PaletteCellules, IndexCouleurReconnaitLesCouleursDuDialogue) {
    const struct {
        QColor couleur;
        int index;
    } cas[] = {
        {QColor(255, 128, 64), 6},
        {QColor(1, 2, 3), 17},
        {QColor(0, 0, 0), 1},
        {QColor(95, 95, 95), 1},
        {QColor(96, 96, 96), 17},
        {QColor(0, 0, 160), 9},
        {QColor(239, 239, 239), 8},
        {QColor(192, 192, 192), 16},
        {QColor(207, 207, 207), 16},
        {QColor(128, 128, 192), 12},
        // The alpha channel is ignored; an invalid colour has no index.
        {QColor(255, 0, 0, 10), 6},
        {QColor(), 17},
    };
    for (const auto& c : cas)
        EXPECT_EQ(IndexCouleur(c.couleur), c.index) << qPrintable(c.couleur.name());
}

// The round trip holds only when it starts from an index. Starting from a colour it can lose
// detail: a grey of 95 gives index 1, which comes back as black.
TEST(PaletteCellules, LesDeuxTablesSontInversesSurLaPalette) {
    for (int index = 1; index <= 16; ++index)
        EXPECT_EQ(IndexCouleur(CouleurIndex(index)), index);
}

// The low byte is red: 0x4080FF splits into blue 0x40, green 0x80 and red 0xFF, hence QColor(255,
// 128, 64).
TEST(PaletteCellules, CouleursWindowsOntLeursOctetsInverses) {
    EXPECT_EQ(fondation::CouleurWindows(0x4080FF), QColor(255, 128, 64));
    EXPECT_EQ(IndexCouleur(fondation::CouleurWindows(0x4080FF)), 6);
    EXPECT_EQ(fondation::CouleurWindows(0xC0), QColor(192, 0, 0));
    EXPECT_EQ(fondation::ValeurWindows(QColor(255, 128, 64)), 0x4080FFu);
    EXPECT_EQ(fondation::ValeurWindows(fondation::CouleurWindows(0x123456)), 0x123456u);
}

// "0" hides both lines, "1" shows the inner one alone and "2" shows both.
TEST(StyleTrait, ChaqueValeurMontreOuCacheLaPaire) {
    const struct {
        const char* valeur;
        const char* attendu;
    } cas[] = {{"0", "0"}, {"1", "1"}, {"2", "2"}, {" 2 ", "2"}, {"3", "2"}, {"", "2"}, {"x", "2"}};
    for (const auto& c : cas) {
        ApercuEnregistre apercu;
        // Both lines shown before: a value that is not a side must leave them so.
        AppliquerStyleTrait(QStringLiteral("2"), apercu, Trait::LineH, Trait::LineH2);
        // Since both lines are already shown, "0" and "1" pass only if the call really hides
        // something. For "", "3" and "x" the expected "2" is what the first call left.
        AppliquerStyleTrait(QString::fromLatin1(c.valeur), apercu, Trait::LineH, Trait::LineH2);
        EXPECT_EQ(apercu.Cote(Trait::LineH, Trait::LineH2), c.attendu) << '"' << c.valeur << '"';
    }
}

TEST_F(PresetsTableau, PairesBlanchesDessineesEnCadresSimplesSurBlancEtEnregistrees) {
    // One string is null and the other holds only spaces: both count as blank and are replaced in
    // the options themselves, not just for the drawing.
    options.PresetsTableau[2] = {QString(), QStringLiteral("   ")};
    ApercuEnregistre apercu;
    AppliquerPresetTableau(options, 2, apercu);
    EXPECT_EQ(options.PresetsTableau[2][0], QStringLiteral("1;1;1;1;8"));
    EXPECT_EQ(options.PresetsTableau[2][1], QStringLiteral("1;1;1;1;8"));
    const std::pair<Trait, Trait> paires[] = {
        {Trait::LineH, Trait::LineH2},   {Trait::LineB, Trait::LineB2},   {Trait::LineG, Trait::LineG2},
        {Trait::LineM, Trait::LineM2},   {Trait::Line2H, Trait::Line2H2}, {Trait::Line2B, Trait::Line2B2},
        {Trait::Line2D, Trait::Line2D2},
    };
    // Seven pairs cover the eight sides of the two cells, because the middle pair serves both.
    for (const auto& [interieur, exterieur] : paires)
        EXPECT_EQ(apercu.Cote(interieur, exterieur), "1");
    EXPECT_EQ(apercu.fonds[Cellule::rtbCell1], QColor(Qt::white));
    EXPECT_EQ(apercu.fonds[Cellule::rtbCellS], QColor(Qt::white));
    // The other pairs were not touched.
    EXPECT_TRUE(options.PresetsTableau[1][0].isEmpty());
}

// The shared edge must end up with the larger of the first cell's right side and the other cells'
// left side. With "1;1;1;0;8" and "1;1;2;1;8" that is 0 against 2, so both middle lines show.
TEST_F(PresetsTableau, LaBordureLaPlusForteGardeLaLigneDuMilieu) {
    const struct {
        const char *premier, *autres, *milieu;
    } cas[] = {
        {"1;1;1;2;8", "1;1;1;1;3", "2"},
        {"1;1;1;0;8", "1;1;2;1;8", "2"},
        {"1;1;1;2;8", "1;1;0;1;8", "2"},
        {"1;1;1;1;8", "1;1;0;1;8", "1"},
        {"1;1;1;0;8", "1;1;0;1;8", "0"},
        {"1;1;1;1;8", "1;1;1;1;8", "1"},
        // Equal sides: the other cells' left side is drawn last.
        {"1;1;1;2;8", "1;1;1;1;8", "2"},
        // A side with a blank in front is still a side, for the drawing and for the order.
        {"1;1; 1; 2;8", "1;1;1;1;3", "2"},
        {"1;1;1;1;8", "1;1; 2;1;8", "2"},
        // A side that is not a number leaves the line as the other cell drew it.
        {"1;1;1;x;8", "1;1;2;1;8", "2"},
        {"1;1;1;2;8", "1;1;x;1;8", "2"},
    };
    for (const auto& c : cas) {
        QString premier = QString::fromLatin1(c.premier);
        QString autres = QString::fromLatin1(c.autres);
        ApercuEnregistre apercu;
        PresetTableauDefaut(premier, autres, apercu);
        EXPECT_EQ(apercu.Milieu(), c.milieu) << c.premier << " | " << c.autres;
        // A preset that is not blank must come back unchanged, blanks and invalid sides included.
        EXPECT_EQ(premier, QString::fromLatin1(c.premier));
    }
}

TEST_F(PresetsTableau, LesAutresCellulesPrennentLeurFond) {
    QString premier = QStringLiteral("1;1;1;2;8");
    QString autres = QStringLiteral("1;1;1;1;3");
    ApercuEnregistre apercu;
    PresetTableauDefaut(premier, autres, apercu);
    EXPECT_EQ(apercu.fonds[Cellule::rtbCellS], QColor(128, 255, 255));
    EXPECT_EQ(apercu.fonds[Cellule::rtbCell1], QColor(255, 255, 255));
}

TEST_F(PresetsTableau, OrdreDeDessinDeLaPaire) {
    // Each side sets its inner line and then its outer line, in the order top, bottom, left,
    // right. The middle pair ends the first cell's list but sits third in the other's, where it is
    // the left side.
    const QList<Trait> premiere = {Trait::LineH, Trait::LineH2, Trait::LineB, Trait::LineB2,
                                   Trait::LineG, Trait::LineG2, Trait::LineM, Trait::LineM2};
    const QList<Trait> autres = {Trait::Line2H, Trait::Line2H2, Trait::Line2B, Trait::Line2B2,
                                 Trait::LineM,  Trait::LineM2,  Trait::Line2D, Trait::Line2D2};
    {
        // The first cell's right side is stronger: the other cells are drawn first.
        QString p = QStringLiteral("1;1;1;2;8"), a = QStringLiteral("1;1;1;1;3");
        ApercuEnregistre apercu;
        PresetTableauDefaut(p, a, apercu);
        // 2 on the right beats 1 on the left, so the first cell is drawn last and its value stays
        // on the middle lines.
        EXPECT_EQ(apercu.ordre, autres + premiere);
        EXPECT_EQ(apercu.ordreFonds, QList<Cellule>({Cellule::rtbCellS, Cellule::rtbCell1}));
    }
    {
        QString p = QStringLiteral("1;1;1;0;8"), a = QStringLiteral("1;1;2;1;8");
        ApercuEnregistre apercu;
        PresetTableauDefaut(p, a, apercu);
        // Here 0 on the right loses to 2 on the left, so the first cell goes first and the others
        // overwrite the middle.
        EXPECT_EQ(apercu.ordre, premiere + autres);
        EXPECT_EQ(apercu.ordreFonds, QList<Cellule>({Cellule::rtbCell1, Cellule::rtbCellS}));
    }
}

// Each valid side sets two lines, so "2;0" gives 4 and four sides give 8. The background needs a
// number in the fifth field, and 0 or 99 still sets one, in black like index 1. Fields after the
// fifth are ignored, and a cell number other than 0 or 1 draws nothing.
TEST_F(PresetsTableau, ChainesDeFormeInattendue) {
    const struct {
        const char* preset;
        int cellule;
        int nbTraits;            // lines set
        std::optional<int> fond; // palette index of the background set, if any
    } cas[] = {
        {"11118", 1, 0, {}},      {"", 0, 0, {}},
        {"1;1;1;1;8", 2, 0, {}},  {"1;1;1;1;8", -1, 0, {}},
        {"2;0", 1, 4, {}},        {"1;1;1;1", 0, 8, {}},
        {"1;1;1;1;", 0, 8, {}},   {"1;1;1;1;abc", 1, 8, {}},
        {"1;1;1;1; 3 ", 0, 8, 3}, {"1;1;1;1;0", 0, 8, 1},
        {"1;1;1;1;99", 1, 8, 1},  {"1;1;1;1;7;2;2;2", 1, 8, 7},
        {";;;;", 1, 0, {}},
    };
    for (const auto& c : cas) {
        ApercuEnregistre apercu;
        // This call works on the string as given: an empty one sets nothing here, whereas
        // AppliquerPresetTableau first replaces a blank preset by "1;1;1;1;8".
        AppliquerChainePreset(QString::fromLatin1(c.preset), c.cellule, apercu);
        SCOPED_TRACE(std::string(c.preset) + " cell " + std::to_string(c.cellule));
        EXPECT_EQ(apercu.ordre.size(), c.nbTraits);
        // Stops the test on a mismatch, so begin() below is never read from an empty map.
        ASSERT_EQ(apercu.fonds.size(), c.fond ? 1u : 0u);
        if (c.fond) {
            EXPECT_EQ(apercu.fonds.begin()->second, CouleurIndex(*c.fond));
        }
    }
}

TEST_F(PresetsTableau, ChaqueTypeDeLigneDessineSaPaire) {
    // Each row type gets its own two colours, for example 1 and 9 for type 0 or 3 and 11 for type
    // 2, so a background shows both which pair was read and which cell received it.
    for (int i = 0; i < NbPresetsTableau; ++i)
        options.PresetsTableau[static_cast<std::size_t>(i)] = {QStringLiteral("0;0;0;0;%1").arg(i + 1),
                                                               QStringLiteral("2;2;2;2;%1").arg(i + 9)};
    for (int i = 0; i < NbPresetsTableau; ++i) {
        ApercuEnregistre apercu;
        AppliquerPresetTableau(options, i, apercu);
        EXPECT_EQ(apercu.fonds[Cellule::rtbCell1], CouleurIndex(i + 1)) << i;
        EXPECT_EQ(apercu.fonds[Cellule::rtbCellS], CouleurIndex(i + 9)) << i;
    }
    // A row type outside the table must make no call at all, neither for lines nor for
    // backgrounds.
    for (int hors : {-1, 6, 100}) {
        ApercuEnregistre apercu;
        AppliquerPresetTableau(options, hors, apercu);
        EXPECT_TRUE(apercu.ordre.isEmpty()) << hors;
        EXPECT_TRUE(apercu.fonds.empty()) << hors;
    }
}

} // namespace

} // namespace modeles_tableaux
