#pragma once

#include <QString>
#include <QStringView>
namespace fondation {
struct EtatFondation;
}

namespace generateur {

struct ContexteGeneration;

// The French abbreviation of month 1 to 12 used in headers and exercise dates ("Jan.", "Fév.",
// "Mars"...); empty for any other number.
QString NomMoisAbrege(int mois);

// What the RTF writer takes of a cell definition: the nine style fields (font number, size in
// half-points, colour index, bold, italic, underline, strike-through, shadow, alignment) and the
// five border fields (top, bottom, left, right side, background colour index).
template <typename Texte> struct FormatCelluleDe {
    Texte police, taille, couleur, gras, italique, souligne, barre, ombre, alignement;
    Texte haut, bas, gauche, droite, fond;
};
using FormatCellule = FormatCelluleDe<QString>;
// The same fields seen where they are written, in the cell definition.
using VueFormatCellule = FormatCelluleDe<QStringView>;

// Appends one cell to a table row: its borders, shading and right edge (twips from the row's
// left edge) to `definitions`, the opening of its paragraph (alignment, size, font, colour,
// attributes) to `textes`; the caller then appends a blank, the cell's text and "}\cell". A font
// number below 5000 becomes 5006 in `format` itself. Palette indexes are written after the
// model's own `nbCouleurs` colours.
void EcrireCelluleRtf(QString& definitions, QString& textes, FormatCellule& format, int bordDroit,
                      int nbCouleurs);

// The same cell split where its right edge goes, so that the value cells of a row, which share
// one format, are prepared once.
struct CelluleRtf {
    QString definition;
    QString ouverture;
};
CelluleRtf PreparerCelluleRtf(const VueFormatCellule& format, int nbCouleurs);
void EcrireCelluleRtf(QString& definitions, QString& textes, const CelluleRtf& cellule, int bordDroit);

// The leading number of a text ("12", "-3", "10.5 pt"), as a number field of a cell is read;
// 0 when it starts with none.
double ValeurEnTete(QStringView texte);

// The header (RTF) of value column `colonne` of a comparison table: the compared case folder's
// name without ".ZQV" (type "1"), "Hypothèse " k, "H" k, "Dossier Kalvo n°" k, "Dossier n°" k,
// "Dossier " k (types "2" to "6"); empty for any other type.
QString EnteteColonneDossier(int colonne, const QString& type, const fondation::EtatFondation& etat);

// The header (RTF) of study-year column `colonne` (0 the year before the first exercise), from
// the case's first exercise start date, by header type "1" to "7". Any other type gives an
// empty header and tells the user; a start date that is not a date gives an empty header.
QString EnteteColonneAnnee(int colonne, const QString& type, ContexteGeneration& contexte);

} // namespace generateur
