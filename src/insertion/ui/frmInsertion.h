#pragma once

#include "shell/habillage/ui/FenetreMenu.h"

#include <QString>
#include <functional>
namespace fondation {
class Messages;
}
namespace pilotes {
class PilotesTraitementTexte;
}

namespace insertion_ui {

// What the insertion menu needs of the shell, handed over when the shell declares it.
struct LiensMenuInsertion {
    // The word-processor drivers; none: the program's own.
    pilotes::PilotesTraitementTexte* pilotes = nullptr;
    // A window of the registry, modal and on top; when this version has none of that name the
    // user is told (`libelle` names it) and the answer is false.
    std::function<bool(const QString& nom, const QString& libelle)> fenetreModale;
};

// The menu of the "INSERTION" tab: the dialogs that write a code at the word processor's cursor,
// and the page break written at once.
class frmInsertion : public habillage_ui::FenetreMenu {
    Q_OBJECT
public:
    explicit frmInsertion(fondation::Messages& messages, LiensMenuInsertion liens = {},
                          QWidget* parent = nullptr);

private:
    void InsererDonnee();
    void InsererTableau();
    void InsererGraphique();
    void InsererSautPage();
    void InsererInfoBulle();
    void InsererDate();
    void Annuler();
    // The dialog of that name, modal; false, the user told, when this version has none. What it
    // needs of the menu comes by value: the menu may be unloaded while the dialog waits.
    static bool OuvrirModale(LiensMenuInsertion liens, fondation::Messages& messages, const QString& nom,
                             const QString& libelle);

    QLabel* lblDonnee;
    QLabel* ImageDonnee;
    QLabel* lblTablo;
    QLabel* ImageTablo;
    QLabel* lblGraph;
    QLabel* ImageGraph;
    QLabel* lblSaut;
    QLabel* lblPage;
    QLabel* ImageSautPage;
    QLabel* lblInfoBulle;
    QLabel* lblInfoBulleb;
    QLabel* ImageInfoBulle;
    QLabel* lblDate;
    QLabel* ImageDate;
    QLabel* lblFermerMenu;
    QLabel* ImageFermerMenu;

    fondation::Messages& messages_;
    LiensMenuInsertion liens_;
};

} // namespace insertion_ui
