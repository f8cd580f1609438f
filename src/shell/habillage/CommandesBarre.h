#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <vector>

namespace habillage {

// One window that rolls down and up under the tool bar: everything the mailbox, the tabs, the
// window itself and the start-up know of it. Adding a menu is its window class and one row of
// `MenusDeroulants()`.
struct MenuDeroulant {
    const char16_t* nom;   // registry name: the name of its window class
    const char16_t* titre; // window title
    int largeur;           // twips
    int hauteur;           // twips, the height an opening rolls it down to
    // The tab that rolls it down (-1 none) and its Left under that tab, in twips.
    int onglet = -1;
    int left = 0;
    // Loaded hidden at start-up, so that its tab answers at once.
    bool precharge = false;
    // The message window shown alone, on the command line: another height (0: never alone).
    int hauteurSeule = 0;

    QString Nom() const { return QString::fromUtf16(nom); }
};
std::span<const MenuDeroulant> MenusDeroulants();
// The row of that registry name, or of that tab; nullptr when there is none.
const MenuDeroulant* MenuDeroulantNomme(QStringView nom);
const MenuDeroulant* MenuDeroulantOnglet(int onglet);

// What the tool bar's menu timer is asked to do: roll a menu window down to a height, or up.
struct CommandeBarre {
    const MenuDeroulant* menu = nullptr;
    bool ouverture = false;
    int hauteurCible = 0; // twips, for an opening

    bool operator==(const CommandeBarre&) const = default;
};
CommandeBarre OuvrirMenu(const MenuDeroulant& menu);
// The message window shown alone, on the command line, at its row's own height.
CommandeBarre OuvrirMenuSeul(const MenuDeroulant& menu);
CommandeBarre FermerMenu(const MenuDeroulant& menu);

// The tool bar's mailbox, read by the menu timer at every tick: the last command asked for each
// window, kept until its roll ends. A newer command replaces only the same window's: a menu that
// asks to roll up after a wait (a modal window, a message) leaves alone the menu another tab rolled
// down meanwhile. One tab's menu rolls down at a time: a tab's opening ends the other tabs'
// openings, whose windows the bar has just hidden; their roll-ups still run, hidden.
void DemanderBarre(const CommandeBarre& commande);
// The command asked last that is not done yet; none when the bar is idle.
std::optional<CommandeBarre> CommandeBarreDemandee();
// That window's command not done yet, if any.
std::optional<CommandeBarre> CommandeBarreDe(const MenuDeroulant& menu);
// Every command not done yet, in the order asked.
std::vector<CommandeBarre> CommandesBarreDemandees();
// The window's roll is over: its command goes.
void OublierCommandeBarre(const MenuDeroulant& menu);
// Every command goes.
void OublierCommandeBarre();

// One roll-down step from `hauteur` towards `cible` (twips); `fini` when the roll is over and the
// mailbox must be emptied.
struct PasRoulement {
    int hauteur = 0;
    bool fini = false;
    bool decharger = false; // roll-up over: the window is unloaded
};
PasRoulement PasDeroulement(int hauteur, int cible);
PasRoulement PasEnroulement(int hauteur);

} // namespace habillage
