#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace fondation_ui {

// "Chercher" of the editor choice: any file may be picked (a Linux executable has no extension).
// The path to show, nothing when the user cancels.
std::optional<QString> ParcourirEditeur(QWidget* parent, const QString& dossierDepart = QString());

} // namespace fondation_ui
