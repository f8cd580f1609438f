// The graph editor reached through the shell: the command-line verb "GRAPH" and the rebuild of a
// document's graph code.

#include "ProgrammeEssai.h"
#include "generator/ContexteGeneration.h"
#include "graph_models/ArbreSeries.h"
#include "graph_models/GestGraph.h"
#include "graph_models/ui/FrmGraphik.h"
#include "shell/LigneCommande.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"

#include <QLabel>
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
        FrmGraphik* graphik = RegistreFenetres::Trouver<FrmGraphik>();
        if (!graphik || !graphik->isVisible()) return;
        vu.ouvert = true;
        vu.titre = graphik->windowTitle();
        for (QLabel* libelle : graphik->findChildren<QLabel*>())
            if (libelle->text().startsWith(u"- ")) vu.bandeau = libelle->text();
        vu.insertionOfferte = !Controle<comSkin>(graphik, u"Insérer"_s)->isHidden();
        QTreeWidget* modeles = Controle<QTreeWidget>(graphik, u"Liste des graphiques"_s);
        if (QTreeWidgetItem* courant = modeles->currentItem()) vu.courant = courant->text(0);
        questions.reponses.enqueue(Reponse::Oui);
        graphik->Quitter();
    });
    minuterie.start(20);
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

private:
    std::unique_ptr<ProgrammeEssai> programme;
};

void EditeurGraphiquesTest::cleanup() {
    RegistreFenetres::Decharger<FrmGraphik>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ArbreSeriesMaitre().Effacer();
    DefinirLigneCommande(QString());
    programme.reset();
}

void EditeurGraphiquesTest::VerbeGraphOuvreLEditeurSurLeDossier() {
    const QString dossier = programme->installation.EcrireDossier(u"Ferme Martin"_s, IdentiteSociete());
    DefinirLigneCommande(u"GRAPH "_s + QString(dossier).replace(u' ', u"#zqv#"_s));
    EditeurVu vu;
    QTimer minuterie;
    QuitterEditeurOuvert(minuterie, programme->questions, vu);
    ProgressionEnregistree progression;
    // What the editor needs is made after the splash has read the series tree, before the editor.
    QStringList arbreAvantEditeur;
    bool editeurAvant = true;
    const auto preparer = [&arbreAvantEditeur, &editeurAvant] {
        arbreAvantEditeur = ArbreSeriesMaitre().Enfants(QString());
        editeurAvant = RegistreFenetres::Trouver<FrmGraphik>() != nullptr;
    };
    const int statut = ExecuterLigneCommande(
        programme->messages, programme->questions, progression, {}, [this, &preparer](const QString& verbe) {
            return OuvrirFenetreVerbe(verbe, programme->messages, preparer);
        });
    QCOMPARE(statut, 0);
    QVERIFY(vu.ouvert);
    QCOMPARE(arbreAvantEditeur, QStringList{u"Racine"_s});
    QVERIFY(!editeurAvant);
    // The series tree the editor copies is built before it opens.
    QCOMPARE(ArbreSeriesMaitre().Enfants(QString()), QStringList{u"Racine"_s});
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
    auto* aide = RegistreFenetres::Charger<FrmAide>(OuvertureAide{nullptr, {}, {}, {}, u"Aide"_s, code});
    QVERIFY(aide);
    aide->ReconstituerGraphique();
    QVERIFY(vu.ouvert);
    QCOMPARE(vu.titre, u"Insertion de graphique"_s);
    QVERIFY(vu.insertionOfferte);
    QCOMPARE(vu.courant, u"Récupéré: Marges"_s);
    QCOMPARE(Graphiques().NbGraphiques, 1);
    QCOMPARE(programme->messages.Nombre(), 0);

    // A code the library refuses opens nothing.
    vu = {};
    QVERIFY(!ReconstituerGraphique(u"Titre;deux;1"_s, programme->messages));
    QVERIFY(!vu.ouvert);
    QVERIFY(programme->messages.Nombre() > 0);
    QCOMPARE(Graphiques().NbGraphiques, 1);
}

QTEST_MAIN(EditeurGraphiquesTest)
#include "EditeurGraphiquesTest.moc"
