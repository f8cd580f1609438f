/*
 * Builds the tools menu and runs its actions, each of which ends by closing the menu. The two
 * transfer items differ only by the mode they pass to OuvrirTransfert, which loads the transfer
 * window and then shows it through the shell's links. The explanation item works on the selection
 * in the word processor instead. These calls may last long enough for the menu to disappear, so a
 * guard set beforehand decides whether it may still be closed.
 */
#include "FrmOutils.h"

#include "FrmTrfMdl.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/GardeAttente.h"
#include "generator/ui/GenerationFenetres.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QLabel>

namespace documents_ui {

namespace {

constexpr int PasElements = 360; // twips between two items

} // namespace

FrmOutils::FrmOutils(fondation::Messages& messages, LiensDocuments liens, QWidget* parent)
    : habillage_ui::FenetreMenu(u"FrmOutils", parent), messages_(messages), liens_(std::move(liens)) {
    Label1 = new QLabel(QStringLiteral("MODELES"), this);
    Label1->move(fondation::TwipsVersPixels(180), fondation::TwipsVersPixels(120));
    Label1->adjustSize();
    static constexpr habillage_ui::ElementDe<FrmOutils> Elements[] = {
        {{u"Puce.png", u"COPIE", u"Copie d'un modèle de tableau ou graphique", 150, 480},
         &FrmOutils::ImageCopyMdl,
         {&FrmOutils::lblCopyMdl},
         &FrmOutils::CopierModeles},
        {{u"Puce.png", u"AJOUT", u"Ajout d'un modèle de tableau ou graphique", 150, 480 + PasElements},
         &FrmOutils::ImageAddMdl,
         {&FrmOutils::lblAddMdl},
         &FrmOutils::AjouterModeles},
        {{u"Puce.png", u"#ZQV|?", u"Interprétation d'un code ZQV sélectionné dans un modèle de document", 150,
          480 + 2 * PasElements},
         &FrmOutils::ImageRecupMdl,
         {&FrmOutils::lblRecupMdl1, &FrmOutils::lblRecupMdl2},
         &FrmOutils::ExpliquerCodes},
        {{u"PuceFermer.png", u"FERMER", u"Cliquer pour fermer le menu", 150, 480 + 3 * PasElements},
         &FrmOutils::ImageFermerMenu,
         {&FrmOutils::lblFermerMenu},
         &FrmOutils::DemanderFermeture},
    };
    // Items stand 360 twips apart from 480 down, so the third lies at 480 + 2 * 360 = 1200. That
    // one has two labels for a single action.
    habillage_ui::AjouterElements<FrmOutils>(*this, Elements);
}

void FrmOutils::CopierModeles() {
    OuvrirTransfert(documents::ModeTransfert::Copie);
}

void FrmOutils::AjouterModeles() {
    OuvrirTransfert(documents::ModeTransfert::Ajout);
}

void FrmOutils::OuvrirTransfert(documents::ModeTransfert mode) {
    InitSoulign();
    OuvertureTrfMdl ouverture;
    ouverture.mode = mode;
    // Loading the window reads the libraries, which may tell the user of a fault: the menu may go
    // from then on.
    const fondation_ui::GardeAttente garde{this};
    // A copy on the stack: the links are needed after the loading, when the menu and its liens_
    // may be gone.
    const LiensDocuments liens = liens_;
    habillage_ui::RegistreFenetres::Charger<FrmTrfMdl>(std::move(ouverture));
    liens.FenetreModale(QStringLiteral("FrmTrfMdl"), QStringLiteral("Transfert de modèles et documents"));
    // DemanderFermeture is a call on this menu, so it is made only if the guard still finds the
    // menu there.
    if (garde.Intacts()) DemanderFermeture();
}

void FrmOutils::ExpliquerCodes() {
    InitSoulign();
    // Declared before the context that is built with it, so that it is destroyed after it.
    fondation::ProgressionMuette progression;
    generateur::ContexteGeneration contexte =
        generateur_ui::ContexteDepuisFenetre(messages_, generateur_ui::QuestionsProgramme(), progression);
    // Set before the call into the word processor, the step during which the menu may go.
    const fondation_ui::GardeAttente garde{this};
    documents::ExpliquerSelection(fondation::Fondation().Options.CheminEditeur, liens_.Pilotes(), contexte);
    if (garde.Intacts()) DemanderFermeture();
}

} // namespace documents_ui
