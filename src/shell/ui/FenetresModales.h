#pragma once

#include <QString>
namespace fondation {
class Messages;
}
class QWidget;

namespace programme_ui {

// Opens a window of the registry modal; when this version has no such window, the user is told
// in French. False in that case.
bool OuvrirFenetreModale(const QString& nom, const QString& libelle, fondation::Messages& messages);
// The about box, from the logo and the options menu.
void OuvrirAPropos(fondation::Messages& messages);
// What an item whose feature Linux lacks says.
void SignalerNonDisponible(fondation::Messages& messages, const QString& fonction, const QString& raison);

} // namespace programme_ui
