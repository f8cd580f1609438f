#pragma once

#include <QString>
#include <functional>
#include <memory>
namespace habillage_ui {
class MessagesFenetre;
}
namespace fondation {
class Messages;
}
namespace fondation {
class Questions;
}
namespace programme {
class ServicesProgramme;
}

namespace programme_ui {

class frmBarre;

// How the program was started: the tool bar, or a command-line verb whose windows show alone.
enum class Lancement { Barre, LigneCommande };

// Declares to the window registry the windows this version has, set for how the program runs.
void DeclarerFenetres(fondation::Messages& messages, fondation::Questions& questions,
                      Lancement lancement = Lancement::Barre);

// What runs started from windows need of the program: its subsystems (`programme` lives as long
// as the windows), the editor choice, the tool bar's mailbox.
void RelierFenetresGeneration(programme::ServicesProgramme& programme, fondation::Messages& messages);

// The previous-instance test: true when another Quiltar of this user runs (the lock is then not
// taken). The lock lives as long as the program.
bool AutreInstanceOuverte();

// The interactive start-up: the tool bar docked, the menus pre-loaded. Nothing when another
// instance runs: the user is told and the caller ends the program without writing the options.
// `barre` builds the hidden tool bar, once the splash has shown (or for the message alone).
enum class SuiteInteractive { Continuer, Terminer };
SuiteInteractive DemarrageInteractif(const std::function<frmBarre&()>& barre, fondation::Messages& messages);

// The master series tree, built under the splash; a catalogue that cannot be read is left out.
void ConstruireArbreSeriesMaitre();

// A graph code of a document model added to the graph library as a model named "Récupéré: …",
// then the graph editor opened on it, modal, to insert it; false when the library refused it.
bool ReconstituerGraphique(const QString& code, fondation::Messages& messages);
// The table editor opened on the model of the table library whose code is `code`, added to it when
// the user wants; false when nothing was opened.
bool ReconstituerTableau(const QString& code, fondation::Messages& messages, fondation::Questions& questions);

// The tool bar of a command-line run, which stays hidden: its timer rolls the message window, which
// it then owns. Built by `Construire` when a window is about to show (after the splash when there
// is one), once.
class BarreLigneCommande {
public:
    BarreLigneCommande(habillage_ui::MessagesFenetre& messages, fondation::Questions& questions);
    ~BarreLigneCommande();
    BarreLigneCommande(const BarreLigneCommande&) = delete;
    BarreLigneCommande& operator=(const BarreLigneCommande&) = delete;
    void Construire();
    // The tool bar once built, else nothing.
    frmBarre* Fenetre() const { return barre_.get(); }

private:
    habillage_ui::MessagesFenetre& messages_;
    fondation::Questions& questions_;
    std::unique_ptr<frmBarre> barre_;
};

// The window of a command-line verb ("OUVRIR", "CREER", "CERFA", "GRAPH"), modal; the exit status.
// `preparer` makes what the verb's windows need (the hidden tool bar), once the splash has shown.
int OuvrirFenetreVerbe(const QString& verbe, fondation::Messages& messages,
                       const std::function<void()>& preparer = {});

} // namespace programme_ui
