#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace modeles_graphiques {

// One graph model as the library file "graph.txt" keeps it: 1224 bytes per model, fields
// packed in this order, little-endian. Texts keep what was read (padding included) and are cut
// to their width; the reserved fields are carried unchanged.

inline constexpr int NbSeriesMax = 10;
inline constexpr int NbAxes = 4;

// A rectangle of a chart element, in the chart's own coordinates (see Diagramme.h).
struct ZoneGraphique {
    float MinX = 0;
    float MaxX = 0;
    float MinY = 0;
    float MaxY = 0;
};

struct FormatTexteGraphique {
    // 1: automatic line wrap.
    std::int16_t RetourLigne = 0;
    // 1 horizontal, 2 vertical stacked, 3 and 4 rotated.
    std::int16_t Orientation = 0;
    std::int16_t Reserve = 0;
};

struct AxeGraphique {
    static constexpr int LargeurTitre = 40;
    QString Titre;
    std::int16_t TaillePolice = 0;
    std::int16_t Epaisseur = 0;
};

struct SerieGraphique {
    static constexpr int Taille = 76;
    static constexpr int LargeurCode = 12;
    static constexpr int LargeurLegende = 22;
    static constexpr int LargeurFichier = 12;
    QString Code;
    QString Legende;
    // In a combination chart: 1 bar, 2 line, 3 area, 4 step.
    std::int16_t TypeSerie = 0;
    // A bare data-file name of the case folder.
    QString Fichier;
    std::int16_t AxeSecondaire = 0;
    std::int16_t Rouge = 0;
    std::int16_t Vert = 0;
    std::int16_t Bleu = 0;
    std::int16_t EpaisseurTrait = 0;
    // 0 empty, 1 solid, 2 hatched.
    std::int16_t Brosse = 0;
    QString Reserve1; // 10
    std::int16_t Reserve2 = 0;
    std::int32_t Reserve3 = 0;
};

struct EnregistrementGraphique {
    static constexpr int Taille = 1224;
    static constexpr int LargeurTitre = 60;
    static constexpr int LargeurNote = 100;
    std::int16_t Reserve1 = 0;
    QString Titre;
    // 1 to 12: bars, lines, areas, steps and combination in 3D and 2D, pie, XY.
    std::int16_t TypeGraphique = 0;
    std::int16_t AfficherLegende = 0;
    // Series in use, counted from the first; 0 to 10 in a sound model.
    std::int16_t NbSeries = 0;
    std::int16_t Empilement = 0;
    QString Note;
    std::array<SerieGraphique, NbSeriesMax> Series;
    std::int16_t InversionSeries = 0;
    std::int16_t EspaceBarres = 0;
    std::int16_t EspaceAnnees = 0;
    std::int16_t EspaceSeries = 0;
    ZoneGraphique ZoneTitre;
    // All four coordinates 0: no rectangle and no 3D view are stored.
    ZoneGraphique ZoneTrace;
    ZoneGraphique ZoneLegende;
    ZoneGraphique ZoneNote;
    float Elevation3D = 0;
    float Rotation3D = 0;
    FormatTexteGraphique FormatTitre;
    FormatTexteGraphique FormatNote;
    // X, Y, secondary Y, Z.
    std::array<AxeGraphique, NbAxes> Axes;
    std::int16_t TaillePoliceTitre = 0;
    QString Reserve2; // 18
    std::int16_t Reserve3 = 0;
    std::int32_t Reserve4 = 0;

    // The series in use, whatever NbSeries holds: a damaged count never reaches past the array.
    int NbSeriesUtiles() const;
};

EnregistrementGraphique DecoderGraphique(const QByteArray& octets);
QByteArray EncoderGraphique(const EnregistrementGraphique& graphique);
// The text cut to a fixed width and padded with blanks.
QString ChampFixe(const QString& texte, int largeur);

} // namespace modeles_graphiques
