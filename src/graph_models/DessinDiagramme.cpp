// Drawing of a chart: layout of title, footnote, legend and plot, then the plot itself, flat for
// the 2D types and as a projected 3D scene for the others.

#include "Diagramme.h"
#include "foundation/Regional.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Pixels of the reference chart at 96 dpi.
constexpr double LargeurReferencePx = Diagramme::LargeurPixels;
// Dessiner divides the surface by this and the reference width and keeps the smaller ratio as the
// scale `e`. Lengths written as a number times `e` are thus pixels of the reference chart.
constexpr double HauteurReferencePx = Diagramme::HauteurPixels;
constexpr double TaillePoliceGraduations = 9;
// Upper limit for stored line widths, applied in PixelsDeTwips: 300 twips come to 20 pixels at
// scale 1.
constexpr double EpaisseurMaxTwips = 300;

const QColor CouleurGrille(0xD0, 0xD0, 0xD0);
const QColor CouleurMur(0xF3, 0xF3, 0xF3);
const QColor CouleurBordMur(0x9A, 0x9A, 0x9A);
const QColor CouleurTexte(0x20, 0x20, 0x20);

// Colours of the series that have none of their own, taken by rank and reused after ten: series 1
// and series 11 both get the first one.
const std::array<QColor, 10> Palette = {
    QColor(0x2E, 0x5E, 0xA8), QColor(0xE0, 0x7B, 0x28), QColor(0x4C, 0x9A, 0x4C), QColor(0xC0, 0x39, 0x2B),
    QColor(0x7E, 0x57, 0xA6), QColor(0x8C, 0x6D, 0x3F), QColor(0xD3, 0x6F, 0xA7), QColor(0x6F, 0x6F, 0x6F),
    QColor(0xB5, 0xA6, 0x2E), QColor(0x2A, 0xA1, 0xAF)};

// The few shapes the chart types come down to. The 2D and 3D plots choose their drawing by it, and
// the legend uses it to choose between a line and a filled box as sample.
enum class Forme { Barre, Courbe, Aire, Escalier };

// A series with its defaults already applied: valid colours, a pen width in pixels of the surface
// and finite values. The drawing code reads this and need not go back to the stored series
// settings.
struct SerieTracee {
    QString libelle;
    std::vector<double> valeurs;
    QColor couleur;
    QColor bord;
    double epaisseur = 2; // pixels
    Remplissage style = Remplissage::Solide;
    bool secondaire = false;
    Forme forme = Forme::Barre;
};

// The grid as drawn: categories along X, one series per drawn series.
struct Jeu {
    // Resoudre gives each series exactly one value per category, so an index below NbCategories()
    // is valid in `valeurs` of any series. The loops below index without checking and depend on
    // it.
    QStringList categories;
    std::vector<SerieTracee> series;
    size_t NbCategories() const { return static_cast<size_t>(categories.size()); }
};

// Turns NaN and infinities into 0. It has to run before std::clamp, which lets a NaN through, and
// before values reach the scales, where an infinity stands for "no value yet".
double Fini(double v) {
    return std::isfinite(v) ? v : 0.0;
}

// The 2D and 3D variants of a series type share one shape, since the chart type alone decides
// whether the plot is flat or a scene.
Forme FormeDeType(TypeSerieDiagramme type) {
    switch (type) {
    case TypeSerieDiagramme::Barres3D:
    case TypeSerieDiagramme::Barres2D:
        return Forme::Barre;
    case TypeSerieDiagramme::Courbes3D:
    case TypeSerieDiagramme::Courbes2D:
        return Forme::Courbe;
    case TypeSerieDiagramme::Aires3D:
    case TypeSerieDiagramme::Aires2D:
        return Forme::Aire;
    default:
        return Forme::Escalier;
    }
}

// Only the two combination types look at the type of the series itself, and a series without one
// is then drawn as bars. The result for pies matters to the legend only, which shows a filled box
// for each slice colour.
Forme FormeDe(TypeDiagramme type, const std::optional<TypeSerieDiagramme>& typeSerie) {
    switch (type) {
    case TypeDiagramme::Barres3D:
    case TypeDiagramme::Barres2D:
        return Forme::Barre;
    case TypeDiagramme::Courbes3D:
    case TypeDiagramme::Courbes2D:
        return Forme::Courbe;
    case TypeDiagramme::Aires3D:
    case TypeDiagramme::Aires2D:
        return Forme::Aire;
    case TypeDiagramme::Escaliers3D:
    case TypeDiagramme::Escaliers2D:
        return Forme::Escalier;
    case TypeDiagramme::Combinaison3D:
    case TypeDiagramme::Combinaison2D:
        return typeSerie ? FormeDeType(*typeSerie) : Forme::Barre;
    case TypeDiagramme::Secteurs2D:
        return Forme::Barre;
    default:
        return Forme::Courbe;
    }
}

// A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips: 30 twips give 2 pixels at scale 1.
// Negative and non-finite widths give 0, and callers raise the result to at least 1 pixel.
double PixelsDeTwips(double twips, double e) {
    return std::clamp(Fini(twips), 0.0, EpaisseurMaxTwips) / 15.0 * e;
}

// Reads the grid in the direction set by DonneesEnLignes, so that the rest of the drawing no
// longer cares whether series are rows or columns. The chart counts rows, columns and series from
// 1, the resulting vectors from 0.
Jeu Resoudre(const Diagramme& d, double e) {
    Jeu jeu;
    const bool enLignes = d.DonneesEnLignes;
    const int nbSeries = enLignes ? d.NbLignes() : d.NbColonnes();
    const int nbCategories = enLignes ? d.NbColonnes() : d.NbLignes();
    for (int c = 1; c <= nbCategories; ++c)
        jeu.categories << (enLignes ? d.LibelleColonne(c) : d.LibelleLigne(c)).trimmed();
    for (int s = 1; s <= nbSeries; ++s) {
        SerieTracee t;
        t.libelle = (enLignes ? d.LibelleLigne(s) : d.LibelleColonne(s)).trimmed();
        for (int c = 1; c <= nbCategories; ++c)
            t.valeurs.push_back(Fini(enLignes ? d.Donnee(s, c) : d.Donnee(c, s)));
        // A null pointer means that nothing is stored for this series; a default SerieDiagramme
        // then stands in, and the tests below treat both cases alike.
        const SerieDiagramme* defini = d.SerieSiDefinie(s);
        const SerieDiagramme reglage = defini ? *defini : SerieDiagramme{};
        // An invalid QColor means "not set". `s` starts at 1, hence the shift before the modulo:
        // series 12 gives 11 % 10, the second colour of the palette.
        t.couleur = reglage.Couleur.isValid() ? reglage.Couleur
                                              : Palette[static_cast<size_t>(s - 1) % Palette.size()];
        t.bord = reglage.CouleurBord.isValid() ? reglage.CouleurBord : QColor(0, 0, 0);
        // At least one pixel, so that a thickness of 0 still leaves a visible line.
        t.epaisseur = std::max(1.0, PixelsDeTwips(reglage.Epaisseur, e));
        t.style = reglage.Style;
        t.secondaire = reglage.AxeSecondaire;
        t.forme = FormeDe(d.Type, reglage.Type);
        jeu.series.push_back(std::move(t));
    }
    return jeu;
}

// Sizes are set in pixels rather than points so that they follow the scale of the surface and not
// its resolution: 9 points give 9 * 96 / 72 = 12 pixels at scale 1. The size is limited to 1 to
// 100 points before scaling, and the rounded result stays at 1 or more because Qt rejects a pixel
// size of 0.
QFont Police(const QString& famille, double points, double e) {
    QFont police(famille.trimmed().isEmpty() ? QStringLiteral("Arial") : famille);
    const double pixels = std::clamp(Fini(points), 1.0, 100.0) * 96.0 / 72.0 * e;
    police.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    police.setHintingPreference(QFont::PreferNoHinting);
    return police;
}

// The text cut with "…" when it is wider than `largeur`; a text measured to fit always fits.
QString Couper(const QFontMetricsF& fm, const QString& texte, double largeur) {
    return fm.elidedText(texte, Qt::ElideRight, largeur + 0.5);
}

// Without a fill the outline alone remains, as callers set their pen separately. Hatching leaves
// the background visible between its strokes.
QBrush Brosse(const QColor& couleur, Remplissage style) {
    switch (style) {
    case Remplissage::Aucun:
        return Qt::NoBrush;
    case Remplissage::Hachure:
        return QBrush(couleur, Qt::BDiagPattern);
    default:
        return QBrush(couleur);
    }
}

// A tick computed as min + step * i can miss zero by a rounding error: -0.6 + 0.2 * 3 gives about
// 1e-16. Such a remainder is set to 0 first, so that the label cannot come out as a negative zero.
QString Nombre(double v, int decimales) {
    if (std::fabs(v) < 1e-12) v = 0;
    return FormaterDecimal(v, decimales, true);
}

// --- Texts ---

QString Empile(const QString& texte) {
    // One QChar per line. MesurerTexte counts its lines in the same way, by texte.size(), and the
    // two must stay in step or the measured height no longer fits what is drawn.
    QStringList caracteres;
    for (const QChar c : texte)
        caracteres << QString(c);
    return caracteres.join(u'\n');
}

// Shared by MesurerTexte and DessinerTexte, so that a text wraps when drawn as it did when
// measured.
int DrapeauxTexte(bool retourLigne) {
    return Qt::AlignCenter | (retourLigne ? Qt::TextWordWrap : 0);
}

// The size of a text block as it stands once oriented; `longueur` is the room along its lines.
QSizeF MesurerTexte(const QString& texte, const QFont& police, OrientationTexte orientation, bool retourLigne,
                    double longueur) {
    // Stacked text takes the widest character as its width and one line per character as its
    // height; `longueur` and `retourLigne` play no part in it. The other orientations are measured
    // as horizontal text first.
    const QFontMetricsF fm(police);
    if (texte.isEmpty()) return {};
    if (orientation == OrientationTexte::Verticale) {
        double largeur = 0;
        for (const QChar c : texte)
            largeur = std::max(largeur, fm.horizontalAdvance(c));
        return {largeur, fm.lineSpacing() * static_cast<double>(texte.size())};
    }
    // The frame is given a height no text will reach, so that only the width makes lines wrap.
    // Only the size of the result is used, because centring places the text somewhere in the
    // middle of that tall frame.
    const QRectF cadre(0, 0, std::max(1.0, longueur), 1e6);
    const QSizeF taille = fm.boundingRect(cadre, DrapeauxTexte(retourLigne), texte).size();
    // Without wrapping a long line may exceed the room available; the width is then held to
    // `longueur` so that the layout does not hand out more than there is.
    const QSizeF bornee(std::min(taille.width(), std::max(1.0, longueur)), taille.height());
    if (orientation == OrientationTexte::Horizontale) return bornee;
    return bornee.transposed();
}

// Draws the text centred in `cadre`, which is always given as it stands on the surface, even for
// turned text. Font, pen and rotation are undone on return, so callers keep their painter state.
void DessinerTexte(QPainter& p, const QString& texte, const QFont& police, OrientationTexte orientation,
                   bool retourLigne, const QRectF& cadre) {
    if (texte.isEmpty()) return;
    p.save();
    p.setFont(police);
    p.setPen(CouleurTexte);
    switch (orientation) {
    case OrientationTexte::Verticale:
        p.drawText(cadre, Qt::AlignCenter, Empile(texte));
        break;
    case OrientationTexte::Montante:
    case OrientationTexte::Descendante: {
        // The origin moves to the centre of the frame before the rotation, and the frame is
        // rebuilt around it with its sides exchanged. A frame 20 wide and 300 high becomes (-150,
        // -10, 300, 20), which covers the original frame again once turned.
        p.translate(cadre.center());
        p.rotate(orientation == OrientationTexte::Montante ? -90 : 90);
        const QRectF tourne(-cadre.height() / 2, -cadre.width() / 2, cadre.height(), cadre.width());
        p.drawText(tourne, DrapeauxTexte(retourLigne), texte);
        break;
    }
    default:
        p.drawText(cadre, DrapeauxTexte(retourLigne), texte);
    }
    p.restore();
}

// Gauche and Droite name the side of the point on which the text stands, whereas Haut names the
// edge of the text that touches the point, so that the text hangs below it.
enum class Ancre { Gauche, Droite, Haut, Centre };

// One line of text placed against a point.
void TexteAncre(QPainter& p, const QString& texte, const QPointF& point, Ancre ancre) {
    // Uses the font and pen already set on the painter, for measuring as well as drawing; callers
    // must set both beforehand.
    const QFontMetricsF fm(p.font());
    const double l = fm.horizontalAdvance(texte);
    const double h = fm.height();
    QRectF cadre;
    switch (ancre) {
    case Ancre::Gauche: // text to the left of the point
        cadre = QRectF(point.x() - l, point.y() - h / 2, l, h);
        break;
    case Ancre::Droite:
        cadre = QRectF(point.x(), point.y() - h / 2, l, h);
        break;
    case Ancre::Haut: // text below the point
        cadre = QRectF(point.x() - l / 2, point.y(), l, h);
        break;
    case Ancre::Centre:
        cadre = QRectF(point.x() - l / 2, point.y() - h / 2, l, h);
        break;
    }
    p.drawText(cadre, Qt::AlignCenter, texte);
}

// Draws a title along a vertical axis, reading upwards on the left and downwards on the right. `x`
// is the outer edge of the strip: its left side when `gauche` is true, its right side otherwise.
// The text is cut to the height of the axis, since that is the direction its line runs in.
void TitreAxeVertical(QPainter& p, const QString& texte, const QFont& police, double x, double haut,
                      double bas, bool gauche) {
    if (texte.isEmpty()) return;
    const QFontMetricsF fm(police);
    const QRectF cadre(gauche ? x : x - fm.height(), haut, fm.height(), bas - haut);
    const QString coupe = Couper(fm, texte, std::max(1.0, bas - haut));
    DessinerTexte(p, coupe, police, gauche ? OrientationTexte::Montante : OrientationTexte::Descendante,
                  false, cadre);
}

// --- Scales ---

struct Echelle {
    // An axis from `min` to `max` with a tick every `pas`. Fraction and Graduations divide by max
    // - min and by pas, so both must be above zero; the default values and EchelleAuto see to
    // that.
    double min = 0;
    double max = 1;
    double pas = 0.2;
    int decimales = 1;

    // Gives 0 at `min` and 1 at `max`. Values off the scale fall outside that range, and it is the
    // callers that limit them.
    double Fraction(double v) const { return (v - min) / (max - min); }
    // Each tick is computed from its index instead of being added to the previous one, so errors
    // do not build up. EchelleAuto aims at about five intervals, far below the limit of 50.
    std::vector<double> Graduations() const {
        std::vector<double> g;
        const int n = static_cast<int>(std::lround((max - min) / pas));
        for (int i = 0; i <= n && i <= 50; ++i)
            g.push_back(min + pas * i);
        return g;
    }
    QString Texte(double v) const { return Nombre(v, decimales); }
};

// Finds a round scale around a range of values, for about five intervals. For 0 to 37 the raw step
// is 7.4, which rises to 10 and gives 0 to 40 without decimals; for 0 to 1.2 it is 0.24, which
// rises to 0.25 and gives 0 to 1.25 with two decimals. `avecZero` extends the range to include
// zero, as bars and areas start from there.
Echelle EchelleAuto(double bas, double haut, bool avecZero) {
    if (!std::isfinite(bas) || !std::isfinite(haut) || bas > haut) bas = haut = 0;
    if (avecZero) {
        bas = std::min(bas, 0.0);
        haut = std::max(haut, 0.0);
    }
    // A range with no width would make the raw step 0 and its logarithm infinite, so it is widened
    // here. With zero included this happens only when both ends are 0, which gives 0 to 1.
    // Otherwise a tenth is added on each side: 2000 alone becomes 1800 to 2200.
    if (haut - bas <= std::max(std::fabs(haut), std::fabs(bas)) * 1e-9) {
        const double marge = bas == 0 ? 1.0 : std::fabs(bas) * 0.1;
        if (avecZero && bas >= 0) {
            haut += marge;
        } else if (avecZero && haut <= 0) {
            bas -= marge;
        } else {
            bas -= marge;
            haut += marge;
        }
    }
    Echelle e;
    const double brut = (haut - bas) / 5.0;
    // The power of ten just below the raw step leaves a quotient from 1 up to 10, which is then
    // raised to the nearest of 1, 2, 2.5, 5 or 10. The tiny tolerance stops a quotient that is 2
    // but for rounding from jumping to 2.5.
    const double puissance = std::pow(10.0, std::floor(std::log10(brut)));
    double facteur = 10;
    for (const double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (brut / puissance <= f * (1 + 1e-9)) {
            facteur = f;
            break;
        }
    }
    e.pas = facteur * puissance;
    // Both ends move outwards to a multiple of the step. The 1e-9 absorbs division errors: 0.6 /
    // 0.2 comes out just under 3, and without it the floor would be 2 and add an empty interval.
    e.min = std::floor(bas / e.pas + 1e-9) * e.pas;
    e.max = std::ceil(haut / e.pas - 1e-9) * e.pas;
    if (e.max <= e.min) e.max = e.min + e.pas;
    e.decimales = 0;
    // Looks for the fewest decimals that write the step exactly. For 0.25 the products 0.25 and
    // 2.5 are not whole but 25 is, hence two decimals. The search stops at 10.
    for (int d = 0; d <= 10; ++d) {
        const double mis = e.pas * std::pow(10.0, d);
        e.decimales = d;
        if (std::fabs(mis - std::round(mis)) < 1e-6 * std::max(1.0, mis)) break;
    }
    return e;
}

// Values as drawn: stacked series of one axis add up, positives upwards, negatives downwards.
struct Empilage {
    // bas[s][c], haut[s][c]: the span series s covers in category c.
    std::vector<std::vector<double>> bas;
    // `haut` is the end of the span away from the base, not always the greater one: a negative
    // value has its `haut` below its `bas`. Code that needs an ordered span sorts the two itself.
    std::vector<std::vector<double>> haut;
};

// Without stacking each span runs from 0 to the value. With it, every axis keeps one running total
// for positive values and one for negative ones per category: 3, -2 and 4 on the same axis give
// the spans 0 to 3, 0 to -2 and 3 to 7. All shapes take part, so a line stacked above bars sits on
// their total.
Empilage Empiler(const Jeu& jeu, bool empile) {
    Empilage r;
    const size_t n = jeu.NbCategories();
    std::array<std::vector<double>, 2> positifs{std::vector<double>(n, 0), std::vector<double>(n, 0)};
    std::array<std::vector<double>, 2> negatifs = positifs;
    for (const SerieTracee& s : jeu.series) {
        std::vector<double> bas(n, 0), haut(n, 0);
        for (size_t c = 0; c < n; ++c) {
            const double v = s.valeurs[c];
            if (!empile) {
                haut[c] = v;
                continue;
            }
            // The flag serves as index here: 0 for the main axis, 1 for the secondary one.
            auto& cumul = v >= 0 ? positifs[s.secondaire] : negatifs[s.secondaire];
            bas[c] = cumul[c];
            cumul[c] += v;
            haut[c] = cumul[c];
        }
        r.bas.push_back(std::move(bas));
        r.haut.push_back(std::move(haut));
    }
    return r;
}

// Returns the main scale, then the secondary one. Both ends of each span count, so stacked totals
// fit and not just the single values. An axis that meets no value keeps its starting infinities,
// which is how it is recognised below.
std::pair<Echelle, Echelle> Echelles(const Jeu& jeu, const Empilage& empilage, bool avecZero) {
    std::array<double, 2> bas{std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::infinity()};
    std::array<double, 2> haut{-std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
    for (size_t s = 0; s < jeu.series.size(); ++s) {
        const int a = jeu.series[s].secondaire ? 1 : 0;
        for (size_t c = 0; c < jeu.NbCategories(); ++c)
            for (const double v : {empilage.bas[s][c], empilage.haut[s][c]}) {
                bas[a] = std::min(bas[a], v);
                haut[a] = std::max(haut[a], v);
            }
    }
    auto echelle = [&](int a) {
        // An axis without values still gets a usable scale, 0 to 1 by steps of 0.2, so that code
        // working with it never divides by zero.
        return std::isfinite(bas[a]) ? EchelleAuto(bas[a], haut[a], avecZero) : EchelleAuto(0, 0, true);
    };
    return {echelle(0), echelle(1)};
}

bool AxeSecondaireUtilise(const Jeu& jeu) {
    return std::any_of(jeu.series.begin(), jeu.series.end(),
                       [](const SerieTracee& s) { return s.secondaire; });
}

double LargeurMax(const QFontMetricsF& fm, const QStringList& textes) {
    double l = 0;
    for (const QString& t : textes)
        l = std::max(l, fm.horizontalAdvance(t));
    return l;
}

// One text per tick in the order of Graduations(); DessinerXY relies on this to look up the label
// of a tick by its index.
QStringList TextesGraduations(const Echelle& e) {
    QStringList t;
    for (const double v : e.Graduations())
        t << e.Texte(v);
    return t;
}

// One label in `pas` when the labels would overlap.
int PasLibelles(const QFontMetricsF& fm, const QStringList& libelles, double espacement) {
    // Without any room between labels the step equals their number, which leaves just the first
    // one.
    if (espacement <= 0) return std::max<int>(1, static_cast<int>(libelles.size()));
    // The average character width keeps a gap between neighbours. If the widest label takes 50
    // with that gap and the spacing is 20, the step is ceil(2.5) = 3, so every third label is
    // drawn.
    const double l = LargeurMax(fm, libelles) + fm.averageCharWidth();
    return std::max(1, static_cast<int>(std::ceil(l / espacement)));
}

// --- Context of one drawing ---

struct Contexte {
    // What the drawing functions share during one call of Dessiner. The painter and the chart are
    // held by reference and must outlive it; being references, they let functions that take a
    // const Contexte still draw.
    QPainter& p;
    const Diagramme& d;
    double e;
    // The pairs of the XY plot and the entries of the legend point into this data, so its series
    // must not be added, removed or moved while a drawing is under way.
    Jeu jeu;
    QFont graduations;

    QFont PoliceAxe(int axe) const { return Police(d.Axes[axe].Police, d.Axes[axe].TaillePolice, e); }
    QString TitreAxe(int axe) const { return d.Axes[axe].Titre.trimmed(); }
    // An axis without a title reserves no room; otherwise the height of its line plus a small gap.
    double HauteurTitreAxe(int axe) const {
        return TitreAxe(axe).isEmpty() ? 0.0 : QFontMetricsF(PoliceAxe(axe)).height() + 3 * e;
    }
    QPen PlumeAxe(int axe) const {
        QPen plume(QColor(0, 0, 0), std::max(1.0, PixelsDeTwips(d.Axes[axe].Epaisseur, e)));
        // Flat ends stop exactly at the corners of the plot. Square or round ones would run past
        // them by half the pen width.
        plume.setCapStyle(Qt::FlatCap);
        return plume;
    }
    QPen PlumeBord(const SerieTracee& s) const { return QPen(s.bord, std::max(1.0, 0.8 * e)); }
};

// --- 2D plot with axes ---

struct Cadre2D {
    // The inner rectangle of the plot, without labels and titles, with the scales of its two Y
    // axes. The 3D plot uses it too, as the area its projected box must fill. `y2` is always a
    // valid scale, but it is shown only when `secondaire` is set.
    QRectF interieur;
    Echelle y;
    Echelle y2;
    bool secondaire = false;
};

// Turns a value into a height on the surface, where Y grows downwards. On a scale of 0 to 100,
// with the bottom at 300 and a height of 200, the value 25 lands at 250. The limit of 5% beyond
// either end keeps coordinates bounded, and clipping takes care of the excess.
double VersY(const Cadre2D& c, const Echelle& e, double v) {
    const double f = std::clamp(e.Fraction(v), -0.05, 1.05);
    return c.interieur.bottom() - f * c.interieur.height();
}

// A series must be placed with the scale its values were counted into by Echelles. The result
// refers into `c`, which has to stay alive while it is in use.
const Echelle& EchelleDe(const Cadre2D& c, const SerieTracee& s) {
    return s.secondaire ? c.y2 : c.y;
}

// Leaves room around the plot for the labels and titles of its axes.
QRectF Interieur(const Contexte& ctx, const QRectF& trace, const QStringList& textesY,
                 const QStringList& textesY2, bool secondaire, double margeBas, double margeDroite) {
    // The left side holds the title and the widest label of the main axis, the right side those of
    // the secondary axis or the requested margin, whichever is larger. The scales must be known
    // beforehand, since the texts of their ticks decide the widths.
    const QFontMetricsF fm(ctx.graduations);
    const double ecart = 4 * ctx.e;
    const double gauche = ctx.HauteurTitreAxe(AxeY) + LargeurMax(fm, textesY) + 2 * ecart;
    double droite = std::max(margeDroite, ecart * 2);
    if (secondaire)
        droite = std::max(droite, ctx.HauteurTitreAxe(AxeY2) + LargeurMax(fm, textesY2) + 2 * ecart);
    const double bas = margeBas + ctx.HauteurTitreAxe(AxeX);
    // The topmost tick label is centred on the upper edge of the plot, so half its height stands
    // above it.
    const double haut = fm.height() / 2 + ecart;
    QRectF r = trace.adjusted(gauche, haut, -droite, -bas);
    // When labels and titles use up the room, the plot keeps a minimal size instead of a negative
    // one, which would flip the drawing over.
    if (r.width() < 4) r.setWidth(4);
    if (r.height() < 4) r.setHeight(4);
    return r;
}

// Grid lines follow the main scale only. The ticks of the secondary axis fall at other heights and
// get a short mark outside the plot instead. Pens are set again for each tick because line and
// text alternate.
void GrilleEtGraduationsY(const Contexte& ctx, const Cadre2D& c) {
    QPainter& p = ctx.p;
    const double ecart = 4 * ctx.e;
    p.setFont(ctx.graduations);
    for (const double v : c.y.Graduations()) {
        const double y = VersY(c, c.y, v);
        p.setPen(QPen(CouleurGrille, 1));
        p.drawLine(QPointF(c.interieur.left(), y), QPointF(c.interieur.right(), y));
        p.setPen(CouleurTexte);
        TexteAncre(p, c.y.Texte(v), QPointF(c.interieur.left() - ecart, y), Ancre::Gauche);
    }
    if (c.secondaire) {
        for (const double v : c.y2.Graduations()) {
            const double y = VersY(c, c.y2, v);
            p.setPen(ctx.PlumeAxe(AxeY2));
            p.drawLine(QPointF(c.interieur.right(), y), QPointF(c.interieur.right() + ecart * 0.8, y));
            p.setPen(CouleurTexte);
            TexteAncre(p, c.y2.Texte(v), QPointF(c.interieur.right() + ecart, y), Ancre::Droite);
        }
    }
}

// Called after the series, so the axes lie on top of bars and areas. `basLibellesX` is the lower
// edge of the category labels, below which the title of the X axis starts.
void AxesEtTitres(const Contexte& ctx, const Cadre2D& c, const QRectF& trace, double basLibellesX) {
    QPainter& p = ctx.p;
    const QRectF& r = c.interieur;
    const double ecart = 4 * ctx.e;
    p.setPen(ctx.PlumeAxe(AxeY));
    p.drawLine(r.topLeft(), r.bottomLeft());
    if (c.secondaire) {
        p.setPen(ctx.PlumeAxe(AxeY2));
        p.drawLine(r.topRight(), r.bottomRight());
    }
    p.setPen(ctx.PlumeAxe(AxeX));
    // The category axis stands at zero when the scale crosses it.
    const double y0 = VersY(c, c.y, std::clamp(0.0, c.y.min, c.y.max));
    p.drawLine(QPointF(r.left(), y0), QPointF(r.right(), y0));
    // With negative values the zero line stands above the lower edge, and a thin line then closes
    // the plot at the bottom. The half pixel avoids drawing it on top of an axis that is already
    // there.
    if (y0 < r.bottom() - 0.5) {
        p.setPen(QPen(CouleurBordMur, 1));
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    TitreAxeVertical(p, ctx.TitreAxe(AxeY), ctx.PoliceAxe(AxeY), trace.left(), r.top(), r.bottom(), true);
    if (c.secondaire)
        TitreAxeVertical(p, ctx.TitreAxe(AxeY2), ctx.PoliceAxe(AxeY2), trace.right(), r.top(), r.bottom(),
                         false);
    if (const QString titre = ctx.TitreAxe(AxeX); !titre.isEmpty()) {
        const QFont police = ctx.PoliceAxe(AxeX);
        const QRectF cadre(r.left(), basLibellesX + ecart / 2, r.width(), QFontMetricsF(police).height());
        DessinerTexte(p, Couper(QFontMetricsF(police), titre, r.width()), police,
                      OrientationTexte::Horizontale, false, cadre);
    }
}

// Categories along X: the centre of category i and the width of one.
struct Categories {
    // Splits the width into equal slots. With `gauche` 100 and `largeur` 50, category 2 goes from
    // 200 to 250 and its centre is 225.
    double gauche = 0;
    double largeur = 1;
    double Centre(size_t i) const { return gauche + largeur * (static_cast<double>(i) + 0.5); }
    double Debut(size_t i) const { return gauche + largeur * static_cast<double>(i); }
};

// Builds one closed outline: along the upper values from left to right, then back along the lower
// ones from right to left. In this way a stacked area rests on the one below it rather than on
// zero.
void DessinerAire2D(const Contexte& ctx, const Cadre2D& c, const Categories& cat, const SerieTracee& s,
                    const std::vector<double>& bas, const std::vector<double>& haut, bool escalier) {
    const Echelle& e = EchelleDe(c, s);
    const size_t n = haut.size();
    QPolygonF contour;
    auto ajouter = [&](const std::vector<double>& valeurs, bool aller) {
        for (size_t k = 0; k < n; ++k) {
            const size_t i = aller ? k : n - 1 - k;
            const double y = VersY(c, e, valeurs[i]);
            // A step takes two points per category, at both sides of its slot. A single category
            // is handled likewise, because an outline running from centre to centre would then
            // have no width. On the way back the two points change places to keep the outline from
            // crossing itself.
            if (escalier || n == 1) {
                const double x0 = cat.Debut(i), x1 = cat.Debut(i) + cat.largeur;
                contour << QPointF(aller ? x0 : x1, y) << QPointF(aller ? x1 : x0, y);
            } else {
                contour << QPointF(cat.Centre(i), y);
            }
        }
    };
    ajouter(haut, true);
    ajouter(bas, false);
    ctx.p.setBrush(Brosse(s.couleur, s.style));
    ctx.p.setPen(ctx.PlumeBord(s));
    ctx.p.drawPolygon(contour);
}

// The order matters here: values are stacked, the scales come from the stacked spans, and the plot
// rectangle from the texts of the scales. Only then can anything be placed. Grid, series, category
// labels and axes follow from back to front.
void DessinerCartesien2D(const Contexte& ctx, const QRectF& trace) {
    QPainter& p = ctx.p;
    const Jeu& jeu = ctx.jeu;
    const Empilage empilage = Empiler(jeu, ctx.d.Empilement);
    Cadre2D c;
    std::tie(c.y, c.y2) = Echelles(jeu, empilage, true);
    c.secondaire = AxeSecondaireUtilise(jeu);
    const QFontMetricsF fm(ctx.graduations);
    const double ecart = 4 * ctx.e;
    // Without series the categories count for nothing: `n` is 0, the loops below do nothing, and
    // the axes stand alone.
    const size_t n = jeu.series.empty() ? 0 : jeu.NbCategories();
    c.interieur = Interieur(ctx, trace, n ? TextesGraduations(c.y) : QStringList(), TextesGraduations(c.y2),
                            c.secondaire, fm.height() + 2 * ecart, 0);
    const QRectF& r = c.interieur;
    // The minimum of one slot avoids a division by zero in an empty chart.
    Categories cat{r.left(), r.width() / static_cast<double>(std::max<size_t>(n, 1))};

    // An empty chart keeps its axes only.
    if (n > 0) GrilleEtGraduationsY(ctx, c);
    p.save();
    // Cuts off what VersY lets through beyond the scale, with a small margin so that outlines on
    // the edge keep their full width. The painter state saved just before must come back before
    // the labels, which lie outside this area.
    p.setClipRect(r.adjusted(-ctx.e, -ctx.e, ctx.e, ctx.e));

    // Back to front: areas, steps, bars, lines.
    for (const Forme forme : {Forme::Aire, Forme::Escalier})
        for (size_t s = 0; s < jeu.series.size(); ++s)
            if (jeu.series[s].forme == forme && n > 0)
                DessinerAire2D(ctx, c, cat, jeu.series[s], empilage.bas[s], empilage.haut[s],
                               forme == Forme::Escalier);

    // Bars: one slot per series, or per axis when stacked.
    std::vector<int> emplacement(jeu.series.size(), -1);
    // Slots are numbered among bar series only, so the areas and lines of a combination leave no
    // gap; -1 marks those series. Stacked bars share one slot per axis: with three of them, the
    // second on the secondary axis, the slots are 0, 1, 0.
    int nbEmplacements = 0;
    std::array<int, 2> emplacementAxe{-1, -1};
    for (size_t s = 0; s < jeu.series.size(); ++s) {
        if (jeu.series[s].forme != Forme::Barre) continue;
        if (ctx.d.Empilement) {
            // A reference, so that the number given to the first bar of an axis is remembered for
            // the next ones.
            int& slot = emplacementAxe[jeu.series[s].secondaire];
            if (slot < 0) slot = nbEmplacements++;
            emplacement[s] = slot;
        } else {
            emplacement[s] = nbEmplacements++;
        }
    }
    if (nbEmplacements > 0) {
        // Gaps are counted in bar widths, a tenth per unit between bars and a half per unit
        // between categories. Three slots with settings of 1 and 3 divide the category by 3 + 2 *
        // 0.1 + 1.5 = 4.7. The last term is split in two, half on either side of the group.
        const double ecartBarres = std::clamp(Fini(ctx.d.EcartBarres), 0.0, 100.0) / 10.0;
        const double ecartCategories = std::clamp(Fini(ctx.d.EcartCategories), 0.0, 100.0) / 2.0;
        const double b =
            cat.largeur / (nbEmplacements + (nbEmplacements - 1) * ecartBarres + ecartCategories);
        for (size_t s = 0; s < jeu.series.size(); ++s) {
            if (emplacement[s] < 0) continue;
            const SerieTracee& serie = jeu.series[s];
            const Echelle& e = EchelleDe(c, serie);
            p.setBrush(Brosse(serie.couleur, serie.style));
            p.setPen(ctx.PlumeBord(serie));
            for (size_t i = 0; i < n; ++i) {
                const double x =
                    cat.Debut(i) + b * ecartCategories / 2 + emplacement[s] * b * (1 + ecartBarres);
                // For a negative value the end lies below the base on the surface, so the corners
                // are put in order before the rectangle is made.
                const double y0 = VersY(c, e, empilage.bas[s][i]);
                const double y1 = VersY(c, e, empilage.haut[s][i]);
                p.drawRect(QRectF(QPointF(x, std::min(y0, y1)), QPointF(x + b, std::max(y0, y1))));
            }
        }
    }

    // Lines come last so that bars and areas do not hide them. They use only the upper end of the
    // span, which is the value itself or, when stacked, the running total.
    for (size_t s = 0; s < jeu.series.size(); ++s) {
        const SerieTracee& serie = jeu.series[s];
        if (serie.forme != Forme::Courbe || n == 0) continue;
        const Echelle& e = EchelleDe(c, serie);
        QPolygonF ligne;
        for (size_t i = 0; i < n; ++i)
            ligne << QPointF(cat.Centre(i), VersY(c, e, empilage.haut[s][i]));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(serie.couleur, serie.epaisseur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // One point makes no line; the round cap of the pen turns it into a dot as wide as the
        // line.
        if (n == 1)
            p.drawPoint(ligne.first());
        else
            p.drawPolyline(ligne);
    }
    // Ends the clipping to the plot; the labels below it would otherwise not appear.
    p.restore();

    // Category labels, thinned out when they would overlap.
    p.setFont(ctx.graduations);
    p.setPen(CouleurTexte);
    // When only one label in `pas` is drawn, it may use the width of `pas` slots before it is cut.
    const int pas = PasLibelles(fm, jeu.categories, cat.largeur);
    for (size_t i = 0; i < n; i += static_cast<size_t>(pas))
        TexteAncre(p, Couper(fm, jeu.categories[static_cast<qsizetype>(i)], cat.largeur * pas),
                   QPointF(cat.Centre(i), r.bottom() + ecart), Ancre::Haut);
    AxesEtTitres(ctx, c, trace, r.bottom() + ecart + fm.height());
}

// --- XY: series go by pairs, X values then Y values ---

void Marqueur(QPainter& p, int forme, const QPointF& centre, double rayon) {
    // Draws with the current brush and pen. The four shapes come round again, so the fifth pair
    // has the same marker as the first; its colour still tells them apart when the series colours
    // differ.
    switch (forme % 4) {
    case 0:
        p.drawEllipse(centre, rayon, rayon);
        break;
    case 1:
        p.drawRect(QRectF(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon));
        break;
    case 2:
        p.drawPolygon(QPolygonF{QPointF(centre.x(), centre.y() - rayon * 1.2),
                                QPointF(centre.x() + rayon * 1.1, centre.y() + rayon * 0.8),
                                QPointF(centre.x() - rayon * 1.1, centre.y() + rayon * 0.8)});
        break;
    default:
        p.drawPolygon(QPolygonF{
            QPointF(centre.x(), centre.y() - rayon * 1.3), QPointF(centre.x() + rayon, centre.y()),
            QPointF(centre.x(), centre.y() + rayon * 1.3), QPointF(centre.x() - rayon, centre.y())});
    }
}

// `x` is a copy, whereas `y` points into the series of the Jeu and lives no longer than they do.
// Both hold one value per category, which lets one index serve for the two.
struct PaireXY {
    std::vector<double> x;
    const SerieTracee* y = nullptr;
};

std::vector<PaireXY> Paires(const Jeu& jeu) {
    std::vector<PaireXY> paires;
    // Five series give the pairs 0 and 1, then 2 and 3, and leave series 4 without a partner.
    for (size_t s = 0; s < jeu.series.size(); s += 2) {
        PaireXY paire;
        if (s + 1 < jeu.series.size()) {
            paire.x = jeu.series[s].valeurs;
            paire.y = &jeu.series[s + 1];
        } else {
            // A series without a partner is drawn against its categories, read as numbers when
            // they are (years), else counted from 1.
            paire.y = &jeu.series[s];
            // Decided label by label: one that is not a number takes its rank, even among others
            // that are.
            for (qsizetype i = 0; i < jeu.categories.size(); ++i) {
                const std::optional<double> v = LireNombre(jeu.categories[i]);
                paire.x.push_back(v ? *v : static_cast<double>(i + 1));
            }
        }
        paires.push_back(std::move(paire));
    }
    return paires;
}

// Unlike the other plots with axes, the scales here are not stretched to zero, so points far from
// it use the whole plot. The Y series of a pair decides its axis; the setting of the X series is
// not looked at.
void DessinerXY(const Contexte& ctx, const QRectF& trace) {
    QPainter& p = ctx.p;
    const std::vector<PaireXY> paires = Paires(ctx.jeu);
    std::array<double, 2> basY{INFINITY, INFINITY}, hautY{-INFINITY, -INFINITY};
    double basX = INFINITY, hautX = -INFINITY;
    for (const PaireXY& paire : paires) {
        const int a = paire.y->secondaire ? 1 : 0;
        for (size_t i = 0; i < paire.x.size(); ++i) {
            basX = std::min(basX, paire.x[i]);
            hautX = std::max(hautX, paire.x[i]);
            basY[a] = std::min(basY[a], paire.y->valeurs[i]);
            hautY[a] = std::max(hautY[a], paire.y->valeurs[i]);
        }
    }
    auto echelle = [](double b, double h) {
        return std::isfinite(b) ? EchelleAuto(b, h, false) : EchelleAuto(0, 0, true);
    };
    Cadre2D c;
    c.y = echelle(basY[0], hautY[0]);
    c.y2 = echelle(basY[1], hautY[1]);
    // Set only when some pair really put a value on the secondary axis. Testing all series would
    // also count those that merely provide X values.
    c.secondaire = std::isfinite(basY[1]);
    const Echelle ex = echelle(basX, hautX);
    const QFontMetricsF fm(ctx.graduations);
    const double ecart = 4 * ctx.e;
    const QStringList textesX = TextesGraduations(ex);
    // The last X label is centred on the right edge of the plot, so half its width is kept free
    // beyond it.
    c.interieur = Interieur(ctx, trace, TextesGraduations(c.y), TextesGraduations(c.y2), c.secondaire,
                            fm.height() + 2 * ecart,
                            fm.horizontalAdvance(textesX.isEmpty() ? QString() : textesX.last()) / 2);
    const QRectF& r = c.interieur;
    // The counterpart of VersY across the plot, with the same limit of 5% beyond either end.
    auto versX = [&](double v) { return r.left() + std::clamp(ex.Fraction(v), -0.05, 1.05) * r.width(); };

    GrilleEtGraduationsY(ctx, c);
    const std::vector<double> graduationsX = ex.Graduations();
    // Six ticks bound five intervals, hence the 1 taken off. The spacing between ticks, not the
    // number of labels, decides how many labels can be shown.
    const int pas = PasLibelles(
        fm, textesX, r.width() / std::max<double>(1.0, static_cast<double>(graduationsX.size()) - 1));
    for (size_t i = 0; i < graduationsX.size(); ++i) {
        const double x = versX(graduationsX[i]);
        p.setPen(QPen(CouleurGrille, 1));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        // Every tick keeps its grid line, even where its label is left out.
        if (i % static_cast<size_t>(pas) == 0) {
            p.setPen(CouleurTexte);
            TexteAncre(p, textesX[static_cast<qsizetype>(i)], QPointF(x, r.bottom() + ecart), Ancre::Haut);
        }
    }
    p.save();
    // A wider margin than in the other 2D plot: markers have a radius of 3.5 and reach up to 1.3
    // times as far, so those centred on the edge are still drawn whole.
    p.setClipRect(r.adjusted(-6 * ctx.e, -6 * ctx.e, 6 * ctx.e, 6 * ctx.e));
    for (size_t k = 0; k < paires.size(); ++k) {
        const PaireXY& paire = paires[k];
        const SerieTracee& s = *paire.y;
        const Echelle& ey = EchelleDe(c, s);
        QPolygonF points;
        for (size_t i = 0; i < paire.x.size(); ++i)
            points << QPointF(versX(paire.x[i]), VersY(c, ey, s.valeurs[i]));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(s.couleur, s.epaisseur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Points are joined in the order of the data and not sorted by X, so a curve may turn back
        // on itself. The markers follow, on top of the line.
        p.drawPolyline(points);
        p.setBrush(s.couleur);
        p.setPen(ctx.PlumeBord(s));
        for (const QPointF& point : points)
            Marqueur(p, static_cast<int>(k), point, 3.5 * ctx.e);
    }
    p.restore();
    // The X axis of a scatter runs along the bottom of the plot.
    p.setPen(ctx.PlumeAxe(AxeX));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.setPen(ctx.PlumeAxe(AxeY));
    p.drawLine(r.topLeft(), r.bottomLeft());
    if (c.secondaire) {
        p.setPen(ctx.PlumeAxe(AxeY2));
        p.drawLine(r.topRight(), r.bottomRight());
    }
    TitreAxeVertical(p, ctx.TitreAxe(AxeY), ctx.PoliceAxe(AxeY), trace.left(), r.top(), r.bottom(), true);
    if (c.secondaire)
        TitreAxeVertical(p, ctx.TitreAxe(AxeY2), ctx.PoliceAxe(AxeY2), trace.right(), r.top(), r.bottom(),
                         false);
    if (const QString titre = ctx.TitreAxe(AxeX); !titre.isEmpty()) {
        const QFont police = ctx.PoliceAxe(AxeX);
        DessinerTexte(p, Couper(QFontMetricsF(police), titre, r.width()), police,
                      OrientationTexte::Horizontale, false,
                      QRectF(r.left(), r.bottom() + ecart * 1.5 + fm.height(), r.width(),
                             QFontMetricsF(police).height()));
    }
}

// --- Pie: one pie per category, one slice per series ---

void DessinerSecteurs(const Contexte& ctx, const QRectF& trace) {
    QPainter& p = ctx.p;
    const Jeu& jeu = ctx.jeu;
    const int n = static_cast<int>(jeu.NbCategories());
    // Also protects the divisions and the clamp below, whose upper bound must not be less than 1.
    if (n == 0 || jeu.series.empty()) return;
    const QFontMetricsF fm(ctx.graduations);
    const double rapport = trace.width() / std::max(1.0, trace.height());
    // Chooses the number of columns so that the cells come close to squares. Five pies on 600 by
    // 300 give sqrt(5 * 2) = 3.16, so 4 columns and 2 rows.
    const int colonnes = std::clamp(static_cast<int>(std::ceil(std::sqrt(n * rapport))), 1, n);
    const int lignes = (n + colonnes - 1) / colonnes;
    const double lc = trace.width() / colonnes;
    const double hc = trace.height() / lignes;
    // A single pie shows no category name and can use the full height.
    const double libelle = n > 1 ? fm.height() + 2 * ctx.e : 0;
    const double rayon = std::max(1.0, std::min(lc, hc - libelle) / 2 * 0.88);
    p.setFont(ctx.graduations);
    for (int i = 0; i < n; ++i) {
        // An incomplete last row is centred.
        const int ligne = i / colonnes;
        // With 5 pies in 4 columns, the last row holds one, shifted by (4 - 1) / 2 = 1.5 cells, so
        // its centre falls in the middle of the width.
        const int dansLigne = std::min(colonnes, n - ligne * colonnes);
        const QPointF centre(trace.left() + lc * ((colonnes - dansLigne) / 2.0 + i % colonnes + 0.5),
                             trace.top() + hc * ligne + (hc - libelle) / 2);
        const QRectF disque(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon);
        // Negative values count as 0 in the total and get no slice, so the slices drawn always
        // make a full turn. When nothing positive remains, an empty circle stands for the pie.
        double total = 0;
        for (const SerieTracee& s : jeu.series)
            total += std::max(0.0, s.valeurs[static_cast<size_t>(i)]);
        if (total <= 0) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(CouleurBordMur, 1));
            p.drawEllipse(disque);
        } else {
            // Clockwise from twelve o'clock, in sixteenths of a degree.
            double depart = 90.0 * 16;
            for (const SerieTracee& s : jeu.series) {
                const double v = std::max(0.0, s.valeurs[static_cast<size_t>(i)]);
                if (v <= 0) continue;
                // Qt counts angles anticlockwise in sixteenths of a degree, so a negative span
                // turns clockwise. A quarter of the total gives -1440, from 1440 at the top to 0
                // on the right.
                const double angle = -v / total * 360.0 * 16;
                p.setBrush(Brosse(s.couleur, s.style));
                p.setPen(ctx.PlumeBord(s));
                p.drawPie(disque, static_cast<int>(std::lround(depart)),
                          static_cast<int>(std::lround(angle)));
                // The start is kept unrounded; only the values handed to Qt are rounded, so small
                // errors do not add up to a gap before the last slice.
                depart += angle;
            }
        }
        if (n > 1) {
            p.setPen(CouleurTexte);
            TexteAncre(p, Couper(fm, jeu.categories[i], lc),
                       QPointF(centre.x(), centre.y() + rayon + ctx.e * 2), Ancre::Haut);
        }
    }
}

// --- 3D: a scene of boxes and slabs projected along the view ---

struct Vue3D {
    // Cosines and sines of the rotation (t) and of the elevation (p), computed once for the whole
    // scene. The elevation is held between 0, seen from the side, and 90, seen from above.
    double ct, st, cp, sp;
    Vue3D(double elevation, double rotation) {
        const double phi = std::clamp(Fini(elevation), 0.0, 90.0) * std::numbers::pi / 180;
        const double theta = std::fmod(Fini(rotation), 360.0) * std::numbers::pi / 180;
        ct = std::cos(theta);
        st = std::sin(theta);
        cp = std::cos(phi);
        sp = std::sin(phi);
    }
    // X to the right, Y up, Z away from the viewer before the rotation.
    QPointF Projete(double x, double y, double z) const {
        // A parallel projection: a turn about the vertical axis, then a tilt by the elevation,
        // with no shrinking in the distance. With no rotation and an elevation of 30 degrees, the
        // point (1, 2, 3) gives x = 1 and y = 2 * 0.866 + 3 * 0.5 = 3.23.
        const double zr = -x * st + z * ct;
        return {x * ct + z * st, y * cp + zr * sp};
    }
    // Distance along the view, greater when farther away. It shares its rotation with Projete and
    // decides both the order of painting and which walls are at the back.
    double Profondeur(double x, double y, double z) const { return (-x * st + z * ct) * cp - y * sp; }
    // Facing the viewer when the outward normal points against the direction of view.
    bool Visible(double nx, double ny, double nz) const {
        // The product of the normal and the direction in which Profondeur grows. Only its sign
        // counts, so normals need not have length 1. A face seen exactly edge-on gives 0 and is
        // left out.
        return nx * (-cp * st) + ny * (-sp) + nz * (cp * ct) < 0;
    }
};

struct Point3D {
    double x, y, z;
};

struct Face {
    // One polygon in surface coordinates, already projected and shaded. `plumeAretes` is used only
    // when `aretes` holds lines.
    QPolygonF polygone;
    QBrush brosse;
    QPen contour;
    // Edges drawn over a face whose outline is hidden, so that neighbouring faces join smoothly.
    std::vector<QLineF> aretes;
    QPen plumeAretes;
};

struct Objet {
    // Faces that are sorted as one body by a single depth. Only those turned towards the viewer
    // are stored, and on a convex body these do not cover each other, so their order within the
    // object does not matter.
    double profondeur = 0;
    std::vector<Face> faces;
};

// Below 1 the factor darkens the colour; above 1 it mixes in white, so that 1.12 goes 12% of the
// way to white and 2 or more gives white.
QColor Teinte(const QColor& c, double facteur) {
    if (facteur >= 1) {
        const double t = std::min(1.0, facteur - 1);
        return QColor::fromRgbF(c.redF() + (1 - c.redF()) * t, c.greenF() + (1 - c.greenF()) * t,
                                c.blueF() + (1 - c.blueF()) * t);
    }
    return QColor::fromRgbF(c.redF() * facteur, c.greenF() * facteur, c.blueF() * facteur);
}

// Light from the upper left, in front.
double Eclairement(double nx, double ny, double nz) {
    // Normals may have any length and are divided by it here; slanted slabs pass theirs unscaled.
    // A face turned away from the light gets 0.72, one facing it fully 1.12. In between, a front
    // face gets about 0.92 and a flat top about 1.04.
    const double l = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (l <= 0) return 1;
    const double d = (nx * -0.35 + ny * 0.8 + nz * -0.5) / l / std::sqrt(0.35 * 0.35 + 0.8 * 0.8 + 0.25);
    return 0.72 + 0.4 * std::max(0.0, d);
}

struct Scene {
    // Collects the bodies of the 3D plot, then paints them together. `vue` is held by reference
    // and must outlive the scene; `ecran` maps world coordinates to the surface. Pave and Tranche
    // only add to `objets`, and nothing appears before Dessiner.
    const Vue3D& vue;
    std::function<QPointF(const Point3D&)> ecran;
    std::vector<Objet> objets;

    // The corners must follow each other around the outline. The normal serves only for the shade
    // here; callers have already tested whether the face is visible.
    Face FacePleine(const std::vector<Point3D>& sommets, const QColor& couleur, Remplissage style,
                    const QPen& contour, double nx, double ny, double nz) const {
        Face f;
        for (const Point3D& s : sommets)
            f.polygone << ecran(s);
        f.brosse = Brosse(Teinte(couleur, Eclairement(nx, ny, nz)), style);
        f.contour = contour;
        return f;
    }

    // Adds a box with sides parallel to the axes, sorted by the depth of its centre. A negative
    // bar arrives with y1 below y0 and is turned over first, because the normals of the top and
    // bottom faces assume that y1 is the upper one.
    void Pave(double x0, double x1, double y0, double y1, double z0, double z1, const QColor& couleur,
              Remplissage style, const QPen& contour) {
        if (y1 < y0) std::swap(y0, y1);
        Objet o;
        o.profondeur = vue.Profondeur((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
        struct Cote {
            double nx, ny, nz;
            std::vector<Point3D> s;
        };
        // The six sides with their outward normals: front, back, top, bottom, left and right
        // before rotation. At most three of them face the viewer.
        const std::array<Cote, 6> cotes = {{
            {0, 0, -1, {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}}},
            {0, 0, 1, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}},
            {0, 1, 0, {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}},
            {0, -1, 0, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}},
            {-1, 0, 0, {{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}}},
            {1, 0, 0, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}},
        }};
        for (const Cote& c : cotes)
            if (vue.Visible(c.nx, c.ny, c.nz))
                o.faces.push_back(FacePleine(c.s, couleur, style, contour, c.nx, c.ny, c.nz));
        objets.push_back(std::move(o));
    }

    // A slab between two edges of a band, from category point a to b: lower and upper values at
    // each end, extruded from z0 to z1. The band must not cross itself between a and b.
    void Tranche(double xa, double xb, double basA, double hautA, double basB, double hautB, double z0,
                 double z1, const QColor& couleur, Remplissage style, const QPen& arete, bool debut,
                 bool fin) {
        Objet o;
        o.profondeur = vue.Profondeur((xa + xb) / 2, (basA + hautA + basB + hautB) / 4, (z0 + z1) / 2);
        // Slices of one band join without seams: only their long edges are drawn.
        auto ajouter = [&](std::vector<Point3D> s, double nx, double ny, double nz,
                           std::array<int, 2> longs) {
            if (!vue.Visible(nx, ny, nz)) return;
            Face f = FacePleine(s, couleur, style, arete, nx, ny, nz);
            if (style == Remplissage::Solide) {
                // The outline takes the colour of the fill, which hides the cuts between slices
                // while closing the thin gap between neighbouring polygons. The edges in `longs`
                // are then drawn over it: number k joins corner k to the next, so 0 and 2 are the
                // two running from a to b.
                f.contour = QPen(f.brosse.color(), 1);
                f.plumeAretes = arete;
                for (const int k : longs)
                    f.aretes.emplace_back(ecran(s[static_cast<size_t>(k)]),
                                          ecran(s[static_cast<size_t>(k + 1) % 4]));
            }
            o.faces.push_back(std::move(f));
        };
        // End faces exist only at the start and the end of the whole band. Drawn for each slice,
        // they would show as walls inside it.
        auto cap = [&](std::vector<Point3D> s, double nx) {
            if (vue.Visible(nx, 0, 0)) o.faces.push_back(FacePleine(s, couleur, style, arete, nx, 0, 0));
        };
        // Taken from a to b, so xb must be greater than xa for the upper normal to point upwards.
        // That normal is (-rise, dx): a slab climbing by 1 over a width of 1 gives (-1, 1),
        // leaning to the left. The lower face uses the opposite form with its own slope.
        const double dx = xb - xa;
        ajouter({{xa, basA, z0}, {xb, basB, z0}, {xb, hautB, z0}, {xa, hautA, z0}}, 0, 0, -1, {0, 2});
        ajouter({{xa, basA, z1}, {xb, basB, z1}, {xb, hautB, z1}, {xa, hautA, z1}}, 0, 0, 1, {0, 2});
        ajouter({{xa, hautA, z0}, {xb, hautB, z0}, {xb, hautB, z1}, {xa, hautA, z1}}, -(hautB - hautA), dx, 0,
                {0, 2});
        ajouter({{xa, basA, z0}, {xb, basB, z0}, {xb, basB, z1}, {xa, basA, z1}}, basB - basA, -dx, 0,
                {0, 2});
        if (debut) cap({{xa, basA, z0}, {xa, hautA, z0}, {xa, hautA, z1}, {xa, basA, z1}}, -1);
        if (fin) cap({{xb, basB, z0}, {xb, hautB, z0}, {xb, hautB, z1}, {xb, basB, z1}}, 1);
        objets.push_back(std::move(o));
    }

    void Dessiner(QPainter& p) {
        // Paints from the farthest body to the nearest, so that near ones cover those behind. The
        // stable sort leaves bodies of equal depth in the order they were added, by series and
        // then by category.
        std::stable_sort(objets.begin(), objets.end(),
                         [](const Objet& a, const Objet& b) { return a.profondeur > b.profondeur; });
        for (const Objet& o : objets)
            for (const Face& f : o.faces) {
                p.setBrush(f.brosse);
                p.setPen(f.contour);
                p.drawPolygon(f.polygone);
                // The edges come after the filled polygon of their own face, which would otherwise
                // cover half their width.
                p.setPen(f.plumeAretes);
                for (const QLineF& arete : f.aretes)
                    p.drawLine(arete);
            }
    }
};

// Splits a band segment where its edges cross, so that every piece is a proper slab.
void TranchesBande(Scene& scene, double xa, double xb, double basA, double hautA, double basB, double hautB,
                   double z0, double z1, const QColor& couleur, Remplissage style, const QPen& contour,
                   bool debut, bool fin) {
    // Signed thickness of the band at each end. Opposite signs mean that its two edges cross
    // somewhere between them.
    const double da = hautA - basA, db = hautB - basB;
    if ((da > 0 && db < 0) || (da < 0 && db > 0)) {
        // Thicknesses of 2 and -1 cross at 2 / 3 of the way. Both pieces end there with no
        // thickness at all, so neither can cross again and the recursion stops after one level.
        // Only the outer pieces keep the flags for the end faces.
        const double t = da / (da - db);
        const double xm = xa + (xb - xa) * t, ym = basA + (basB - basA) * t;
        TranchesBande(scene, xa, xm, basA, hautA, ym, ym, z0, z1, couleur, style, contour, debut, false);
        TranchesBande(scene, xm, xb, ym, ym, basB, hautB, z0, z1, couleur, style, contour, false, fin);
        return;
    }
    // Where the second edge lies below the first, the two are exchanged, since Tranche takes the
    // lower values first and orients its normals accordingly.
    if (da < 0 || db < 0)
        scene.Tranche(xa, xb, hautA, basA, hautB, basB, z0, z1, couleur, style, contour, debut, fin);
    else
        scene.Tranche(xa, xb, basA, hautA, basB, hautB, z0, z1, couleur, style, contour, debut, fin);
}

// Works in world units: one per category along X, one per series along Z, and `hauteur` for the
// full Y scale. The plot rectangle comes first, then the mapping that fits the box into it, the
// walls and grid, the bodies, and finally the texts. Each step uses the mapping made before it.
void Dessiner3D(const Contexte& ctx, const QRectF& trace) {
    QPainter& p = ctx.p;
    const Jeu& jeu = ctx.jeu;
    const Diagramme& d = ctx.d;
    const bool empile = d.Empilement;
    const Empilage empilage = Empiler(jeu, empile);
    Cadre2D c;
    std::tie(c.y, c.y2) = Echelles(jeu, empilage, true);
    c.secondaire = AxeSecondaireUtilise(jeu);
    const bool vide = jeu.series.empty() || jeu.categories.isEmpty();

    const double nbCategories = std::max<double>(1, static_cast<double>(jeu.NbCategories()));
    // Stacked series stand on top of each other in a single row, so the scene is then only one
    // unit deep.
    const double profondeur = empile ? 1 : std::max<double>(1, static_cast<double>(jeu.series.size()));
    // Height of the box in world units, chosen for a pleasant look at the usual view.
    const double hauteur = std::max(2.0, 0.9 * (0.5 * nbCategories + 0.87 * profondeur));
    const Vue3D vue(d.Elevation, d.Rotation);

    const QFontMetricsF fm(ctx.graduations);
    const double ecart = 4 * ctx.e;
    QStringList textesZ;
    // Series are named along the depth axis only when each has its own row. An empty list also
    // tells the code below to reserve no margin for them.
    if (!empile && !vide)
        for (const SerieTracee& s : jeu.series)
            textesZ << s.libelle;
    // Long series names may take up to a quarter of the width and are cut beyond that when drawn.
    const double largeurZ = std::min(LargeurMax(fm, textesZ), trace.width() / 4);
    const double margeBas = fm.height() * (textesZ.isEmpty() ? 1 : 1.5) + 2 * ecart;
    c.interieur =
        Interieur(ctx, trace, vide ? QStringList() : TextesGraduations(c.y), TextesGraduations(c.y2),
                  c.secondaire, margeBas, textesZ.isEmpty() ? 0.0 : largeurZ + 2 * ecart);
    const QRectF r = c.interieur;

    // Fit the projected box into the plot.
    double bx0 = INFINITY, bx1 = -INFINITY, by0 = INFINITY, by1 = -INFINITY;
    // The projection is linear, so the eight corners of the box bound everything inside it.
    for (const double x : {0.0, nbCategories})
        for (const double y : {0.0, hauteur})
            for (const double z : {0.0, profondeur}) {
                const QPointF q = vue.Projete(x, y, z);
                bx0 = std::min(bx0, q.x());
                bx1 = std::max(bx1, q.x());
                by0 = std::min(by0, q.y());
                by1 = std::max(by1, q.y());
            }
    // Width and height are scaled separately, so the scene fills the plot whatever its shape. The
    // small minimum guards against a division by zero.
    const double sx = r.width() / std::max(1e-6, bx1 - bx0);
    const double sy = r.height() / std::max(1e-6, by1 - by0);
    // Refers to the local variables of this function. The copy held by the scene is therefore
    // usable only until the function returns.
    auto ecran = [&](const Point3D& w) {
        const QPointF q = vue.Projete(w.x, w.y, w.z);
        return QPointF(r.left() + (q.x() - bx0) * sx, r.bottom() - (q.y() - by0) * sy);
    };
    // Converts a value to a height in the box, with at most 2% beyond either end. Bodies are not
    // clipped here, so this limit is what keeps them near the box.
    auto mondeY = [&](const Echelle& e, double v) {
        return std::clamp(e.Fraction(v), -0.02, 1.02) * hauteur;
    };

    // Walls on the far sides, and the floor.
    const double murX =
        vue.Profondeur(0, 0, profondeur / 2) >= vue.Profondeur(nbCategories, 0, profondeur / 2)
            ? 0
            : nbCategories;
    // Each wall goes to whichever side has the greater depth, so the rotation can move it from one
    // side to the other and it never stands in front of the bodies.
    const double murZ =
        vue.Profondeur(nbCategories / 2, 0, profondeur) >= vue.Profondeur(nbCategories / 2, 0, 0) ? profondeur
                                                                                                  : 0;
    // The sides opposite the walls, open towards the viewer. Category and series labels are placed
    // along them.
    const double autreX = murX == 0 ? nbCategories : 0;
    const double procheZ = murZ == 0 ? profondeur : 0;
    auto polygone = [&](std::initializer_list<Point3D> sommets) {
        QPolygonF poly;
        for (const Point3D& s : sommets)
            poly << ecran(s);
        return poly;
    };
    // Walls, floor and grid are painted at once, before the scene, so the bodies cover them
    // without taking part in the sorting.
    p.setPen(QPen(CouleurBordMur, 1));
    p.setBrush(CouleurMur);
    p.drawPolygon(
        polygone({{0, 0, murZ}, {nbCategories, 0, murZ}, {nbCategories, hauteur, murZ}, {0, hauteur, murZ}}));
    p.drawPolygon(
        polygone({{murX, 0, 0}, {murX, 0, profondeur}, {murX, hauteur, profondeur}, {murX, hauteur, 0}}));
    p.setBrush(Teinte(CouleurMur, 0.94));
    // At an elevation of 0 the floor is seen edge-on and would be no more than a line.
    if (vue.sp > 1e-6)
        p.drawPolygon(
            polygone({{0, 0, 0}, {nbCategories, 0, 0}, {nbCategories, 0, profondeur}, {0, 0, profondeur}}));

    p.setFont(ctx.graduations);
    if (!vide) {
        for (const double v : c.y.Graduations()) {
            const double y = mondeY(c.y, v);
            p.setPen(QPen(CouleurGrille, 1));
            // One line per tick, along the side wall and then the back wall. Its near end carries
            // the label, on the outer side of the plot, which depends on the side where the
            // rotation has put the wall.
            p.drawPolyline(polygone({{murX, y, procheZ}, {murX, y, murZ}, {autreX, y, murZ}}));
            const QPointF ancre = ecran({murX, y, procheZ});
            const bool aGauche = ancre.x() <= r.center().x();
            p.setPen(CouleurTexte);
            TexteAncre(p, c.y.Texte(v), QPointF(ancre.x() + (aGauche ? -ecart : ecart), ancre.y()),
                       aGauche ? Ancre::Gauche : Ancre::Droite);
        }
        // The secondary scale is written at the free end of the back wall and gets no grid lines,
        // as its ticks need not match those of the main scale.
        if (c.secondaire)
            for (const double v : c.y2.Graduations()) {
                const QPointF ancre = ecran({autreX, mondeY(c.y2, v), murZ});
                const bool aGauche = ancre.x() < r.center().x();
                p.setPen(CouleurTexte);
                TexteAncre(p, c.y2.Texte(v), QPointF(ancre.x() + (aGauche ? -ecart : ecart), ancre.y()),
                           aGauche ? Ancre::Gauche : Ancre::Droite);
            }
    }

    Scene scene{vue, ecran, {}};
    // Shares of a unit slot that remain once the gap is taken out. A category gap of 2 gives 1 /
    // (1 + 1) = 0.5, so the bar goes from 0.25 to 0.75 of its slot; a depth gap of 10 halves the
    // thickness in the same way.
    const double largeurBarre = 1.0 / (1.0 + std::clamp(Fini(d.EcartCategories), 0.0, 100.0) / 2.0);
    const double epaisseur = 1.0 / (1.0 + std::clamp(Fini(d.EcartProfondeur), 0.0, 100.0) / 10.0);
    const size_t n = jeu.NbCategories();
    for (size_t s = 0; s < jeu.series.size() && !vide; ++s) {
        const SerieTracee& serie = jeu.series[s];
        const Echelle& e = EchelleDe(c, serie);
        const double rang = empile ? 0 : static_cast<double>(s);
        // Centres the body in its row: with a thickness of 0.5, row 2 goes from 2.25 to 2.75.
        const double z0 = rang + (1 - epaisseur) / 2, z1 = z0 + epaisseur;
        const QPen bord(serie.bord, std::max(0.6, 0.6 * ctx.e));
        const QPen arete(Teinte(serie.couleur, 0.6), std::max(0.6, 0.6 * ctx.e));
        // The pen width is in pixels and becomes a world height when divided by `sy`. At least
        // 1.2% of the box height is kept on each side, so that the band remains visible.
        const double demiTrait = std::max(0.012 * hauteur, serie.epaisseur / std::max(1e-6, sy) * 0.75);
        for (size_t i = 0; i < n; ++i) {
            const double y0 = mondeY(e, empilage.bas[s][i]), y1 = mondeY(e, empilage.haut[s][i]);
            const double x = static_cast<double>(i);
            switch (serie.forme) {
            case Forme::Barre:
                scene.Pave(x + (1 - largeurBarre) / 2, x + (1 + largeurBarre) / 2, y0, y1, z0, z1,
                           serie.couleur, serie.style, bord);
                break;
            case Forme::Escalier:
                scene.Pave(x, x + 1, y0, y1, z0, z1, serie.couleur, serie.style, bord);
                break;
            case Forme::Aire:
                // Areas and lines run from the centre of one category to that of the next, so n
                // categories give n - 1 slabs and the last one adds none. A single category would
                // give nothing, and is drawn as a block across its slot.
                if (n == 1)
                    scene.Pave(x, x + 1, y0, y1, z0, z1, serie.couleur, serie.style, arete);
                else if (i + 1 < n)
                    TranchesBande(scene, x + 0.5, x + 1.5, y0, y1, mondeY(e, empilage.bas[s][i + 1]),
                                  mondeY(e, empilage.haut[s][i + 1]), z0, z1, serie.couleur, serie.style,
                                  arete, i == 0, i + 2 == n);
                break;
            case Forme::Courbe:
                // A line is a thin band, as thick as its pen.
                if (n == 1)
                    scene.Pave(x, x + 1, y1 - demiTrait, y1 + demiTrait, z0, z1, serie.couleur,
                               Remplissage::Solide, arete);
                else if (i + 1 < n) {
                    const double y1b = mondeY(e, empilage.haut[s][i + 1]);
                    // Tranche can be called directly, because a band of constant thickness never
                    // crosses itself. Only the first and last slabs get an end face.
                    scene.Tranche(x + 0.5, x + 1.5, y1 - demiTrait, y1 + demiTrait, y1b - demiTrait,
                                  y1b + demiTrait, z0, z1, serie.couleur, Remplissage::Solide, arete, i == 0,
                                  i + 2 == n);
                }
                break;
            }
        }
    }
    // Bodies of all series have to be present before this call, as they are sorted against each
    // other and not series by series.
    scene.Dessiner(p);

    // Labels of the categories along the near edge, of the series along the free side.
    p.setPen(CouleurTexte);
    if (!vide) {
        // Distance on the surface between the centres of two neighbouring categories, measured
        // along the near edge, which may slope when the view is turned.
        const double espacement =
            n > 1 ? QLineF(ecran({0.5, 0, procheZ}), ecran({1.5, 0, procheZ})).length() : r.width();
        const int pas = PasLibelles(fm, jeu.categories, espacement);
        for (size_t i = 0; i < n; i += static_cast<size_t>(pas))
            TexteAncre(p, Couper(fm, jeu.categories[static_cast<qsizetype>(i)], espacement * pas),
                       ecran({static_cast<double>(i) + 0.5, 0, procheZ}) + QPointF(0, ecart / 2),
                       Ancre::Haut);
        if (!textesZ.isEmpty()) {
            const double espaceZ = textesZ.size() > 1
                                       ? std::fabs(ecran({autreX, 0, 1.5}).y() - ecran({autreX, 0, 0.5}).y())
                                       : fm.height();
            // In a flat view the rows lie close together and their names would overlap. With a
            // text height of 15 and rows 6 apart, 13.5 / 6 = 2.25 rounds up to 3, so one name in
            // three is written.
            const int pasZ =
                std::max(1, static_cast<int>(std::ceil(fm.height() * 0.9 / std::max(1e-6, espaceZ))));
            for (qsizetype s = 0; s < textesZ.size(); s += pasZ) {
                const QPointF ancre = ecran({autreX, 0, static_cast<double>(s) + 0.5});
                const bool aGauche = ancre.x() < r.center().x();
                TexteAncre(p, Couper(fm, textesZ[s], largeurZ),
                           QPointF(ancre.x() + (aGauche ? -ecart : ecart), ancre.y() + ecart / 2),
                           aGauche ? Ancre::Gauche : Ancre::Droite);
            }
        }
    }
    TitreAxeVertical(p, ctx.TitreAxe(AxeY), ctx.PoliceAxe(AxeY), trace.left(), r.top(), r.bottom(), true);
    if (c.secondaire)
        TitreAxeVertical(p, ctx.TitreAxe(AxeY2), ctx.PoliceAxe(AxeY2), trace.right(), r.top(), r.bottom(),
                         false);
    // A turned view makes the near edge slope, so the lower of its two ends decides where the
    // title of the X axis can begin.
    const double basLibelles =
        std::max(ecran({0, 0, procheZ}).y(), ecran({nbCategories, 0, procheZ}).y()) + ecart / 2 + fm.height();
    if (const QString titre = ctx.TitreAxe(AxeX); !titre.isEmpty()) {
        const QFont police = ctx.PoliceAxe(AxeX);
        DessinerTexte(p, Couper(QFontMetricsF(police), titre, r.width()), police,
                      OrientationTexte::Horizontale, false,
                      QRectF(r.left(), basLibelles + ecart / 2, r.width(), QFontMetricsF(police).height()));
    }
    if (const QString titre = ctx.TitreAxe(AxeZ); !titre.isEmpty() && !vide) {
        const QFont police = ctx.PoliceAxe(AxeZ);
        const QFontMetricsF fz(police);
        const QPointF coin = ecran({autreX, 0, murZ});
        const bool aGauche = coin.x() < r.center().x();
        // The title of the depth axis gets at most a third of the width and stands above the far
        // end of the series names, on their side of the plot.
        const double l = std::min(fz.horizontalAdvance(titre), trace.width() / 3);
        const QRectF cadre(aGauche ? trace.left() : trace.right() - l, coin.y() - fz.height() - ecart, l,
                           fz.height());
        DessinerTexte(p, Couper(fz, titre, l), police, OrientationTexte::Horizontale, false, cadre);
    }
}

// --- Legend ---

struct EntreeLegende {
    // One line of the legend. `serie` points into the Jeu of the Contexte, which must stay alive
    // and unchanged. `forme` is the number of the marker and is used only when `marqueur` is set.
    QString libelle;
    const SerieTracee* serie;
    bool marqueur;
    int forme;
};

std::vector<EntreeLegende> EntreesLegende(const Diagramme& d, const Jeu& jeu) {
    std::vector<EntreeLegende> entrees;
    if (d.Type == TypeDiagramme::XY2D) {
        int k = 0;
        for (size_t s = 0; s < jeu.series.size(); s += 2, ++k) {
            // A pair is named after its Y series. For a last series without a partner the index is
            // held to the end of the list: of five series, number 4 stands for itself. `k` counts
            // the pairs as DessinerXY does, so that the markers match.
            const SerieTracee& y = jeu.series[std::min(s + 1, jeu.series.size() - 1)];
            entrees.push_back({y.libelle, &y, true, k});
        }
    } else {
        for (const SerieTracee& s : jeu.series)
            entrees.push_back({s.libelle, &s, false, 0});
    }
    return entrees;
}

struct MesureLegende {
    // `taille` covers the whole frame with its margins, `ligne` is the distance from one entry to
    // the next, and `echantillon` the width of the sample before the name.
    QSizeF taille;
    double ligne = 0;
    double echantillon = 0;
    double largeurTexte = 0;
};

MesureLegende MesurerLegende(const Contexte& ctx, const std::vector<EntreeLegende>& entrees,
                             double largeurMax) {
    // Called twice, once to reserve room and once when drawing; the font must be the same in both,
    // as the line height and the sample width follow from it.
    const QFontMetricsF fm(Police(ctx.d.Legende.Police, ctx.d.Legende.Taille, ctx.e));
    MesureLegende m;
    m.ligne = fm.height() * 1.3;
    m.echantillon = fm.height() * 1.4;
    double l = 0;
    for (const EntreeLegende& entree : entrees)
        l = std::max(l, std::ceil(fm.horizontalAdvance(entree.libelle)) + 1);
    const double marge = 5 * ctx.e;
    // What remains of the allowed width after the sample and three margins, though never less than
    // 10 pixels as a limit. Longer names are cut when drawn.
    m.largeurTexte = std::min(l, std::max(10.0, largeurMax - m.echantillon - 3 * marge));
    m.taille = QSizeF(2 * marge + m.echantillon + marge + m.largeurTexte,
                      2 * marge + m.ligne * static_cast<double>(entrees.size()) - (m.ligne - fm.height()));
    return m;
}

// `cadre` may be a stored rectangle rather than the measured size. Line height and sample width
// therefore come from the measurement, while the room for names is worked out from the frame
// itself.
void DessinerLegende(const Contexte& ctx, const std::vector<EntreeLegende>& entrees, const QRectF& cadre) {
    QPainter& p = ctx.p;
    const QFont police = Police(ctx.d.Legende.Police, ctx.d.Legende.Taille, ctx.e);
    const QFontMetricsF fm(police);
    const MesureLegende m = MesurerLegende(ctx, entrees, cadre.width());
    const double marge = 5 * ctx.e;
    p.save();
    // Entries that do not fit into the height of the frame are cut off at its edge instead of
    // running into the plot.
    p.setClipRect(cadre.adjusted(-1, -1, 1, 1));
    p.setPen(QPen(CouleurBordMur, 1));
    p.setBrush(Qt::white);
    p.drawRect(cadre);
    p.setFont(police);
    double y = cadre.top() + marge;
    const double largeurTexte =
        std::max(1.0, cadre.right() - marge - (cadre.left() + marge * 2 + m.echantillon));
    for (const EntreeLegende& entree : entrees) {
        const SerieTracee& s = *entree.serie;
        const QRectF zone(cadre.left() + marge, y, m.echantillon, fm.height());
        const QPointF centre = zone.center();
        if (entree.marqueur || s.forme == Forme::Courbe) {
            // A thick line is held to a third of the text height, so that its sample stays within
            // its own entry.
            p.setPen(QPen(s.couleur, std::min(s.epaisseur, fm.height() / 3), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(zone.left(), centre.y()), QPointF(zone.right(), centre.y()));
            if (entree.marqueur) {
                p.setBrush(s.couleur);
                p.setPen(ctx.PlumeBord(s));
                Marqueur(p, entree.forme, centre, 3.5 * ctx.e);
            }
        } else {
            const double cote = fm.height() * 0.7;
            p.setBrush(Brosse(s.couleur, s.style));
            p.setPen(ctx.PlumeBord(s));
            p.drawRect(QRectF(centre.x() - cote * 0.8, centre.y() - cote / 2, cote * 1.6, cote));
        }
        p.setPen(CouleurTexte);
        p.drawText(QRectF(cadre.left() + marge * 2 + m.echantillon, y, largeurTexte, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, Couper(fm, entree.libelle, largeurTexte));
        y += m.ligne;
    }
    p.restore();
}

// --- Layout ---

// An element rectangle of the chart's coordinates on the surface; nothing when it is empty.
std::optional<QRectF> Convertir(const std::optional<RectangleDiagramme>& r, const QRectF& zone) {
    if (!r) return std::nullopt;
    // A single coordinate that is not finite discards the rectangle, and the automatic layout
    // stays in force.
    for (const double v : {r->MinX, r->MaxX, r->MinY, r->MaxY})
        if (!std::isfinite(v)) return std::nullopt;
    const double kx = zone.width() / Diagramme::LargeurReference;
    const double ky = zone.height() / Diagramme::HauteurReference;
    // Y grows upwards in the chart's coordinates and downwards on the surface, so the greater Y
    // becomes the top. Taking the smaller and greater of each pair accepts corners given in either
    // order. What lies outside the surface is cut away.
    const QRectF rect = QRectF(QPointF(zone.left() + std::min(r->MinX, r->MaxX) * kx,
                                       zone.bottom() - std::max(r->MinY, r->MaxY) * ky),
                               QPointF(zone.left() + std::max(r->MinX, r->MaxX) * kx,
                                       zone.bottom() - std::min(r->MinY, r->MaxY) * ky))
                            .intersected(zone);
    // Less than 2 pixels on a side, including a rectangle entirely off the surface, counts as no
    // rectangle at all.
    if (rect.width() < 2 || rect.height() < 2) return std::nullopt;
    return rect;
}

// Where each element goes on the surface. A rectangle stays empty when its element is absent, and
// is then not used for drawing.
struct Mise {
    QRectF titre, note, legende, trace;
};

} // namespace

// Resolves the data, lays out title, footnote and legend by taking their room from `reste` in that
// order, and gives what is left to the plot. Stored rectangles then replace these results, and
// drawing starts with the plot, so the texts and the legend lie on top where they overlap. The
// painter gets its state back at the end; a surface under 2 pixels on a side draws nothing.
void Diagramme::Dessiner(QPainter& p, const QRectF& zone) const {
    if (zone.width() < 2 || zone.height() < 2) return;
    // The smaller of the two ratios, so that texts and lines fit in both directions. The layout
    // still uses the whole surface, whatever its proportions.
    const double e = std::min(zone.width() / LargeurReferencePx, zone.height() / HauteurReferencePx);
    p.save();
    p.setClipRect(zone);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(zone, Qt::white);

    // The data is resolved once and kept in `ctx`, which must last until the legend is drawn,
    // since its entries point there.
    Contexte ctx{p, *this, e, Resoudre(*this, e),
                 Police(QStringLiteral("Arial"), TaillePoliceGraduations, e)};
    const double marge = 6 * e;
    const double ecart = 4 * e;
    QRectF reste = zone.adjusted(marge, marge, -marge, -marge);
    Mise mise;

    const QString titre = Titre.Texte.trimmed();
    const QFont policeTitre = Police(Titre.Police, Titre.Taille, e);
    if (!titre.isEmpty()) {
        // A horizontal title takes a band across the top; any other orientation takes a column on
        // the left over the full height. The room given to the measurement is the one along its
        // lines: the width in the first case, the height in the second.
        if (Titre.Orientation == OrientationTexte::Horizontale) {
            const QSizeF t =
                MesurerTexte(titre, policeTitre, Titre.Orientation, Titre.RetourLigne, reste.width());
            mise.titre = QRectF(reste.left(), reste.top(), reste.width(), t.height());
            reste.setTop(reste.top() + t.height() + ecart);
        } else {
            const QSizeF t =
                MesurerTexte(titre, policeTitre, Titre.Orientation, Titre.RetourLigne, reste.height());
            mise.titre = QRectF(reste.left(), reste.top(), t.width(), reste.height());
            reste.setLeft(reste.left() + t.width() + ecart);
        }
    }
    const QString note = Note.Texte.trimmed();
    const QFont policeNote = Police(Note.Police, Note.Taille, e);
    if (!note.isEmpty()) {
        // Mirrors the title: a band at the bottom or a column on the right. It is measured in what
        // the title has left.
        if (Note.Orientation == OrientationTexte::Horizontale) {
            const QSizeF t =
                MesurerTexte(note, policeNote, Note.Orientation, Note.RetourLigne, reste.width());
            mise.note = QRectF(reste.left(), reste.bottom() - t.height(), reste.width(), t.height());
            reste.setBottom(reste.bottom() - t.height() - ecart);
        } else {
            const QSizeF t =
                MesurerTexte(note, policeNote, Note.Orientation, Note.RetourLigne, reste.height());
            mise.note = QRectF(reste.right() - t.width(), reste.top(), t.width(), reste.height());
            reste.setRight(reste.right() - t.width() - ecart);
        }
    }
    const std::vector<EntreeLegende> entrees = EntreesLegende(*this, ctx.jeu);
    const bool avecLegende = Legende.Visible && !entrees.empty();
    if (avecLegende) {
        // The legend may claim up to 40% of the remaining width. It stands on the right, centred
        // in height, and is no higher than the room there.
        const MesureLegende m = MesurerLegende(ctx, entrees, reste.width() * 0.4);
        const double h = std::min(m.taille.height(), reste.height());
        mise.legende =
            QRectF(reste.right() - m.taille.width(), reste.center().y() - h / 2, m.taille.width(), h);
        reste.setRight(reste.right() - m.taille.width() - ecart * 2);
    }
    // The plot has given up room to title, footnote and legend at this point, even to those that a
    // stored rectangle moves elsewhere just below.
    mise.trace = reste;

    // Stored rectangles replace the chart's own layout, element by element.
    if (const auto r = Convertir(EmplacementTrace, zone)) mise.trace = *r;
    if (const auto r = Convertir(Titre.Emplacement, zone)) mise.titre = *r;
    if (const auto r = Convertir(Note.Emplacement, zone)) mise.note = *r;
    if (const auto r = Convertir(Legende.Emplacement, zone)) mise.legende = *r;

    // Too small a plot is skipped, while the texts and the legend are still drawn.
    if (mise.trace.width() > 4 && mise.trace.height() > 4) {
        // Pies and XY plots have their own functions and are picked out first; what is then
        // neither of these nor 3D goes to the flat plot with categories.
        if (Type == TypeDiagramme::Secteurs2D)
            DessinerSecteurs(ctx, mise.trace);
        else if (Type == TypeDiagramme::XY2D)
            DessinerXY(ctx, mise.trace);
        else if (Est3D())
            Dessiner3D(ctx, mise.trace);
        else
            DessinerCartesien2D(ctx, mise.trace);
    }
    if (!titre.isEmpty())
        DessinerTexte(p, titre, policeTitre, Titre.Orientation, Titre.RetourLigne, mise.titre);
    if (!note.isEmpty()) DessinerTexte(p, note, policeNote, Note.Orientation, Note.RetourLigne, mise.note);
    if (avecLegende) DessinerLegende(ctx, entrees, mise.legende);
    p.restore();
}
