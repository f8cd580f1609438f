// The table editor window: its start-up on a small library, what a node click shows, names
// refused, models added (and found in the file written on closing) and removed, the row buttons,
// the timed save, the insertion of a model's code and texts shown whole.

#include "Tabulation.h"
#include "foundation/Codec1252.h"
#include "foundation/Fondation.h"
#include "foundation/ui/ArbreClesQt.h"
#include "insertion/ServiceInsertion.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/FenetreHabillee.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/ArbresDeTest.h"
#include "support/BarreEtMessages.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/FocusSuccessifs.h"
#include "support/Interactions.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"
#include "table_models/ArbreTableaux.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/ui/FrmAddRmvL.h"
#include "table_models/ui/FrmEnteteTab.h"
#include "table_models/ui/FrmInserTab.h"
#include "table_models/ui/FrmLargeurTab.h"
#include "table_models/ui/FrmParamTab.h"
#include "table_models/ui/FrmTailleTab.h"
#include "table_models/ui/GrilleTableau.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct ModeleDecrit {
    QString nom, dossier, sousDossier;
    bool multi = false;
};

// The library of the program's folder with these models, written as the editor writes it.
void EcrireBibliotheque(const QList<ModeleDecrit>& modeles) {
    modeles_tableaux::ModelesTableaux() = modeles_tableaux::EtatModelesTableaux{};
    for (const ModeleDecrit& d : modeles) {
        modeles_tableaux::ModeleTableau& m =
            modeles_tableaux::ModelesTableaux().ModelesTableaux[modeles_tableaux::NouveauModeleTableau()];
        m.Nom = d.nom;
        m.Dossier = d.dossier;
        m.SousDossier = d.sousDossier;
        if (d.multi) {
            m.MultiDossiers = 1;
            m.NbDossiers = 3;
        }
    }
    MessagesEnregistres muets;
    modeles_tableaux::EtatBibliothequeTableaux etat;
    QVERIFY(modeles_tableaux::EcrireFichierTableaux(
        modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar), true, muets,
        modeles_tableaux::ModelesTableaux(), etat));
    modeles_tableaux::ModelesTableaux() = modeles_tableaux::EtatModelesTableaux{};
}

QStringList NomsDansLeFichier() {
    MessagesEnregistres muets;
    modeles_tableaux::EtatModelesTableaux modeles;
    modeles_tableaux::EtatBibliothequeTableaux etat;
    modeles_tableaux::LireFichierTableaux(
        modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar), true, muets,
        modeles, etat);
    QStringList noms;
    for (std::size_t i = 1; i < modeles.ModelesTableaux.size(); ++i)
        noms << modeles.ModelesTableaux[i].Nom;
    return noms;
}

// Every row of the library in memory left without value code becomes a spacing row.
void DefinirLignesVides() {
    for (std::size_t i = 1; i < modeles_tableaux::ModelesTableaux().ModelesTableaux.size(); ++i) {
        modeles_tableaux::ModeleTableau& m = modeles_tableaux::ModelesTableaux().ModelesTableaux[i];
        for (int l = 1; l <= m.NbLignes; ++l)
            if (m.Ligne(l).Valeur.Texte.isEmpty()) m.LigneModifiable(l).Valeur.Texte = u"espace"_s;
    }
}

QStringList Textes(QTreeWidgetItem* element) {
    QStringList textes;
    for (int i = 0; element && i < element->childCount(); ++i)
        textes << element->child(i)->text(0);
    return textes;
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

// The editor's controls, by the names an assistive tool reads.
QTreeWidget* Arbre(QWidget* f) {
    return Controle<QTreeWidget>(f, u"Tableaux enregistrés"_s);
}
modeles_tableaux_ui::GrilleTableau* Grille(QWidget* f) {
    return Controle<modeles_tableaux_ui::GrilleTableau>(f, u"Lignes du tableau"_s);
}
// Assistive tools name a tab strip by its current tab.
QTabBar* Onglets(QWidget* f) {
    const QList<QTabBar*> onglets =
        Controles<QTabBar>(f, u"Tableau pluri-annuel"_s) + Controles<QTabBar>(f, u"Tableau multi-dossier"_s);
    if (onglets.size() != 1) throw std::runtime_error("onglets du type de tableau");
    return onglets.first();
}
habillage_ui::comSkin* Bouton(QWidget* f, const QString& nom) {
    return Controle<habillage_ui::comSkin>(f, nom);
}
void Cliquer(QWidget* f, const QString& nom) {
    QTest::mouseClick(Bouton(f, nom), Qt::LeftButton);
}
// The parameters of a model shown, rather than the blank state.
bool ParametresMontres(QWidget* f) {
    return Controle<QLineEdit>(f, u"Nom du tableau"_s)->isVisible();
}
// Typed into a box, then left as the focus leaving it does.
void Saisir(QLineEdit* boite, const QString& texte) {
    boite->setText(texte);
    boite->setModified(true);
    emit boite->editingFinished();
}
// An item of a list chosen as the user chooses it.
void Choisir(QComboBox* liste, int index) {
    liste->setCurrentIndex(index);
    emit liste->activated(index);
}
// The timed save's clock, which no user sees: a test ticks it rather than waiting minutes.
QTimer* Minuterie(QWidget* f) {
    auto* minuterie = f->findChild<QTimer*>(u"TimerSvgAuto"_s);
    if (!minuterie) throw std::runtime_error("TimerSvgAuto");
    return minuterie;
}
void Tic(QWidget* f) {
    QMetaObject::invokeMethod(Minuterie(f), "timeout");
}

} // namespace

class FenetreInserTabTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void DemarrageSurTroisModeles();
    void BibliothequeVide();
    void EtatsDuClicDeNoeud();
    void NomsRefuses();
    void AjouterPuisRelireLeFichier();
    void FinSurSignalEnregistreSansRienDemander();
    void SupprimerUnModele();
    void ParametresMemorises();
    void SauvegardeMinutee();
    void BoutonsDeLigne();
    void DuplicationDansUnModelePlein();
    void InsererLeTableau();
    void DialoguesOuvertsDeLEditeur();
    void TailleRefuseePourEspaceEtSautDePage();
    void TextesEntiers();
    void SuppressionGardeLesEntreesIllisiblesEnPlace();
    void MessageDeFormuleSurLeDialogueDeLigne();
    void FermetureRefuseeSurUnModeleIncomplet();
    void OngletMultiDossierEtNoeudVide();
    void AideSurDeuxLignes();
    void MotTabRefuseSansTitre();
    void ListesDeLaGrilleVuesParLesOutils();
    void EditeurAuClavier();
    void CtrlTabNAnnonceQueLaPage();
    void CtrlTabSurLesListesDesParametrages();
    void NomsProfondsEntiers();
    void DeuxSessionsSurUneBibliotheque();

private:
    // The editor, its insert button handing codes to `liaison`'s word processor when given.
    std::unique_ptr<modeles_tableaux_ui::FrmInserTab>
    Ouvrir(std::function<insertion::LiaisonInsertion()> liaison = {}) {
        auto fenetre =
            std::make_unique<modeles_tableaux_ui::FrmInserTab>(messages, questions, std::move(liaison));
        fenetre->show();
        return fenetre;
    }

    // The editor's dialogs, as the program declares them.
    void DeclarerDialogues() {
        habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmEnteteTab>(
            [this] { return new modeles_tableaux_ui::FrmEnteteTab(messages); });
        habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmLargeurTab>(
            [this] { return new modeles_tableaux_ui::FrmLargeurTab(messages); });
        habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmParamTab>(
            [this] { return new modeles_tableaux_ui::FrmParamTab(messages); });
        habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmTailleTab>(
            [this] { return new modeles_tableaux_ui::FrmTailleTab(messages); });
    }

    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
};

void FenetreInserTabTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    programme::InitialiserDossiers(installation->DossierProgramme());
    fondation::Fondation().Options = fondation::OptionsEditeurSvg{};
    modeles_tableaux::ModelesTableaux() = modeles_tableaux::EtatModelesTableaux{};
    modeles_tableaux::EditionTableaux() = modeles_tableaux::EtatEditionTableaux{};
    modeles_tableaux::BibliothequeTableaux() = modeles_tableaux::EtatBibliothequeTableaux{};
    messages = {};
    questions.reponses.clear();
    questions.posees.clear();
    EcrireBibliotheque({{u"Bilan"_s, u"Finances"_s, {}},
                        {u"Marges"_s, u"Résultats"_s, u"Cultures"_s},
                        {u"Comparaison"_s, u"Finances"_s, {}, true}});
}

void FenetreInserTabTest::cleanup() {
    // The help window is the program's for its whole run; a test frees the one it opened.
    habillage_ui::RegistreFenetres::Decharger<habillage_ui::FrmAide>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    installation.reset();
}

void FenetreInserTabTest::DemarrageSurTroisModeles() {
    fondation::Fondation().Options.TempsSauvegardeTableau = 15;
    auto f = Ouvrir();
    QCOMPARE(f->windowTitle(), u"Insertion d'un tableau Kalvo"_s);
    QCOMPARE(modeles_tableaux::NbTableaux(), 3);
    QTreeWidgetItem* racine = Arbre(f.get())->topLevelItem(0);
    QCOMPARE(racine->text(0), u"Tableaux enregistrés"_s);
    QCOMPARE(Textes(racine), (QStringList{u"Finances"_s, u"Résultats"_s}));
    QCOMPARE(Textes(racine->child(0)), (QStringList{u"Bilan"_s, u"Comparaison"_s}));
    QCOMPARE(Textes(racine->child(1)), QStringList{u"Cultures"_s});
    QCOMPARE(Textes(racine->child(1)->child(0)), QStringList{u"Marges"_s});
    // The first folder is selected: the blank state, nothing to insert.
    QCOMPARE(fondation_ui::CleDElement(Arbre(f.get())->currentItem()),
             modeles_tableaux::CleNoeudDossier(u"Finances"_s));
    QVERIFY(!ParametresMontres(f.get()));
    QVERIFY(Controle<QLabel>(f.get(), u"Sélectionnez un tableau dans la liste de gauche"_s)->isVisible());
    QVERIFY(Bouton(f.get(), u"Insérer"_s)->isHidden());
    // The lists and the timed save as the options left them.
    QCOMPARE(Controle<QComboBox>(f.get(), u"Type de tableau"_s)->count(), 4);
    QCOMPARE(Controle<QComboBox>(f.get(), u"Afficher"_s)->itemText(1),
             u"toutes les années d'étude + l'année début"_s);
    QCOMPARE(Controle<QComboBox>(f.get(), u"Colonnes de libellé"_s)->itemText(8), u"9"_s);
    QCOMPARE(Controle<QComboBox>(f.get(), u"Colonnes de valeurs"_s)->itemText(0), u"0"_s);
    QCOMPARE(Controle<QComboBox>(f.get(), u"Nombre de dossiers à comparer"_s)->currentText(), u"2"_s);
    QCOMPARE(Controle<QComboBox>(f.get(), u"Minutes entre deux sauvegardes"_s)->currentText(), u"15"_s);
    QVERIFY(Controle<QCheckBox>(f.get(), u"Sauvegarde automatique"_s)->isChecked());
    QVERIFY(Minuterie(f.get())->isActive());
    QCOMPARE(fondation::Fondation().Options.TaillePoliceTableau, 10);
}

void FenetreInserTabTest::BibliothequeVide() {
    QFile::remove(modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar));
    auto f = Ouvrir();
    QCOMPARE(modeles_tableaux::NbTableaux(), 0);
    QCOMPARE(fondation_ui::CleDElement(Arbre(f.get())->currentItem()), modeles_tableaux::CleAucunTableau);
    QVERIFY(!ParametresMontres(f.get()));
    QVERIFY(!Bouton(f.get(), u"Suppr."_s)->isEnabled());
    QVERIFY(!Controle<QCheckBox>(f.get(), u"Sauvegarde automatique"_s)->isChecked());
    QCOMPARE(Controle<QComboBox>(f.get(), u"Minutes entre deux sauvegardes"_s)->currentText(), u"5"_s);
    QVERIFY(!Minuterie(f.get())->isActive());
    QVERIFY(messages.boites.isEmpty());
}

void FenetreInserTabTest::EtatsDuClicDeNoeud() {
    BancLiaison banc;
    // The bench's own installation must not be the program's.
    programme::InitialiserDossiers(installation->DossierProgramme());
    auto f = Ouvrir([&] { return insertion::LiaisonInsertion{banc.pilotes, messages}; });
    // A single-case model: shown in the first tab, insertable.
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    QVERIFY(ParametresMontres(f.get()));
    QCOMPARE(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s)->text(), u"Bilan"_s);
    QCOMPARE(Controle<QLineEdit>(f.get(), u"Dossier"_s)->text(), u"Finances"_s);
    QCOMPARE(Onglets(f.get())->currentIndex(), 0);
    QVERIFY(!Controle<QComboBox>(f.get(), u"Type de tableau"_s)->isHidden());
    QVERIFY(Controle<QComboBox>(f.get(), u"Nombre de dossiers à comparer"_s)->isHidden());
    QVERIFY(!Bouton(f.get(), u"Insérer"_s)->isHidden());
    // A comparison model: its own tab, the number of cases instead of the type and years.
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(3));
    QCOMPARE(Onglets(f.get())->currentIndex(), 1);
    QVERIFY(Controle<QComboBox>(f.get(), u"Type de tableau"_s)->isHidden());
    QVERIFY(!Controle<QComboBox>(f.get(), u"Nombre de dossiers à comparer"_s)->isHidden());
    QCOMPARE(Controle<QComboBox>(f.get(), u"Nombre de dossiers à comparer"_s)->currentText(), u"3"_s);
    QVERIFY(!Bouton(f.get(), u"Insérer"_s)->isHidden());
    // A sub-folder: blank again, nothing to insert; the root stands for its first child.
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudSousDossier(u"Cultures"_s, u"Résultats"_s));
    QVERIFY(!ParametresMontres(f.get()));
    QVERIFY(Bouton(f.get(), u"Insérer"_s)->isHidden());
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleRacineTableaux);
    QCOMPARE(fondation_ui::CleDElement(Arbre(f.get())->currentItem()),
             modeles_tableaux::CleNoeudDossier(u"Finances"_s));
    QVERIFY(Bouton(f.get(), u"Insérer"_s)->isHidden());
    // From the keyboard: the arrow onto a model shows it as a click does.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    Arbre(f.get())->setFocus();
    Arbre(f.get())->expandAll();
    QTest::keyClick(Arbre(f.get()), Qt::Key_Down);
    QCOMPARE(fondation_ui::CleDElement(Arbre(f.get())->currentItem()), modeles_tableaux::CleNoeudTableau(1));
    QVERIFY(ParametresMontres(f.get()));
    QCOMPARE(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s)->text(), u"Bilan"_s);
    // Home onto the root, which chooses the first folder: one mark, the highlight where the focus is.
    QTest::keyClick(Arbre(f.get()), Qt::Key_Home);
    QCoreApplication::processEvents();
    QCOMPARE(fondation_ui::CleDElement(Arbre(f.get())->currentItem()),
             modeles_tableaux::CleNoeudDossier(u"Finances"_s));
    QCOMPARE(Arbre(f.get())->selectedItems(), QList<QTreeWidgetItem*>{Arbre(f.get())->currentItem()});
}

void FenetreInserTabTest::NomsRefuses() {
    auto f = Ouvrir();
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    // A folder holding "tab" in any case is told and stored empty: the model lands in "Divers".
    Saisir(Controle<QLineEdit>(f.get(), u"Dossier"_s), u"Mes TABleaux"_s);
    QVERIFY(!messages.boites.isEmpty());
    QVERIFY(messages.boites.last().contains(u"\"tab\""_s));
    QCOMPARE(Controle<QLineEdit>(f.get(), u"Dossier"_s)->text(), QString());
    QCOMPARE(modeles_tableaux::ModelesTableaux().ModelesTableaux[1].Dossier, u"Divers"_s);
    QVERIFY(fondation_ui::ElementDeCle(*Arbre(f.get()), modeles_tableaux::CleNoeudDossier(u"Divers"_s)));
    QCOMPARE(fondation_ui::CleDElement(Arbre(f.get())->currentItem()), modeles_tableaux::CleNoeudTableau(1));
    // A name holding "[" keeps the model's name.
    Saisir(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s), u"Bilan [2]"_s);
    QCOMPARE(modeles_tableaux::ModelesTableaux().ModelesTableaux[1].Nom, u"Bilan"_s);
    // A plain name is taken and the node renamed.
    Saisir(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s), u"Bilan simplifié"_s);
    QCOMPARE(modeles_tableaux::ModelesTableaux().ModelesTableaux[1].Nom, u"Bilan simplifié"_s);
    QCOMPARE(fondation_ui::ElementDeCle(*Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1))->text(0),
             u"Bilan simplifié"_s);
}

void FenetreInserTabTest::AjouterPuisRelireLeFichier() {
    auto f = Ouvrir();
    Cliquer(f.get(), u"Ajout"_s);
    QCOMPARE(modeles_tableaux::NbTableaux(), 4);
    QCOMPARE(fondation_ui::CleDElement(Arbre(f.get())->currentItem()), modeles_tableaux::CleNoeudTableau(4));
    QVERIFY(ParametresMontres(f.get()));
    Saisir(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s), u"Annuités"_s);
    DefinirLignesVides();
    Cliquer(f.get(), u"Fermer"_s);
    QVERIFY(!f->isVisible());
    QCOMPARE(NomsDansLeFichier(), (QStringList{u"Bilan"_s, u"Marges"_s, u"Comparaison"_s, u"Annuités"_s}));
}

// The program ended by a signal while the editor is open: the library is written as the editor's
// own close writes it, and nobody is asked anything.
void FenetreInserTabTest::FinSurSignalEnregistreSansRienDemander() {
    auto f = Ouvrir();
    Cliquer(f.get(), u"Ajout"_s);
    Saisir(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s), u"Annuités"_s);
    DefinirLignesVides();
    habillage_ui::FenetresAvantFinSurSignal();
    QCOMPARE(NomsDansLeFichier(), (QStringList{u"Bilan"_s, u"Marges"_s, u"Comparaison"_s, u"Annuités"_s}));
    QVERIFY(questions.posees.isEmpty());
}

// Another session renames a model of the library while this editor is open on it: the timed
// save keeps that rename, tells it and shows it in the tree; the close keeps this editor's own.
void FenetreInserTabTest::DeuxSessionsSurUneBibliotheque() {
    fondation::Fondation().Options.TempsSauvegardeTableau = 1;
    auto f = Ouvrir();
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(3));
    Saisir(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s), u"Comparaison 2"_s);
    {
        const QString chemin =
            modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar);
        MessagesEnregistres autres;
        modeles_tableaux::EtatModelesTableaux modeles;
        modeles_tableaux::EtatBibliothequeTableaux etat;
        modeles_tableaux::LireFichierTableaux(chemin, true, autres, modeles, etat);
        modeles.ModelesTableaux[2].Nom = u"Marges brutes"_s;
        QVERIFY(modeles_tableaux::EcrireFichierTableaux(chemin, true, autres, modeles, etat));
    }
    Tic(f.get());
    QCOMPARE(NomsDansLeFichier(), (QStringList{u"Bilan"_s, u"Comparaison 2"_s, u"Marges brutes"_s}));
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, u"Bibliothèque de tableaux modifiée ailleurs"_s);
    // The tree shows the library as saved, this editor's model still current.
    QTreeWidgetItem* racine = Arbre(f.get())->topLevelItem(0);
    QCOMPARE(Textes(racine->child(1)->child(0)), QStringList{u"Marges brutes"_s});
    QCOMPARE(fondation_ui::CleDElement(Arbre(f.get())->currentItem()), modeles_tableaux::CleNoeudTableau(2));
    QCOMPARE(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s)->text(), u"Comparaison 2"_s);
    Saisir(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s), u"Comparaison 3"_s);
    DefinirLignesVides();
    Cliquer(f.get(), u"Fermer"_s);
    QVERIFY(!f->isVisible());
    QCOMPARE(NomsDansLeFichier(), (QStringList{u"Bilan"_s, u"Comparaison 3"_s, u"Marges brutes"_s}));
    QCOMPARE(messages.bulles.size(), 1);
}

void FenetreInserTabTest::SupprimerUnModele() {
    auto f = Ouvrir();
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(2));
    questions.reponses.enqueue(fondation::Reponse::Oui);
    Cliquer(f.get(), u"Suppr."_s);
    QCOMPARE(questions.posees.size(), 1);
    QCOMPARE(modeles_tableaux::NbTableaux(), 2);
    QVERIFY(!fondation_ui::ElementDeCle(*Arbre(f.get()), modeles_tableaux::CleNoeudTableau(3)));
    QStringList noms;
    for (QTreeWidgetItemIterator it(Arbre(f.get())); *it; ++it)
        noms << (*it)->text(0);
    QVERIFY(!noms.contains(u"Marges"_s));
    Cliquer(f.get(), u"Fermer"_s);
    QCOMPARE(NomsDansLeFichier(), (QStringList{u"Bilan"_s, u"Comparaison"_s}));
}

void FenetreInserTabTest::ParametresMemorises() {
    auto f = Ouvrir();
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    const modeles_tableaux::ModeleTableau& m = modeles_tableaux::ModelesTableaux().ModelesTableaux[1];
    Choisir(Controle<QComboBox>(f.get(), u"Afficher"_s), 2);
    QCOMPARE(m.ChoixAnnees, 2);
    // The fixed number of value columns shown.
    QVERIFY(Controle<QLabel>(f.get(), u"2"_s)->isVisible());
    Choisir(Controle<QComboBox>(f.get(), u"Colonnes de valeurs"_s), 3);
    QCOMPARE(m.NbColValeurs, 3);
    Choisir(Controle<QComboBox>(f.get(), u"Colonnes de libellé"_s), 2);
    QCOMPARE(m.NbColLibelles, 3);
    Controle<QCheckBox>(f.get(), u"Centrer le tableau"_s)->click();
    QCOMPARE(m.Centrer, Controle<QCheckBox>(f.get(), u"Centrer le tableau"_s)->isChecked() ? 1 : 0);
    // Ticked by the user, from either state.
    QCheckBox* rouge = Controle<QCheckBox>(f.get(), u"Valeurs négatives en rouge"_s);
    if (rouge->isChecked()) rouge->click();
    rouge->click();
    QCOMPARE(m.NegatifsEnRouge, 1);
    Choisir(Controle<QComboBox>(f.get(), u"Type de tableau"_s), 1);
    QCOMPARE(m.TypeTableau, 1);
    QVERIFY(Controle<QPushButton>(f.get(), u"Type d'en-tête"_s)->isEnabled());
    // The comparison tab turns the model into a comparison table and its node follows.
    Choisir(Controle<QComboBox>(f.get(), u"Type de tableau"_s), 0);
    Onglets(f.get())->setCurrentIndex(1);
    QTRY_COMPARE(m.MultiDossiers, 1);
    QCOMPARE(Onglets(f.get())->currentIndex(), 1);
    QCOMPARE(fondation_ui::ImageDElement(
                 fondation_ui::ElementDeCle(*Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1))),
             u"tab2"_s);
    // Showing a model switches the strip to its kind and changes no model.
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(2));
    QCOMPARE(Onglets(f.get())->currentIndex(), 0);
    QTest::qWait(20);
    QCOMPARE(modeles_tableaux::ModelesTableaux().ModelesTableaux[2].MultiDossiers, 0);
    QCOMPARE(m.MultiDossiers, 1);
}

void FenetreInserTabTest::SauvegardeMinutee() {
    auto f = Ouvrir();
    Controle<QComboBox>(f.get(), u"Minutes entre deux sauvegardes"_s)
        ->setCurrentIndex(
            Controle<QComboBox>(f.get(), u"Minutes entre deux sauvegardes"_s)->findText(u"2"_s));
    Controle<QCheckBox>(f.get(), u"Sauvegarde automatique"_s)->click();
    QCOMPARE(fondation::Fondation().Options.TempsSauvegardeTableau, 2);
    QVERIFY(Minuterie(f.get())->isActive());
    QCOMPARE(messages.bulles.last().ligne1, u"Activation / désactivation de la sauvegarde."_s);
    QVERIFY(messages.bulles.last().ligne3.endsWith(u"toutes les 2 minutes."_s));
    Cliquer(f.get(), u"Ajout"_s);
    // Written on the second tick only.
    Tic(f.get());
    QCOMPARE(NomsDansLeFichier().size(), 3);
    Tic(f.get());
    QCOMPARE(NomsDansLeFichier().size(), 4);
    Controle<QCheckBox>(f.get(), u"Sauvegarde automatique"_s)->click();
    QCOMPARE(fondation::Fondation().Options.TempsSauvegardeTableau, 0);
    QVERIFY(!Minuterie(f.get())->isActive());
}

void FenetreInserTabTest::BoutonsDeLigne() {
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmAddRmvL>(
        [this] { return new modeles_tableaux_ui::FrmAddRmvL(messages); });
    auto f = Ouvrir();
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    modeles_tableaux::ModeleTableau& m = modeles_tableaux::ModelesTableaux().ModelesTableaux[1];
    m.NbLignes = 0;
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    QCOMPARE(Grille(f.get())->NombreLignes(), 0);

    // Without rows: nothing to duplicate, move or remove; the first row is added at once.
    const QList<std::pair<QString, QString>> refus = {
        {u"Dupliquer"_s, u"Aucune ligne à dupliquer dans ce tableau !"_s},
        {u"Déplacer"_s, u"Aucune ligne à déplacer dans ce tableau !"_s},
        {u"Supprimer"_s, u"Aucune ligne à supprimer dans ce tableau !"_s}};
    for (const auto& [bouton, texte] : refus) {
        messages.bulles.clear();
        Cliquer(f.get(), bouton);
        QCOMPARE(messages.bulles.size(), 1);
        QCOMPARE(messages.bulles[0].ligne2, texte);
        QCOMPARE(messages.bulles[0].style, fondation::Messages::Style::Erreur);
    }
    QStringList modes;
    // The row dialog, once it shows modal: its mode noted and `choix` made once, then validated
    // until it closes.
    const auto repondre = [&modes](std::function<void(modeles_tableaux_ui::FrmAddRmvL&)> choix) {
        PiloterModale([&modes, choix, vu = false](QWidget* modale) mutable {
            auto* dialogue = qobject_cast<modeles_tableaux_ui::FrmAddRmvL*>(modale);
            if (!dialogue) return;
            if (!std::exchange(vu, true)) {
                // The mode told by the title the dialog shows.
                const QString titre = dialogue->windowTitle();
                modes << (titre.startsWith(u"Ajout"_s)         ? u"a"_s
                          : titre.startsWith(u"Duplication"_s) ? u"d"_s
                          : titre.startsWith(u"Déplacement"_s) ? u"m"_s
                                                               : u"s"_s);
                choix(*dialogue);
            }
            dialogue->Valider();
        });
    };
    messages.bulles.clear();
    Cliquer(f.get(), u"Ajouter"_s);
    QVERIFY(modes.isEmpty());
    QCOMPARE(m.NbLignes, 1);
    QCOMPARE(Grille(f.get())->NombreLignes(), 1);
    QCOMPARE(Grille(f.get())->LigneCourante(), 1);

    // With rows: the dialog on the grid's rows, then the grid shown again on the row made.
    m.LigneModifiable(1).Libelles[1].Texte = u"Produits"_s;
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    repondre([](modeles_tableaux_ui::FrmAddRmvL& d) {
        QCOMPARE(Controle<QComboBox>(&d, u"Ligne"_s)->count(), 1);
        Controle<QComboBox>(&d, u"Avant ou après"_s)->setCurrentIndex(0);
    });
    Cliquer(f.get(), u"Ajouter"_s);
    QCOMPARE(modes, QStringList{u"a"_s});
    QCOMPARE(m.NbLignes, 2);
    QCOMPARE(Grille(f.get())->NombreLignes(), 2);
    QCOMPARE(Grille(f.get())->TexteApercu(2), u"Produits"_s);
    QCOMPARE(Grille(f.get())->LigneCourante(), 1);
    // The dialog is unloaded once done.
    QTRY_VERIFY(!habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmAddRmvL>());
    repondre([](modeles_tableaux_ui::FrmAddRmvL& d) {
        QCOMPARE(Controle<QComboBox>(&d, u"Ligne"_s)->currentText(), u"1"_s);
    });
    Cliquer(f.get(), u"Dupliquer"_s);
    QCOMPARE(Grille(f.get())->NombreLignes(), 3);
    QCOMPARE(Grille(f.get())->LigneCourante(), 3);
    // The Delete key of the grid removes as the button does.
    repondre(
        [](modeles_tableaux_ui::FrmAddRmvL& d) { Controle<QComboBox>(&d, u"Ligne"_s)->setCurrentIndex(1); });
    emit Grille(f.get())->SuppressionDemandee();
    QCOMPARE(modes, (QStringList{u"a"_s, u"d"_s, u"s"_s}));
    QCOMPARE(Grille(f.get())->NombreLignes(), 2);
    QVERIFY(messages.bulles.isEmpty());

    // The library written on closing holds the rows.
    Cliquer(f.get(), u"Fermer"_s);
    MessagesEnregistres muets;
    modeles_tableaux::EtatModelesTableaux relus;
    modeles_tableaux::EtatBibliothequeTableaux etat;
    modeles_tableaux::LireFichierTableaux(
        modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar), true, muets,
        relus, etat);
    QCOMPARE(relus.ModelesTableaux[1].NbLignes, 2);
}

void FenetreInserTabTest::DuplicationDansUnModelePlein() {
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmAddRmvL>(
        [this] { return new modeles_tableaux_ui::FrmAddRmvL(messages); });
    auto f = Ouvrir();
    modeles_tableaux::ModeleTableau& m = modeles_tableaux::ModelesTableaux().ModelesTableaux[1];
    m.LigneModifiable(modeles_tableaux::NbLignesMax);
    m.NbLignes = modeles_tableaux::NbLignesMax;
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    bool ouvert = false;
    PiloterModale([&ouvert](QWidget* modale) {
        if (auto* dialogue = qobject_cast<modeles_tableaux_ui::FrmAddRmvL*>(modale)) {
            ouvert = true;
            dialogue->Valider();
        }
    });
    Cliquer(f.get(), u"Dupliquer"_s);
    // The operation refuses it with its own message; the dialog says nothing more and closes.
    QVERIFY(ouvert);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(m.NbLignes, modeles_tableaux::NbLignesMax);
    QCOMPARE(Grille(f.get())->NombreLignes(), modeles_tableaux::NbLignesMax);
    QTRY_VERIFY(!habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmAddRmvL>());
}

void FenetreInserTabTest::InsererLeTableau() {
    BancLiaison banc;
    fondation::Fondation().Options.CheminEditeur = u"/usr/lib/libreoffice/program/soffice"_s;
    fondation::Fondation().Options.ModeInsertion = 0;
    banc.openOffice.NouveauDocument();
    programme::InitialiserDossiers(installation->DossierProgramme());
    auto f = Ouvrir([&] { return insertion::LiaisonInsertion{banc.pilotes, messages}; });
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(2));
    QVERIFY(!Bouton(f.get(), u"Insérer"_s)->isHidden());
    // Answered no: saved, nothing typed, still open.
    questions.reponses.enqueue(fondation::Reponse::Non);
    Cliquer(f.get(), u"Insérer"_s);
    QCOMPARE(questions.posees.last(), u"Insérer le tableau 'Marges' dans le document en cours ?"_s);
    QVERIFY(f->isVisible());
    QVERIFY(banc.pont.lo.Actif()->texte.isEmpty());
    // Writer gone: told by the driver, the editor stays open on its table for another try.
    banc.pont.lo.parti = true;
    questions.reponses.enqueue(fondation::Reponse::Oui);
    Cliquer(f.get(), u"Insérer"_s);
    QVERIFY(f->isVisible());
    QVERIFY(!banc.messages.bulles.isEmpty());
    QCOMPARE(banc.messages.bulles.last().ligne1, u"Erreur : insertion impossible."_s);
    // Started again: the next try reaches it.
    banc.pont.lo.parti = false;
    questions.reponses.enqueue(fondation::Reponse::Oui);
    Cliquer(f.get(), u"Insérer"_s);
    const QString tape = banc.pont.lo.Actif()->texte;
    QVERIFY2(tape.startsWith(u"#zqv("_s), qPrintable(tape));
    QVERIFY(tape.endsWith(u")#"_s));
    QVERIFY(!f->isVisible());
    QCOMPARE(NomsDansLeFichier().size(), 3);
    fondation::Fondation().Options.CheminEditeur.clear();
}

void FenetreInserTabTest::DialoguesOuvertsDeLEditeur() {
    DeclarerDialogues();
    auto f = Ouvrir();
    Cliquer(f.get(), u"Ajout"_s);
    const int n = modeles_tableaux::EditionTableaux().NumTableauCourant;
    modeles_tableaux::ModeleTableau& m = modeles_tableaux::ModelesTableaux().ModelesTableaux[n];
    // The header button shows the installed picture of the model's header kind.
    const auto montre = [&](const char16_t* fichier) {
        const QImage installee(fondation::Fondation().Dossiers.RepImages + QString::fromUtf16(fichier));
        return !installee.isNull() && Controle<QPushButton>(f.get(), u"Type d'en-tête"_s)
                                              ->icon()
                                              .pixmap(installee.size())
                                              .toImage()
                                              .convertToFormat(QImage::Format_ARGB32) ==
                                          installee.convertToFormat(QImage::Format_ARGB32);
    };
    QVERIFY(montre(u"EnteteTypeKalvo.gif"));
    bool vu = false;
    // The header button serves the tables repeated per crop.
    Choisir(Controle<QComboBox>(f.get(), u"Type de tableau"_s), 1);
    QVERIFY(Controle<QPushButton>(f.get(), u"Type d'en-tête"_s)->isEnabled());

    struct Choix {
        const char16_t* option;
        int typeEntete;
        const char16_t* image;
    };
    for (const Choix& c : {Choix{u"Type 2 : tableaux Cerfa", 2, u"EnteteTypeCerfa.gif"},
                           Choix{u"Sans en-tête", 0, u"SansEntete.gif"},
                           Choix{u"Type 1 : tableaux Kalvo", 1, u"EnteteTypeKalvo.gif"}}) {
        QuandOuvert<modeles_tableaux_ui::FrmEnteteTab>(
            [&c](modeles_tableaux_ui::FrmEnteteTab& d) {
                Controle<QRadioButton>(&d, QString::fromUtf16(c.option))->click();
                d.Valider();
            },
            vu);
        Controle<QPushButton>(f.get(), u"Type d'en-tête"_s)->click();
        QVERIFY(vu);
        QCOMPARE(int(m.TypeEntete), c.typeEntete);
        QVERIFY2(montre(c.image), qPrintable(QString::fromUtf16(c.image)));
    }
    // Shown again with the model: each model its own kind.
    m.TypeEntete = 2;
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    QVERIFY(montre(u"EnteteTypeKalvo.gif"));
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(n));
    QVERIFY(montre(u"EnteteTypeCerfa.gif"));

    Choisir(Controle<QComboBox>(f.get(), u"Colonnes de libellé"_s), 2);
    QuandOuvert<modeles_tableaux_ui::FrmLargeurTab>(
        [](modeles_tableaux_ui::FrmLargeurTab& d) {
            QCOMPARE(Controle<QComboBox>(&d, u"Colonne de libellé"_s)->count(), 3);
            Controle<QPushButton>(&d, u"Largeur suivante"_s)->click();
            d.Valider();
        },
        vu);
    Controle<QPushButton>(f.get(), u"Largeur des colonnes de libellé"_s)->click();
    QVERIFY(vu);
    QCOMPARE(int(m.LargeurLibelles[1]), 2100);
    QCOMPARE(int(m.LargeurLibelles[2]), 2000);
    QuandOuvert<modeles_tableaux_ui::FrmLargeurTab>(
        [](modeles_tableaux_ui::FrmLargeurTab& d) {
            QCOMPARE(Controle<QComboBox>(&d, u"Largeur"_s)->currentText(), u"7200"_s);
            d.Annuler();
        },
        vu);
    Controle<QPushButton>(f.get(), u"Largeur des colonnes de valeurs"_s)->click();
    QVERIFY(vu);
    QCOMPARE(int(m.LargeurValeurs), 7200);

    QuandOuvert<modeles_tableaux_ui::FrmParamTab>([](modeles_tableaux_ui::FrmParamTab& d) { d.Valider(); },
                                                  vu);
    emit Bouton(f.get(), u"Paramétrage Mise en Forme"_s)->Click();
    QVERIFY(vu);

    // The row-size button of a row: that row becomes the current one.
    QuandOuvert<modeles_tableaux_ui::FrmTailleTab>(
        [](modeles_tableaux_ui::FrmTailleTab& d) {
            QCOMPARE(Controle<QComboBox>(&d, u"Hauteur des cellules"_s)->currentText(), u"280"_s);
            Controle<QPushButton>(&d, u"Hauteur des cellules : valeur suivante"_s)->click();
            d.Valider();
        },
        vu);
    emit Grille(f.get())->BoutonClique(modeles_tableaux_ui::GrilleTableau::ColonneEspacement, 1);
    QVERIFY(vu);
    QCOMPARE(modeles_tableaux::EditionTableaux().LigneCourante, 1);
    QCOMPARE(int(m.Ligne(1).HauteurLigne), 290);
}

void FenetreInserTabTest::TailleRefuseePourEspaceEtSautDePage() {
    DeclarerDialogues();
    auto f = Ouvrir();
    Cliquer(f.get(), u"Ajout"_s);
    modeles_tableaux::ModeleTableau& m =
        modeles_tableaux::ModelesTableaux()
            .ModelesTableaux[modeles_tableaux::EditionTableaux().NumTableauCourant];
    // Outlives the turns: a driver still waits for a dialog that did not come.
    bool vu = false;
    for (const QString& code : {u" Espace "_s, u"newpg"_s}) {
        m.LigneModifiable(1).Valeur.Texte = code;
        messages.bulles.clear();
        QuandOuvert<modeles_tableaux_ui::FrmTailleTab>(
            [](modeles_tableaux_ui::FrmTailleTab& d) { d.Annuler(); }, vu);
        emit Grille(f.get())->BoutonClique(modeles_tableaux_ui::GrilleTableau::ColonneEspacement, 1);
        QCoreApplication::processEvents();
        QVERIFY(!vu);
        QCOMPARE(messages.bulles.size(), 1);
        QCOMPARE(messages.bulles[0].ligne1, u"Edition - Insertion des Tableaux"_s);
        QVERIFY(messages.bulles[0].ligne2.contains(code.trimmed() == u"newpg" ? u"sauts de page"_s
                                                                              : u"ligne d'espace"_s));
        QCOMPARE(messages.bulles[0].style, fondation::Messages::Style::Erreur);
    }
}

void FenetreInserTabTest::TextesEntiers() {
    auto f = Ouvrir();
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u'\n')));
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u'\n')));
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(3));
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u'\n')));
}

void FenetreInserTabTest::SuppressionGardeLesEntreesIllisiblesEnPlace() {
    // An entry the reader could not read, between the second and the third model.
    const QString chemin =
        modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar);
    const QString illisible = u"[Cassé][Divers][]\r\nune ligne quelconque\r\n\r\n"_s;
    QString texte = fondation::DecoderAnsi(LireFichier(chemin));
    const qsizetype troisieme = texte.indexOf(u"[Comparaison]"_s);
    texte.insert(troisieme, illisible);
    EcrireFichierTest(chemin, fondation::EncoderAnsi(texte));
    auto f = Ouvrir();
    QCOMPARE(messages.boites.size(), 1);
    // The first model goes: the entry stays after "Marges", before "Comparaison".
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    questions.reponses.enqueue(fondation::Reponse::Oui);
    QTest::mouseClick(Bouton(f.get(), u"Suppr."_s), Qt::LeftButton);
    QCOMPARE(modeles_tableaux::NbTableaux(), 2);
    Cliquer(f.get(), u"Fermer"_s);
    const QString ecrit = fondation::DecoderAnsi(LireFichier(chemin));
    QVERIFY2(ecrit.indexOf(u"[Marges]"_s) < ecrit.indexOf(illisible), qPrintable(ecrit));
    QVERIFY2(ecrit.indexOf(illisible) + illisible.size() == ecrit.indexOf(u"[Comparaison]"_s),
             qPrintable(ecrit));
}

void FenetreInserTabTest::MessageDeFormuleSurLeDialogueDeLigne() {
    // The program's own messages, owned by a docked tool bar as in the program.
    QWidget barre;
    barre.show();
    habillage_ui::MessagesFenetre affichage(&barre);
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmAddRmvL>(
        [&affichage] { return new modeles_tableaux_ui::FrmAddRmvL(affichage); });
    modeles_tableaux_ui::FrmInserTab f(affichage, questions);
    f.show();
    CliquerCle(Arbre(&f), modeles_tableaux::CleNoeudTableau(1));
    modeles_tableaux::ModeleTableau& m = modeles_tableaux::ModelesTableaux().ModelesTableaux[1];
    m.NbLignes = 3;
    for (int l = 1; l <= 2; ++l)
        m.LigneModifiable(l).Valeur.Texte = u"serie:RES.DON+RES-%1:0:0"_s.arg(l);
    m.LigneModifiable(3).Valeur.Texte = u"totalS:LG1+LG2:0:0"_s;
    CliquerCle(Arbre(&f), modeles_tableaux::CleNoeudTableau(1));
    QCOMPARE(Grille(&f)->NombreLignes(), 3);

    // Row 2 removed from the row dialog with the mouse; the box that follows is noted and closed
    // with the keyboard.
    QPointer<QWidget> dialogue;
    QPointer<QWidget> proprietaire;
    QString texte;
    bool visible = false;
    // Each answered until it closes: the box is handed over while the dialog's click still waits.
    PiloterModale([&](QWidget* modale) {
        if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
            texte = boite->text();
            visible = boite->isVisible();
            proprietaire = boite->parentWidget();
            QTest::keyClick(boite, Qt::Key_Return);
            return;
        }
        auto* d = qobject_cast<modeles_tableaux_ui::FrmAddRmvL*>(modale);
        if (!d) return;
        dialogue = d;
        Controle<QComboBox>(d, u"Ligne"_s)->setCurrentIndex(1);
        QTest::mouseClick(Controle<habillage_ui::comSkin>(d, u"Valider"_s), Qt::LeftButton);
    });
    QTest::mouseClick(Bouton(&f, u"Supprimer"_s), Qt::LeftButton);
    QVERIFY2(texte.startsWith(u"La ligne supprimée était totalisée dans la ligne n°2."_s), qPrintable(texte));
    QVERIFY(visible);
    // Over the dialog that asked, never behind it with the tool bar.
    QVERIFY(proprietaire);
    QCOMPARE(proprietaire.data(), dialogue.data());
    QCOMPARE(m.NbLignes, 2);
    QVERIFY(m.Ligne(2).Valeur.Texte.isEmpty());
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmAddRmvL>(
        [this] { return new modeles_tableaux_ui::FrmAddRmvL(messages); });
}

void FenetreInserTabTest::FermetureRefuseeSurUnModeleIncomplet() {
    auto f = Ouvrir();
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(2));
    modeles_tableaux::ModeleTableau& m = modeles_tableaux::ModelesTableaux().ModelesTableaux[2];
    m.NbLignes = 2;
    m.LigneModifiable(1).Valeur.Texte = u"serie:RES.DON+RES-1:0:0"_s;
    // Row 2 has lost its formula.
    m.LigneModifiable(2).Libelles[1].Texte = u"TOTAL"_s;
    m.LigneModifiable(2).Valeur.Texte = u"x"_s;
    DefinirLignesVides();
    m.LigneModifiable(2).Valeur.Texte.clear();
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    QTest::mouseClick(Bouton(f.get(), u"Fermer"_s), Qt::LeftButton);
    QVERIFY(f->isVisible());
    QVERIFY(!messages.bulles.isEmpty());
    QCOMPARE(messages.bulles.last().ligne1, u"Edition d'un tableau : définition incomplète !"_s);
    QVERIFY(messages.bulles.last().ligne2.startsWith(u"Il vous faut définir les cellules de la ligne 2"_s));
    // The editor shows the model and the row to finish.
    QCOMPARE(fondation_ui::CleDElement(Arbre(f.get())->currentItem()), modeles_tableaux::CleNoeudTableau(2));
    QCOMPARE(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s)->text(), u"Marges"_s);
    QCOMPARE(Grille(f.get())->LigneCourante(), 2);
    // Once the row is defined, the editor closes.
    m.LigneModifiable(2).Valeur.Texte = u"totalS:LG1:0:0"_s;
    QTest::mouseClick(Bouton(f.get(), u"Fermer"_s), Qt::LeftButton);
    QVERIFY(!f->isVisible());
}

void FenetreInserTabTest::OngletMultiDossierEtNoeudVide() {
    auto f = Ouvrir();
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(3));
    QCOMPARE(Onglets(f.get())->currentIndex(), 1);
    // The header button stays on the comparison tab.
    QVERIFY(Controle<QPushButton>(f.get(), u"Type d'en-tête"_s)->isVisible());
    // The value-column list shows the item of the folder list's index: 3 folders, item "2".
    QCOMPARE(Controle<QComboBox>(f.get(), u"Nombre de dossiers à comparer"_s)->currentText(), u"3"_s);
    QCOMPARE(Controle<QComboBox>(f.get(), u"Colonnes de valeurs"_s)->currentText(), u"2"_s);
    // A number of folders chosen with the keyboard: the list follows at once; from 8 folders on it
    // keeps its last item.
    Controle<QComboBox>(f.get(), u"Nombre de dossiers à comparer"_s)->setFocus();
    QTest::keyClick(Controle<QComboBox>(f.get(), u"Nombre de dossiers à comparer"_s), Qt::Key_Down);
    QCOMPARE(modeles_tableaux::ModelesTableaux().ModelesTableaux[3].NbDossiers, 4);
    QCOMPARE(Controle<QComboBox>(f.get(), u"Colonnes de valeurs"_s)->currentText(), u"3"_s);
    QTest::keyClick(Controle<QComboBox>(f.get(), u"Nombre de dossiers à comparer"_s), Qt::Key_End);
    QCOMPARE(modeles_tableaux::ModelesTableaux().ModelesTableaux[3].NbDossiers, 9);
    QCOMPARE(Controle<QComboBox>(f.get(), u"Colonnes de valeurs"_s)->currentText(), u"6"_s);
    // Shown again after another model.
    QTest::keyClick(Controle<QComboBox>(f.get(), u"Nombre de dossiers à comparer"_s), Qt::Key_Home);
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(3));
    QCOMPARE(Controle<QComboBox>(f.get(), u"Nombre de dossiers à comparer"_s)->currentText(), u"1"_s);
    QCOMPARE(Controle<QComboBox>(f.get(), u"Colonnes de valeurs"_s)->currentText(), u"0"_s);
    f.reset();
    // The placeholder of an empty library has its picture.
    QFile::remove(modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar));
    f = Ouvrir();
    QTreeWidgetItem* vide = fondation_ui::ElementDeCle(*Arbre(f.get()), modeles_tableaux::CleAucunTableau);
    QVERIFY(vide);
    QCOMPARE(vide->text(0), u"Aucun enregistrement"_s);
    QVERIFY(!vide->icon(0).isNull());
}

void FenetreInserTabTest::MotTabRefuseSansTitre() {
    QWidget barre;
    barre.show();
    habillage_ui::MessagesFenetre affichage(&barre);
    modeles_tableaux_ui::FrmInserTab f(affichage, questions);
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    CliquerCle(Arbre(&f), modeles_tableaux::CleNoeudTableau(1));
    // The box that tells the refusal, once it shows.
    QString titre, texte;
    PiloterModale([&](QWidget* modale) {
        auto* boite = qobject_cast<QMessageBox*>(modale);
        if (!boite) return;
        titre = boite->windowTitle();
        texte = boite->text();
        QTest::keyClick(boite, Qt::Key_Return);
    });
    // Typed, then left with Tab.
    Controle<QLineEdit>(&f, u"Sous-dossier"_s)->setFocus();
    Controle<QLineEdit>(&f, u"Sous-dossier"_s)->selectAll();
    QTest::keyClicks(Controle<QLineEdit>(&f, u"Sous-dossier"_s), u"Etables"_s);
    QTest::keyClick(Controle<QLineEdit>(&f, u"Sous-dossier"_s), Qt::Key_Tab);
    QCOMPARE(texte, u"Le nom de votre sous-dossier ne doit pas contenir le mot \"tab\" qui est un mot-clé "
                    u"réservé !\nVeuillez nommer votre sous-dossier différemment ! Merci."_s);
    // No title: not even the program's name, which the window system would show for an empty one.
    QVERIFY2(!titre.isEmpty() && titre.trimmed().isEmpty(), qPrintable(titre));
    QCOMPARE(Controle<QLineEdit>(&f, u"Sous-dossier"_s)->text(), QString());
}

void FenetreInserTabTest::AideSurDeuxLignes() {
    QWidget barre;
    barre.show();
    habillage_ui::MessagesFenetre affichage(&barre);
    modeles_tableaux_ui::FrmInserTab f(affichage, questions);
    f.show();
    QString texte;
    int hauteur = 0;
    int hauteurLigne = 0;
    // The message window, once it shows.
    PiloterModale([&](QWidget* modale) {
        habillage_ui::FrmAide* aide = habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>();
        if (!aide || aide != modale) return;
        const QLabel* ligne3 = LignesMessage(aide).value(2);
        texte = ligne3->text();
        hauteur = ligne3->heightForWidth(ligne3->width());
        hauteurLigne = ligne3->fontMetrics().lineSpacing();
        aide->reject();
    });
    QTest::mouseClick(Controle<QLabel>(&f, u"Aide"_s), Qt::LeftButton);
    // The second sentence begins a line of its own.
    QVERIFY2(texte.contains(u"l'emplacement voulu.\nVous pouvez"_s), qPrintable(texte));
    QVERIFY(!texte.contains(u'\r'));
    QVERIFY(hauteur >= 2 * hauteurLigne);
}

// Assistive tools see a table's cells and headers only: the grid's label-column chooser and the
// row-kind list the user opens stand in the window's tree, named by what they choose, their
// current item as their value.
void FenetreInserTabTest::ListesDeLaGrilleVuesParLesOutils() {
    auto f = Ouvrir();
    modeles_tableaux::ModeleTableau& modele = modeles_tableaux::ModelesTableaux().ModelesTableaux[1];
    modele.NbColLibelles = 3;
    modele.LigneModifiable(1).Valeur.Texte = u"espace"_s;
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(1));
    modeles_tableaux_ui::GrilleTableau* grille = Grille(f.get());
    QComboBox* colonneApercue = Controle<QComboBox>(f.get(), u"Colonne de libellé affichée"_s);
    QVERIFY(colonneApercue->isVisible());
    QAccessibleInterface* choix =
        TrouverAccessible(f.get(), u"Colonne de libellé affichée"_s, QAccessible::ComboBox);
    QVERIFY(choix);
    QCOMPARE(choix->text(QAccessible::Value), colonneApercue->currentText());
    // It stands over its header section.
    const QHeaderView* entete = grille->horizontalHeader();
    const int colonne = modeles_tableaux_ui::GrilleTableau::ColonneApercu - 1;
    const QRect section(entete->mapToGlobal(QPoint(entete->sectionViewportPosition(colonne), 0)),
                        QSize(entete->sectionSize(colonne), entete->height()));
    QCOMPARE(choix->rect(), section);

    const QModelIndex type = grille->model()->index(0, modeles_tableaux_ui::GrilleTableau::ColonneType - 1);
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, grille->visualRect(type).center());
    QAccessibleInterface* liste = nullptr;
    QTRY_VERIFY((liste = TrouverAccessible(f.get(), u"Type de la ligne 1"_s, QAccessible::ComboBox)) !=
                nullptr);
    QCOMPARE(liste->text(QAccessible::Value), type.data().toString());
    // Over its cell.
    QCOMPARE(liste->rect().topLeft(), grille->viewport()->mapToGlobal(grille->visualRect(type).topLeft()));
}

void FenetreInserTabTest::EditeurAuClavier() {
    auto f = Ouvrir();
    QVERIFY(clavier_tableaux::Active(f.get()));
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(2));
    const modeles_tableaux::ModeleTableau& m = modeles_tableaux::ModelesTableaux().ModelesTableaux[2];
    // "Suppr." is a Tab stop, between the add button and the timed save.
    const QStringList arrets = clavier_tableaux::ArretsTabulation(f.get());
    const qsizetype ajout = arrets.indexOf(u"Ajout"_s);
    QVERIFY2(ajout >= 0 &&
                 arrets.mid(ajout, 3) == (QStringList{u"Ajout"_s, u"Suppr."_s, u"Sauvegarde automatique"_s}),
             qPrintable(arrets.join(u" | "_s)));
    // It is never the default: Return in a box or on the tree deletes nothing.
    for (QWidget* depart : std::initializer_list<QWidget*>{Controle<QLineEdit>(f.get(), u"Nom du tableau"_s),
                                                           Arbre(f.get()), f.get()}) {
        depart->setFocus(Qt::TabFocusReason);
        QTest::keyClick(depart, Qt::Key_Return);
    }
    QCOMPARE(questions.posees.size(), 0);
    QCOMPARE(modeles_tableaux::NbTableaux(), 3);
    // Ctrl+Tab turns the model into a comparison table, as a click on its tab does.
    Controle<QLineEdit>(f.get(), u"Nom du tableau"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s), Qt::Key_Tab, Qt::ControlModifier);
    QTRY_COMPARE(m.MultiDossiers, 1);
    QCOMPARE(Onglets(f.get())->currentIndex(), 1);
    QTest::keyClick(Controle<QLineEdit>(f.get(), u"Nom du tableau"_s), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(m.MultiDossiers, 0);
    QCOMPARE(Onglets(f.get())->currentIndex(), 0);
    // Space on the focused "Suppr." asks, then deletes.
    questions.reponses.enqueue(fondation::Reponse::Oui);
    Bouton(f.get(), u"Suppr."_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Bouton(f.get(), u"Suppr."_s), Qt::Key_Space);
    QCOMPARE(questions.posees.size(), 1);
    QCOMPARE(modeles_tableaux::NbTableaux(), 2);
}

// Ctrl+Tab from "Nom du tableau" turns the model into a comparison table and back, and the window
// shows its tree again for the node's new picture: the keyboard stays in "Nom du tableau", and
// assistive tools are told of no other control, the tree's node among them.
void FenetreInserTabTest::CtrlTabNAnnonceQueLaPage() {
    auto f = Ouvrir();
    QVERIFY(clavier_tableaux::Active(f.get()));
    CliquerCle(Arbre(f.get()), modeles_tableaux::CleNoeudTableau(2));
    const modeles_tableaux::ModeleTableau& m = modeles_tableaux::ModelesTableaux().ModelesTableaux[2];
    auto* nom = Controle<QLineEdit>(f.get(), u"Nom du tableau"_s);
    nom->setFocus(Qt::TabFocusReason);
    FocusSuccessifs annonces;
    QTest::keyClick(nom, Qt::Key_Tab, Qt::ControlModifier);
    QTRY_COMPARE(m.MultiDossiers, 1);
    QTRY_COMPARE(QApplication::focusWidget(), nom);
    QTest::keyClick(nom, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(m.MultiDossiers, 0);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), nom);
    QCOMPARE(annonces.Fautes().join(u", "_s), QString());
    for (QWidget* w : annonces.Pris())
        QVERIFY2(w == nom, qPrintable(annonces.Decrites().join(u", "_s)));
    // Closed before it goes, as the program closes it: the box's edit ends while the window lives.
    f->hide();
}

// Ctrl+Tab and Ctrl+Shift+Tab on each drop-down list of « Paramétrages Quiltar », a window
// without pages, as the program opens it: the keyboard stays on the list, and assistive tools are
// told of no item of its closed list.
void FenetreInserTabTest::CtrlTabSurLesListesDesParametrages() {
    DeclarerDialogues();
    const QPointer<modeles_tableaux_ui::FrmParamTab> parametres =
        habillage_ui::RegistreFenetres::Charger<modeles_tableaux_ui::FrmParamTab>();
    QVERIFY(parametres);
    parametres->show();
    parametres->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(parametres.data()));
    QList<QComboBox*> listes;
    for (QComboBox* liste : parametres->findChildren<QComboBox*>())
        if (liste->isVisible()) listes << liste;
    QVERIFY(listes.size() >= 2);
    for (QComboBox* liste : listes) {
        liste->setFocus(Qt::TabFocusReason);
        FocusSuccessifs annonces;
        QTest::keyClick(liste, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(liste, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(liste));
        QVERIFY2(annonces.Fautes().isEmpty(),
                 qPrintable(liste->accessibleName() + u" : "_s + annonces.Fautes().join(u", "_s)));
    }
    habillage_ui::RegistreFenetres::Decharger<modeles_tableaux_ui::FrmParamTab>();
}

void FenetreInserTabTest::NomsProfondsEntiers() {
    EcrireBibliotheque({{u"Soldes de gestion"_s, u"Résultats"_s, {}},
                        {u"Comparaison de dossiers"_s, u"Résultats"_s, u"Comparaisons"_s, true},
                        {u"Financement des investissements"_s, u"Financement"_s, {}}});
    auto f = Ouvrir();
    QVERIFY(clavier_tableaux::Active(f.get()));
    QTreeWidget* arbre = Arbre(f.get());
    arbre->expandAll();
    // Whether an item's text, after its indentation, fits in the view; its tool tip.
    const auto entier = [arbre](const QString& texte) {
        QTreeWidgetItem* element = arbre->findItems(texte, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        const QModelIndex index = arbre->indexFromItem(element);
        return arbre->sizeHintForIndex(index).width() <= arbre->visualRect(index).width();
    };
    const auto bulle = [arbre](const QString& texte) {
        QTreeWidgetItem* element = arbre->findItems(texte, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        return BulleElement(arbre, arbre->indexFromItem(element));
    };
    // The tree never scrolls sideways: a name wider than the room after its indentation ends in
    // "…", whole in its tool tip, current or not; one that fits has none.
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u'\n')));
    QCOMPARE(arbre->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(arbre->textElideMode(), Qt::ElideRight);
    QVERIFY(!entier(u"Financement des investissements"_s));
    QCOMPARE(bulle(u"Financement des investissements"_s), u"Financement des investissements"_s);
    CliquerCle(arbre, modeles_tableaux::CleNoeudTableau(3));
    QCOMPARE(bulle(u"Financement des investissements"_s), u"Financement des investissements"_s);
    QVERIFY(entier(u"Soldes de gestion"_s));
    QCOMPARE(bulle(u"Soldes de gestion"_s), QString());
}

QTEST_MAIN(FenetreInserTabTest)
#include "FenetreInserTabTest.moc"
