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

// One term for the formula of a total row, appended at the end of the cell text dialog's formula:
// an earlier row of the table ("LG" n) or a Kalvo series of the master tree ("LG(" ... ")"), for
// the column's year, the year before or one study year. The formula itself is checked when the
// row is validated, not here.
class FrmTotaliser : public FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmTotaliser(Messages& messages, QWidget* parent = nullptr);

    // What the opener gives: the rows a total may use (numbers as texts, in order), the first
    // label of a row, the master series tree and the formula the term is appended to.
    void Preparer(const QStringList& lignes, std::function<QString(int)> libelleLigne,
                  const ArbreCles& maitre, QLineEdit* formule);

    // Tab 0 (a row of the table) or 1 (a series).
    void ChoisirOnglet(int onglet);
    void ChoisirLigne();
    void ChoisirSerie();
    void CliquerNoeud();
    void DoubleCliquerNoeud();
    void ChoisirAnneeValeur();
    void Inserer();
    void Annuler();
    void AfficherAide();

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
    comSkin* comInsererLG;
    QLabel* PictureInsererLG;
    comSkin* comAnnuler;
    QLabel* PictureCroix;

private:
    void MontrerInsertion(bool visible);

    std::function<QString(int)> libelleLigne_;
    QLineEdit* formule_ = nullptr;
};
