#include "SelectionDossier.h"

// Replaced by the open-document window.
void PreparerSelectionDossier(const QString&, int, bool) {}
