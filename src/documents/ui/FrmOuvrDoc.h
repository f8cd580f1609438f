#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>
#include <cstdint>
#include <memory>

class ArbreDossiers;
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
class comSkin;

// The open-document window: opens a model or a result document in the word processor (mode
// "document"), chooses the current case folder ("dossier"), chooses the case a result document is
// updated against ("dossiermaj"), and chooses the case folders of a comparison table.
class FrmOuvrDoc : public FenetreHabillee {
    Q_OBJECT
    // The created-document window, in another library, writes it by name.
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    // Without `questions`, the window asks in message boxes of its own.
    explicit FrmOuvrDoc(Messages& messages, Questions* questions = nullptr, QWidget* parent = nullptr);

    // Mode "dossiermaj": the result document to update.
    QString Tag;
    // The folders shown on the models and the documents tabs.
    QString RepModelesCourant;
    QString RepDocumentsCourant;

    // The mode word, never shown.
    QLabel* lblCache = nullptr;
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
    ArbreDossiers* DirExplore = nullptr;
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
    comSkin* comValider = nullptr;
    QLabel* PictureValider = nullptr;

    QString Mode() const;
    // The folder whose content is listed, ending with "/" (empty: none).
    QString CheminDossier() const { return cheminDossier_; }
    // Shows `dossier` in the folder tree and lists it.
    void DefinirDossier(const QString& dossier);

    // A case-folder mode for the case slot `numDossier` (0 to 9); 0 also lays the window out for
    // one case and keeps it above the others.
    void PreparerSelection(const QString& mode, int numDossier);
    // The comparison layout for a table of `nbDossiers` cases. Validating writes the final count
    // into `nbDossiers` and, into `nbDossiersMemes`, that count when the same folders are to serve
    // the next tables, else 0; both must outlive the window.
    void PreparerComparaison(std::int16_t& nbDossiers, int& nbDossiersMemes);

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

protected:
    void FermerParLeSkin() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void ConstruireExplorateur();
    void DefinirTitre(const QString& titre);
    void SignalerDossierIndisponible(const QString& dossier, const QString& cause);
    void ConstruireResume();
    // Whenever the box is shown and ticked, the models folder shown is remembered; true then.
    bool AppliquerMemorisation();
    // The word for what is listed: "document" or "dossier".
    QString MotElement() const;
    QTreeWidgetItem* LigneChoisie() const;
    QString CheminLigne(const QTreeWidgetItem* ligne) const;
    void Supprimer(const QList<QTreeWidgetItem*>& lignes);
    void ActualiserBoutons();
    void AfficherDossierChoisi(int k, const QString& chemin);
    void PreparerGrilleDossiers();
    QString Bulle(QObject* controle) const;

    std::unique_ptr<Questions> questionsPropres_;
    Questions& questions_;
    QString cheminDossier_;
    int nbComparaison_ = 0;
    std::int16_t* nbDossiers_ = nullptr;
    int* nbDossiersMemes_ = nullptr;
    bool ordreDecroissant_ = false;
};
