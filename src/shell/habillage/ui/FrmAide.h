#pragma once

#include "FenetreMenu.h"
#include "foundation/Interaction.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <functional>
namespace fondation {
class Messages;
}
class QLabel;
class QWidget;

namespace habillage_ui {

// What the help panel's items run on the code it explains: the shell hands over its table and
// graph editors and the graph preview; an item whose action is empty is never shown.
struct ReconstitutionsAide {
    std::function<void(const QString& code)> tableau;
    std::function<void(const QString& code)> graphique;
    std::function<void(const QString& code)> apercuGraphique = {};
};

// How a caller shows the message window (or the help panel).
struct OuvertureAide {
    // The window that asked: the panel points at its help picture (the middle of its screen when
    // it has none).
    QWidget* proprietaire = nullptr;
    // The three lines; an empty first line keeps the help panel's own texts.
    QString ligne1, ligne2, ligne3;
    // The error look (a red title), the help look beside the owner's help picture, or a message
    // shown alone in the middle of the screen.
    fondation::Messages::Style style = fondation::Messages::Style::Erreur;
    // The code the generator explains: its kind's items show, and open it in the table or graph
    // editor or the graph preview.
    fondation::CodeExplique explique = {};
};

// The help panel, which is also the program's message window: three lines of text, the user
// guide, and a pointer aimed at the help picture of the window that asked.
class FrmAide : public FenetreMenu {
    Q_OBJECT
public:
    // `seule`: the program runs from the command line, without the tool bar: the panel stands
    // in the middle of the screen, a little lower, and rolls open to its own height.
    explicit FrmAide(ReconstitutionsAide reconstitutions = {}, bool seule = false, QWidget* parent = nullptr);

    using Ouverture = OuvertureAide;
    // The texts shown and the place beside the owner, before the window is shown.
    void Preparer(OuvertureAide ouverture);

    void OuvrirGuideUtilisateur();
    // The table rebuild: the code's model is found in (or added to) the table library and the
    // table editor opened on it.
    void ReconstituerTableau();
    // The graph rebuild: the code becomes a model of the graph editor, opened on it.
    void ReconstituerGraphique();
    // The graph of the code drawn with the current case's values, in the preview window; the
    // panel stays.
    void VoirGraphique();

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    struct Disposition;
    // The text lines one under the other, every line whole, and the items below them.
    void DisposerTextes();
    // The panel goes, then the editor opens on the code it held.
    void Reconstituer(const std::function<void(const QString& code)>& reconstitution);

    QWidget* FrameAide;
    QLabel* ImagePointe;
    QLabel* lblTitreAide;
    QLabel* lblAide1;
    QLabel* lblAide2;
    QLabel* lblAideGene;
    QLabel* ImageAideGene;
    QLabel* lblRecupTab;
    QLabel* ImageRecupTab;
    QLabel* lblVoirGraph;
    QLabel* ImageVoirGraph;
    QLabel* lblVoirMdlGraph;
    QLabel* ImageVoirMdlGraph;
    QLabel* lblFermerAide;
    QLabel* ImageFermerAide;

    // The items' labels and pictures with their tops in the table, in pixels.
    QList<QPair<QLabel*, int>> placesElements_;
    ReconstitutionsAide reconstitutions_;
    bool seule_ = false;
    // Three lines of a message rather than the panel's own texts: its closing item has the
    // keyboard first, so that Return closes it.
    bool message_ = false;
    // The code the generator explains, for the rebuilds.
    QString code_;
    // The window that asked, which the guide's keyboard goes back to.
    QPointer<QWidget> proprietaire_;
    // How far the graph model's item and FERMER move from their places, in pixels: the model's
    // item up to the first place when it is alone, FERMER down under two graph items.
    int decalageMdlGraph_ = 0;
    int decalageFermer_ = 0;
};

// Shows the message window, owned by `proprietaire`, and returns once the user has closed it. An
// empty first line keeps the help panel's own texts.
// Messages reach it through `MessagesFenetre` (MessagesFenetre.h), never by a window's own call,
// so that a test's recorder sees them.
void AfficherBulle(QWidget* proprietaire, const QString& ligne1, const QString& ligne2, const QString& ligne3,
                   fondation::Messages::Style style);
// The same, with everything the panel is opened with (the code it explains among it).
void AfficherBulle(OuvertureAide ouverture);
// The help panel with its own texts, beside the help picture of `proprietaire`.
void OuvrirPanneauAide(QWidget* proprietaire);

// Opens an address (a local file or a web page) through the desktop's launcher and returns at
// once. Should the launcher not start, or end in failure, tells it (`titre`, then `echec`: what
// could not be opened) with the address, where the user may open it by hand: through `messages`
// while `fenetre` is there (they outlive it), in the message window once it has gone.
void OuvrirAdresseOuLIndiquer(QWidget* fenetre, fondation::Messages& messages, const QString& adresse,
                              const QString& titre, const QString& echec);
// The user guide: RepGuide's "index.htm"; a message when no guide is installed nor addressed.
void OuvrirGuide(QWidget* proprietaire);
// The message that tells no guide is installed nor addressed (RepGuide is empty): the guide's
// pages have no address, which the launcher would read as a web site's name.
void IndiquerGuideNonDisponible(fondation::Messages& messages);

} // namespace habillage_ui
