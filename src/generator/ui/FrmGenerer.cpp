/*
 * Shows a three-row menu whose first two rows open the same create-document window, with or
 * without forecast-study mode, and whose third asks for the menu to close. The table ties each
 * row's picture and labels to its handler, and the constructor registers the rows. Both opening
 * rows go through `OuvrirCreation`, which runs the window modally, unloads it, then closes the
 * menu.
 */
#include "FrmGenerer.h"

#include "FrmCreerDoc.h"
#include "foundation/ui/GardeAttente.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QLabel>
#include <QPointer>

namespace generateur_ui {

struct FrmGenerer::Tables {
    static constexpr habillage_ui::ElementDe<FrmGenerer> Elements[] = {
        {{u"Puce.png", u"GENERER", u"Créer un document RTF depuis un modèle QVT au choix", 300, 150},
         &FrmGenerer::ImageGenerer,
         {&FrmGenerer::lblGenerer},
         &FrmGenerer::Generer},
        {{u"Tableau.png", u"PDE|Cerfa",
          u"Produire l'Etude Prévisionnelle d'Installation sur le dossier en cours", 300, 600},
         &FrmGenerer::ImageGenererPDE,
         {&FrmGenerer::lblGenererPDE, &FrmGenerer::lblGenererPDEb},
         &FrmGenerer::GenererPDE},
        {{u"PuceFermer.png", u"ANNULER", u"Cliquer pour fermer le menu", 300, 1050},
         &FrmGenerer::ImageFermerMenu,
         {&FrmGenerer::lblFermerMenu},
         &FrmGenerer::DemanderFermeture},
    };
};

FrmGenerer::FrmGenerer(QWidget* parent) : habillage_ui::FenetreMenu(u"FrmGenerer", parent) {
    habillage_ui::AjouterElements<FrmGenerer>(*this, Tables::Elements);
}

void FrmGenerer::Generer() {
    OuvrirCreation(false);
}

void FrmGenerer::GenererPDE() {
    OuvrirCreation(true);
}

void FrmGenerer::OuvrirCreation(bool pde) {
    InitSoulign();
    OuvertureCreerDoc ouverture;
    ouverture.pde = pde;
    // The menu may be rolled up and unloaded while the window is open.
    const fondation_ui::GardeAttente garde{this};
    QPointer<FrmCreerDoc> fenetre = habillage_ui::RegistreFenetres::Charger<FrmCreerDoc>(ouverture);
    if (fenetre) {
        fondation_ui::PremierPlan(fenetre);
        fenetre->exec();
        // Tested again after `exec()`: the window may have been destroyed during its own event
        // loop, which empties the `QPointer`.
        if (fenetre) habillage_ui::RegistreFenetres::Decharger(fenetre.data());
    }
    // The guard comes first because `this` may no longer exist here.
    if (garde.Intacts()) DemanderFermeture();
}

} // namespace generateur_ui
