#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
namespace pilotes {
class FenetreEditeur;
}
namespace fondation {
class Messages;
}
namespace fondation {
class Progression;
}
namespace fondation {
class Questions;
}
namespace habillage_ui {
class comSkin;
}
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace programme_ui {

// How an opener hands the editor choice the window that shows the word processor's name: the
// window told the saved word processor's name (the create-document window, the open-or-export
// window); none for the windows that re-read the options when they are saved.
class OuvertureChoixEditeur {
public:
    OuvertureChoixEditeur(pilotes::FenetreEditeur* fenetre = nullptr);
    // The window while it is there: it may be closed while the disk is searched and the choice
    // waits for the user.
    pilotes::FenetreEditeur* Fenetre() const;

private:
    pilotes::FenetreEditeur* fenetre_ = nullptr;
    // A window that is a Qt object is reached through its guard, which sees its end.
    bool objet_ = false;
    QPointer<QObject> garde_;
};

// The editor choice: the word processors found on the disk, or any executable picked by hand,
// saved in the options.
class FrmChoixEditeur : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    // `racineRecherche`: where the search for word processors starts.
    FrmChoixEditeur(fondation::Messages& messages, fondation::Questions& questions,
                    fondation::Progression& jauge, const QString& racineRecherche = QStringLiteral("/"),
                    QWidget* parent = nullptr);

    using Ouverture = OuvertureChoixEditeur;
    void Preparer(OuvertureChoixEditeur ouverture);

    void CliquerOption(int index);
    void DefinirChemin(const QString& chemin);
    void Enregistrer();
    void Annuler();
    void ParcourirEditeur();
    void AfficherAide();
    void AfficherAstuce();

protected:
    // The skin's close asks first, as the window's own cross does.
    void FermerParLeSkin() override { Annuler(); }

private:
    QLabel* LabelTitre;
    std::array<QRadioButton*, 3> OptionEditeur{};
    QCheckBox* checkOptimisationOOo;
    QLabel* imgAstuce;
    QLabel* lblPathEditeur;
    QPushButton* cmdCherche;
    habillage_ui::comSkin* comAnnuler;
    habillage_ui::comSkin* comSvgPath;
    QLabel* PictureCroix;
    QLabel* PictureSvgPath;

    // Checks the buttons as `selection` says, none at all included.
    void CocherOptions(const std::array<bool, 3>& selection);

    fondation::Questions& questions_;
    QButtonGroup* groupeEditeurs_ = nullptr;
    OuvertureChoixEditeur ouverture_;
    // The word processor's path that "Enregistrer" saves.
    QString cheminEditeur_;
};

// The window that shows the saved word processor's name, named by the windows of the libraries
// below the shell ("ouvredoc" the create-document window, "ouvre" the open-or-export window): the
// window of that name when it is loaded, nullptr for the others, which re-read the options when
// they are saved.
pilotes::FenetreEditeur* FenetreSelonTag(const QString& tag);
// Saves the word processor's path in the options (`ValiderEditeur`), shows its name in `fenetre`
// when there is one, and tells the windows that the options changed.
void EnregistrerEditeur(const QString& chemin, pilotes::FenetreEditeur* fenetre,
                        fondation::Messages& messages);
// Before work that needs a word processor: the editor choice opens when none is linked
// (`VerifierEditeur` for a caller that has no window showing its name).
void VerifierEditeurLie(fondation::Messages& messages);

// Opens the editor choice modal; its search for word processors starts at `racineRecherche`.
void OuvrirChoixEditeur(OuvertureChoixEditeur ouverture, fondation::Messages& messages,
                        const QString& racineRecherche = QStringLiteral("/"));

} // namespace programme_ui
