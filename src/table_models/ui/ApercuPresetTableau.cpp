/*
 * Draws the preview of a preset pair as a fixed-size widget made of two read-only text boxes and
 * fourteen thin black frames. The constructor lays everything out once, in twips converted to
 * pixels; afterwards `AfficherTrait` and `DefinirFond` only show or hide frames and recolour the
 * boxes, so drawing a preset moves nothing. Both find their widget by way of `Ligne` and
 * `TexteCellule`.
 */
#include "ApercuPresetTableau.h"

#include "foundation/OutilsAffichage.h"

#include <QFrame>
#include <QTextEdit>

namespace modeles_tableaux_ui {

namespace {

// Sizes in twips, as the windows lay out their controls.
constexpr int Marge = 300;
constexpr int LargeurCellule = 1800;
constexpr int HauteurCellule = 600;
// The outer line of a double border stands this far from the inner one.
constexpr int EcartDouble = 45;

int Px(int twips) {
    return fondation::TwipsVersPixels(twips);
}

// `parent` owns the box through Qt's parent-child link. Without a frame or scroll bars, nothing of
// the box's own competes with the border lines drawn over it.
QTextEdit* NouvelleCellule(QWidget* parent, const char* nom, int gauche) {
    auto* cellule = new QTextEdit(parent);
    cellule->setObjectName(QString::fromLatin1(nom));
    cellule->setReadOnly(true);
    cellule->setFrameShape(QFrame::NoFrame);
    cellule->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cellule->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cellule->setGeometry(Px(gauche), Px(Marge), Px(LargeurCellule), Px(HauteurCellule));
    return cellule;
}

} // namespace

ApercuPresetTableau::ApercuPresetTableau(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ApercuPresetTableau"));
    // In twips this gives 300, 2100 and 3900 across, and 300 and 900 down.
    const int g1 = Marge;                     // left of the first cell
    const int gS = Marge + LargeurCellule;    // left of the other cells, the middle line
    const int d = Marge + 2 * LargeurCellule; // right of the other cells
    const int h = Marge;                      // top of both cells
    const int b = Marge + HauteurCellule;     // bottom of both cells
    const int e = EcartDouble;
    const int t = fondation::TwipsParPixel; // a line one pixel thick

    // The cells are made before the lines because Qt stacks later siblings on top; made after
    // them, they would cover the borders.
    rtbCell1 = NouvelleCellule(this, "rtbCell1", g1);
    rtbCellS = NouvelleCellule(this, "rtbCellS", gS);

    LineH = NouvelleLigneBordure(this, "LineH", g1, h, LargeurCellule, t);
    // The outer lines meet end to end: this one runs from 255 to 2100, where `Line2H2` takes over
    // as far as 3945, the right edge of `Line2D2`.
    LineH2 = NouvelleLigneBordure(this, "LineH2", g1 - e, h - e, LargeurCellule + e, t);
    // Taking off `t` keeps the line inside the cell's bottom edge.
    LineB = NouvelleLigneBordure(this, "LineB", g1, b - t, LargeurCellule, t);
    LineB2 = NouvelleLigneBordure(this, "LineB2", g1 - e, b - t + e, LargeurCellule + e, t);
    LineG = NouvelleLigneBordure(this, "LineG", g1, h, t, HauteurCellule);
    LineG2 = NouvelleLigneBordure(this, "LineG2", g1 - e, h - e, t, HauteurCellule + 2 * e);
    LineM = NouvelleLigneBordure(this, "LineM", gS, h, t, HauteurCellule);
    // The two cells touch, so the second middle line falls inside the other cells, at 2145.
    LineM2 = NouvelleLigneBordure(this, "LineM2", gS + e, h, t, HauteurCellule);
    Line2H = NouvelleLigneBordure(this, "Line2H", gS, h, LargeurCellule, t);
    Line2H2 = NouvelleLigneBordure(this, "Line2H2", gS, h - e, LargeurCellule + e, t);
    Line2B = NouvelleLigneBordure(this, "Line2B", gS, b - t, LargeurCellule, t);
    Line2B2 = NouvelleLigneBordure(this, "Line2B2", gS, b - t + e, LargeurCellule + e, t);
    Line2D = NouvelleLigneBordure(this, "Line2D", d - t, h, t, HauteurCellule);
    Line2D2 = NouvelleLigneBordure(this, "Line2D2", d - t + e, h - e, t, HauteurCellule + 2 * e);

    // Until a preset is drawn: simple frames on white.
    for (QFrame* exterieure : {LineH2, LineB2, LineG2, LineM2, Line2H2, Line2B2, Line2D2})
        exterieure->hide();
    DefinirFond(ApercuPreset::Cellule::rtbCell1, Qt::white);
    DefinirFond(ApercuPreset::Cellule::rtbCellS, Qt::white);
    // The size is 4200 by 1200 twips: the 300 margin surrounds the cells and leaves room for the
    // outer lines, 45 out.
    setFixedSize(Px(d + Marge), Px(b + Marge));
}

QFrame* ApercuPresetTableau::Ligne(Trait trait) const {
    switch (trait) {
    case Trait::LineH:
        return LineH;
    case Trait::LineH2:
        return LineH2;
    case Trait::LineB:
        return LineB;
    case Trait::LineB2:
        return LineB2;
    case Trait::LineG:
        return LineG;
    case Trait::LineG2:
        return LineG2;
    case Trait::LineM:
        return LineM;
    case Trait::LineM2:
        return LineM2;
    case Trait::Line2H:
        return Line2H;
    case Trait::Line2H2:
        return Line2H2;
    case Trait::Line2B:
        return Line2B;
    case Trait::Line2B2:
        return Line2B2;
    case Trait::Line2D:
        return Line2D;
    case Trait::Line2D2:
        return Line2D2;
    }
    return nullptr;
}

QTextEdit* ApercuPresetTableau::TexteCellule(ApercuPreset::Cellule cellule) const {
    return cellule == ApercuPreset::Cellule::rtbCell1 ? rtbCell1 : rtbCellS;
}

void ApercuPresetTableau::AfficherTrait(Trait trait, bool visible) {
    // Hiding is explicit, so it still holds when the window is shown later: a preset can be drawn
    // before the preview is on screen.
    if (QFrame* ligne = Ligne(trait)) ligne->setVisible(visible);
}

void ApercuPresetTableau::DefinirFond(ApercuPreset::Cellule cellule, const QColor& couleur) {
    QTextEdit* texte = TexteCellule(cellule);
    QPalette palette = texte->palette();
    // A text edit paints its background with the `Base` role, not `Window`.
    palette.setColor(QPalette::Base, couleur);
    texte->setPalette(palette);
}

QFrame* NouvelleLigneBordure(QWidget* parent, const char* nom, int gauche, int haut, int largeur,
                             int hauteur) {
    auto* ligne = new QFrame(parent);
    ligne->setObjectName(QString::fromLatin1(nom));
    // Without this a child widget does not fill itself with its `Window` colour, and the strip
    // would not show.
    ligne->setAutoFillBackground(true);
    QPalette palette = ligne->palette();
    palette.setColor(QPalette::Window, Qt::black);
    ligne->setPalette(palette);
    ligne->setGeometry(Px(gauche), Px(haut), std::max(Px(largeur), 1), std::max(Px(hauteur), 1));
    return ligne;
}

} // namespace modeles_tableaux_ui
