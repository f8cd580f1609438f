#pragma once

class FrmCreerDoc;

// Fills the window's PDE page list (emptied first) and selects the whole form.
void RemplirComboPagesPDE(FrmCreerDoc& fenetre);
