#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"
#include "table_models/DimensionsTableau.h"
#include "table_models/ModeleTableau.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace modeles_tableaux_ui {

// How the table editor opens the column widths.
struct OuvertureLargeurTab {
    // The library and the number of the model whose widths are shown (none: no model).
    modeles_tableaux::EtatModelesTableaux* modeles = nullptr;
    int numero = 0;
    // The editor's choice of button: the label columns or the value columns.
    modeles_tableaux::GenreLargeur genre = modeles_tableaux::GenreLargeur::Libelles;
    // The editor's number of label columns.
    int nbColonnesLibelles = 1;
};

// The widths of the current model's columns: each label column's, or the total width of the
// value columns. A width that no entry stands for is shown as it is and kept unless the user
// picks an entry; cancelling keeps every width.
class FrmLargeurTab : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmLargeurTab(fondation::Messages& messages, QWidget* parent = nullptr);
    // Loaded and set up at once.
    FrmLargeurTab(fondation::Messages& messages, OuvertureLargeurTab ouverture, QWidget* parent = nullptr);

    using Ouverture = OuvertureLargeurTab;
    // The widths of the model to open.
    void Preparer(OuvertureLargeurTab ouverture);

    void Valider();
    void Annuler();

protected:
    void FermerParLeSkin() override { Annuler(); }

private:
    // The layout tables, in the source file.
    struct Disposition;

    // The column chosen in ComboChoixColLbl (from 0) shown in the width list.
    void ChoisirColonne(int colonne);
    void AfficherAide();
    void AfficherLargeur(int largeur);
    // The width list's choice, made by the user, kept for the column shown.
    void GarderLargeur();
    int ColonneAffichee() const;

    QLabel* lblQuellesCol;
    QComboBox* ComboChoixColLbl;
    QLabel* lblLargCol;
    QComboBox* ComboLargCol;
    QPushButton* cmdColMoinsLarge;
    QPushButton* cmdColPlusLarge;
    QLineEdit* txtBasInfo;
    habillage_ui::comSkin* comValiderLargeur;
    QLabel* PictureValider;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;

    modeles_tableaux::EtatModelesTableaux* modeles_ = nullptr;
    int numero_ = 0;
    modeles_tableaux::GenreLargeur genre_ = modeles_tableaux::GenreLargeur::Libelles;
    int nbColonnes_ = 1;
    // The label widths while the dialog is open, columns 1 to 9.
    std::array<int, modeles_tableaux::NbColLibellesMax + 1> largeurs_{};
    int largeurValeurs_ = 0;
};

} // namespace modeles_tableaux_ui
