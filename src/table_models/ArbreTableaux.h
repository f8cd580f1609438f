#pragma once

#include "ModeleTableau.h"
#include "foundation/ArbreCles.h"

#include <QString>

namespace fondation {
class Messages;
}

namespace modeles_tableaux {

// The table editor's tree of its library: the root, a node per folder, a node per sub-folder under
// its folder and a node per model under its sub-folder or folder. A model's key carries its number
// in the library, so that a click on it gives the model.

inline const QString CleRacineTableaux = QStringLiteral("Racine");
inline const QString CleAucunTableau = QStringLiteral("tab0");
inline const QString GenreDossier = QStringLiteral("Doss");
inline const QString GenreSousDossier = QStringLiteral("ssDoss");

// "tab" followed by the model's number.
QString CleNoeudTableau(int numero);
// The folder's key, folder + "#Doss", and the sub-folder's, sub-folder + "#ssDoss##" + folder +
// "#Doss"; names as they are handed (the tree uses them trimmed).
QString CleNoeudDossier(const QString& dossier);
QString CleNoeudSousDossier(const QString& sousDossier, const QString& dossier);
// "tab2" for a comparison table, "tab1" otherwise.
QString ImageNoeudTableau(const ModeleTableau& modele);
// The model number of a model key ("tab" in any case, then digits only); 0 for the placeholder
// "tab0" and for any other key.
int NumeroDeCleTableau(const QString& cle);

// The tree's second node, the root's first child: what stands for the root when it is chosen.
QString SecondNoeudArbre(const fondation::ArbreCles& arbre);

// Adds a folder node (genre "Doss", under `parent` "Racine") or a sub-folder node (genre "ssDoss",
// under its folder's key) unless one already stands for it: a node of that image (any case) whose
// trimmed text is `nom` and, for a sub-folder, whose parent's trimmed text + "#Doss" is `parent`.
// False when the node was needed and the tree refused it (key taken, parent absent).
bool AjouterNoeudDossier(fondation::ArbreCles& arbre, const QString& nom, const QString& genre,
                         const QString& parent);

// The tree of models 1 to NbTableaux of `etat`, in library order; an empty library gives the root
// and the placeholder "Aucun enregistrement". A blank name becomes "Nouveau tableau" and a blank
// folder "Divers" in the model itself. A node that the tree refuses ends the building with a
// message; the nodes added before it stay.
fondation::ArbreCles ConstruireArbreTableaux(EtatModelesTableaux& etat, fondation::Messages& messages);

} // namespace modeles_tableaux
