#pragma once

#include "FrmDocument.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class comSkin;

// The created-document window: one result document opened in the word processor, updated
// against a case folder, or handed to the library transfer window.
class FrmOuvrExport : public FenetreHabillee, public FenetreEditeur {
    Q_OBJECT
public:
    // Loading it may show the start-up window and, with no word processor linked, the editor
    // choice.
    FrmOuvrExport(Messages& messages, LiensDocuments liens, QWidget* parent = nullptr);

    QLabel* LabelTitre;
    QLabel* lblIndicRep;
    // The document's full path: the only place the window keeps it.
    QLabel* lblRep;
    // 0 open, 1 update and open, 2 export.
    std::array<QRadioButton*, 3> OptionOuvreExporte{};
    QLabel* lblEditeur;
    QPushButton* cmdChgEditeur;
    comSkin* comValider;
    QLabel* PictureValider;
    comSkin* comAnnuler;
    QLabel* PictureCroix;
    QLineEdit* txtBasInfo;

    void AfficherNomEditeur(const QString& nom) override;
    // The caller's set-up: the document `nom` of the current case folder.
    void DefinirDocument(const QString& nom);

    void Valider();
    void Annuler();
    void ChangerEditeur();
    void AfficherAide();

private:
    void MettreAJour();
    void OuvrirDocument();
    void Exporter();

    LiensDocuments liens_;
};

// What the created-document window asks of the library transfer window before it shows it: an
// export of the documents of a case folder, on the documents tab alone.
class FenetreExportDocuments {
public:
    virtual ~FenetreExportDocuments() = default;
    // `dossierCas`: the case folder, ending with "/", whose documents are listed as the source.
    virtual void PreparerExportDocuments(const QString& dossierCas) = 0;
};

// The document of the command line's "OUVRIR": "#zqv#" stands for a blank, and ".rtf" is added
// unless the name already ends so, in any case.
QString NomDocumentLigneCommande(const QString& mot);
// The window of the command line's "OUVRIR" on that document of the current case, modal; returns
// when it has closed.
void OuvrirDocumentCree(const QString& motDocument);
