/*
 * Shows and edits the height and text spacing of one table row, each in a list with "-" and "+"
 * buttons. Preparer keeps the opening data and reads the row into the lists; nothing is written to
 * the model until Valider, which reads the lists back into the same row. A size without an entry
 * travels through the list's placeholder text and a dynamic property, so that confirming without
 * touching the list stores the same size again. The lists are filled by the constructor, which
 * must come before Preparer because sizes are selected by position.
 */
#include "FrmTailleTab.h"

#include "foundation/OutilsAffichage.h"
#include "table_models/DimensionsTableau.h"
#include "table_models/EditionTableaux.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace modeles_tableaux_ui {

namespace {

constexpr int Largeur = 6600;
constexpr int Hauteur = 4900;
constexpr int TopBoutons = 4200;
constexpr int LeftListes = 3900;

constexpr const char16_t* TextesCellules[] = {u"texte première cellule", u"texte cellule 2",
                                              u"texte cellule n"};

// Shows stored size `taille` as `affichee`: a size that no entry stands for leaves nothing
// selected, its text in the list's place, and is kept as stored.
void Afficher(QComboBox* liste, const modeles_tableaux::TailleAffichee& affichee, int taille) {
    // The index is set first: selecting an entry clears the placeholder through the signal, and
    // index -1 leaves it alone. The placeholder and the kept size are then set or removed
    // together; an invalid QVariant removes a dynamic property.
    liste->setCurrentIndex(affichee.position);
    liste->setPlaceholderText(affichee.position < 0 ? affichee.texte : QString());
    liste->setProperty("tailleGardee", affichee.position < 0 ? QVariant(taille) : QVariant());
}

// The size a list holds: its entry, or the stored size it was shown for when none is selected.
std::optional<int> TailleListe(const QComboBox* liste) {
    // A selected entry wins over the kept size. The property may still hold the former size after
    // the user has picked an entry, and it is then not looked at.
    if (liste->currentIndex() >= 0) {
        const QString texte = liste->currentText().trimmed();
        // "AUTO" stands for a stored 0; an entry such as "12" would give 12.
        return texte == u"AUTO" ? 0 : texte.toInt();
    }
    const QVariant gardee = liste->property("tailleGardee");
    if (gardee.isValid()) return gardee.toInt();
    return std::nullopt;
}

} // namespace

// Nested in the dialog so that its tables can name private members.
struct FrmTailleTab::Disposition {
    static constexpr habillage_ui::BoutonEtImage<FrmTailleTab> Boutons[] = {
        {&FrmTailleTab::comAnnuler, u"Annuler", 720, &FrmTailleTab::PictureCroix, u"Fermer.png", 360,
         TopBoutons, &FrmTailleTab::Annuler},
        {&FrmTailleTab::comValider, u"Valider", Largeur - 2520, &FrmTailleTab::PictureValider, u"Puce.png",
         Largeur - 660, TopBoutons + 60, &FrmTailleTab::Valider},
    };

    // One row of controls, described by pointers to the members that receive them, so that a
    // single loop builds both rows. The top is in twips.
    struct TailleDecrite {
        QLabel* FrmTailleTab::*libelle;
        const char16_t* texte;
        QComboBox* FrmTailleTab::*liste;
        QPushButton* FrmTailleTab::*moins;
        QPushButton* FrmTailleTab::*plus;
        int top;
    };
    static constexpr TailleDecrite Tailles[] = {
        {&FrmTailleTab::lblVertical, u"Hauteur des cellules :", &FrmTailleTab::ComboVertical,
         &FrmTailleTab::cmdVerticalMoins, &FrmTailleTab::cmdVerticalPlus, 900},
        {&FrmTailleTab::lblHorizontal, u"Espace entre le texte et les bordures :",
         &FrmTailleTab::ComboHorizontal, &FrmTailleTab::cmdHorizontalMoins, &FrmTailleTab::cmdHorizontalPlus,
         1400},
    };
};

// The other constructor runs first and fills the lists; the row's sizes can then be selected in
// them.
FrmTailleTab::FrmTailleTab(fondation::Messages& messages, OuvertureTailleTab ouverture, QWidget* parent)
    : FrmTailleTab(messages, parent) {
    Preparer(ouverture);
}

FrmTailleTab::FrmTailleTab(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(QStringLiteral("Définition d'une ligne du tableau"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    PoserBandeau(QStringLiteral("- Définition des espacements d'une ligne -"), Largeur,
                 [this] { AfficherAide(); });

    for (const Disposition::TailleDecrite& t : Disposition::Tailles) {
        auto* libelle = new QLabel(QString::fromUtf16(t.texte), this);
        fondation_ui::PlacerControle(libelle, 360, t.top + 30, LeftListes - 400, 300);
        this->*t.libelle = libelle;
        auto* liste = new QComboBox(this);
        // Removes the closing " :" from the caption: "Hauteur des cellules :" becomes "Hauteur des
        // cellules". The buttons build their own names from it.
        liste->setAccessibleName(QString::fromUtf16(t.texte).chopped(2));
        fondation_ui::PlacerControle(liste, LeftListes, t.top, 1100, 0);
        this->*t.liste = liste;
        auto* moins = new QPushButton(QStringLiteral("-"), this);
        auto* plus = new QPushButton(QStringLiteral("+"), this);
        moins->setAccessibleName(liste->accessibleName() + QStringLiteral(" : valeur précédente"));
        plus->setAccessibleName(liste->accessibleName() + QStringLiteral(" : valeur suivante"));
        fondation_ui::PlacerControle(moins, LeftListes + 1150, t.top, 400, 330);
        fondation_ui::PlacerControle(plus, LeftListes + 1580, t.top, 400, 330);
        // Keeps Return from pressing "-" or "+", as a Qt dialog could do with auto-default
        // buttons.
        for (QPushButton* bouton : {moins, plus})
            bouton->setAutoDefault(false);
        // The list is captured by value because the loop's variable ends with each turn, while the
        // list lives as long as its parent window.
        connect(moins, &QPushButton::clicked, this, [liste] { EntreePrecedente(liste); });
        connect(plus, &QPushButton::clicked, this, [liste] { EntreeSuivante(liste); });
        this->*t.moins = moins;
        this->*t.plus = plus;
    }

    // A row of three cells, outlined in dots, where the sizes apply.
    for (int i = 0; i < 3; ++i) {
        auto* cellule = new QLabel(QString::fromUtf16(TextesCellules[i]), this);
        cellule->setAlignment(Qt::AlignCenter);
        cellule->setWordWrap(true);
        cellule->setStyleSheet(QStringLiteral("QLabel { border: 1px dotted black; background: white; }"));
        // Three cells of 1960 side by side start at 360, 2320 and 4280; the last ends at 6240,
        // which leaves the same margin of 360 on the right.
        fondation_ui::PlacerControle(cellule, 360 + i * 1960, 2200, 1960, 900);
        txtUneCell[static_cast<std::size_t>(i)] = cellule;
    }

    txtBasInfo = fondation_ui::PoserInfoBas(this, QStringLiteral("Hauteur et espacement des cellules"), 360,
                                            3600, Largeur - 720, 285, QStringLiteral("Information"));

    PoserBoutons(Disposition::Boutons, TopBoutons);
    Charger();

    // Entries are added in the order of their numbers, so that the position given for a stored
    // size is also its position in the list.
    ComboVertical->addItem(modeles_tableaux::TexteEntreeHauteur(0));
    for (int i = 1; i < modeles_tableaux::NbEntreesHauteur; ++i)
        ComboVertical->addItem(modeles_tableaux::TexteEntreeHauteur(i));
    for (int i = 0; i < modeles_tableaux::NbEntreesEspacement; ++i)
        ComboHorizontal->addItem(modeles_tableaux::TexteEntreeEspacement(i));
    // An entry picked replaces the size shown out of the list.
    for (QComboBox* liste : {ComboVertical, ComboHorizontal})
        connect(liste, &QComboBox::currentIndexChanged, liste, [liste](int index) {
            if (index >= 0) liste->setPlaceholderText(QString());
        });
}

// The library is kept as a pointer and not copied, so it has to outlive the dialog's use of it.
void FrmTailleTab::Preparer(OuvertureTailleTab ouverture) {
    ouverture_ = ouverture;
    AfficherTailleLigne();
}

void FrmTailleTab::AfficherTailleLigne() {
    // Models are numbered from 1 and entry 0 is not accepted: with a vector of 4, the numbers 1 to
    // 3 are valid. Without a valid model the lists stay as they are.
    const int n = ouverture_.numero;
    const modeles_tableaux::ModeleTableau* m =
        ouverture_.modeles && n >= 1 && n < static_cast<int>(ouverture_.modeles->ModelesTableaux.size())
            ? &ouverture_.modeles->ModelesTableaux[static_cast<std::size_t>(n)]
            : nullptr;
    if (!m) return;
    const modeles_tableaux::LigneTableau& ligne = m->Ligne(ouverture_.ligne);
    Afficher(ComboVertical, modeles_tableaux::AffichageHauteurLigne(ligne.HauteurLigne), ligne.HauteurLigne);
    Afficher(ComboHorizontal, modeles_tableaux::AffichageEspacementCellules(ligne.EspacementCellules),
             ligne.EspacementCellules);
}

// Repeats the checks on the model and adds one on the row, from 1 to NbLignesMax, before asking
// for a row that can be modified. When one of them fails nothing is stored.
void FrmTailleTab::EnregistrerTailleLigne() {
    const int n = ouverture_.numero;
    modeles_tableaux::EtatModelesTableaux* modeles = ouverture_.modeles;
    if (!modeles || n < 1 || n >= static_cast<int>(modeles->ModelesTableaux.size())) return;
    if (ouverture_.ligne < 1 || ouverture_.ligne > modeles_tableaux::NbLignesMax) return;
    // With nothing selected nor shown, the second entry.
    if (!TailleListe(ComboVertical)) ComboVertical->setCurrentIndex(1);
    // After these two tests each list has a size to give, which the dereferences below need.
    if (!TailleListe(ComboHorizontal)) ComboHorizontal->setCurrentIndex(1);
    modeles_tableaux::LigneTableau& ligne =
        modeles->ModelesTableaux[static_cast<std::size_t>(n)].LigneModifiable(ouverture_.ligne);
    ligne.HauteurLigne = static_cast<std::int16_t>(*TailleListe(ComboVertical));
    ligne.EspacementCellules = static_cast<std::int16_t>(*TailleListe(ComboHorizontal));
}

// Stops at the first entry. With a size shown out of the list the index is -1, and "-" does
// nothing.
void FrmTailleTab::EntreePrecedente(QComboBox* liste) {
    if (liste->currentIndex() > 0) liste->setCurrentIndex(liste->currentIndex() - 1);
}

// Stops at the last entry. From a size shown out of the list, index -1, "+" selects the first
// entry.
void FrmTailleTab::EntreeSuivante(QComboBox* liste) {
    if (liste->currentIndex() < liste->count() - 1) liste->setCurrentIndex(liste->currentIndex() + 1);
}

void FrmTailleTab::Valider() {
    EnregistrerTailleLigne();
    accept();
}

// The lists are dropped with the window, and the row keeps the sizes it had, since
// EnregistrerTailleLigne has not run.
void FrmTailleTab::Annuler() {
    Fermer();
}

void FrmTailleTab::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour la définition d'une ligne de tableau"),
        QStringLiteral(
            "Cette fenêtre vous permet de personnaliser la hauteur de chaque ligne de vos tableaux."),
        QStringLiteral(
            "Vous pouvez également définir l'espacement horizontal entre le texte et le bord de "
            "chaque cellule pour la ligne en cours.\r\rCes deux paramétrages en hauteur et largeur "
            "permettent ainsi d'insérer des grands tableaux sans débordement de page."),
        fondation::Messages::Style::Aide);
}

} // namespace modeles_tableaux_ui
