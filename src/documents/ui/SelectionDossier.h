#pragma once

#include <QString>

// Prepares the open-document window for a case-folder mode ("dossier", "dossierMaj") and, for
// slot 0, shows it modal and returns when it has closed. `numDossier` (0 to 9) is the case slot
// whose folder is shown and preselected; a comparison slot (1 to 9) means the window is already
// open and is not shown again. `decharger` first unloads the created-document window.
void PreparerSelectionDossier(const QString& mode, int numDossier, bool decharger);
