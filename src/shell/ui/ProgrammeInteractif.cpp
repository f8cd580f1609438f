/*
 * Declares to the window registry how each window is made, then opens windows through that
 * registry for the interactive start-up, for a model code to rebuild, or for one command-line
 * verb. The factories must be declared before anything loads a window by type or by name. A window
 * that needs data is first loaded with an opening structure, then shown modally under its class
 * name. The factories keep references to the caller's messages and questions, so both must outlive
 * the windows. Start-up follows a fixed order: the instance lock, the series tree under the
 * splash, the bar, then the windows that rely on them.
 */
#include "ProgrammeInteractif.h"

#include "AncrageBarre.h"
#include "FenetresModales.h"
#include "FrmAPropos.h"
#include "FrmChoixEditeur.h"
#include "FrmDemarrage.h"
#include "FrmMajDocRes.h"
#include "FrmMotDePasse.h"
#include "Frmoptions.h"
#include "documents/ui/ChoixDossiersFenetre.h"
#include "documents/ui/FrmChgExtDoc.h"
#include "documents/ui/FrmDocument.h"
#include "documents/ui/FrmExplor.h"
#include "documents/ui/FrmOutils.h"
#include "documents/ui/FrmOuvrDoc.h"
#include "documents/ui/FrmOuvrExport.h"
#include "documents/ui/FrmTrfMdl.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/ui/AvisFondation.h"
#include "foundation/ui/ClavierDialogues.h"
#include "foundation/ui/FrmLogo.h"
#include "frmBarre.h"
#include "generator/majdoc/FichierDocument.h"
#include "generator/ui/FrmCreerDoc.h"
#include "generator/ui/FrmGenerer.h"
#include "generator/ui/GenerationFenetres.h"
#include "graph_models/ArbreSeries.h"
#include "graph_models/GestGraph.h"
#include "graph_models/ImageGraphique.h"
#include "graph_models/ui/FrmApercuGraph.h"
#include "graph_models/ui/FrmGraphik.h"
#include "insertion/ui/CelluleTexteEdit.h"
#include "insertion/ui/FrmDate.h"
#include "insertion/ui/FrmInfoBulle.h"
#include "insertion/ui/FrmInserVal.h"
#include "insertion/ui/LiensInsertion.h"
#include "insertion/ui/frmInsertion.h"
#include "shell/ServicesProgramme.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/DeroulementMenus.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/ui/FrmAddRmvL.h"
#include "table_models/ui/FrmDefCell.h"
#include "table_models/ui/FrmDefDataCells.h"
#include "table_models/ui/FrmEnteteTab.h"
#include "table_models/ui/FrmInserTab.h"
#include "table_models/ui/FrmLargeurTab.h"
#include "table_models/ui/FrmParamTab.h"
#include "table_models/ui/FrmTailleTab.h"
#include "table_models/ui/FrmTexte.h"
#include "table_models/ui/FrmTotaliser.h"

#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace programme_ui {

namespace {

// The value dialog of a table cell being defined: its code goes into the cell's text at the caret
// the cell kept, instead of into the word processor.
void InsererValeurCellule(QTextEdit& cellule, int typeTableau, const QString& code) {
    // Lives on this stack frame while the dialog works through its address. That holds because
    // exec() returns only once the dialog has closed.
    insertion_ui::CelluleTexteEdit edition(&cellule);
    if (insertion_ui::FrmInserVal* valeur =
            habillage_ui::RegistreFenetres::Charger<insertion_ui::FrmInserVal>(
                insertion_ui::OuvertureInserVal{&edition, typeTableau, code})) {
        // Raised before exec(), which does not come back until the user is done.
        fondation_ui::PremierPlan(valeur);
        valeur->exec();
        // Unloaded before `edition` goes out of scope, so that the registry keeps no dialog that
        // was opened on a dead object.
        habillage_ui::RegistreFenetres::Decharger<insertion_ui::FrmInserVal>();
    }
}

} // namespace

// Windows with a class of their own are declared first, and the closing loop gives a provisional
// menu to each drop-down name still unknown to the registry. A new menu window must therefore be
// declared above that loop, or the provisional one takes its name.
void DeclarerFenetres(fondation::Messages& messages, fondation::Questions& questions, Lancement lancement) {
    // Every dialog the program shows, skinned or plain, Qt's own too, takes Return alike.
    fondation_ui::AppliquerClavierDialogues();
    // The skin kit rolls its menus under the bar and gives it the messages that have no window.
    habillage_ui::DefinirBarreOutils([] { return habillage_ui::RegistreFenetres::Trouver<frmBarre>(); });
    habillage_ui::RegistreFenetres::Declarer<habillage_ui::FrmAide>([&messages, &questions, lancement] {
        // These callbacks drop the result of the two rebuild functions, so the help panel is not
        // told when nothing was opened.
        const habillage_ui::ReconstitutionsAide reconstitutions{
            [&messages, &questions](const QString& code) { ReconstituerTableau(code, messages, questions); },
            [&messages](const QString& code) { ReconstituerGraphique(code, messages); },
            [](const QString& code) { modeles_graphiques_ui::AfficherApercuCodeGraphique(code); }};
        // The second argument is true only for a command-line run; the default start with the tool
        // bar passes false.
        return new habillage_ui::FrmAide(reconstitutions, lancement == Lancement::LigneCommande);
    });
    habillage_ui::RegistreFenetres::Declarer<FrmMajDocRes>(
        [&messages] { return new FrmMajDocRes(messages); });
    habillage_ui::RegistreFenetres::Declarer<Frmoptions>([&messages] { return new Frmoptions(messages); });
    habillage_ui::RegistreFenetres::Declarer<FrmAPropos>([&messages] { return new FrmAPropos(messages); });
    habillage_ui::RegistreFenetres::Declarer<FrmMotDePasse>(
        [&messages] { return new FrmMotDePasse(messages); });
    habillage_ui::RegistreFenetres::Declarer<FrmDemarrage>([&messages] {
        return new FrmDemarrage(messages, [&messages](const QString& chemin) {
            // The inner callback offers the editor choice with an empty list, as no window here
            // has to display the name of the word processor chosen.
            majdoc::OuvrirDocumentDansEditeur(chemin, generateur_ui::PilotesFenetres(), messages,
                                              [&messages] { OuvrirChoixEditeur({}, messages); });
        });
    });
    // A local of this function, so the factories below capture it by value; a reference would
    // dangle as soon as the declarations are done. The copies still refer to the caller's
    // `messages`.
    const documents_ui::LiensDocuments documents{
        nullptr, [&messages](const QString& tag) { OuvrirChoixEditeur({FenetreSelonTag(tag)}, messages); },
        [&messages](const QString& nom, const QString& libelle) {
            return OuvrirFenetreModale(nom, libelle, messages);
        }};
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmDocument>(
        [&messages, documents] { return new documents_ui::FrmDocument(messages, documents); });
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmOuvrExport>(
        [&messages, documents] { return new documents_ui::FrmOuvrExport(messages, documents); });
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmOutils>(
        [&messages, documents] { return new documents_ui::FrmOutils(messages, documents); });
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmTrfMdl>([&messages, &questions, documents] {
        return new documents_ui::FrmTrfMdl(messages, documents, &questions);
    });
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmExplor>(
        [&messages] { return new documents_ui::FrmExplor(messages); });
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmChgExtDoc>(
        [&messages] { return new documents_ui::FrmChgExtDoc(messages); });
    habillage_ui::RegistreFenetres::Declarer<generateur_ui::FrmGenerer>(
        [] { return new generateur_ui::FrmGenerer(); });
    habillage_ui::RegistreFenetres::Declarer<generateur_ui::FrmCreerDoc>(
        [&messages] { return new generateur_ui::FrmCreerDoc(messages); });
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmOuvrDoc>(
        [&messages] { return new documents_ui::FrmOuvrDoc(messages); });
    habillage_ui::RegistreFenetres::Declarer<insertion_ui::FrmDate>(
        [&messages] { return new insertion_ui::FrmDate(messages); });
    habillage_ui::RegistreFenetres::Declarer<insertion_ui::FrmInfoBulle>(
        [&messages] { return new insertion_ui::FrmInfoBulle(messages); });
    const insertion_ui::LiensMenuInsertion insertion{nullptr,
                                                     [&messages](const QString& nom, const QString& libelle) {
                                                         return OuvrirFenetreModale(nom, libelle, messages);
                                                     }};
    // `insertion` is copied for the same reason as `documents`: the factory runs long after this
    // function has returned.
    habillage_ui::RegistreFenetres::Declarer<insertion_ui::frmInsertion>(
        [&messages, insertion] { return new insertion_ui::frmInsertion(messages, insertion); });
    habillage_ui::RegistreFenetres::Declarer<insertion_ui::FrmInserVal>(
        [&messages] { return new insertion_ui::FrmInserVal(messages); });
    habillage_ui::RegistreFenetres::Declarer<modeles_graphiques_ui::FrmGraphik>([&messages, &questions] {
        // The editor receives a function that makes the link to the insertion windows, not the
        // link itself, so nothing is linked while windows are only being declared.
        return new modeles_graphiques_ui::FrmGraphik(
            messages, questions, [&messages] { return insertion_ui::LiaisonFenetres(messages); });
    });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmInserTab>([&messages, &questions] {
        return new modeles_tableaux_ui::FrmInserTab(
            messages, questions, [&messages] { return insertion_ui::LiaisonFenetres(messages); });
    });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmAddRmvL>(
        [&messages] { return new modeles_tableaux_ui::FrmAddRmvL(messages); });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmParamTab>(
        [&messages] { return new modeles_tableaux_ui::FrmParamTab(messages); });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmDefCell>(
        [&messages] { return new modeles_tableaux_ui::FrmDefCell(messages); });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmTailleTab>(
        [&messages] { return new modeles_tableaux_ui::FrmTailleTab(messages); });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmLargeurTab>(
        [&messages] { return new modeles_tableaux_ui::FrmLargeurTab(messages); });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmEnteteTab>(
        [&messages] { return new modeles_tableaux_ui::FrmEnteteTab(messages); });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmDefDataCells>(
        [&messages] { return new modeles_tableaux_ui::FrmDefDataCells(messages); });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmTotaliser>(
        [&messages] { return new modeles_tableaux_ui::FrmTotaliser(messages); });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmTexte>([&messages, &questions] {
        return new modeles_tableaux_ui::FrmTexte(
            messages, questions, [](QTextEdit& cellule, int typeTableau, const QString& code) {
                // Passed in as a callback, so the cell text window opens the value dialog without
                // knowing the insertion windows or the registry.
                InsererValeurCellule(cellule, typeTableau, code);
            });
    });
    // The menus of the table that this version has no window for yet.
    for (const habillage::MenuDeroulant& menu : habillage::MenusDeroulants())
        if (!habillage_ui::RegistreFenetres::Existe(menu.Nom()))
            habillage_ui::RegistreFenetres::Declarer(menu.Nom(),
                                                     [&menu] { return new FrmMenuProvisoire(menu); });
}

// Fills the one shared object that the generation windows read their services from. The callbacks
// stored there keep a reference to `messages`, which must stay alive as long as they can be
// called.
void RelierFenetresGeneration(programme::ServicesProgramme& programme, fondation::Messages& messages) {
    generateur_ui::ServicesFenetresGeneration& fenetres = generateur_ui::ServicesFenetres();
    fenetres.services = programme.Services();
    // The create-document window then shows the word processor saved.
    fenetres.choixEditeur = [&messages] {
        // Trouver only looks for a window already loaded and makes none. A null result stays null
        // through dynamic_cast, so the list then holds one null entry.
        OuvrirChoixEditeur({dynamic_cast<pilotes::FenetreEditeur*>(
                               habillage_ui::RegistreFenetres::Trouver<generateur_ui::FrmCreerDoc>())},
                           messages);
    };
    fenetres.fermerMenuMiseAJour = [] {
        // The menu is not hidden directly: the request goes to the bar, whose timer handles such
        // messages every 15 ms. When no menu bears this name, nothing is asked.
        if (const habillage::MenuDeroulant* menu = habillage::MenuDeroulantNomme(u"FrmMajDocRes"))
            habillage::DemanderBarre(habillage::FermerMenu(*menu));
    };
    // Static because its address is kept in the shared services after this call ends. A second
    // call stores the same object again.
    static documents_ui::ChoixDossiersFenetre choixDossiers;
    fenetres.choixDossiers = &choixDossiers;
    fenetres.choixDossierKalvo = [] {
        documents_ui::OuvertureOuvrDoc ouverture;
        // The mode is set before the structure is moved into the call, which leaves nothing to
        // change afterwards.
        ouverture.mode = documents_ui::ModeOuvrDoc::Dossier;
        documents_ui::OuvrirSelectionDossier(std::move(ouverture));
    };
}

// The first successful call keeps the lock in a static. When the lock is refused the static stays
// empty, so a later call tries again.
bool AutreInstanceOuverte() {
    static std::unique_ptr<QLockFile> verrou;
    // This process already holds the lock. A second QLockFile on the same path would be refused by
    // our own lock and report another instance.
    if (verrou) return false;
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The runtime location can be empty on some systems, and the lock file then goes to the
    // temporary folder.
    if (dossier.isEmpty()) dossier = QDir::tempPath();
    auto essai = std::make_unique<QLockFile>(QDir(dossier).filePath(QStringLiteral("quiltar.lock")));
    // Never stale by age, as a running Quiltar keeps its lock all day; a lock whose process has
    // died is still taken over.
    essai->setStaleLockTime(0);
    // Waits up to 100 ms, which lets an instance that is just closing release the file.
    if (!essai->tryLock(100)) return true;
    // The lock is moved to the static because QLockFile releases it on destruction; left in
    // `essai`, it would be lost on return.
    verrou = std::move(essai);
    return false;
}

// `construireBarre` is called once on either path: as owner of the refusal message, or after the
// series tree is built.
SuiteInteractive DemarrageInteractif(const std::function<frmBarre&()>& construireBarre,
                                     fondation::Messages& messages) {
    if (AutreInstanceOuverte()) {
        // In the message window whatever `messages` the start-up was handed: this run ends here,
        // and nothing else of it will show.
        habillage_ui::MessagesFenetre(&construireBarre())
            .AfficherBulle(
                QStringLiteral("Application déjà ouverte !"),
                QStringLiteral(
                    "Application déjà ouverte !  En cas de problème, faire Ctrl+Alt+Suppr -> cliquer "
                    "\"Quiltar\" puis le bouton \"Fin de tâche\"."),
                QString(), fondation::Messages::Style::Seule);
        return SuiteInteractive::Terminer;
    }
    // Copied by every window that offers series.
    ConstruireArbreSeriesMaitre();
    frmBarre& barre = construireBarre();
    // With no word processor linked, the editor choice opens first.
    VerifierEditeurLie(messages);
    AncrerBarre(barre);
    // The callback holds the bar by reference, so the bar must outlive the shortcut.
    InstallerRaccourciBarre(barre, [&barre] { barre.EntrerAuClavier(); });
    if (fondation::PopupDemarrageAAfficher() &&
        habillage_ui::RegistreFenetres::Existe(QStringLiteral("FrmDemarrage")))
        OuvrirFenetreModale(QStringLiteral("FrmDemarrage"), QStringLiteral("Démarrage"), messages);
    fondation::LireEnregistrementDossier(messages);
    // Sent after the case record has been read, so that whoever reacts to the notice does not work
    // from the state before the reading.
    fondation_ui::AvisFondation::Instance().SignalerDossierCourantChange();
    // Loads ahead only the menus marked for it and hides them at once. The others are loaded by
    // the bar when their tab is first selected, so leaving one out costs time at that moment, not
    // the menu.
    for (const habillage::MenuDeroulant& menu : habillage::MenusDeroulants())
        if (menu.precharge)
            if (QWidget* fenetre = habillage_ui::RegistreFenetres::Charger(menu.Nom())) fenetre->hide();
    return SuiteInteractive::Continuer;
}

// Replaces the whole master tree, with the splash shown before the load and taken down after it.
// The loader is given AvancerLogo to move the splash on as it goes.
void ConstruireArbreSeriesMaitre() {
    fondation_ui::AfficherLogo(1);
    modeles_graphiques::ArbreSeriesMaitre() = modeles_graphiques::ChargerArbreSeries(
        fondation::Fondation().Dossiers.RepDatacfg, fondation_ui::AvancerLogo);
    fondation_ui::AfficherLogo(0);
}

// Cleans the code, imports it, loads the editor on the new model, then shows it. The import comes
// first and is not undone here, so a false result due to an editor that failed to load leaves the
// model in the library.
bool ReconstituerGraphique(const QString& code, fondation::Messages& messages) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The model as the document shows it: its blanks, not the "_" that the code writes for them.
    QString propre = code;
    modeles_graphiques::NettoyerCodeGraphique(propre);
    const int index =
        modeles_graphiques::ImporterCodeGraphique(QStringLiteral("Récupéré: ") + propre, messages);
    modeles_graphiques_ui::OuvertureGraphik ouverture;
    // Opens the editor to insert, unlike the "GRAPH" verb, which leaves this field at its default.
    ouverture.insertion = true;
    ouverture.graphique = index;
    // An index of 0 or less means that no model was added, and the editor is then not loaded at
    // all.
    modeles_graphiques_ui::FrmGraphik* graphik =
        index > 0
            ? habillage_ui::RegistreFenetres::Charger<modeles_graphiques_ui::FrmGraphik>(std::move(ouverture))
            : nullptr;
    // Restored before the test below, so both outcomes undo the override, and before the modal
    // window, which would otherwise run under the wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!graphik) return false;
    return OuvrirFenetreModale(QStringLiteral("FrmGraphik"), QStringLiteral("Insertion de graphique"),
                               messages);
}

bool ReconstituerTableau(const QString& code, fondation::Messages& messages,
                         fondation::Questions& questions) {
    // The search may put a question to the user, hence the wait cursor set only after it.
    const modeles_tableaux::TableauRetrouve retrouve = modeles_tableaux::RetrouverTableauDansBibliotheque(
        code, fondation::Fondation().Dossiers.RepQuiltar, messages, questions,
        modeles_tableaux::BibliothequeTableaux());
    // Library numbers start at 1: a result of 0 ends here with nothing opened, while 1 loads the
    // first table.
    if (retrouve.numero < 1) return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    modeles_tableaux_ui::FrmInserTab* tableaux =
        habillage_ui::RegistreFenetres::Charger<modeles_tableaux_ui::FrmInserTab>(
            modeles_tableaux_ui::OuvertureInserTab{retrouve.numero});
    QGuiApplication::restoreOverrideCursor();
    if (!tableaux) return false;
    // The name must match the class loaded above, since the window is found again by name.
    return OuvrirFenetreModale(QStringLiteral("FrmInserTab"), QStringLiteral("Insertion d'un tableau"),
                               messages);
}

BarreLigneCommande::BarreLigneCommande(habillage_ui::MessagesFenetre& messages,
                                       fondation::Questions& questions)
    : messages_(messages), questions_(questions) {}

// Defined here, where frmBarre is a complete type, as unique_ptr needs it to delete the bar; the
// header only declares the class.
BarreLigneCommande::~BarreLigneCommande() = default;

// A second call returns at once, so the verb's preparation may run again without making another
// bar.
void BarreLigneCommande::Construire() {
    if (barre_) return;
    barre_ = std::make_unique<frmBarre>(messages_, questions_);
    // The factory hands out the existing bar instead of making one. `barre_` keeps the ownership,
    // so this object must outlive any use the registry makes of the pointer.
    habillage_ui::RegistreFenetres::Declarer<frmBarre>([barre = barre_.get()] { return barre; });
    // Loading makes the bar known as an open window, so that the skin kit's lookup through Trouver
    // can find it.
    habillage_ui::RegistreFenetres::Charger<frmBarre>();
    messages_.DefinirProprietaire(barre_.get());
}

// Returns 0 when the window was shown and 2 when "CREER", "CERFA" or "GRAPH" could not open
// theirs.
int OuvrirFenetreVerbe(const QString& verbe, fondation::Messages& messages,
                       const std::function<void()>& preparer) {
    // `preparer` is empty by default, and calling an empty std::function throws, hence the test.
    const auto preparerFenetres = [&preparer] {
        if (preparer) preparer();
    };
    // The graph editor's splash shows first.
    if (verbe != u"GRAPH") preparerFenetres();
    // The command line has just read the case of word 2.
    fondation_ui::AvisFondation::Instance().SignalerDossierCourantChange();
    // Hands over argument 3 of the command line and returns 0 whatever comes of the opening.
    if (verbe == u"OUVRIR") {
        documents_ui::OuvrirDocumentCree(fondation::ArgumentLigneCommande(3));
        return 0;
    }
    if (verbe == u"CREER" || verbe == u"CERFA") {
        VerifierEditeurLie(messages);
        // "CERFA" shows the frame of the PDE form's pages.
        generateur_ui::OuvertureCreerDoc ouverture;
        // One window serves both verbs: "CERFA" gives true here, "CREER" gives false.
        ouverture.pde = verbe == u"CERFA";
        // Loaded first with its opening structure, because the modal call below carries only a
        // name and a caption.
        habillage_ui::RegistreFenetres::Charger<generateur_ui::FrmCreerDoc>(ouverture);
        return OuvrirFenetreModale(QStringLiteral("FrmCreerDoc"), QStringLiteral("Création d'un document"),
                                   messages)
                   ? 0
                   : 2;
    }
    // The tree is built under the splash before the preparation skipped above, so the hidden bar
    // is made only after the splash has gone.
    if (verbe == u"GRAPH") {
        ConstruireArbreSeriesMaitre();
        preparerFenetres();
        // The editor shows the case's values and inserts nothing.
        modeles_graphiques_ui::OuvertureGraphik ouverture;
        ouverture.dossierEnCours = fondation::Fondation().NomDossier[0];
        habillage_ui::RegistreFenetres::Charger<modeles_graphiques_ui::FrmGraphik>(std::move(ouverture));
        return OuvrirFenetreModale(QStringLiteral("FrmGraphik"), QStringLiteral("Edition des graphiques"),
                                   messages)
                   ? 0
                   : 2;
    }
    // A verb not handled above also ends with 0, after the preparation has run and the notice has
    // been sent.
    return 0;
}

} // namespace programme_ui
