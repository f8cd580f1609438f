#pragma once

#include "insertion/CodesValeurs.h"
#include "insertion/ServiceInsertion.h"
#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>
#include <QTreeWidget>
#include <functional>
#include <optional>
namespace fondation {
class Messages;
}
namespace habillage_ui {
class comSkin;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace insertion_ui {

// A series tree whose items are dragged as their keys, so that only a series reaches the
// formula box.
class ArbreSeriesGlisse : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;
    static const QString TypeMime;

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& elements) const override;
};

// How an opener hands the value dialog a cell of a table model being defined; left empty, the
// code goes to the document at the word processor's cursor.
struct OuvertureInserVal {
    // The cell's text, whose kept caret receives the code; none: the document.
    insertion::CelluleEnDefinition* cellule = nullptr;
    // The table's type, which in a cell adds a third tab for the current line: 0 classic, 1 annual
    // crops, 2 perennial crops, 3 free animal activities.
    int typeTableau = 0;
    // The code selected in the cell, shown chosen: "formule:…", a Kalvo series "….DON+…" or a
    // general-information keyword; empty: none.
    QString code;
};

// The choice of one Kalvo datum to insert: a value, label, unit or year of a data series, a
// formula over series, a general-information field of the case, or, while a cell of a crop or
// activity table is being defined, a value of the current line.
class FrmInserVal : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    // `liaison`: where the code goes; none: the program's word processor.
    explicit FrmInserVal(fondation::Messages& messages,
                         std::function<insertion::LiaisonInsertion()> liaison = {},
                         QWidget* parent = nullptr);
    ~FrmInserVal() override;

    using Ouverture = OuvertureInserVal;
    // Set up for the cell the opener names (its code going there, its tab, its title, its selected
    // code shown chosen) or for the document.
    void Preparer(OuvertureInserVal ouverture);

    enum class Option { Valeur, Intitule, AnneeVal, Unite, InfoGene, Formule };

protected:
    void hideEvent(QHideEvent* evenement) override;

private:
    struct Tables;

    // The tab set: two tabs, and in cell mode a third one for the table type.
    void ConfigurerOngletsInserVal(int typeTableau);
    // The dialog set as if `code`, selected in a cell, had been chosen in it.
    void PrereglerCode(const QString& code);
    // What a click on the option does (also run by the clicks in its list).
    void CliquerOption(Option option);
    // 0 the first tab.
    void CliquerOnglet(int index);
    // A field list of tab 2 chosen: its label becomes the pending keyword.
    void CliquerChamp(QComboBox* liste);
    // The root names no series: the node below it is chosen instead.
    void PasserRacine(QTreeWidget* vue);
    // The dialog's state as the code is built from it.
    insertion::ChoixValeur Choix() const;

    void Inserer();
    void Annuler();
    void AfficherAide();

    // The formula editor.
    void OuvrirAjoutSerie();
    void AjouterSerie();
    void FermerAjoutSerie();
    void AfficherAideAjout();
    void AfficherAideFormule();
    void AfficherEnClair();

    void PoserArbres();
    void PoserChoix();
    void PoserBoutonsCadres();
    void PoserBas();
    void ConnecterListes();
    // Whether what is chosen and typed on the tab shown makes a code: Insert shows then only.
    bool ChoixComplet() const;
    void ActualiserInserer();
    // The exercise or organisation index that the keyword of `liste` takes: empty for a list
    // without one, none when its exercise or organisation is not chosen.
    std::optional<QString> IndiceChamp(const QComboBox* liste) const;
    // Inserts the pending code; the dialog closes once the code has arrived.
    void InsererPendant();
    void InsererDonneeKalvo(const QString& cle);
    void InsererChamp();
    // The field list of tab 2 whose choice makes a whole keyword; none when there is none.
    QComboBox* ChampChoisi() const;
    bool FormuleAcceptee();
    void RemplirListes();
    QList<QComboBox*> ListesChamps() const;

    QLabel* LabelTitre;
    QLabel* lblInfo;
    QTabBar* OngletVal;
    QGroupBox* FrameValeur;
    QLabel* lblSeries;
    ArbreSeriesGlisse* TreeViewSeriesS;
    QTreeWidget* TreeViewSeriesC;
    QGroupBox* FrameInser1;
    QRadioButton* OptionValeur;
    QComboBox* ComboValeur;
    QRadioButton* OptionIntitule;
    QRadioButton* OptionAnneeVal;
    QComboBox* ComboAnMinMax;
    QRadioButton* OptionUnite;
    QWidget* FrameNbDec;
    QComboBox* ComboNbDecimal;
    QGroupBox* FrameFormule;
    QRadioButton* OptionFormule;
    QLineEdit* txtFormuleTot;
    QComboBox* ComboNumAnnee;
    QComboBox* ComboNbDecimalFormule;
    QPushButton* comAide;
    QPushButton* comAffEnClair;
    QGroupBox* FrameAjoutSerie;
    QCheckBox* CheckAnneeValeur;
    QComboBox* ComboAnneeValeur;
    QPushButton* comAjouteSerie;
    QPushButton* comAnnuleAjout;
    QPushButton* comAideAjoutVal;
    QGroupBox* FrameInser2;
    QRadioButton* OptionInfoGene;
    QComboBox* ComboInfoGene;
    QGroupBox* FrameChamps;
    QComboBox* ComboCaraExpl;
    QComboBox* ComboCaraEtude;
    QComboBox* ComboCaraAss;
    QComboBox* ComboCaraDoss;
    QComboBox* ComboExercices;
    QComboBox* ComboDateExe;
    QComboBox* ComboOrganisme;
    QComboBox* ComboCoordsOrganisme;
    habillage_ui::comSkin* comAnnuler;
    habillage_ui::comSkin* comInserData;
    QLabel* PictureInserData;
    QLabel* PictureCroix;

    std::function<insertion::LiaisonInsertion()> liaison_;
    int typeTableau_ = 0;
    bool dansArbre_ = false;
};

} // namespace insertion_ui
