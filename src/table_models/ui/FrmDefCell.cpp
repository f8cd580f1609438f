/*
 * Edits the borders and background of table cells on a small preview. An opening brings a string
 * of four border values and a colour number, separated by semicolons; AfficherBorduresCellule
 * turns it into checked options, visible lines and a background. From then on the preview holds
 * the state: option clicks show or hide its lines, the palette changes its colour, and
 * ChaineBordure rebuilds the string from the lines, not from the options. OuvrirDefinitionCellule
 * runs the dialog modally and tells whether it was confirmed, while ChoisirCouleurPalette is a
 * separate dialog that returns a colour number.
 */
#include "FrmDefCell.h"

#include "ApercuPresetTableau.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/cls_Skin.h"
#include "table_models/PresetsTableau.h"

#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace modeles_tableaux_ui {

namespace {

// Twips, as are the measures below. The window is Hauteur + HauteurImageBas = 5750 high, whether
// or not there is a bottom picture.
constexpr int Largeur = 8100;
constexpr int Hauteur = 5100;
// The bottom picture, when the opener gives one, in the band under the buttons.
constexpr int HauteurImageBas = 650;
// One row for each side, at 900, 1320, 1740 and 2160, with its three options at 2100, 3150 and
// 4200 across.
constexpr int TopCotes = 900;
constexpr int EcartCotes = 420;
constexpr int LeftOptions = 2100;
constexpr int LargeurOption = 1050;
// The cell preview, right of the options.
constexpr int LeftCellule = 6100;
constexpr int TopCellule = 1050;
constexpr int LargeurCellule = 1500;
constexpr int HauteurCellule = 850;
// The second line of a double border stands this far outside the first.
constexpr int EcartDouble = 60;
constexpr int TopBoutons = 4400;

// The position is the border value itself: 0 none, 1 simple, 2 double. It is also the button's id
// in its group.
constexpr const char16_t* TextesOptions[] = {u"Aucune", u"Simple", u"Double"};

// Names of colours 1 to 16 in the order of their numbers, so colour n is at n - 1: "Blanc" is
// colour 8, the background used when none can be read.
constexpr const char16_t* NomsCouleurs[] = {u"Noir",         u"Bleu",        u"Cyan clair",  u"Vert clair",
                                            u"Rose",         u"Rouge",       u"Jaune clair", u"Blanc",
                                            u"Violet foncé", u"Bleu canard", u"Vert foncé",  u"Violet",
                                            u"Rouge foncé",  u"Vert olive",  u"Gris",        u"Gris clair"};

// A null line is skipped, so the opener need not lend lines of its own for a side.
void Montrer(QWidget* ligne, bool visible) {
    if (ligne) ligne->setVisible(visible);
}

// Asks whether the line was hidden itself. isVisible would also be false while the dialog is not
// on screen, and ChaineBordure would then read every border as none.
bool Montree(const QWidget* ligne) {
    return ligne && !ligne->isHidden();
}

} // namespace

struct FrmDefCell::Disposition {
    static constexpr habillage_ui::BoutonEtImage<FrmDefCell> Boutons[] = {
        {&FrmDefCell::comAnnuler, u"     Annuler", 720, &FrmDefCell::PictureCroix, u"Fermer.png", 360,
         TopBoutons, &FrmDefCell::Annuler},
        {&FrmDefCell::comValider, u"      Valider", Largeur - 2520, &FrmDefCell::PictureValider, u"Puce.png",
         Largeur - 660, TopBoutons + 60, &FrmDefCell::Valider},
    };

    // Ties a side's label, options and two lines together through member pointers, so that one
    // loop serves all four sides.
    struct CoteDecrit {
        QLabel* FrmDefCell::*libelle;
        const char16_t* texte;
        FrmDefCell::Options FrmDefCell::*options;
        QFrame* FrmDefCell::*ligne1;
        QFrame* FrmDefCell::*ligne2;
    };
    // In the order of a border string.
    static constexpr CoteDecrit Cotes[] = {
        {&FrmDefCell::lblHaut, u"Bordure Haut :", &FrmDefCell::OptionH, &FrmDefCell::LineH,
         &FrmDefCell::LineH2},
        {&FrmDefCell::lblBas, u"Bordure Bas :", &FrmDefCell::OptionB, &FrmDefCell::LineB,
         &FrmDefCell::LineB2},
        {&FrmDefCell::lblGauche, u"Bordure Gauche :", &FrmDefCell::OptionG, &FrmDefCell::LineG,
         &FrmDefCell::LineG2},
        {&FrmDefCell::lblDroite, u"Bordure Droite :", &FrmDefCell::OptionD, &FrmDefCell::LineD,
         &FrmDefCell::LineD2},
    };
};

// The inner line goes to `premier`, the outer one to `second`. A value StyleTrait does not know
// leaves both as they are.
void AppliquerStyleTrait(const QString& valeur, QWidget* premier, QWidget* second) {
    const std::optional<modeles_tableaux::TraitsVisibles> traits = modeles_tableaux::StyleTrait(valeur);
    if (!traits) return;
    Montrer(premier, traits->interieur);
    Montrer(second, traits->exterieur);
}

// Builds the window through the other constructor, then shows the opening in it.
FrmDefCell::FrmDefCell(fondation::Messages& messages, OuvertureDefCell ouverture, QWidget* parent)
    : FrmDefCell(messages, parent) {
    Preparer(std::move(ouverture));
}

FrmDefCell::FrmDefCell(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(QStringLiteral(" Définition des cellules"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur + HauteurImageBas));
    PoserBandeau(QStringLiteral("- Définition cellule(s) du tableau -"), Largeur, [this] { AfficherAide(); });

    // The preview cell and its lines, drawn over its edges.
    PictureCellule = new QLabel(this);
    // Makes the label paint its palette's Window colour, which DefinirFond sets and CouleurFond
    // reads back.
    PictureCellule->setAutoFillBackground(true);
    fondation_ui::PlacerControle(PictureCellule, LeftCellule, TopCellule, LargeurCellule, HauteurCellule);
    fondation_ui::DeclarerCliquable(PictureCellule, QStringLiteral("Changer la couleur de fond"),
                                    fondation_ui::GenreClic::Double);
    // A QLabel has no double-click signal, so eventFilter catches the event.
    PictureCellule->installEventFilter(this);
    // The right and bottom edges are pulled in by one pixel, so that the one-pixel lines drawn
    // there fall inside the cell.
    const int g = LeftCellule, h = TopCellule, d = LeftCellule + LargeurCellule - fondation::TwipsParPixel,
              b = TopCellule + HauteurCellule - fondation::TwipsParPixel, e = EcartDouble,
              t = fondation::TwipsParPixel;
    LineH = NouvelleLigneBordure(this, "LineH", g, h, LargeurCellule, t);
    // The outer lines start 60 twips before the cell and run 60 past it, so that they meet at the
    // corners: from 6040, over 1500 + 2 * 60 = 1620.
    LineH2 = NouvelleLigneBordure(this, "LineH2", g - e, h - e, LargeurCellule + 2 * e, t);
    LineB = NouvelleLigneBordure(this, "LineB", g, b, LargeurCellule, t);
    LineB2 = NouvelleLigneBordure(this, "LineB2", g - e, b + e, LargeurCellule + 2 * e, t);
    LineG = NouvelleLigneBordure(this, "LineG", g, h, t, HauteurCellule);
    LineG2 = NouvelleLigneBordure(this, "LineG2", g - e, h - e, t, HauteurCellule + 2 * e);
    LineD = NouvelleLigneBordure(this, "LineD", d, h, t, HauteurCellule);
    LineD2 = NouvelleLigneBordure(this, "LineD2", d + e, h - e, t, HauteurCellule + 2 * e);

    // The number c is at once the row in the window, the field in the border string and the place
    // in the opener's `apercu`; the three have to keep the same order.
    for (int c = 0; c < 4; ++c) {
        const Disposition::CoteDecrit& cote = Disposition::Cotes[c];
        const int top = TopCotes + c * EcartCotes;
        auto* libelle = new QLabel(QString::fromUtf16(cote.texte), this);
        fondation_ui::PlacerControle(libelle, 360, top, LeftOptions - 400, 300);
        this->*cote.libelle = libelle;
        // One group for each side: radio buttons that share a parent and have no group exclude
        // each other, which would allow one choice for all four sides.
        auto* groupe = new QButtonGroup(this);
        Options& options = this->*cote.options;
        for (int i = 0; i < 3; ++i) {
            auto* option = new QRadioButton(QString::fromUtf16(TextesOptions[i]), this);
            // The side's caption without its final " :" comes before the option's text, as in
            // "Bordure Haut Simple"; otherwise four options would share each name.
            option->setAccessibleName(QString::fromUtf16(cote.texte).chopped(2) + u' ' + option->text());
            option->move(fondation::TwipsVersPixels(LeftOptions + i * LargeurOption),
                         fondation::TwipsVersPixels(top - 15));
            option->adjustSize();
            groupe->addButton(option, i);
            options[static_cast<std::size_t>(i)] = option;
        }
        // idClicked comes from the user's clicks and not from setChecked, so filling the options
        // in AfficherBorduresCellule does not touch the opener's lines.
        connect(groupe, &QButtonGroup::idClicked, this, [this, c](int) {
            const Disposition::CoteDecrit& clique = Disposition::Cotes[c];
            // Read at the time of the click, because Preparer may have replaced the opening since
            // the connection was made.
            const TraitsCote& ouvrant = ouverture_.apercu[static_cast<std::size_t>(c)];
            AfficherBorduresOption(this->*clique.options, this->*clique.ligne1, this->*clique.ligne2,
                                   ouvrant.premier, ouvrant.second);
        });
    }

    comCoulFond = new QPushButton(QStringLiteral("Changer la couleur de fond"), this);
    comCoulFond->setAccessibleName(comCoulFond->text());
    // Push buttons in a QDialog are auto-default, and Return could otherwise open the palette.
    comCoulFond->setAutoDefault(false);
    fondation_ui::PlacerControle(comCoulFond, Largeur - 3300, 2700, 2900, 380);
    connect(comCoulFond, &QPushButton::clicked, this, [this] { ChangerCouleurFond(); });

    lblAnoter = new QLabel(QStringLiteral("A noter :"), this);
    QFont souligne = lblAnoter->font();
    souligne.setUnderline(true);
    lblAnoter->setFont(souligne);
    fondation_ui::PlacerControle(lblAnoter, 360, 3150, 1000, 300);
    lblInfo = new QLabel(QStringLiteral("Définition non prise en compte s'il s'agit d'un commentaire entre "
                                        "deux lignes ( pas de cellule )"),
                         this);
    lblInfo->setWordWrap(true);
    fondation_ui::PlacerControle(lblInfo, 1400, 3150, Largeur - 1760, 600);

    txtBasInfo = fondation_ui::PoserInfoBas(this, QStringLiteral(" Modification de l'apparence des cellules"),
                                            360, 3850, Largeur - 720, 285, QStringLiteral("Information"));

    ImageBasBan = new QLabel(this);
    ImageBasBan->setObjectName(QStringLiteral("ImageBasBan"));
    ImageBasBan->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    ImageBasBan->hide();
    // Kept beneath its sibling widgets, so that it covers none of them.
    ImageBasBan->lower();

    PoserBoutons(Disposition::Boutons, TopBoutons);
    Charger();
    // Inside the skin's frame: drawn over it, the picture would hide the window's lower edge.
    const int bord = Skin() ? Skin()->Reglages().TailleBord : 0;
    // Only the left, right and lower edges give way to the frame: with a border of 60 the picture
    // gets 7980 by 590.
    fondation_ui::PlacerControle(ImageBasBan, bord, Hauteur, Largeur - 2 * bord, HauteurImageBas - bord);
    // An empty string shows simple lines, no checked option and background 8 until Preparer brings
    // a real opening.
    AfficherBorduresCellule(QString());
}

void FrmDefCell::Preparer(OuvertureDefCell ouverture) {
    // Kept for the dialog's life: the clicks use its preview lines, and Valider and Annuler its
    // callbacks. The parameter is moved from, so the rest reads the member.
    ouverture_ = std::move(ouverture);
    const QPixmap image =
        ouverture_.imageBas.isEmpty() ? QPixmap() : fondation_ui::LireImageDuProgramme(ouverture_.imageBas);
    ImageBasBan->setPixmap(image);
    // Without a name, or when no picture could be read, the band stays empty.
    ImageBasBan->setVisible(!image.isNull());
    AfficherBorduresCellule(ouverture_.bordure);
}

// Takes the sides in the order top, bottom, left, right, then the colour. With "2;0;3;1;8" the top
// is double, the bottom has no line and the right is simple; the left's 3 is not a border value,
// so it shows a simple line with no option checked, and ChaineBordure gives it back as 1.
void FrmDefCell::AfficherBorduresCellule(const QString& bordure) {
    const QStringList champs = bordure.split(u';');
    for (int c = 0; c < 4; ++c) {
        const Disposition::CoteDecrit& cote = Disposition::Cotes[c];
        bool ok = false;
        // A missing field leaves `ok` false, like one that is not a number.
        const int valeur = c < champs.size() ? champs[c].trimmed().toInt(&ok) : -1;
        // A side the dialog cannot show keeps the preview's simple line and no option.
        const int choix = ok && valeur >= 0 && valeur <= 2 ? valeur : 1;
        const Options& options = this->*cote.options;
        QButtonGroup* groupe = options[0]->group();
        // An exclusive group refuses to uncheck its checked button, so exclusion is lifted while
        // the options are set; otherwise the former choice could not be cleared.
        groupe->setExclusive(false);
        for (std::size_t i = 0; i < options.size(); ++i)
            options[i]->setChecked(ok && valeur == choix && static_cast<int>(i) == choix);
        groupe->setExclusive(true);
        AppliquerStyleTrait(QString::number(choix), this->*cote.ligne1, this->*cote.ligne2);
    }
    bool ok = false;
    // With fewer than five fields `ok` stays false, and the background falls back to 8.
    const int index = champs.size() > 4 ? champs[4].trimmed().toInt(&ok) : 0;
    // The number goes through its colour and back, so that the one kept is the number IndexCouleur
    // gives for the colour shown.
    DefinirFond(ok ? modeles_tableaux::IndexCouleur(modeles_tableaux::CouleurIndex(index)) : 8);
}

// Carries a click to the dialog's lines and the opener's at once, so the opener's preview follows
// before anything is confirmed. While no option is checked, nothing changes.
void FrmDefCell::AfficherBorduresOption(const Options& options, QWidget* ligne1, QWidget* ligne2,
                                        QWidget* ligneOuvrant1, QWidget* ligneOuvrant2) {
    if (options[0]->isChecked()) {
        for (QWidget* ligne : {ligne1, ligne2, ligneOuvrant1, ligneOuvrant2})
            Montrer(ligne, false);
    }
    if (options[1]->isChecked()) {
        Montrer(ligne1, true);
        Montrer(ligneOuvrant1, true);
        Montrer(ligne2, false);
        Montrer(ligneOuvrant2, false);
    }
    // A double border is both lines together, not the second alone.
    if (options[2]->isChecked()) {
        for (QWidget* ligne : {ligne1, ligne2, ligneOuvrant1, ligneOuvrant2})
            Montrer(ligne, true);
    }
}

// The outer line is tested first, because a double border shows the inner one too and would
// otherwise read as 1. A result such as "2;1;0;1;8" has the form AfficherBorduresCellule reads.
QString FrmDefCell::ChaineBordure() const {
    QStringList champs;
    for (const Disposition::CoteDecrit& cote : Disposition::Cotes)
        champs << QString::number(Montree(this->*cote.ligne2) ? 2 : Montree(this->*cote.ligne1) ? 1 : 0);
    champs << QString::number(modeles_tableaux::IndexCouleur(CouleurFond()));
    return champs.join(u';');
}

QColor FrmDefCell::CouleurFond() const {
    return PictureCellule->palette().color(QPalette::Window);
}

// Keeps the number and the colour in step: the palette dialog marks its current square by
// `indexFond_`, while the result is taken from the colour.
void FrmDefCell::DefinirFond(int index) {
    indexFond_ = index;
    QPalette palette = PictureCellule->palette();
    palette.setColor(QPalette::Window, modeles_tableaux::CouleurIndex(index));
    PictureCellule->setPalette(palette);
}

bool FrmDefCell::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == PictureCellule && evenement->type() == QEvent::MouseButtonDblClick) {
        ChangerCouleurFond();
        // The double click is used up here; other events go on to the base window.
        return true;
    }
    return habillage_ui::FenetreHabillee::eventFilter(objet, evenement);
}

void FrmDefCell::ChangerCouleurFond() {
    const std::optional<int> index = ChoisirCouleurPalette(this, indexFond_);
    // Cancelling the palette gives no value, and the background stays as it was.
    if (index && *index >= 1 && *index <= 16) DefinirFond(*index);
}

void FrmDefCell::Valider() {
    // The opener gets the result while the dialog still exists; accept then ends exec with
    // Accepted, which OuvrirDefinitionCellule reports as true.
    if (ouverture_.valider) ouverture_.valider(ChaineBordure(), CouleurFond());
    accept();
}

void FrmDefCell::Annuler() {
    // The opener is told before the window closes; by then its own preview lines have followed the
    // clicks.
    if (ouverture_.annuler) ouverture_.annuler();
    Fermer();
}

void FrmDefCell::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour la définition de(s) cellule(s) du tableau."),
        QStringLiteral("Vous pouvez définir dans cette fenêtre l'affichage ou non d'une bordure simple ou "
                       "double."),
        QStringLiteral("Vous pouvez également choisir une couleur de fond pour ces cellules en cliquant le "
                       "bouton \"Changer la couleur de fond\".\r\rDans le cas d'une ligne d'espace, cette "
                       "définition ne sera pas prise en compte puisqu'il ne s'agit alors plus de cellules !"),
        fondation::Messages::Style::Aide);
}

bool OuvrirDefinitionCellule(OuvertureDefCell ouverture, fondation::Messages& messages) {
    // A QPointer turns null if the dialog is destroyed while exec runs, so the check before
    // Decharger does not touch a dead window.
    QPointer<FrmDefCell> dialogue = habillage_ui::RegistreFenetres::Charger<FrmDefCell>(std::move(ouverture));
    if (!dialogue) {
        habillage_ui::SignalerPasEncoreDisponible(messages, QStringLiteral("La définition des bordures"));
        return false;
    }
    fondation_ui::PremierPlan(dialogue);
    // The answer is copied before the dialog is unloaded.
    const bool valide = dialogue->exec() == QDialog::Accepted;
    if (dialogue) habillage_ui::RegistreFenetres::Decharger(dialogue.data());
    return valide;
}

// Shows sixteen squares and returns the number of the one pressed, or nothing when the dialog is
// cancelled or closed. An `indexActuel` outside 1 to 16 marks no square.
std::optional<int> ChoisirCouleurPalette(QWidget* parent, int indexActuel, const QString& titre) {
    QDialog dialogue(parent);
    dialogue.setWindowTitle(titre);
    // Above the border dialog, which stays above all windows, and wide enough for its title.
    dialogue.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialogue.setMinimumWidth(fondation::TwipsVersPixels(3600));
    auto* colonnes = new QVBoxLayout(&dialogue);
    auto* grille = new QGridLayout;
    colonnes->addLayout(grille);
    // The buttons' handlers write to it by reference; it outlives them because exec returns before
    // this function does.
    std::optional<int> choix;
    for (int index = 1; index <= 16; ++index) {
        // A push button: in a dialog, Return presses the focused one, as Space does.
        auto* case_ = new QPushButton(&dialogue);
        const QString nom = QString::fromUtf16(NomsCouleurs[index - 1]);
        case_->setAccessibleName(nom);
        case_->setToolTip(nom);
        case_->setCheckable(true);
        case_->setChecked(index == indexActuel);
        case_->setFixedSize(36, 28);
        // The focus is dotted in a colour that stands out on the square's own.
        const QColor couleur = modeles_tableaux::CouleurIndex(index);
        // The focus dots are white on dark squares and black on light ones, split at the middle of
        // the 0 to 255 lightness range.
        const QString contraste =
            couleur.lightness() < 128 ? QStringLiteral("#ffffff") : QStringLiteral("#000000");
        // The focus rule comes last and so wins over the checked one: the current colour has a
        // dotted border while focused and a solid one once the focus moves on.
        case_->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #404040; }"
                                            "QPushButton:checked { border: 3px solid #000080; }"
                                            "QPushButton:focus { border: 3px dotted %2; }")
                                 .arg(couleur.name(), contraste));
        // The keyboard starts on the colour in use.
        if (index == indexActuel) case_->setFocus();
        // The number is captured by value, since the loop's variable is gone by the time a square
        // is pressed.
        QObject::connect(case_, &QPushButton::clicked, &dialogue, [&dialogue, &choix, index] {
            choix = index;
            dialogue.accept();
        });
        // Four to a row: colour 6 goes to row 5 / 4 = 1, column 5 % 4 = 1.
        grille->addWidget(case_, (index - 1) / 4, (index - 1) % 4);
    }
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), &dialogue);
    annuler->setAccessibleName(annuler->text());
    QObject::connect(annuler, &QPushButton::clicked, &dialogue, &QDialog::reject);
    colonnes->addWidget(annuler);
    if (dialogue.exec() != QDialog::Accepted) return std::nullopt;
    return choix;
}

} // namespace modeles_tableaux_ui
