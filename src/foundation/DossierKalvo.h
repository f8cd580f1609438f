#pragma once

#include <QString>

namespace fondation {

class Messages;
struct EtatFondation;

enum class ResultatParamKalvo {
    Lu,
    // Kalvo's "ParamLog" folder is missing: the program is not installed under Kalvo's folder
    // and must end once the user has read the message.
    DossierAbsent,
    // The file is there but cannot be read: reported to the user, then read as a missing file.
    ErreurLecture,
};

// Reads "ParamLog/Kalvo.par" under RepKalvo into Organismes and NumOrganisme. The file is only
// read: a missing file leaves the organisations empty, a short one reads as if zero-filled.
ResultatParamKalvo LireParamKalvo(Messages& messages);

// The path of Kalvo's parameter file, or of where it should be.
QString CheminParamKalvo();

// Checks the current case (entry 0 of the selection): a case whose identity file is gone
// loses its name, a folder that is gone is emptied; when both remain, record 1 of the identity
// file is read into InfoDossier. False only when that file could not be read (reported).
bool LireEnregistrementDossier(Messages& messages);
bool LireEnregistrementDossier(EtatFondation& etat, Messages& messages);

// Takes the current case from word 2 of the command line ("#zqv#" standing for a blank), then
// reads its identity record. A path that is not a case folder (a folder holding its identity
// file) leaves the current case as it was: told, and false.
bool DossierDepuisLigneCommande(Messages& messages);

// Where a path that Kalvo wrote in its files (or Quiltar in its options file on Windows) lies
// here. "\" is read as "/" and a drive letter is dropped, as for every path read from a file:
// C:\Kalvo\Dossiers\ is /Kalvo/Dossiers/. Such a Windows path that names nothing here is looked
// for under Kalvo's folder `repKalvo` (the current folder when empty) by its trailing folders and
// name, the longest first, their case aside: a Kalvo folder copied from C:\Kalvo\, or the demo
// installation moved elsewhere, finds C:\Kalvo\Quiltar\Images\logo.png in its own
// Quiltar/Images/. Otherwise the path as read; a path of this system is taken as it is.
QString CheminKalvo(const QString& chemin, const QString& repKalvo);

// The folder of case k of the selection, ending with "/"; empty when there is no such case.
QString CheminDossierSelection(int k);
QString CheminDossierSelection(const EtatFondation& etat, int k);

} // namespace fondation
