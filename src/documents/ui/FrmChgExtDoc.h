#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>
#include <functional>
#include <memory>
namespace pilotes {
class ConvertisseurDocuments;
}
namespace fondation {
class Questions;
}
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace documents_ui {

// How the transfer window hands the conversion and renaming dialog its document.
struct OuvertureChgExtDoc {
    // True: the document is renamed; false: converted to another format.
    bool renommer = false;
    // The document: `fichier` of `dossier`.
    QString dossier;
    QString fichier;
    // Asks before a conversion; none: "Valider" does nothing.
    fondation::Questions* questions = nullptr;
    // Lists the transfer window's tab again after each "Valider".
    std::function<void()> remplir;
    // Converts the document; none: a LibreOffice of the dialog's own.
    pilotes::ConvertisseurDocuments* convertisseur = nullptr;
};

// The transfer window's small dialog that converts a document of its list to another format or
// renames it. It stays open, with the user's input, after a refused or failed action.
class FrmChgExtDoc : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmChgExtDoc(fondation::Messages& messages, QWidget* parent = nullptr);
    ~FrmChgExtDoc() override;

    using Ouverture = OuvertureChgExtDoc;
    void Preparer(OuvertureChgExtDoc ouverture);
    // The document's path as the dialog shows it: a folder longer than 40 characters is cut to its
    // first 35 followed by "... /".
    static QString CheminAffiche(const QString& dossier, const QString& fichier);

private:
    void Valider();
    void Annuler();
    void AfficherAide();

    QLabel* LabelTitre;
    QGroupBox* FrameIndicDoc;
    QLabel* lblDoc;
    QGroupBox* FrameIndicFormat;
    QRadioButton* OptionFormat[3];
    QGroupBox* FrameNewName;
    QLabel* Label1;
    QLineEdit* txtNewName;
    QLineEdit* txtBasInfo;
    habillage_ui::comSkin* comValideExtension;
    QLabel* PictureValideExtension;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;

    OuvertureChgExtDoc ouverture_;
    std::unique_ptr<pilotes::ConvertisseurDocuments> convertisseurPropre_;
};

} // namespace documents_ui
