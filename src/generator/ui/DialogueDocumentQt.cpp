/*
 * Runs one modal QFileDialog, set up for opening or for saving, and hands back the path picked. An
 * empty string stands for both a cancelled dialog and an unknown mode; no file is read or written
 * here.
 */
#include "DialogueDocumentQt.h"

#include "foundation/Chemins.h"
#include "generator/majdoc/FichierDocument.h"

#include <QFileDialog>

namespace generateur_ui {

QString DialogueDocumentQt::ChoisirFichierDocument(const QString& dossierDepart, const QString& filtre,
                                                   int mode) {
    if (mode != ModeOuvrir && mode != ModeEnregistrer) return {};
    QFileDialog dialogue(parent_);
    dialogue.setDirectory(fondation::AjouterAntislash(dossierDepart));
    dialogue.setNameFilter(majdoc::FiltreQt(filtre));
    if (mode == ModeOuvrir) {
        dialogue.setWindowTitle(QStringLiteral("Veuillez sélectionner le document résultat à mettre à jour"));
        dialogue.setAcceptMode(QFileDialog::AcceptOpen);
        // ExistingFile makes the user pick a file already there, while AnyFile below also takes a
        // new name.
        dialogue.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialogue.setWindowTitle(QStringLiteral("Sauvegarde d'un document ou modèle Quiltar"));
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setFileMode(QFileDialog::AnyFile);
    }
    if (dialogue.exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string on an empty list, where at(0) would fail.
    return dialogue.selectedFiles().value(0);
}

} // namespace generateur_ui
