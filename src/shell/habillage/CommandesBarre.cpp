#include "CommandesBarre.h"

#include <array>

namespace habillage {

std::span<const MenuDeroulant> MenusDeroulants() {
    // The tabs' menus in tab order, then the help panel, which is also the message window.
    static constexpr std::array<MenuDeroulant, 7> menus{{
        {u"FrmDocument", u"Document", 1845, 2580, 0, 210, true},
        {u"frmInsertion", u"Insertion", 3300, 2830, 1, 2050, true},
        {u"FrmGenerer", u"Création doc", 3300, 1565, 2, 3700, false},
        {u"FrmMajDocRes", u"Mise à jour", 3300, 1515, 3, 5670, true},
        {u"FrmOutils", u"Outils", 3300, 1905, 4, 7480, true},
        {u"Frmoptions", u"Propriétés", 4200, 4630, 5, 8790, true},
        {u"FrmAide", u"Aide Quiltar", 6600, 3150, -1, 0, false, 3915},
    }};
    return menus;
}

const MenuDeroulant* MenuDeroulantNomme(QStringView nom) {
    for (const MenuDeroulant& menu : MenusDeroulants())
        if (nom == QStringView(menu.nom)) return &menu;
    return nullptr;
}

const MenuDeroulant* MenuDeroulantOnglet(int onglet) {
    if (onglet < 0) return nullptr;
    for (const MenuDeroulant& menu : MenusDeroulants())
        if (menu.onglet == onglet) return &menu;
    return nullptr;
}

namespace {

std::optional<CommandeBarre>& Boite() {
    static std::optional<CommandeBarre> commande;
    return commande;
}

} // namespace

CommandeBarre OuvrirMenu(const MenuDeroulant& menu) {
    return {&menu, true, menu.hauteur};
}

CommandeBarre OuvrirMenuSeul(const MenuDeroulant& menu) {
    return {&menu, true, menu.hauteurSeule};
}

CommandeBarre FermerMenu(const MenuDeroulant& menu) {
    return {&menu, false, 0};
}

void DemanderBarre(const CommandeBarre& commande) {
    Boite() = commande;
}

const std::optional<CommandeBarre>& CommandeBarreDemandee() {
    return Boite();
}

void OublierCommandeBarre() {
    Boite().reset();
}

PasRoulement PasDeroulement(int hauteur, int cible) {
    PasRoulement pas{hauteur + 350, false, false};
    if (pas.hauteur > cible - 175) {
        pas.hauteur = cible;
        pas.fini = true;
    }
    return pas;
}

PasRoulement PasEnroulement(int hauteur) {
    PasRoulement pas{hauteur, false, false};
    if (pas.hauteur >= 300) pas.hauteur -= 300;
    if (pas.hauteur < 300) {
        pas.fini = true;
        pas.decharger = true;
    }
    return pas;
}

} // namespace habillage
