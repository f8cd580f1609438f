#pragma once

#include "table_models/PresetsTableau.h"

#include <QWidget>

class QFrame;
class QTextEdit;

namespace modeles_tableaux_ui {

// The two preview cells of the table defaults, first cell and other cells side by side, with
// their side lines drawn over their edges: the inner line for a simple border, the outer one as
// well for a double border.
class ApercuPresetTableau : public QWidget, public modeles_tableaux::ApercuPreset {
    Q_OBJECT
public:
    explicit ApercuPresetTableau(QWidget* parent = nullptr);

    // The line drawn for `trait`, the text of a cell.
    QFrame* Ligne(Trait trait) const;
    QTextEdit* TexteCellule(ApercuPreset::Cellule cellule) const;

    void AfficherTrait(Trait trait, bool visible) override;
    void DefinirFond(ApercuPreset::Cellule cellule, const QColor& couleur) override;

private:
    QTextEdit* rtbCell1;
    QTextEdit* rtbCellS;
    QFrame* LineH;
    QFrame* LineH2;
    QFrame* LineB;
    QFrame* LineB2;
    QFrame* LineG;
    QFrame* LineG2;
    QFrame* LineM;
    QFrame* LineM2;
    QFrame* Line2H;
    QFrame* Line2H2;
    QFrame* Line2B;
    QFrame* Line2B2;
    QFrame* Line2D;
    QFrame* Line2D2;
};

// One line of a cell's drawn border: a black strip of `largeur` × `hauteur` twips at
// (`gauche`, `haut`), at least one pixel thick.
QFrame* NouvelleLigneBordure(QWidget* parent, const char* nom, int gauche, int haut, int largeur,
                             int hauteur);

} // namespace modeles_tableaux_ui
