#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QColor>
#include <QString>
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace modeles_graphiques_ui {

// What the series dialog shows and hands back when applied.
struct SerieChoisie {
    QString nom;
    bool axeSecondaire = false;
    // 0 "vide", 1 "solide", 2 "hachuré".
    int brosse = 1;
    // The line width as typed.
    QString epaisseur;
    QColor couleur;
};

// How the graph editor hands a series to its dialog.
struct OuvertureSerieGraph {
    // The series' number, told in the banner and the axis caption.
    int serie = 1;
    // Drawn as a line: the width is offered, not the brush.
    bool courbe = false;
    // What the dialog shows at opening.
    SerieChoisie choix;
    // Valider: what the dialog holds, the width as the opener corrected it shown back; false keeps
    // the dialog open.
    std::function<bool(SerieChoisie& choix)> appliquer;
    // The colour chooser: the colour chosen, black when cancelled; the colour dialog when empty.
    std::function<QColor()> choisirCouleur;
};

// The series dialog of the graph editor: a series' name, Y axis, brush, line width and colour.
// It changes nothing itself: the editor applies what it holds when `Valider` is chosen.
class FrmSerieGraph : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmSerieGraph(fondation::Messages& messages, QWidget* parent = nullptr);

    using Ouverture = OuvertureSerieGraph;
    void Preparer(OuvertureSerieGraph ouverture);

private:
    // The layout table, which holds pointers to the controls below.
    struct Tables;
    void Valider();
    void Annuler();
    void ChoisirCouleurSerie();
    void AfficherAide();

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
    habillage_ui::comSkin* comValider;
    QLabel* PictureValider;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;

    OuvertureSerieGraph ouverture_;
    // The colour the dialog will apply.
    QColor CouleurSerieChoisie;
};

} // namespace modeles_graphiques_ui
