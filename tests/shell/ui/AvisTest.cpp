/*
 * Checks that the program's notifier singletons emit their signals when options are saved, the
 * current case is read, or a graph or table library changes. Each test attaches its QSignalSpy
 * before acting and compares running totals, so a step added in the middle shifts the counts
 * expected after it. The windows, the command-line run and the start-up share the options and case
 * held by fondation::Fondation(), while ProgrammeEssai supplies the messages, questions and
 * installation folder.
 */
#include "ProgrammeEssai.h"
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/ui/AvisFondation.h"
#include "generator/ContexteGeneration.h"
#include "graph_models/ui/AvisGraphiques.h"
#include "graph_models/ui/FrmGraphik.h"
#include "shell/LigneCommande.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "shell/ui/FrmChoixEditeur.h"
#include "shell/ui/Frmoptions.h"
#include "shell/ui/frmBarre.h"
#include "support/Accessibles.h"
#include "support/BarreEtMessages.h"
#include "support/MotsLigneCommande.h"
#include "table_models/ui/AvisTableaux.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <memory>

class AvisTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void OptionsEnregistreesParLesFenetres();
    void DossierCourantLuAuDemarrageEtEnLigneDeCommande();
    void BibliothequesSignalees();

private:
    // Rebuilt before each test and released after it; the windows under test are handed its
    // messages and questions.
    std::unique_ptr<ProgrammeEssai> programme;
};

void AvisTest::init() {
    programme = std::make_unique<ProgrammeEssai>();
}

void AvisTest::cleanup() {
    habillage_ui::RegistreFenetres::Decharger<programme_ui::Frmoptions>();
    // No event loop runs between tests, so pending deleteLater calls are delivered by hand, while
    // the messages and questions still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    programme.reset();
}

void AvisTest::OptionsEnregistreesParLesFenetres() {
    QSignalSpy avis(&fondation_ui::AvisFondation::Instance(), &fondation_ui::AvisFondation::OptionsChangees);
    // The saved path decides which name the menu shows: this one gives "Sun OpenOffice", the one
    // saved further down gives "Editeur".
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice/");
    auto* options = habillage_ui::RegistreFenetres::Charger<programme_ui::Frmoptions>();
    QVERIFY(options);
    options->AfficherOptionsMenu();
    QVERIFY(Controle<QLabel>(options, QStringLiteral("Sun OpenOffice"))->isVisibleTo(options));

    // The editor choice saves another word processor: the options menu re-reads it.
    const QString editeur = programme->installation.Racine() + QStringLiteral("disque/opt/editeur");
    ProgressionEnregistree recherche;
    programme_ui::FrmChoixEditeur choix(programme->messages, programme->questions, recherche,
                                        programme->installation.Racine() + QStringLiteral("disque"));
    choix.DefinirChemin(editeur);
    // Emitting the button's signal stands in for a click; the count is read on the next line, so
    // saving and notifying must finish within this call.
    emit Controle<habillage_ui::comSkin>(&choix, QStringLiteral("Enregistrer"))->Click();
    // Still one in all: loading and showing the menu added nothing.
    QCOMPARE(avis.size(), 1);
    QCOMPARE(fondation::Fondation().Options.CheminEditeur, editeur);
    // The menu was not reopened in between, so only the notification can have changed its label.
    QVERIFY(Controle<QLabel>(options, QStringLiteral("Editeur"))->isVisibleTo(options));

    // The options menu's own FERMER saves them too.
    QTest::mouseClick(Controle<QLabel>(options, QStringLiteral("FERMER"), 1), Qt::LeftButton);
    QCOMPARE(avis.size(), 2);
    // Opening the menu only reads them.
    options->AfficherOptionsMenu();
    QCOMPARE(avis.size(), 2);
}

void AvisTest::DossierCourantLuAuDemarrageEtEnLigneDeCommande() {
    QSignalSpy avis(&fondation_ui::AvisFondation::Instance(),
                    &fondation_ui::AvisFondation::DossierCourantChange);
    const QString dossier = programme->installation.EcrireDossier(QStringLiteral("Ferme"), IdentiteSociete());

    // The command line reads the case of word 2, then opens the verb's window.
    fondation::DefinirLigneCommande(QStringLiteral("GRAPH ") + MotLigneCommande(u"GRAPH", dossier));
    ProgressionEnregistree progression;
    QString dossierLu;
    // The verb's editor is quit as soon as it shows.
    QTimer quitter;
    connect(&quitter, &QTimer::timeout, this, [this] {
        auto* graphik = habillage_ui::RegistreFenetres::Trouver<modeles_graphiques_ui::FrmGraphik>();
        // Ticks do nothing until the editor exists and is visible.
        if (!graphik || !graphik->isVisible()) return;
        // Queued before Quitter, so that a question asked on closing finds its answer.
        programme->questions.reponses.enqueue(fondation::Reponse::Oui);
        graphik->Quitter();
    });
    quitter.start(20);
    programme::ExecuterLigneCommande(
        programme->messages, programme->questions, progression, {}, [&](const QString& verbe) {
            // Connected only once the verb is about to open, so a signal sent earlier would leave
            // dossierLu empty. It fires once because its context object outlives the local
            // variable it writes to.
            QObject::connect(
                &fondation_ui::AvisFondation::Instance(), &fondation_ui::AvisFondation::DossierCourantChange,
                this, [&dossierLu] { dossierLu = fondation::Fondation().NomDossier[0]; },
                Qt::SingleShotConnection);
            return programme_ui::OuvrirFenetreVerbe(verbe, programme->messages);
        });
    QCOMPARE(avis.size(), 1);
    // Told once the case is read.
    QCOMPARE(dossierLu, QStringLiteral("Ferme"));

    // The interactive start-up reads it once more.
    fondation::DefinirLigneCommande(QString());
    // The instance lock lives as long as the program: so does its folder.
    static QTemporaryDir execution;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execution.path()));
    QFile::setPermissions(execution.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice/");
    // Non-zero keeps the modal start-up popup away; nothing here would close it.
    fondation::Fondation().Options.PopupDemarrageMasque = 1;
    programme_ui::frmBarre barre(programme->messages, programme->questions);
    MinuterieBarre(&barre)->stop();
    // The lambda spells out its reference return type, since a deduced one would try to copy the
    // bar.
    QCOMPARE(programme_ui::DemarrageInteractif([&barre]() -> programme_ui::frmBarre& { return barre; },
                                               programme->messages),
             programme_ui::SuiteInteractive::Continuer);
    // One from the command line plus one from the start-up.
    QCOMPARE(avis.size(), 2);
    // The start-up pre-loads the menus; they are unloaded while the local bar still exists.
    for (const habillage::MenuDeroulant& menu : habillage::MenusDeroulants())
        habillage_ui::RegistreFenetres::Decharger(menu.Nom());
}

void AvisTest::BibliothequesSignalees() {
    // What the editors will call once they have saved a library.
    QSignalSpy graphiques(&modeles_graphiques_ui::AvisGraphiques::Instance(),
                          &modeles_graphiques_ui::AvisGraphiques::BibliothequeGraphiquesChangee);
    QSignalSpy tableaux(&modeles_tableaux_ui::AvisTableaux::Instance(),
                        &modeles_tableaux_ui::AvisTableaux::BibliothequeTableauxChangee);
    modeles_graphiques_ui::AvisGraphiques::Instance().SignalerBibliothequeGraphiquesChangee();
    QCOMPARE(graphiques.size(), 1);
    QCOMPARE(tableaux.size(), 0);
    modeles_tableaux_ui::AvisTableaux::Instance().SignalerBibliothequeTableauxChangee();
    QCOMPARE(tableaux.size(), 1);
    // Neither library's signal may raise the other's count.
    QCOMPARE(graphiques.size(), 1);
}

// The moc file is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(AvisTest)
#include "AvisTest.moc"
