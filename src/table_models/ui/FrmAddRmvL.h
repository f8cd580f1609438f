#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"
#include "table_models/LignesTableau.h"

#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;

// The row operations the dialog calls on the editor's current model, with the rows chosen; the
// editor shows the model again afterwards.
struct OperationsLignes {
    std::function<void(int ligne, PositionLigne ou)> inserer;
    std::function<void(int ligne)> supprimer;
    std::function<void(int ligne, int voisine, PositionLigne ou)> deplacer;
    std::function<void(int ligne)> dupliquer;
};

// The table editor's row dialog: which row an empty row goes next to, which row is removed,
// moved next to which other row, or duplicated. A move that would move nothing is refused and
// the dialog stays open; otherwise it calls the operation and closes.
class FrmAddRmvL : public FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmAddRmvL(Messages& messages, QWidget* parent = nullptr);

    QGroupBox* FrameCadre;
    QLabel* lblInfo;
    QComboBox* ComboLignes;
    QComboBox* ComboAvantApres;
    QLabel* lblLigne2;
    QComboBox* ComboVoisine;
    QLabel* ImageLogo;
    comSkin* comValider;
    QLabel* PictureValider;
    comSkin* comAnnuler;
    QLabel* PictureCroix;

    // The load, as the editor opens the dialog: `mode` is the editor's letter ("a" insert, "s"
    // remove, "m" move, "d" duplicate; any other shows the removal and does nothing), from the
    // grid its number of rows and its active row.
    void Preparer(const QString& mode, int nombreLignes, int ligneActive, OperationsLignes operations);
    QString Mode() const { return mode_; }

    void Valider();
    void Annuler();

private:
    // Places the lists inside the sentence of `lblInfo`, one line or two.
    void DisposerPhrase();
    // The move's refusal, if any: the message is shown and true answered.
    bool DeplacementRefuse(int ligne, int voisine);

    QString mode_;
    OperationsLignes operations_;
};
