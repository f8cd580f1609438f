#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace rtf {

// Generated tables name fonts and colours by number. So that the numbers mean the same in every
// document, 157 fonts numbered 5000 to 5156 go at the head of the model's font table, and a
// palette of 16 colours at the end of its colour table: palette index k (1 to 16) is colour
// number NbCouleursRTF + k, NbCouleursRTF being the number of colours the model had.

inline constexpr int PremiereFonte = 5000;
inline constexpr int DerniereFonte = 5156;
inline constexpr int FonteParDefaut = 5006; // Arial

// The name of font `numero`, "Arial" for a number outside 5000 to 5156.
QString NomFonte(int numero);
// The number, as text, of the first font of the list named exactly `nom`; "5006" when none is.
QString NumeroFonte(const QString& nom);

struct CouleurPalette {
    int rouge, vert, bleu;
};
// Index 1 black, 6 red (negative values), 8 white (default background), 16 silver.
const std::array<CouleurPalette, 16>& PaletteCouleurs();
inline constexpr int CouleurRouge = 6;

// Inserts the font entries right after "{\fonttbl" (any letter case). True when the text held
// one; otherwise it is left unchanged.
bool CompleterTableFontes(QByteArray& texte);
// Appends the palette to the colour table "{\colortbl;" ... ";}" and counts the colours the
// table held into `nbCouleurs`. True when the text held one; otherwise nothing changes.
bool CompleterTableCouleurs(QByteArray& texte, int& nbCouleurs);

} // namespace rtf
