#pragma once

#include "foundation/pilotes/ChoixEditeur.h"
#include "shell/habillage/ui/FenetreMenu.h"

#include <QMap>
#include <QString>
namespace fondation {
class Messages;
}
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace programme_ui {

// The options menu of the "PROPRIETES" tab: the linked word processor, the table editor's
// settings, the insertion mode, the start-up window, the about box.
class Frmoptions : public habillage_ui::FenetreMenu, public pilotes::FenetreEditeur {
    Q_OBJECT
public:
    // `racineRecherche`: where the editor choice's search for word processors starts.
    explicit Frmoptions(fondation::Messages& messages, QString racineRecherche = QStringLiteral("/"),
                        QWidget* parent = nullptr);

    // Fills the controls from the option globals.
    void AfficherOptionsMenu();
    void AfficherNomEditeur(const QString& nom) override;

    void ChoisirEditeur();
    void OuvrirParametrageTableau();
    void OuvrirAPropos();
    void Valider();

private:
    QLabel* lblEditeur;
    QLabel* lblChoixEditeur1;
    QLabel* lblChoixEditeur2;
    QLabel* ImageChoixEditeur;
    QListWidget* ListCherche;
    QLabel* lblParamTab1;
    QLabel* lblParamTab2;
    QLabel* lblParamTab3;
    QLabel* ImageParamTab;
    // Index 0 "insertion à la ligne", 50 "insertion à la suite".
    QMap<int, QRadioButton*> OptionInsert;
    QCheckBox* CheckAffPopup;
    QPushButton* cmdResolMSWd;
    QLabel* lblApropos;
    QLabel* ImageApropos;
    QLabel* lblValidProp;
    QLabel* ImageValidProp;

    fondation::Messages& messages_;
    QString racineRecherche_;
};

} // namespace programme_ui
