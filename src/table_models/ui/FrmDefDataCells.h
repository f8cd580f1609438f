#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The value cells of a row one by one, for a table whose years are chosen per cell: one frame per
// value column, each of whose buttons defines the row's value cell. Its confirmation is not
// there yet.
class FrmDefDataCells : public FenetreHabillee {
    Q_OBJECT
public:
    static constexpr int NbCellules = 6;

    explicit FrmDefDataCells(Messages& messages, QWidget* parent = nullptr);

    // The frames of the first `n` cells shown, the others hidden.
    void MontrerCellules(int n);
    // What every "Définir" button does, set by the opener.
    std::function<void()> definirCellule;

    void DefinirCellule();
    void Valider();
    void Annuler();
    void AfficherAide();

    QLabel* LabelTitre;
    std::array<QGroupBox*, NbCellules> FrameCell{};
    std::array<QComboBox*, NbCellules> ComboCell{};
    std::array<QPushButton*, NbCellules> cmdDefCell{};
    QComboBox* ComboChoixColLbl;
    QLineEdit* txtBasInfo;
    comSkin* comValider;
    QLabel* PictureValider;
    comSkin* comAnnuler;
    QLabel* PictureCroix;

protected:
    // Unlike the editor's other dialogs, this one may be closed by the window system.
    bool FermetureSystemeRefusee() const override { return false; }
};
