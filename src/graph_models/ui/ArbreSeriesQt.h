#pragma once

#include "foundation/ArbreCles.h"

class QTreeWidget;

// The settings every series tree shares (indentation, lines, no renaming, selection kept when
// the focus leaves) and the tree shown: the images of the series trees by key, series leaves
// ("puce") bold, the root expanded.
void ConfigurerArbre(QTreeWidget& vue);
void AfficherArbreSeries(QTreeWidget& vue, const ArbreCles& arbre);
