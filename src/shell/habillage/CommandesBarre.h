#pragma once

#include <QString>
#include <optional>

// The tool bar's command mailbox: one word at a time, read by the menu timer at every tick. Tabs,
// menu windows, the message window and the generator write to it; the timer empties it when a
// roll ends.
QString& MotCommandeBarre();
void EcrireCommandeBarre(const QString& mot);

// The windows that roll down and up under the tool bar.
enum class FenetreDeroulante {
    FrmDocument,
    frmInsertion,
    FrmGenerer,
    FrmMajDocRes,
    FrmOutils,
    Frmoptions,
    FrmAide
};

struct CommandeBarre {
    FenetreDeroulante fenetre;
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
