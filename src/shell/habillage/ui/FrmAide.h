#pragma once

#include "FenetreMenu.h"

#include <functional>

class Messages;
class QLabel;
class QWidget;

// The help panel, which is also the program's message window: three lines of text, the user
// guide, and a pointer aimed at the help picture of the window that asked.
class FrmAide : public FenetreMenu {
    Q_OBJECT
public:
    explicit FrmAide(QWidget* parent = nullptr);

    QWidget* FrameAide;
    QLabel* ImagePointe;
    QLabel* lblTitreAide;
    QLabel* lblAide1;
    QLabel* lblAide2;
    QLabel* lblAideGene;
    QLabel* ImageAideGene;
    QLabel* lblRecupTab;
    QLabel* ImageRecupTab;
    QLabel* lblVoirMdlGraph;
    QLabel* ImageVoirMdlGraph;
    QLabel* lblFermerAide;
    QLabel* ImageFermerAide;
    // The code the generator explains, for the table rebuild.
    QString Tag;

    void OuvrirGuideUtilisateur();
    // The table rebuild: `Tag`'s model is found in (or added to) the table library and the table
    // editor opened on it.
    void ReconstituerTableau();
    // The graph rebuild: `Tag` becomes a model of the graph editor, opened on it.
    void ReconstituerGraphique();
    // What the rebuild runs, handed over by the shell, which has the graph editor.
    static std::function<void(const QString& code)>& ReconstitutionGraphique();
    // What the table rebuild runs, handed over by the shell, which has the table editor.
    static std::function<void(const QString& code)>& ReconstitutionTableau();

private:
    // The panel goes, then the editor opens on the code it held.
    void Reconstituer(const std::function<void(const QString& code)>& reconstitution);
};

// Shows the message window, owned by `proprietaire`, and returns once the user has closed it. An
// empty first line keeps the help panel's own texts; an empty style gives the error look.
// Messages reach it through `MessagesFenetre` (MessagesFenetre.h), never by a window's own call,
// so that a test's recorder sees them.
void AfficherBulle(QWidget* proprietaire, const QString& ligne1, const QString& ligne2, const QString& ligne3,
                   const QString& style);
// The help panel with its own texts, beside the help picture of `proprietaire`.
void OuvrirPanneauAide(QWidget* proprietaire);

// Opens an address (a local file or a web page) through the desktop; false when it cannot.
bool OuvrirAdresse(const QString& adresse);
// The user guide: RepGuide's "index.htm"; a message when no guide is installed nor addressed.
void OuvrirGuide(QWidget* proprietaire);
