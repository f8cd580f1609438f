#pragma once

#include "foundation/FormatsDate.h"
#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>
#include <array>
namespace pilotes {
class PilotesTraitementTexte;
}
namespace habillage_ui {
class comSkin;
}
class QCheckBox;
class QLabel;
class QListWidget;

namespace insertion_ui {

// The date dialog: one of the 18 date and time formats, typed at the word processor's cursor as a
// date code that the generator fills with the moment of generation, or as the text the list
// shows.
class FrmDate : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    // `horloge` gives the moment the list shows; `pilotes`: the program's drivers when none.
    explicit FrmDate(fondation::Messages& messages, fondation::Horloge horloge = fondation::HorlogeSysteme(),
                     pilotes::PilotesTraitementTexte* pilotes = nullptr, QWidget* parent = nullptr);

protected:
    // The window system's close is a cancel here.
    bool FermetureSystemeRefusee() const override { return false; }
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // The text the selected entry would type: its code, or the entry itself with the box cleared;
    // empty while none is selected.
    QString TexteAInserer() const;
    void Inserer();
    void Annuler();
    void AfficherInsertion();

    QListWidget* ListFormatsDate;
    QCheckBox* CheckMajAuto;
    habillage_ui::comSkin* comInserer;
    QLabel* PictureInserer;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;

    pilotes::PilotesTraitementTexte* pilotes_;
    // The entries as formatted at load, so that a cleared box types what the user saw.
    std::array<QString, fondation::NombreFormatsDate> entrees_;
};

} // namespace insertion_ui
