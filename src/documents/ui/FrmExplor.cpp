/*
 * Shows a tree of folders and hands the one confirmed to whoever opened the window. The
 * constructor lays out the controls before the request is known; Preparer then brings the start
 * folder, the question service and the callback, which Valider relies on. A refusal or a cancel
 * calls nothing back.
 */
#include "FrmExplor.h"

#include "foundation/Chemins.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"
#include "generator/ui/ArbreDossiers.h"

#include <QFileInfo>
#include <QLineEdit>

namespace documents_ui {

namespace {

constexpr int Largeur = 5100;
constexpr int Hauteur = 6600;
constexpr int TopArbre = 840;
constexpr int TopBoutons = 5640;

} // namespace

FrmExplor::FrmExplor(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(QStringLiteral("Explorateur Quiltar"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    LabelTitre =
        PoserBandeau(QStringLiteral("- Choix d'un répertoire -"), Largeur, [this] { AfficherAide(); });

    DirChoixRep = new generateur_ui::ArbreDossiers(this);
    DirChoixRep->setAccessibleName(QStringLiteral("Répertoires"));
    // The tree fills the height down to 180 twips above the buttons: 5640 - 840 - 180 = 4620.
    fondation_ui::PlacerControle(DirChoixRep, 180, TopArbre, Largeur - 360, TopBoutons - TopArbre - 180);

    static constexpr habillage_ui::BoutonEtImage<FrmExplor> Boutons[] = {
        {&FrmExplor::comExplorClose, u"Annuler", 660, &FrmExplor::PictureCroix, u"Fermer.png", 180,
         TopBoutons, &FrmExplor::Annuler},
        {&FrmExplor::comValideRep, u"Valider", Largeur - 2460, &FrmExplor::PictureValider, u"Puce.png",
         Largeur - 600, TopBoutons + 60, &FrmExplor::Valider},
    };
    PoserBoutons(Boutons, TopBoutons);

    txtBasInfo = fondation_ui::PoserInfoBas(this, QStringLiteral(" Choisir un répertoire"), 180,
                                            Hauteur - 540, Largeur - 360, 285);

    Charger();
}

void FrmExplor::Preparer(OuvertureExplor ouverture) {
    ouverture_ = std::move(ouverture);
    // A start folder that is missing or is a plain file leaves the tree where it was.
    if (QFileInfo(ouverture_.chemin).isDir()) DirChoixRep->DefinirChemin(ouverture_.chemin);
    DirChoixRep->setFocus();
}

void FrmExplor::Valider() {
    const QString chemin = DirChoixRep->Chemin();
    // Without a folder, or before Preparer has given a question service, nothing is asked and the
    // window stays open.
    if (chemin.isEmpty() || !ouverture_.questions) return;
    if (ouverture_.questions->Demander(
            QStringLiteral("Choisir le répertoire ") + chemin + QStringLiteral(" ?"),
            QStringLiteral("Demande de confirmation"), fondation::Questions::Boutons::OuiNon,
            fondation::Reponse::Oui, fondation::Questions::Icone::Aucune) != fondation::Reponse::Oui)
        return;
    // Called before Fermer, while the window and its request are sure to be there; a No has
    // already returned and leaves the chooser open.
    if (ouverture_.choisir) ouverture_.choisir(fondation::AjouterAntislash(chemin));
    Fermer();
}

void FrmExplor::Annuler() {
    Fermer();
}

void FrmExplor::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour la sélection d'un répertoire"),
        QStringLiteral("Veuillez sélectionner un répertoire et cliquer \"Valider\". Merci."), QString(),
        fondation::Messages::Style::Aide);
}

} // namespace documents_ui
