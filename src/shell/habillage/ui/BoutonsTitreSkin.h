#pragma once

#include "shell/habillage/FichierSkin.h"

#include <QObject>
#include <QRect>
#include <optional>
class QWidget;

namespace habillage_ui {

class cls_Skin;

// A title button that the skin paints on a window, as an object of that window so that assistive
// tools see it: named as the window menu names the same command, placed where the skin puts it,
// pressed as the mouse's release over it. Its skin deletes it.
class BoutonTitreSkin : public QObject {
    Q_OBJECT
public:
    BoutonTitreSkin(cls_Skin& skin, habillage::BoutonTitre bouton, QWidget* fenetre);

    habillage::BoutonTitre Bouton() const { return bouton_; }
    QString Nom() const;
    // In the window's pixels; nothing when the skin places no such button.
    std::optional<QRect> Zone() const;
    void Presser();

private:
    cls_Skin& skin_;
    habillage::BoutonTitre bouton_;
};

// The accessible faces of the skinned windows and of their title buttons, installed once.
void InstallerAccessibiliteSkin();

} // namespace habillage_ui
