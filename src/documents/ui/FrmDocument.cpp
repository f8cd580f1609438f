#include "FrmDocument.h"

#include "foundation/Interaction.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "foundation/ui/GardeAttente.h"
#include "generator/ui/GenerationFenetres.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>

namespace documents_ui {

namespace {

constexpr int PasElements = 390; // twips between two items

} // namespace

pilotes::PilotesTraitementTexte& LiensDocuments::Pilotes() const {
    return pilotes ? *pilotes : generateur_ui::PilotesFenetres();
}

void LiensDocuments::ChoixEditeur(const QString& tag) const {
    if (choixEditeur) choixEditeur(tag);
}

bool LiensDocuments::FenetreModale(const QString& nom, const QString& libelle) const {
    if (fenetreModale) return fenetreModale(nom, libelle);
    // Without the shell: the window alone, when it exists.
    QPointer<QWidget> fenetre = habillage_ui::RegistreFenetres::Charger(nom);
    auto* dialogue = qobject_cast<QDialog*>(fenetre.data());
    if (!dialogue) return false;
    dialogue->exec();
    if (fenetre) habillage_ui::RegistreFenetres::Decharger(fenetre.data());
    return true;
}

FrmDocument::FrmDocument(fondation::Messages& messages, LiensDocuments liens, QWidget* parent)
    : habillage_ui::FenetreMenu(u"FrmDocument", parent), messages_(messages), liens_(std::move(liens)) {
    static constexpr habillage_ui::ElementDe<FrmDocument> ElementsAvant[] = {
        {{u"Puce.png", u"NOUVEAU", u"Créer un nouveau modèle ou document", 150, 180},
         &FrmDocument::ImageNewDoc,
         {&FrmDocument::lblNewDoc},
         &FrmDocument::NouveauDocument},
        {{u"Puce.png", u"OUVRIR", u"Ouvrir un modèle ou document existant", 150, 180 + PasElements},
         &FrmDocument::ImageOpenDoc,
         {&FrmDocument::lblOpenDoc},
         &FrmDocument::OuvrirDocument},
        {{u"Puce.png", u"SAUVER", u"Sauvegarde rapide d'un modèle ou document", 150, 180 + 2 * PasElements},
         &FrmDocument::ImageSvgDoc,
         {&FrmDocument::lblSvgDoc},
         &FrmDocument::SauverDocument},
    };
    // "SAUVER SOUS ..." comes between them: three labels and no picture.
    static constexpr habillage_ui::ElementMenu ElementSauverSous{
        u"", u"SAUVER|SOUS|...", u"Sauvegarde du modèle ou document en cours", 150, 180 + 3 * PasElements};
    static constexpr habillage_ui::ElementDe<FrmDocument> ElementsApres[] = {
        {{u"Puce.png", u"FERMER", u"Fermeture du modèle ou document en cours", 150, 180 + 4 * PasElements},
         &FrmDocument::ImageCloseDoc,
         {&FrmDocument::lblCloseDoc},
         &FrmDocument::FermerDocument},
        {{u"PuceFermer.png", u"ANNULER", u"Cliquer pour fermer le menu", 150, 180 + 5 * PasElements},
         &FrmDocument::ImageFermerMenu,
         {&FrmDocument::lblFermerMenu},
         &FrmDocument::Annuler},
    };
    habillage_ui::AjouterElements<FrmDocument>(*this, ElementsAvant);
    const ElementCree sauverSous = AjouterElement(ElementSauverSous, [this] { SauverDocumentSous(); });
    // No picture: the labels take its place, so that the three fit the menu's width.
    sauverSous.image->hide();
    for (qsizetype i = 0; i < sauverSous.etiquettes.size() && i < qsizetype(lblSvgDocSous.size()); ++i) {
        QLabel* etiquette = sauverSous.etiquettes[i];
        etiquette->move(etiquette->x() - fondation::TwipsVersPixels(330), etiquette->y());
        lblSvgDocSous[i] = etiquette;
    }
    habillage_ui::AjouterElements<FrmDocument>(*this, ElementsApres);
}

void FrmDocument::ProposerChoixEditeur(const QString& conseil) {
    // What the choice needs is kept before the message: while it waits, the bar may roll the menu
    // up and unload it. The menu goes before the choice opens.
    const LiensDocuments liens = liens_;
    const fondation_ui::GardeAttente garde{this};
    pilotes::SignalerAucunEditeur(messages_, conseil);
    if (garde.Intacts()) habillage_ui::RegistreFenetres::Decharger(this);
    liens.ChoixEditeur(QString());
}

void FrmDocument::NouveauDocument() {
    // The menu rolls up while the word processor starts.
    DemanderFermeture();
    if (pilotes::PiloteTraitementTexte* pilote = liens_.Pilotes().PiloteLie()) {
        pilote->NouveauDocument();
        return;
    }
    ProposerChoixEditeur(pilotes::ChoisirEditeurPuisNouveau);
}

void FrmDocument::OuvrirDocument() {
    // A window of another developer's library, reached by name; it opens in its mode "document".
    const fondation_ui::GardeAttente garde{this};
    liens_.FenetreModale(QStringLiteral("FrmOuvrDoc"), QStringLiteral("Ouverture d'un modèle ou document"));
    if (garde.Intacts()) DemanderFermeture();
}

void FrmDocument::Enregistrer(bool sous) {
    // The word processor's questions and the message wait for the user.
    const fondation_ui::GardeAttente garde{this};
    if (pilotes::PiloteTraitementTexte* pilote = liens_.Pilotes().PiloteLie())
        pilote->EnregistrerDocument(sous, sous);
    else
        pilotes::SignalerAucunEditeur(messages_, pilotes::ChoisirEditeur);
    if (garde.Intacts()) DemanderFermeture();
}

void FrmDocument::SauverDocument() {
    Enregistrer(false);
}

void FrmDocument::SauverDocumentSous() {
    Enregistrer(true);
}

void FrmDocument::FermerDocument() {
    const habillage::CommandeBarre fermeture = CommandeFermeture();
    if (pilotes::PiloteTraitementTexte* pilote = liens_.Pilotes().PiloteLie()) {
        // Word Pro always asks; the others are told to.
        pilote->FermerDocument(pilotes::ReponseDemander);
    } else {
        ProposerChoixEditeur(pilotes::ChoisirEditeur);
    }
    // Asked by its command, kept before the questions: the menu may be gone by now.
    habillage::DemanderBarre(fermeture);
}

void FrmDocument::Annuler() {
    InitSoulign();
    DemanderFermeture();
}

} // namespace documents_ui
