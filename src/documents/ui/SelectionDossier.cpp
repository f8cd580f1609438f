/*
 * Loads the open-document window through the window registry, readies it for one case slot and
 * runs it modally for slot 0 alone.
 */
#include "SelectionDossier.h"

#include "FrmOuvrDoc.h"
#include "foundation/VarGlobalesKalvo.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QPointer>
#include <algorithm>

void PreparerSelectionDossier(const QString& mode, int numDossier, bool decharger) {
    // The created-document window of a later version, known by name.
    if (decharger) RegistreFenetres::Decharger(QStringLiteral("FrmOuvrExport"));
    FrmOuvrDoc* fenetre = RegistreFenetres::Charger<FrmOuvrDoc>();
    if (!fenetre) return;
    // Out-of-range slots are pulled to the nearest end: -3 becomes 0 and therefore opens the
    // window.
    const int k = std::clamp(numDossier, 0, NbDossiersSelection - 1);
    fenetre->PreparerSelection(mode, k);
    if (k == 0) fenetre->exec();
}
