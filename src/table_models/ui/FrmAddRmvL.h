#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"
#include "table_models/LignesTableau.h"

#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;

namespace modeles_tableaux_ui {

// The row operations the dialog calls on the editor's current model, with the rows chosen; the
// editor shows the model again afterwards.
struct OperationsLignes {
    std::function<void(int ligne, modeles_tableaux::PositionLigne ou)> inserer;
    std::function<void(int ligne)> supprimer;
    std::function<void(int ligne, int voisine, modeles_tableaux::PositionLigne ou)> deplacer;
    std::function<void(int ligne)> dupliquer;
};

// How the editor opens the row dialog.
struct OuvertureAddRmvL {
    // "a" insert, "s" remove, "m" move, "d" duplicate; any other shows the removal and does nothing.
    QString mode;
    // The grid's number of rows, and its active row (its first row when it has none).
    int nombreLignes = 0;
    int ligneActive = 0;
    // What confirm calls with the rows chosen.
    OperationsLignes operations;
};

// The table editor's row dialog: which row an empty row goes next to, which row is removed,
// moved next to which other row, or duplicated. A move that would move nothing is refused and
// the dialog stays open; otherwise it calls the operation and closes.
class FrmAddRmvL : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmAddRmvL(fondation::Messages& messages, QWidget* parent = nullptr);

    using Ouverture = OuvertureAddRmvL;
    // Set up for one operation: its title and sentence, the grid's rows in its lists.
    void Preparer(OuvertureAddRmvL ouverture);

    void Valider();
    void Annuler();

private:
    // The layout tables, in the source file.
    struct Disposition;

    // Places the lists inside the sentence of `lblInfo`, one line or two.
    void DisposerPhrase();
    // The move's refusal, if any: the message is shown and true answered.
    bool DeplacementRefuse(int ligne, int voisine);

    QGroupBox* FrameCadre;
    QLabel* lblInfo;
    QComboBox* ComboLignes;
    QComboBox* ComboAvantApres;
    QLabel* lblLigne2;
    QComboBox* ComboVoisine;
    QLabel* ImageLogo;
    habillage_ui::comSkin* comValider;
    QLabel* PictureValider;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;

    QString mode_;
    OperationsLignes operations_;
};

} // namespace modeles_tableaux_ui
