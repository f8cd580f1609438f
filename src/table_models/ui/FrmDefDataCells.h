#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace modeles_tableaux_ui {

// How the table editor opens the value cells of a row.
struct OuvertureDefDataCells {
    // The number of value columns; the frames of the first ones are shown (at most six).
    int nombre = 0;
    // What every "Définir" button does: define the row's value cell.
    std::function<void()> definirCellule;
};

// The value cells of a row one by one, for a table whose years are chosen per cell: one frame per
// value column, each of whose buttons defines the row's value cell. Its confirmation is not
// there yet.
class FrmDefDataCells : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    static constexpr int NbCellules = 6;

    explicit FrmDefDataCells(fondation::Messages& messages, QWidget* parent = nullptr);

    using Ouverture = OuvertureDefDataCells;
    // The frames of the row's cells shown, the others hidden.
    void Preparer(OuvertureDefDataCells ouverture);

    void Valider();
    void Annuler();

protected:
    // Unlike the editor's other dialogs, this one may be closed by the window system.
    bool FermetureSystemeRefusee() const override { return false; }

private:
    // The layout tables, in the source file.
    struct Disposition;

    void DefinirCellule();
    void AfficherAide();

    QLabel* LabelTitre;
    std::array<QGroupBox*, NbCellules> FrameCell{};
    std::array<QComboBox*, NbCellules> ComboCell{};
    std::array<QPushButton*, NbCellules> cmdDefCell{};
    QComboBox* ComboChoixColLbl;
    QLineEdit* txtBasInfo;
    habillage_ui::comSkin* comValider;
    QLabel* PictureValider;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;

    OuvertureDefDataCells ouverture_;
};

} // namespace modeles_tableaux_ui
