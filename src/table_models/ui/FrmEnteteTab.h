#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
struct EtatModelesTableaux;

// The header written before each copy of a table repeated per crop, perennial crop or animal
// activity, and the numbering of the copies, for the current model.
class FrmEnteteTab : public FenetreHabillee {
    Q_OBJECT
public:
    // The editor's current model.
    explicit FrmEnteteTab(Messages& messages, QWidget* parent = nullptr);
    FrmEnteteTab(Messages& messages, EtatModelesTableaux& modeles, int numero, QWidget* parent = nullptr);

    QGroupBox* FrameEntete0;
    QRadioButton* OptionEntete0;
    QLabel* lblSansEntete;
    QGroupBox* FrameEntete1;
    QRadioButton* OptionEntete1;
    QLabel* ImageEntete1;
    QLabel* ImageEnteteCltP1;
    QLabel* ImageEnteteAniLibr1;
    QGroupBox* FrameEntete2;
    QRadioButton* OptionEntete2;
    QLabel* ImageEntete2;
    QLabel* ImageEnteteAniLibr2;
    QCheckBox* CheckNumPage;
    QComboBox* ComboNumPage;
    QLineEdit* txtBasInfo;
    comSkin* comValideEntete;
    QLabel* PictureValider;
    comSkin* comAnnuler;
    QLabel* PictureCroix;

    void Valider();
    void Annuler();
    void AfficherAide();

protected:
    void FermerParLeSkin() override { Annuler(); }

private:
    EtatModelesTableaux& modeles_;
    int numero_;
};
