#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <array>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace modeles_tableaux {
struct EtatModelesTableaux;
}

namespace modeles_tableaux_ui {

// How the table editor opens a row's sizes.
struct OuvertureTailleTab {
    // The library, the number of the model and the row whose sizes are shown (none: no model).
    modeles_tableaux::EtatModelesTableaux* modeles = nullptr;
    int numero = 0;
    int ligne = 0;
};

// The row height and the space between a cell's text and its borders, for one row of a model. A
// size that no entry stands for is shown as it is and kept unless the user picks an entry.
class FrmTailleTab : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmTailleTab(fondation::Messages& messages, QWidget* parent = nullptr);
    // Loaded and set up at once.
    FrmTailleTab(fondation::Messages& messages, OuvertureTailleTab ouverture, QWidget* parent = nullptr);

    using Ouverture = OuvertureTailleTab;
    // The row's sizes selected in the lists.
    void Preparer(OuvertureTailleTab ouverture);

    void Valider();
    void Annuler();

protected:
    void FermerParLeSkin() override { Annuler(); }

private:
    // The layout tables, in the source file.
    struct Disposition;

    // The row's sizes selected in the lists, and stored back from them.
    void AfficherTailleLigne();
    void EnregistrerTailleLigne();
    // "-" and "+": the previous or next entry of a list.
    static void EntreePrecedente(QComboBox* liste);
    static void EntreeSuivante(QComboBox* liste);
    void AfficherAide();

    QLabel* lblVertical;
    QComboBox* ComboVertical;
    QPushButton* cmdVerticalMoins;
    QPushButton* cmdVerticalPlus;
    QLabel* lblHorizontal;
    QComboBox* ComboHorizontal;
    QPushButton* cmdHorizontalMoins;
    QPushButton* cmdHorizontalPlus;
    // Sample cells, outlined in dots.
    std::array<QLabel*, 3> txtUneCell{};
    QLineEdit* txtBasInfo;
    habillage_ui::comSkin* comValider;
    QLabel* PictureValider;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;

    OuvertureTailleTab ouverture_;
};

} // namespace modeles_tableaux_ui
