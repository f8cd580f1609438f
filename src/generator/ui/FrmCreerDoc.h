#pragma once

#include "GenerationFenetres.h"
#include "foundation/Interaction.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "shell/habillage/ui/FenetreHabillee.h"

#include <optional>
namespace habillage_ui {
class comSkin;
}
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace generateur_ui {

class ArbreDossiers;

// How an opener hands the create-document window what it is opened for.
struct OuvertureCreerDoc {
    // Forecast-study mode: the pages of the PDE Cerfa form offered in place of the model folders.
    bool pde = false;
};

// The create-document window: a model (or a page of the PDE Cerfa form), the result's folder,
// name and format, the linked word processor and the current case; "Créer doc." runs the creation
// and its bottom panel shows the run's progress.
class FrmCreerDoc : public habillage_ui::FenetreHabillee,
                    public FenetreCreationDocument,
                    public pilotes::FenetreEditeur,
                    public fondation::Progression {
    Q_OBJECT
public:
    // `questions`: the program's own (`QuestionsProgramme`) when none is given.
    explicit FrmCreerDoc(fondation::Messages& messages, fondation::Questions* questions = nullptr,
                         QWidget* parent = nullptr);

    using Ouverture = OuvertureCreerDoc;
    // Set up for one opener: a model of the user's choice, or the pages of the PDE form.
    void Preparer(OuvertureCreerDoc ouverture);

    // The extension of the format list's entry `index`; empty past its end.
    static QString ExtensionFormat(int index);
    // The model and result paths "Créer doc." would use; nothing when it refuses (told to the
    // user). Asks whether the company sheets go in a whole PDE of an individual farm.
    struct CheminsCreation {
        QString modele;
        QString resultat;
    };
    std::optional<CheminsCreation> PreparerCreation();
    void CreerDocument();
    void Annuler();

    void AfficherDossierKalvo(const QString& chemin) override;
    void DefinirDossierResultat(const QString& dossier) override;
    void AfficherNomEditeur(const QString& nom) override;

    void Demarrer(const QString& titre, int maximum) override;
    void Avancer(int valeur) override;
    bool Annulee() const override { return false; }
    void Terminer() override;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // The model listings.
    void ListerModelesDocument();
    // The model chosen in the list, empty when none; the name of the document to create.
    QString ModeleChoisi() const;
    QString NomDocCree() const;
    void AfficherModeleChoisi();
    // Forecast-study mode: the PDE frame in place of the model frame.
    void AfficherPDE();
    // The page list's choice: the result's name and the PDE model shown.
    void ChoisirPagePDE(int index);
    void AfficherModelePDE();
    void ChoisirFormat(bool conseiller);
    // The advice to prefer RTF, given for the format chosen.
    void ConseillerRtf();
    void AfficherNomDocCree();
    void ChoisirDossierKalvo();
    void ChangerEditeur();
    void AfficherAide();
    void ConstruireCoteModeles();
    void ConstruireCotePDE();
    void ConstruireCoteResultat();
    // The case, the word processor, the warning and the buttons.
    void ConstruireBas();
    // The bottom panel: the run's progress, and what the window is for.
    void ConstruirePanneau();
    void Connecter();
    void RemplirFormats();
    void DossierIndisponible(const QString& chemin, bool coteModeles);
    void AfficherCheminResultat(const QString& dossier);
    void Rafraichir();

    QLabel* LabelTitre;
    QLineEdit* txtBasInfo;
    QGroupBox* FrameDocMdl;
    QLabel* lblDocMdl;
    ArbreDossiers* DirDocMdl;
    QLabel* Label1;
    QTreeWidget* listDocsMdl;
    QLabel* lblMdlChoisi;
    QLabel* lblNomMdlChoisi;
    QGroupBox* FramePDE;
    QLabel* lblEpiCerfa;
    QComboBox* ComboPDE;
    QLabel* Label5;
    QLineEdit* NbAnneePDE;
    QLabel* Label2;
    QLabel* Label3;
    QGroupBox* FrameDocRes;
    QLabel* lblDocRes;
    ArbreDossiers* DirDocRes;
    QLabel* lblRepDocRes;
    QLabel* lblPathDocRes;
    QLabel* lblNomDocRes;
    QLineEdit* txtNomDocRes;
    QLabel* lblExtDocRes;
    QComboBox* ComboExtDocRes;
    QLabel* lblDocCree;
    QLabel* lblNomDocCree;
    QLabel* eee;
    QLabel* lblCheminDoss;
    QPushButton* cmdDossKalvo;
    QLabel* lblPreEditeur;
    QLabel* lblEditeur;
    QToolButton* cmdChgEditeur;
    QGroupBox* Frame2;
    QLabel* Label4;
    habillage_ui::comSkin* comCreerDoc;
    QLabel* PictureCreerDoc;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;
    QFrame* PanelBasForm;
    QFrame* PictureChargement;
    QFrame* PictureChargement2;
    QLabel* lblProgress1;
    QLabel* lblProgress1b;
    QLabel* lblProgress2;
    QLabel* lblProgress2b;
    // Never shown: the file names of the model folder.
    QListWidget* ListCachee;

    fondation::Questions& questions_;
    int maximumProgression_ = 100;
    bool enCours_ = false;
    bool sablier_ = false;
    // The advice is given once per choice of a format: leaving the list does not give it again.
    bool formatConseille_ = false;
    // Owed when the list was left by a press on another control: given once that click is done,
    // since a message shown during the press would take its release.
    bool conseilEnAttente_ = false;
};

} // namespace generateur_ui
