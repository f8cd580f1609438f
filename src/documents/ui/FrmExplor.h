#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>
#include <functional>

class ArbreDossiers;
class QLineEdit;
class Questions;

// The transfer window's folder chooser: a tree of the file system's folders; "Valider" asks
// before the folder is taken.
class FrmExplor : public FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmExplor(Messages& messages, QWidget* parent = nullptr);

    QLabel* LabelTitre;
    ArbreDossiers* DirChoixRep;
    QLineEdit* txtBasInfo;
    comSkin* comValideRep;
    QLabel* PictureValider;
    comSkin* comExplorClose;
    QLabel* PictureCroix;

    // The load by the transfer window: the tree on `chemin` when it is a folder; `choisir` gets the
    // folder confirmed, ending with "/".
    void Preparer(const QString& chemin, Questions& questions, std::function<void(const QString&)> choisir);

    void Valider();
    void Annuler();
    void AfficherAide();

private:
    Questions* questions_ = nullptr;
    std::function<void(const QString&)> choisir_;
};
