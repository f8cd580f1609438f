#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <span>

// The tool bar's command mailbox: one word at a time, read by the menu timer at every tick. Tabs,
// menu windows, the message window and the generator write to it; the timer empties it when a
// roll ends.
QString& MotCommandeBarre();
void EcrireCommandeBarre(const QString& mot);

// One window that rolls down and up under the tool bar: everything the mailbox, the tabs, the
// window itself and the start-up know of it. Adding a menu is its window class and one row of
// `MenusDeroulants()`.
struct MenuDeroulant {
    const char16_t* nom;   // registry name: the name of its window class
    const char16_t* titre; // window title
    int largeur;           // twips
    const char16_t* motOuverture;
    int hauteur; // twips, the height the opening word rolls it down to
    const char16_t* motFermeture;
    // The tab that rolls it down (-1 none) and its Left under that tab, in twips.
    int onglet = -1;
    int left = 0;
    // Loaded hidden at start-up, so that its tab answers at once.
    bool precharge = false;
    // The message window shown alone, on the command line: another opening word and height.
    const char16_t* motOuvertureSeule = nullptr;
    int hauteurSeule = 0;

    QString Nom() const { return QString::fromUtf16(nom); }
};
std::span<const MenuDeroulant> MenusDeroulants();
// The row of that registry name, or of that tab; nullptr when there is none.
const MenuDeroulant* MenuDeroulantNomme(QStringView nom);
const MenuDeroulant* MenuDeroulantOnglet(int onglet);

struct CommandeBarre {
    const MenuDeroulant* menu = nullptr;
    bool ouverture = false;
    int hauteurCible = 0; // twips, for an opening word
};
// The command a word names (read in upper case); nothing for an empty or unknown word.
std::optional<CommandeBarre> LireCommandeBarre(const QString& mot);

// One roll-down step from `hauteur` towards `cible` (twips); `fini` when the roll is over and the
// mailbox must be emptied.
struct PasRoulement {
    int hauteur = 0;
    bool fini = false;
    bool decharger = false; // roll-up over: the window is unloaded
};
PasRoulement PasDeroulement(int hauteur, int cible);
PasRoulement PasEnroulement(int hauteur);
