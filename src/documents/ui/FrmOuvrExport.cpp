#include "FrmOuvrExport.h"

#include "FrmOutils.h"
#include "FrmOuvrDoc.h"
#include "FrmTrfMdl.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/OutilsTexte.h"
#include "foundation/ui/AvisFondation.h"
#include "foundation/ui/GardeAttente.h"
#include "foundation/ui/OutilsFenetres.h"
#include "generator/majdoc/FichierDocument.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace documents_ui {

namespace {

constexpr int Largeur = 6600;
constexpr int Hauteur = 3900;
constexpr int Marge = 360;
// The banner's help picture lies this far from the window's right edge.
constexpr int MargeAide = 720;
constexpr int TopBoutons = 2820;

constexpr const char16_t* Options[] = {
    u"Ouvrir le document dans",
    u"Mettre à jour les données du document et l'ouvrir",
    u"Exporter, renommer, convertir le document",
};
constexpr int TopOptions = 1320;
constexpr int PasOptions = 390;

const QString NomFenetreTransfert = QStringLiteral("FrmTrfMdl");

} // namespace

FrmOuvrExport::FrmOuvrExport(fondation::Messages& messages, LiensDocuments liens, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent), liens_(std::move(liens)) {
    setWindowTitle(QStringLiteral(" Ouverture, export d'un document texte"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));

    LabelTitre = PoserBandeau(
        QStringLiteral("- Création du document terminée -"), Largeur, [this] { AfficherAide(); },
        QStringLiteral("Aide"));

    lblIndicRep = new QLabel(QStringLiteral("Document :"), this);
    lblIndicRep->move(fondation::TwipsVersPixels(Marge), fondation::TwipsVersPixels(780));
    lblIndicRep->adjustSize();
    lblRep = new QLabel(QStringLiteral("[ répertoire inconnu ]"), this);
    // A long path takes its two lines, broken at its blanks; a longer one is cut (see Preparer).
    lblRep->setWordWrap(true);
    lblRep->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblRep->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int leftRep = fondation_ui::LeftApres(lblIndicRep, 90);
    lblRep->setGeometry(fondation::TwipsVersPixels(leftRep), fondation::TwipsVersPixels(780),
                        fondation::TwipsVersPixels(Largeur - Marge - leftRep),
                        fondation::TwipsVersPixels(450));

    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf16(Options[i]), this);
        option->setAccessibleName(option->text());
        option->move(fondation::TwipsVersPixels(Marge),
                     fondation::TwipsVersPixels(TopOptions + PasOptions * i));
        option->adjustSize();
        OptionOuvreExporte[i] = option;
    }
    OptionOuvreExporte[0]->setChecked(true);
    lblEditeur = new QLabel(QStringLiteral("Microsoft Word"), this);
    lblEditeur->setFont(LabelTitre->font());
    lblEditeur->adjustSize();
    lblEditeur->move(fondation::TwipsVersPixels(fondation_ui::LeftApres(OptionOuvreExporte[0], 60)),
                     OptionOuvreExporte[0]->y() +
                         (OptionOuvreExporte[0]->height() - lblEditeur->height()) / 2);
    cmdChgEditeur = new QPushButton(QStringLiteral("Changer"), this);
    cmdChgEditeur->setAutoDefault(false);
    cmdChgEditeur->setAccessibleName(QStringLiteral("Changer de traitement de texte"));
    cmdChgEditeur->setToolTip(cmdChgEditeur->accessibleName());
    cmdChgEditeur->adjustSize();
    cmdChgEditeur->move(fondation::TwipsVersPixels(Largeur - Marge) - cmdChgEditeur->width(),
                        OptionOuvreExporte[0]->y() +
                            (OptionOuvreExporte[0]->height() - cmdChgEditeur->height()) / 2);
    connect(cmdChgEditeur, &QPushButton::clicked, this, [this] { ChangerEditeur(); });

    // The skinned buttons and the pictures beside them that act alike.
    static constexpr habillage_ui::BoutonEtImage<FrmOuvrExport> Boutons[] = {
        {&FrmOuvrExport::comAnnuler, u"Annuler", 900, &FrmOuvrExport::PictureCroix, u"Fermer.png", 420,
         TopBoutons, &FrmOuvrExport::Annuler},
        {&FrmOuvrExport::comValider, u"Valider", Largeur - 2700, &FrmOuvrExport::PictureValider, u"Puce.png",
         Largeur - 780, TopBoutons + 60, &FrmOuvrExport::Valider},
    };
    PoserBoutons(Boutons, TopBoutons);

    txtBasInfo = fondation_ui::PoserInfoBas(this, QStringLiteral(" Ouverture, export, conversion"), Marge,
                                            Hauteur - 540, Largeur - 2 * Marge, 285,
                                            QStringLiteral("Ouverture, export, conversion"));

    // Whoever links another word processor, the window shows it.
    connect(&fondation_ui::AvisFondation::Instance(), &fondation_ui::AvisFondation::OptionsChangees, this,
            [this] {
                pilotes::AfficherEditeur(fondation::Fondation().Options,
                                         fondation::Fondation().Options.CheminEditeur, *this);
            });

    Charger();

    // A window of a later version, declared by name.
    if (fondation::PopupDemarrageAAfficher() &&
        habillage_ui::RegistreFenetres::Existe(QStringLiteral("FrmDemarrage")))
        liens_.FenetreModale(QStringLiteral("FrmDemarrage"), QStringLiteral("Démarrage"));
    // "Aucun" rather than the design's name while none is linked.
    pilotes::AfficherEditeur(fondation::Fondation().Options, fondation::Fondation().Options.CheminEditeur,
                             *this);
    pilotes::VerifierEditeur(fondation::Fondation().Options, *this,
                             [this] { liens_.ChoixEditeur(QStringLiteral("ouvre")); });
}

void FrmOuvrExport::AfficherNomEditeur(const QString& nom) {
    // Any executable may be linked: a long name is cut in its middle before the button, and
    // shown whole in the tooltip.
    const int largeur = cmdChgEditeur->x() - fondation::TwipsVersPixels(60) - lblEditeur->x();
    lblEditeur->setText(lblEditeur->fontMetrics().elidedText(nom, Qt::ElideMiddle, largeur));
    lblEditeur->setToolTip(nom);
    lblEditeur->adjustSize();
}

QString NomDocumentLigneCommande(const QString& mot) {
    QString document = fondation::Remplacer(mot, QStringLiteral("#zqv#"), QStringLiteral(" "));
    if (!document.right(4).toLower().endsWith(QStringLiteral(".rtf"))) document += QStringLiteral(".rtf");
    return document;
}

void FrmOuvrExport::Preparer(OuvertureOuvrExport ouverture) {
    const QString& nom = ouverture.document;
    const fondation::EtatFondation& etat = fondation::Fondation();
    // The name in the banner keeps clear of the help picture at its end, on either side since it
    // is centred; cut in its middle beyond, and whole in its tool tip.
    const int largeurTitre = fondation::TwipsVersPixels(Largeur - 2 * MargeAide);
    LabelTitre->setText(LabelTitre->fontMetrics().elidedText(nom, Qt::ElideMiddle, largeurTitre));
    LabelTitre->setToolTip(nom);
    // Shown cut when it is long: what the window acts on is kept whole apart.
    document_ = fondation::CheminDossierSelection(etat, 0) + nom;
    fondation_ui::AfficherAbrege(lblRep, document_);
}

void FrmOuvrExport::Valider() {
    if (OptionOuvreExporte[1]->isChecked())
        MettreAJour();
    else if (OptionOuvreExporte[0]->isChecked())
        OuvrirDocument();
    else if (OptionOuvreExporte[2]->isChecked())
        Exporter();
}

void FrmOuvrExport::MettreAJour() {
    if (!habillage_ui::RegistreFenetres::Existe<FrmOuvrDoc>()) {
        liens_.FenetreModale(QStringLiteral("FrmOuvrDoc"), QStringLiteral("Sélection d'un dossier Kalvo"));
        return;
    }
    OuvertureOuvrDoc ouverture;
    ouverture.mode = ModeOuvrDoc::DossierMaj;
    ouverture.documentMaj = document_;
    // This window goes before the case-folder chooser opens.
    habillage_ui::RegistreFenetres::Decharger(this);
    OuvrirSelectionDossier(std::move(ouverture));
}

void FrmOuvrExport::OuvrirDocument() {
    // The word processor, the message and the editor choice wait for the user: meanwhile the end
    // of the program may unload this window.
    const LiensDocuments liens = liens_;
    const QString document = document_;
    const fondation_ui::GardeAttente garde{this};
    majdoc::OuvrirDocumentDansEditeur(document, liens_.Pilotes(), messages_,
                                      [liens] { liens.ChoixEditeur(QString()); });
    if (garde.Intacts()) habillage_ui::RegistreFenetres::Decharger(this);
}

void FrmOuvrExport::Exporter() {
    OuvertureTrfMdl ouverture;
    ouverture.mode = documents::ModeTransfert::Copie;
    ouverture.exportDocumentsDe = fondation::CheminDossierSelection(fondation::Fondation(), 0);
    if (FrmTrfMdl* transfert = habillage_ui::RegistreFenetres::Charger<FrmTrfMdl>(std::move(ouverture)))
        fondation_ui::PremierPlan(transfert);
    // Without the transfer window the user is told, and can choose another option.
    const fondation_ui::GardeAttente garde{this};
    if (liens_.FenetreModale(NomFenetreTransfert, QStringLiteral("Transfert de modèles et documents")) &&
        garde.Intacts())
        habillage_ui::RegistreFenetres::Decharger(this);
}

void FrmOuvrExport::Annuler() {
    habillage_ui::RegistreFenetres::Decharger(this);
}

void FrmOuvrExport::ChangerEditeur() {
    liens_.ChoixEditeur(QStringLiteral("ouvre"));
}

void FrmOuvrExport::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour l'ouverture / export d'un document."),
        QStringLiteral("Cette fenêtre permet d'ouvrir le document créé par Quiltar, ou de l'exporter "
                       "dans un autre répertoire."),
        QStringLiteral("Pour convertir le document dans un autre format texte, vous aurez à cliquer le "
                       "bouton \"Convertir le document\" dans la fenêtre d'exportation."),
        fondation::Messages::Style::Aide);
}

void OuvrirDocumentCree(const QString& motDocument) {
    QPointer<FrmOuvrExport> fenetre =
        habillage_ui::RegistreFenetres::Charger<FrmOuvrExport>({NomDocumentLigneCommande(motDocument)});
    if (!fenetre) return;
    fondation_ui::PremierPlan(fenetre);
    fenetre->exec();
    if (fenetre) habillage_ui::RegistreFenetres::Decharger(fenetre.data());
}

} // namespace documents_ui
