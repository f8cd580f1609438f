// The table editor opened as the tool bar opens it, from the insertion menu's "TABLEAU" item,
// through the registry and modal: its timed save runs while it is the top window and waits while
// one of its dialogs is over it; its greyed "Suppr." picture does nothing.

#include "BibliothequeEssai.h"
#include "foundation/Fondation.h"
#include "foundation/ui/Accessibilite.h"
#include "insertion/ui/LiensInsertion.h"
#include "insertion/ui/frmInsertion.h"
#include "shell/Demarrage.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "shell/ui/FenetresModales.h"
#include "support/Accessibles.h"
#include "support/ArbresDeTest.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/Modales.h"
#include "table_models/ArbreTableaux.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/ui/FrmInserTab.h"
#include "table_models/ui/FrmParamTab.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QStringList NomsDansLeFichier() {
    MessagesEnregistres muets;
    modeles_tableaux::EtatModelesTableaux modeles;
    modeles_tableaux::EtatBibliothequeTableaux etat;
    modeles_tableaux::LireFichierTableaux(CheminBibliothequeEssai(), true, muets, modeles, etat);
    QStringList noms;
    for (std::size_t i = 1; i < modeles.ModelesTableaux.size(); ++i)
        noms << modeles.ModelesTableaux[i].Nom;
    return noms;
}

// Every row left without value code becomes a spacing row, so that the editor closes.
void DefinirLignesVides() {
    for (std::size_t i = 1; i < modeles_tableaux::ModelesTableaux().ModelesTableaux.size(); ++i) {
        modeles_tableaux::ModeleTableau& m = modeles_tableaux::ModelesTableaux().ModelesTableaux[i];
        for (int l = 1; l <= m.NbLignes; ++l)
            if (m.Ligne(l).Valeur.Texte.isEmpty()) m.LigneModifiable(l).Valeur.Texte = u"espace"_s;
    }
}

void Saisir(QLineEdit* boite, const QString& texte) {
    boite->setText(texte);
    boite->setModified(true);
    emit boite->editingFinished();
}

QTimer* Minuterie(QWidget* editeur) {
    auto* minuterie = editeur->findChild<QTimer*>(u"TimerSvgAuto"_s);
    if (!minuterie) throw std::runtime_error("TimerSvgAuto");
    return minuterie;
}

// A click of the mouse in the middle of `controle`, through its window as the window system
// hands it: to the control under the pointer, greyed or not.
void CliquerALaSouris(QWidget* controle) {
    QWidget* fenetre = controle->window();
    QTest::mouseClick(fenetre->windowHandle(), Qt::LeftButton, {},
                      controle->mapTo(fenetre, controle->rect().center()));
}

} // namespace

class EditeurTableauxModalTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void SauvegardeMinuteeEditeurModal();
    void SauvegardeAttendLaFermetureDuDialogue();
    void ImageSupprGriseeInerte();

private:
    // Opens the editor from the insertion menu; `action` runs once the editor shows modal, then
    // the editor is closed as the user closes it. False when the editor never showed.
    bool DansLEditeur(const std::function<void(modeles_tableaux_ui::FrmInserTab&)>& action);

    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
};

void EditeurTableauxModalTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    programme::InitialiserDossiers(installation->DossierProgramme());
    fondation::Fondation().Options = fondation::OptionsEditeurSvg{};
    messages = {};
    questions.reponses.clear();
    questions.posees.clear();
    RepartirDeLaBibliothequeEssai({u"Bilan"_s, u"Marges"_s});
    // As the shell declares them.
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmInserTab>([this] {
        return new modeles_tableaux_ui::FrmInserTab(
            messages, questions, [this] { return insertion_ui::LiaisonFenetres(messages); });
    });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmParamTab>(
        [this] { return new modeles_tableaux_ui::FrmParamTab(messages); });
    const insertion_ui::LiensMenuInsertion liens{nullptr, [this](const QString& nom, const QString& libelle) {
                                                     return programme_ui::OuvrirFenetreModale(nom, libelle,
                                                                                              messages);
                                                 }};
    habillage_ui::RegistreFenetres::Declarer<insertion_ui::frmInsertion>(
        [this, liens] { return new insertion_ui::frmInsertion(messages, liens); });
}

void EditeurTableauxModalTest::cleanup() {
    habillage_ui::RegistreFenetres::Decharger<insertion_ui::frmInsertion>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QString& nom : {u"frmInsertion"_s, u"FrmInserTab"_s, u"FrmParamTab"_s})
        habillage_ui::RegistreFenetres::Declarer(nom, {});
    installation.reset();
}

bool EditeurTableauxModalTest::DansLEditeur(
    const std::function<void(modeles_tableaux_ui::FrmInserTab&)>& action) {
    bool vu = false;
    // The action once, then "Fermer" until the editor has closed; the dialogs the action opens over
    // it are the action's.
    const PiloteModales pilote([&](QWidget* modale) {
        auto* editeur = habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmInserTab>();
        if (!editeur || modale != editeur) return;
        try {
            if (!std::exchange(vu, true)) action(*editeur);
        } catch (const std::exception& e) {
            QTest::qFail(e.what(), __FILE__, __LINE__);
        }
        DefinirLignesVides();
        QTest::mouseClick(Controle<habillage_ui::comSkin>(editeur, u"Fermer"_s), Qt::LeftButton);
    });
    auto* menu = habillage_ui::RegistreFenetres::Charger<insertion_ui::frmInsertion>();
    if (!menu) return false;
    menu->DefinirHauteurTwips(habillage::MenuDeroulantNomme(u"frmInsertion")->hauteur);
    menu->show();
    fondation_ui::CliquerControle(Controles<QLabel>(menu, u"TABLEAU"_s).value(0));
    // The editor is gone with its close.
    return vu && !habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmInserTab>();
}

// The tool bar opens the editor modal: the clock's ticks write the library all the same.
void EditeurTableauxModalTest::SauvegardeMinuteeEditeurModal() {
    fondation::Fondation().Options.TempsSauvegardeTableau = 1;
    bool ecrit = false;
    QVERIFY(DansLEditeur([&](modeles_tableaux_ui::FrmInserTab& editeur) {
        QTest::mouseClick(Controle<habillage_ui::comSkin>(&editeur, u"Ajout"_s), Qt::LeftButton);
        Saisir(Controle<QLineEdit>(&editeur, u"Nom du tableau"_s), u"Annuités"_s);
        QVERIFY(Minuterie(&editeur)->isActive());
        // The real clock, its minute made short.
        Minuterie(&editeur)->setInterval(10);
        ecrit = QTest::qWaitFor([] { return NomsDansLeFichier().contains(u"Annuités"_s); }, 5000);
    }));
    QVERIFY(ecrit);
    QCOMPARE(messages.Nombre(), 0);
}

// A dialog over the editor holds the save: its ticks write nothing while it is open, and the save
// they made due is written as soon as it is closed, without waiting for another tick.
void EditeurTableauxModalTest::SauvegardeAttendLaFermetureDuDialogue() {
    fondation::Fondation().Options.TempsSauvegardeTableau = 2;
    QStringList pendant;
    bool dialogueVu = false, ecritApres = false;
    QVERIFY(DansLEditeur([&](modeles_tableaux_ui::FrmInserTab& editeur) {
        CliquerCle(Controle<QTreeWidget>(&editeur, u"Tableaux enregistrés"_s),
                   modeles_tableaux::CleNoeudTableau(1));
        Saisir(Controle<QLineEdit>(&editeur, u"Nom du tableau"_s), u"Bilan révisé"_s);
        {
            // The clock's ticks once the dialog is over the editor, then "Valider" until it closes.
            const PiloteModales reglage([&, fait = false](QWidget* dialogue) mutable {
                if (dialogue == &editeur) return;
                if (!std::exchange(fait, true)) {
                    dialogueVu = qobject_cast<modeles_tableaux_ui::FrmParamTab*>(dialogue) != nullptr;
                    for (int tic = 0; tic < 3; ++tic)
                        QMetaObject::invokeMethod(Minuterie(&editeur), "timeout");
                    QTest::qWait(20);
                    pendant = NomsDansLeFichier();
                }
                QTest::mouseClick(Controle<habillage_ui::comSkin>(dialogue, u"Valider"_s), Qt::LeftButton);
            });
            QTest::mouseClick(Controle<habillage_ui::comSkin>(&editeur, u"Paramétrage Mise en Forme"_s),
                              Qt::LeftButton);
        }
        ecritApres = QTest::qWaitFor([] { return NomsDansLeFichier().contains(u"Bilan révisé"_s); }, 2000);
    }));
    QVERIFY(dialogueVu);
    QCOMPARE(pendant, (QStringList{u"Bilan"_s, u"Marges"_s}));
    QVERIFY(ecritApres);
    QCOMPARE(modeles_tableaux::BibliothequeTableaux().CompteurSauvegarde, 0);
}

// With no model, "Suppr." is greyed, its picture too: the mouse and the keys on them do nothing.
void EditeurTableauxModalTest::ImageSupprGriseeInerte() {
    QFile::remove(CheminBibliothequeEssai());
    int modeles = -1;
    QVERIFY(DansLEditeur([&](modeles_tableaux_ui::FrmInserTab& editeur) {
        QVERIFY(QTest::qWaitForWindowExposed(&editeur));
        QLabel* image = ImageNommee(&editeur, u"Suppr."_s);
        QVERIFY(image);
        auto* bouton = Controle<habillage_ui::comSkin>(&editeur, u"Suppr."_s);
        QVERIFY(!image->isEnabled());
        QVERIFY(!bouton->isEnabled());
        const std::pair<const char*, std::function<void()>> actions[] = {
            {"clic sur l'image", [image] { CliquerALaSouris(image); }},
            {"clic sur le bouton", [bouton] { CliquerALaSouris(bouton); }},
            {"Espace sur l'image", [image] { QTest::keyClick(image, Qt::Key_Space); }},
            {"Entrée sur l'image", [image] { QTest::keyClick(image, Qt::Key_Return); }},
        };
        for (const auto& [quoi, agir] : actions) {
            agir();
            QVERIFY2(messages.Nombre() == 0, quoi);
        }
        modeles = modeles_tableaux::NbTableaux();
    }));
    QCOMPARE(messages.Nombre(), 0);
    QVERIFY(questions.posees.isEmpty());
    QCOMPARE(modeles, 0);
}

QTEST_MAIN(EditeurTableauxModalTest)
#include "EditeurTableauxModalTest.moc"
