#include "ArbreSeriesQt.h"

#include "foundation/ui/ArbreClesQt.h"

#include <QTreeWidget>

void ConfigurerArbre(QTreeWidget& vue) {
    vue.setHeaderHidden(true);
}

void AfficherArbreSeries(QTreeWidget& vue, const ArbreCles& arbre) {
    AfficherArbreCles(vue, arbre, {}, QStringLiteral("puce"));
}
