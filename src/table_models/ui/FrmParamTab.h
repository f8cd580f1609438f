#pragma once

#include "FrmDefCell.h"
#include "shell/habillage/ui/FenetreHabillee.h"
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace modeles_tableaux_ui {

class ApercuPresetTableau;

// The table parameters: the font size and alignment of new table cells, and for each row type
// the default borders and background of its label cells and of its value cell, shown on a
// preview of one row. Presets change as soon as the border dialog is confirmed; the options file
// is written with all options when this dialog is confirmed, its only way out.
class FrmParamTab : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmParamTab(fondation::Messages& messages, QWidget* parent = nullptr);

    void Valider();

protected:
    // The dialog closes only by confirming, so that every preset change reaches the file.
    void FermerParLeSkin() override { Valider(); }

private:
    // The layout tables, in the source file.
    struct Disposition;

    void ChoisirTypeLigne();
    // "Changer": the label cells ("1") or the value cell ("S") of the chosen row type, in the
    // border dialog.
    void ChangerCellules(const QString& tag);
    // The lines of the preview that the border dialog's sides follow for `tag`.
    TraitsCellule TraitsApercu(const QString& tag) const;
    void AfficherAide();

    QGroupBox* Frame1;
    QLabel* lblTaillePolice;
    QComboBox* ComboTailleP;
    QLabel* Label1;
    QComboBox* ComboAlignTxt;
    QGroupBox* FrameParam;
    QLabel* lblMiseEnForme;
    QComboBox* ComboTypeLigne;
    QPushButton* cmdChgParamCell1;
    QPushButton* cmdChgParamCellS;
    QLabel* lblAvType;
    QLabel* lblType;
    // The preview: its two cells with their lines.
    ApercuPresetTableau* Apercu;
    QLineEdit* txtBasInfo;
    habillage_ui::comSkin* comValider;
    QLabel* PictureValider;
};

} // namespace modeles_tableaux_ui
