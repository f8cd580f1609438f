#pragma once

#include "foundation/ArbreCles.h"

#include <QHash>
#include <QIcon>
#include <QString>

class QTreeWidget;

namespace modeles_graphiques_ui {

// The settings every series tree shares (indentation, lines, no renaming, selection kept when
// the focus leaves) and the tree shown: the images of the series trees by key, series leaves
// ("puce") bold, the root expanded.
void ConfigurerArbre(QTreeWidget& vue);
void AfficherArbreSeries(QTreeWidget& vue, const fondation::ArbreCles& arbre);

// The pictures of the series trees by image key: "RepWinKalvo" for a root, "puce" for a series,
// one per family code of Kalvo's data files (catalogues and their groups), and the graph
// editor's: "graph1" to "graph12" for the chart types (the last also for a model without
// series) and "Vide" for an empty library.
QHash<QString, QIcon> ImagesArbreSeries();

} // namespace modeles_graphiques_ui
