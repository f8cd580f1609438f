#pragma once

#include "ModeleTableau.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace fondation {
class Messages;
}
namespace fondation {
class Questions;
}

namespace modeles_tableaux {

// The table-model library "tableaux.txt": Windows-1252 text, three lines per model (the heading
// "[name][folder][sub-folder]", the code "#zqv(" code ")#", an empty line), models in order.

// An entry of a library that could not be read as a model: kept as it stood so that the next
// save of that library writes it back at its place.
struct EntreeIllisible {
    // Models read before it: it is written back after that many models.
    int apres = 0;
    // The heading line and, when one followed, the line that should have been its code.
    QStringList lignes;
};

// State of the library file.
struct EtatBibliothequeTableaux {
    // The library the table editor works on.
    QString CheminFichierTableaux;
    // Ticks of the editor's timed save since its last save.
    int CompteurSauvegarde = 0;
    // Set while a library is being written, so that the timed save never starts in the middle.
    bool SauvegardeEnCours = false;
    // The library last read into the models, and the entries of it that could not be read.
    QString CheminLu;
    std::vector<EntreeIllisible> EntreesIllisibles;
    // Set when CheminLu was there but could not be read: it is then never replaced.
    bool LectureImpossible = false;
    // CheminLu as read or last written: a save finds by it what another editor (another session
    // on a shared folder, a transfer) changed in the file meanwhile, and keeps it.
    QByteArray ContenuLu;
    // Set by a save that took in models changed elsewhere, or removed models removed elsewhere:
    // the editor shows its tree again. The numbers removed, each as the models stood then.
    bool ModelesRepris = false;
    std::vector<int> RetiresAilleurs;
};

EtatBibliothequeTableaux& BibliothequeTableaux();

// The library of the program's folder, or in full access the one of its folder "PDE", the
// names found whatever their case.
QString CheminFichierTableaux(const QString& repQuiltar, bool pde = false);
// The editor's library: in full access the user is asked "Gérer les tableaux du PDE Cerfa ?".
QString ChoisirCheminFichierTableaux(const QString& repQuiltar, bool accesTotal,
                                     fondation::Questions& questions);

struct LectureTableaux {
    // Models read.
    int modeles = 0;
    // Entries skipped (reported, kept as they stood); false when some were, or when the file
    // could not be read.
    int illisibles = 0;
    bool complet = true;
};

// Replaces the models by those of the library `chemin`; `avecLignes` false reads only the type
// prefix and the header of each code (NbLignes 0). An entry whose heading has no proper code line,
// or whose code is refused, is reported once, skipped and kept in `etat`; the entries after it
// are read. A missing or empty file gives no models.
LectureTableaux LireFichierTableaux(const QString& chemin, bool avecLignes, fondation::Messages& messages,
                                    EtatModelesTableaux& modeles, EtatBibliothequeTableaux& etat);

// Rewrites the library `chemin` whole from the models, through a temporary file renamed over the
// old one; entries kept unread from that same library go back at their place. When `chemin` is
// the library last read and another editor changed it since, the models it added or changed are
// kept (appended to the models) and those it removed that were not changed here are removed
// here too; the user is told (`ModelesRepris`). `silencieux` false
// lets the code builder report models not fully defined; such a model is written whole all the
// same. False, reported, when the file could not be written (the old one is then whole).
bool EcrireFichierTableaux(const QString& chemin, bool silencieux, fondation::Messages& messages,
                           EtatModelesTableaux& modeles, EtatBibliothequeTableaux& etat);

// Shows or hides the editor's saving picture.
using ImageSauvegarde = std::function<void(bool visible)>;

// The editor's save command: its library, not silent.
bool SauvegarderTableaux(fondation::Messages& messages, EtatModelesTableaux& modeles,
                         EtatBibliothequeTableaux& etat, const ImageSauvegarde& image = {});

// One tick of the timed save (one a minute): on the tick that reaches `tempsSauvegarde` minutes
// the editor's library is written silently and the count starts again. A tick that comes while
// another save runs, or `retenue` (a dialog over the editor works on a model), only counts: the
// save then falls due, written by `SauvegardeDue` once nothing holds it, or by the next tick. True
// when it wrote the library.
bool SauvegardeAutomatique(int tempsSauvegarde, fondation::Messages& messages, EtatModelesTableaux& modeles,
                           EtatBibliothequeTableaux& etat, const ImageSauvegarde& image = {},
                           bool retenue = false);
// The timed save fallen due (its ticks reached `tempsSauvegarde` minutes, 0 is off): written as
// its tick writes it. Nothing while another save runs. True when it wrote the library.
bool SauvegardeDue(int tempsSauvegarde, fondation::Messages& messages, EtatModelesTableaux& modeles,
                   EtatBibliothequeTableaux& etat, const ImageSauvegarde& image = {});

// Appends model `numero` to the library `destination` (created when missing), in the folder
// "Copies - Ajouts" when `dossierCopies`. The models are not changed.
bool CopierTableauDansFichier(const QString& destination, int numero, bool dossierCopies,
                              fondation::Messages& messages, EtatModelesTableaux& modeles,
                              EtatBibliothequeTableaux& etat);

// Removes model `numero` (as the caller listed the library) from the library `chemin`: the
// library is read whole, the model taken out and the library rewritten; the user is told.
bool SupprimerTableauDuFichier(int numero, const QString& chemin, fondation::Messages& messages,
                               EtatModelesTableaux& modeles, EtatBibliothequeTableaux& etat);

// Takes model `numero` out of the models; entries kept unread after it move with it.
void RetirerTableau(int numero, EtatModelesTableaux& modeles, EtatBibliothequeTableaux& etat);

// True when a table code found in a document (as written between "#zqv(" and ")#") can become a
// model of the editor's library: the reader takes it whole, every row and cell in its brackets,
// its header's omitted parts read as their defaults.
bool TableauLisible(const QString& code);

// Appends such a code to the editor's library, as "Tableau récupéré depuis un modèle de
// document" in the folder "Récupéré": as it stands when the library writes it back so, else in
// the editor's own form of it, so that the library holds nothing its reader does not take. A code
// that is not `TableauLisible` is not added (reported).
bool AjouterTableauRecupere(const QString& code, fondation::Messages& messages,
                            EtatBibliothequeTableaux& etat);

struct TableauRetrouve {
    // The number of the model in the editor's library, 0 when there is nothing to open.
    int numero = 0;
    // True when the code was not there and has just been appended.
    bool recupere = false;
};

// The model of the editor's library whose code is `code` letter for letter, or the form in which
// the library keeps it; when there is none the user may have it appended. A code that is not
// `TableauLisible` is told at once, and nothing is asked. The caller opens the editor on the model found.
TableauRetrouve RetrouverTableauDansBibliotheque(const QString& code, const QString& repQuiltar,
                                                 fondation::Messages& messages,
                                                 fondation::Questions& questions,
                                                 EtatBibliothequeTableaux& etat);

} // namespace modeles_tableaux
