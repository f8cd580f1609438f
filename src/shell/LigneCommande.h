#pragma once

namespace fondation {
class Messages;
}
namespace fondation {
class Questions;
}
namespace fondation {
class Progression;
}
namespace generateur {
struct ServicesGeneration;
}

#include <QString>
#include <functional>

namespace programme {

// Opens the window of a verb other than "INI" ("OUVRIR", "CREER", "CERFA", "GRAPH") once the case
// of word 2 is read; the exit status.
using FenetreVerbe = std::function<int(const QString& verbe)>;

// True for the verbs that open a window ("OUVRIR", "CREER", "CERFA", "GRAPH"), in any case.
bool VerbeAvecFenetre(const QString& verbe);

// Runs the mode named by the first word of the command line; the exit status of the program:
// 0 when the work was done (for "INI": the result was written). The windows are given only where
// a display shows them: the window of a verb, and the editor choice that opening a result calls
// for when no word processor is linked. Without them nothing is opened.
int ExecuterLigneCommande(fondation::Messages& messages, fondation::Questions& questions,
                          fondation::Progression& progression, const generateur::ServicesGeneration& services,
                          const FenetreVerbe& fenetreVerbe = {},
                          const std::function<void()>& choixEditeur = {});

} // namespace programme
