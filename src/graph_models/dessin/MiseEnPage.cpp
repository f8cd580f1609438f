// Drawing of a chart: layout of title, footnote, legend and plot, then the plot itself, flat for
// the 2D types and as a projected 3D scene for the others.

#include "Cartesien2D.h"
#include "Cartesien3D.h"
#include "Legende.h"
#include "Secteurs.h"
#include "XY.h"
#include "graph_models/Diagramme.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace modeles_graphiques {

using namespace dessin_interne;

namespace {

// Pixels of the reference chart at 96 dpi.
constexpr double LargeurReferencePx = Diagramme::LargeurPixels;
constexpr double HauteurReferencePx = Diagramme::HauteurPixels;
constexpr double TaillePoliceGraduations = 9;

// An element rectangle of the chart's coordinates on the surface; nothing when it is empty.
std::optional<QRectF> Convertir(const std::optional<RectangleDiagramme>& r, const QRectF& zone) {
    // Without a stored rectangle, or with a coordinate that is NaN or infinite, the caller keeps
    // its automatic placement.
    if (!r) return std::nullopt;
    for (const double v : {r->MinX, r->MaxX, r->MinY, r->MaxY})
        if (!std::isfinite(v)) return std::nullopt;
    // Chart coordinates grow upwards and surface ones downwards, hence the subtraction from
    // zone.bottom(): a Y equal to HauteurReference lands on zone.top(). The min and max accept
    // corners stored in either order.
    const double kx = zone.width() / Diagramme::LargeurReference;
    const double ky = zone.height() / Diagramme::HauteurReference;
    const QRectF rect = QRectF(QPointF(zone.left() + std::min(r->MinX, r->MaxX) * kx,
                                       zone.bottom() - std::max(r->MinY, r->MaxY) * ky),
                               QPointF(zone.left() + std::max(r->MinX, r->MaxX) * kx,
                                       zone.bottom() - std::min(r->MinY, r->MaxY) * ky))
                            .intersected(zone);
    // Tested after clipping to the zone, so a rectangle lying mostly outside is also given up for
    // the automatic placement.
    if (rect.width() < 2 || rect.height() < 2) return std::nullopt;
    return rect;
}

struct Mise {
    QRectF titre, note, legende, trace;
};

} // namespace

namespace {

// Where title, footnote, legend and plot go on `zone`; an absent element has an empty rectangle.
Mise Disposer(const Diagramme& d, const Contexte& ctx, const QRectF& zone,
              const std::vector<EntreeLegende>& entrees) {
    // `reste` is the space still free. Each element takes its strip from it and leaves a gap, so
    // the order matters: the footnote gets what the title leaves, the legend what both leave, and
    // the plot the remainder.
    const double e = ctx.e;
    const double marge = 6 * e;
    const double ecart = 4 * e;
    QRectF reste = zone.adjusted(marge, marge, -marge, -marge);
    Mise mise;

    const QString titre = d.Titre.Texte.trimmed();
    if (!titre.isEmpty()) {
        const QFont policeTitre = Police(d.Titre.Police, d.Titre.Taille, e);
        if (d.Titre.Orientation == OrientationTexte::Horizontale) {
            const QSizeF t =
                MesurerTexte(titre, policeTitre, d.Titre.Orientation, d.Titre.RetourLigne, reste.width());
            mise.titre = QRectF(reste.left(), reste.top(), reste.width(), t.height());
            reste.setTop(reste.top() + t.height() + ecart);
        } else {
            // Text that is not horizontal takes a column on the left instead of a row at the top.
            // Its lines run along the height, so the height is the room given for measuring.
            const QSizeF t =
                MesurerTexte(titre, policeTitre, d.Titre.Orientation, d.Titre.RetourLigne, reste.height());
            mise.titre = QRectF(reste.left(), reste.top(), t.width(), reste.height());
            reste.setLeft(reste.left() + t.width() + ecart);
        }
    }
    const QString note = d.Note.Texte.trimmed();
    if (!note.isEmpty()) {
        const QFont policeNote = Police(d.Note.Police, d.Note.Taille, e);
        if (d.Note.Orientation == OrientationTexte::Horizontale) {
            const QSizeF t =
                MesurerTexte(note, policeNote, d.Note.Orientation, d.Note.RetourLigne, reste.width());
            mise.note = QRectF(reste.left(), reste.bottom() - t.height(), reste.width(), t.height());
            reste.setBottom(reste.bottom() - t.height() - ecart);
        } else {
            // The mirror of the title: the column is taken from the right edge, before the legend
            // is placed against what remains.
            const QSizeF t =
                MesurerTexte(note, policeNote, d.Note.Orientation, d.Note.RetourLigne, reste.height());
            mise.note = QRectF(reste.right() - t.width(), reste.top(), t.width(), reste.height());
            reste.setRight(reste.right() - t.width() - ecart);
        }
    }
    if (d.Legende.Visible && !entrees.empty()) {
        // Long labels are held to 40% of the remaining width, to leave room for the plot. The
        // height is capped too, and lines that do not fit are then clipped by DessinerLegende.
        const MesureLegende m = MesurerLegende(ctx, entrees, reste.width() * 0.4);
        const double h = std::min(m.taille.height(), reste.height());
        mise.legende =
            QRectF(reste.right() - m.taille.width(), reste.center().y() - h / 2, m.taille.width(), h);
        reste.setRight(reste.right() - m.taille.width() - ecart * 2);
    }
    mise.trace = reste;

    // Stored rectangles replace the chart's own layout, element by element.
    if (const auto r = Convertir(d.EmplacementTrace, zone)) mise.trace = *r;
    if (const auto r = Convertir(d.Titre.Emplacement, zone)) mise.titre = *r;
    if (const auto r = Convertir(d.Note.Emplacement, zone)) mise.note = *r;
    if (const auto r = Convertir(d.Legende.Emplacement, zone)) mise.legende = *r;
    return mise;
}

} // namespace

// Follows the same steps as Dessiner, with the same scale, entries and call to Disposer, so that
// the rectangles returned match what is painted. A change to the layout steps of one must be made
// in the other.
DispositionDiagramme Diagramme::Disposition(const QRectF& zone) const {
    if (zone.width() < 2 || zone.height() < 2) return {};
    // The smaller ratio wins, so that fonts and margins fit both ways: a zone twice the reference
    // width but of the reference height gives e = 1.
    const double e = std::min(zone.width() / LargeurReferencePx, zone.height() / HauteurReferencePx);
    // Only measured: a painter of its own.
    QImage mesure(1, 1, QImage::Format_ARGB32_Premultiplied);
    // The image is declared before the painter, so it is destroyed after it, as Qt requires of a
    // paint device.
    QPainter p(&mesure);
    Contexte ctx{p, *this, e, Resoudre(*this, e),
                 Police(QStringLiteral("Arial"), TaillePoliceGraduations, e)};
    // The entries point into ctx.jeu, so ctx must stay alive while they are used.
    const std::vector<EntreeLegende> entrees = EntreesLegende(*this, ctx.jeu);
    const Mise mise = Disposer(*this, ctx, zone, entrees);
    const bool avecLegende = Legende.Visible && !entrees.empty();
    DispositionDiagramme disposition{Titre.Texte.trimmed().isEmpty() ? QRectF() : mise.titre,
                                     Note.Texte.trimmed().isEmpty() ? QRectF() : mise.note,
                                     avecLegende ? mise.legende : QRectF(),
                                     mise.trace,
                                     {}};
    if (avecLegende) {
        // The lines of the legend, as it draws them.
        const MesureLegende m = MesurerLegende(ctx, entrees, mise.legende.width());
        const QFontMetricsF fm(Police(Legende.Police, Legende.Taille, e));
        const double marge = 5 * e;
        // One rectangle is appended per entry, even when the line falls below a legend that is too
        // short; the intersection is then empty, and index i still designates entry i.
        for (size_t i = 0; i < entrees.size(); ++i)
            disposition.LignesLegende.append(QRectF(mise.legende.left(),
                                                    mise.legende.top() + marge + i * m.ligne,
                                                    mise.legende.width(), fm.height())
                                                 .intersected(mise.legende));
    }
    return disposition;
}

// The inverse of Convertir, without its clipping: a rectangle equal to the zone gives 0 to
// LargeurReference across and 0 to HauteurReference upwards. The zone must have a non-zero width
// and height, since both are divisors.
RectangleDiagramme Diagramme::RectangleDeZone(const QRectF& rectangle, const QRectF& zone) {
    const double kx = LargeurReference / zone.width();
    const double ky = HauteurReference / zone.height();
    return {(rectangle.left() - zone.left()) * kx, (rectangle.right() - zone.left()) * kx,
            (zone.bottom() - rectangle.bottom()) * ky, (zone.bottom() - rectangle.top()) * ky};
}

void Diagramme::Dessiner(QPainter& p, const QRectF& zone) const {
    if (zone.width() < 2 || zone.height() < 2) return;
    const double e = std::min(zone.width() / LargeurReferencePx, zone.height() / HauteurReferencePx);
    // Paired with the restore at the end, so that the clip, hints, pens and fonts set here do not
    // leak into the caller's painter.
    p.save();
    p.setClipRect(zone);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(zone, Qt::white);

    Contexte ctx{p, *this, e, Resoudre(*this, e),
                 Police(QStringLiteral("Arial"), TaillePoliceGraduations, e)};
    const std::vector<EntreeLegende> entrees = EntreesLegende(*this, ctx.jeu);
    const bool avecLegende = Legende.Visible && !entrees.empty();
    const Mise mise = Disposer(*this, ctx, zone, entrees);
    const QString titre = Titre.Texte.trimmed();
    const QString note = Note.Texte.trimmed();

    // The plot is painted first, so that texts and legend stay on top when stored rectangles make
    // them overlap it. A plot of 4 pixels or less is skipped, but the other elements are still
    // drawn.
    if (mise.trace.width() > 4 && mise.trace.height() > 4) {
        // Pies and XY charts have their own renderers and are tested first; every other type goes
        // to the 3D or the flat cartesian one according to Est3D.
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
        DessinerTexte(p, titre, Police(Titre.Police, Titre.Taille, e), Titre.Orientation, Titre.RetourLigne,
                      mise.titre);
    if (!note.isEmpty())
        DessinerTexte(p, note, Police(Note.Police, Note.Taille, e), Note.Orientation, Note.RetourLigne,
                      mise.note);
    if (avecLegende) DessinerLegende(ctx, entrees, mise.legende);
    p.restore();
}

} // namespace modeles_graphiques
