#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>
#include <functional>
namespace generateur_ui {
class ArbreDossiers;
}
namespace fondation {
class Questions;
}
class QLineEdit;

namespace documents_ui {

// How the transfer window hands the folder chooser what it needs.
struct OuvertureExplor {
    // The folder shown at opening, when it is one.
    QString chemin;
    // Asks before the folder is taken; none: "Valider" does nothing.
    fondation::Questions* questions = nullptr;
    // Gets the folder confirmed, ending with "/"; the chooser then closes.
    std::function<void(const QString&)> choisir;
};

// The transfer window's folder chooser: a tree of the file system's folders; "Valider" asks
// before the folder is taken.
class FrmExplor : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmExplor(fondation::Messages& messages, QWidget* parent = nullptr);

    using Ouverture = OuvertureExplor;
    void Preparer(OuvertureExplor ouverture);

private:
    void Valider();
    void Annuler();
    void AfficherAide();

    QLabel* LabelTitre;
    generateur_ui::ArbreDossiers* DirChoixRep;
    QLineEdit* txtBasInfo;
    habillage_ui::comSkin* comValideRep;
    QLabel* PictureValider;
    habillage_ui::comSkin* comExplorClose;
    QLabel* PictureCroix;

    OuvertureExplor ouverture_;
};

} // namespace documents_ui
