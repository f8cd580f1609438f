#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

class QLabel;
class QLineEdit;
class comSkin;

// The administrator password: the right one turns on full access for the rest of the run. One
// try per opening.
class FrmMotDePasse : public FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmMotDePasse(fondation::Messages& messages, QWidget* parent = nullptr);

    void Valider();
    void AfficherAide();

private:
    QLineEdit* txtPassWord;
    comSkin* comValider;
    QLabel* PictureValider;
};
