#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

namespace fondation {

// Decimals value that asks for the automatic choice of 0, 1 or 2 decimals.
inline constexpr int DecimalesAutomatiques = 7;

// Sizes on screen and in documents: 15 twips per pixel (96 dpi).
inline constexpr int TwipsParPixel = 15;
inline constexpr int PixelsVersTwips(int pixels) {
    return pixels * TwipsParPixel;
}
// Windows lay out their controls in twips; Qt places them in pixels.
inline constexpr int TwipsVersPixels(double twips) {
    return static_cast<int>(twips >= 0 ? twips / TwipsParPixel + 0.5 : twips / TwipsParPixel - 0.5);
}

// What a progress bar shows for a percentage: the value up to 100, 97 above it, 0 below 0.
inline constexpr int ValeurJauge(int pourcentage) {
    return pourcentage > 100 ? 97 : pourcentage < 0 ? 0 : pourcentage;
}

// A Windows colour value &HBBGGRR (red in the low byte) as a colour, and back.
QColor CouleurWindows(std::uint32_t bbggrr);
std::uint32_t ValeurWindows(const QColor& couleur);

// A value of a Kalvo data file as printed in documents: 0 to 6 decimals (halves rounded to the
// even neighbour), any other count chooses 0, 1 or 2 decimals from the value itself; thousands
// grouped; a single blank for an exact zero when `blancSiZero` is true.
QString FormaterNombre(float valeur, int decimales, bool blancSiZero);

// The family code of a Kalvo data or catalogue file, an image key of the series tree.
QString CodeFichierDonnees(const QString& nomFichier);

} // namespace fondation
