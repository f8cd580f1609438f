/*
 * Reads border strings and turns them into calls on a preview, and maps colours to palette indexes
 * and back. Control runs from the options' pair for a row type through `PresetTableauDefaut`,
 * which fills blanks and picks the drawing order, to `AppliquerChainePreset`, which takes one
 * string apart, and `AppliquerStyleTrait`, which sets one side's two lines. The order matters
 * because both cells draw on the same middle line, and the last readable side drawn decides it.
 */
#include "PresetsTableau.h"

#include <QStringList>
#include <array>
#include <initializer_list>

namespace modeles_tableaux {

namespace {

using Trait = ApercuPreset::Trait;

struct Rvb {
    int r, g, b;
};

// Screen colours of indexes 1 to 16; some are paler than in documents.
constexpr std::array<Rvb, 16> CouleursEcran{{
    {0, 0, 0},
    {0, 0, 255},
    {128, 255, 255},
    {128, 255, 128},
    {255, 128, 192},
    {255, 0, 0},
    {255, 255, 128},
    {255, 255, 255},
    {64, 0, 128},
    {0, 128, 128},
    {0, 128, 0},
    {128, 0, 128},
    {128, 0, 0},
    {128, 128, 0},
    {128, 128, 128},
    {207, 207, 207},
}};

struct Reconnues {
    int index;
    std::initializer_list<Rvb> couleurs;
};

// The colours that the colour dialog offers, each mapped to the nearest palette index.
const Reconnues CouleursReconnues[] = {
    {1,
     {{0, 0, 0},
      {64, 0, 0},
      {0, 64, 0},
      {0, 0, 64},
      {64, 0, 64},
      {0, 64, 64},
      {15, 15, 15},
      {31, 31, 31},
      {47, 47, 47},
      {63, 63, 63},
      {79, 79, 79},
      {95, 95, 95}}},
    {2, {{0, 0, 255}, {0, 128, 192}, {128, 0, 255}, {0, 128, 255}, {128, 128, 255}}},
    {3, {{0, 255, 255}, {128, 255, 255}}},
    {4, {{0, 255, 0}, {128, 255, 0}, {0, 255, 64}, {0, 255, 128}, {128, 255, 128}}},
    {5, {{255, 0, 255}, {255, 128, 192}, {255, 128, 255}}},
    {6, {{255, 0, 0}, {255, 128, 0}, {255, 128, 64}, {255, 0, 128}, {255, 128, 128}}},
    {7, {{255, 255, 0}, {255, 255, 128}}},
    {8, {{255, 255, 255}, {223, 223, 223}, {239, 239, 239}}},
    {9, {{0, 0, 128}, {64, 0, 128}, {0, 64, 128}, {0, 0, 160}}},
    {10, {{0, 128, 128}, {64, 128, 128}}},
    {11, {{0, 128, 0}, {0, 128, 64}}},
    {12, {{128, 0, 128}, {128, 128, 192}}},
    {13, {{128, 0, 0}, {128, 64, 0}, {128, 0, 64}, {128, 64, 64}}},
    {14, {{128, 128, 0}, {128, 128, 64}}},
    {15, {{128, 128, 128}, {111, 111, 111}, {127, 127, 127}, {143, 143, 143}}},
    {16, {{192, 192, 192}, {159, 159, 159}, {175, 175, 175}, {191, 191, 191}, {207, 207, 207}}},
};

// The lines of each field of a border string, by cell; the background (field 5) is apart.
struct PaireTraits {
    Trait interieur, exterieur;
};
// Indexed by field: top, bottom, left, right. The first cell's right side (3) is the middle pair.
constexpr std::array<PaireTraits, 4> TraitsPremiere{{
    {Trait::LineH, Trait::LineH2},
    {Trait::LineB, Trait::LineB2},
    {Trait::LineG, Trait::LineG2},
    {Trait::LineM, Trait::LineM2},
}};
// Same field order, but here the left side (2) is the middle pair, shared with the first cell's
// right side.
constexpr std::array<PaireTraits, 4> TraitsAutres{{
    {Trait::Line2H, Trait::Line2H2},
    {Trait::Line2B, Trait::Line2B2},
    {Trait::LineM, Trait::LineM2},
    {Trait::Line2D, Trait::Line2D2},
}};

// A field read as an integer; 0 when it is not one, as a side that draws nothing.
int ValeurChamp(const QStringList& champs, int n) {
    // A string with too few fields gives 0 for the missing side instead of reading past the list.
    if (n >= champs.size()) return 0;
    bool ok = false;
    const int valeur = champs[n].trimmed().toInt(&ok);
    return ok ? valeur : 0;
}

} // namespace

QColor CouleurIndex(int index) {
    // The palette counts from 1 and the array from 0: index 6 reads entry 5, red.
    if (index < 1 || index > static_cast<int>(CouleursEcran.size())) return QColor(0, 0, 0);
    const Rvb& c = CouleursEcran[static_cast<std::size_t>(index - 1)];
    return QColor(c.r, c.g, c.b);
}

int IndexCouleur(const QColor& couleur) {
    if (!couleur.isValid()) return 17;
    const QColor rvb = couleur.toRgb();
    // Matching is exact, component by component, with no search for a near colour. Each
    // `CouleursEcran` colour also stands in the group of its own index, so an index drawn by
    // `CouleurIndex` comes back unchanged; a change to one table must keep this true in the other.
    for (const Reconnues& groupe : CouleursReconnues)
        for (const Rvb& c : groupe.couleurs)
            if (rvb.red() == c.r && rvb.green() == c.g && rvb.blue() == c.b) return groupe.index;
    return 17;
}

std::optional<TraitsVisibles> StyleTrait(const QString& valeur) {
    const QString v = valeur.trimmed();
    if (v == u"0") return TraitsVisibles{false, false};
    if (v == u"1") return TraitsVisibles{true, false};
    if (v == u"2") return TraitsVisibles{true, true};
    return std::nullopt;
}

void AppliquerStyleTrait(const QString& valeur, ApercuPreset& apercu, ApercuPreset::Trait interieur,
                         ApercuPreset::Trait exterieur) {
    const std::optional<TraitsVisibles> traits = StyleTrait(valeur);
    // Returning before either call lets the lines keep what an earlier drawing gave them.
    if (!traits) return;
    apercu.AfficherTrait(interieur, traits->interieur);
    apercu.AfficherTrait(exterieur, traits->exterieur);
}

void AppliquerChainePreset(const QString& preset, int cellule, ApercuPreset& apercu) {
    if (cellule != 0 && cellule != 1) return;
    if (!preset.contains(u';')) return;
    const QStringList champs = preset.split(u';');
    const auto& traits = cellule == 1 ? TraitsPremiere : TraitsAutres;
    // Fields past the fifth are ignored, and a short string draws just the sides it has.
    for (int n = 0; n < champs.size() && n < 5; ++n) {
        if (n < 4) {
            const PaireTraits& paire = traits[static_cast<std::size_t>(n)];
            AppliquerStyleTrait(champs[n], apercu, paire.interieur, paire.exterieur);
            continue;
        }
        bool ok = false;
        const int index = champs[n].trimmed().toInt(&ok);
        // The number is not checked against the palette here: 0 or 17 goes through `CouleurIndex`
        // and paints black.
        if (ok)
            apercu.DefinirFond(cellule == 1 ? ApercuPreset::Cellule::rtbCell1
                                            : ApercuPreset::Cellule::rtbCellS,
                               CouleurIndex(index));
    }
}

void PresetTableauDefaut(QString& premier, QString& autres, ApercuPreset& apercu) {
    if (premier.trimmed().isEmpty()) premier = PresetTableauVide;
    if (autres.trimmed().isEmpty()) autres = PresetTableauVide;
    // The sides are compared as fields, not as single characters, so that a preset with a
    // blank or a longer field still gives the middle line to the stronger border.
    const int droitePremier = ValeurChamp(premier.split(u';'), 3);
    const int gaucheAutres = ValeurChamp(autres.split(u';'), 2);
    // With "1;1;1;2;8" and "1;1;1;1;8" the sides are 2 and 1: the other cells are drawn first and
    // hide `LineM2`, then the first cell shows it, leaving a double middle line.
    if (droitePremier > gaucheAutres) {
        AppliquerChainePreset(autres, 0, apercu);
        AppliquerChainePreset(premier, 1, apercu);
    } else {
        AppliquerChainePreset(premier, 1, apercu);
        AppliquerChainePreset(autres, 0, apercu);
    }
}

void AppliquerPresetTableau(fondation::OptionsEditeurSvg& options, int indexTypeLigne, ApercuPreset& apercu) {
    if (indexTypeLigne < 0 || indexTypeLigne >= NbPresetsTableau) return;
    // Held by reference, so the default put in place of a blank preset is written into `options`
    // itself.
    auto& paire = options.PresetsTableau[static_cast<std::size_t>(indexTypeLigne)];
    PresetTableauDefaut(paire[0], paire[1], apercu);
}

} // namespace modeles_tableaux
