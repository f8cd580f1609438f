// The per-cell dialog of the value cells: its frames, its buttons that all define the row's value
// cell, its confirmation not there yet, and how the editor's value button reaches it when a
// model's years are chosen per cell.

#include "DialogueTexte.h"
#include "foundation/Fondation.h"
#include "foundation/ui/ArbreClesQt.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/ArbresDeTest.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/EditionTableaux.h"
#include "table_models/ui/FrmDefDataCells.h"
#include "table_models/ui/FrmInserTab.h"
#include "table_models/ui/FrmTexte.h"
#include "table_models/ui/GrilleTableau.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The frame of cell i (from 0) and its "Définir" button.
QGroupBox* Cadre(QWidget* f, int i) {
    return Controle<QGroupBox>(f, u"Déf. Cellule %1"_s.arg(i + 1));
}
QPushButton* Definir(QWidget* f, int i) {
    return Controle<QPushButton>(f, u"Définir la cellule %1"_s.arg(i + 1));
}

// Runs `action` on the dialog that the next modal loop shows, which it must close: again while the
// dialog stays open, until a check has failed (the driver's delay then closes it, failing the test).
template <class Dialogue> void QuandOuvert(std::function<void(Dialogue&)> action, bool& vu) {
    vu = false;
    PiloterModale([action, &vu](QWidget* modale) {
        auto* dialogue = qobject_cast<Dialogue*>(modale);
        if (!dialogue || (vu && QTest::currentTestFailed())) return;
        vu = true;
        action(*dialogue);
    });
}

// The library of the program's folder: a model whose years are chosen per cell (a series row, a
// space row) and a plain one.
void EcrireBibliotheque() {
    modeles_tableaux::ModelesTableaux() = modeles_tableaux::EtatModelesTableaux{};
    for (int choix : {modeles_tableaux::ChoixAnneesParCellule, 0}) {
        modeles_tableaux::ModeleTableau& m =
            modeles_tableaux::ModelesTableaux().ModelesTableaux[modeles_tableaux::NouveauModeleTableau()];
        m.Nom = choix ? u"Par cellule"_s : u"Classique"_s;
        m.Dossier = u"Divers"_s;
        m.ChoixAnnees = static_cast<std::int16_t>(choix);
        m.NbColValeurs = 3;
        m.LigneModifiable(1).Valeur.Texte = u"serie:ECO.DON+12:0:0"_s;
        m.LigneModifiable(2).Valeur.Texte = u"espace"_s;
        m.NbLignes = 2;
    }
    MessagesEnregistres muets;
    modeles_tableaux::EtatBibliothequeTableaux etat;
    QVERIFY(modeles_tableaux::EcrireFichierTableaux(
        modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar), true, muets,
        modeles_tableaux::ModelesTableaux(), etat));
    modeles_tableaux::ModelesTableaux() = modeles_tableaux::EtatModelesTableaux{};
}

} // namespace

class CellulesDonneesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void CadresEtBoutons();
    void ValidationPasEncorePrete();
    void OuvertureDepuisLEditeur();
    void TextesEntiers();

private:
    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
};

void CellulesDonneesTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    programme::InitialiserDossiers(installation->DossierProgramme());
    messages = {};
    modeles_tableaux::EditionTableaux() = modeles_tableaux::EtatEditionTableaux{};
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmDefDataCells>(
        [this] { return new modeles_tableaux_ui::FrmDefDataCells(messages); });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmTexte>(
        [this] { return new modeles_tableaux_ui::FrmTexte(messages, questions); });
}

void CellulesDonneesTest::cleanup() {
    installation.reset();
}

void CellulesDonneesTest::CadresEtBoutons() {
    modeles_tableaux_ui::FrmDefDataCells f(messages);
    f.show();
    for (int n : {2, 6, 0}) {
        f.Preparer({n, {}});
        for (int i = 0; i < modeles_tableaux_ui::FrmDefDataCells::NbCellules; ++i)
            QCOMPARE(Cadre(&f, i)->isVisible(), i < n);
    }
    QCOMPARE(Cadre(&f, 3)->title(), u"Déf. Cellule 4"_s);
    // Every button defines the same row: none tells which one it is.
    int definitions = 0;
    f.Preparer({6, [&definitions] { ++definitions; }});
    for (int i = 0; i < modeles_tableaux_ui::FrmDefDataCells::NbCellules; ++i)
        Definir(&f, i)->click();
    QCOMPARE(definitions, 6);
    // Without an opener's action a button does nothing.
    f.Preparer({6, {}});
    Definir(&f, 0)->click();
    QVERIFY(f.isVisible());
}

void CellulesDonneesTest::ValidationPasEncorePrete() {
    modeles_tableaux_ui::FrmDefDataCells f(messages);
    f.show();
    f.Valider();
    QCOMPARE(messages.boites, QStringList{u"en cours de développement !"_s});
    QVERIFY(f.isVisible());
    // The window system may close this one.
    f.close();
    QVERIFY(!f.isVisible());
    f.show();
    f.Annuler();
    QVERIFY(!f.isVisible());
}

void CellulesDonneesTest::OuvertureDepuisLEditeur() {
    EcrireBibliotheque();
    modeles_tableaux::BibliothequeTableaux() = modeles_tableaux::EtatBibliothequeTableaux{};
    modeles_tableaux_ui::FrmInserTab editeur(messages, questions);
    editeur.show();
    QTreeWidget* arbre = Controle<QTreeWidget>(&editeur, u"Tableaux enregistrés"_s);
    CliquerCle(arbre, u"tab1"_s);
    QComboBox* annees = Controle<QComboBox>(&editeur, u"Afficher"_s);
    QComboBox* colonnesValeurs = Controle<QComboBox>(&editeur, u"Colonnes de valeurs"_s);
    modeles_tableaux_ui::GrilleTableau* grille =
        Controle<modeles_tableaux_ui::GrilleTableau>(&editeur, u"Lignes du tableau"_s);
    // The model's per-cell choice is shown as it is, not as another.
    QCOMPARE(annees->count(), 4);
    QCOMPARE(annees->currentIndex(), modeles_tableaux::ChoixAnneesParCellule);
    // The fixed number of value columns shown.
    QVERIFY(Controle<QLabel>(&editeur, u"0"_s)->isVisible());
    QVERIFY2(TextesCoupes(&editeur).isEmpty(), qPrintable(TextesCoupes(&editeur).join(u" | "_s)));
    {
        // The list's caption, whose width nothing else measures.
        const QComboBox* liste = annees;
        QStyleOptionComboBox option;
        option.initFrom(liste);
        const QRect champ =
            liste->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, liste);
        QVERIFY(liste->fontMetrics().horizontalAdvance(liste->currentText()) <= champ.width());
    }
    grille->DefinirLigneCourante(1);

    // Three value columns: three frames, whose buttons open the cell text dialog of the row.
    colonnesValeurs->setCurrentIndex(3);
    bool cellules = false, texte = false;
    QString titre;
    QuandOuvert<modeles_tableaux_ui::FrmDefDataCells>(
        [&](modeles_tableaux_ui::FrmDefDataCells& d) {
            for (int i = 0; i < modeles_tableaux_ui::FrmDefDataCells::NbCellules; ++i)
                QCOMPARE(Cadre(&d, i)->isVisible(), i < 3);
            QuandOuvert<modeles_tableaux_ui::FrmTexte>(
                [&](modeles_tableaux_ui::FrmTexte& t) {
                    titre = t.windowTitle();
                    dialogue_texte::Annuler(&t);
                },
                texte);
            Definir(&d, 2)->click();
            d.Annuler();
        },
        cellules);
    emit grille->BoutonClique(modeles_tableaux_ui::GrilleTableau::ColonneDefValeur, grille->LigneCourante());
    QVERIFY(cellules);
    QVERIFY(texte);
    QCOMPARE(titre, u"Définition d'une ligne de valeurs Kalvo"_s);
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmDefDataCells>());

    // One column: the cell text dialog at once.
    colonnesValeurs->setCurrentIndex(1);
    QuandOuvert<modeles_tableaux_ui::FrmTexte>(
        [](modeles_tableaux_ui::FrmTexte& t) { dialogue_texte::Annuler(&t); }, texte);
    emit grille->BoutonClique(modeles_tableaux_ui::GrilleTableau::ColonneDefValeur, grille->LigneCourante());
    QVERIFY(texte);

    // No column: refused by a message box, nothing opened.
    colonnesValeurs->setCurrentIndex(0);
    QuandOuvert<QDialog>([](QDialog& d) { d.reject(); }, cellules);
    emit grille->BoutonClique(modeles_tableaux_ui::GrilleTableau::ColonneDefValeur, grille->LigneCourante());
    QVERIFY(!cellules);
    QCOMPARE(
        messages.boites,
        QStringList{u"Vous avez choisi de n'afficher aucune colonne de valeurs. Edition impossible !"_s});

    // A space row has no value cell to define.
    colonnesValeurs->setCurrentIndex(3);
    grille->DefinirLigneCourante(2);
    messages = {};
    emit grille->BoutonClique(modeles_tableaux_ui::GrilleTableau::ColonneDefValeur, grille->LigneCourante());
    QCOMPARE(messages.bulles.size(), 1);
    QVERIFY(messages.bulles[0].ligne2.startsWith(u"Pour insérer un commentaire"_s));

    // A model with the years of its columns: the per-cell choice is no longer offered.
    CliquerCle(arbre, u"tab2"_s);
    QCOMPARE(annees->count(), 3);
    QCOMPARE(annees->currentIndex(), 0);
    editeur.Fermer();
}

void CellulesDonneesTest::TextesEntiers() {
    modeles_tableaux_ui::FrmDefDataCells f(messages);
    f.Preparer({6, {}});
    f.show();
    QVERIFY2(TextesCoupes(&f).isEmpty(), qPrintable(TextesCoupes(&f).join(u" | "_s)));
}

QTEST_MAIN(CellulesDonneesTest)
#include "CellulesDonneesTest.moc"
