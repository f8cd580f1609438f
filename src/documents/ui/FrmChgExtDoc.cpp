/*
 * Lets the user convert one document to another format, or rename it, through a single dialog with
 * two layouts. The constructor builds both layouts on the same spot and leaves the conversion one
 * showing; Preparer stores the document and its callbacks and switches to renaming when asked.
 * Valider then reads which frame is hidden to choose the action, hands the work to the documents
 * functions, refreshes the caller's list and closes only on success. Preparer has to run before
 * Valider, which does nothing without the question handler it brings.
 */
#include "FrmChgExtDoc.h"

#include "documents/TransfertModeles.h"
#include "foundation/Chemins.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace documents_ui {

namespace {

constexpr int Largeur = 5700;
constexpr int Hauteur = 4680;
constexpr int TopDocument = 780;
// Two lines: the folder, then the name after "... /".
constexpr int HauteurDocument = 1080;
// The format frame and the new-name frame take the same place.
constexpr int TopChoix = TopDocument + HauteurDocument + 90;
constexpr int HauteurChoix = 1260;
// With the values above, TopChoix is 780 + 1080 + 90 = 1950, so the buttons start at 1950 + 1260 +
// 180 = 3390 twips.
constexpr int TopBoutons = TopChoix + HauteurChoix + 180;

const char16_t* const Formats[] = {u"Rich Text Format (.RTF)", u"Microsoft Word (.DOC)",
                                   u"Lotus Word Pro (.LWP)"};
// Same order as Formats and the radio buttons: one index serves all three, so a format added or
// moved here must be changed there too, along with the loop bounds.
const char16_t* const Extensions[] = {u"rtf", u"doc", u"lwp"};

// The frame belongs to `parent`, which deletes it, and keeps a margin of 180 twips on both sides.
QGroupBox* Cadre(QWidget* parent, const QString& titre, int top, int hauteur) {
    auto* cadre = new QGroupBox(titre, parent);
    cadre->setAccessibleName(titre);
    fondation_ui::PlacerControle(cadre, 180, top, Largeur - 360, hauteur);
    return cadre;
}

} // namespace

FrmChgExtDoc::FrmChgExtDoc(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(QStringLiteral("Changement du type de document"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    LabelTitre = PoserBandeau(QStringLiteral("- Sélection d'une autre extension -"), Largeur,
                              [this] { AfficherAide(); });

    FrameIndicDoc = Cadre(this, QStringLiteral("Document à convertir"), TopDocument, HauteurDocument);
    lblDoc = new QLabel(QStringLiteral("Aucun"), FrameIndicDoc);
    // A file name may hold characters such as "<b>"; plain text shows them as they are instead of
    // letting the label read them as markup.
    lblDoc->setTextFormat(Qt::PlainText);
    lblDoc->setWordWrap(true);
    lblDoc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fondation_ui::PlacerControle(lblDoc, 150, 300, Largeur - 660, 660);

    FrameIndicFormat = Cadre(this, QStringLiteral("Format de conversion"), TopChoix, HauteurChoix);
    for (int i = 0; i < 3; ++i) {
        OptionFormat[i] = new QRadioButton(QString::fromUtf16(Formats[i]), FrameIndicFormat);
        OptionFormat[i]->setAccessibleName(OptionFormat[i]->text());
        // Tops are 300, 600 and 900, so the last button ends at 1185, within the frame's 1260.
        fondation_ui::PlacerControle(OptionFormat[i], 300, 300 + i * 300, Largeur - 900, 285);
    }
    // Buttons sharing a parent exclude one another, so from here on one stays checked, which
    // Valider's search relies on.
    OptionFormat[0]->setChecked(true);

    FrameNewName = Cadre(this, QStringLiteral("Nouveau nom"), TopChoix, HauteurChoix);
    Label1 =
        new QLabel(QStringLiteral("Indiquer le nouveau nom sans extension puis valider :"), FrameNewName);
    fondation_ui::PlacerControle(Label1, 150, 330, Largeur - 660, 285);
    txtNewName = new QLineEdit(FrameNewName);
    txtNewName->setAccessibleName(QStringLiteral("Nouveau nom"));
    fondation_ui::PlacerControle(txtNewName, 150, 720, Largeur - 660, 330);
    FrameNewName->hide();

    static constexpr habillage_ui::BoutonEtImage<FrmChgExtDoc> Boutons[] = {
        {&FrmChgExtDoc::comAnnuler, u"Annuler", 660, &FrmChgExtDoc::PictureCroix, u"Fermer.png", 180,
         TopBoutons, &FrmChgExtDoc::Annuler},
        {&FrmChgExtDoc::comValideExtension, u"Valider", Largeur - 2460, &FrmChgExtDoc::PictureValideExtension,
         u"Puce.png", Largeur - 600, TopBoutons + 60, &FrmChgExtDoc::Valider},
    };
    PoserBoutons(Boutons, TopBoutons);

    txtBasInfo = fondation_ui::PoserInfoBas(this, QStringLiteral(" Choix du type de document"), 180,
                                            Hauteur - 540, Largeur - 360, 285, QStringLiteral("Information"));

    Charger();
}

// Defined here because the header only forward-declares the converter, and the unique_ptr needs
// its complete type to delete it.
FrmChgExtDoc::~FrmChgExtDoc() = default;

// The length tested includes the final separator: 40 characters are shown whole, while 41 become
// the first 35 plus the five of "... /", so the part before the name never exceeds 40.
QString FrmChgExtDoc::CheminAffiche(const QString& dossier, const QString& fichier) {
    const QString avecSeparateur = fondation::AjouterAntislash(dossier);
    if (avecSeparateur.size() > 40) return avecSeparateur.left(35) + QStringLiteral("... /") + fichier;
    return avecSeparateur + fichier;
}

void FrmChgExtDoc::Preparer(OuvertureChgExtDoc ouverture) {
    ouverture_ = std::move(ouverture);
    lblDoc->setText(CheminAffiche(ouverture_.dossier, ouverture_.fichier));
    // The label may be shortened, so the tooltip carries the full path.
    lblDoc->setToolTip(fondation::AjouterAntislash(ouverture_.dossier) + ouverture_.fichier);
    if (ouverture_.renommer) {
        setWindowTitle(QStringLiteral("Renommer un document texte"));
        LabelTitre->setText(QStringLiteral("- Attribution d'un nouveau nom -"));
        // The help text only describes conversion, so it is turned off for renaming.
        ActiverAide(false);
        FrameIndicDoc->setTitle(QStringLiteral("Document à renommer"));
        FrameIndicDoc->setAccessibleName(FrameIndicDoc->title());
        FrameIndicFormat->hide();
        FrameNewName->show();
        txtBasInfo->setText(QStringLiteral("Renommer un document"));
        txtNewName->setFocus();
    }
}

void FrmChgExtDoc::Valider() {
    if (!ouverture_.questions) return;
    bool fait = false;
    // isHidden reflects the explicit hide() made by Preparer; isVisible would also depend on the
    // dialog itself being on screen.
    if (!FrameIndicFormat->isHidden()) {
        int choix = 0;
        // Stops at 2 without testing the last button, which is the one left when the first two are
        // unchecked. With the second checked, choix goes from 0 to 1 and gives "doc".
        while (choix < 2 && !OptionFormat[choix]->isChecked())
            ++choix;
        if (!ouverture_.convertisseur) {
            // Created at the first conversion that needs it, then kept by the dialog; a later
            // Preparer may clear the pointer in ouverture_, and the same converter is then used
            // again.
            if (!convertisseurPropre_)
                convertisseurPropre_ =
                    std::make_unique<pilotes::LibreOfficePrive>(fondation::Fondation().Options);
            ouverture_.convertisseur = convertisseurPropre_.get();
        }
        fait =
            documents::ConvertirDocument(fondation::AjouterAntislash(ouverture_.dossier) + ouverture_.fichier,
                                         QString::fromUtf16(Extensions[choix]), messages_,
                                         *ouverture_.questions, *ouverture_.convertisseur);
    } else {
        fait = documents::RenommerDocument(ouverture_.dossier, ouverture_.fichier, txtNewName->text(),
                                           messages_);
    }
    // Called after a failure as well, and before the dialog closes.
    if (ouverture_.remplir) ouverture_.remplir();
    if (fait) Fermer();
}

void FrmChgExtDoc::Annuler() {
    Fermer();
}

void FrmChgExtDoc::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour la sélection d'un format de document."),
        QStringLiteral("Cette fenêtre permet de convertir un document dans un autre format :\rLotus Word Pro "
                       "(.lwp), Sun OpenOffice (.odt), Microsoft Word (.doc) ou Rich Text Format (.rtf)"),
        QStringLiteral("Cochez le format désiré puis validez.\r\rA noter : le format texte enrichi RTF peut "
                       "être géré par n'importe quel éditeur de texte, contrairement par exemple au format "
                       "Lotus Word Pro LWP qui ne peut pas être lu par Microsoft Word."),
        fondation::Messages::Style::Aide);
}

} // namespace documents_ui
