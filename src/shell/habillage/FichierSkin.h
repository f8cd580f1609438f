#pragma once

#include "foundation/Interaction.h"

#include <QColor>
#include <QList>
#include <QPalette>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace habillage {

// The skin file: one text file of "key = value" lines (blanks and case do not count) and one
// image holding every drawn piece of the skinned windows. This part reads it and answers the
// questions of geometry that the skinned windows and buttons ask; painting is the windows' job.

// One piece: eight position expressions X1, Y1, W1, H1 (rectangle on the window), X2, Y2, W2, H2
// (rectangle of the skin image copied there, stretched).
struct PieceSkin {
    std::array<QString, 8> Positions;
    // A title button that the file never named: nothing to draw.
    bool Vide() const;
};

// Indexes of the title buttons in `PiecesBoutons`, `PiecesBoutonsBis` and `ZonesBoutons`.
enum BoutonTitre : int { BoutonAucun = -1, BoutonMenu = 0, BoutonMin = 1, BoutonMax = 2, BoutonFin = 3 };

// What the skin file sets. A second reading overwrites what the file names, and rebuilds the
// piece list.
struct ReglagesSkin {
    // The value of "fichier" as written (lower case, no blanks) and the image path built from it.
    QString Fichier;
    QString CheminImage;
    // "backcolor", a Windows colour; nothing when the file names none.
    std::optional<std::int32_t> CouleurFond;
    std::int32_t TailleBord = 0;
    std::int32_t LimiteTitre = 0;
    std::int32_t CouleurMenu = 0;
    bool Transparence = false;
    std::int32_t CouleurTransparente = -10; // negative: no colour key
    std::int32_t NiveauTransparence = 255;
    float TailleMinX = 0;
    float TailleMinY = 0;
    QList<PieceSkin> Pieces;
    std::array<PieceSkin, 4> PiecesBoutons;
    std::array<PieceSkin, 4> PiecesBoutonsBis;
    std::array<QStringList, 4> ZonesBoutons;
    // 0 colour, 1 x, 2 y, 3 bold, 4 size, 5 font name.
    std::array<QString, 6> ReglagesTitre;
    // 0 pressed look, 1 released look, 2 max width, 3 max height, 4 caption colour released,
    // 5 caption colour pressed, 6 bold.
    std::array<QString, 7> ReglagesBouton;
    struct {
        std::int16_t Haut = 0;
        std::int16_t Gauche = 0;
    } MenuPosition;
};

enum class LectureSkin { Complete, FichierIntrouvable, ImageIntrouvable };

// Reads the lines of `texte` into `reglages`. `dossierSkin` is the skin file's folder, ending
// with "/". Stops at a "fichier" line whose image does not exist and says so.
LectureSkin AnalyserSkin(QStringView texte, const QString& dossierSkin, ReglagesSkin& reglages);

// Reads the skin file (Windows-1252) and reports a missing file or image with a message box.
LectureSkin LireFichierSkin(const QString& cheminFichierSkin, ReglagesSkin& reglages,
                            fondation::Messages& messages);

// A number of the skin file: decimal (a point before the decimals), or hexadecimal after "&h";
// nothing when it is not one.
std::optional<double> NombreSkin(QStringView texte);
// A whole number (halves to the even neighbour) within 32 bits.
std::optional<std::int32_t> EntierSkin(QStringView texte);
// "true"/"false", or a number (0 is false).
std::optional<bool> BooleenSkin(QStringView texte);

// A Windows colour &HBBGGRR as a QColor; a system colour (top bit set) takes the palette's colour
// for the same use.
QColor CouleurWindows(std::int32_t couleur, const QPalette& palette);

// A position expression: a number, or "me.width"/"me.height" followed by at most one operator and
// a number, all in twips. Returns the value as text; an expression without the terms comes back
// unchanged; an empty text when it cannot be evaluated (a term not at the start, a bad operand, a
// division by zero, a value outside 16 bits).
QString EvaluerPosition(const QString& expression, double largeur, double hauteur);
// A piece's eight expressions as whole numbers; a value that cannot be evaluated keeps the one of
// `precedentes` (the previous piece's).
std::array<int, 8> ValeursPiece(const PieceSkin& piece, double largeur, double hauteur,
                                const std::array<int, 8>& precedentes);

// The caption drawn in the title band: whole when it ends 50 twips before the minimise button
// (`limite`), otherwise cut and ended with "..."; nothing when even that does not fit. `mesurer`
// gives a text's width in twips.
std::optional<QString> CouperTitre(const QString& titre, double x, double limite,
                                   const std::function<double(const QString&)>& mesurer);

// The rectangle of a title button: left, right, top, bottom; nothing when the zone holds fewer
// than four values or one cannot be evaluated.
struct RectangleBouton {
    double gauche = 0, droite = 0, haut = 0, bas = 0;
    bool Contient(double x, double y) const { return gauche <= x && x <= droite && haut <= y && y <= bas; }
};
std::optional<RectangleBouton> ZoneBouton(const ReglagesSkin& reglages, BoutonTitre bouton, double largeur,
                                          double hauteur);
// The title button holding the point, tested in the order close, minimise, maximise, menu.
BoutonTitre BoutonSousPoint(const ReglagesSkin& reglages, double x, double y, double largeur, double hauteur);
// The title zone: inside the borders, from the top down to `LimiteTitre` included.
bool DansZoneTitre(const ReglagesSkin& reglages, double x, double y, double largeurExterieure);

// The resize zones along the borders; `tb` their width, `sw`/`sh` the inner size.
enum class ZoneBordure { Aucune, Gauche, Haut, Droite, Bas, HautGauche, BasGauche, HautDroite, BasDroite };
ZoneBordure ZoneBordurePoint(double x, double y, double tb, double sw, double sh);

enum class PointeurBordure { Defaut, OuestEst, NordSud, NordOuestSudEst, NordEstSudOuest, Deplacement };
// The pointer over the window: the last matching row of the table wins.
PointeurBordure PointeurPoint(double x, double y, double tb, double sw, double sh);

// A button look "a,b,c,d": left, top, right edge and height in the skin image (twips). The text is
// cut at its first three commas.
std::array<QString, 4> DecouperLook(const QString& texte);
std::optional<std::array<double, 4>> RectangleLook(const std::array<QString, 4>& look);

// The three slices of a look painted on a button `largeur` twips wide: the 100-twip ends keep
// their shape, a 100-twip strip just inside the left end is stretched over the middle.
struct TrancheLook {
    QRectF destination; // twips, on the button
    QRectF source;      // twips, in the skin image
};
std::array<TrancheLook, 3> TranchesLook(const std::array<double, 4>& look, double largeur);

} // namespace habillage
