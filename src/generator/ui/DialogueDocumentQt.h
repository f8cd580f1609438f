#pragma once

#include "foundation/pilotes/EnregistrementSous.h"

class QWidget;

namespace generateur_ui {

// The open and save dialog for documents and models, started in the given folder. The process's
// current folder is left as it is: with no Kalvo folder found, the program's folders are relative
// to it.
class DialogueDocumentQt : public pilotes::DialogueDocument {
public:
    explicit DialogueDocumentQt(QWidget* parent = nullptr) : parent_(parent) {}
    QString ChoisirFichierDocument(const QString& dossierDepart, const QString& filtre, int mode) override;

private:
    QWidget* parent_;
};

} // namespace generateur_ui
