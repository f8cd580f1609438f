#pragma once

class QFontDialog;

namespace modeles_tableaux_ui {

// Names the fields, lists and boxes of Qt's font dialog for assistive tools, each apart from the
// others and in French whatever Qt's own translation: "Police", "Style de police", "Taille",
// "Système d'écriture", "Barré", "Souligné", "Exemple". Done once it is built, before it shows.
void NommerDialoguePolice(QFontDialog& dialogue);

} // namespace modeles_tableaux_ui
