/*
 * Holds the table of roll-down menus, the mailbox of pending roll commands and the arithmetic of
 * one roll step. Commands point at rows of the static table and are matched by address, so a copy
 * of a row would match no command. The mailbox is a function static shared by all callers, with no
 * lock of its own.
 */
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
    // The help row carries -1, so without this test a request for no tab would find it.
    if (onglet < 0) return nullptr;
    for (const MenuDeroulant& menu : MenusDeroulants())
        if (menu.onglet == onglet) return &menu;
    return nullptr;
}

namespace {

// One command a window at most, in the order asked.
std::vector<CommandeBarre>& Boite() {
    static std::vector<CommandeBarre> commandes;
    return commandes;
}

bool OuvertureDOnglet(const CommandeBarre& commande) {
    return commande.ouverture && commande.menu && commande.menu->onglet >= 0;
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
    std::vector<CommandeBarre>& boite = Boite();
    // With Document's opening waiting, asking for Insertion's opening drops it, while a waiting
    // roll-up of Document would stay. Asking for a roll-up replaces only the same window's
    // command.
    std::erase_if(boite, [&commande](const CommandeBarre& attente) {
        return attente.menu == commande.menu || (OuvertureDOnglet(commande) && OuvertureDOnglet(attente));
    });
    boite.push_back(commande);
}

std::optional<CommandeBarre> CommandeBarreDemandee() {
    if (Boite().empty()) return std::nullopt;
    return Boite().back();
}

std::optional<CommandeBarre> CommandeBarreDe(const MenuDeroulant& menu) {
    for (const CommandeBarre& commande : Boite())
        if (commande.menu == &menu) return commande;
    return std::nullopt;
}

std::vector<CommandeBarre> CommandesBarreDemandees() {
    return Boite();
}

void OublierCommandeBarre(const MenuDeroulant& menu) {
    std::erase_if(Boite(), [&menu](const CommandeBarre& commande) { return commande.menu == &menu; });
}

void OublierCommandeBarre() {
    Boite().clear();
}

PasRoulement PasDeroulement(int hauteur, int cible) {
    PasRoulement pas{hauteur + 350, false, false};
    // A step that ends less than 175 short of the target, or beyond it, snaps to it: towards 1515
    // the heights are 350, 700, 1050, then 1515, because 1400 exceeds 1340.
    if (pas.hauteur > cible - 175) {
        pas.hauteur = cible;
        pas.fini = true;
    }
    return pas;
}

PasRoulement PasEnroulement(int hauteur) {
    PasRoulement pas{hauteur, false, false};
    if (pas.hauteur >= 300) pas.hauteur -= 300;
    // The last height is not forced to zero: from 700 the steps give 400, then 100, where the roll
    // ends.
    if (pas.hauteur < 300) {
        pas.fini = true;
        pas.decharger = true;
    }
    return pas;
}

} // namespace habillage
