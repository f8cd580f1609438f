// The table editor opened as the tool bar opens it, modal, over a library whose save is refused:
// closing or inserting asks before the edits are given up, and answering no keeps the editor
// open on them.

#include "BibliothequeEssai.h"
#include "foundation/Fondation.h"
#include "insertion/ServiceInsertion.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "shell/ui/FenetresModales.h"
#include "support/Accessibles.h"
#include "support/ArbresDeTest.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/Modales.h"
#include "table_models/ArbreTableaux.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/ui/FrmInserTab.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void Saisir(QLineEdit* boite, const QString& texte) {
    boite->setText(texte);
    boite->setModified(true);
    emit boite->editingFinished();
}

const QString QuestionPerte = u"Les modèles de tableaux n'ont pas pu être enregistrés.\n"
                              u"Voulez-vous quitter quand même et perdre vos modifications ?"_s;

} // namespace

class EnregistrementRefuseTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void FermerOuInsererDemandeAvantDePerdre_data();
    void FermerOuInsererDemandeAvantDePerdre();
    void EntreeSurLaQuestionGardeLesModifications();

private:
    using Etape = std::function<void(modeles_tableaux_ui::FrmInserTab&)>;
    // Opens the editor as the tool bar does, modal, and plays `etapes` in it one at a time, each
    // once the editor is the modal window again. The last must close it: one still open after it
    // is closed, so that nothing waits, and the test fails. The number of steps played.
    int DansLEditeur(const std::vector<Etape>& etapes);

    std::unique_ptr<InstallationKalvo> installation;
    std::unique_ptr<BancLiaison> banc;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
};

void EnregistrementRefuseTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    banc = std::make_unique<BancLiaison>();
    programme::InitialiserDossiers(installation->DossierProgramme());
    fondation::Fondation().Options = fondation::OptionsEditeurSvg{};
    // A Writer document open, where an insertion types.
    fondation::Fondation().Options.CheminEditeur = u"/usr/lib/libreoffice/program/soffice"_s;
    fondation::Fondation().Options.ModeInsertion = 0;
    banc->openOffice.NouveauDocument();
    messages = {};
    questions.reponses.clear();
    questions.posees.clear();
    RepartirDeLaBibliothequeEssai({u"Bilan"_s, u"Marges"_s});
    // As the shell declares it.
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmInserTab>([this] {
        return new modeles_tableaux_ui::FrmInserTab(messages, questions, [this] {
            return insertion::LiaisonInsertion{banc->pilotes, messages};
        });
    });
}

void EnregistrementRefuseTest::cleanup() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    habillage_ui::RegistreFenetres::Declarer(u"FrmInserTab"_s, {});
    fondation::Fondation().Options.CheminEditeur.clear();
    banc.reset();
    installation.reset();
}

int EnregistrementRefuseTest::DansLEditeur(const std::vector<Etape>& etapes) {
    std::size_t jouees = 0;
    bool resteOuvert = false;
    // An editor that does not close is closed once the driver's delay is over, failing the test.
    const PiloteModales pas([&](QWidget* modale) {
        auto* editeur = habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmInserTab>();
        if (!editeur || modale != editeur) return;
        if (jouees < etapes.size()) {
            try {
                etapes[jouees++](*editeur);
            } catch (const std::exception& e) {
                QTest::qFail(e.what(), __FILE__, __LINE__);
            }
            return;
        }
        resteOuvert = true;
        editeur->Fermer();
    });
    programme_ui::OuvrirFenetreModale(u"FrmInserTab"_s, u"Insertion d'un tableau"_s, messages);
    if (resteOuvert) QTest::qFail("L'éditeur est resté ouvert après la dernière étape.", __FILE__, __LINE__);
    return static_cast<int>(jouees);
}

void EnregistrementRefuseTest::FermerOuInsererDemandeAvantDePerdre_data() {
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QList<fondation::Reponse>>("reponsesFermeture");
    QTest::addColumn<QStringList>("questionsFermeture");
    const QString insertion = u"Insérer le tableau 'Bilan révisé' dans le document en cours ?"_s;
    QTest::newRow("Fermer") << u"Fermer"_s << QList{fondation::Reponse::Oui} << QStringList{QuestionPerte};
    // The edits given up, the code goes into the document as the editor shows it.
    QTest::newRow("Insérer") << u"Insérer"_s << QList{fondation::Reponse::Oui, fondation::Reponse::Oui}
                             << QStringList{QuestionPerte, insertion};
}

// A refused save (here a folder where the library's lock goes, which cannot be taken over) is
// told, then the user is asked before the edits are lost: no keeps the editor open on them, yes
// closes it and the library stays as it was.
void EnregistrementRefuseTest::FermerOuInsererDemandeAvantDePerdre() {
    QFETCH(QString, bouton);
    QFETCH(QList<fondation::Reponse>, reponsesFermeture);
    QFETCH(QStringList, questionsFermeture);
    const QByteArray avant = LireFichier(CheminBibliothequeEssai());
    QVERIFY(QDir().mkdir(CheminBibliothequeEssai() + u".lock"_s));
    const auto cliquer = [&](modeles_tableaux_ui::FrmInserTab& editeur) {
        QTest::mouseClick(Controle<habillage_ui::comSkin>(&editeur, bouton), Qt::LeftButton);
    };
    QString nomGarde;
    const int jouees = DansLEditeur({
        [&](modeles_tableaux_ui::FrmInserTab& editeur) {
            CliquerCle(Controle<QTreeWidget>(&editeur, u"Tableaux enregistrés"_s),
                       modeles_tableaux::CleNoeudTableau(1));
            Saisir(Controle<QLineEdit>(&editeur, u"Nom du tableau"_s), u"Bilan révisé"_s);
            questions.reponses.enqueue(fondation::Reponse::Non);
            cliquer(editeur);
        },
        // Told, asked, and still open on the edits.
        [&](modeles_tableaux_ui::FrmInserTab& editeur) {
            QVERIFY(!messages.bulles.isEmpty());
            QCOMPARE(messages.bulles.last().ligne1, u"Enregistrement des modèles de tableaux impossible"_s);
            QVERIFY2(messages.bulles.last().ligne3.contains(u"c'est un dossier"_s),
                     qPrintable(messages.bulles.last().ligne3));
            QCOMPARE(questions.posees, QStringList{QuestionPerte});
            QCOMPARE(Controle<QLineEdit>(&editeur, u"Nom du tableau"_s)->text(), u"Bilan révisé"_s);
            nomGarde = modeles_tableaux::ModelesTableaux().ModelesTableaux[1].Nom;
            QVERIFY(banc->pont.lo.Actif()->texte.isEmpty());
            questions.posees.clear();
            for (const fondation::Reponse reponse : reponsesFermeture)
                questions.reponses.enqueue(reponse);
            cliquer(editeur);
        },
    });
    QCOMPARE(jouees, 2);
    QCOMPARE(nomGarde, u"Bilan révisé"_s);
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmInserTab>());
    QCOMPARE(questions.posees, questionsFermeture);
    QCOMPARE(LireFichier(CheminBibliothequeEssai()), avant);
    if (bouton == u"Insérer"_s) {
        const QString tape = banc->pont.lo.Actif()->texte;
        QVERIFY2(tape.startsWith(u"#zqv("_s), qPrintable(tape));
    }
}

// The question asked before the edits are lost is a real message box: Return on it answers its
// default button, no, and the editor stays open on the edits, which a save that works then keeps.
void EnregistrementRefuseTest::EntreeSurLaQuestionGardeLesModifications() {
    habillage_ui::QuestionsFenetre vraies;
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmInserTab>([this, &vraies] {
        return new modeles_tableaux_ui::FrmInserTab(messages, vraies, [this] {
            return insertion::LiaisonInsertion{banc->pilotes, messages};
        });
    });
    const QString verrou = CheminBibliothequeEssai() + u".lock"_s;
    QVERIFY(QDir().mkdir(verrou));
    QStringList posees;
    const PiloteModales entree(EntreeSurChaqueBoite(posees));
    const auto fermer = [](modeles_tableaux_ui::FrmInserTab& editeur) {
        QTest::mouseClick(Controle<habillage_ui::comSkin>(&editeur, u"Fermer"_s), Qt::LeftButton);
    };
    const int jouees = DansLEditeur({
        [&](modeles_tableaux_ui::FrmInserTab& editeur) {
            CliquerCle(Controle<QTreeWidget>(&editeur, u"Tableaux enregistrés"_s),
                       modeles_tableaux::CleNoeudTableau(1));
            Saisir(Controle<QLineEdit>(&editeur, u"Nom du tableau"_s), u"Bilan révisé"_s);
            fermer(editeur);
        },
        // Still open on the edits; once the lock can be taken, closing saves them.
        [&](modeles_tableaux_ui::FrmInserTab& editeur) {
            QCOMPARE(posees, QStringList{QuestionPerte});
            QCOMPARE(Controle<QLineEdit>(&editeur, u"Nom du tableau"_s)->text(), u"Bilan révisé"_s);
            QVERIFY(QDir().rmdir(verrou));
            fermer(editeur);
        },
    });
    QCOMPARE(jouees, 2);
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmInserTab>());
    QCOMPARE(posees, QStringList{QuestionPerte});
    QVERIFY(LireFichier(CheminBibliothequeEssai()).contains("Bilan r"));
}

QTEST_MAIN(EnregistrementRefuseTest)
#include "EnregistrementRefuseTest.moc"
