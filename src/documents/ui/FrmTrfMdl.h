#pragma once

#include "FrmDocument.h"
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
namespace habillage_ui {
class comSkin;
}

namespace documents_ui {

// How an opener hands the library transfer window what it is for.
struct OuvertureTrfMdl {
    // Copy out of the program's folders, or add into them.
    documents::ModeTransfert mode = documents::ModeTransfert::Ajout;
    // Not empty: an export of the documents of this case folder (ending with "/"), listed as the
    // source on the documents tab alone.
    QString exportDocumentsDe;
};

// The library transfer window: table models, graph models, document models and the current case's
// documents copied between the program's folders and a chosen folder, deleted, and the documents
// opened, converted or renamed.
class FrmTrfMdl : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    // Opens adding models, on the user's home folder, until it is prepared otherwise.
    // Without `questions`, the window asks in message boxes of its own.
    explicit FrmTrfMdl(fondation::Messages& messages, LiensDocuments liens = {},
                       fondation::Questions* questions = nullptr, QWidget* parent = nullptr);

    using Ouverture = OuvertureTrfMdl;
    void Preparer(OuvertureTrfMdl ouverture);

private:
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
    habillage_ui::comSkin* comDossierValidation;
    QLabel* PictureInsereTab;
    habillage_ui::comSkin* comQuitter;
    QLabel* PictureCroix;
    QLineEdit* txtBasInfo;

    // An export of the documents of the case folder `dossierCas`, on the documents tab alone.
    void DisposerExportDocuments(const QString& dossierCas);
    documents::OngletTransfert Onglet() const;
    // Refills both lists of the tab (nothing when the chosen folder does not exist).
    void RemplirOnglet();

    void ToutTransferer();
    // Whether "Tout Trf." ticked every row; its caption says what the next click does.
    void MarquerToutCoche(bool coche);
    void TransfererSelection();
    void SupprimerSelection();
    void SupprimerTout();
    void ChoisirDossier();
    void DestinationEgaleSource();
    void OuvrirDocumentSelectionne();
    void OuvrirChangementDocument(bool renommer);
    void AfficherAide();

    // The captions, the "=" button and the chosen folder's place of the transfer mode.
    void AppliquerMode();
    void DefinirTextes(const QString& titre, const QString& info);
    void PlacerDossierChoisi();
    void RemplirGrille(QTableWidget* grille, const QList<documents::LigneTransfert>& lignes, bool source);
    documents::DossiersTransfert Dossiers() const;
    documents::CotesTransfert CotesCourantes() const;
    const documents::LigneTransfert* LigneActive(QTableWidget* grille,
                                                 const QList<documents::LigneTransfert>& lignes) const;

    fondation::Questions& Question();

    documents::ModeTransfert mode_ = documents::ModeTransfert::Ajout;
    fondation::Questions* questions_;
    std::unique_ptr<fondation::Questions> questionsPropres_;
    LiensDocuments liens_;
    QString dossierCas_;
    bool toutCoche_ = false;
    QList<documents::LigneTransfert> source_;
    QList<documents::LigneTransfert> destination_;
};

} // namespace documents_ui
