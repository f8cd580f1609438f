/*
 * Builds two small roll-down menus from tables of clickable items, each row tying an icon and a
 * caption to the members that hold them and the method a click runs. The first opens the update
 * page in the browser, or explains why it can't. The second only says that the menu named in its
 * title is not available, and fits its layout to the length of that text.
 */
#include "FrmMajDocRes.h"

#include "foundation/Interaction.h"
#include "foundation/OutilsAffichage.h"
#include "shell/AdressesWeb.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/FrmAide.h"

#include <QLabel>
#include <algorithm>

namespace programme_ui {

FrmMajDocRes::FrmMajDocRes(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreMenu(u"FrmMajDocRes", parent), messages_(messages) {
    // Declared inside the constructor so that the rows can name private members. AjouterElements
    // fills those members, so they must not be used before it has run.
    static constexpr habillage_ui::ElementDe<FrmMajDocRes> ElementsMaj[] = {
        {{u"Web.png", u"SITE WEB", u"Cliquer pour rechercher une mise à jour de Quiltar sur Internet", 300,
          600},
         &FrmMajDocRes::ImageMajDocRes,
         {&FrmMajDocRes::lblMajDocRes},
         &FrmMajDocRes::OuvrirSiteWeb},
        {{u"PuceFermer.png", u"ANNULER", u"Cliquer pour fermer le menu", 300, 1050},
         &FrmMajDocRes::ImageFermerMenu,
         {&FrmMajDocRes::lblFermerMenu},
         &FrmMajDocRes::Annuler},
    };

    lblIndicMaj = new QLabel(QStringLiteral("Rechercher une mise à jour sur :"), this);
    lblIndicMaj->move(fondation::TwipsVersPixels(180), fondation::TwipsVersPixels(150));
    lblIndicMaj->adjustSize();
    habillage_ui::AjouterElements<FrmMajDocRes>(*this, ElementsMaj);
}

// The address is asked for at each click rather than kept in the menu.
void FrmMajDocRes::OuvrirSiteWeb() {
    // The menu stays open.
    const QString adresse = programme::LireAdressesWeb().pageMiseAJour;
    // An empty address has its own message, which names the setting to fill in; the one further
    // down would wrongly put the blame on the browser.
    if (adresse.isEmpty()) {
        messages_.AfficherBulle(
            QStringLiteral("Page de mise à jour non disponible"),
            QStringLiteral("Aucune adresse de page de mise à jour n'est renseignée pour Quiltar."),
            QStringLiteral("L'adresse se règle dans le fichier Adresses.ini du dossier de Quiltar "
                           "(section [Adresses], clé MiseAJour)."),
            fondation::Messages::Style::Erreur);
        return;
    }
    // An address is set: only the desktop may have failed to open it.
    habillage_ui::OuvrirAdresseOuLIndiquer(
        this, messages_, adresse, QStringLiteral("Page de mise à jour impossible à ouvrir"),
        QStringLiteral("La page de mise à jour n'a pas pu être ouverte dans le navigateur du bureau."));
}

// The closing request comes last, so nothing here uses the menu after it.
void FrmMajDocRes::Annuler() {
    InitSoulign();
    DemanderFermeture();
}

FrmMenuProvisoire::FrmMenuProvisoire(const habillage::MenuDeroulant& menu, QWidget* parent)
    : habillage_ui::FenetreMenu(menu, parent) {
    static constexpr habillage_ui::ElementDe<FrmMenuProvisoire> ElementsProvisoire[] = {
        {{u"PuceFermer.png", u"FERMER", u"Cliquer pour fermer le menu", 300, 1050},
         &FrmMenuProvisoire::ImageFermerMenu,
         {&FrmMenuProvisoire::lblFermerMenu},
         &FrmMenuProvisoire::DemanderFermeture},
    };

    // Takes the menu's name from the window title, which the base constructor must therefore have
    // set already.
    lblIndisponible =
        new QLabel(QStringLiteral("Le menu « %1 » n'est pas encore disponible dans cette version de "
                                  "Quiltar.")
                       .arg(windowTitle()),
                   this);
    lblIndisponible->setWordWrap(true);
    // Across the menu, as many lines as it takes: the document menu is a narrow one.
    lblIndisponible->setGeometry(fondation::TwipsVersPixels(180), fondation::TwipsVersPixels(150),
                                 fondation::TwipsVersPixels(menu.largeur - 360),
                                 fondation::TwipsVersPixels(750));
    // The 750 twips are a minimum: a longer text gets the height it needs at the width just set.
    lblIndisponible->setFixedHeight(
        std::max(lblIndisponible->height(), lblIndisponible->heightForWidth(lblIndisponible->width())));
    habillage_ui::AjouterElements<FrmMenuProvisoire>(*this, ElementsProvisoire);
    // The closing item stays under the text.
    const int decalage = lblIndisponible->y() + lblIndisponible->height() + fondation::TwipsVersPixels(150) -
                         lblFermerMenu->y();
    // At the minimum height the text ends at 150 + 750 = 900, and with a gap of 150 the item's own
    // top of 1050 fits, so nothing moves, give or take a pixel of rounding. A text 900 high gives
    // a shift of 150, applied to caption and icon alike to keep them level.
    if (decalage > 0)
        for (QLabel* controle : {lblFermerMenu, ImageFermerMenu})
            controle->move(controle->x(), controle->y() + decalage);
}

} // namespace programme_ui
