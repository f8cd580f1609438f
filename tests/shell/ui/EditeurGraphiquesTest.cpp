// The graph editor reached through the shell: the command-line verb "GRAPH", the rebuild of a
// document's graph code, and the chart's series edited from the keyboard alone.

#include "ProgrammeEssai.h"
#include "foundation/LigneCommandeProgramme.h"
#include "generator/ContexteGeneration.h"
#include "graph_models/ArbreSeries.h"
#include "graph_models/CasGraphiques.h"
#include "graph_models/GestGraph.h"
#include "graph_models/ui/FrmGraphik.h"
#include "graph_models/ui/FrmSerieGraph.h"
#include "shell/LigneCommande.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/Modales.h"
#include "support/MotsLigneCommande.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What the editor showed once modal, before the user quit it.
struct EditeurVu {
    bool ouvert = false;
    QString titre, bandeau, courant;
    bool insertionOfferte = false;
};

// Looks at the modal editor as soon as it shows, then quits it with Yes.
void QuitterEditeurOuvert(QTimer& minuterie, QuestionsScriptees& questions, EditeurVu& vu) {
    QObject::connect(&minuterie, &QTimer::timeout, [&questions, &vu] {
        modeles_graphiques_ui::FrmGraphik* graphik =
            habillage_ui::RegistreFenetres::Trouver<modeles_graphiques_ui::FrmGraphik>();
        if (!graphik || !graphik->isVisible()) return;
        vu.ouvert = true;
        vu.titre = graphik->windowTitle();
        for (QLabel* libelle : graphik->findChildren<QLabel*>())
            if (libelle->text().startsWith(u"- ")) vu.bandeau = libelle->text();
        vu.insertionOfferte = !Controle<habillage_ui::comSkin>(graphik, u"Insérer"_s)->isHidden();
        QTreeWidget* modeles = Controle<QTreeWidget>(graphik, u"Liste des graphiques"_s);
        if (QTreeWidgetItem* courant = modeles->currentItem()) vu.courant = courant->text(0);
        questions.reponses.enqueue(fondation::Reponse::Oui);
        graphik->Quitter();
    });
    minuterie.start(20);
}

// Runs `agir` once on the next modal window the program opens that is a T, which it must close: one
// it leaves open is closed once the driver's delay is over, failing the test.
template <class T> void AgirSur(std::function<void(T&)> agir) {
    PiloterModale([agir = std::move(agir), fait = false](QWidget* modale) mutable {
        auto* fenetre = qobject_cast<T*>(modale);
        if (fenetre && !std::exchange(fait, true)) agir(*fenetre);
    });
}

} // namespace

class EditeurGraphiquesTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        programme = std::make_unique<ProgrammeEssai>();
        programme->installation.AjouterHabillage();
    }
    void cleanup();
    void VerbeGraphOuvreLEditeurSurLeDossier();
    void CodeReconstitueDansLEditeur();
    void SeriesAuClavierDansLEditeur();

private:
    std::unique_ptr<ProgrammeEssai> programme;
};

void EditeurGraphiquesTest::cleanup() {
    habillage_ui::RegistreFenetres::Decharger<modeles_graphiques_ui::FrmGraphik>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modeles_graphiques::ArbreSeriesMaitre().Effacer();
    fondation::DefinirLigneCommande(QString());
    programme.reset();
}

void EditeurGraphiquesTest::VerbeGraphOuvreLEditeurSurLeDossier() {
    const QString dossier = programme->installation.EcrireDossier(u"Ferme Martin"_s, IdentiteSociete());
    fondation::DefinirLigneCommande(u"GRAPH "_s + MotLigneCommande(u"GRAPH", dossier));
    EditeurVu vu;
    QTimer minuterie;
    QuitterEditeurOuvert(minuterie, programme->questions, vu);
    ProgressionEnregistree progression;
    // What the editor needs is made after the splash has read the series tree, before the editor.
    QStringList arbreAvantEditeur;
    bool editeurAvant = true;
    const auto preparer = [&arbreAvantEditeur, &editeurAvant] {
        arbreAvantEditeur = modeles_graphiques::ArbreSeriesMaitre().Enfants(QString());
        editeurAvant =
            habillage_ui::RegistreFenetres::Trouver<modeles_graphiques_ui::FrmGraphik>() != nullptr;
    };
    const int statut = programme::ExecuterLigneCommande(
        programme->messages, programme->questions, progression, {}, [this, &preparer](const QString& verbe) {
            return programme_ui::OuvrirFenetreVerbe(verbe, programme->messages, preparer);
        });
    QCOMPARE(statut, 0);
    QVERIFY(vu.ouvert);
    QCOMPARE(arbreAvantEditeur, QStringList{u"Racine"_s});
    QVERIFY(!editeurAvant);
    // The series tree the editor copies is built before it opens.
    QCOMPARE(modeles_graphiques::ArbreSeriesMaitre().Enfants(QString()), QStringList{u"Racine"_s});
    QCOMPARE(vu.titre, u"Graphiques Win-Kalvo"_s);
    QCOMPARE(vu.bandeau, u"- Edition des graphiques avec les valeurs du dossier : Ferme Martin -"_s);
    QVERIFY(!vu.insertionOfferte);
}

void EditeurGraphiquesTest::CodeReconstitueDansLEditeur() {
    const QString code =
        u"Marges;4;1;1;0;;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;;12;30;;12;30;;12;30;;12;30;"
        u"16;[EBE:0;EBE;1;RES.DON;0;84;130;53;30;1]"_s;
    EditeurVu vu;
    QTimer minuterie;
    QuitterEditeurOuvert(minuterie, programme->questions, vu);
    // Reached from the help panel's item, which holds the code.
    auto* aide = habillage_ui::RegistreFenetres::Charger<habillage_ui::FrmAide>(
        habillage_ui::OuvertureAide{nullptr,
                                    {},
                                    {},
                                    {},
                                    fondation::Messages::Style::Aide,
                                    {fondation::CodeExplique::Genre::Graphique, code}});
    QVERIFY(aide);
    aide->ReconstituerGraphique();
    QVERIFY(vu.ouvert);
    QCOMPARE(vu.titre, u"Insertion de graphique"_s);
    QVERIFY(vu.insertionOfferte);
    QCOMPARE(vu.courant, u"Récupéré: Marges"_s);
    QCOMPARE(modeles_graphiques::Graphiques().NbGraphiques, 1);
    QCOMPARE(programme->messages.Nombre(), 0);

    // A code the library refuses opens nothing.
    vu = {};
    QVERIFY(!programme_ui::ReconstituerGraphique(u"Titre;deux;1"_s, programme->messages));
    QVERIFY(!vu.ouvert);
    QVERIFY(programme->messages.Nombre() > 0);
    QCOMPARE(modeles_graphiques::Graphiques().NbGraphiques, 1);
}

void EditeurGraphiquesTest::SeriesAuClavierDansLEditeur() {
    const QString dossier = programme->installation.EcrireDossier(u"Ferme Martin"_s, IdentiteSociete());
    // A library of one combination chart of two series.
    modeles_graphiques::EnregistrementGraphique modele = ModeleNeuf(u"Lait"_s);
    modele.TypeGraphique = 10;
    modele.NbSeries = 2;
    modele.Series[0] = Serie(u"RES-3"_s, u"EBE"_s, u"RES.DON"_s, 200, 0, 0, 1);
    modele.Series[1] = Serie(u"PDE-1"_s, u"Investissements"_s, u"PDE.DON"_s, 0, 0, 200, 2);
    const QString bibliotheque = fondation::Fondation().Dossiers.RepModelGraph + u"graph.txt"_s;
    programme->installation.EcrireFichier(bibliotheque, modeles_graphiques::EncoderGraphique(modele));
    fondation::DefinirLigneCommande(u"GRAPH "_s + MotLigneCommande(u"GRAPH", dossier));

    // Once the editor shows: its parameter page, the second series' own dialog opened with Return,
    // renamed and applied from the keyboard, the first series removed with Delete, and Escape.
    QString bandeau;
    AgirSur<modeles_graphiques_ui::FrmGraphik>([this, &bandeau](modeles_graphiques_ui::FrmGraphik& graphik) {
        graphik.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&graphik));
        for (QTabBar* onglets : graphik.findChildren<QTabBar*>())
            if (onglets->tabText(0) == u"Visualisation des graphiques") {
                onglets->setFocus();
                QTest::keyClick(onglets, Qt::Key_Right);
            }
        auto* series = Controle<QTreeWidget>(&graphik, u"Séries du graphique"_s);
        series->setFocus();
        QTest::keyClick(series, Qt::Key_End);
        AgirSur<modeles_graphiques_ui::FrmSerieGraph>(
            [&bandeau](modeles_graphiques_ui::FrmSerieGraph& dialogue) {
                for (QLabel* libelle : dialogue.findChildren<QLabel*>())
                    if (libelle->text().startsWith(u"- ")) bandeau = libelle->text();
                auto* nom = Controle<QLineEdit>(&dialogue, u"Nom de la série de données"_s);
                nom->setFocus();
                QTest::keyClick(nom, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(nom, u"Invest."_s);
                QTest::keyClick(nom, Qt::Key_Return);
            });
        QTest::keyClick(series, Qt::Key_Return);
        QTest::keyClick(series, Qt::Key_Up);
        programme->questions.reponses.enqueue(fondation::Reponse::Oui);
        QTest::keyClick(series, Qt::Key_Delete);
        programme->questions.reponses.enqueue(fondation::Reponse::Oui);
        QTest::keyClick(&graphik, Qt::Key_Escape);
    });
    ProgressionEnregistree progression;
    const int statut = programme::ExecuterLigneCommande(
        programme->messages, programme->questions, progression, {}, [this](const QString& verbe) {
            return programme_ui::OuvrirFenetreVerbe(verbe, programme->messages);
        });
    QCOMPARE(statut, 0);
    QCOMPARE(bandeau, u"- Définition de la série n°2 -"_s);
    QCOMPARE(
        programme->questions.posees,
        QStringList({u"Retirer la série EBE ?"_s, u"Voulez-vous quitter la Visionneuse de Graphique ?"_s}));
    // The library keeps what was done.
    QFile fichier(bibliotheque);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const modeles_graphiques::EnregistrementGraphique enregistre =
        modeles_graphiques::DecoderGraphique(fichier.readAll());
    QCOMPARE(enregistre.NbSeriesUtiles(), 1);
    QCOMPARE(enregistre.Series[0].Legende.trimmed(), u"Invest."_s);
}

QTEST_MAIN(EditeurGraphiquesTest)
#include "EditeurGraphiquesTest.moc"
