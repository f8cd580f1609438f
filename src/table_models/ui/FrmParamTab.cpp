/*
 * Builds and runs the dialog for the default look of table rows. The constructor creates the
 * controls, fills the lists and then selects in them what the program's shared options hold.
 * Choosing a row type redraws the preview from the presets in those options; "Changer" hands the
 * preview's lines to the border dialog, whose two callbacks store a new preset or redraw the
 * stored one. Confirming adds the font size and the alignment to the same options, writes them and
 * signals the change.
 */
#include "FrmParamTab.h"

#include "ApercuPresetTableau.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/AvisFondation.h"
#include "table_models/PresetsTableau.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace modeles_tableaux_ui {

namespace {

// Measures in twips, converted to pixels when a control is placed. The buttons are set from the
// right edge, for example "Valider" at 8100 - 2520 = 5580.
constexpr int Largeur = 8100;
constexpr int Hauteur = 7000;
constexpr int Marge = 300;
constexpr int TopBoutons = 6300;
constexpr int LeftListes = 3950;

// The order matters: the constructor takes the first frame as Frame1 and the second as FrameParam.
constexpr fondation_ui::CadreDecrit Cadres[] = {
    {u"Paramétrage général", 800, 1250},
    {u"Paramétrage des cellules", 2150, 3450},
};

// The stored size is looked up here by its text, and "10" is the entry used when that lookup
// fails, so "10" has to stay in the list.
constexpr const char16_t* Tailles[] = {u"8",  u"9",  u"10", u"11", u"12", u"14", u"16", u"18",
                                       u"20", u"22", u"24", u"26", u"28", u"36", u"48", u"72"};
// Positions 0, 1 and 2 stand for the stored codes "l", "c" and "r"; the constructor and Valider
// both rely on this order.
constexpr const char16_t* Alignements[] = {u"gauche", u"centré", u"droite"};
// The position of an entry is the index of its preset in the options, so a change of order here
// would show and store the presets under other row types.
constexpr const char16_t* TypesLigne[] = {u"Intitulé",
                                          u"Série de données",
                                          u"Calcul",
                                          u"Lignes pré-définies",
                                          u"Séries de cultures (pérennes)",
                                          u"Séries d'activités libres ani."};

// The caption beside a list is a separate label that is not tied to it, so the list carries its
// own accessible name.
QComboBox* NouvelleListe(QWidget* parent, const QString& nom, int gauche, int haut, int largeur) {
    auto* liste = new QComboBox(parent);
    liste->setAccessibleName(nom);
    fondation_ui::PlacerControle(liste, gauche, haut, largeur, 0);
    return liste;
}

QLabel* NouveauLibelle(QWidget* parent, const QString& texte, int gauche, int haut, int largeur) {
    auto* libelle = new QLabel(texte, parent);
    fondation_ui::PlacerControle(libelle, gauche, haut, largeur, 300);
    return libelle;
}

} // namespace

// Nested in the dialog so that the table can hold pointers to its private members.
struct FrmParamTab::Disposition {
    static constexpr habillage_ui::BoutonEtImage<FrmParamTab> Boutons[] = {
        {&FrmParamTab::comValider, u"    Valider", Largeur - 2520, &FrmParamTab::PictureValider, u"Puce.png",
         Largeur - 660, TopBoutons + 60, &FrmParamTab::Valider},
    };
};

FrmParamTab::FrmParamTab(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(QStringLiteral(" Paramétrages Quiltar"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    PoserBandeau(QStringLiteral("- Paramétrage : Editeur de Tableaux -"), Largeur,
                 [this] { AfficherAide(); });

    const QList<QGroupBox*> cadres = fondation_ui::CreerCadres(this, Cadres, Marge);
    Frame1 = cadres[0];
    FrameParam = cadres[1];

    lblTaillePolice =
        NouveauLibelle(Frame1, QStringLiteral("Taille de la police par défaut :"), 200, 380, 3700);
    ComboTailleP =
        NouvelleListe(Frame1, QStringLiteral("Taille de la police par défaut"), LeftListes, 340, 900);
    Label1 = NouveauLibelle(Frame1, QStringLiteral("Alignement du texte par défaut :"), 200, 800, 3700);
    ComboAlignTxt =
        NouvelleListe(Frame1, QStringLiteral("Alignement du texte par défaut"), LeftListes, 760, 1500);

    lblMiseEnForme =
        NouveauLibelle(FrameParam, QStringLiteral("Mise en forme par défaut des lignes :"), 200, 380, 3700);
    ComboTypeLigne = NouvelleListe(FrameParam, QStringLiteral("Mise en forme par défaut des lignes"),
                                   LeftListes, 340, 3300);
    lblAvType = NouveauLibelle(FrameParam, QStringLiteral("Aperçu pour une ligne"), 200, 850, 2200);
    lblType = NouveauLibelle(FrameParam, QString(), 2400, 850, 4300);
    // Works on a copy of the label's own font, so that the weight changes and the family and size
    // stay.
    QFont gras = lblType->font();
    gras.setBold(true);
    lblType->setFont(gras);

    Apercu = new ApercuPresetTableau(FrameParam);
    Apercu->move(fondation::TwipsVersPixels(1300), fondation::TwipsVersPixels(1150));
    const QFont arial(QStringLiteral("Arial"), 8);
    QTextEdit* libelles = Apercu->TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCell1);
    QTextEdit* valeurs = Apercu->TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCellS);
    for (QTextEdit* cellule : {libelles, valeurs})
        cellule->document()->setDocumentMargin(2);
    libelles->setFont(arial);
    libelles->setPlainText(QStringLiteral("   Cellule(s) de libellé"));
    libelles->setAccessibleName(QStringLiteral("Aperçu des cellules de libellé"));
    valeurs->setFont(arial);
    valeurs->setPlainText(QStringLiteral("             Cellules de valeurs"));
    valeurs->setAccessibleName(QStringLiteral("Aperçu des cellules de valeurs"));

    // "Changer" under each preview cell.
    const int topChanger = 1150 + fondation::PixelsVersTwips(Apercu->height()) + 50;
    cmdChgParamCell1 = new QPushButton(QStringLiteral("Changer"), FrameParam);
    cmdChgParamCell1->setAccessibleName(QStringLiteral("Changer les cellules de libellé"));
    fondation_ui::PlacerControle(cmdChgParamCell1, 1300 + 300 + 300, topChanger, 1200, 380);
    cmdChgParamCellS = new QPushButton(QStringLiteral("Changer"), FrameParam);
    cmdChgParamCellS->setAccessibleName(QStringLiteral("Changer les cellules de valeurs"));
    fondation_ui::PlacerControle(cmdChgParamCellS, 1300 + 300 + 1800 + 300, topChanger, 1200, 380);
    // In a Qt dialog a push button is auto-default unless told otherwise, and Return could then
    // open the border dialog.
    for (QPushButton* bouton : {cmdChgParamCell1, cmdChgParamCellS})
        bouton->setAutoDefault(false);
    // The tag decides which cells are edited: "S" for the value cell, "1" for the label cells.
    connect(cmdChgParamCell1, &QPushButton::clicked, this, [this] { ChangerCellules(QStringLiteral("1")); });
    connect(cmdChgParamCellS, &QPushButton::clicked, this, [this] { ChangerCellules(QStringLiteral("S")); });

    txtBasInfo = fondation_ui::PoserInfoBas(
        this, QStringLiteral("Définissez la mise en forme à appliquer par défaut aux tableaux."), Marge, 5800,
        Largeur - 2 * Marge, 285, QStringLiteral("Information"));

    PoserBoutons(Disposition::Boutons, TopBoutons);
    Charger();

    for (const char16_t* t : Alignements)
        ComboAlignTxt->addItem(QString::fromUtf16(t));
    for (const char16_t* t : TypesLigne)
        ComboTypeLigne->addItem(QString::fromUtf16(t));
    for (const char16_t* t : Tailles)
        ComboTailleP->addItem(QString::fromUtf16(t));
    connect(ComboTypeLigne, &QComboBox::currentIndexChanged, this, [this](int) { ChoisirTypeLigne(); });
    ComboTypeLigne->setCurrentIndex(0);
    // Filling the list has already selected entry 0, before the signal was connected, so the line
    // above changes nothing and sends no signal. This direct call draws the first preview.
    ChoisirTypeLigne();

    const fondation::OptionsEditeurSvg& options = fondation::Fondation().Options;
    // A stored size that is not in the list, such as 13, gives -1 here and falls back to the entry
    // "10".
    const int taille = ComboTailleP->findText(QString::number(options.TaillePoliceTableau));
    ComboTailleP->setCurrentIndex(taille >= 0 ? taille : ComboTailleP->findText(QStringLiteral("10")));
    // "l" gives position 0 and "r" position 2; another value, an empty one included, shows as
    // centred.
    ComboAlignTxt->setCurrentIndex(options.AlignementTableau == u"l"   ? 0
                                   : options.AlignementTableau == u"r" ? 2
                                                                       : 1);
}

// Redraws from the options and not from what the preview shows, so a preset just changed through
// the border dialog appears again when its row type is chosen later.
void FrmParamTab::ChoisirTypeLigne() {
    lblType->setText(ComboTypeLigne->currentText() + QStringLiteral(" :"));
    modeles_tableaux::AppliquerPresetTableau(fondation::Fondation().Options, ComboTypeLigne->currentIndex(),
                                             *Apercu);
}

// Each side is a pair, the line nearest the cell and the second one of a double border, in the
// order top, bottom, left, right. LineM and LineM2 lie between the two cells: they are the left
// side of the value cell and the right side of the label cells.
TraitsCellule FrmParamTab::TraitsApercu(const QString& tag) const {
    using T = modeles_tableaux::ApercuPreset::Trait;
    const auto cote = [this](T premier, T second) {
        return TraitsCote{Apercu->Ligne(premier), Apercu->Ligne(second)};
    };
    if (tag == u"S")
        return {{cote(T::Line2H, T::Line2H2), cote(T::Line2B, T::Line2B2), cote(T::LineM, T::LineM2),
                 cote(T::Line2D, T::Line2D2)}};
    return {{cote(T::LineH, T::LineH2), cote(T::LineB, T::LineB2), cote(T::LineG, T::LineG2),
             cote(T::LineM, T::LineM2)}};
}

void FrmParamTab::ChangerCellules(const QString& tag) {
    const int k = ComboTypeLigne->currentIndex();
    // Guards the array accesses below: the index is -1 when nothing is selected, and the list
    // could be longer than the presets.
    const bool type = k >= 0 && k < modeles_tableaux::NbPresetsTableau;
    // Each row type has two presets: entry 0 for its label cells and entry 1 for its value cell.
    const std::size_t entree = tag == u"S" ? 1 : 0;
    OuvertureDefCell ouverture;
    ouverture.tag = tag;
    if (type)
        ouverture.bordure =
            fondation::Fondation().Options.PresetsTableau[static_cast<std::size_t>(k)][entree];
    ouverture.apercu = TraitsApercu(tag);
    ouverture.imageBas = QStringLiteral("FondDroit6.bmp");
    // The row type and the entry are captured by value, so the result goes to the preset the
    // dialog was opened for. The preset has to be stored before the redraw, which reads it back
    // from the options; the other way round, the former borders would be drawn again.
    ouverture.valider = [this, k, type, entree](const QString& bordure, const QColor& fond) {
        Apercu->DefinirFond(entree == 1 ? modeles_tableaux::ApercuPreset::Cellule::rtbCellS
                                        : modeles_tableaux::ApercuPreset::Cellule::rtbCell1,
                            fond);
        if (type)
            fondation::Fondation().Options.PresetsTableau[static_cast<std::size_t>(k)][entree] = bordure;
        modeles_tableaux::AppliquerPresetTableau(fondation::Fondation().Options, k, *Apercu);
    };
    // The stored preset has not changed, so redrawing from it undoes what the border dialog tried
    // out on the preview's lines.
    ouverture.annuler = [this, k] {
        modeles_tableaux::AppliquerPresetTableau(fondation::Fondation().Options, k, *Apercu);
    };
    OuvrirDefinitionCellule(std::move(ouverture), messages_);
}

void FrmParamTab::Valider() {
    fondation::OptionsEditeurSvg& options = fondation::Fondation().Options;
    // The list holds whole numbers from 8 to 72, which fit the 16-bit option.
    options.TaillePoliceTableau = static_cast<std::int16_t>(ComboTailleP->currentText().trimmed().toInt());
    const int alignement = ComboAlignTxt->currentIndex();
    // The reverse of the constructor's choice: position 0 gives "l", 1 gives "c" and 2 gives "r".
    options.AlignementTableau = alignement == 0   ? QStringLiteral("l")
                                : alignement == 1 ? QStringLiteral("c")
                                                  : QStringLiteral("r");
    // The presets changed through the border dialog go with the other options.
    fondation::EcrireOptions(messages_);
    // Signalled after the options have their new values, so that a listener rereading them gets
    // these and not the former ones.
    fondation_ui::AvisFondation::Instance().SignalerOptionsChangees();
    accept();
}

void FrmParamTab::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour le paramétrage de l'éditeur de tableau."),
        QStringLiteral("Les paramètres définis ici seront les propriétés attribuées par défaut lors de la "
                       "définition d'une nouvelle ligne de tableau dans l'éditeur."),
        QStringLiteral("Vous pouvez affecter une mise en forme par défaut différente suivant qu'il s'agisse "
                       "d'une ligne d'intitulé, de série de donnée ou de calcul. Pour cela, sélectionnez le "
                       "type de ligne à définir et cliquez sur \"Changer\".\rVous pouvez également définir "
                       "la taille et l'alignement du texte par défaut dans une ligne de tableau "
                       "nouvellement crée."),
        fondation::Messages::Style::Aide);
}

} // namespace modeles_tableaux_ui
