#pragma once

#include "foundation/ArbreCles.h"
#include "shell/habillage/ui/FenetreHabillee.h"

#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QTabBar;
class QTreeWidget;

namespace modeles_tableaux_ui {

// How the cell text dialog of a total row opens the formula term dialog.
struct OuvertureTotaliser {
    // The rows a total may use, numbers as texts, in order.
    QStringList lignes;
    // The first label of row n.
    std::function<QString(int n)> libelleLigne;
    // The master series tree, copied when the dialog opens (none: an empty tree).
    const fondation::ArbreCles* maitre = nullptr;
    // Insert: the term, which the opener appends to its formula; the dialog then closes.
    std::function<void(const QString& terme)> inserer;
};

// One term for the formula of a total row, appended at the end of the cell text dialog's formula:
// an earlier row of the table ("LG" n) or a Kalvo series of the master tree ("LG(" ... ")"), for
// the column's year, the year before or one study year. The formula itself is checked when the
// row is validated, not here.
class FrmTotaliser : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmTotaliser(fondation::Messages& messages, QWidget* parent = nullptr);

    using Ouverture = OuvertureTotaliser;
    // Set up for one formula: its rows in the list, the series tree, the first tab.
    void Preparer(OuvertureTotaliser ouverture);

    void Inserer();
    void Annuler();

private:
    // The layout tables, in the source file.
    struct Disposition;

    // Tab 0 (a row of the table) or 1 (a series).
    void ChoisirOnglet(int onglet);
    void ChoisirLigne();
    void ChoisirSerie();
    void CliquerNoeud();
    void DoubleCliquerNoeud();
    void ChoisirAnneeValeur();
    void AfficherAide();
    void MontrerInsertion(bool visible);
    // The term of a tab, kept and shown.
    void AfficherCode(std::size_t onglet, const QString& code);

    QLabel* LabelTitre;
    QTabBar* OngletChoixTypeLG;
    QFrame* FrameLigneTab;
    QLabel* lblTitre1;
    QLabel* Label1;
    QComboBox* ComboNumLigne;
    QLabel* lblAvantLibelle;
    QLabel* lblLibelleLigne;
    QLabel* lblAucuneLigne;
    // Index 0 for the row tab, 1 for the series tab: the tab chooses the term inserted.
    std::array<QLabel*, 2> lblAvantCode{};
    std::array<QLabel*, 2> lblCode{};
    QFrame* FrameArbreSeries;
    QLabel* lblTitre2;
    QTreeWidget* TreeViewSeriesS;
    std::array<QRadioButton*, 3> OptionQuelleAnnee{};
    QComboBox* ComboAnneeValeur;
    QLineEdit* txtBasInfo;
    habillage_ui::comSkin* comInsererLG;
    QLabel* PictureInsererLG;
    habillage_ui::comSkin* comAnnuler;
    QLabel* PictureCroix;

    OuvertureTotaliser ouverture_;
    // The terms `lblCode` shows, which the insertion hands over; empty while none is chosen.
    std::array<QString, 2> codes_;
};

} // namespace modeles_tableaux_ui
