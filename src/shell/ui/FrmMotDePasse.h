#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

class QLabel;
class QLineEdit;
namespace habillage_ui {
class comSkin;
}

namespace programme_ui {

// The administrator password: the right one turns on full access for the rest of the run. One
// try per opening.
class FrmMotDePasse : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmMotDePasse(fondation::Messages& messages, QWidget* parent = nullptr);

    void Valider();
    void AfficherAide();

private:
    QLineEdit* txtPassWord;
    habillage_ui::comSkin* comValider;
    QLabel* PictureValider;
};

} // namespace programme_ui
