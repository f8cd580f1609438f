#pragma once

#include "graph_models/Diagramme.h"

#include <QDialog>

class QLabel;
class QPagedPaintDevice;

namespace modeles_graphiques_ui {

class VueDiagramme;

// The page a graph model is printed on: a title, the case's holder and the chart.
class FrmApercuGraph : public QDialog {
    Q_OBJECT
public:
    explicit FrmApercuGraph(QWidget* parent = nullptr);

    modeles_graphiques::Diagramme& Chart() { return diagramme_; }
    // "Dossier : " and the holder's name.
    void DefinirTitulaire(const QString& nom);
    // The page as the window shows it, fitted to the printer's page.
    void Imprimer(QPagedPaintDevice& imprimante);

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QLabel* lblTitrePage;
    QLabel* lblNomDoss;
    VueDiagramme* GraphRes;
    modeles_graphiques::Diagramme diagramme_;
};

// The graph of a document's code (the text between "gph(" and ")") drawn with the current
// case's values, shown in the preview window until the user closes it; false when the code draws
// nothing. The help panel offers it for a code it has explained, whose faults were told then: they
// are not told again (a message would take the place of the panel under the preview).
bool AfficherApercuCodeGraphique(const QString& code);

} // namespace modeles_graphiques_ui
