/*
 * Lets the user choose column widths for one table model: a width per label column, or a single
 * total for the value columns. Preparer copies the model's widths into largeurs_ or
 * largeurValeurs_, the list and the - and + buttons change those copies through GarderLargeur, and
 * Valider alone writes them back. The model is found again by its number at that moment, so the
 * state behind modeles_ must live as long as the dialog.
 */
#include "FrmLargeurTab.h"

#include "foundation/OutilsAffichage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace modeles_tableaux_ui {

namespace {

// Positions and sizes are in twips, converted to pixels when the controls are placed.
constexpr int Largeur = 7000;
constexpr int Hauteur = 3900;
constexpr int TopBoutons = 3200;
constexpr int TopPhrase = 950;
constexpr int TopLargeur = 1550;
// Over the blanks of the several-columns sentence.
constexpr int LeftChoixColonne = 2750;
const QString Blancs = QStringLiteral("                  ");

} // namespace

// Being nested, this table can name the dialog's members whatever their access. The right-hand
// button is measured back from the width: 7000 - 2520 puts it at 4480.
struct FrmLargeurTab::Disposition {
    static constexpr habillage_ui::BoutonEtImage<FrmLargeurTab> Boutons[] = {
        {&FrmLargeurTab::comAnnuler, u"Annuler", 720, &FrmLargeurTab::PictureCroix, u"Fermer.png", 360,
         TopBoutons, &FrmLargeurTab::Annuler},
        {&FrmLargeurTab::comValiderLargeur, u"Valider", Largeur - 2520, &FrmLargeurTab::PictureValider,
         u"Puce.png", Largeur - 660, TopBoutons + 60, &FrmLargeurTab::Valider},
    };
};

// Delegates first so that the controls exist before Preparer fills them.
FrmLargeurTab::FrmLargeurTab(fondation::Messages& messages, OuvertureLargeurTab ouverture, QWidget* parent)
    : FrmLargeurTab(messages, parent) {
    Preparer(ouverture);
}

FrmLargeurTab::FrmLargeurTab(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(QStringLiteral(" Définition de la largeur des colonnes"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    PoserBandeau(QStringLiteral("- Taille horizontale des colonnes -"), Largeur, [this] { AfficherAide(); });

    lblQuellesCol = new QLabel(this);
    fondation_ui::PlacerControle(lblQuellesCol, 360, TopPhrase, Largeur - 720, 300);
    ComboChoixColLbl = new QComboBox(this);
    ComboChoixColLbl->setAccessibleName(QStringLiteral("Colonne de libellé"));
    ComboChoixColLbl->hide();

    lblLargCol = new QLabel(QStringLiteral("Largeur :"), this);
    fondation_ui::PlacerControle(lblLargCol, 360, TopLargeur + 30, 1100, 300);
    ComboLargCol = new QComboBox(this);
    ComboLargCol->setAccessibleName(QStringLiteral("Largeur"));
    fondation_ui::PlacerControle(ComboLargCol, 1500, TopLargeur, 1200, 0);
    cmdColMoinsLarge = new QPushButton(QStringLiteral("-"), this);
    cmdColMoinsLarge->setAccessibleName(QStringLiteral("Largeur précédente"));
    fondation_ui::PlacerControle(cmdColMoinsLarge, 2750, TopLargeur, 400, 330);
    cmdColPlusLarge = new QPushButton(QStringLiteral("+"), this);
    cmdColPlusLarge->setAccessibleName(QStringLiteral("Largeur suivante"));
    fondation_ui::PlacerControle(cmdColPlusLarge, 3180, TopLargeur, 400, 330);
    // In a dialog, push buttons are auto-default, so Enter could otherwise step the width.
    for (QPushButton* bouton : {cmdColMoinsLarge, cmdColPlusLarge})
        bouton->setAutoDefault(false);
    connect(cmdColMoinsLarge, &QPushButton::clicked, this, [this] {
        if (ComboLargCol->currentIndex() > 0) ComboLargCol->setCurrentIndex(ComboLargCol->currentIndex() - 1);
        GarderLargeur();
    });
    // When the width shown is not in the list, the index is -1: + then goes to the first entry,
    // while - leaves the selection alone.
    connect(cmdColPlusLarge, &QPushButton::clicked, this, [this] {
        if (ComboLargCol->currentIndex() < ComboLargCol->count() - 1)
            ComboLargCol->setCurrentIndex(ComboLargCol->currentIndex() + 1);
        GarderLargeur();
    });
    // The activated signal comes from user choices only, so the setCurrentIndex calls made while
    // displaying a width do not store anything.
    connect(ComboLargCol, &QComboBox::activated, this, [this](int) { GarderLargeur(); });

    txtBasInfo = fondation_ui::PoserInfoBas(this, QStringLiteral("Sélectionnez une largeur"), 360, 2600,
                                            Largeur - 720, 285, QStringLiteral("Information"));

    PoserBoutons(Disposition::Boutons, TopBoutons);
    Charger();
    connect(ComboChoixColLbl, &QComboBox::activated, this, [this](int colonne) { ChoisirColonne(colonne); });
}

void FrmLargeurTab::Preparer(OuvertureLargeurTab ouverture) {
    modeles_ = ouverture.modeles;
    numero_ = ouverture.numero;
    genre_ = ouverture.genre;
    // Columns are numbered from 1 here, and at least one is assumed: a count of 0 becomes 1, and a
    // count above the maximum is cut to it.
    nbColonnes_ = std::clamp(ouverture.nbColonnesLibelles, 1, modeles_tableaux::NbColLibellesMax);
    ComboLargCol->clear();
    ComboChoixColLbl->clear();
    ComboChoixColLbl->hide();
    // Entries follow the order of LargeurEntree, so a list index can be turned back into a width;
    // genre_ must be set before this loop.
    for (int i = 0; i < modeles_tableaux::NbEntreesLargeur(genre_); ++i)
        ComboLargCol->addItem(QString::number(modeles_tableaux::LargeurEntree(genre_, i)));
    // Model numbers start at 1, so 0 counts as no model; the widths then start from 0.
    const bool modele =
        modeles_ && numero_ >= 1 && numero_ < static_cast<int>(modeles_->ModelesTableaux.size());
    const modeles_tableaux::ModeleTableau* m =
        modele ? &modeles_->ModelesTableaux[static_cast<std::size_t>(numero_)] : nullptr;
    if (genre_ == modeles_tableaux::GenreLargeur::Valeurs) {
        lblQuellesCol->setText(QStringLiteral("Définir la largeur totale des colonnes de valeurs :"));
        largeurValeurs_ = m ? m->LargeurValeurs : 0;
        AfficherLargeur(largeurValeurs_);
        return;
    }
    for (int c = 1; c <= nbColonnes_; ++c)
        largeurs_[static_cast<std::size_t>(c)] = m ? m->LargeurLibelles[static_cast<std::size_t>(c)] : 0;
    if (nbColonnes_ == 1) {
        lblQuellesCol->setText(QStringLiteral("Définir la largeur de la colonne de libellé :"));
        ChoisirColonne(0);
        return;
    }
    const QString debut = QStringLiteral("Définir la largeur de la ");
    lblQuellesCol->setText(debut + Blancs + QStringLiteral("colonne de libellé :"));
    ComboChoixColLbl->addItem(QStringLiteral("1ère"));
    for (int c = 2; c <= nbColonnes_; ++c)
        ComboChoixColLbl->addItem(QString::number(c) + QStringLiteral("ème"));
    // Over the sentence's blanks, as wide as they are.
    const QFontMetrics mesure = lblQuellesCol->fontMetrics();
    // The list starts where the first half of the sentence ends, but never left of 2750 twips.
    const int gauche = std::max(lblQuellesCol->x() + mesure.horizontalAdvance(debut),
                                fondation::TwipsVersPixels(LeftChoixColonne));
    ComboChoixColLbl->setGeometry(
        gauche, lblQuellesCol->y() - 4,
        std::max(mesure.horizontalAdvance(Blancs), ComboChoixColLbl->sizeHint().width()),
        ComboChoixColLbl->sizeHint().height());
    // If the list runs past the gap, six more blanks push the rest of the sentence to the right.
    if (ComboChoixColLbl->x() + ComboChoixColLbl->width() >
        lblQuellesCol->x() + mesure.horizontalAdvance(debut + Blancs))
        lblQuellesCol->setText(debut + Blancs + Blancs.left(6) + QStringLiteral("colonne de libellé :"));
    ComboChoixColLbl->show();
    ComboChoixColLbl->raise();
    // Setting the index from code does not emit activated, so the first column's width is loaded
    // by an explicit call.
    ComboChoixColLbl->setCurrentIndex(0);
    ChoisirColonne(0);
}

// With a single label column the column list is empty, hence the fixed 1; otherwise index 2 gives
// column 3, and no selection gives column 1.
int FrmLargeurTab::ColonneAffichee() const {
    return nbColonnes_ > 1 ? std::max(ComboChoixColLbl->currentIndex(), 0) + 1 : 1;
}

// Takes a list index from 0 and turns it into a column number from 1. A width of 0 becomes 100 in
// the working copy as soon as its column is shown, so Valider writes 100 for it, while a column
// never shown keeps its 0.
void FrmLargeurTab::ChoisirColonne(int colonne) {
    const std::size_t c = static_cast<std::size_t>(std::clamp(colonne + 1, 1, nbColonnes_));
    if (largeurs_[c] == 0) largeurs_[c] = 100;
    AfficherLargeur(largeurs_[c]);
}

// A width that is not in the list gives a negative position: nothing is selected and the number
// appears as placeholder text instead.
void FrmLargeurTab::AfficherLargeur(int largeur) {
    const int position = modeles_tableaux::PositionLargeur(genre_, largeur);
    ComboLargCol->setCurrentIndex(position);
    ComboLargCol->setPlaceholderText(position < 0 ? QString::number(largeur) : QString());
}

void FrmLargeurTab::GarderLargeur() {
    const int position = ComboLargCol->currentIndex();
    // With nothing selected the stored width stays, which lets a width outside the list survive
    // validation unchanged.
    if (position < 0) return;
    ComboLargCol->setPlaceholderText(QString());
    const int largeur = modeles_tableaux::LargeurEntree(genre_, position);
    if (genre_ == modeles_tableaux::GenreLargeur::Valeurs)
        largeurValeurs_ = largeur;
    else
        largeurs_[static_cast<std::size_t>(ColonneAffichee())] = largeur;
}

// Takes in the width on display, then writes the value total or every label column, including
// those not shown. If the number matches no model, nothing is written but the dialog is still
// accepted.
void FrmLargeurTab::Valider() {
    GarderLargeur();
    if (modeles_ && numero_ >= 1 && numero_ < static_cast<int>(modeles_->ModelesTableaux.size())) {
        modeles_tableaux::ModeleTableau& m = modeles_->ModelesTableaux[static_cast<std::size_t>(numero_)];
        if (genre_ == modeles_tableaux::GenreLargeur::Valeurs) {
            m.LargeurValeurs = static_cast<std::int16_t>(largeurValeurs_);
        } else {
            for (int c = 1; c <= nbColonnes_; ++c)
                m.LargeurLibelles[static_cast<std::size_t>(c)] =
                    static_cast<std::int16_t>(largeurs_[static_cast<std::size_t>(c)]);
        }
    }
    accept();
}

// Nothing has to be undone, as the choices so far have only touched the working copies.
void FrmLargeurTab::Annuler() {
    Fermer();
}

void FrmLargeurTab::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour la sélection d'une largeur de colonne"),
        QStringLiteral("Vous pouvez attribuer ici la largeur horizontale de chaque colonne de libellé ou la "
                       "largeur totale des colonnes de valeurs."),
        QStringLiteral(
            "Par exemple, si vous choisissez une largeur de 9000 pour les colonnes de valeurs et que "
            "vous créez le tableau lorsque le dossier Kalvo lié comporte 6 années d'exercice, la "
            "largeur de chaque colonne de valeur sera donc de 9000 / 6, soit 1500."),
        fondation::Messages::Style::Aide);
}

} // namespace modeles_tableaux_ui
