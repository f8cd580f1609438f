#include "ArbreSeriesQt.h"

#include "foundation/OutilsAffichage.h"
#include "foundation/ui/ArbreClesQt.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidget>

namespace modeles_graphiques_ui {

namespace {

constexpr int Cote = 16;

// Kalvo's families, each with the colour of its folder.
constexpr struct {
    const char16_t* code;
    QRgb couleur;
} Familles[] = {
    {u"VA", 0xa0522d},     {u"CH", 0x8f9a3c},     {u"PORC", 0xe48aa0},    {u"OV", 0x9a9a9a},
    {u"VL", 0x3a78c2},     {u"CULT", 0xe0b030},   {u"CLTP", 0x3f9a4a},    {u"RESDIV", 0x8a5cb8},
    {u"RES", 0x1f497d},    {u"RESSAI", 0x2a9d8f}, {u"IMMORES", 0xe07b2a}, {u"DPU", 0xc9a227},
    {u"redrep", 0xb04a4a},
};

// A folder in the family's colour: catalogues and their groups.
QPixmap Dossier(const QColor& couleur) {
    QPixmap image(Cote, Cote);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(couleur.darker(160), 1));
    peintre.setBrush(couleur.lighter(130));
    QPainterPath onglet;
    onglet.addRoundedRect(QRectF(1.5, 2.5, 6, 4), 1, 1);
    peintre.drawPath(onglet);
    peintre.setBrush(couleur);
    peintre.drawRoundedRect(QRectF(1.5, 4.5, 13, 9.5), 1.5, 1.5);
    return image;
}

// Three bars: the series offered.
QPixmap Racine() {
    QPixmap image(Cote, Cote);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setPen(QPen(QColor(0x1f, 0x49, 0x7d), 1));
    peintre.drawLine(1, 14, 14, 14);
    const struct {
        int x, haut;
        QRgb couleur;
    } barres[] = {{2, 7, 0x9bbb59}, {6, 11, 0x4f81bd}, {10, 5, 0xc0504d}};
    for (const auto& b : barres)
        peintre.fillRect(b.x, 14 - b.haut, 3, b.haut, QColor(b.couleur));
    return image;
}

// The program's bullet picture; a green disc when it is missing.
QPixmap Puce() {
    QPixmap image = fondation_ui::LireImageDuProgramme(QStringLiteral("Puce.png"));
    if (!image.isNull()) return image;
    image = QPixmap(Cote, Cote);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(QColor(0x2e, 0x6b, 0x3a));
    peintre.drawEllipse(QRectF(3, 3, 10, 10));
    return image;
}

// Three bars in the hue of a chart type: "graph1" to "graph12" of the model tree, and the
// placeholder of a model without series.
QPixmap TypeGraphique(int type) {
    QPixmap image(Cote, Cote);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    const QColor couleur = QColor::fromHsv((type * 29) % 360, 160, 200);
    peintre.setPen(Qt::black);
    peintre.setBrush(couleur);
    peintre.drawRect(2, 8, 3, 7);
    peintre.drawRect(6, 4, 3, 11);
    peintre.drawRect(10, 1, 3, 14);
    return image;
}

} // namespace

QHash<QString, QIcon> ImagesArbreSeries() {
    QHash<QString, QIcon> images;
    images.insert(QStringLiteral("RepWinKalvo"), QIcon(Racine()));
    images.insert(QStringLiteral("puce"), QIcon(Puce()));
    for (const auto& famille : Familles)
        images.insert(QString::fromUtf16(famille.code), QIcon(Dossier(QColor(famille.couleur))));
    for (int t = 1; t <= 12; ++t)
        images.insert(QStringLiteral("graph") + QString::number(t), QIcon(TypeGraphique(t)));
    images.insert(QStringLiteral("Vide"), QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    return images;
}

void ConfigurerArbre(QTreeWidget& vue) {
    vue.setHeaderHidden(true);
    vue.setColumnCount(1);
    vue.setIndentation(fondation::TwipsVersPixels(250));
    vue.setRootIsDecorated(true);
    vue.setItemsExpandable(true);
    vue.setIconSize(QSize(Cote, Cote));
    vue.setSelectionMode(QAbstractItemView::SingleSelection);
    // Nodes are never renamed by the user.
    vue.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A tree of thousands of series scrolls without measuring each row.
    vue.setUniformRowHeights(true);
    // A long label ends in "…", whole in its tool tip.
    fondation_ui::AbregerNomsArbre(&vue);
}

void AfficherArbreSeries(QTreeWidget& vue, const fondation::ArbreCles& arbre) {
    fondation_ui::AfficherArbreCles(vue, arbre, ImagesArbreSeries(), QStringLiteral("puce"));
    for (int i = 0; i < vue.topLevelItemCount(); ++i)
        vue.topLevelItem(i)->setExpanded(true);
}

} // namespace modeles_graphiques_ui
