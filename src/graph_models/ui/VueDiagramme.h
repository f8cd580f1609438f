#pragma once

#include <QPoint>
#include <QRectF>
#include <QWidget>
namespace modeles_graphiques {
class Diagramme;
}

namespace modeles_graphiques_ui {

// A chart drawn by the program's renderer, filling the widget. When it may be changed, the mouse
// moves its title, footnote, legend and plot, and with Ctrl held turns a 3D chart; every element
// then keeps its place in the chart's own coordinates.
class VueDiagramme : public QWidget {
    Q_OBJECT
public:
    explicit VueDiagramme(const modeles_graphiques::Diagramme& diagramme, QWidget* parent = nullptr);
    VueDiagramme(modeles_graphiques::Diagramme& diagramme, bool modifiable, QWidget* parent = nullptr);

signals:
    // A series picked in the legend (numbered from 1): clicked, or double-clicked.
    void SerieSelectionnee(int serie);
    void SerieActivee(int serie);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;

private:
    enum class Prise { Aucune, Titre, Note, Legende, Trace, Rotation };
    void FixerDisposition();
    // The series whose legend line holds `point`, 0 when none.
    int SerieEn(const QPointF& point) const;

    const modeles_graphiques::Diagramme& diagramme_;
    modeles_graphiques::Diagramme* modifiable_ = nullptr;
    Prise prise_ = Prise::Aucune;
    bool deplace_ = false;
    QPoint depart_;
    QRectF rectangleDepart_;
    double elevationDepart_ = 0;
    double rotationDepart_ = 0;
};

} // namespace modeles_graphiques_ui
