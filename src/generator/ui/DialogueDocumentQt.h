#pragma once

#include "foundation/pilotes/EnregistrementSous.h"

class QWidget;

// The open and save dialog for documents and models. The process's current folder becomes the
// start folder, as the dialog's callers expect.
class DialogueDocumentQt : public DialogueDocument {
public:
    explicit DialogueDocumentQt(QWidget* parent = nullptr) : parent_(parent) {}
    QString ChoisirFichierDocument(const QString& dossierDepart, const QString& filtre, int mode) override;

private:
    QWidget* parent_;
};
