#pragma once

#include <QString>

namespace modeles_tableaux {

// The lists of the row-size and column-width dialogs, and where a stored size lies in them. A
// size that no entry stands for is shown as it is and kept unless the user picks an entry.

// Row heights: "AUTO" (0), then 100 to 1000 by tens.
inline constexpr int NbEntreesHauteur = 92;
// Cell spacings: 100 to 1000 by tens.
inline constexpr int NbEntreesEspacement = 91;

QString TexteEntreeHauteur(int position);
QString TexteEntreeEspacement(int position);

// A size shown in a list: the entry that stands for it, or -1 and the text shown in its place.
struct TailleAffichee {
    int position = -1;
    QString texte;
};

// A height of 0 shows "AUTO", 1 to 99 "100", any other the entry that reads it.
TailleAffichee AffichageHauteurLigne(int hauteur);
// A spacing of 0 shows the first entry, 1 to 19 "20" (no entry reads it), any other the entry
// that reads it.
TailleAffichee AffichageEspacementCellules(int espacement);

// Column widths: label columns 100 to 8000, all value columns together 1000 to 10000, by
// hundreds.
enum class GenreLargeur { Libelles, Valeurs };
int NbEntreesLargeur(GenreLargeur genre);
int LargeurEntree(GenreLargeur genre, int position);
// The entry nearest a stored width (a half to the even entry); -1 past either end of the list.
int PositionLargeur(GenreLargeur genre, int largeur);

} // namespace modeles_tableaux
