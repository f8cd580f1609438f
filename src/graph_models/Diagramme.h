#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace modeles_graphiques {

// Quiltar's chart: the settings a graph model gives a chart (type, titles, legend, stacking,
// series, axes, gaps, element rectangles, 3D view) and the drawing of it with QPainter, onto a
// widget or into an image.

// Chart types, numbered as the graph models' chart control numbered them.
enum class TypeDiagramme {
    Barres3D = 0,
    Barres2D = 1,
    Courbes3D = 2,
    Courbes2D = 3,
    Aires3D = 4,
    Aires2D = 5,
    Escaliers3D = 6,
    Escaliers2D = 7,
    Combinaison3D = 8,
    Combinaison2D = 9,
    Secteurs2D = 14,
    XY2D = 16,
};

// How one series of a combination chart is drawn.
enum class TypeSerieDiagramme {
    Barres3D = 0,
    Barres2D = 1,
    Courbes3D = 5,
    Courbes2D = 6,
    Aires3D = 7,
    Aires2D = 8,
    Escaliers3D = 9,
    Escaliers2D = 10,
};

enum class Remplissage { Aucun = 0, Solide = 1, Hachure = 3 };

enum class OrientationTexte { Horizontale = 0, Verticale = 1, Montante = 2, Descendante = 3 };

// An element's rectangle in twips of a chart of the reference size, origin at the bottom left
// corner, Y upwards; scaled to the surface the chart is drawn on.
struct RectangleDiagramme {
    double MinX = 0;
    double MaxX = 0;
    double MinY = 0;
    double MaxY = 0;
};

struct TexteDiagramme {
    QString Texte;
    QString Police = QStringLiteral("Arial");
    // Points, at the reference size.
    double Taille = 12;
    bool RetourLigne = true;
    OrientationTexte Orientation = OrientationTexte::Horizontale;
    // Placed by the chart itself when absent.
    std::optional<RectangleDiagramme> Emplacement;
};

inline TexteDiagramme TexteDeTaille(double points) {
    TexteDiagramme texte;
    texte.Taille = points;
    return texte;
}

struct LegendeDiagramme {
    bool Visible = false;
    QString Police = QStringLiteral("Arial");
    double Taille = 9;
    std::optional<RectangleDiagramme> Emplacement;
};

struct SerieDiagramme {
    // Pen and fill; a series without one takes a colour of the chart's own palette.
    QColor Couleur;
    // Edge of bars, areas and slices.
    QColor CouleurBord = QColor(0, 0, 0);
    // Pen width in twips.
    double Epaisseur = 30;
    Remplissage Style = Remplissage::Solide;
    bool AxeSecondaire = false;
    // Combination charts only; the chart type decides otherwise.
    std::optional<TypeSerieDiagramme> Type;
};

struct AxeDiagramme {
    QString Titre;
    QString Police = QStringLiteral("Arial");
    double TaillePolice = 10;
    // Pen width of the axis line, in twips.
    double Epaisseur = 15;
};

// Where a chart's elements are drawn on a surface; an element that is not drawn has an empty
// rectangle.
struct DispositionDiagramme {
    QRectF Titre;
    QRectF Note;
    QRectF Legende;
    QRectF Trace;
    // One line of the legend per entry: a series, or a pair of series in an XY chart.
    QList<QRectF> LignesLegende;
};

enum AxesDiagramme { AxeX = 0, AxeY = 1, AxeY2 = 2, AxeZ = 3 };

class Diagramme {
public:
    // The chart of documents: 7905 by 5865 twips, 527 by 391 pixels of a 96 dpi screen.
    static constexpr double LargeurReference = 7905;
    static constexpr double HauteurReference = 5865;
    static constexpr int LargeurPixels = 527;
    static constexpr int HauteurPixels = 391;
    // Rows and columns of the data grid.
    static constexpr int TailleGrilleMax = 100;

    TypeDiagramme Type = TypeDiagramme::Barres2D;
    TexteDiagramme Titre = TexteDeTaille(16);
    // The footnote.
    TexteDiagramme Note = TexteDeTaille(10);
    LegendeDiagramme Legende;
    bool Empilement = false;
    // Series are the rows of the data grid (categories its columns) instead of its columns.
    bool DonneesEnLignes = false;
    // Gap between categories, in halves of a bar width.
    double EcartCategories = 2;
    // Gap between the bars of one category, in tenths of a bar width.
    double EcartBarres = 0;
    // Gap between series in depth (3D), in tenths of a bar depth.
    double EcartProfondeur = 5;
    std::array<AxeDiagramme, 4> Axes;
    // Rectangle of the plot with its axes; laid out by the chart when absent.
    std::optional<RectangleDiagramme> EmplacementTrace;
    // 3D view, in degrees: elevation 0 to 90, rotation about the vertical axis.
    double Elevation = 20;
    double Rotation = 30;

    // The data grid: columns are series, rows are categories (the years). Sizes are cut to
    // 0..TailleGrilleMax; indices start at 1.
    void DefinirTaille(int colonnes, int lignes);
    int NbColonnes() const { return colonnes_; }
    int NbLignes() const { return lignes_; }
    void DefinirDonnee(int ligne, int colonne, double valeur);
    double Donnee(int ligne, int colonne) const;
    void DefinirLibelleLigne(int ligne, const QString& libelle);
    QString LibelleLigne(int ligne) const;
    void DefinirLibelleColonne(int colonne, const QString& libelle);
    QString LibelleColonne(int colonne) const;
    // Settings of series s (from 1), whichever way the grid is read.
    SerieDiagramme& Serie(int s);
    const SerieDiagramme* SerieSiDefinie(int s) const;

    bool Est3D() const;

    // Where the elements go when the chart is drawn into `zone`.
    DispositionDiagramme Disposition(const QRectF& zone) const;
    // A rectangle of a surface `zone` in the chart's own coordinates (twips, Y upwards).
    static RectangleDiagramme RectangleDeZone(const QRectF& rectangle, const QRectF& zone);
    // Draws the whole chart into `zone` of the painter's device.
    void Dessiner(QPainter& peintre, const QRectF& zone) const;
    // The series (from 1) drawn at `point` when the chart is drawn into `zone`, or within a few
    // pixels of it for thin lines; 0 over anything else. Draws the chart once more for each
    // point: ReperageSeries answers many points from one drawing.
    int SerieEn(const QRectF& zone, const QPointF& point) const;
    // The chart as a picture of that many pixels, `densite` pixels per pixel of a 96 dpi screen
    // (the picture's resolution says so).
    QImage Image(QSize pixels, double densite = 1) const;

private:
    int colonnes_ = 0;
    int lignes_ = 0;
    std::vector<double> donnees_;
    QStringList libellesLignes_;
    QStringList libellesColonnes_;
    std::vector<SerieDiagramme> series_;
};

// Which series of a chart drawn into `zone` lies under a point, as Diagramme::SerieEn tells it,
// for as many points as asked from one drawing of the chart.
class ReperageSeries {
public:
    ReperageSeries(const Diagramme& diagramme, const QRectF& zone);
    int SerieEn(const QPointF& point) const;

private:
    QRectF zone_;
    int nbSeries_ = 0;
    // The chart drawn with one hue per series.
    QImage image_;
};

} // namespace modeles_graphiques
