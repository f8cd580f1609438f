/*
 * Opens Qt's file picker and hands the chosen path, empty on cancel, to `CheminEditeurParcouru`,
 * whose answer is returned.
 */
#include "ChoixEditeurQt.h"

#include "foundation/pilotes/ChoixEditeur.h"

#include <QFileDialog>

namespace fondation_ui {

std::optional<QString> ParcourirEditeur(QWidget* parent, const QString& dossierDepart) {
    return pilotes::CheminEditeurParcouru(QFileDialog::getOpenFileName(
        parent, QString(), dossierDepart, QStringLiteral("Fichier exécutable (*)")));
}

} // namespace fondation_ui
