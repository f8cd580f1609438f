/*
 * Paints a chart over the whole widget and turns the mouse into series signals and, when changes
 * are allowed, into new places or a new viewing angle written straight into the chart. A press
 * finds what lies under the pointer and records its starting state; moves work from that state and
 * the total distance; a release ends the grab. Painting and hit tests use the same widget
 * rectangle.
 */
#include "VueDiagramme.h"

#include "graph_models/Diagramme.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace modeles_graphiques_ui {

namespace {

// Degrees turned per pixel dragged.
constexpr double DegresParPixel = 0.5;

} // namespace

VueDiagramme::VueDiagramme(const modeles_graphiques::Diagramme& diagramme, QWidget* parent)
    : QWidget(parent), diagramme_(diagramme) {
    // Qt then leaves the background uncleared, so paintEvent has to cover every pixel, which its
    // white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

// Both members name the same chart; the pointer stays null when `modifiable` is false, which turns
// off dragging but not the series signals.
VueDiagramme::VueDiagramme(modeles_graphiques::Diagramme& diagramme, bool modifiable, QWidget* parent)
    : VueDiagramme(static_cast<const modeles_graphiques::Diagramme&>(diagramme), parent) {
    if (modifiable) modifiable_ = &diagramme;
}

void VueDiagramme::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.fillRect(rect(), Qt::white);
    diagramme_.Dessiner(peintre, QRectF(rect()));
}

void VueDiagramme::FixerDisposition() {
    // The renderer applies stored places only as a whole: every element keeps where it is now.
    const QRectF zone(rect());
    const modeles_graphiques::DispositionDiagramme d = modifiable_->Disposition(zone);
    const auto fixer = [&zone](const QRectF& r) -> std::optional<modeles_graphiques::RectangleDiagramme> {
        // An element without area gets no stored place.
        if (r.isEmpty()) return std::nullopt;
        return modeles_graphiques::Diagramme::RectangleDeZone(r, zone);
    };
    modifiable_->Titre.Emplacement = fixer(d.Titre);
    modifiable_->Note.Emplacement = fixer(d.Note);
    modifiable_->Legende.Emplacement = fixer(d.Legende);
    modifiable_->EmplacementTrace = fixer(d.Trace);
}

int VueDiagramme::SerieEn(const QPointF& point) const {
    // An XY chart's lines stand for pairs of series.
    if (diagramme_.Type == modeles_graphiques::TypeDiagramme::XY2D) return 0;
    // Legend rows are tried before the chart's own hit test; row index 0 gives series 1, since 0
    // means none.
    const modeles_graphiques::DispositionDiagramme d = diagramme_.Disposition(QRectF(rect()));
    for (qsizetype i = 0; i < d.LignesLegende.size(); ++i)
        if (d.LignesLegende[i].contains(point)) return static_cast<int>(i + 1);
    return diagramme_.SerieEn(QRectF(rect()), point);
}

void VueDiagramme::mouseDoubleClickEvent(QMouseEvent* evenement) {
    QWidget::mouseDoubleClickEvent(evenement);
    if (evenement->button() != Qt::LeftButton) return;
    // The base handler calls mousePressEvent, which may have just grabbed an element; the grab is
    // dropped so that moving after a double click drags nothing.
    prise_ = Prise::Aucune;
    if (const int serie = SerieEn(evenement->position())) emit SerieActivee(serie);
}

void VueDiagramme::mousePressEvent(QMouseEvent* evenement) {
    QWidget::mousePressEvent(evenement);
    if (evenement->button() != Qt::LeftButton) return;
    const QPointF point = evenement->position();
    if (const int serie = SerieEn(point)) emit SerieSelectionnee(serie);
    if (!modifiable_) return;
    const modeles_graphiques::DispositionDiagramme d = modifiable_->Disposition(QRectF(rect()));
    prise_ = Prise::Aucune;
    // Ctrl on a 3D chart turns it wherever the press falls. Otherwise the plot is tested last, so
    // an element lying over it is taken first.
    if ((evenement->modifiers() & Qt::ControlModifier) && modifiable_->Est3D())
        prise_ = Prise::Rotation;
    else if (d.Legende.contains(point)) {
        prise_ = Prise::Legende;
        rectangleDepart_ = d.Legende;
    } else if (d.Titre.contains(point)) {
        prise_ = Prise::Titre;
        rectangleDepart_ = d.Titre;
    } else if (d.Note.contains(point)) {
        prise_ = Prise::Note;
        rectangleDepart_ = d.Note;
    } else if (d.Trace.contains(point)) {
        prise_ = Prise::Trace;
        rectangleDepart_ = d.Trace;
    }
    if (prise_ == Prise::Aucune) return;
    deplace_ = false;
    depart_ = evenement->position().toPoint();
    elevationDepart_ = modifiable_->Elevation;
    rotationDepart_ = modifiable_->Rotation;
}

void VueDiagramme::mouseMoveEvent(QMouseEvent* evenement) {
    QWidget::mouseMoveEvent(evenement);
    if (!modifiable_ || prise_ == Prise::Aucune) return;
    // Measured from the press, not from the previous move, so rounding does not build up.
    const QPoint ecart = evenement->position().toPoint() - depart_;
    if (ecart.isNull()) return;
    // A click alone leaves the chart's own layout.
    if (!deplace_) FixerDisposition();
    deplace_ = true;
    if (prise_ == Prise::Rotation) {
        modifiable_->Rotation = rotationDepart_ + ecart.x() * DegresParPixel;
        // Dragging up 40 pixels raises the elevation by 20 degrees, held within 0 to 90; the
        // rotation is not limited here.
        modifiable_->Elevation = std::clamp(elevationDepart_ - ecart.y() * DegresParPixel, 0.0, 90.0);
    } else {
        const QRectF zone(rect());
        // Kept inside the chart.
        QRectF place = rectangleDepart_.translated(ecart);
        // In a zone from 0 to 400, an element 100 wide may start from 0 to 300. The inner max
        // serves elements wider than the zone: std::clamp needs an upper bound no lower than the
        // lower one.
        place.moveLeft(
            std::clamp(place.left(), zone.left(), std::max(zone.left(), zone.right() - place.width())));
        place.moveTop(
            std::clamp(place.top(), zone.top(), std::max(zone.top(), zone.bottom() - place.height())));
        const modeles_graphiques::RectangleDiagramme r =
            modeles_graphiques::Diagramme::RectangleDeZone(place, zone);
        switch (prise_) {
        case Prise::Titre:
            modifiable_->Titre.Emplacement = r;
            break;
        case Prise::Note:
            modifiable_->Note.Emplacement = r;
            break;
        case Prise::Legende:
            modifiable_->Legende.Emplacement = r;
            break;
        case Prise::Trace:
            modifiable_->EmplacementTrace = r;
            break;
        default:
            break;
        }
    }
    update();
}

void VueDiagramme::mouseReleaseEvent(QMouseEvent* evenement) {
    QWidget::mouseReleaseEvent(evenement);
    prise_ = Prise::Aucune;
}

} // namespace modeles_graphiques_ui
