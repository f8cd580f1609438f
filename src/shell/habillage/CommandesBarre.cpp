#include "CommandesBarre.h"

#include <array>

QString& MotCommandeBarre() {
    static QString mot;
    return mot;
}

void EcrireCommandeBarre(const QString& mot) {
    MotCommandeBarre() = mot;
}

std::span<const MenuDeroulant> MenusDeroulants() {
    // The tabs' menus in tab order, then the help panel, which is also the message window.
    static constexpr std::array<MenuDeroulant, 7> menus{{
        {u"FrmDocument", u"Document", 1845, u"OPENDOC", 2580, u"CLOSEDOC", 0, 210, true},
        {u"frmInsertion", u"Insertion", 3300, u"OPENINS", 2830, u"CLOSEINS", 1, 2050, true},
        {u"FrmGenerer", u"Création doc", 3300, u"OPENCREER", 1565, u"CLOSECREER", 2, 3700, false},
        {u"FrmMajDocRes", u"Mise à jour", 3300, u"OPENMAJ", 1515, u"CLOSEMAJ", 3, 5670, true},
        {u"FrmOutils", u"Outils", 3300, u"OPENOUTI", 1905, u"CLOSEOUTI", 4, 7480, true},
        {u"Frmoptions", u"Propriétés", 4200, u"OPENPROP", 4630, u"CLOSEPROP", 5, 8790, true},
        {u"FrmAide", u"Aide Quiltar", 6600, u"OPENAIDE", 3150, u"CLOSEAIDE", -1, 0, false, u"OPENKALVO",
         3915},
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

std::optional<CommandeBarre> LireCommandeBarre(const QString& mot) {
    const QString majuscules = mot.toUpper();
    if (majuscules.isEmpty()) return std::nullopt;
    for (const MenuDeroulant& menu : MenusDeroulants()) {
        if (majuscules == QStringView(menu.motOuverture)) return CommandeBarre{&menu, true, menu.hauteur};
        if (menu.motOuvertureSeule && majuscules == QStringView(menu.motOuvertureSeule))
            return CommandeBarre{&menu, true, menu.hauteurSeule};
        if (majuscules == QStringView(menu.motFermeture)) return CommandeBarre{&menu, false, 0};
    }
    return std::nullopt;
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
