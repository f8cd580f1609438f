#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
namespace modeles_tableaux {
struct EtatModelesTableaux;
}
namespace modeles_tableaux {
struct ModeleTableau;
}

namespace modeles_tableaux_ui {

// How the table editor opens the header choice.
struct OuvertureEnteteTab {
    // The library and the number of the model whose header is chosen (none: no model).
    modeles_tableaux::EtatModelesTableaux* modeles = nullptr;
    int numero = 0;
};

// The header written before each copy of a table repeated per crop, perennial crop or animal
// activity, and the numbering of the copies, for the model opened.
class FrmEnteteTab : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmEnteteTab(fondation::Messages& messages, QWidget* parent = nullptr);
    // Loaded and set up at once.
    FrmEnteteTab(fondation::Messages& messages, OuvertureEnteteTab ouverture, QWidget* parent = nullptr);

    using Ouverture = OuvertureEnteteTab;
    // The model's header and numbering shown.
    void Preparer(OuvertureEnteteTab ouverture);

    void Valider();
    void Annuler();

protected:
    void FermerParLeSkin() override { Annuler(); }

private:
    // The layout tables, in the source file.
    struct Disposition;

    void AfficherAide();
    modeles_tableaux::ModeleTableau* Modele() const;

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
    habillage_ui::comSkin* comValideEntete;
    QLabel* PictureValider;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;

    OuvertureEnteteTab ouverture_;
};

} // namespace modeles_tableaux_ui
