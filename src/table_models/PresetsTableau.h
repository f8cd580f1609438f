#pragma once

#include "foundation/Fondation.h"

#include <QColor>
#include <QString>
#include <optional>
#include <tuple>

// The table presets: the border strings of each row type's cells, which the options file stores
// as texts (`OptionsEditeurSvg::PresetsTableau`), read and drawn here.
namespace modeles_tableaux {

// Border string of a table cell: "top;bottom;left;right;background", each side "0" none,
// "1" simple, "2" double, the background a palette index.
inline const QString PresetTableauVide = QStringLiteral("1;1;1;1;8");

// Number of row types that have a preset pair, as many as the options store.
inline constexpr int NbPresetsTableau =
    static_cast<int>(std::tuple_size_v<decltype(fondation::OptionsEditeurSvg::PresetsTableau)>);

// The screen colour of a palette index 1 to 16; black for any other index.
QColor CouleurIndex(int index);
// The palette index 1 to 16 of a colour that the palette recognises, 17 for any other. The
// alpha channel is ignored; an invalid colour is 17.
int IndexCouleur(const QColor& couleur);

// The preview of a preset pair: two cells side by side, the first cell and the other cells,
// and a pair of lines (inner, outer) for each of their sides. The middle line belongs to both.
class ApercuPreset {
public:
    virtual ~ApercuPreset() = default;

    enum class Trait {
        LineH,
        LineH2,
        LineB,
        LineB2,
        LineG,
        LineG2,
        LineM,
        LineM2,
        Line2H,
        Line2H2,
        Line2B,
        Line2B2,
        Line2D,
        Line2D2,
    };
    enum class Cellule { rtbCellS = 0, rtbCell1 = 1 };

    virtual void AfficherTrait(Trait trait, bool visible) = 0;
    virtual void DefinirFond(Cellule cellule, const QColor& couleur) = 0;
};

// Which of a side's pair of lines a side value shows.
struct TraitsVisibles {
    bool interieur = false;
    bool exterieur = false;
};
// A side value, blanks around it ignored: "0" shows neither line, "1" the inner one only, "2"
// both; any other value is none, and leaves the lines as they are.
std::optional<TraitsVisibles> StyleTrait(const QString& valeur);

// One side on its pair of lines of a preset preview, as `StyleTrait` says.
void AppliquerStyleTrait(const QString& valeur, ApercuPreset& apercu, ApercuPreset::Trait interieur,
                         ApercuPreset::Trait exterieur);

// Draws one border string on one preview: cell 1 the first cell, 0 the other cells; any other
// cell draws nothing, and so does a string without ";". A background that is not a number
// leaves the cell's background as it is.
void AppliquerChainePreset(const QString& preset, int cellule, ApercuPreset& apercu);

// Replaces a blank preset by "1;1;1;1;8" in place, then draws the pair. The middle line goes to
// the stronger of the first cell's right side and the other cells' left side (the other cells'
// when equal): the weaker preset is drawn first.
void PresetTableauDefaut(QString& premier, QString& autres, ApercuPreset& apercu);

// Draws the preset pair of a row type (0 to 5) that `options` store, a blank one made
// "1;1;1;1;8" there; any other index draws nothing.
void AppliquerPresetTableau(fondation::OptionsEditeurSvg& options, int indexTypeLigne, ApercuPreset& apercu);

} // namespace modeles_tableaux
