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
namespace habillage_ui {
class comSkin;
}

namespace documents_ui {

// How an opener names the created-document window's document.
struct OuvertureOuvrExport {
    // The document's name in the current case folder.
    QString document;
};

// The created-document window: one result document opened in the word processor, updated
// against a case folder, or handed to the library transfer window.
class FrmOuvrExport : public habillage_ui::FenetreHabillee, public pilotes::FenetreEditeur {
    Q_OBJECT
public:
    // Loading it may show the start-up window and, with no word processor linked, the editor
    // choice.
    FrmOuvrExport(fondation::Messages& messages, LiensDocuments liens, QWidget* parent = nullptr);

    using Ouverture = OuvertureOuvrExport;
    // Shows the document named and its full path.
    void Preparer(OuvertureOuvrExport ouverture);

    void AfficherNomEditeur(const QString& nom) override;

private:
    void Valider();
    void Annuler();
    void ChangerEditeur();
    void AfficherAide();
    void MettreAJour();
    void OuvrirDocument();
    void Exporter();

    QLabel* LabelTitre;
    QLabel* lblIndicRep;
    // The document's full path, cut in its middle when it does not fit.
    QLabel* lblRep;
    // 0 open, 1 update and open, 2 export.
    std::array<QRadioButton*, 3> OptionOuvreExporte{};
    QLabel* lblEditeur;
    QPushButton* cmdChgEditeur;
    habillage_ui::comSkin* comValider;
    QLabel* PictureValider;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;
    QLineEdit* txtBasInfo;

    LiensDocuments liens_;
    // The full path of the document the window opens or updates.
    QString document_;
};

// The document of the command line's "OUVRIR": "#zqv#" stands for a blank, and ".rtf" is added
// unless the name already ends so, in any case.
QString NomDocumentLigneCommande(const QString& mot);
// The window of the command line's "OUVRIR" on that document of the current case, modal; returns
// when it has closed.
void OuvrirDocumentCree(const QString& motDocument);

} // namespace documents_ui
