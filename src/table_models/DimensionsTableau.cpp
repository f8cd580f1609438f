/*
 * Translates stored row heights, cell spacings and column widths into list positions and back by
 * arithmetic, without holding the lists themselves. Heights and spacings share one search, which
 * is told where the entry for 100 lies; widths count in hundreds from a base that depends on the
 * kind of column. A position of -1 means that no entry stands for the size.
 */
#include "DimensionsTableau.h"

#include <cmath>

namespace modeles_tableaux {

namespace {

// Both size lists read 100 to 1000 by tens after their own first entries.
constexpr int PremiereTaille = 100;
constexpr int DerniereTaille = 1000;
constexpr int PasTaille = 10;

// The entry from `debut` that reads `taille`, -1 when none does.
int PositionTaille(int taille, int debut) {
    if (taille < PremiereTaille || taille > DerniereTaille || taille % PasTaille != 0) return -1;
    return debut + (taille - PremiereTaille) / PasTaille;
}

// The first entry in hundreds: 100 for labels, 1000 for values.
int Base(GenreLargeur genre) {
    return genre == GenreLargeur::Libelles ? 1 : 10;
}

} // namespace

QString TexteEntreeHauteur(int position) {
    if (position == 0) return QStringLiteral("AUTO");
    return QString::number(PremiereTaille + PasTaille * (position - 1));
}

QString TexteEntreeEspacement(int position) {
    return QString::number(PremiereTaille + PasTaille * position);
}

TailleAffichee AffichageHauteurLigne(int hauteur) {
    if (hauteur == 0) return {0, TexteEntreeHauteur(0)};
    if (hauteur > 0 && hauteur < PremiereTaille) return {1, TexteEntreeHauteur(1)};
    // 100 lies at 1, after "AUTO", so 250 gives 1 + 150 / 10 = 16.
    const int position = PositionTaille(hauteur, 1);
    return {position, position >= 0 ? TexteEntreeHauteur(position) : QString::number(hauteur)};
}

TailleAffichee AffichageEspacementCellules(int espacement) {
    if (espacement == 0) return {0, TexteEntreeEspacement(0)};
    if (espacement > 0 && espacement < 20) return {-1, QStringLiteral("20")};
    const int position = PositionTaille(espacement, 0);
    return {position, position >= 0 ? TexteEntreeEspacement(position) : QString::number(espacement)};
}

int NbEntreesLargeur(GenreLargeur genre) {
    return genre == GenreLargeur::Libelles ? 80 : 91;
}

int LargeurEntree(GenreLargeur genre, int position) {
    return 100 * (position + Base(genre));
}

int PositionLargeur(GenreLargeur genre, int largeur) {
    // Half to even, as the position was always rounded.
    const double position = std::nearbyint(largeur / 100.0 - Base(genre));
    // A value width of 1250 gives 2.5, which rounds to 2, the entry for 1200.
    if (position < 0 || position >= NbEntreesLargeur(genre)) return -1;
    return static_cast<int>(position);
}

} // namespace modeles_tableaux
