#pragma once

#include "foundation/pilotes/PiloteTraitementTexte.h"
#include "graph_models/GestGraph.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace fondation {
class Messages;
}
namespace fondation {
class Questions;
}
namespace pilotes {
class PilotesTraitementTexte;
}
namespace pilotes {
class ConvertisseurDocuments;
}
namespace generateur {
struct ContexteGeneration;
}

namespace documents {

// The four kinds of entries the transfer window moves.
enum class OngletTransfert { Tableaux = 1, Graphiques = 2, ModelesDocument = 3, Documents = 4 };

// Export copies from the program's side to the chosen folder, import the other way.
enum class ModeTransfert { Ajout, Copie };

// The program's own folder of each kind; `dossierCas` empty when no case is current.
struct DossiersTransfert {
    QString repQuiltar;
    QString repModelGraph;
    QString repModlDocs;
    QString dossierCas;
};

// One row of a list: what it shows, and what the actions work on.
struct LigneTransfert {
    QString nom;
    QString type;
    // Tabs 3 and 4: the file's real name; the actions never rebuild it from the columns.
    QString fichier;
    // Tabs 1 and 2: the entry's number in its library, from 1.
    int numero = 0;
};

struct CotesTransfert {
    QString source;
    QString destination;
    // The user's side; the other is the program's own folder.
    QString choisi;
};

// The program's side of a tab (ending with "/"), empty when it has none (no current case).
QString CoteProgramme(OngletTransfert onglet, const DossiersTransfert& dossiers);
// Source and destination folders of a tab: the chosen folder on the mode's side.
CotesTransfert Cotes(OngletTransfert onglet, ModeTransfert mode, const QString& dossierChoisi,
                     const DossiersTransfert& dossiers);
// The library file of tabs 1 and 2 in a folder.
QString FichierBibliotheque(OngletTransfert onglet);

QString LibelleTypeGraphique(int type);
// By the file name's extension: "QVT", "RTF", "DOC", "LWP"; empty for any other.
QString LibelleTypeFichier(const QString& nom);

// A graph library as the editor reads it (`LireBibliothequeGraphiques`: its first 50 models at
// most). A file that is there but cannot be read gives nothing, told with `consequence` as the
// message's third line. Never writes.
std::optional<modeles_graphiques::LectureBibliothequeGraphiques>
LireGraphiquesTransfert(const QString& chemin, fondation::Messages& messages,
                        const QString& consequence = QString());

// The entries of one side's folder for a tab. Reads only.
QList<LigneTransfert> ListerCote(OngletTransfert onglet, const QString& dossier,
                                 fondation::Messages& messages);

// What the copy, delete and document actions need besides the folders.
struct ActionsTransfert {
    fondation::Messages& messages;
    fondation::Questions& questions;
    // Tab 1: copies are filed under "Copies - Ajouts".
    bool dossierCopies = true;
};

enum class ResultatCopie { Copie, Refuse, DossierAbsent };

// Copies the ticked rows (tabs 1 to 4) from the source to the destination side; one result per
// row, in order. The source's rows are those it was listed with.
std::vector<ResultatCopie> CopierLignes(OngletTransfert onglet, const CotesTransfert& cotes,
                                        const QList<LigneTransfert>& lignes, ActionsTransfert& actions);

// Deletes one destination row, after asking; true when something was deleted.
bool SupprimerLigne(OngletTransfert onglet, const QString& destination, const LigneTransfert& ligne,
                    ActionsTransfert& actions);
// Deletes every destination row, after asking.
bool SupprimerToutesLignes(OngletTransfert onglet, const QString& destination,
                           const QList<LigneTransfert>& lignes, ActionsTransfert& actions);

// Removes graph model `numero` from `dossier`'s library, rewritten whole through a temporary
// file, once its title is still `titre`; the only model leaves no library.
bool SupprimerEnregistrementGraphique(int numero, const QString& titre, const QString& dossier,
                                      fondation::Messages& messages);

// Renames a document of `dossier`; `nouveauNom` without an extension, the old one is kept.
// False, told, when refused.
bool RenommerDocument(const QString& dossier, const QString& fichier, const QString& nouveauNom,
                      fondation::Messages& messages);

// Converts a document to "rtf", "doc" or "lwp" beside it, asking first; an existing target is
// replaced only once the user agreed. True when the converted file was written.
bool ConvertirDocument(const QString& chemin, const QString& extension, fondation::Messages& messages,
                       fondation::Questions& questions, pilotes::ConvertisseurDocuments& convertisseur);

// "#ZQV ?": the driver chosen by the editor's path, none when no word processor is linked.
pilotes::Editeur EditeurDuChemin(const QString& cheminEditeur);
// Reads the selection through the linked word processor and explains its codes; false when no
// word processor is linked (told).
bool ExpliquerSelection(const QString& cheminEditeur, pilotes::PilotesTraitementTexte& pilotes,
                        generateur::ContexteGeneration& contexte);

} // namespace documents
