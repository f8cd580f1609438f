/*
 * Builds a dialog with a grid of numbered cell frames, each holding a list and a button. The
 * constructor creates all the frames hidden, then Preparer keeps the opener's settings and shows
 * as many frames as the row has value columns. A click on a frame's button goes through
 * DefinirCellule to the opener's callback without saying which frame it came from, so the
 * definition itself is done by the opener.
 */
#include "FrmDefDataCells.h"

#include "foundation/OutilsAffichage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace modeles_tableaux_ui {

namespace {

// Window and control measures are in twips (1440 to the inch) and go through TwipsVersPixels or
// the placing helpers.
constexpr int Largeur = 7800;
constexpr int Hauteur = 4900;
constexpr int TopBoutons = 4200;
// The cell frames, three to a row.
constexpr int LeftCadres = 300;
constexpr int TopCadres = 800;
constexpr int LargeurCadre = 2300;
constexpr int HauteurCadre = 1200;
// Frame width plus a gap of 150. Three frames end at 300 + 2 * 2450 + 2300 = 7500, which leaves
// the same margin of 300 on the right as on the left.
constexpr int PasCadres = 2450;

} // namespace

struct FrmDefDataCells::Disposition {
    static constexpr habillage_ui::BoutonEtImage<FrmDefDataCells> Boutons[] = {
        {&FrmDefDataCells::comAnnuler, u"     Annuler", 720, &FrmDefDataCells::PictureCroix, u"Fermer.png",
         360, TopBoutons, &FrmDefDataCells::Annuler},
        {&FrmDefDataCells::comValider, u"    Valider", Largeur - 2520, &FrmDefDataCells::PictureValider,
         u"Puce.png", Largeur - 660, TopBoutons + 60, &FrmDefDataCells::Valider},
    };
};

FrmDefDataCells::FrmDefDataCells(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(u" Définition des cellules"_s);
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    LabelTitre =
        PoserBandeau(u"- Définition des cellules de données -"_s, Largeur, [this] { AfficherAide(); });

    for (int i = 0; i < NbCellules; ++i) {
        const QString numero = QString::number(i + 1);
        auto* cadre = new QGroupBox(u"Déf. Cellule "_s + numero, this);
        // Column i % 3, row i / 3. For i = 4, shown as cell 5, left is 300 + 2450 = 2750 and top
        // is 800 + 1350 = 2150.
        fondation_ui::PlacerControle(cadre, LeftCadres + (i % 3) * PasCadres,
                                     TopCadres + (i / 3) * (HauteurCadre + 150), LargeurCadre, HauteurCadre);
        cadre->hide();
        auto* liste = new QComboBox(cadre);
        liste->setAccessibleName(u"Cellule "_s + numero);
        fondation_ui::PlacerControle(liste, 150, 330, LargeurCadre - 300, 0);
        auto* bouton = new QPushButton(u"Définir"_s, cadre);
        bouton->setAccessibleName(u"Définir la cellule "_s + numero);
        // Push buttons in a Qt dialog are auto-default, so without this the Enter key could press
        // one of them.
        bouton->setAutoDefault(false);
        fondation_ui::PlacerControle(bouton, 150, 750, LargeurCadre - 300, 330);
        // Which button was pressed does not matter: each defines the row's value cell.
        connect(bouton, &QPushButton::clicked, this, &FrmDefDataCells::DefinirCellule);
        FrameCell[static_cast<std::size_t>(i)] = cadre;
        ComboCell[static_cast<std::size_t>(i)] = liste;
        cmdDefCell[static_cast<std::size_t>(i)] = bouton;
    }
    // Nothing fills it nor shows it yet.
    ComboChoixColLbl = new QComboBox(this);
    ComboChoixColLbl->setAccessibleName(u"Colonne"_s);
    ComboChoixColLbl->hide();

    txtBasInfo = fondation_ui::PoserInfoBas(this, u"Année et type de données au choix pour chaque cellule"_s,
                                            300, 3600, Largeur - 600, 285, u"Information"_s);

    PoserBoutons(Disposition::Boutons, TopBoutons);
    Charger();
}

void FrmDefDataCells::Preparer(OuvertureDefDataCells ouverture) {
    ouverture_ = std::move(ouverture);
    // Sets both states on each frame, so it can be called again with another count. A count of 0
    // hides them all, and one above six shows the six.
    for (int i = 0; i < NbCellules; ++i)
        FrameCell[static_cast<std::size_t>(i)]->setVisible(i < ouverture_.nombre);
}

void FrmDefDataCells::DefinirCellule() {
    // Calling an empty std::function throws, so an opener that gave no callback makes the click do
    // nothing.
    if (ouverture_.definirCellule) ouverture_.definirCellule();
}

void FrmDefDataCells::Valider() {
    messages_.BoiteMessage(u"en cours de développement !"_s, QString(), fondation::Messages::Icone::Aucune);
}

void FrmDefDataCells::Annuler() {
    Fermer();
}

void FrmDefDataCells::AfficherAide() {
    messages_.AfficherBulle(u"Aide pour le paramétrage des cellules fixes."_s,
                            u"Cette fenêtre permet pour chaque cellule de la ligne, de choisir son année "
                            u"d'exercice et son type de données."_s,
                            QString(), fondation::Messages::Style::Aide);
}

} // namespace modeles_tableaux_ui
