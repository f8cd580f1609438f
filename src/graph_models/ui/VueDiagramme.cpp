#include "VueDiagramme.h"

#include "graph_models/Diagramme.h"

#include <QPainter>

VueDiagramme::VueDiagramme(const Diagramme& diagramme, QWidget* parent)
    : QWidget(parent), diagramme_(diagramme) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void VueDiagramme::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.fillRect(rect(), Qt::white);
    diagramme_.Dessiner(peintre, QRectF(rect()));
}
