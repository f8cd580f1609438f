/*
 * Builds the small dialog that edits one series of a graph: its name, Y axis, brush or line
 * thickness, and colour. The constructor lays out the controls, then Preparer fills them from the
 * opener's choice and switches between the brush and thickness frames. Edits stay in the controls
 * and in CouleurSerieChoisie until Valider gathers them into a SerieChoisie and passes it to the
 * opener's `appliquer` callback, whose answer decides whether the window closes. Cancelling calls
 * no callback, so the opener never hears of the edits.
 */
#include "FrmSerieGraph.h"

#include "foundation/OutilsAffichage.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace modeles_graphiques_ui {

namespace {

// Layout figures are in twips, 1440 to the inch, and are converted when a control is placed. A
// control starting at 360 with width Largeur - 720 = 5280 ends at 5640, leaving the same 360
// margin on the right.
constexpr int Largeur = 6000;
constexpr int Hauteur = 5400;
constexpr int TopBoutons = 4700;

// The colour dialog keeps its colour while the program runs; black before the first choice.
QColor& CouleurDialogue() {
    static QColor couleur(0, 0, 0);
    return couleur;
}

} // namespace

struct FrmSerieGraph::Tables {
    // Entries hold pointers to members rather than to controls, so the table can be constant and
    // exist before any window does. The Valider column follows Largeur: its two left positions
    // come to 3480 and 5340.
    static constexpr habillage_ui::BoutonEtImage<FrmSerieGraph> Boutons[] = {
        {&FrmSerieGraph::comAnnuler, u"Annuler", 720, &FrmSerieGraph::PictureCroix, u"Fermer.png", 360,
         TopBoutons, &FrmSerieGraph::Annuler},
        {&FrmSerieGraph::comValider, u"Valider", Largeur - 2520, &FrmSerieGraph::PictureValider, u"Puce.png",
         Largeur - 660, TopBoutons + 60, &FrmSerieGraph::Valider},
    };
};

FrmSerieGraph::FrmSerieGraph(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(QStringLiteral(" Définition d'une série"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    lblNomSerie = PoserBandeau(QStringLiteral("- Définition d'une série du graphique -"), Largeur,
                               [this] { AfficherAide(); });

    auto* nom = new QLabel(QStringLiteral("Nom de la série de données :"), this);
    fondation_ui::PlacerControle(nom, 360, 900, 5200, 300);
    txtNomSerieGph = new QLineEdit(QStringLiteral("Sans nom"), this);
    txtNomSerieGph->setAccessibleName(QStringLiteral("Nom de la série de données"));
    fondation_ui::PlacerControle(txtNomSerieGph, 360, 1200, 5200, 315);

    lblAxeY = new QLabel(QStringLiteral("Axe des Y utilisé par la série :"), this);
    fondation_ui::PlacerControle(lblAxeY, 360, 1700, 5200, 300);
    const char16_t* axes[] = {u"1er axe des Y", u"2ème axe des Y"};
    // Sibling radio buttons exclude each other by Qt's default, so checking one clears the other
    // and Valider needs to read only the second. The two sit at 480 and 3080 twips.
    for (int i = 0; i < 2; ++i) {
        OptionAxeY[i] = new QRadioButton(QString::fromUtf16(axes[i]), this);
        OptionAxeY[i]->setAccessibleName(OptionAxeY[i]->text());
        OptionAxeY[i]->move(fondation::TwipsVersPixels(480 + 2600 * i), fondation::TwipsVersPixels(2000));
        OptionAxeY[i]->adjustSize();
    }

    FrameBrosse = new QGroupBox(QStringLiteral("Brosse appliquée à la série :"), this);
    fondation_ui::PlacerControle(FrameBrosse, 360, 2500, 5280, 800);
    ComboBrosse = new QComboBox(FrameBrosse);
    // The order is part of the data: the index is exchanged as the series' `brosse` value, and
    // ChoisirCouleurSerie tests for 0, "vide". Inserting or moving an entry would change the
    // meaning of the values passed in and out.
    ComboBrosse->addItems({QStringLiteral("vide"), QStringLiteral("solide"), QStringLiteral("hachuré")});
    ComboBrosse->setAccessibleName(QStringLiteral("Brosse appliquée à la série"));
    fondation_ui::PlacerControle(ComboBrosse, 200, 360, 2000, 315);
    FrameEpaisseur = new QGroupBox(QStringLiteral("Epaisseur du trait pour les courbes :"), this);
    fondation_ui::PlacerControle(FrameEpaisseur, 360, 2500, 5280, 800);
    txtEpaisseurTrait = new QLineEdit(QStringLiteral("12"), FrameEpaisseur);
    txtEpaisseurTrait->setAccessibleName(QStringLiteral("Epaisseur du trait pour les courbes"));
    fondation_ui::PlacerControle(txtEpaisseurTrait, 200, 360, 600, 315);
    fondation_ui::StyleSaisieNumerique(txtEpaisseurTrait, true);
    auto* intervalle = new QLabel(QStringLiteral("( 0 - 99 )"), FrameEpaisseur);
    fondation_ui::PlacerControle(intervalle, 900, 370, 1500, 300);
    // One of the two frames shows, as the series is drawn.
    FrameEpaisseur->hide();

    cmdCouleurSerie = new QPushButton(QStringLiteral("Couleur de la série"), this);
    cmdCouleurSerie->setAccessibleName(cmdCouleurSerie->text());
    // In a QDialog an auto-default button can be triggered by Return, which would open the colour
    // chooser while the user is typing a name.
    cmdCouleurSerie->setAutoDefault(false);
    fondation_ui::PlacerControle(cmdCouleurSerie, 360, 3600, 2800, 400);
    connect(cmdCouleurSerie, &QPushButton::clicked, this, [this] { ChoisirCouleurSerie(); });

    txtBasInfo = fondation_ui::PoserInfoBas(this, QStringLiteral(" Définition de la série double-cliquée"),
                                            360, 4200, Largeur - 720, 285, QStringLiteral("Information"));

    PoserBoutons(Tables::Boutons, TopBoutons);
    Charger();
}

void FrmSerieGraph::Preparer(OuvertureSerieGraph ouverture) {
    // The argument is moved from here, so everything below must read `ouverture_`, not
    // `ouverture`.
    ouverture_ = std::move(ouverture);
    const QString n = QString::number(ouverture_.serie);
    FrameBrosse->setVisible(!ouverture_.courbe);
    FrameEpaisseur->setVisible(ouverture_.courbe);
    lblNomSerie->setText(QStringLiteral("- Définition de la série n°") + n + QStringLiteral(" -"));
    lblAxeY->setText(QStringLiteral("Axe des Y utilisé par la série ") + n + QStringLiteral(" :"));
    const SerieChoisie& choix = ouverture_.choix;
    txtNomSerieGph->setText(choix.nom);
    OptionAxeY[choix.axeSecondaire ? 1 : 0]->setChecked(true);
    // Both the brush and the thickness are filled, even the one whose frame is hidden, because
    // Valider sends both back: the hidden one returns as it was given unless code changes it.
    ComboBrosse->setCurrentIndex(choix.brosse);
    txtEpaisseurTrait->setText(choix.epaisseur);
    CouleurSerieChoisie = choix.couleur;
}

void FrmSerieGraph::Valider() {
    if (ouverture_.appliquer) {
        // The braces fill the fields by position, so this order must match the declaration of
        // SerieChoisie.
        SerieChoisie choix{txtNomSerieGph->text(), OptionAxeY[1]->isChecked(), ComboBrosse->currentIndex(),
                           txtEpaisseurTrait->text(), CouleurSerieChoisie};
        const bool applique = ouverture_.appliquer(choix);
        // The callback may have corrected the thickness in `choix`; it is shown again before the
        // result is tested, so a refused entry leaves the window open with the corrected value.
        txtEpaisseurTrait->setText(choix.epaisseur);
        if (!applique) return;
    }
    Fermer();
}

void FrmSerieGraph::Annuler() {
    Fermer();
}

void FrmSerieGraph::ChoisirCouleurSerie() {
    // The index is read even when the brush frame is hidden for a curve; it is then the value
    // Preparer set.
    if (ComboBrosse->currentIndex() == 0) {
        messages_.AfficherBulle(
            QStringLiteral("Impossible d'affecter une couleur à cette série !"),
            QStringLiteral(
                "Vous devez choisir la brosse 'solide' ou 'hachuré' pour pouvoir affecter une couleur."),
            QStringLiteral("En effet, la brosse 'vide' applique à la série la couleur de l'arrière plan.\r"
                           "A noter que dans le cas d'une courbe, la brosse est forcément 'solide'."),
            fondation::Messages::Style::Erreur);
        return;
    }
    // Black stands for "no choice", as the chooser answers when cancelled.
    QColor choisie;
    if (ouverture_.choisirCouleur) {
        choisie = ouverture_.choisirCouleur();
    } else {
        choisie = QColorDialog::getColor(CouleurDialogue(), this, QStringLiteral("Couleur de la série"));
        // A cancelled QColorDialog returns an invalid colour, which must not replace the
        // remembered starting colour. A colour from the opener's own chooser is not remembered
        // here.
        if (choisie.isValid()) CouleurDialogue() = choisie;
    }
    // Comparing rgb() values ignores transparency and how the colour was specified. Picking (0, 0,
    // 0) therefore keeps the series' previous colour, while (1, 0, 0) is taken. The new colour
    // reaches the opener only through Valider.
    if (choisie.isValid() && choisie.rgb() != QColor(0, 0, 0).rgb()) CouleurSerieChoisie = choisie;
}

void FrmSerieGraph::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour la définition d'une série de graphique"),
        QStringLiteral(
            "Grâce à cette fenêtre, vous pouvez choisir une autre couleur pour la série double-cliquée, "
            "quelquesoit son type : histogramme, courbe, ..."),
        QStringLiteral(
            "Vous pouvez également affecter un deuxième axe des Y à la série.\r L'échelle de chaque axe "
            "des Y est alors ré-adaptée automatiquement aux valeurs prises par les séries qui leur "
            "sont attribuées."),
        fondation::Messages::Style::Aide);
}

} // namespace modeles_graphiques_ui
