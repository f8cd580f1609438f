#pragma once

#include "table_models/EditionTableaux.h"
#include "table_models/ModeleTableau.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

class QComboBox;

namespace modeles_tableaux_ui {

class ModeleGrilleTableau;

// Row kinds, as the grid's column 4 numbers them (the index in its list): 0 heading, 1 Kalvo
// series, 2 space, 3 calculation, 4 predefined lines, 5 crop series, 6 perennial-crop series,
// 7 animal-activity series, 8 page break.
inline constexpr int NbTypesLigne = 9;
// A comparison table offers only headings, series, spaces and calculations.
inline constexpr int NbTypesLigneMultiDossiers = 4;

// The list text of a row kind, leading blanks included; empty for no kind.
QString TexteTypeLigne(int type);
// The text colour of a row of that kind in the grid (black for page breaks and for no kind).
QColor CouleurTypeLigne(int type);
// The picture of the header-kind button for a model's TypeEntete, a file of the images folder.
QString ImageEnteteTableau(int typeEntete);

// The table editor's grid `vaSpreadInsert`: one row per row of a table model, showing its kind,
// colour-coded, and a preview of one of its label cells, with the buttons that open the row's
// dialogs. It only shows the model: every change goes to the model through the editor, which then
// shows it again. Rows and columns are numbered from 1; row 0 is the header row.
//
// What the user does is told by signals, sent once the grid has finished with the mouse or the
// key (never from inside its own event handling), so a handler may show a dialog and display the
// model again.
class GrilleTableau : public QTableView {
    Q_OBJECT
public:
    enum Colonne {
        ColonneEspacement = 1,  // button: row height and cell spacing
        ColonneApercu = 2,      // locked text: one label cell of the row
        ColonneDefLibelles = 3, // button: the label cells
        ColonneType = 4,        // combo: the row kind
        ColonneDefValeur = 5,   // button: the value cell
    };
    static constexpr int NbColonnes = 5;
    // Rows shown without a scroll bar; from one more on the grid scrolls.
    static constexpr int LignesVisibles = 12;

    // The grid shows models of `etat`, by their number.
    explicit GrilleTableau(QWidget* parent = nullptr,
                           modeles_tableaux::EtatModelesTableaux& etat = modeles_tableaux::ModelesTableaux());
    ~GrilleTableau() override;

    // The grid's share of showing model `numero`: laid out again and filled with one row per row
    // of the model, each with its kind and the text of its first label cell. Answers the table
    // type that its crop or activity series rows require (1, 2 or 3; the last such row decides),
    // which the editor shows in its table-type list, or -1. An unknown number shows an empty grid.
    int AfficherTableau(int numero);
    // Empties the grid and lays out its columns and its header row.
    void PreparerGrilleTableau();
    // The choice of the previewed label column over the header of column 2, for models of more
    // than one label column; the plain header otherwise.
    void PreparerChoixColonneLibelle();
    // Column 2 shows the label cells of the chosen label column.
    void AfficherApercuLibelles();
    // Appends one row, with no kind chosen; its list follows the model shown.
    void AjouterLigneGrille();
    // The row-kind list of a row: the first four kinds for a comparison table, all nine
    // otherwise. A kind chosen that the new list lacks is no longer chosen.
    void RemplirListeTypesLigne(int ligne);
    // Columns 4 and 2 of the row take the colour of the kind chosen in column 4.
    void ColorerLigneGrille(int ligne);

    // The number of the model shown (0 before any).
    int NumTableauCourant() const { return numeroTableau; }
    int NombreLignes() const;
    // The current row, the one the user last acted on, from 1; 0 when there is none. The grid's
    // own operations never move it.
    int LigneCourante() const;
    void DefinirLigneCourante(int ligne);
    // The kind chosen in column 4 of a row, AucunTypeLigne when none; setting it tells no one.
    int TypeLigne(int ligne) const;
    void DefinirTypeLigne(int ligne, int type);
    // The kinds chosen in every row, from row 1, as the type-conflict checks read them.
    std::vector<int> TypesLignes() const;
    // The texts of the row-kind list of a row.
    QStringList ListeTypesLigne(int ligne) const;
    QColor CouleurLigne(int ligne) const;
    QString TexteApercu(int ligne) const;
    void DefinirTexteApercu(int ligne, const QString& texte);
    // The label column previewed in column 2, from 1.
    int ColonneLibelleApercue() const;

    // The pictures of the button cells: column 1, then columns 3 and 5.
    void DefinirImagesBoutons(const QIcon& bouton1, const QIcon& bouton2);

    // The button cell held down by the mouse, drawn pressed.
    QModelIndex BoutonEnfonce() const { return boutonEnfonce; }

    // The choice of the previewed label column hidden (nothing to insert is selected): column 2
    // previews the first label column.
    void MasquerChoixColonneLibelle();

signals:
    // A button cell was clicked (columns 1, 3 and 5); its row is the current row.
    void BoutonClique(int colonne, int ligne);
    // A double click on a cell of a row; its row is the current row.
    void DoubleClic(int colonne, int ligne);
    // The user chose another kind in column 4 of a row; the grid shows it but colours nothing.
    void TypeLigneChange(int ligne, int type);
    // The Delete key in the grid.
    void SuppressionDemandee();

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void updateGeometries() override;
    void moveEvent(QMoveEvent* evenement) override;

private:
    const modeles_tableaux::ModeleTableau* ModeleCourant() const;
    bool EstBouton(int colonne) const;
    void PlusTard(std::function<void()> action);
    void AjusterDimensions();
    void PlacerChoixColonneLibelle();
    void OuvrirListeTypes(const QModelIndex& index);

    // The choice of the previewed label column, placed over the header of column 2.
    QComboBox* ComboVoirLibelleX = nullptr;
    modeles_tableaux::EtatModelesTableaux& etat;
    ModeleGrilleTableau* modele = nullptr;
    int numeroTableau = 0;
    int largeurBarre = 0;
    std::vector<int> largeurs;
    QPersistentModelIndex boutonEnfonce;
};

} // namespace modeles_tableaux_ui
