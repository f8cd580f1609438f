#include "FrmGenerer.h"

#include "FrmCreerDoc.h"
#include "PagesPDE.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QLabel>
#include <QPointer>

namespace {

constexpr ElementDe<FrmGenerer> Elements[] = {
    {{u"Puce.png", u"GENERER", u"Créer un document RTF depuis un modèle QVT au choix", 300, 150},
     &FrmGenerer::ImageGenerer,
     {&FrmGenerer::lblGenerer},
     &FrmGenerer::Generer},
    {{u"Tableau.png", u"PDE|Cerfa", u"Produire l'Etude Prévisionnelle d'Installation sur le dossier en cours",
      300, 600},
     &FrmGenerer::ImageGenererPDE,
     {&FrmGenerer::lblGenererPDE, &FrmGenerer::lblGenererPDEb},
     &FrmGenerer::GenererPDE},
    {{u"PuceFermer.png", u"ANNULER", u"Cliquer pour fermer le menu", 300, 1050},
     &FrmGenerer::ImageFermerMenu,
     {&FrmGenerer::lblFermerMenu},
     &FrmGenerer::DemanderFermeture},
};

} // namespace

FrmGenerer::FrmGenerer(QWidget* parent) : FenetreMenu(u"FrmGenerer", parent) {
    AjouterElements<FrmGenerer>(*this, Elements);
}

void FrmGenerer::Generer() {
    OuvrirCreation(false);
}

void FrmGenerer::GenererPDE() {
    OuvrirCreation(true);
}

void FrmGenerer::OuvrirCreation(bool pde) {
    InitSoulign();
    QPointer<FrmCreerDoc> fenetre = RegistreFenetres::Charger<FrmCreerDoc>();
    if (fenetre) {
        PremierPlan(fenetre);
        if (pde) {
            RemplirComboPagesPDE(*fenetre);
            fenetre->AfficherPDE();
        }
        fenetre->exec();
        if (fenetre) RegistreFenetres::Decharger(fenetre.data());
    }
    DemanderFermeture();
}
