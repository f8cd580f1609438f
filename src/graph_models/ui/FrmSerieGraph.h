#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QColor>
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The series dialog of the graph editor: a series' name, Y axis, brush, line width and colour.
// It changes nothing itself: the editor applies what it holds when `Valider` is chosen.
class FrmSerieGraph : public FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmSerieGraph(Messages& messages, QWidget* parent = nullptr);

    QLabel* lblNomSerie;
    QLineEdit* txtNomSerieGph;
    QLabel* lblAxeY;
    std::array<QRadioButton*, 2> OptionAxeY{};
    QGroupBox* FrameBrosse;
    QComboBox* ComboBrosse;
    QGroupBox* FrameEpaisseur;
    QLineEdit* txtEpaisseurTrait;
    QLineEdit* txtBasInfo;
    QPushButton* cmdCouleurSerie;
    comSkin* comValider;
    QLabel* PictureValider;
    comSkin* comAnnuler;
    QLabel* PictureCroix;

    // The colour the dialog will apply.
    QColor CouleurSerieChoisie;
    // The colour chooser: the colour chosen, black when cancelled.
    std::function<QColor()> choisirCouleur;
    // What apply does; the dialog then closes, unless it answers false.
    std::function<bool()> appliquer;

    void Valider();
    void Annuler();
    void ChoisirCouleurSerie();
    void AfficherAide();
};
