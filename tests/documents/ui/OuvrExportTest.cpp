/*
 * Tests the window that offers to open, update or export a document, run against fake pilots,
 * scripted answers and an installation built for each test. The registry creates the window from a
 * factory whose two callbacks, for the editor choice and for modal windows, write to a shared
 * journal and run the hook a test has set. A test loads the window, acts on its controls, then
 * compares the journal, the fake word processor's log, the messages and what the registry still
 * holds. Hooks must be set before the action that opens a modal window, because that action
 * returns once the window has closed. Teardown unloads the windows before the bench they refer to
 * is destroyed.
 */
#include "documents/ui/FrmOutils.h"
#include "documents/ui/FrmOuvrDoc.h"
#include "documents/ui/FrmOuvrExport.h"
#include "documents/ui/FrmTrfMdl.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/AvisFondation.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/BarreOnglets.h"
#include "support/FauxPilotes.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// The label the window does not hide that reads exactly `texte`, as a screen reader finds it.
bool Montre(QWidget* fenetre, const QString& texte) {
    // isHidden() tells whether the label itself was hidden, so a label in a window not yet on
    // screen still counts, which isVisible() would refuse.
    for (const QLabel* libelle : Controles<QLabel>(fenetre, texte))
        if (!libelle->isHidden()) return true;
    return false;
}

// The label whose tooltip is `bulle`: an elided text carries its whole there.
QLabel* LibelleDeBulle(QWidget* fenetre, const QString& bulle) {
    // The first match wins. With no match it throws instead of returning null, so callers use the
    // result without testing it.
    for (QLabel* libelle : fenetre->findChildren<QLabel*>())
        if (libelle->toolTip() == bulle) return libelle;
    throw std::runtime_error("aucun libellé de bulle " + bulle.toStdString());
}

// The title of the frame around `controle`.
QString TitreCadre(const QWidget* controle) {
    // The walk starts at the control and goes up, so the nearest group box gives the title.
    // Without one the result is a null string.
    for (const QWidget* w = controle; w; w = w->parentWidget())
        if (const auto* cadre = qobject_cast<const QGroupBox*>(w)) return cadre->title();
    return {};
}

// 0 opens the document, 1 updates it, 2 exports it. The index goes straight into the array, so it
// must be one of these three.
QRadioButton* Option(QWidget* fenetre, int i) {
    const QString noms[] = {QStringLiteral("Ouvrir le document dans"),
                            QStringLiteral("Mettre à jour les données du document et l'ouvrir"),
                            QStringLiteral("Exporter, renommer, convertir le document")};
    return Controle<QRadioButton>(fenetre, noms[i]);
}

// Emits the button's signal directly, without mouse, focus or event loop. Tests that need a real
// press go through CliquerControle or QTest instead.
void Valider(QWidget* fenetre) {
    emit Controle<habillage_ui::comSkin>(fenetre, QStringLiteral("Valider"))->Click();
}

} // namespace

// The same object serves all the tests, so what one of them leaves in the members would reach the
// next; init() resets them. The callbacks read the hooks when they are called, which lets a test
// set a hook after the window is loaded.
class OuvrExportTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before each test and each data row, and cleanup() after it, even when
    // the test failed.
    void init();
    void cleanup();
    void EditeurMontreAuChargement();
    void OuvrirDansLeTraitementDeTexte();
    void CheminPlusLongQueSonLibelle();
    void MettreAJourPasseLeDocumentAuChoixDuDossier();
    void ExporterParLaFenetreDeTransfert();
    void AnnulerEtFermetureDuSysteme();
    void LigneCommandeOuvrir_data();
    void LigneCommandeOuvrir();
    void HabilleeEtTextesEntiers();
    void ValiderSansEditeurALaSourisEtAuClavier();
    void DechargeePendantLeChoixDeLEditeur();

private:
    documents_ui::FrmOuvrExport* Fenetre();

    // Factories and windows keep references into the bench, so it must be destroyed after them.
    std::unique_ptr<BancLiaison> banc;
    // Calls in the order they came: "ChoixEditeur(tag)" for the editor choice, "Fenetre(name)" for
    // a modal window, with " absente" added when the registry has no such window.
    QStringList journal;
    // Done on a modal window while it is shown; it closes it.
    std::function<void(QWidget*)> pendantModale;
    // Done when the editor choice opens.
    std::function<void()> pendantChoix;
};

void OuvrExportTest::init() {
    // Comes first, as the folders, the messages and the pilots used below all belong to the bench.
    banc = std::make_unique<BancLiaison>();
    programme::InitialiserDossiers(banc->installation.DossierProgramme());
    fondation::LireOptions(banc->messages);
    fondation::MemoriserAffichagePopup(0);
    // Set after LireOptions, so that reading the options cannot replace the editor the tests start
    // from.
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    // No separator at the end here, though other tests set one. With the name below, the case
    // folder is Dossiers/Ferme Martin.ZQV/ under the installation's root.
    fondation::Fondation().RepDossier[0] = banc->installation.Racine() + QStringLiteral("Dossiers");
    fondation::Fondation().NomDossier[0] = QStringLiteral("Ferme Martin.ZQV");
    journal.clear();
    // A hook left by an earlier test could hold references to locals of a function that has
    // returned.
    pendantModale = {};
    pendantChoix = {};
    documents_ui::LiensDocuments liens;
    liens.pilotes = &banc->pilotes;
    liens.choixEditeur = [this](const QString& tag) {
        // Written before the hook runs, so the call is on record even if the window is unloaded
        // meanwhile.
        journal << QStringLiteral("ChoixEditeur(%1)").arg(tag);
        if (pendantChoix) pendantChoix();
    };
    liens.fenetreModale = [this](const QString& nom, const QString&) {
        QWidget* fenetre = habillage_ui::RegistreFenetres::Trouver(nom);
        journal << QStringLiteral("Fenetre(%1)%2").arg(nom, fenetre ? QString() : QStringLiteral(" absente"));
        // False tells the caller that nothing was shown; the tests then expect the window to stay
        // open for another choice.
        if (!fenetre) return false;
        // Shown modal as the program does, and looked at meanwhile.
        auto* dialogue = qobject_cast<QDialog*>(fenetre);
        // Without a hook nobody would close the dialog, so it is not run at all and is unloaded
        // straight away.
        if (pendantModale && dialogue) {
            // Looked at once; a window the test leaves open fails it once the delay is over.
            const PiloteModales regard([this, fenetre, fait = false](QWidget* modale) mutable {
                // Other modal windows opened meanwhile are passed over. The flag is set before the
                // hook is called, so an event loop run inside the hook cannot start it a second
                // time.
                if (modale == fenetre && !std::exchange(fait, true)) pendantModale(fenetre);
            });
            dialogue->exec();
        }
        // The callback unloads the window itself once its loop has ended, so the registry no
        // longer finds it when the caller resumes.
        habillage_ui::RegistreFenetres::Decharger(fenetre);
        return true;
    };
    // The factory keeps this reference and a copy of the links, which point at the bench's pilots.
    // It must therefore be withdrawn before the bench goes.
    fondation::Messages& messages = banc->messages;
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmOuvrExport>(
        [&messages, liens] { return new documents_ui::FrmOuvrExport(messages, liens); });
}

void OuvrExportTest::cleanup() {
    for (const QString& nom :
         {QStringLiteral("FrmOuvrExport"), QStringLiteral("FrmOuvrDoc"), QStringLiteral("FrmTrfMdl")}) {
        // Unload first, then replace the factory with an empty one. The tests that expect
        // "absente" rely on no factory remaining from an earlier test.
        habillage_ui::RegistreFenetres::Decharger(nom);
        habillage_ui::RegistreFenetres::Declarer(nom, {});
    }
    // Windows waiting for a deferred deletion are destroyed here, while the messages they refer to
    // still exist; no event loop is running to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    banc.reset();
}

// The registry keeps hold of the window, so callers unload it through the registry and do not
// delete it. A caller whose action unloads the window keeps the result in a QPointer.
documents_ui::FrmOuvrExport* OuvrExportTest::Fenetre() {
    documents_ui::OuvertureOuvrExport ouverture;
    ouverture.document = QStringLiteral("Bilan.rtf");
    auto* fenetre = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrExport>(ouverture);
    if (fenetre) fenetre->show();
    return fenetre;
}

// The name shown comes from the editor's path: soffice gives "Sun OpenOffice", WINWORD.EXE gives
// "Microsoft Word", and a cleared path gives "Aucun".
void OuvrExportTest::EditeurMontreAuChargement() {
    // Linked: its name, no choice.
    documents_ui::FrmOuvrExport* fenetre = Fenetre();
    QVERIFY(Montre(fenetre, QStringLiteral("Sun OpenOffice")));
    // Opening is the option ticked at the start, which is why other tests validate without
    // choosing one.
    QVERIFY(Option(fenetre, 0)->isChecked());
    QVERIFY(journal.isEmpty());
    habillage_ui::RegistreFenetres::Decharger(fenetre);

    // None linked: the editor choice first, for this window; it shows what was chosen.
    fondation::Fondation().Options.CheminEditeur.clear();
    fenetre = Fenetre();
    QCOMPARE(journal, QStringList{QStringLiteral("ChoixEditeur(ouvre)")});
    QVERIFY(Montre(fenetre, QStringLiteral("Aucun")));
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("C:\\Program Files\\Office\\WINWORD.EXE");
    // The option was written directly into the shared settings, so this signal is what makes the
    // open window read it again.
    fondation_ui::AvisFondation::Instance().SignalerOptionsChangees();
    QVERIFY(Montre(fenetre, QStringLiteral("Microsoft Word")));
    // "Changer" opens the choice again, for this window.
    Controle<QPushButton>(fenetre, QStringLiteral("Changer de traitement de texte"))->click();
    QCOMPARE(journal.last(), QStringLiteral("ChoixEditeur(ouvre)"));
}

void OuvrExportTest::OuvrirDansLeTraitementDeTexte() {
    const QString document =
        fondation::Fondation().RepDossier[0] + QStringLiteral("/Ferme Martin.ZQV/Bilan.rtf");
    banc->installation.EcrireFichier(document, "{\\rtf1 Bilan}");
    // Validating unloads the window, so a plain pointer would be left dangling.
    QPointer<documents_ui::FrmOuvrExport> fenetre = Fenetre();
    // Whole in its tool tip, cut on the label when the temporary folder is long.
    QVERIFY(LibelleDeBulle(fenetre, document)->isVisible());
    Valider(fenetre);
    // A single load, with the whole path and not the text of the label.
    QCOMPARE(banc->pont.lo.journal, QStringList{QStringLiteral("load(%1)").arg(document)});
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>());
    QVERIFY(banc->messages.bulles.isEmpty());

    // None linked: the opening's own message and the editor choice; the window goes all the same.
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/abiword");
    // The path is not empty this time, yet the program it names does not count as a linked word
    // processor.
    fenetre = Fenetre();
    // The picture beside the button, after the button's own caption.
    fondation_ui::CliquerControle(Controle<QLabel>(fenetre, QStringLiteral("Valider"), 1));
    // Still the one load from the first half: nothing was sent to the word processor this time.
    QCOMPARE(banc->pont.lo.journal.size(), 1);
    QCOMPARE(banc->messages.bulles.size(), 1);
    QCOMPARE(banc->messages.bulles[0].ligne2,
             QStringLiteral("Aucun traitement de texte n'est actuellement lié à Quiltar !"));
    // The tag is empty when the opening asks for the choice, and "ouvre" when the window itself
    // does. This single entry also shows that loading with a non-empty path asked for nothing.
    QCOMPARE(journal, QStringList{QStringLiteral("ChoixEditeur()")});
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>());
}

// A path longer than its label, which cuts it in its middle: the word processor opens the whole.
void OuvrExportTest::CheminPlusLongQueSonLibelle() {
    fondation::Fondation().RepDossier[0] =
        banc->installation.Racine() +
        QStringLiteral("ExploitationsSuiviesParLeGroupementDesEleveursDuCantonDeMontagne");
    // CheminDossierSelection ends its result with a separator, so the file name is added directly.
    const QString document =
        fondation::CheminDossierSelection(fondation::Fondation(), 0) + QStringLiteral("Bilan.rtf");
    banc->installation.EcrireFichier(document, "{\\rtf1 Bilan}");
    QPointer<documents_ui::FrmOuvrExport> fenetre = Fenetre();
    // Makes sure the label really is cut; otherwise the load below would prove nothing about where
    // the path is taken from.
    QVERIFY(LibelleDeBulle(fenetre, document)->text() != document);
    Valider(fenetre);
    QCOMPARE(banc->pont.lo.journal, QStringList{QStringLiteral("load(%1)").arg(document)});
    QVERIFY(banc->messages.bulles.isEmpty());
}

void OuvrExportTest::MettreAJourPasseLeDocumentAuChoixDuDossier() {
    // Without the open-document window, the user is told and the window stays.
    documents_ui::FrmOuvrExport* fenetre = Fenetre();
    Option(fenetre, 1)->click();
    Valider(fenetre);
    QCOMPARE(journal, QStringList{QStringLiteral("Fenetre(FrmOuvrDoc) absente")});
    // The same object is still registered, so the window was neither unloaded nor loaded anew.
    QCOMPARE(habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>(), fenetre);

    // With it: this window goes, and the case-folder chooser opens to update the document.
    fondation::Messages& messages = banc->messages;
    QuestionsScriptees& questions = banc->questions;
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmOuvrDoc>(
        [&messages, &questions] { return new documents_ui::FrmOuvrDoc(messages, &questions); });
    QString titre;
    // Starts at the value the test refuses, so a chooser that never opens makes the test fail.
    bool ouvrExportOuverte = true;
    // Set up before validating, because Valider returns only after the chooser has closed.
    PiloterModale([&] {
        documents_ui::FrmOuvrDoc* choix = habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrDoc>();
        if (!choix) return;
        titre = choix->windowTitle();
        ouvrExportOuverte = habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>() != nullptr;
        // The answer must be waiting before the click, since the question is asked while the click
        // is handled.
        questions.reponses.enqueue(fondation::Reponse::Oui);
        Controle<QPushButton>(choix, QStringLiteral("Annuler"))->click();
    });
    Valider(fenetre);
    QCOMPARE(titre, QStringLiteral(" Sélection d'un dossier Kalvo"));
    QVERIFY(!ouvrExportOuverte);
    // Only an update asks before it is cancelled.
    QCOMPARE(questions.posees, QStringList{QStringLiteral("Annuler la mise à jour du document RTF ?")});
    QVERIFY(banc->pont.lo.journal.isEmpty());
}

void OuvrExportTest::ExporterParLaFenetreDeTransfert() {
    // Without the transfer window, the user is told and can choose again.
    documents_ui::FrmOuvrExport* fenetre = Fenetre();
    Option(fenetre, 2)->click();
    Valider(fenetre);
    QCOMPARE(journal, QStringList{QStringLiteral("Fenetre(FrmTrfMdl) absente")});
    QCOMPARE(habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>(), fenetre);

    // The real one.
    const QString cas = fondation::Fondation().RepDossier[0] + QStringLiteral("/Ferme Martin.ZQV/");
    const QString ailleurs = banc->installation.Racine() + QStringLiteral("export/");
    banc->installation.EcrireFichier(cas + QStringLiteral("Bilan.rtf"), "{\\rtf1 Bilan}");
    // A second document of another type, which the source list must leave out.
    banc->installation.EcrireFichier(cas + QStringLiteral("notes.odt"), "odt");
    QDir().mkpath(ailleurs);
    banc->installation.AjouterHabillage();
    fondation::Messages& messages = banc->messages;
    QuestionsScriptees& questions = banc->questions;
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmTrfMdl>(
        [&messages, &questions] { return new documents_ui::FrmTrfMdl(messages, {}, &questions); });
    // Filled while the transfer window is open and checked after it has closed. Each flag starts
    // at the opposite of the value expected, so a hook that did not run shows up as a failure.
    struct {
        QString titre, info, cadreSource, cadreDest, source, choisi;
        bool bandeau = false, supprimer = false, ongletsVisibles = true, documents = false,
             boutonsDocuments = false, classer = true, egal = false, ouvrExportOuverte = false;
        QStringList lignes, coupes;
    } vu;
    pendantModale = [&](QWidget* w) {
        auto* t = qobject_cast<documents_ui::FrmTrfMdl*>(w);
        if (!t) return;
        // On failure this macro leaves the lambda, not the test, so the steps that close the
        // window are skipped and the watcher set in init() has to end the wait.
        QVERIFY(QTest::qWaitForWindowExposed(t));
        QTableWidget* source = Controle<QTableWidget>(t, QStringLiteral("Liste source"));
        const auto bouton = [t](const QString& nom) { return Controle<QPushButton>(t, nom); };
        QLineEdit* choisi = Controle<QLineEdit>(t, QStringLiteral("Répertoire choisi"));
        QTabBar* onglets = BarreOnglets(t, QStringLiteral("Documents Word"));
        QLabel* coteSource = nullptr;
        for (QLabel* libelle : t->findChildren<QLabel*>())
            if (libelle->text().startsWith(QStringLiteral("Répertoire source : "))) coteSource = libelle;
        QVERIFY(coteSource);
        vu.titre = t->windowTitle();
        vu.bandeau = Montre(t, QStringLiteral("Copie d'un ou plusieurs documents textes"));
        vu.info =
            Controle<QLineEdit>(t, QStringLiteral("Exporter un document dans un autre répertoire"))->text();
        vu.cadreSource = TitreCadre(source);
        vu.cadreDest = TitreCadre(Controle<QTableWidget>(t, QStringLiteral("Liste de destination")));
        // The caption may be cut, so the path is read from the tooltip.
        vu.source = coteSource->toolTip();
        vu.choisi = choisi->text();
        vu.supprimer = Controles<QPushButton>(t, QStringLiteral("Sup. doc.")).size() == 1;
        vu.ongletsVisibles = onglets->isVisible();
        vu.documents = onglets->currentIndex() == 3;
        vu.boutonsDocuments = bouton(QStringLiteral("Ouvrir"))->isVisible() &&
                              bouton(QStringLiteral("Convertir"))->isVisible() &&
                              bouton(QStringLiteral("Renommer"))->isVisible();
        vu.classer = Controle<QCheckBox>(t, QStringLiteral("Classer les copies des tableaux dans un dossier "
                                                           "\"Copies - Ajouts\" ( sous-dossier d'origine "
                                                           "conservé )"))
                         ->isVisible();
        vu.egal = bouton(QStringLiteral("Destination identique à la source"))->isVisible();
        vu.ouvrExportOuverte =
            habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>() != nullptr;
        // One line for each row, the name and then the type, as in "Bilan | Rich Text Format".
        for (int r = 0; r < source->rowCount(); ++r)
            vu.lignes << source->item(r, 0)->text() + QStringLiteral(" | ") + source->item(r, 1)->text();
        // The case folder's caption may be cut in its middle, whole in its tooltip.
        vu.coupes = TextesCoupes(t);
        // Taken out by its shown text, so any other cut text still makes the check fail.
        vu.coupes.removeAll(coteSource->text());
        // Looked at under a real display.
        if (qEnvironmentVariableIsSet("QUILTAR_REGARDER")) {
            // The variable holds milliseconds: 5000 keeps the window up for five seconds, and a
            // value that is not a number counts as 0.
            t->move(0, 0);
            QTest::qWait(qEnvironmentVariableIntValue("QUILTAR_REGARDER"));
        }
        // The export itself: another folder, every document ticked, copied.
        choisi->setText(ailleurs);
        bouton(QStringLiteral("Tout Trf."))->click();
        // Queued before "Copier", which asks for it while it runs.
        questions.reponses.enqueue(fondation::Reponse::Oui);
        emit Controle<habillage_ui::comSkin>(t, QStringLiteral("Copier"))->Click();
        // Closing ends the dialog's loop, and with it the call to Valider below.
        fondation_ui::CliquerControle(Controle<QLabel>(t, QStringLiteral("Fermer"), 1));
    };
    Valider(fenetre);
    QCOMPARE(journal.last(), QStringLiteral("Fenetre(FrmTrfMdl)"));
    QCOMPARE(vu.titre, QStringLiteral("Copie de modèle"));
    QVERIFY(vu.bandeau);
    QCOMPARE(vu.info, QStringLiteral(" Exporter un document dans un autre répertoire"));
    QCOMPARE(vu.cadreSource, QStringLiteral("Liste des documents Word disponibles"));
    QCOMPARE(vu.cadreDest, QStringLiteral("Documents présents sur support de destination"));
    // The documents tab alone, the case folder as source, and as the chosen folder to start with.
    QVERIFY(!vu.ongletsVisibles);
    QVERIFY(vu.documents);
    QCOMPARE(vu.source, QStringLiteral("Répertoire source : ") + cas);
    QCOMPARE(vu.choisi, cas);
    QCOMPARE(vu.lignes, QStringList{QStringLiteral("Bilan | Rich Text Format")});
    QVERIFY(vu.boutonsDocuments);
    QVERIFY(vu.supprimer);
    QVERIFY(!vu.classer);
    QVERIFY(vu.egal);
    QCOMPARE(vu.coupes, QStringList());
    // Unlike the update, which unloads this window before the chooser opens, the export keeps it
    // open behind the transfer window.
    QVERIFY(vu.ouvrExportOuverte);
    QVERIFY(QFile::exists(ailleurs + QStringLiteral("Bilan.rtf")));
    // The original is still there, so the document was copied and not moved.
    QVERIFY(QFile::exists(cas + QStringLiteral("Bilan.rtf")));
    // This window closes after the transfer window.
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmTrfMdl>());
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>());
    QVERIFY(banc->pont.lo.journal.isEmpty());
}

void OuvrExportTest::AnnulerEtFermetureDuSysteme() {
    documents_ui::FrmOuvrExport* fenetre = Fenetre();
    // A close request from the system is refused: the window stays visible, and "Annuler" is the
    // way out.
    fenetre->close();
    QVERIFY(fenetre->isVisible());
    fondation_ui::CliquerControle(Controle<QLabel>(fenetre, QStringLiteral("Annuler"), 1));
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>());
    fenetre = Fenetre();
    // The second way to cancel, by the button's signal; the first was a click on the picture
    // beside it.
    emit Controle<habillage_ui::comSkin>(fenetre, QStringLiteral("Annuler"))->Click();
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>());
    QVERIFY(banc->pont.lo.journal.isEmpty());
}

// The word becomes a file name: "Bilan" gains ".rtf", "Bilan.RTF" is kept because case does not
// matter, "Bilan.doc" becomes "Bilan.doc.rtf", and each "#zqv#" stands for a space, so
// "Etude#zqv#2009#zqv#finale" gives "Etude 2009 finale.rtf".
void OuvrExportTest::LigneCommandeOuvrir_data() {
    QTest::addColumn<QString>("mot");
    QTest::addColumn<QString>("document");
    QTest::newRow("sans extension") << QStringLiteral("Bilan") << QStringLiteral("Bilan.rtf");
    QTest::newRow("extension en capitales") << QStringLiteral("Bilan.RTF") << QStringLiteral("Bilan.RTF");
    QTest::newRow("blancs") << QStringLiteral("Etude#zqv#2009#zqv#finale")
                            << QStringLiteral("Etude 2009 finale.rtf");
    QTest::newRow("autre extension") << QStringLiteral("Bilan.doc") << QStringLiteral("Bilan.doc.rtf");
    QTest::newRow("absent") << QString() << QStringLiteral(".rtf");
}

void OuvrExportTest::LigneCommandeOuvrir() {
    QFETCH(QString, mot);
    QFETCH(QString, document);
    // The case as the command line leaves it: its folder's last separator taken off the name.
    fondation::Fondation().RepDossier[0] = QStringLiteral("/srv/Dossiers/");
    // The folder already ends with a separator here, and the path shown must still have just one
    // before the case name. The test writes no file there.
    const QString chemin = QStringLiteral("/srv/Dossiers/Ferme Martin.ZQV/") + document;
    bool modale = false, titre = false, cheminMontre = false;
    // Set up first, because OuvrirDocumentCree returns once the window has closed, which the
    // "Annuler" at the end of this hook brings about.
    PiloterModale([&] {
        auto* fenetre = habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>();
        if (!fenetre) return;
        modale = fenetre->isModal() && fenetre->isVisible();
        titre = Montre(fenetre, document);
        cheminMontre = Montre(fenetre, chemin);
        emit Controle<habillage_ui::comSkin>(fenetre, QStringLiteral("Annuler"))->Click();
    });
    documents_ui::OuvrirDocumentCree(mot);
    QVERIFY(modale);
    // The banner names the document, and its full path is shown.
    QVERIFY(titre);
    QVERIFY(cheminMontre);
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>());
}

void OuvrExportTest::HabilleeEtTextesEntiers() {
    banc->installation.AjouterHabillage();
    // The program is not one with a name of its own to show, so its file name serves, with a
    // capital: "traitement-de-texte-du-bureau" is shown as "Traitement-de-texte-du-bureau".
    fondation::Fondation().Options.CheminEditeur =
        QStringLiteral("/opt/outils/traitement-de-texte-du-bureau");
    documents_ui::FrmOuvrExport* fenetre = Fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre));
    QVERIFY(banc->messages.boites.isEmpty());
    QCOMPARE(TextesCoupes(fenetre), QStringList());
    // A long name is cut before the button beside it, and shown whole in its tooltip.
    const QLabel* editeur = LibelleDeBulle(fenetre, QStringLiteral("Traitement-de-texte-du-bureau"));
    const QPushButton* changer =
        Controle<QPushButton>(fenetre, QStringLiteral("Changer de traitement de texte"));
    // right() is the last column inside the label, so a label at 10 that is 90 wide ends at 99 and
    // may touch a button at 100.
    QVERIFY(editeur->geometry().right() < changer->x());
    QVERIFY(fenetre->rect().contains(changer->geometry()));

    // A document's long name, and its path in a folder whose name has nowhere to wrap: cut in
    // their middle, whole in their tool tips, the banner clear of the help picture.
    const QString nom =
        QStringLiteral("Compte rendu de la visite annuelle de l'exploitation et de ses ateliers.rtf");
    // Changed before Preparer, which builds the path shown from the current case folder.
    fondation::Fondation().RepDossier[0] =
        banc->installation.Racine() +
        QStringLiteral("ExploitationsSuiviesParLeGroupementDesEleveursDuCanton/");
    documents_ui::OuvertureOuvrExport ouverture;
    ouverture.document = nom;
    fenetre->Preparer(ouverture);
    QCOMPARE(TextesCoupes(fenetre), QStringList());
    const QLabel* bandeau = LibelleDeBulle(fenetre, nom);
    const QString chemin = fondation::CheminDossierSelection(fondation::Fondation(), 0) + nom;
    const QLabel* cheminMontre = LibelleDeBulle(fenetre, chemin);
    QVERIFY(bandeau && cheminMontre);
    // Both must really be cut, or the checks on their position and size would say nothing about
    // long names.
    QVERIFY(bandeau->text() != nom && cheminMontre->text() != chemin);
    const QRect aide = Controle<QLabel>(fenetre, QStringLiteral("Aide"))->geometry();
    // The label may reach under the help picture as long as none of these rectangles does, so each
    // is compared on its own instead of the label's whole frame.
    for (const QRect& encre : textes_entiers::Encre(bandeau))
        QVERIFY2(!textes_entiers::Recouvre(encre, aide), qPrintable(bandeau->text()));
    // Lays the shown text out again with word wrap at the label's own width. Too many lines exceed
    // the height, and a piece that cannot wrap exceeds the width.
    const QRect besoin = cheminMontre->fontMetrics().boundingRect(cheminMontre->contentsRect(),
                                                                  Qt::TextWordWrap, cheminMontre->text());
    QVERIFY(besoin.width() <= cheminMontre->contentsRect().width() &&
            besoin.height() <= cheminMontre->contentsRect().height());
}

void OuvrExportTest::ValiderSansEditeurALaSourisEtAuClavier() {
    // None linked: a click on "Valider" and Return on it, both come through the window system as
    // the user's do, tell the user, open the editor choice (modal, over this window) and unload
    // the window, which is gone once the event loop runs again.
    fondation::Fondation().Options.CheminEditeur.clear();
    // The mouse first, then the keyboard, each with a window of its own because validating unloads
    // it.
    for (const bool clavier : {false, true}) {
        // Loaded, it offers the choice first, as none is linked.
        QPointer<documents_ui::FrmOuvrExport> fenetre = Fenetre();
        fenetre->activateWindow();
        // A key press goes to the control that has the focus, which needs an active window.
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        // Loading has already written "ChoixEditeur(ouvre)"; cleared, the journal holds what
        // "Valider" alone causes.
        journal.clear();
        banc->messages.bulles.clear();
        bool dessousLeChoix = false;
        pendantChoix = [&] {
            dessousLeChoix = fenetre && fenetre->isVisible();
            QDialog choix;
            // The timer fires inside exec(), so the choice closes by itself after a real modal
            // loop has run.
            QTimer::singleShot(0, &choix, [&choix] { choix.reject(); });
            choix.exec();
        };
        auto* valider = Controle<habillage_ui::comSkin>(fenetre, QStringLiteral("Valider"));
        valider->setFocus(Qt::TabFocusReason);
        if (clavier)
            QTest::keyClick(fenetre->windowHandle(), Qt::Key_Return);
        else
            QTest::mouseClick(fenetre->windowHandle(), Qt::LeftButton, {},
                              valider->mapTo(fenetre.data(), valider->rect().center()));
        // The hook refers to variables of this round, so it must not outlive it.
        pendantChoix = {};
        const QString facon = clavier ? QStringLiteral("Entrée") : QStringLiteral("clic");
        QVERIFY2(journal == QStringList{QStringLiteral("ChoixEditeur()")},
                 qPrintable(facon + u' ' + journal.join(u'|')));
        QVERIFY2(dessousLeChoix, qPrintable(facon));
        QVERIFY2(banc->messages.bulles.size() == 1 &&
                     banc->messages.bulles[0].ligne2 ==
                         QStringLiteral("Aucun traitement de texte n'est actuellement lié à Quiltar !"),
                 qPrintable(facon));
        QVERIFY2(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>(), qPrintable(facon));
        // Right after the press the object may still await its deletion, so hidden is enough here;
        // it must be gone after the event loop turns below.
        QVERIFY2(!fenetre || !fenetre->isVisible(), qPrintable(facon));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QVERIFY2(fenetre.isNull(), qPrintable(facon));
        QVERIFY(banc->pont.lo.journal.isEmpty());
    }
}

void OuvrExportTest::DechargeePendantLeChoixDeLEditeur() {
    // While the editor choice waits for the user, something else unloads the window (the end of
    // the program, say): once the choice closes, neither the window nor its clicked button is
    // reached any more (the sanitizer tells a use after free).
    fondation::Fondation().Options.CheminEditeur.clear();
    QPointer<documents_ui::FrmOuvrExport> fenetre = Fenetre();
    journal.clear();
    // The two timers fix the order: the first unloads the window while the choice is open, and the
    // second, started from the first, closes the choice afterwards.
    pendantChoix = [] {
        QDialog choix;
        QTimer::singleShot(0, &choix, [&choix] {
            habillage_ui::RegistreFenetres::Decharger(QStringLiteral("FrmOuvrExport"));
            QTimer::singleShot(0, &choix, [&choix] { choix.reject(); });
        });
        choix.exec();
    };
    // A click on the button itself rather than its bare signal, so the button is still handling
    // the click when its window is unloaded.
    fondation_ui::CliquerControle(Controle<habillage_ui::comSkin>(fenetre, QStringLiteral("Valider")));
    QCoreApplication::processEvents();
    QVERIFY(fenetre.isNull());
    QCOMPARE(journal, QStringList{QStringLiteral("ChoixEditeur()")});
    // The message appears once, and coming back from the choice to an unloaded window adds no
    // other.
    QCOMPARE(banc->messages.bulles.size(), 1);

    // The same while the transfer window of the export waits.
    fondation::Messages& messages = banc->messages;
    QuestionsScriptees& questions = banc->questions;
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmTrfMdl>(
        [&messages, &questions] { return new documents_ui::FrmTrfMdl(messages, {}, &questions); });
    fenetre = Fenetre();
    Option(fenetre, 2)->setChecked(true);
    // Runs while the transfer window is shown. It unloads the window that opened it, then sets up
    // a second hook to close the transfer window, held in a QPointer in case it has gone by then.
    pendantModale = [](QWidget* transfert) {
        habillage_ui::RegistreFenetres::Decharger(QStringLiteral("FrmOuvrExport"));
        PiloterModale([transfert = QPointer<QWidget>(transfert)] {
            if (transfert)
                fondation_ui::CliquerControle(Controle<QLabel>(transfert, QStringLiteral("Fermer"), 1));
        });
    };
    fondation_ui::CliquerControle(Controle<habillage_ui::comSkin>(fenetre, QStringLiteral("Valider")));
    QCoreApplication::processEvents();
    QVERIFY(fenetre.isNull());
}

// Creates the application and runs the test slots. The generated file is included below because
// the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(OuvrExportTest)
#include "OuvrExportTest.moc"
