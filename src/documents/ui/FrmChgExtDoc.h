#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>
#include <functional>
#include <memory>

class ConvertisseurDocuments;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class Questions;

// The transfer window's small dialog that converts a document of its list to another format or
// renames it. It stays open, with the user's input, after a refused or failed action.
class FrmChgExtDoc : public FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmChgExtDoc(Messages& messages, QWidget* parent = nullptr);
    ~FrmChgExtDoc() override;

    QLabel* LabelTitre;
    QGroupBox* FrameIndicDoc;
    QLabel* lblDoc;
    QGroupBox* FrameIndicFormat;
    QRadioButton* OptionFormat[3];
    QGroupBox* FrameNewName;
    QLabel* Label1;
    QLineEdit* txtNewName;
    QLineEdit* txtBasInfo;
    comSkin* comValideExtension;
    QLabel* PictureValideExtension;
    comSkin* comAnnuler;
    QLabel* PictureCroix;

    // The load by the transfer window: `fichier` of `dossier` renamed (`renommer`) or converted;
    // `remplir` lists the transfer window's tab again after each "Valider". Without `convertisseur`
    // the dialog converts through a LibreOffice of its own.
    void Preparer(bool renommer, const QString& dossier, const QString& fichier, Questions& questions,
                  std::function<void()> remplir, ConvertisseurDocuments* convertisseur = nullptr);
    // The document's path as `lblDoc` shows it: a folder longer than 40 characters is cut to its
    // first 35 followed by "... /".
    static QString CheminAffiche(const QString& dossier, const QString& fichier);

    void Valider();
    void Annuler();
    void AfficherAide();

private:
    QString dossier_;
    QString fichier_;
    Questions* questions_ = nullptr;
    std::function<void()> remplir_;
    ConvertisseurDocuments* convertisseur_ = nullptr;
    std::unique_ptr<ConvertisseurDocuments> convertisseurPropre_;
};
