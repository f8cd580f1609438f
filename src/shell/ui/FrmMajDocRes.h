#pragma once

#include "shell/habillage/ui/FenetreMenu.h"
namespace fondation {
class Messages;
}
namespace habillage {
struct MenuDeroulant;
}

namespace programme_ui {

// The menu of the "MISE A JOUR" tab: the web page where an update of the program is looked for.
class FrmMajDocRes : public habillage_ui::FenetreMenu {
    Q_OBJECT
public:
    explicit FrmMajDocRes(fondation::Messages& messages, QWidget* parent = nullptr);

    void OuvrirSiteWeb();
    void Annuler();

private:
    QLabel* lblIndicMaj;
    QLabel* lblMajDocRes;
    QLabel* ImageMajDocRes;
    QLabel* lblFermerMenu;
    QLabel* ImageFermerMenu;

    fondation::Messages& messages_;
};

// A menu whose windows this version does not have yet: it rolls down, says so, and closes.
class FrmMenuProvisoire : public habillage_ui::FenetreMenu {
    Q_OBJECT
public:
    explicit FrmMenuProvisoire(const habillage::MenuDeroulant& menu, QWidget* parent = nullptr);

private:
    QLabel* lblIndisponible;
    QLabel* lblFermerMenu;
    QLabel* ImageFermerMenu;
};

} // namespace programme_ui
