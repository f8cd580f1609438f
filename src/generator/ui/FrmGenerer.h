#pragma once

#include "shell/habillage/ui/FenetreMenu.h"

namespace generateur_ui {

// The menu of the "CREATION DOC" tab: a document from a model of the user's choice, or the PDE
// Cerfa form from the program's own models.
class FrmGenerer : public habillage_ui::FenetreMenu {
    Q_OBJECT
public:
    explicit FrmGenerer(QWidget* parent = nullptr);

    void Generer();
    void GenererPDE();

private:
    // The menu's table, which holds pointers to the controls below.
    struct Tables;
    QLabel* lblGenerer;
    QLabel* ImageGenerer;
    QLabel* lblGenererPDE;
    QLabel* lblGenererPDEb;
    QLabel* ImageGenererPDE;
    QLabel* lblFermerMenu;
    QLabel* ImageFermerMenu;

    // Opens the create-document window modal (`pde`: in forecast-study mode), then closes the menu.
    void OuvrirCreation(bool pde);
};

} // namespace generateur_ui
