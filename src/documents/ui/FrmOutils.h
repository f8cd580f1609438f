#pragma once

#include "FrmDocument.h"
#include "documents/TransfertModeles.h"
#include "shell/habillage/ui/FenetreMenu.h"
namespace fondation {
class Messages;
}

namespace documents_ui {

// The menu of the "OUTILS" tab: the transfer window in its two modes, and the explanation of the
// codes selected in the word processor.
class FrmOutils : public habillage_ui::FenetreMenu {
    Q_OBJECT
public:
    FrmOutils(fondation::Messages& messages, LiensDocuments liens, QWidget* parent = nullptr);

private:
    void CopierModeles();
    void AjouterModeles();
    void ExpliquerCodes();
    void OuvrirTransfert(documents::ModeTransfert mode);

    QLabel* Label1;
    QLabel* lblCopyMdl;
    QLabel* ImageCopyMdl;
    QLabel* lblAddMdl;
    QLabel* ImageAddMdl;
    QLabel* lblRecupMdl1;
    QLabel* lblRecupMdl2;
    QLabel* ImageRecupMdl;
    QLabel* lblFermerMenu;
    QLabel* ImageFermerMenu;

    fondation::Messages& messages_;
    LiensDocuments liens_;
};

} // namespace documents_ui
