#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <array>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
struct EtatEditionTableaux;
struct EtatModelesTableaux;

// The row height and the space between a cell's text and its borders, for the editor's current
// row of the current model. A size that no entry stands for is shown as it is and kept unless
// the user picks an entry.
class FrmTailleTab : public FenetreHabillee {
    Q_OBJECT
public:
    // The editor's current row, as the editor's state and the table library hold it.
    explicit FrmTailleTab(Messages& messages, QWidget* parent = nullptr);
    FrmTailleTab(Messages& messages, EtatEditionTableaux& edition, EtatModelesTableaux& modeles,
                 QWidget* parent = nullptr);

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
    comSkin* comValider;
    QLabel* PictureValider;
    comSkin* comAnnuler;
    QLabel* PictureCroix;

    // The current row's sizes selected in the lists, and stored back from them.
    void AfficherTailleLigne();
    void EnregistrerTailleLigne();
    // "-" and "+": the previous or next entry of a list.
    static void EntreePrecedente(QComboBox* liste);
    static void EntreeSuivante(QComboBox* liste);
    void Valider();
    void Annuler();
    void AfficherAide();

protected:
    void FermerParLeSkin() override { Annuler(); }

private:
    EtatEditionTableaux& edition_;
    EtatModelesTableaux& modeles_;
};
