#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;
namespace habillage_ui {
class comSkin;
}

namespace insertion_ui {

// An annotation as the dialog hands it over: texts untrimmed, the size from 1 to 24.
struct InfoBulle {
    QString titre;
    QString commentaire;
    QString texteAnnote;
    QString codeAffiche;
    int taille = 11;
};

// What the annotation dialog reaches; the program's own for what is left empty.
struct LiensInfoBulle {
    // Where the dialog's own messages go; none: the message window beside the dialog.
    fondation::Messages* messages = nullptr;
    // Hands the annotation over; none: the insertion service, through the program's drivers.
    std::function<void(const InfoBulle&)> inserer;
};

// The annotation dialog: a title and a comment shown over a marked span of text of the
// generated document; checked, then typed as an annotation code at the word processor's cursor.
class FrmInfoBulle : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmInfoBulle(fondation::Messages& messages, LiensInfoBulle liens = {},
                          QWidget* parent = nullptr);
    ~FrmInfoBulle() override;

protected:
    // The skin's close cancels, as the cross does.
    void FermerParLeSkin() override { Annuler(); }

private:
    // The entries as they would be handed over.
    InfoBulle Saisie() const;
    void Inserer();
    void Annuler();
    void AfficherAide();

    fondation::Messages& Bulles();

    QLabel* LabelTitre;
    QLabel* lblTitre;
    QLineEdit* RtbTitre;
    QLabel* lblNote;
    QTextEdit* RtbNote;
    QLabel* lblRepere;
    QLineEdit* txtRepere;
    QLabel* lblCode;
    QLineEdit* txtCode;
    QLabel* lblTaille;
    QComboBox* ComboTailleCode;
    habillage_ui::comSkin* comInsertion;
    QLabel* PictureInsertion;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;
    QLineEdit* txtBasInfo;

    LiensInfoBulle liens_;
    std::unique_ptr<fondation::Messages> bullesFenetre_;
};

} // namespace insertion_ui
