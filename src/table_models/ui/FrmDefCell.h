#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QColor>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace modeles_tableaux_ui {

// One side of a cell preview: its first line (a simple border) and its second line (shown as
// well for a double border). Either may be null.
struct TraitsCote {
    QWidget* premier = nullptr;
    QWidget* second = nullptr;
};
// The four sides of a preview, in the order of a border string: top, bottom, left, right.
using TraitsCellule = std::array<TraitsCote, 4>;

// One side value on a pair of lines, the first the inner one, as `modeles_tableaux::StyleTrait` says.
void AppliquerStyleTrait(const QString& valeur, QWidget* premier, QWidget* second);

// How an opener hands a cell to the border dialog.
struct OuvertureDefCell {
    // "1": the label-cell defaults of the table parameters, "S" their value-cell defaults;
    // anything else (the cell text dialog leaves it empty) a cell being defined.
    QString tag;
    // The border string shown at opening, "top;bottom;left;right;colour". A side that is not
    // 0, 1 or 2 is shown simple; a colour that is not a number leaves the background white.
    QString bordure;
    // The opener's preview, which follows the sides as they are clicked (null lines: none).
    TraitsCellule apercu;
    // Confirm: the border string built from the dialog and its background colour, one of the 16
    // palette colours. The opener stores them (a preset, the cell being defined); the dialog then
    // closes.
    std::function<void(const QString& bordure, const QColor& fond)> valider;
    // Cancel: the opener redraws its preview from what it stored (may be empty).
    std::function<void()> annuler;
    // A picture of the images folder for the bottom of the dialog; none when empty.
    QString imageBas;
};

// The cell border dialog: a side of none, simple or double line for each side of a cell, and its
// background colour, shown on its own preview and on the opener's. Opened through
// `OuvrirDefinitionCellule`.
class FrmDefCell : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmDefCell(fondation::Messages& messages, QWidget* parent = nullptr);
    // Loaded and set up for `ouverture` at once.
    FrmDefCell(fondation::Messages& messages, OuvertureDefCell ouverture, QWidget* parent = nullptr);

    using Ouverture = OuvertureDefCell;
    // Set up for one opener: its string shown, its preview followed, its storing on confirm.
    void Preparer(OuvertureDefCell ouverture);

    // The border string that the dialog shows, as confirm stores it, and its background.
    QString ChaineBordure() const;
    QColor CouleurFond() const;

    void Valider();
    void Annuler();

protected:
    void FermerParLeSkin() override { Annuler(); }
    // A double click on the preview cell changes its colour.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Index 0 "Aucune", 1 "Simple", 2 "Double".
    using Options = std::array<QRadioButton*, 3>;
    // The layout tables, in the source file.
    struct Disposition;

    // The options and the background set from a border string (the opener's preview untouched).
    void AfficherBorduresCellule(const QString& bordure);
    // The side of `options` on the dialog's lines and on the opener's.
    static void AfficherBorduresOption(const Options& options, QWidget* ligne1, QWidget* ligne2,
                                       QWidget* ligneOuvrant1, QWidget* ligneOuvrant2);
    // The palette's chooser, the colour chosen shown.
    void ChangerCouleurFond();
    void AfficherAide();
    void DefinirFond(int index);

    QLabel* lblHaut;
    QLabel* lblBas;
    QLabel* lblGauche;
    QLabel* lblDroite;
    Options OptionH{};
    Options OptionB{};
    Options OptionG{};
    Options OptionD{};
    QLabel* PictureCellule;
    QFrame* LineH;
    QFrame* LineH2;
    QFrame* LineB;
    QFrame* LineB2;
    QFrame* LineG;
    QFrame* LineG2;
    QFrame* LineD;
    QFrame* LineD2;
    QPushButton* comCoulFond;
    QLabel* lblAnoter;
    QLabel* lblInfo;
    QLineEdit* txtBasInfo;
    QLabel* ImageBasBan;
    habillage_ui::comSkin* comValider;
    QLabel* PictureValider;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;

    OuvertureDefCell ouverture_;
    int indexFond_ = 8;
};

// Opens the border dialog modal, above all windows, for one cell or one preset; true when it was
// confirmed (the opener's `valider` has then stored the string). The cell text dialog opens it
// with an empty tag, the cell's border string, its own preview lines, and a `valider` that
// stores the string into the cell being defined.
bool OuvrirDefinitionCellule(OuvertureDefCell ouverture, fondation::Messages& messages);

// The palette colour chooser: the 16 colours of table cells; nothing when cancelled.
std::optional<int> ChoisirCouleurPalette(QWidget* parent, int indexActuel,
                                         const QString& titre = QStringLiteral("Couleur de fond"));

} // namespace modeles_tableaux_ui
