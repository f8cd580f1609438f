#pragma once

#include "FrmDocument.h"
#include "FrmOuvrExport.h"
#include "documents/TransfertModeles.h"
#include "shell/habillage/ui/FenetreHabillee.h"

#include <QList>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class comSkin;

// The library transfer window: table models, graph models, document models and the current case's
// documents copied between the program's folders and a chosen folder, deleted, and the documents
// opened, converted or renamed.
class FrmTrfMdl : public FenetreHabillee, public FenetreExportDocuments {
    Q_OBJECT
public:
    // Opens in the mode of `ModeTransfertCourant()`, on the user's home folder.
    // Without `questions`, the window asks in message boxes of its own.
    explicit FrmTrfMdl(Messages& messages, LiensDocuments liens = {}, Questions* questions = nullptr,
                       QWidget* parent = nullptr);

    QLabel* LabelTitreRef;
    QLabel* RepSource;
    QLabel* RepDest;
    QLineEdit* txtChoixRep;
    QPushButton* cmdChgRep;
    QPushButton* cmdDestEgalSrc;
    QTabBar* OngletModel;
    QGroupBox* FrameSource;
    QGroupBox* FrameDest;
    QTableWidget* SpreadRef;
    QTableWidget* RefDisk;
    QPushButton* cmdToutTrf;
    QPushButton* cmdOuvrirDoc;
    QPushButton* cmdChgExtension;
    QPushButton* cmdRenommer;
    QPushButton* SupALLREF;
    QPushButton* SupREF;
    QCheckBox* chkDossCopieTab;
    comSkin* comDossierValidation;
    QLabel* PictureInsereTab;
    comSkin* comQuitter;
    QLabel* PictureCroix;
    QLineEdit* txtBasInfo;

    void PreparerExportDocuments(const QString& dossierCas) override;

    OngletTransfert Onglet() const;
    ModeTransfert Mode() const { return mode_; }
    // Refills both lists of the tab (nothing when the chosen folder does not exist).
    void RemplirOnglet();
    // The rows each list shows.
    const QList<LigneTransfert>& LignesSource() const { return source_; }
    const QList<LigneTransfert>& LignesDestination() const { return destination_; }

    void ToutTransferer();
    void TransfererSelection();
    void SupprimerSelection();
    void SupprimerTout();
    void ChoisirDossier();
    void DestinationEgaleSource();
    void OuvrirDocumentSelectionne();
    void OuvrirChangementDocument(bool renommer);
    void AfficherAide();

private:
    // The captions, the "=" button and the chosen folder's place of the transfer mode.
    void AppliquerMode();
    void DefinirTextes(const QString& titre, const QString& info);
    void PlacerDossierChoisi();
    void RemplirGrille(QTableWidget* grille, const QList<LigneTransfert>& lignes, bool source);
    DossiersTransfert Dossiers() const;
    CotesTransfert CotesCourantes() const;
    const LigneTransfert* LigneActive(QTableWidget* grille, const QList<LigneTransfert>& lignes) const;

    Questions& Question();

    ModeTransfert mode_;
    Questions* questions_;
    std::unique_ptr<Questions> questionsPropres_;
    LiensDocuments liens_;
    QString dossierCas_;
    QList<LigneTransfert> source_;
    QList<LigneTransfert> destination_;
};
