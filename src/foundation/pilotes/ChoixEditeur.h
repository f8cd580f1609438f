#pragma once

#include "PiloteTraitementTexte.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace fondation {
class Messages;
}
namespace fondation {
class Progression;
}
namespace fondation {
struct OptionsEditeurSvg;
}

namespace pilotes {

// The lower-case file name of the options' `CheminEditeur`, without its folder and with or
// without its trailing separator; empty when no word processor is linked.
QString NomExeEditeur(const fondation::OptionsEditeurSvg& options);
// The driver an executable name selects: "winword.exe" Word, "wordpro.exe" Word Pro,
// "soffice", "soffice.bin", "libreoffice" and "soffice.exe" OpenOffice, in any case.
Editeur EditeurDepuisNomExe(const QString& nomExe);
// The word processor the options link: every caller of the drivers decides through this one
// function (the drivers' own `PilotesTraitementTexte::EditeurLie`).
Editeur EditeurLie(const fondation::OptionsEditeurSvg& options);

// No word processor is linked: the message says so, then what to do from where the user stands.
inline const QString AucunEditeurLie =
    QStringLiteral("Aucun traitement de texte n'est actuellement lié à Quiltar !");
inline const QString ChoisirEditeur =
    QStringLiteral("Sélectionnez un traitement de texte dans \"PROPRIETES\" -> \"AUTRE CHOIX\".");
inline const QString ChoisirEditeurPuisCreer = QStringLiteral(
    "Sélectionnez un traitement de texte dans \"PROPRIETES\" -> \"AUTRE CHOIX\" puis cliquez à "
    "nouveau sur \"CREER DOC\".");
inline const QString ChoisirEditeurPuisNouveau = QStringLiteral(
    "Sélectionnez un traitement de texte dans \"PROPRIETES\" -> \"AUTRE CHOIX\" puis cliquez à "
    "nouveau sur \"DOCUMENT\" -> \"NOUVEAU\".");
inline const QString ChoisirEditeurPuisOuvrir =
    QStringLiteral("Sélectionnez un traitement de texte dans \"PROPRIETES\" puis cliquez à "
                   "nouveau sur \"DOCUMENT\" -> \"OUVRIR\".");
// The message window in the error look, with one of the advices above.
void SignalerAucunEditeur(fondation::Messages& messages, const QString& conseil);

// A window that shows the linked word processor's name in its label `lblEditeur`.
class FenetreEditeur {
public:
    virtual ~FenetreEditeur() = default;
    virtual void AfficherNomEditeur(const QString& nom) = 0;
};

// The name shown for an executable: "Aucun" for none, the three known word processors by their
// names, any other by its file name without extension, capitalised.
QString NomEditeurAffiche(const QString& chemin);
// The options' `CheminEditeur` becomes the trimmed path and the window shows its name.
void AfficherEditeur(fondation::OptionsEditeurSvg& options, const QString& chemin, FenetreEditeur& fenetre);
// Before work that needs a word processor: with none linked in `options`, the editor choice opens
// (`ouvrirChoixEditeur`); otherwise the linked one gets its trailing separator and is shown.
void VerifierEditeur(fondation::OptionsEditeurSvg& options, FenetreEditeur& fenetre,
                     const std::function<void()>& ouvrirChoixEditeur);
// Records the user's choice into `options`: a warning when it is empty (which unlinks the word
// processor), the options written by `enregistrer` (the program's options file), the name shown.
void ValiderEditeur(fondation::OptionsEditeurSvg& options, const QString& chemin, FenetreEditeur& fenetre,
                    fondation::Messages& messages, const std::function<void()>& enregistrer);

// Index of each word processor in the editor choice (and in the found paths).
inline constexpr int IndexWord = 0;
inline constexpr int IndexWordPro = 1;
inline constexpr int IndexOpenOffice = 2;
// The executables the search looks for, in the order of the editor choice's buttons.
const std::array<QString, 3>& NomsExecutablesCherches();
// The paths found by the last search (empty when not found); kept until the next search.
std::array<QString, 3>& CheminsEditeursTrouves();

// The full path of the first file named `nom` (in any case) that a breadth-first search from
// `racine` finds: hidden folders and the system's virtual file systems are skipped, links to
// folders are not followed. The gauge advances once per folder visited, and the search stops
// when the user asks for it. Empty when stopped or not found.
QString ChercherExecutable(const QString& nom, fondation::Progression& jauge, fondation::Messages& messages,
                           const QString& racine = QStringLiteral("/"));

// What the editor choice shows.
struct EtatChoixEditeur {
    std::array<bool, 3> optionActive{};
    std::array<bool, 3> optionSelectionnee{};
    bool conversionActive = false; // checkOptimisationOOo enabled
    int conversion = 0;            // checkOptimisationOOo value
    QString lblPathEditeur;
};
// Searches the three word processors one after the other, each with its gauge, and prepares the
// editor choice from what `options` link and convert.
EtatChoixEditeur DetecterEditeurs(const fondation::OptionsEditeurSvg& options, fondation::Progression& jauge,
                                  fondation::Messages& messages, const QString& racine = QStringLiteral("/"));
// The buttons selected for a path: those whose found path equals it, a trailing separator aside.
std::array<bool, 3> CocherEditeur(const QString& chemin);
// The found path of the first selected button, trimmed; nothing when none is selected.
std::optional<QString> AfficherCheminEditeurChoisi(const std::array<bool, 3>& selection);
// What a pick of "Chercher" puts in the path: the trimmed name; nothing when cancelled.
std::optional<QString> CheminEditeurParcouru(const QString& nomChoisi);

} // namespace pilotes
