/*
 * Lets the user pick the header printed before each repeated table and an optional number prefix
 * for those tables. The constructor builds three framed options with drawn samples, and Preparer
 * then loads the choices of one model, found by Modele from the opener's set and number. The
 * widgets hold the edits until Valider writes them back into that same model; Annuler closes
 * without writing. The opener's set must therefore stay alive while the dialog is in use.
 */
#include "FrmEnteteTab.h"

#include "foundation/OutilsAffichage.h"
#include "table_models/EditionTableaux.h"
#include "table_models/ModeleTableau.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

namespace modeles_tableaux_ui {

namespace {

// Measures in twips. The bare numbers given to move and setFixedWidth, such as 6 and -3, are
// pixels instead.
constexpr int Largeur = 9300;
constexpr int Hauteur = 7300;
constexpr int Marge = 360;
constexpr int TopBoutons = 6600;
constexpr int LargeurSample = 5400;

// A sample of a header as a generated document shows it: a bold title band, then a line of
// figures; a Cerfa header is a boxed line.
QPixmap DessinerEntete(const QString& titre, const QString& detail, bool cerfa) {
    // The boxed kind has one line and needs less height than the band with its line of figures.
    // `detail` is not drawn for it, which is why its callers pass an empty string.
    const QSize taille(fondation::TwipsVersPixels(LargeurSample),
                       fondation::TwipsVersPixels(cerfa ? 400 : 760));
    QPixmap dessin(taille);
    dessin.fill(Qt::white);
    QPainter p(&dessin);
    QFont police(QStringLiteral("Arial"), 8);
    if (cerfa) {
        p.setPen(Qt::black);
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so
        // without the shrink the right and bottom edges would fall outside the pixmap.
        p.drawRect(dessin.rect().adjusted(0, 0, -1, -1));
        police.setBold(true);
        p.setFont(police);
        p.drawText(dessin.rect().adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, titre);
        return dessin;
    }
    const QRect bande(0, 0, taille.width(), taille.height() / 2);
    p.fillRect(bande, QColor(207, 207, 207));
    police.setBold(true);
    p.setFont(police);
    p.drawText(bande, Qt::AlignCenter, titre);
    police.setBold(false);
    p.setFont(police);
    // Takes what the band leaves instead of a second half, so an odd height loses no row: 51
    // pixels would give 25 to the band and 26 to this line.
    p.drawText(QRect(0, bande.height(), taille.width(), taille.height() - bande.height()), Qt::AlignCenter,
               detail);
    return dessin;
}

} // namespace

struct FrmEnteteTab::Disposition {
    static constexpr habillage_ui::BoutonEtImage<FrmEnteteTab> Boutons[] = {
        {&FrmEnteteTab::comAnnuler, u"Annuler", 720, &FrmEnteteTab::PictureCroix, u"Fermer.png", 360,
         TopBoutons, &FrmEnteteTab::Annuler},
        {&FrmEnteteTab::comValideEntete, u"Valider", Largeur - 2520, &FrmEnteteTab::PictureValider,
         u"Puce.png", Largeur - 660, TopBoutons + 60, &FrmEnteteTab::Valider},
    };

    // One row per option. The member pointers tell the constructor's loop which fields receive the
    // frame and the radio button it creates.
    struct CadreEntete {
        QGroupBox* FrmEnteteTab::*cadre;
        QRadioButton* FrmEnteteTab::*option;
        const char16_t* texte;
        int top, hauteur;
    };
    // Tops and heights leave 200 twips between frames: 900 + 1250 = 2150 before 2350, and 2350 +
    // 1250 = 3600 before 3800. The last one ends at 5400, above the numbering box at 5600, so a
    // taller frame means moving what lies below it.
    static constexpr CadreEntete Cadres[] = {
        {&FrmEnteteTab::FrameEntete0, &FrmEnteteTab::OptionEntete0, u"Sans en-tête", 900, 1250},
        {&FrmEnteteTab::FrameEntete1, &FrmEnteteTab::OptionEntete1, u"Type 1 : tableaux Kalvo", 2350, 1250},
        {&FrmEnteteTab::FrameEntete2, &FrmEnteteTab::OptionEntete2, u"Type 2 : tableaux Cerfa", 3800, 1600},
    };
};

// The delegated constructor builds everything and shows an empty opening first, so the widgets
// exist when this opening replaces it.
FrmEnteteTab::FrmEnteteTab(fondation::Messages& messages, OuvertureEnteteTab ouverture, QWidget* parent)
    : FrmEnteteTab(messages, parent) {
    Preparer(ouverture);
}

FrmEnteteTab::FrmEnteteTab(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(QStringLiteral("Edition des modèles de tableau Quiltar"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    PoserBandeau(QStringLiteral("- Choix d'une en-tête répétée pour chaque culture -"), Largeur,
                 [this] { AfficherAide(); });

    // Keeps the three options mutually exclusive, so checking one, even from a click on a sample,
    // unchecks the others.
    auto* groupe = new QButtonGroup(this);
    for (const Disposition::CadreEntete& c : Disposition::Cadres) {
        auto* cadre = new QGroupBox(this);
        fondation_ui::PlacerControle(cadre, Marge, c.top, Largeur - 2 * Marge, c.hauteur);
        // A child of the window, not of the frame: a child would be clipped to the frame and could
        // not straddle its top edge. Created after the frame, it is also stacked above it.
        auto* option = new QRadioButton(QString::fromUtf16(c.texte), this);
        option->setAccessibleName(option->text());
        // On the frame's top edge, over its line.
        option->setAutoFillBackground(true);
        // The final size is needed before the move, which takes away half the height to centre the
        // option on the edge.
        option->adjustSize();
        option->move(fondation::TwipsVersPixels(Marge + 200),
                     fondation::TwipsVersPixels(c.top) - option->height() / 2);
        groupe->addButton(option);
        this->*c.cadre = cadre;
        this->*c.option = option;
    }

    lblSansEntete = new QLabel(
        QStringLiteral(
            "Si vous n'affichez pas la numérotation ( option ci-dessous ), vous pourrez ainsi "
            "présenter l'ensemble des cultures dans un seul tableau. Voir par exemple le modèle de "
            "tableau nommé \"Marges brutes unitaires\" + \"Entete MB unitaires\" du dossier \"EPI "
            "Cerfa\" fourni avec Quiltar."),
        FrameEntete0);
    lblSansEntete->setWordWrap(true);
    fondation_ui::PlacerControle(lblSansEntete, 200, 250, Largeur - 2 * Marge - 400, 900);

    // The samples of each kind, one per repeated table; the type 1 ones lie on one another.
    const auto echantillon = [this](QWidget* cadre, const QString& nom, const QPixmap& dessin, int top,
                                    QRadioButton* option) {
        // `option` is copied into the click handler, so the loop above must have filled the option
        // fields before a sample is made.
        auto* image = new QLabel(cadre);
        image->setPixmap(dessin);
        image->setFixedSize(dessin.size());
        image->move(fondation::TwipsVersPixels(600), fondation::TwipsVersPixels(top));
        RendreCliquable(image, nom, [option] { option->setChecked(true); });
        return image;
    };
    ImageEntete1 =
        echantillon(FrameEntete1, QStringLiteral("En-tête de type 1 des cultures"),
                    DessinerEntete(QStringLiteral("Blé tendre"),
                                   QStringLiteral("Surface : 25,00 ha   -   Rendement : 75 q/ha"), false),
                    350, OptionEntete1);
    ImageEnteteCltP1 = echantillon(
        FrameEntete1, QStringLiteral("En-tête de type 1 des cultures pérennes"),
        DessinerEntete(QStringLiteral("Vigne"),
                       QStringLiteral("Surface : 8,00 ha   -   Année de plantation : 2001"), false),
        350, OptionEntete1);
    ImageEnteteAniLibr1 = echantillon(FrameEntete1, QStringLiteral("En-tête de type 1 des activités libres"),
                                      DessinerEntete(QStringLiteral("Vaches allaitantes"),
                                                     QStringLiteral("Effectif moyen : 40 têtes"), false),
                                      350, OptionEntete1);
    // The two type 2 samples are stacked: the first runs from 350 to 750 and the second starts at
    // 900, so both stay visible whatever the model's kind.
    ImageEntete2 = echantillon(FrameEntete2, QStringLiteral("En-tête de type 2 des cultures"),
                               DessinerEntete(QStringLiteral("Activité : Blé tendre"), QString(), true), 350,
                               OptionEntete2);
    ImageEnteteAniLibr2 = echantillon(
        FrameEntete2, QStringLiteral("En-tête de type 2 des activités libres"),
        DessinerEntete(QStringLiteral("Activité : Vaches allaitantes"), QString(), true), 900, OptionEntete2);

    CheckNumPage = new QCheckBox(
        QStringLiteral("Afficher une numérotation des tableaux de type X-<numéro tableau> avec X ="), this);
    CheckNumPage->setAccessibleName(QStringLiteral("Afficher une numérotation des tableaux"));
    // The list is placed from this box's width, so the box must have its text size first.
    CheckNumPage->adjustSize();
    CheckNumPage->move(fondation::TwipsVersPixels(Marge), fondation::TwipsVersPixels(5600));
    ComboNumPage = new QComboBox(this);
    ComboNumPage->setAccessibleName(QStringLiteral("Numéro X des tableaux"));
    ComboNumPage->move(CheckNumPage->x() + CheckNumPage->width() + 6, CheckNumPage->y() - 3);
    ComboNumPage->setFixedWidth(fondation::TwipsVersPixels(800));

    txtBasInfo = fondation_ui::PoserInfoBas(
        this, QStringLiteral("Sélectionnez une en-tête de tableau pour les cultures"), Marge, 6100,
        Largeur - 2 * Marge, 285, QStringLiteral("Information"));

    PoserBoutons(Disposition::Boutons, TopBoutons);
    Charger();

    // Each item's index equals its number, which lets Preparer and Valider use the index directly
    // as the prefix.
    for (int i = 0; i <= 99; ++i)
        ComboNumPage->addItem(QString::number(i));
    // `activated` fires on a user's choice only, not on setCurrentIndex, so loading a model
    // without numbering does not tick the box.
    connect(ComboNumPage, &QComboBox::activated, this, [this](int) { CheckNumPage->setChecked(true); });
    // Comes after the list is filled, since an index can only be selected once its item exists.
    Preparer({});
}

modeles_tableaux::ModeleTableau* FrmEnteteTab::Modele() const {
    // Number 0 is refused along with those past the end, so usable models start at 1. Looked up at
    // each call, and null when there is no set or the number is out of range.
    const int n = ouverture_.numero;
    if (!ouverture_.modeles || n < 1 || n >= static_cast<int>(ouverture_.modeles->ModelesTableaux.size()))
        return nullptr;
    return &ouverture_.modeles->ModelesTableaux[static_cast<std::size_t>(n)];
}

void FrmEnteteTab::Preparer(OuvertureEnteteTab ouverture) {
    ouverture_ = ouverture;
    const modeles_tableaux::ModeleTableau* modele = Modele();
    // Without a model the defaults of a new one are shown, so the code below needs no null test.
    const modeles_tableaux::ModeleTableau m = modele ? *modele : modeles_tableaux::ModeleTableau{};
    // A prefix of -1 means no numbering and leaves the list without a selection. 0 is a real
    // prefix: it selects the first item and ticks the box.
    ComboNumPage->setCurrentIndex(
        m.PrefixeNumerotation >= 0 && m.PrefixeNumerotation <= 99 ? m.PrefixeNumerotation : -1);
    CheckNumPage->setChecked(m.PrefixeNumerotation != -1);
    (m.TypeEntete == 1 ? OptionEntete1 : m.TypeEntete == 2 ? OptionEntete2 : OptionEntete0)->setChecked(true);
    // The type 1 sample of the model's kind; all three, one on another, for a kind of none.
    const bool genre = m.TypeTableau >= 1 && m.TypeTableau <= 3;
    // Kind 2 shows only the second sample. For a kind such as 0 the three are visible at the same
    // place and size, so the last one created covers the others.
    ImageEntete1->setVisible(!genre || m.TypeTableau == 1);
    ImageEnteteCltP1->setVisible(!genre || m.TypeTableau == 2);
    ImageEnteteAniLibr1->setVisible(!genre || m.TypeTableau == 3);
}

void FrmEnteteTab::Valider() {
    // Writes straight into the opener's model. With none to write to, the dialog is still accepted
    // and nothing is stored.
    if (modeles_tableaux::ModeleTableau* modele = Modele()) {
        modeles_tableaux::ModeleTableau& m = *modele;
        m.TypeEntete = OptionEntete1->isChecked() ? 1 : OptionEntete2->isChecked() ? 2 : 0;
        // The list index lies between -1 and 99, so the narrowing to 16 bits loses nothing.
        m.PrefixeNumerotation =
            static_cast<std::int16_t>(CheckNumPage->isChecked() ? ComboNumPage->currentIndex() : -1);
    }
    accept();
}

void FrmEnteteTab::Annuler() {
    // Nothing to restore, because the model is not touched before Valider.
    Fermer();
}

void FrmEnteteTab::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Edition d'un tableau répété pour chaque culture"),
        QStringLiteral(
            "Sélectionnez le type d'en-tête à faire apparaître avant chaque tableau de culture puis "
            "validez."),
        QStringLiteral(
            "Vous pouvez définir dans cette fenêtre une numérotation de page personnalisée : un "
            "numéro de page fixe au choix suivi d'un tiret de séparation et le numéro du tableau "
            "concerné. Pensez alors à insérer un saut de page en fin de votre modèle de tableau !"),
        fondation::Messages::Style::Aide);
}

} // namespace modeles_tableaux_ui
