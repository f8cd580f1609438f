#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>
#include <functional>
namespace generateur_ui {
class ArbreDossiers;
}
namespace habillage_ui {
class comSkin;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace documents_ui {

// What the open-document window is opened for.
enum class ModeOuvrDoc {
    // A model or a result document, opened in the word processor.
    Document,
    // The current case folder (slot 0), shown to the create-document window.
    Dossier,
    // The case a result document is updated against; the update runs once it is chosen.
    DossierMaj,
    // The case folders of a comparison table, slots 1 to 9.
    Comparaison,
};

// How an opener hands the open-document window what it is for.
struct OuvertureOuvrDoc {
    // What the window does; `Document` is also what it shows when loaded without an opening.
    ModeOuvrDoc mode = ModeOuvrDoc::Document;
    // DossierMaj: the result document to update.
    QString documentMaj;
    // Comparaison: the table's number of cases at opening (1 to 9; outside, the nearest).
    int nbDossiers = 1;
    // Comparaison: whether the same folders are to serve the next tables, at opening.
    bool memesDossiers = false;
    // Comparaison, on "Valider": the number of cases chosen and, when the same folders are to
    // serve the next tables, that number again, else 0. The window then closes.
    std::function<void(int nbDossiers, int nbDossiersMemes)> valider;
};

// The open-document window: opens a model or a result document in the word processor, chooses
// the current case folder, chooses the case a result document is updated against, and chooses
// the case folders of a comparison table.
class FrmOuvrDoc : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    // Without `questions`, the window asks through the program's own questions, which the update
    // run it starts once it has unloaded itself goes on asking through.
    explicit FrmOuvrDoc(fondation::Messages& messages, fondation::Questions* questions = nullptr,
                        QWidget* parent = nullptr);

    using Ouverture = OuvertureOuvrDoc;
    // Lays the window out for `ouverture`; a case-folder mode also keeps it above the others.
    void Preparer(OuvertureOuvrDoc ouverture);

protected:
    void FermerParLeSkin() override;
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void ConstruireExplorateur();
    void DefinirTitre(const QString& titre);
    void SignalerDossierIndisponible(const QString& dossier, const QString& cause);
    void ConstruireResume();
    // Whenever the box is offered and ticked, the models folder shown is remembered; true then.
    bool AppliquerMemorisation();
    // Shows the box that remembers the models folder, or hides it once it has done its work or
    // when the mode has no models.
    void OffrirMemorisation(bool offerte);
    // The word for what is listed: "document" or "dossier".
    QString MotElement() const;
    // How many are listed, in the one wording of the window: "Aucun dossier dans ce répertoire",
    // "1 dossier", "2 dossiers".
    QString NombreElements(int nombre) const;
    // The word of the mode in the window's texts: "document", "dossier" or "dossiermaj".
    QString MotMode() const;
    QTreeWidgetItem* LigneChoisie() const;
    QString CheminLigne(const QTreeWidgetItem* ligne) const;
    void Supprimer(const QList<QTreeWidgetItem*>& lignes);
    void ActualiserBoutons();
    void AfficherDossierChoisi(int k, const QString& chemin);
    void PreparerGrilleDossiers();
    // The rows' "Choix" buttons in the Tab order, just after their grid.
    void OrdonnerBoutonsChoix();
    QString Bulle(QObject* controle) const;
    // The explorer on the case folder of slot `numDossier` (0 to 9): 0 alone, 1 to 9 a
    // comparison's case tab.
    void DisposerSelection(int numDossier);
    void DisposerComparaison();
    // Shows `dossier` in the folder tree and lists it.
    void DefinirDossier(const QString& dossier);

    void CliquerOnglet(int index);
    void CliquerOngletDossiers(int index);
    // Selects a tab of a strip as the user's click does, even the tab already selected.
    void SelectionnerOnglet(QTabBar* onglets, int index);
    void Lister();
    void Ouvrir();
    void Annuler();
    void SupprimerUn();
    void SupprimerTout();
    void AssignerDossier();
    void CliquerChoix(int ligne);
    void ChangerNbDossiers(int index);
    void Valider();
    void AfficherAide();
    void CocherMemoriser(bool coche);

    // The folders shown on the models and the documents tabs.
    QString RepModelesCourant;
    QString RepDocumentsCourant;

    QLabel* lblTitre = nullptr;
    QTabBar* TabStripMdlDoc = nullptr;
    QTabBar* OngletDossiers = nullptr;
    QLabel* ImageBasBan = nullptr;
    QStatusBar* stat = nullptr;
    QLabel* statPanneau1 = nullptr;
    QLabel* statPanneau2 = nullptr;
    QTimer* TimerEnsureVisible = nullptr;

    // The folder explorer.
    QWidget* FrameLbl = nullptr;
    QLabel* lblDrive = nullptr;
    generateur_ui::ArbreDossiers* DirExplore = nullptr;
    QLabel* lblListeView = nullptr;
    QTreeWidget* listDocsMdl = nullptr;
    QLabel* lblNbDocs = nullptr;
    QCheckBox* CheckSvgRepMdlDoc = nullptr;
    QPushButton* cmdSupUn = nullptr;
    QPushButton* cmdSupTout = nullptr;
    QPushButton* cmdOuvrir = nullptr;
    QPushButton* cmdAnnuler = nullptr;
    QPushButton* cmdSelectDoss = nullptr;
    QLabel* lblDossierChoisi = nullptr;

    // The summary of a comparison.
    QWidget* FrameResume = nullptr;
    QLabel* lblInfos = nullptr;
    QLabel* lblSousInfos = nullptr;
    QTableWidget* vaSpreadDossiers = nullptr;
    QLabel* lblChoixNbDoss = nullptr;
    QComboBox* ComboNbDoss = nullptr;
    QCheckBox* CheckMemesDoss = nullptr;
    QLabel* lblMemesDoss = nullptr;
    habillage_ui::comSkin* comValider = nullptr;
    QLabel* PictureValider = nullptr;

    fondation::Questions& questions_;
    OuvertureOuvrDoc ouverture_;
    QString cheminDossier_;
    int nbComparaison_ = 0;
    // Whether the box that remembers the models folder is offered.
    bool memorisationOfferte_ = true;
    bool ordreDecroissant_ = false;
};

// The open-document window opened for a case folder (`ModeOuvrDoc::Dossier` or `DossierMaj`),
// modal; returns when it has closed.
void OuvrirSelectionDossier(OuvertureOuvrDoc ouverture);

} // namespace documents_ui
