#pragma once

#include <QString>
#include <QStringList>

namespace fondation {

// The program's command line: the words after the program's name, as one text.
void DefinirLigneCommande(const QString& ligne);
// The same from the arguments the system passed: each stays one word as it was given, quotes
// and all.
void DefinirArgumentsProgramme(const QStringList& arguments);
const QString& LigneCommande();
// Joins the program's arguments into one command line; a word holding blanks (or an empty
// word) is put between double quotes so that it stays one word.
QString LigneCommandeDepuisArguments(const QStringList& arguments);

// Words of a command line: blanks separate them, a double quote opens a word that only the next
// double quote ends, quotes are never part of a word.
int NombreArguments(const QString& ligne);
// Word n (from 1) without its quotes; "" when there is no such word.
QString ArgumentLigneCommande(const QString& ligne, int n);
// The same two over the program's own command line (its words as defined above).
int NombreArguments();
QString ArgumentLigneCommande(int n);

} // namespace fondation
