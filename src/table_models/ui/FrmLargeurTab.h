#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"
#include "table_models/DimensionsTableau.h"
#include "table_models/ModeleTableau.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

// The widths of the current model's columns: each label column's, or the total width of the
// value columns. A width that no entry stands for is shown as it is and kept unless the user
// picks an entry; cancelling keeps every width.
class FrmLargeurTab : public FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmLargeurTab(Messages& messages, QWidget* parent = nullptr);
    // Loaded and set up at once.
    FrmLargeurTab(Messages& messages, EtatModelesTableaux& modeles, int numero, GenreLargeur genre,
                  int nbColonnesLibelles, QWidget* parent = nullptr);

    // The widths of model `numero`: `genre` is the editor's choice of button, `nbColonnesLibelles`
    // its number of label columns.
    void Preparer(EtatModelesTableaux& modeles, int numero, GenreLargeur genre, int nbColonnesLibelles);

    QLabel* lblQuellesCol;
    QComboBox* ComboChoixColLbl;
    QLabel* lblLargCol;
    QComboBox* ComboLargCol;
    QPushButton* cmdColMoinsLarge;
    QPushButton* cmdColPlusLarge;
    QLineEdit* txtBasInfo;
    comSkin* comValiderLargeur;
    QLabel* PictureValider;
    comSkin* comAnnuler;
    QLabel* PictureCroix;

    // The column chosen in ComboChoixColLbl (from 0) shown in the width list.
    void ChoisirColonne(int colonne);
    void Valider();
    void Annuler();
    void AfficherAide();

protected:
    void FermerParLeSkin() override { Annuler(); }

private:
    void AfficherLargeur(int largeur);
    // The width list's choice, made by the user, kept for the column shown.
    void GarderLargeur();
    int ColonneAffichee() const;

    EtatModelesTableaux* modeles_ = nullptr;
    int numero_ = 0;
    GenreLargeur genre_ = GenreLargeur::Libelles;
    int nbColonnes_ = 1;
    // The label widths while the dialog is open, columns 1 to 9.
    std::array<int, NbColLibellesMax + 1> largeurs_{};
    int largeurValeurs_ = 0;
};
