#pragma once

#include <QString>

namespace fondation {

// Path helpers. Folder strings end with "/", and a folder and a name are joined by plain
// concatenation after `AjouterAntislash`.

// The path without blanks at either end, followed by "/" unless it already ends with one.
QString AjouterAntislash(const QString& chemin);
// The path as a file URL for the word processor.
QString CheminVersURL(const QString& chemin);

// A Windows path as read from a file or the command line: "\" becomes "/", a drive prefix goes.
QString CheminDepuisWindows(const QString& chemin);
// True for a bare file name: no separator, no drive, no "..". Names that come from models and
// codes must be bare before they are looked up inside a case folder.
bool EstNomSimple(const QString& nom);
// Why `nom`, typed as the name of a file in the folder a window shows, names no such file: a
// separator or ".." would reach another folder, a control character (a pasted line break) would end
// up in the name. `sujet` opens the sentence ("Le nouveau nom"). Empty when it names one.
QString RefusNomDansLeDossier(const QString& nom, const QString& sujet);
// The file that `choisi`, a save dialog's choice, is written as for a kind of file whose names end
// with `extension` (".pdf"): the choice itself when it ends so, in any case, else the choice with
// the extension after it, which the dialog did not ask about. Empty when the choice ends with a
// separator: it names a folder.
QString FichierAvecExtension(const QString& choisi, const QString& extension);

} // namespace fondation
