// The table editor window: its start-up on a small library, what a node click shows, names
// refused, models added (and found in the file written on closing) and removed, the row buttons,
// the timed save, the insertion of a model's code and texts shown whole.

#include "foundation/Codec1252.h"
#include "foundation/Fondation.h"
#include "foundation/ui/ArbreClesQt.h"
#include "insertion/ServiceInsertion.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "support/Accessibles.h"
#include "support/ArbresDeTest.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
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
    ModelesTableaux() = EtatModelesTableaux{};
    for (const ModeleDecrit& d : modeles) {
        ModeleTableau& m = ModelesTableaux().ModelesTableaux[NouveauModeleTableau()];
        m.Nom = d.nom;
        m.Dossier = d.dossier;
        m.SousDossier = d.sousDossier;
        if (d.multi) {
            m.MultiDossiers = 1;
            m.NbDossiers = 3;
        }
    }
    MessagesEnregistres muets;
    EtatBibliothequeTableaux etat;
    QVERIFY(EcrireFichierTableaux(CheminFichierTableaux(Fondation().Dossiers.RepQuiltar), true, muets,
                                  ModelesTableaux(), etat));
    ModelesTableaux() = EtatModelesTableaux{};
}

QStringList NomsDansLeFichier() {
    MessagesEnregistres muets;
    EtatModelesTableaux modeles;
    EtatBibliothequeTableaux etat;
    LireFichierTableaux(CheminFichierTableaux(Fondation().Dossiers.RepQuiltar), true, muets, modeles, etat);
    QStringList noms;
    for (std::size_t i = 1; i < modeles.ModelesTableaux.size(); ++i)
        noms << modeles.ModelesTableaux[i].Nom;
    return noms;
}

// Every row of the library in memory left without value code becomes a spacing row.
void DefinirLignesVides() {
    for (std::size_t i = 1; i < ModelesTableaux().ModelesTableaux.size(); ++i) {
        ModeleTableau& m = ModelesTableaux().ModelesTableaux[i];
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

// Runs `action` on the dialog that the next modal loop shows, which it must close.
template <class Dialogue> void QuandOuvert(std::function<void(Dialogue&)> action, bool& vu) {
    vu = false;
    QTimer::singleShot(0, qApp, [action, &vu] {
        auto* dialogue = qobject_cast<Dialogue*>(QApplication::activeModalWidget());
        if (!dialogue) return;
        vu = true;
        action(*dialogue);
    });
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

private:
    std::unique_ptr<FrmInserTab> Ouvrir() {
        auto fenetre = std::make_unique<FrmInserTab>(messages, questions);
        fenetre->show();
        return fenetre;
    }

    // The editor's dialogs, as the program declares them.
    void DeclarerDialogues() {
        RegistreFenetres::Declarer<FrmEnteteTab>([this] { return new FrmEnteteTab(messages); });
        RegistreFenetres::Declarer<FrmLargeurTab>([this] { return new FrmLargeurTab(messages); });
        RegistreFenetres::Declarer<FrmParamTab>([this] { return new FrmParamTab(messages); });
        RegistreFenetres::Declarer<FrmTailleTab>([this] { return new FrmTailleTab(messages); });
    }

    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
};

void FenetreInserTabTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    InitialiserDossiers(installation->DossierProgramme());
    Fondation().Options = OptionsEditeurSvg{};
    ModelesTableaux() = EtatModelesTableaux{};
    EditionTableaux() = EtatEditionTableaux{};
    BibliothequeTableaux() = EtatBibliothequeTableaux{};
    messages = {};
    questions.reponses.clear();
    questions.posees.clear();
    EcrireBibliotheque({{u"Bilan"_s, u"Finances"_s, {}},
                        {u"Marges"_s, u"Résultats"_s, u"Cultures"_s},
                        {u"Comparaison"_s, u"Finances"_s, {}, true}});
}

void FenetreInserTabTest::cleanup() {
    // The help window is the program's for its whole run; a test frees the one it opened.
    RegistreFenetres::Decharger<FrmAide>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    installation.reset();
}

void FenetreInserTabTest::DemarrageSurTroisModeles() {
    Fondation().Options.TempsSauvegardeTableau = 15;
    auto f = Ouvrir();
    QCOMPARE(f->windowTitle(), u"Insertion d'un tableau Kalvo"_s);
    QCOMPARE(NbTableaux(), 3);
    QTreeWidgetItem* racine = f->TreeViewTablo->topLevelItem(0);
    QCOMPARE(racine->text(0), u"Tableaux enregistrés"_s);
    QCOMPARE(Textes(racine), (QStringList{u"Finances"_s, u"Résultats"_s}));
    QCOMPARE(Textes(racine->child(0)), (QStringList{u"Bilan"_s, u"Comparaison"_s}));
    QCOMPARE(Textes(racine->child(1)), QStringList{u"Cultures"_s});
    QCOMPARE(Textes(racine->child(1)->child(0)), QStringList{u"Marges"_s});
    // The first folder is selected: the blank state, nothing to insert.
    QCOMPARE(CleDElement(f->TreeViewTablo->currentItem()), CleNoeudDossier(u"Finances"_s));
    QVERIFY(f->FrameTableau->isHidden());
    QVERIFY(!f->lblInfo->isHidden());
    QVERIFY(f->comInsereTab->isHidden());
    // The lists and the timed save as the options left them.
    QCOMPARE(f->ComboTypeTab->count(), 4);
    QCOMPARE(f->ComboSurKelAn->itemText(1), u"toutes les années d'étude + l'année début"_s);
    QCOMPARE(f->ComboNbColLbl->itemText(8), u"9"_s);
    QCOMPARE(f->ComboNbColVal->itemText(0), u"0"_s);
    QCOMPARE(f->ComboNbDoss->currentText(), u"2"_s);
    QCOMPARE(f->ComboTempsSvg->currentText(), u"15"_s);
    QVERIFY(f->CheckSvgAuto->isChecked());
    QVERIFY(f->TimerSvgAuto->isActive());
    QCOMPARE(Fondation().Options.TaillePoliceTableau, 10);
}

void FenetreInserTabTest::BibliothequeVide() {
    QFile::remove(CheminFichierTableaux(Fondation().Dossiers.RepQuiltar));
    auto f = Ouvrir();
    QCOMPARE(NbTableaux(), 0);
    QCOMPARE(CleDElement(f->TreeViewTablo->currentItem()), CleAucunTableau);
    QVERIFY(f->FrameTableau->isHidden());
    QVERIFY(!f->comRmvTab->isEnabled());
    QVERIFY(!f->CheckSvgAuto->isChecked());
    QCOMPARE(f->ComboTempsSvg->currentText(), u"5"_s);
    QVERIFY(!f->TimerSvgAuto->isActive());
    QVERIFY(messages.boites.isEmpty());
}

void FenetreInserTabTest::EtatsDuClicDeNoeud() {
    BancLiaison banc;
    // The bench's own installation must not be the program's.
    InitialiserDossiers(installation->DossierProgramme());
    auto f = Ouvrir();
    f->PreparerInsertion([&] { return LiaisonInsertion{banc.pilotes, messages}; });
    // A single-case model: shown in the first tab, insertable.
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    QVERIFY(!f->FrameTableau->isHidden());
    QCOMPARE(f->txtNomID->text(), u"Bilan"_s);
    QCOMPARE(f->txtNomDossier->text(), u"Finances"_s);
    QCOMPARE(f->OngletTypeTab->currentIndex(), 0);
    QVERIFY(!f->ComboTypeTab->isHidden());
    QVERIFY(f->ComboNbDoss->isHidden());
    QVERIFY(!f->comInsereTab->isHidden());
    // A comparison model: its own tab, the number of cases instead of the type and years.
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(3));
    QCOMPARE(f->OngletTypeTab->currentIndex(), 1);
    QVERIFY(f->ComboTypeTab->isHidden());
    QVERIFY(!f->ComboNbDoss->isHidden());
    QCOMPARE(f->ComboNbDoss->currentText(), u"3"_s);
    QVERIFY(!f->comInsereTab->isHidden());
    // A sub-folder: blank again, nothing to insert; the root stands for its first child.
    CliquerCle(f->TreeViewTablo, CleNoeudSousDossier(u"Cultures"_s, u"Résultats"_s));
    QVERIFY(f->FrameTableau->isHidden());
    QVERIFY(f->comInsereTab->isHidden());
    CliquerCle(f->TreeViewTablo, CleRacineTableaux);
    QCOMPARE(CleDElement(f->TreeViewTablo->currentItem()), CleNoeudDossier(u"Finances"_s));
    QVERIFY(f->comInsereTab->isHidden());
    // From the keyboard: the arrow onto a model shows it as a click does.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    f->TreeViewTablo->setFocus();
    f->TreeViewTablo->expandAll();
    QTest::keyClick(f->TreeViewTablo, Qt::Key_Down);
    QCOMPARE(CleDElement(f->TreeViewTablo->currentItem()), CleNoeudTableau(1));
    QVERIFY(!f->FrameTableau->isHidden());
    QCOMPARE(f->txtNomID->text(), u"Bilan"_s);
}

void FenetreInserTabTest::NomsRefuses() {
    auto f = Ouvrir();
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    // A folder holding "tab" in any case is told and stored empty: the model lands in "Divers".
    f->txtNomDossier->setText(u"Mes TABleaux"_s);
    f->txtNomDossier->setModified(true);
    f->Valider(f->txtNomDossier);
    QVERIFY(!messages.boites.isEmpty());
    QVERIFY(messages.boites.last().contains(u"\"tab\""_s));
    QCOMPARE(f->txtNomDossier->text(), QString());
    QCOMPARE(ModelesTableaux().ModelesTableaux[1].Dossier, u"Divers"_s);
    QVERIFY(ElementDeCle(*f->TreeViewTablo, CleNoeudDossier(u"Divers"_s)));
    QCOMPARE(CleDElement(f->TreeViewTablo->currentItem()), CleNoeudTableau(1));
    // A name holding "[" keeps the model's name.
    f->txtNomID->setText(u"Bilan [2]"_s);
    f->txtNomID->setModified(true);
    f->Valider(f->txtNomID);
    QCOMPARE(ModelesTableaux().ModelesTableaux[1].Nom, u"Bilan"_s);
    // A plain name is taken and the node renamed.
    f->txtNomID->setText(u"Bilan simplifié"_s);
    f->txtNomID->setModified(true);
    f->Valider(f->txtNomID);
    QCOMPARE(ModelesTableaux().ModelesTableaux[1].Nom, u"Bilan simplifié"_s);
    QCOMPARE(ElementDeCle(*f->TreeViewTablo, CleNoeudTableau(1))->text(0), u"Bilan simplifié"_s);
}

void FenetreInserTabTest::AjouterPuisRelireLeFichier() {
    auto f = Ouvrir();
    f->AjouterTableau();
    QCOMPARE(NbTableaux(), 4);
    QCOMPARE(CleDElement(f->TreeViewTablo->currentItem()), CleNoeudTableau(4));
    QVERIFY(!f->FrameTableau->isHidden());
    f->txtNomID->setText(u"Annuités"_s);
    f->txtNomID->setModified(true);
    f->Valider(f->txtNomID);
    DefinirLignesVides();
    f->Quitter();
    QVERIFY(!f->isVisible());
    QCOMPARE(NomsDansLeFichier(), (QStringList{u"Bilan"_s, u"Marges"_s, u"Comparaison"_s, u"Annuités"_s}));
}

void FenetreInserTabTest::SupprimerUnModele() {
    auto f = Ouvrir();
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(2));
    questions.reponses.enqueue(Reponse::Oui);
    f->SupprimerElement();
    QCOMPARE(questions.posees.size(), 1);
    QCOMPARE(NbTableaux(), 2);
    QVERIFY(!ElementDeCle(*f->TreeViewTablo, CleNoeudTableau(3)));
    QStringList noms;
    for (QTreeWidgetItemIterator it(f->TreeViewTablo); *it; ++it)
        noms << (*it)->text(0);
    QVERIFY(!noms.contains(u"Marges"_s));
    f->Quitter();
    QCOMPARE(NomsDansLeFichier(), (QStringList{u"Bilan"_s, u"Comparaison"_s}));
}

void FenetreInserTabTest::ParametresMemorises() {
    auto f = Ouvrir();
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    const ModeleTableau& m = ModelesTableaux().ModelesTableaux[1];
    f->ComboSurKelAn->setCurrentIndex(2);
    f->Valider(f->ComboSurKelAn);
    QCOMPARE(m.ChoixAnnees, 2);
    QCOMPARE(f->lblNbFixeColVal->text(), u"2"_s);
    f->ComboNbColVal->setCurrentIndex(3);
    f->Valider(f->ComboNbColVal);
    QCOMPARE(m.NbColValeurs, 3);
    f->ComboNbColLbl->setCurrentIndex(2);
    f->Valider(f->ComboNbColLbl);
    QCOMPARE(m.NbColLibelles, 3);
    f->CheckCentreTab->click();
    QCOMPARE(m.Centrer, f->CheckCentreTab->isChecked() ? 1 : 0);
    f->CheckValNegRouge->setChecked(true);
    f->Valider(f->CheckValNegRouge);
    QCOMPARE(m.NegatifsEnRouge, 1);
    f->ComboTypeTab->setCurrentIndex(1);
    f->Valider(f->ComboTypeTab);
    QCOMPARE(m.TypeTableau, 1);
    QVERIFY(f->cmdEnteteCulture->isEnabled());
    // The comparison tab turns the model into a comparison table and its node follows.
    f->ComboTypeTab->setCurrentIndex(0);
    f->Valider(f->ComboTypeTab);
    f->OngletTypeTab->setCurrentIndex(1);
    QTRY_COMPARE(m.MultiDossiers, 1);
    QCOMPARE(f->OngletTypeTab->currentIndex(), 1);
    QCOMPARE(ImageDElement(ElementDeCle(*f->TreeViewTablo, CleNoeudTableau(1))), u"tab2"_s);
    // Showing a model switches the strip to its kind and changes no model.
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(2));
    QCOMPARE(f->OngletTypeTab->currentIndex(), 0);
    QTest::qWait(20);
    QCOMPARE(ModelesTableaux().ModelesTableaux[2].MultiDossiers, 0);
    QCOMPARE(m.MultiDossiers, 1);
}

void FenetreInserTabTest::SauvegardeMinutee() {
    auto f = Ouvrir();
    f->ComboTempsSvg->setCurrentIndex(f->ComboTempsSvg->findText(u"2"_s));
    f->CheckSvgAuto->click();
    QCOMPARE(Fondation().Options.TempsSauvegardeTableau, 2);
    QVERIFY(f->TimerSvgAuto->isActive());
    QCOMPARE(messages.bulles.last().ligne1, u"Activation / désactivation de la sauvegarde."_s);
    QVERIFY(messages.bulles.last().ligne3.endsWith(u"toutes les 2 minutes."_s));
    f->AjouterTableau();
    // Written on the second tick only.
    f->TopSauvegarde();
    QCOMPARE(NomsDansLeFichier().size(), 3);
    f->TopSauvegarde();
    QCOMPARE(NomsDansLeFichier().size(), 4);
    f->CheckSvgAuto->click();
    QCOMPARE(Fondation().Options.TempsSauvegardeTableau, 0);
    QVERIFY(!f->TimerSvgAuto->isActive());
}

void FenetreInserTabTest::BoutonsDeLigne() {
    RegistreFenetres::Declarer<FrmAddRmvL>([this] { return new FrmAddRmvL(messages); });
    auto f = Ouvrir();
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    ModeleTableau& m = ModelesTableaux().ModelesTableaux[1];
    m.NbLignes = 0;
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    QCOMPARE(f->vaSpreadInsert->NombreLignes(), 0);

    // Without rows: nothing to duplicate, move or remove; the first row is added at once.
    using Action = void (FrmInserTab::*)();
    const QList<std::pair<Action, QString>> refus = {
        {&FrmInserTab::DupliquerLigne, u"Aucune ligne à dupliquer dans ce tableau !"_s},
        {&FrmInserTab::DeplacerLigne, u"Aucune ligne à déplacer dans ce tableau !"_s},
        {&FrmInserTab::SupprimerLigne, u"Aucune ligne à supprimer dans ce tableau !"_s}};
    for (const auto& [action, texte] : refus) {
        messages.bulles.clear();
        (f.get()->*action)();
        QCOMPARE(messages.bulles.size(), 1);
        QCOMPARE(messages.bulles[0].ligne2, texte);
        QCOMPARE(messages.bulles[0].style, QString());
    }
    QStringList modes;
    // The row dialog, once it shows modal: its mode noted, `choix` made, then validated.
    const auto repondre = [this, &modes](std::function<void(FrmAddRmvL&)> choix) {
        QTimer::singleShot(0, this, [&modes, choix] {
            auto* dialogue = qobject_cast<FrmAddRmvL*>(QApplication::activeModalWidget());
            QVERIFY(dialogue);
            modes << dialogue->Mode();
            choix(*dialogue);
            dialogue->Valider();
        });
    };
    messages.bulles.clear();
    f->AjouterLigne();
    QVERIFY(modes.isEmpty());
    QCOMPARE(m.NbLignes, 1);
    QCOMPARE(f->vaSpreadInsert->NombreLignes(), 1);
    QCOMPARE(f->vaSpreadInsert->LigneCourante(), 1);

    // With rows: the dialog on the grid's rows, then the grid shown again on the row made.
    m.LigneModifiable(1).Libelles[1].Texte = u"Produits"_s;
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    repondre([](FrmAddRmvL& d) {
        QCOMPARE(d.ComboLignes->count(), 1);
        d.ComboAvantApres->setCurrentIndex(0);
    });
    f->AjouterLigne();
    QCOMPARE(modes, QStringList{u"a"_s});
    QCOMPARE(m.NbLignes, 2);
    QCOMPARE(f->vaSpreadInsert->NombreLignes(), 2);
    QCOMPARE(f->vaSpreadInsert->TexteApercu(2), u"Produits"_s);
    QCOMPARE(f->vaSpreadInsert->LigneCourante(), 1);
    // The dialog is unloaded once done.
    QTRY_VERIFY(!RegistreFenetres::Trouver<FrmAddRmvL>());
    repondre([](FrmAddRmvL& d) { QCOMPARE(d.ComboLignes->currentText(), u"1"_s); });
    f->DupliquerLigne();
    QCOMPARE(f->vaSpreadInsert->NombreLignes(), 3);
    QCOMPARE(f->vaSpreadInsert->LigneCourante(), 3);
    // The Delete key of the grid removes as the button does.
    repondre([](FrmAddRmvL& d) { d.ComboLignes->setCurrentIndex(1); });
    emit f->vaSpreadInsert->SuppressionDemandee();
    QCOMPARE(modes, (QStringList{u"a"_s, u"d"_s, u"s"_s}));
    QCOMPARE(f->vaSpreadInsert->NombreLignes(), 2);
    QVERIFY(messages.bulles.isEmpty());

    // The library written on closing holds the rows.
    f->Quitter();
    MessagesEnregistres muets;
    EtatModelesTableaux relus;
    EtatBibliothequeTableaux etat;
    LireFichierTableaux(CheminFichierTableaux(Fondation().Dossiers.RepQuiltar), true, muets, relus, etat);
    QCOMPARE(relus.ModelesTableaux[1].NbLignes, 2);
}

void FenetreInserTabTest::DuplicationDansUnModelePlein() {
    RegistreFenetres::Declarer<FrmAddRmvL>([this] { return new FrmAddRmvL(messages); });
    auto f = Ouvrir();
    ModeleTableau& m = ModelesTableaux().ModelesTableaux[1];
    m.LigneModifiable(NbLignesMax);
    m.NbLignes = NbLignesMax;
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    bool ouvert = false;
    QTimer::singleShot(0, this, [&ouvert] {
        if (auto* dialogue = qobject_cast<FrmAddRmvL*>(QApplication::activeModalWidget())) {
            ouvert = true;
            dialogue->Valider();
        }
    });
    f->DupliquerLigne();
    // The operation refuses it with its own message; the dialog says nothing more and closes.
    QVERIFY(ouvert);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(m.NbLignes, NbLignesMax);
    QCOMPARE(f->vaSpreadInsert->NombreLignes(), NbLignesMax);
    QTRY_VERIFY(!RegistreFenetres::Trouver<FrmAddRmvL>());
}

void FenetreInserTabTest::InsererLeTableau() {
    BancLiaison banc;
    Fondation().Options.CheminEditeur = u"/usr/lib/libreoffice/program/soffice"_s;
    Fondation().Options.ModeInsertion = 0;
    banc.openOffice.NouveauDocument();
    InitialiserDossiers(installation->DossierProgramme());
    auto f = Ouvrir();
    f->PreparerInsertion([&] { return LiaisonInsertion{banc.pilotes, messages}; });
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(2));
    QVERIFY(!f->comInsereTab->isHidden());
    // Answered no: saved, nothing typed, still open.
    questions.reponses.enqueue(Reponse::Non);
    f->CliquerInserer();
    QCOMPARE(questions.posees.last(), u"Insérer le tableau 'Marges' dans le document en cours ?"_s);
    QVERIFY(f->isVisible());
    QVERIFY(banc.pont.lo.Actif()->texte.isEmpty());
    questions.reponses.enqueue(Reponse::Oui);
    f->CliquerInserer();
    const QString tape = banc.pont.lo.Actif()->texte;
    QVERIFY2(tape.startsWith(u"#zqv("_s), qPrintable(tape));
    QVERIFY(tape.endsWith(u")#"_s));
    QVERIFY(!f->isVisible());
    QCOMPARE(NomsDansLeFichier().size(), 3);
    Fondation().Options.CheminEditeur.clear();
}

void FenetreInserTabTest::DialoguesOuvertsDeLEditeur() {
    DeclarerDialogues();
    auto f = Ouvrir();
    f->AjouterTableau();
    const int n = EditionTableaux().NumTableauCourant;
    ModeleTableau& m = ModelesTableaux().ModelesTableaux[n];
    // The header button shows the installed picture of the model's header kind.
    const auto montre = [&](const char16_t* fichier) {
        const QImage installee(Fondation().Dossiers.RepImages + QString::fromUtf16(fichier));
        return !installee.isNull() && f->cmdEnteteCulture->icon()
                                              .pixmap(installee.size())
                                              .toImage()
                                              .convertToFormat(QImage::Format_ARGB32) ==
                                          installee.convertToFormat(QImage::Format_ARGB32);
    };
    QVERIFY(montre(u"EnteteTypeKalvo.gif"));
    bool vu = false;
    // The header button serves the tables repeated per crop.
    f->ComboTypeTab->setCurrentIndex(1);
    f->Valider(f->ComboTypeTab);
    QVERIFY(f->cmdEnteteCulture->isEnabled());

    struct Choix {
        QRadioButton* FrmEnteteTab::*option;
        int typeEntete;
        const char16_t* image;
    };
    for (const Choix& c : {Choix{&FrmEnteteTab::OptionEntete2, 2, u"EnteteTypeCerfa.gif"},
                           Choix{&FrmEnteteTab::OptionEntete0, 0, u"SansEntete.gif"},
                           Choix{&FrmEnteteTab::OptionEntete1, 1, u"EnteteTypeKalvo.gif"}}) {
        QuandOuvert<FrmEnteteTab>(
            [&c](FrmEnteteTab& d) {
                (d.*c.option)->click();
                d.Valider();
            },
            vu);
        f->cmdEnteteCulture->click();
        QVERIFY(vu);
        QCOMPARE(int(m.TypeEntete), c.typeEntete);
        QVERIFY2(montre(c.image), qPrintable(QString::fromUtf16(c.image)));
    }
    // Shown again with the model: each model its own kind.
    m.TypeEntete = 2;
    f->SelectionnerTableau(1);
    QVERIFY(montre(u"EnteteTypeKalvo.gif"));
    f->SelectionnerTableau(n);
    QVERIFY(montre(u"EnteteTypeCerfa.gif"));

    f->ComboNbColLbl->setCurrentIndex(2);
    f->Valider(f->ComboNbColLbl);
    QuandOuvert<FrmLargeurTab>(
        [](FrmLargeurTab& d) {
            QCOMPARE(d.ComboChoixColLbl->count(), 3);
            d.cmdColPlusLarge->click();
            d.Valider();
        },
        vu);
    f->cmdLargeurColLbl->click();
    QVERIFY(vu);
    QCOMPARE(int(m.LargeurLibelles[1]), 2100);
    QCOMPARE(int(m.LargeurLibelles[2]), 2000);
    QuandOuvert<FrmLargeurTab>(
        [](FrmLargeurTab& d) {
            QCOMPARE(d.ComboLargCol->currentText(), u"7200"_s);
            d.Annuler();
        },
        vu);
    f->cmdLargeurColVal->click();
    QVERIFY(vu);
    QCOMPARE(int(m.LargeurValeurs), 7200);

    QuandOuvert<FrmParamTab>([](FrmParamTab& d) { d.Valider(); }, vu);
    emit f->comParamTab->Click();
    QVERIFY(vu);

    // The row-size button of a row: that row becomes the current one.
    QuandOuvert<FrmTailleTab>(
        [](FrmTailleTab& d) {
            QCOMPARE(d.ComboVertical->currentText(), u"280"_s);
            d.cmdVerticalPlus->click();
            d.Valider();
        },
        vu);
    emit f->vaSpreadInsert->BoutonClique(GrilleTableau::ColonneEspacement, 1);
    QVERIFY(vu);
    QCOMPARE(EditionTableaux().LigneCourante, 1);
    QCOMPARE(int(m.Ligne(1).HauteurLigne), 290);
}

void FenetreInserTabTest::TailleRefuseePourEspaceEtSautDePage() {
    DeclarerDialogues();
    auto f = Ouvrir();
    f->AjouterTableau();
    ModeleTableau& m = ModelesTableaux().ModelesTableaux[EditionTableaux().NumTableauCourant];
    for (const QString& code : {u" Espace "_s, u"newpg"_s}) {
        m.LigneModifiable(1).Valeur.Texte = code;
        messages.bulles.clear();
        bool vu = false;
        QuandOuvert<FrmTailleTab>([](FrmTailleTab& d) { d.Annuler(); }, vu);
        emit f->vaSpreadInsert->BoutonClique(GrilleTableau::ColonneEspacement, 1);
        QCoreApplication::processEvents();
        QVERIFY(!vu);
        QCOMPARE(messages.bulles.size(), 1);
        QCOMPARE(messages.bulles[0].ligne1, u"Edition - Insertion des Tableaux"_s);
        QVERIFY(messages.bulles[0].ligne2.contains(code.trimmed() == u"newpg" ? u"sauts de page"_s
                                                                              : u"ligne d'espace"_s));
        QCOMPARE(messages.bulles[0].style, QString());
    }
}

void FenetreInserTabTest::TextesEntiers() {
    auto f = Ouvrir();
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u'\n')));
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u'\n')));
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(3));
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u'\n')));
}

void FenetreInserTabTest::SuppressionGardeLesEntreesIllisiblesEnPlace() {
    // An entry the reader could not read, between the second and the third model.
    const QString chemin = CheminFichierTableaux(Fondation().Dossiers.RepQuiltar);
    const QString illisible = u"[Cassé][Divers][]\r\nune ligne quelconque\r\n\r\n"_s;
    QString texte = DecoderAnsi(LireFichier(chemin));
    const qsizetype troisieme = texte.indexOf(u"[Comparaison]"_s);
    texte.insert(troisieme, illisible);
    EcrireFichierTest(chemin, EncoderAnsi(texte));
    auto f = Ouvrir();
    QCOMPARE(messages.boites.size(), 1);
    // The first model goes: the entry stays after "Marges", before "Comparaison".
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    questions.reponses.enqueue(Reponse::Oui);
    QTest::mouseClick(f->comRmvTab, Qt::LeftButton);
    QCOMPARE(NbTableaux(), 2);
    f->Quitter();
    const QString ecrit = DecoderAnsi(LireFichier(chemin));
    QVERIFY2(ecrit.indexOf(u"[Marges]"_s) < ecrit.indexOf(illisible), qPrintable(ecrit));
    QVERIFY2(ecrit.indexOf(illisible) + illisible.size() == ecrit.indexOf(u"[Comparaison]"_s),
             qPrintable(ecrit));
}

void FenetreInserTabTest::MessageDeFormuleSurLeDialogueDeLigne() {
    // The program's own messages, owned by a docked tool bar as in the program.
    QWidget barre;
    barre.show();
    MessagesFenetre affichage(&barre);
    RegistreFenetres::Declarer<FrmAddRmvL>([&affichage] { return new FrmAddRmvL(affichage); });
    FrmInserTab f(affichage, questions);
    f.show();
    CliquerCle(f.TreeViewTablo, CleNoeudTableau(1));
    ModeleTableau& m = ModelesTableaux().ModelesTableaux[1];
    m.NbLignes = 3;
    for (int l = 1; l <= 2; ++l)
        m.LigneModifiable(l).Valeur.Texte = u"serie:RES.DON+RES-%1:0:0"_s.arg(l);
    m.LigneModifiable(3).Valeur.Texte = u"totalS:LG1+LG2:0:0"_s;
    CliquerCle(f.TreeViewTablo, CleNoeudTableau(1));
    QCOMPARE(f.vaSpreadInsert->NombreLignes(), 3);

    // Row 2 removed from the row dialog with the mouse; the box that follows is noted and closed
    // with the keyboard.
    QPointer<QWidget> dialogue;
    QPointer<QWidget> proprietaire;
    QString texte;
    bool visible = false;
    QTimer::singleShot(0, this, [&] {
        auto* d = qobject_cast<FrmAddRmvL*>(QApplication::activeModalWidget());
        QVERIFY(d);
        dialogue = d;
        d->ComboLignes->setCurrentIndex(1);
        QTimer::singleShot(0, this, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(boite);
            texte = boite->text();
            visible = boite->isVisible();
            proprietaire = boite->parentWidget();
            QTest::keyClick(boite, Qt::Key_Return);
        });
        QTest::mouseClick(d->comValider, Qt::LeftButton);
    });
    QTest::mouseClick(f.comSuppLigne, Qt::LeftButton);
    QVERIFY2(texte.startsWith(u"La ligne supprimée était totalisée dans la ligne n°2."_s), qPrintable(texte));
    QVERIFY(visible);
    // Over the dialog that asked, never behind it with the tool bar.
    QVERIFY(proprietaire);
    QCOMPARE(proprietaire.data(), dialogue.data());
    QCOMPARE(m.NbLignes, 2);
    QVERIFY(m.Ligne(2).Valeur.Texte.isEmpty());
    RegistreFenetres::Declarer<FrmAddRmvL>([this] { return new FrmAddRmvL(messages); });
}

void FenetreInserTabTest::FermetureRefuseeSurUnModeleIncomplet() {
    auto f = Ouvrir();
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(2));
    ModeleTableau& m = ModelesTableaux().ModelesTableaux[2];
    m.NbLignes = 2;
    m.LigneModifiable(1).Valeur.Texte = u"serie:RES.DON+RES-1:0:0"_s;
    // Row 2 has lost its formula.
    m.LigneModifiable(2).Libelles[1].Texte = u"TOTAL"_s;
    m.LigneModifiable(2).Valeur.Texte = u"x"_s;
    DefinirLignesVides();
    m.LigneModifiable(2).Valeur.Texte.clear();
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    QTest::mouseClick(f->comAnnuler, Qt::LeftButton);
    QVERIFY(f->isVisible());
    QVERIFY(!messages.bulles.isEmpty());
    QCOMPARE(messages.bulles.last().ligne1, u"Edition d'un tableau : définition incomplète !"_s);
    QVERIFY(messages.bulles.last().ligne2.startsWith(u"Il vous faut définir les cellules de la ligne 2"_s));
    // The editor shows the model and the row to finish.
    QCOMPARE(CleDElement(f->TreeViewTablo->currentItem()), CleNoeudTableau(2));
    QCOMPARE(f->txtNomID->text(), u"Marges"_s);
    QCOMPARE(f->vaSpreadInsert->LigneCourante(), 2);
    // Once the row is defined, the editor closes.
    m.LigneModifiable(2).Valeur.Texte = u"totalS:LG1:0:0"_s;
    QTest::mouseClick(f->comAnnuler, Qt::LeftButton);
    QVERIFY(!f->isVisible());
}

void FenetreInserTabTest::OngletMultiDossierEtNoeudVide() {
    auto f = Ouvrir();
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(3));
    QCOMPARE(f->OngletTypeTab->currentIndex(), 1);
    // The header button stays on the comparison tab.
    QVERIFY(f->cmdEnteteCulture->isVisible());
    // The value-column list shows the item of the folder list's index: 3 folders, item "2".
    QCOMPARE(f->ComboNbDoss->currentText(), u"3"_s);
    QCOMPARE(f->ComboNbColVal->currentText(), u"2"_s);
    // A number of folders chosen with the keyboard: the list follows at once; from 8 folders on it
    // keeps its last item.
    f->ComboNbDoss->setFocus();
    QTest::keyClick(f->ComboNbDoss, Qt::Key_Down);
    QCOMPARE(ModelesTableaux().ModelesTableaux[3].NbDossiers, 4);
    QCOMPARE(f->ComboNbColVal->currentText(), u"3"_s);
    QTest::keyClick(f->ComboNbDoss, Qt::Key_End);
    QCOMPARE(ModelesTableaux().ModelesTableaux[3].NbDossiers, 9);
    QCOMPARE(f->ComboNbColVal->currentText(), u"6"_s);
    // Shown again after another model.
    QTest::keyClick(f->ComboNbDoss, Qt::Key_Home);
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(3));
    QCOMPARE(f->ComboNbDoss->currentText(), u"1"_s);
    QCOMPARE(f->ComboNbColVal->currentText(), u"0"_s);
    f.reset();
    // The placeholder of an empty library has its picture.
    QFile::remove(CheminFichierTableaux(Fondation().Dossiers.RepQuiltar));
    f = Ouvrir();
    QTreeWidgetItem* vide = ElementDeCle(*f->TreeViewTablo, CleAucunTableau);
    QVERIFY(vide);
    QCOMPARE(vide->text(0), u"Aucun enregistrement"_s);
    QVERIFY(!vide->icon(0).isNull());
}

void FenetreInserTabTest::MotTabRefuseSansTitre() {
    QWidget barre;
    barre.show();
    MessagesFenetre affichage(&barre);
    FrmInserTab f(affichage, questions);
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    CliquerCle(f.TreeViewTablo, CleNoeudTableau(1));
    // The box that tells the refusal, once it shows.
    QString titre, texte;
    QTimer attente;
    attente.setInterval(10);
    connect(&attente, &QTimer::timeout, this, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite || !boite->isVisible()) return;
        attente.stop();
        titre = boite->windowTitle();
        texte = boite->text();
        QTest::keyClick(boite, Qt::Key_Return);
    });
    attente.start();
    // Typed, then left with Tab.
    f.txtSousDossier->setFocus();
    f.txtSousDossier->selectAll();
    QTest::keyClicks(f.txtSousDossier, u"Etables"_s);
    QTest::keyClick(f.txtSousDossier, Qt::Key_Tab);
    QCOMPARE(texte, u"Le nom de votre sous-dossier ne doit pas contenir le mot \"tab\" qui est un mot-clé "
                    u"réservé !\nVeuillez nommer votre sous-dossier différemment ! Merci."_s);
    // No title: not even the program's name, which the window system would show for an empty one.
    QVERIFY2(!titre.isEmpty() && titre.trimmed().isEmpty(), qPrintable(titre));
    QCOMPARE(f.txtSousDossier->text(), QString());
}

void FenetreInserTabTest::AideSurDeuxLignes() {
    QWidget barre;
    barre.show();
    MessagesFenetre affichage(&barre);
    FrmInserTab f(affichage, questions);
    f.show();
    QString texte;
    int hauteur = 0;
    int hauteurLigne = 0;
    // The message window, once it shows.
    QTimer attente;
    attente.setInterval(10);
    connect(&attente, &QTimer::timeout, this, [&] {
        FrmAide* aide = RegistreFenetres::Trouver<FrmAide>();
        if (!aide || !aide->isVisible()) return;
        attente.stop();
        texte = aide->lblAide2->text();
        hauteur = aide->lblAide2->heightForWidth(aide->lblAide2->width());
        hauteurLigne = aide->lblAide2->fontMetrics().lineSpacing();
        aide->reject();
    });
    attente.start();
    f.AfficherAide();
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
    ModeleTableau& modele = ModelesTableaux().ModelesTableaux[1];
    modele.NbColLibelles = 3;
    modele.LigneModifiable(1).Valeur.Texte = u"espace"_s;
    CliquerCle(f->TreeViewTablo, CleNoeudTableau(1));
    GrilleTableau* grille = f->vaSpreadInsert;
    QVERIFY(grille->ComboVoirLibelleX->isVisible());
    QAccessibleInterface* choix =
        TrouverAccessible(f.get(), u"Colonne de libellé affichée"_s, QAccessible::ComboBox);
    QVERIFY(choix);
    QCOMPARE(choix->text(QAccessible::Value), grille->ComboVoirLibelleX->currentText());
    // It stands over its header section.
    const QHeaderView* entete = grille->horizontalHeader();
    const int colonne = GrilleTableau::ColonneApercu - 1;
    const QRect section(entete->mapToGlobal(QPoint(entete->sectionViewportPosition(colonne), 0)),
                        QSize(entete->sectionSize(colonne), entete->height()));
    QCOMPARE(choix->rect(), section);

    const QModelIndex type = grille->model()->index(0, GrilleTableau::ColonneType - 1);
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, grille->visualRect(type).center());
    QAccessibleInterface* liste = nullptr;
    QTRY_VERIFY((liste = TrouverAccessible(f.get(), u"Type de la ligne 1"_s, QAccessible::ComboBox)) !=
                nullptr);
    QCOMPARE(liste->text(QAccessible::Value), type.data().toString());
    // Over its cell.
    QCOMPARE(liste->rect().topLeft(), grille->viewport()->mapToGlobal(grille->visualRect(type).topLeft()));
}

QTEST_MAIN(FenetreInserTabTest)
#include "FenetreInserTabTest.moc"
