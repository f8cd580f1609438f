#include "PagesPDE.h"

#include "FrmCreerDoc.h"
#include "generator/ListePagesPDE.h"

#include <QComboBox>

void RemplirComboPagesPDE(FrmCreerDoc& fenetre) {
    // A window kept loaded would otherwise list the pages twice.
    fenetre.ComboPDE->clear();
    fenetre.ComboPDE->addItems(ListePagesPDE());
    fenetre.ComboPDE->setCurrentIndex(0);
}
