#pragma once

#include <QWidget>

class Diagramme;

// A chart drawn by the program's renderer, filling the widget.
class VueDiagramme : public QWidget {
    Q_OBJECT
public:
    explicit VueDiagramme(const Diagramme& diagramme, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    const Diagramme& diagramme_;
};
