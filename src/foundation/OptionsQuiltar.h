#pragma once

#include <QString>

namespace fondation {

class Messages;
struct EtatFondation;

// The options file: 45 records of 128 bytes, one option each.
inline constexpr int NbEnregistrementsOptions = 45;
inline constexpr int TailleEnregistrementOptions = 128;
// A text record holds a 16-bit length and at most this many characters.
inline constexpr int LongueurMaxTexteOption = 126;

QString CheminOptions();

// Creates RepQuiltar when it is missing, reads the options file into the option globals (an
// empty one is created when there is none), then sets StyleInfoBulle to 1. False when the
// folder or the file cannot be made or read: the user is told which file and why, and the file
// is then never written during the run.
bool LireOptions(Messages& messages);
// Writes the 45 records from the option globals, atomically: a failed write leaves the old file
// whole. Nothing is written when the file already holds them, nor over a file that could not be
// read (the user is told when a change is lost). A text that its record cannot hold is stored
// empty and the user is told.
bool EcrireOptions(Messages& messages);

// What keeps the options file from holding a text ("plus de 126 caractères", or the characters
// that Windows-1252 has no place for, which would come back as "?"). Empty when it can hold it.
QString TexteOptionNonEnregistrable(const QString& texte);
// Tells the user when case k of the selection, just chosen, cannot be kept in the options file:
// it serves for this session and will be missing at the next start. True when it can be kept.
bool DossierMemorisable(const EtatFondation& etat, int k, Messages& messages);

// What the options menu shows of the options.
struct EtatMenuOptions {
    bool InsertionALaLigne = false; // OptionInsert(0) selected
    int AfficherPopup = 0;          // CheckAffPopup: 1 ticked
};
EtatMenuOptions EtatOptionsMenu();

// The start-up window's check box, or CheckAffPopup: ticked (1) shows the start-up window.
void MemoriserAffichagePopup(int valeurCase);
bool PopupDemarrageAAfficher();
// The check box "Conversion DOC avec OpenOffice" of the editor choice.
void MemoriserConversionOpenOffice(int valeurCase);
int OptionConversionOpenOffice();

} // namespace fondation
