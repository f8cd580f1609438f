#include "ChoixEditeurQt.h"

#include "foundation/pilotes/ChoixEditeur.h"

#include <QFileDialog>

std::optional<QString> ParcourirEditeur(QWidget* parent, const QString& dossierDepart) {
    return pilotes::CheminEditeurParcouru(QFileDialog::getOpenFileName(
        parent, QString(), dossierDepart, QStringLiteral("Fichier exécutable (*)")));
}
