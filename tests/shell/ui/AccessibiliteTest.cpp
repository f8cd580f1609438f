#include "foundation/ui/Accessibilite.h"

#include "FenetresEnregistrees.h"
#include "ProgrammeEssai.h"
#include "documents/ui/FrmChgExtDoc.h"
#include "documents/ui/FrmExplor.h"
#include "documents/ui/FrmOuvrDoc.h"
#include "documents/ui/FrmOuvrExport.h"
#include "documents/ui/FrmTrfMdl.h"
#include "foundation/ui/FrmLogo.h"
#include "generator/ui/FrmBarreProgress.h"
#include "generator/ui/FrmCreerDoc.h"
#include "graph_models/ui/FrmGraphik.h"
#include "insertion/ui/FrmDate.h"
#include "insertion/ui/FrmInfoBulle.h"
#include "insertion/ui/FrmInserVal.h"
#include "shell/habillage/ui/FenetreHabillee.h"
#include "shell/habillage/ui/FenetreMenu.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "shell/ui/FrmAPropos.h"
#include "shell/ui/FrmChoixEditeur.h"
#include "shell/ui/FrmDemarrage.h"
#include "shell/ui/FrmGauge.h"
#include "shell/ui/FrmMotDePasse.h"
#include "shell/ui/frmBarre.h"
#include "support/Accessibles.h"
#include "support/BarreEtMessages.h"
#include "support/CommandesBarreEssai.h"
#include "support/Modales.h"
#include "table_models/EditionTableaux.h"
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

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What a user acts on: a role of the kind, or a press or toggle action.
bool Interactif(QAccessibleInterface* element) {
    switch (element->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::EditableText:
        return true;
    default:
        break;
    }
    // Reached for roles outside the switch, such as a clickable picture or a label. An element
    // without an action interface cannot be pressed, so it needs no name here.
    const QAccessibleActionInterface* actions = element->actionInterface();
    if (!actions) return false;
    const QStringList noms = actions->actionNames();
    // Having some action is not enough: an element that offers other actions, but neither press
    // nor toggle, stays out of the review.
    return noms.contains(QAccessibleActionInterface::pressAction()) ||
           noms.contains(QAccessibleActionInterface::toggleAction());
}

// Result of one walk over a window. The last three lists must end up empty where a test checks
// them, and their content goes into the failure text; noms is compared with the names expected.
struct Revue {
    QStringList noms;                 // of the interactive controls
    QStringList sansNom;              // roles of the interactive controls without a name
    QStringList nommesParLeurElement; // drop-down lists named by their current item, not a caption
    QStringList doubles;              // names of a focusable button also borne by a button without focus
};

// A drop-down list counts both here and in Interactif, while a list, tree or table is interactive
// only if it offers a press or toggle action. Revoir therefore tests this first, so that a
// nameless list is reported whether or not it can be pressed.
bool EstListe(QAccessible::Role role) {
    return role == QAccessible::ComboBox || role == QAccessible::List || role == QAccessible::Tree ||
           role == QAccessible::Table;
}

// Walks the whole accessible tree once and sorts each element by role, name and focusability. The
// search for doubles waits until the walk is over, because a button without focus may be met
// before the focusable one that bears the same name.
Revue Revoir(QWidget* fenetre) {
    Revue revue;
    QStringList focusables, sansFocus;
    ParcourirAccessibles(QAccessible::queryAccessibleInterface(fenetre), [&revue, &focusables, &sansFocus](
                                                                             QAccessibleInterface* element) {
        // Trimmed, so that a name made of spaces counts as no name at all.
        const QString nom = element->text(QAccessible::Name).trimmed();
        // A drop-down list whose name equals its value tells the user the choice but not what it
        // is for. With current item "Arial", the name "Arial" is recorded as a fault, while the
        // name "Police" passes.
        if (element->role() == QAccessible::ComboBox && !nom.isEmpty() &&
            nom == element->text(QAccessible::Value).trimmed())
            revue.nommesParLeurElement << nom;
        // The return keeps a nameless drop-down list from being recorded twice, since Interactif
        // would accept it just below. A list that has a name goes on and enters noms only if
        // Interactif accepts it.
        if (EstListe(element->role()) && nom.isEmpty()) {
            revue.sansNom << QString::number(element->role());
            return;
        }
        if (!Interactif(element)) return;
        if (nom.isEmpty())
            revue.sansNom << QString::number(element->role());
        else
            revue.noms << nom;
        // The skin's title buttons, painted, are the window's own.
        if (element->role() == QAccessible::Button && element->object() && element->object()->isWidgetType())
            (element->state().focusable ? focusables : sansFocus) << nom;
    });
    // For a focusable "ANNULER" and a second button "ANNULER" without focus, the result holds
    // "ANNULER" once. Two focusable buttons of the same name are not doubles in this sense, as
    // both land in focusables.
    for (const QString& nom : sansFocus)
        if (focusables.contains(nom)) revue.doubles << nom;
    return revue;
}

// Presses through the accessible action, the way an assistive tool does, with no mouse event or
// position involved. A null element or one without actions fails the check, which leaves this
// helper only and not the test that called it.
void Presser(QAccessibleInterface* element) {
    QVERIFY(element && element->actionInterface());
    element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

// The trial program and the tool bar are rebuilt for each test, so recorded messages, queued
// answers and question counts start afresh and tests may compare absolute counts.
class AccessibiliteTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function, and around each row of a
    // data-driven one.
    void init();
    void cleanup();
    void ChaqueControleInteractifEstNomme();
    void ListesNommeesParLeurLibelleDansChaqueFenetre();
    void BoutonHabillePresseParSonAction();
    void EtiquettesEtImagesPresseesCommeLaSouris();
    void LibelleEnPlusieursMotsCouvertEntier_data();
    void LibelleEnPlusieursMotsCouvertEntier();
    void PlacesPourLesOutilsDAssistance();
    void AideDesFenetresParLeursMessages();
    void EchapDansLesFenetresABoutonsOrdinaires();
    void TabSurLOptionCocheeDesDialoguesDuTableau();

private:
    // Declared before the bar, which is built on its messages and questions. Members are destroyed
    // in reverse order, so the bar goes first even when cleanup has not reset them.
    std::unique_ptr<ProgrammeEssai> programme;
    std::unique_ptr<programme_ui::frmBarre> barre;
};

void AccessibiliteTest::init() {
    programme = std::make_unique<ProgrammeEssai>();
    // A skin whose title band has a close and a minimise button.
    const QString skin = programme->installation.Racine() + QStringLiteral("Skin/");
    // The skin files are written, and the prefix set, before the bar or any dialog is created, so
    // that every window of the test finds the skin in place.
    programme->installation.EcrireFichier(skin + QStringLiteral("SkinQuiltar.ini"),
                                          "fichier=skin.bmp\nheighttitre=300\n"
                                          "bend=me.width-300,me.width-100,30,250\n"
                                          "bmin=me.width-700,me.width-300,30,250\n");
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(skin + QStringLiteral("skin.bmp"), "BMP");
    // A prefix without extension: the settings file written above is this same path followed by
    // ".ini".
    fondation::Fondation().Dossiers.PrefixeSkin = skin + QStringLiteral("SkinQuiltar");
    barre = std::make_unique<programme_ui::frmBarre>(programme->messages, programme->questions);
    // The registry is given a function that hands back the bar already built here, so code that
    // asks for the bar by type gets this very object. Ownership stays with the member pointer, and
    // Charger then marks the bar as loaded.
    programme_ui::frmBarre* b = barre.get();
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>([b] { return b; });
    habillage_ui::RegistreFenetres::Charger<programme_ui::frmBarre>();
    // With its timer stopped, the bar does nothing by itself between two steps of a test.
    MinuterieBarre(barre.get())->stop();
    barre->setGeometry(0, 0, 1280, 42);
    barre->show();
}

// Undoes init in the order the dependencies ask for: registry windows first, then their pending
// deletions, then the bar, and last the trial program on which they were all built.
void AccessibiliteTest::cleanup() {
    for (const habillage::MenuDeroulant& menu : habillage::MenusDeroulants())
        habillage_ui::RegistreFenetres::Decharger(menu.Nom());
    habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmOuvrExport>();
    habillage_ui::RegistreFenetres::Decharger<insertion_ui::FrmInserVal>();
    habillage_ui::RegistreFenetres::Decharger<modeles_graphiques_ui::FrmGraphik>();
    habillage_ui::RegistreFenetres::Decharger<modeles_tableaux_ui::FrmInserTab>();
    habillage_ui::RegistreFenetres::Decharger<modeles_tableaux_ui::FrmAddRmvL>();
    // Deletions asked for with deleteLater normally wait for the event loop. Delivering them here
    // destroys the unloaded windows while the bar and the trial program still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The function declared in init holds a bare pointer to the bar. It is replaced before the bar
    // is destroyed, or the registry could hand out a dangling pointer in the next test.
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>({});
    barre.reset();
    programme.reset();
}

// Opens the windows one after the other and keeps them all open, then reviews them in a single
// loop. To add a window, show it and append it with its expected names before that loop; a window
// built on the stack must be declared in the function's own scope so that it lives until the loop
// has run.
void AccessibiliteTest::ChaqueControleInteractifEstNomme() {
    struct Attendu {
        // Label for the failure text only; it need not be the window's class or title.
        QString fenetre;
        QStringList noms; // some of the names the window must show
    };
    // Holds bare pointers and owns nothing. The windows belong to this function's locals, the
    // registry, the bar's owner or the object that shows them.
    QList<QPair<QWidget*, Attendu>> fenetres;
    fenetres.append(
        {barre.get(),
         {QStringLiteral("barre"),
          {QStringLiteral("DOCUMENT"), QStringLiteral("MISE A JOUR"), QStringLiteral("PROPRIETES"),
           QStringLiteral("Aide"), QStringLiteral("A propos de Quiltar"), QStringLiteral("FERMER QUILTAR"),
           QStringLiteral("Afficher le guide utilisateur")}}});
    // Every drop-down window of the table, the help panel among them, rolled down.
    const QHash<QString, QStringList> nomsMenus{
        {QStringLiteral("FrmMajDocRes"), {QStringLiteral("SITE WEB"), QStringLiteral("ANNULER")}},
        {QStringLiteral("Frmoptions"),
         {QStringLiteral("AUTRE CHOIX"), QStringLiteral("EDITEUR DE TABLEAU"),
          QStringLiteral("insertion à la suite"), QStringLiteral("A PROPOS"), QStringLiteral("FERMER")}},
        {QStringLiteral("FrmGenerer"),
         {QStringLiteral("GENERER"), QStringLiteral("PDE Cerfa"), QStringLiteral("ANNULER")}},
        {QStringLiteral("FrmAide"),
         {QStringLiteral("Voir le guide de l'utilisateur"), QStringLiteral("FERMER")}},
        {QStringLiteral("FrmOutils"),
         {QStringLiteral("COPIE"), QStringLiteral("AJOUT"), QStringLiteral("#ZQV ?"),
          QStringLiteral("FERMER")}},
        {QStringLiteral("FrmDocument"),
         {QStringLiteral("NOUVEAU"), QStringLiteral("OUVRIR"), QStringLiteral("SAUVER"),
          QStringLiteral("SAUVER SOUS ..."), QStringLiteral("FERMER"), QStringLiteral("ANNULER")}},
        {QStringLiteral("frmInsertion"),
         {QStringLiteral("DONNEE"), QStringLiteral("TABLEAU"), QStringLiteral("GRAPHIQUE"),
          QStringLiteral("SAUT PAGE"), QStringLiteral("INFO BULLE"), QStringLiteral("DATE"),
          QStringLiteral("ANNULER")}},
    };
    // Going through the program's own table of menus means that a menu added there is reviewed
    // without a change here. One missing from nomsMenus falls back to a single expected name,
    // "FERMER", so a new menu without that button needs its own entry above.
    for (const habillage::MenuDeroulant& menu : habillage::MenusDeroulants()) {
        auto* fenetre =
            qobject_cast<habillage_ui::FenetreMenu*>(habillage_ui::RegistreFenetres::Charger(menu.Nom()));
        QVERIFY(fenetre);
        // Set before the window is shown: the menu gets at once the full height its table entry
        // gives, instead of being reviewed partly rolled up.
        fenetre->DefinirHauteurTwips(menu.hauteur);
        fenetre->show();
        fenetres.append({fenetre, {menu.Nom(), nomsMenus.value(menu.Nom(), {QStringLiteral("FERMER")})}});
    }

    ProgressionEnregistree recherche;
    programme_ui::FrmChoixEditeur choix(programme->messages, programme->questions, recherche,
                                        programme->installation.Racine() + QStringLiteral("disque"));
    choix.show();
    fenetres.append({&choix,
                     {QStringLiteral("choix de l'éditeur"),
                      {QStringLiteral("Aide"), QStringLiteral("Microsoft Word"), QStringLiteral("Chercher"),
                       QStringLiteral("Astuce"), QStringLiteral("Annuler"), QStringLiteral("Enregistrer"),
                       QStringLiteral("Fermer"), QStringLiteral("Réduire")}}});
    programme_ui::JaugeRecherche jauge(programme->messages);
    // Demarrer comes before Fenetre is asked for, so that the gauge has its window. Terminer
    // closes it at the end of the test, once the loop has read the pointer.
    jauge.Demarrer(QStringLiteral("Recherche"), 100);
    fenetres.append({jauge.Fenetre(),
                     {QStringLiteral("jauge"),
                      {QStringLiteral("Annuler"), QStringLiteral("Fermer"), QStringLiteral("Aide")}}});
    // A word processor linked and the start-up popup off, so that loading it opens no other window.
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
    fondation::Fondation().Options.PopupDemarrageMasque = 1;
    auto* ouvrExport = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrExport>();
    QVERIFY(ouvrExport);
    ouvrExport->show();
    fenetres.append({ouvrExport,
                     {QStringLiteral("document créé"),
                      {QStringLiteral("Aide"), QStringLiteral("Ouvrir le document dans"),
                       QStringLiteral("Mettre à jour les données du document et l'ouvrir"),
                       QStringLiteral("Exporter, renommer, convertir le document"),
                       QStringLiteral("Changer de traitement de texte"), QStringLiteral("Annuler"),
                       QStringLiteral("Valider"), QStringLiteral("Fermer")}}});
    documents_ui::FrmTrfMdl transfert(programme->messages, {}, &programme->questions);
    transfert.show();
    fenetres.append({&transfert,
                     {QStringLiteral("transfert"),
                      {QStringLiteral("Répertoire choisi"), QStringLiteral("Choisir un répertoire"),
                       QStringLiteral("Tout Trf."), QStringLiteral("Sup. mod."), QStringLiteral("Sup. tout"),
                       QStringLiteral("Copier"), QStringLiteral("Fermer"), QStringLiteral("Aide")}}});
    // Its folder chooser and its convert or rename dialog, in both modes.
    documents_ui::FrmExplor explorateur(programme->messages);
    // The opening record carries what the dialog works on, here a folder and the questions to ask
    // through. Preparer hands it over before show, so that the dialog is reviewed with its content
    // filled in.
    documents_ui::OuvertureExplor ouvertureExplor;
    ouvertureExplor.chemin = QDir::homePath();
    ouvertureExplor.questions = &programme->questions;
    explorateur.Preparer(ouvertureExplor);
    explorateur.show();
    fenetres.append({&explorateur,
                     {QStringLiteral("choix d'un répertoire"),
                      {QStringLiteral("Valider"), QStringLiteral("Annuler"), QStringLiteral("Aide")}}});
    documents_ui::FrmChgExtDoc conversion(programme->messages);
    documents_ui::OuvertureChgExtDoc ouvertureConversion;
    ouvertureConversion.dossier = QDir::homePath();
    ouvertureConversion.fichier = QStringLiteral("etude.rtf");
    ouvertureConversion.questions = &programme->questions;
    conversion.Preparer(ouvertureConversion);
    conversion.show();
    fenetres.append({&conversion,
                     {QStringLiteral("conversion d'un document"),
                      {QStringLiteral("Rich Text Format (.RTF)"), QStringLiteral("Microsoft Word (.DOC)"),
                       QStringLiteral("Lotus Word Pro (.LWP)"), QStringLiteral("Valider"),
                       QStringLiteral("Annuler"), QStringLiteral("Aide")}}});
    documents_ui::FrmChgExtDoc renommage(programme->messages);
    // The record is reused with its folder, file and questions; only the mode changes. The first
    // dialog was prepared beforehand and is a separate object, so both layouts are open together.
    ouvertureConversion.renommer = true;
    renommage.Preparer(ouvertureConversion);
    renommage.show();
    fenetres.append(
        {&renommage,
         {QStringLiteral("renommage d'un document"),
          {QStringLiteral("Nouveau nom"), QStringLiteral("Valider"), QStringLiteral("Annuler")}}});
    generateur_ui::FrmBarreProgress progression(programme->messages);
    progression.Afficher(QStringLiteral("etude.rtf"));
    // No name is expected here, nor for the logo further down. Such a window still goes through
    // the checks for nameless controls and lists named by their item.
    fenetres.append({&progression, {QStringLiteral("progression"), {}}});
    generateur_ui::FrmCreerDoc creation(programme->messages, &programme->questions);
    creation.show();
    fenetres.append({&creation,
                     {QStringLiteral("création d'un document"),
                      {QStringLiteral("Nom ( sans extension ) :"), QStringLiteral("dossier"),
                       QStringLiteral("Créer doc."), QStringLiteral("Annuler"), QStringLiteral("Aide")}}});
    insertion_ui::FrmDate date(programme->messages);
    date.show();
    fenetres.append({&date,
                     {QStringLiteral("date"),
                      {QStringLiteral("Mettre à jour automatiquement"), QStringLiteral("Annuler")}}});
    insertion_ui::FrmInfoBulle infoBulle(programme->messages);
    infoBulle.show();
    fenetres.append(
        {&infoBulle,
         {QStringLiteral("info-bulle"),
          {QStringLiteral("Titre de l'info-bulle :"), QStringLiteral("Commentaire de l'info-bulle :"),
           QStringLiteral("Texte sur lequel portera l'info-bulle :"), QStringLiteral("Code à afficher :"),
           QStringLiteral("Insérer"), QStringLiteral("Annuler"), QStringLiteral("Aide")}}});
    programme_ui::FrmAPropos aPropos(programme->messages);
    aPropos.show();
    fenetres.append(
        {&aPropos,
         {QStringLiteral("à propos"),
          {QStringLiteral("Infos système..."), QStringLiteral("Accès admin."), QStringLiteral("Fermer")}}});
    programme_ui::FrmMotDePasse motDePasse(programme->messages);
    motDePasse.show();
    fenetres.append({&motDePasse,
                     {QStringLiteral("mot de passe"),
                      {QStringLiteral("Mot de passe"), QStringLiteral("Valider"), QStringLiteral("Aide")}}});
    programme_ui::FrmDemarrage demarrage(programme->messages, [](const QString&) {});
    demarrage.show();
    fenetres.append({&demarrage,
                     {QStringLiteral("démarrage"),
                      {QStringLiteral("Plus d'info"), QStringLiteral("Fermer"),
                       QStringLiteral("Afficher au démarrage")}}});
    // The argument 1 shows the logo and 0, at the end of the test, takes it away. The pointer from
    // Logo is read after the first call, when the window exists.
    fondation_ui::AfficherLogo(1);
    fenetres.append({fondation_ui::Logo(), {QStringLiteral("logo"), {}}});
    // The open-document window with a model listed, and in its comparison layout.
    programme->installation.EcrireFichier(
        fondation::Fondation().Dossiers.RepModlDocs + QStringLiteral("Lettre.qvt"), "{}");
    documents_ui::FrmOuvrDoc* ouverture = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrDoc>();
    ouverture->show();
    fenetres.append(
        {ouverture,
         {QStringLiteral("ouverture"),
          {QStringLiteral("Ouvrir un Modèle de document"), QStringLiteral("Ouvrir un Document Résultat"),
           QStringLiteral("Ouvrir"), QStringLiteral("Annuler"), QStringLiteral("Sup. mod."),
           QStringLiteral("Sup. tout"), QStringLiteral("Se souvenir du répertoire choisi"),
           QStringLiteral("Lettre.qvt"), QStringLiteral("Aide")}}});
    // A second object of the same class, built directly rather than taken from the registry, so
    // that the layout for opening and the one for comparison can stand side by side.
    documents_ui::FrmOuvrDoc comparaison(programme->messages, &programme->questions);
    documents_ui::OuvertureOuvrDoc ouvertureComparaison;
    ouvertureComparaison.mode = documents_ui::ModeOuvrDoc::Comparaison;
    // Two folders are asked for, which is why "Dossier 2" is among the names expected below.
    ouvertureComparaison.nbDossiers = 2;
    comparaison.Preparer(ouvertureComparaison);
    comparaison.show();
    fenetres.append(
        {&comparaison,
         {QStringLiteral("comparaison"),
          {QStringLiteral("Résumé"), QStringLiteral("Dossier 2"), QStringLiteral("Choix"),
           QStringLiteral("Valider"),
           QStringLiteral(
               "Utiliser les mêmes dossiers pour les éventuels tableaux multi-dossiers suivants")}}});

    insertion_ui::FrmInserVal* valeur = habillage_ui::RegistreFenetres::Charger<insertion_ui::FrmInserVal>();
    QVERIFY(valeur);
    valeur->show();
    fenetres.append(
        {valeur,
         {QStringLiteral("donnée Kalvo"),
          {QStringLiteral("Valeur ou libellé"), QStringLiteral("Champs"), QStringLiteral("la valeur"),
           QStringLiteral("Insérer une valeur résultant de la formule :"), QStringLiteral("Formule"),
           QStringLiteral("Afficher en clair"), QStringLiteral("Annuler"), QStringLiteral("Insérer"),
           QStringLiteral("Aide")}}});

    // The graph editor, opened from the insertion menu on an empty library.
    modeles_graphiques_ui::OuvertureGraphik insertionGraphique;
    insertionGraphique.insertion = true;
    modeles_graphiques_ui::FrmGraphik* graphik =
        habillage_ui::RegistreFenetres::Charger<modeles_graphiques_ui::FrmGraphik>(
            std::move(insertionGraphique));
    QVERIFY(graphik);
    graphik->show();
    fenetres.append({graphik,
                     {QStringLiteral("éditeur de graphiques"),
                      {QStringLiteral("Visualisation des graphiques"), QStringLiteral("Ajout graph."),
                       QStringLiteral("Insérer"), QStringLiteral("Quitter")}}});

    // The table editor, opened from the insertion menu on an empty library.
    modeles_tableaux_ui::FrmInserTab* tableaux =
        habillage_ui::RegistreFenetres::Charger<modeles_tableaux_ui::FrmInserTab>();
    QVERIFY(tableaux);
    tableaux->show();
    fenetres.append(
        {tableaux,
         {QStringLiteral("éditeur de tableaux"),
          {QStringLiteral("Tableaux enregistrés"), QStringLiteral("Ajout"), QStringLiteral("Suppr."),
           QStringLiteral("Fermer"), QStringLiteral("Sauvegarde automatique")}}});

    // The table editor's row dialog, set to move a row.
    modeles_tableaux_ui::FrmAddRmvL* lignes =
        habillage_ui::RegistreFenetres::Charger<modeles_tableaux_ui::FrmAddRmvL>(
            {QStringLiteral("m"), 3, 1, {}});
    QVERIFY(lignes);
    lignes->show();
    fenetres.append({lignes,
                     {QStringLiteral("opérations sur les lignes"),
                      {QStringLiteral("Valider"), QStringLiteral("Annuler")}}});
    // The cell text dialog, on label cells and on a total's value cell.
    modeles_tableaux::ModeleTableau modeleTexte;
    modeleTexte.LigneModifiable(2).Valeur.Texte = QStringLiteral("totalS:LG1+LG1:7:2");
    modeleTexte.LigneModifiable(1).Valeur.Texte = QStringLiteral("serie:A:7:2");
    modeles_tableaux_ui::OuvertureTexte ouvertureTexte;
    ouvertureTexte.contexte.modele = &modeleTexte;
    ouvertureTexte.contexte.nbColLibelles = 2;
    // The current row is shared editing state, not part of the opening record. It is set to 2, the
    // row given a total above, before either text dialog is prepared, and changed to 1 further
    // down for the dialogs on the library model.
    modeles_tableaux::EditionTableaux().LigneCourante = 2;
    modeles_tableaux_ui::FrmTexte libelles(programme->messages, programme->questions);
    libelles.Preparer(ouvertureTexte);
    libelles.show();
    fenetres.append({&libelles,
                     {QStringLiteral("texte des cellules"),
                      {QStringLiteral("Gras"), QStringLiteral("Couleur encre"), QStringLiteral("Texte ombré"),
                       QStringLiteral("Insérer une donnée de Kalvo"), QStringLiteral("Texte de la cellule"),
                       QStringLiteral("Annuler")}}});
    modeles_tableaux_ui::FrmTexte total(programme->messages, programme->questions);
    // The same record is turned from label cells to the value cell of a calculated row, which
    // makes the second dialog offer "Formule complexe". The first dialog was prepared before this
    // change.
    ouvertureTexte.valeur = true;
    ouvertureTexte.typeLigne = modeles_tableaux::LigneCalcul;
    total.Preparer(ouvertureTexte);
    total.show();
    fenetres.append(
        {&total,
         {QStringLiteral("ligne de totaux"), {QStringLiteral("Formule complexe"), QStringLiteral("Aide")}}});

    // The table editor's dialogs, on a model of three label columns.
    const int numero = modeles_tableaux::NouveauModeleTableau();
    modeles_tableaux::ModelesTableaux().ModelesTableaux[numero].TypeTableau = 1;
    // FrmParamTab is given nothing but the messages, so the current table and row are set in the
    // shared state before it is built.
    modeles_tableaux::EditionTableaux().NumTableauCourant = numero;
    modeles_tableaux::EditionTableaux().LigneCourante = 1;
    modeles_tableaux_ui::FrmParamTab parametres(programme->messages);
    parametres.show();
    fenetres.append({&parametres,
                     {QStringLiteral("paramètres des tableaux"),
                      {QStringLiteral("Aperçu des cellules de libellé"),
                       QStringLiteral("Changer les cellules de libellé"), QStringLiteral("Valider")}}});
    modeles_tableaux_ui::FrmDefCell bordures(
        programme->messages, {QStringLiteral("1"), QStringLiteral("1;1;1;1;8"), {}, {}, {}, {}});
    bordures.show();
    fenetres.append({&bordures,
                     {QStringLiteral("bordures de cellule"),
                      {QStringLiteral("Bordure Haut Double"), QStringLiteral("Changer la couleur de fond"),
                       QStringLiteral("Annuler"), QStringLiteral("Aide")}}});
    modeles_tableaux_ui::FrmTailleTab taille(programme->messages,
                                             {&modeles_tableaux::ModelesTableaux(), numero, 1});
    taille.show();
    fenetres.append(
        {&taille,
         {QStringLiteral("taille d'une ligne"),
          {QStringLiteral("Hauteur des cellules : valeur suivante"), QStringLiteral("Valider")}}});
    modeles_tableaux_ui::FrmLargeurTab largeur(
        programme->messages,
        {&modeles_tableaux::ModelesTableaux(), numero, modeles_tableaux::GenreLargeur::Libelles, 3});
    largeur.show();
    fenetres.append({&largeur,
                     {QStringLiteral("largeur des colonnes"),
                      {QStringLiteral("Largeur précédente"), QStringLiteral("Largeur suivante"),
                       QStringLiteral("Annuler")}}});
    modeles_tableaux_ui::FrmEnteteTab entete(programme->messages,
                                             {&modeles_tableaux::ModelesTableaux(), numero});
    entete.show();
    fenetres.append(
        {&entete,
         {QStringLiteral("en-tête répétée"),
          {QStringLiteral("Sans en-tête"), QStringLiteral("En-tête de type 1 des cultures"),
           QStringLiteral("Afficher une numérotation des tableaux"), QStringLiteral("Valider")}}});
    modeles_tableaux_ui::FrmDefDataCells cellules(programme->messages);
    cellules.Preparer({2, {}});
    cellules.show();
    fenetres.append({&cellules,
                     {QStringLiteral("cellules de données"),
                      {QStringLiteral("Définir la cellule 2"), QStringLiteral("Cellule 1"),
                       QStringLiteral("Valider"), QStringLiteral("Annuler")}}});
    modeles_tableaux_ui::FrmTotaliser terme(programme->messages);
    terme.show();
    fenetres.append(
        {&terme,
         {QStringLiteral("terme de formule"),
          {QStringLiteral("Ligne numéro"), QStringLiteral("Annuler"), QStringLiteral("Ligne du tableau")}}});

    // The review runs after all the windows are open. The texts of the failures start with the
    // window's label, since a failing check ends the whole test and nothing else would tell which
    // window was at fault.
    for (const auto& [fenetre, attendu] : fenetres) {
        const Revue revue = Revoir(fenetre);
        QVERIFY2(revue.sansNom.isEmpty(), qPrintable(attendu.fenetre + QStringLiteral(" : rôles sans nom ") +
                                                     revue.sansNom.join(u',')));
        QVERIFY2(revue.nommesParLeurElement.isEmpty(),
                 qPrintable(attendu.fenetre + QStringLiteral(" : listes nommées par leur élément ") +
                            revue.nommesParLeurElement.join(u',')));
        // A subset check: names the window shows beyond the expected ones are accepted, so adding
        // a control does not break the test as long as it has a name.
        for (const QString& nom : attendu.noms)
            QVERIFY2(revue.noms.contains(nom), qPrintable(attendu.fenetre + QStringLiteral(" : ") + nom));
        // A button's picture is no second button of its name.
        if (qobject_cast<habillage_ui::FenetreHabillee*>(fenetre) ||
            qobject_cast<habillage_ui::FenetreMenu*>(fenetre))
            QVERIFY2(revue.doubles.isEmpty(),
                     qPrintable(attendu.fenetre + QStringLiteral(" : boutons en double ") +
                                revue.doubles.join(u',')));
    }

    // The message window: the help panel showing a message, modal.
    Revue message;
    // The message window blocks its caller until it closes, so the code that reviews it is put in
    // place before it opens. The callback acts only if the modal window is the registered help
    // panel, copies the review into the local variable, then unloads the panel, which lets
    // AfficherBulle return.
    PiloterModale([&message](QWidget* modale) {
        if (auto* aide = habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>();
            aide && aide == modale) {
            message = Revoir(aide);
            habillage_ui::RegistreFenetres::Decharger(aide);
        }
    });
    // The help panel was opened above as one of the menus. It is unloaded and really destroyed
    // first, so that the message opens a new panel, as a modal window.
    habillage_ui::RegistreFenetres::Decharger<habillage_ui::FrmAide>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    habillage_ui::AfficherBulle(barre.get(), QStringLiteral("Erreur"), QStringLiteral("deux"), QString(),
                                fondation::Messages::Style::Erreur);
    QVERIFY(message.sansNom.isEmpty());
    // This also proves that the callback ran: an empty review would pass the check on nameless
    // controls but holds no "FERMER".
    QVERIFY(message.noms.contains(QStringLiteral("FERMER")));

    jauge.Terminer();
    fondation_ui::AfficherLogo(0);
}

// Every registered window, a later one included: each list, tree and table is named, and no
// drop-down list by its current item.
void AccessibiliteTest::ListesNommeesParLeurLibelleDansChaqueFenetre() {
    // The installation is prepared once for the whole loop, before the first window is loaded,
    // since ChargerFenetrePreparee relies on the same trial program.
    PreparerInstallationFenetres(*programme);
    const QStringList noms = habillage_ui::RegistreFenetres::Noms();
    // Guards the loop: with an empty registry it would run no turn and the test would pass without
    // having looked at a window.
    QVERIFY(noms.contains(QStringLiteral("FrmInserTab")));
    for (const QString& nom : noms) {
        // The bar is the one built by init and owned by the test, so it must not be unloaded in
        // the loop like the others.
        if (nom == QStringLiteral("frmBarre")) continue;
        QWidget* fenetre = ChargerFenetrePreparee(nom, *programme);
        // A name for which no window is given back is passed over and is no failure.
        if (!fenetre) continue;
        fenetre->show();
        const Revue revue = Revoir(fenetre);
        QVERIFY2(revue.sansNom.isEmpty(),
                 qPrintable(nom + QStringLiteral(" : rôles sans nom ") + revue.sansNom.join(u',')));
        QVERIFY2(revue.nommesParLeurElement.isEmpty(),
                 qPrintable(nom + QStringLiteral(" : listes nommées par leur élément ") +
                            revue.nommesParLeurElement.join(u',')));
        // One window at a time: each is unloaded and its deletion delivered before the next is
        // loaded, so that no window is reviewed beside the remains of another.
        habillage_ui::RegistreFenetres::Decharger(nom);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void AccessibiliteTest::BoutonHabillePresseParSonAction() {
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice/");
    ProgressionEnregistree recherche;
    programme_ui::FrmChoixEditeur choix(programme->messages, programme->questions, recherche,
                                        programme->installation.Racine() + QStringLiteral("disque"));
    choix.show();
    QVERIFY(QTest::qWaitForWindowExposed(&choix));
    // The spy is attached to the skinned button itself, so the test sees that the accessible press
    // ends in the same Click signal that the dialog listens to, and exactly once.
    QSignalSpy clics(Controle<habillage_ui::comSkin>(&choix, QStringLiteral("Annuler")),
                     &habillage_ui::comSkin::Click);
    // "Annuler" asks first: the answer "Non" keeps the window.
    programme->questions.reponses.enqueue(fondation::Reponse::Non);
    Presser(TrouverAccessible(&choix, QStringLiteral("Annuler"), QAccessible::Button));
    QCOMPARE(clics.size(), 1);
    QCOMPARE(programme->questions.posees.size(), 1);
    QVERIFY(choix.isVisible());

    // The skin's close button, painted in the title band, closes the window as its cross does,
    // once the user has said yes.
    QAccessibleInterface* fermer = TrouverAccessible(&choix, QStringLiteral("Fermer"), QAccessible::Button);
    QVERIFY(fermer);
    // A title button is painted, not a widget. A non-empty extent shows that the skin has given it
    // a place, and the dialog itself must be its accessible parent, not some inner widget.
    QVERIFY(!fermer->rect().isEmpty());
    QCOMPARE(fermer->parent()->object(), &choix);
    programme->questions.reponses.enqueue(fondation::Reponse::Oui);
    Presser(fermer);
    // The count covers the whole test: one question from "Annuler" and one from "Fermer" make 2.
    QCOMPARE(programme->questions.posees.size(), 2);
    QVERIFY(!choix.isVisible());
}

void AccessibiliteTest::EtiquettesEtImagesPresseesCommeLaSouris() {
    // A tab of the tool bar rolls its menu down.
    Presser(TrouverAccessible(barre.get(), QStringLiteral("INSERTION"), QAccessible::Button));
    // The press is checked twice: the bar has asked for the opening of this menu, and the menu is
    // loaded and visible.
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Ouverture(u"frmInsertion"));
    auto* insertion = qobject_cast<habillage_ui::FenetreMenu*>(
        habillage_ui::RegistreFenetres::Trouver(QStringLiteral("frmInsertion")));
    QVERIFY(insertion && insertion->isVisible());
    // A menu item is one button, its caption; its picture, which the mouse clicks as well, is a
    // plain picture to assistive tools.
    QAccessibleInterface* annuler =
        TrouverAccessible(insertion, QStringLiteral("ANNULER"), QAccessible::Button);
    QVERIFY(annuler && annuler->state().focusable);
    // The picture bears the same name as the button, so the role alone tells the two apart in this
    // search and the one above.
    QAccessibleInterface* image =
        TrouverAccessible(insertion, QStringLiteral("ANNULER"), QAccessible::Graphic);
    QVERIFY(image);
    // The picture stays tied to its button on the program's side, yet it offers no action to
    // assistive tools, or the item would be announced twice as something to press.
    QCOMPARE(fondation_ui::BoutonDeLImage(qobject_cast<QWidget*>(image->object())), annuler->object());
    QVERIFY(!image->actionInterface() || image->actionInterface()->actionNames().isEmpty());
    Presser(annuler);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"frmInsertion"));
    // The logo is double-clicked: the about box opens.
    FermetureModale<programme_ui::FrmAPropos> aPropos(
        [](programme_ui::FrmAPropos* boite) { boite->FermerAPropos(); });
    Presser(TrouverAccessible(barre.get(), QStringLiteral("A propos de Quiltar"), QAccessible::Button));
    QVERIFY(aPropos.vue);
    QVERIFY(programme->messages.bulles.isEmpty());
}

// A caption laid out one label a word (a menu item, a tab of the tool bar) is framed whole by
// assistive tools: its extent covers every word, not the first only.
void AccessibiliteTest::LibelleEnPlusieursMotsCouvertEntier_data() {
    // Column names must match the variables of QFETCH in the test, which looks them up by name.
    // The rows cover two menus and the bar, the last being a window that is not a drop-down menu.
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("nom");
    QTest::newRow("élément du menu PROPRIETES")
        << QStringLiteral("Frmoptions") << QStringLiteral("EDITEUR DE TABLEAU");
    QTest::newRow("élément du menu DOCUMENT")
        << QStringLiteral("FrmDocument") << QStringLiteral("SAUVER SOUS ...");
    QTest::newRow("onglet de la barre") << QStringLiteral("frmBarre") << QStringLiteral("MISE A JOUR");
}

void AccessibiliteTest::LibelleEnPlusieursMotsCouvertEntier() {
    QFETCH(QString, fenetre);
    QFETCH(QString, nom);
    QWidget* f = habillage_ui::RegistreFenetres::Charger(fenetre);
    QVERIFY(f);
    // A menu needs its full height before it is shown, so that the item looked for is laid out.
    // The height comes from the table of menus, so a row that names a menu must use a name present
    // there. The bar is no FenetreMenu and keeps the size set by init.
    if (auto* menu = qobject_cast<habillage_ui::FenetreMenu*>(f))
        menu->DefinirHauteurTwips(habillage::MenuDeroulantNomme(fenetre)->hauteur);
    f->show();
    QAccessibleInterface* element = TrouverAccessible(f, nom, QAccessible::Button);
    QVERIFY2(element, qPrintable(nom));
    // Accessible extents are in screen coordinates, hence the mapping of each label's corner to
    // the screen before the two are compared.
    const QRect etendue = element->rect();
    int mots = 0;
    // Labels without text that carry the same name, such as pictures, are left out, as they are
    // not words of the caption.
    for (QLabel* partie : Controles<QLabel>(f, nom))
        if (!partie->text().isEmpty()) {
            ++mots;
            QVERIFY2(etendue.contains(QRect(partie->mapToGlobal(QPoint(0, 0)), partie->size())),
                     qPrintable(nom + QStringLiteral(" : ") + partie->text()));
        }
    // "SAUVER SOUS ..." splits into 3 parts, so 3 labels must have been found. Without this count
    // the test would pass if the search found no label, or missed one.
    QCOMPARE(mots, static_cast<int>(nom.split(u' ').size()));
}

// Where assistive tools find a skinned dialog and its title buttons, on an X server with a window
// manager (the desktop test places_sur_bureau; elsewhere nothing to check): at the window's place
// once it is mapped, never at the screen's corner, for each opening of the window.
void AccessibiliteTest::PlacesPourLesOutilsDAssistance() {
    // Other platforms, such as offscreen, have no window manager that places windows, so the
    // positions checked here would mean nothing.
    if (QGuiApplication::platformName() != u"xcb") QSKIP("sans serveur X");
    // Replaces nothing in the test's flow but must come before the first dialog is loaded, as the
    // title buttons checked below come from the skin.
    programme->installation.AjouterHabillage();
    // Three openings, plain, renaming, then plain again, so that a place remembered from an
    // earlier opening or another layout would show up.
    for (bool renommer : {false, true, false}) {
        documents_ui::OuvertureChgExtDoc ouverture;
        ouverture.dossier = QDir::homePath();
        ouverture.fichier = QStringLiteral("etude.rtf");
        ouverture.questions = &programme->questions;
        ouverture.renommer = renommer;
        auto* f = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmChgExtDoc>(std::move(ouverture));
        QVERIFY(f);
        f->show();
        // One minute, here and below. It is an upper limit, and a window that is ready sooner does
        // not wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(f, 60000));
        // The window manager's notices of the mapping come meanwhile; on a loaded machine the
        // last may come late, and the window's size with it.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f);
        // True once the accessible extent starts where the window does, away from the screen's
        // corner, with every painted title button inside it. Painted buttons are recognised by an
        // object that is not a widget, and those with an empty extent, hence not shown, are passed
        // over.
        const auto enPlace = [&] {
            const QRect cadre = face->rect();
            if (cadre.topLeft() != f->geometry().topLeft() || cadre.topLeft() == QPoint(0, 0)) return false;
            for (int i = 0; i < face->childCount(); ++i)
                if (QAccessibleInterface* e = face->child(i);
                    e && e->role() == QAccessible::Button && !e->object()->isWidgetType() &&
                    !e->rect().isEmpty() && !cadre.contains(e->rect()))
                    return false;
            return true;
        };
        // What the test saw last, should the window never stand in its place.
        const auto vu = [&] {
            const QRect cadre = face->rect();
            const QRect place = f->geometry();
            return QStringLiteral("outils d'assistance : %1,%2 %3x%4 ; fenêtre : %5,%6 %7x%8")
                .arg(cadre.x())
                .arg(cadre.y())
                .arg(cadre.width())
                .arg(cadre.height())
                .arg(place.x())
                .arg(place.y())
                .arg(place.width())
                .arg(place.height());
        };
        // Tries the condition again while events are handled, since the window manager's moves
        // arrive as events. The checks that follow look at the settled state one by one and so
        // name what is wrong.
        QTRY_VERIFY2_WITH_TIMEOUT(enPlace(), qPrintable(vu()), 60000);
        const QRect fenetre = face->rect();
        QCOMPARE(fenetre.topLeft(), f->geometry().topLeft());
        QVERIFY2(fenetre.topLeft() != QPoint(0, 0), qPrintable(f->windowTitle()));
        int boutons = 0;
        for (int i = 0; i < face->childCount(); ++i)
            if (QAccessibleInterface* e = face->child(i); e && e->role() == QAccessible::Button &&
                                                          !e->object()->isWidgetType() &&
                                                          !e->rect().isEmpty()) {
                ++boutons;
                QVERIFY2(fenetre.contains(e->rect()), qPrintable(e->text(QAccessible::Name)));
            }
        // enPlace is also true for a window with no painted button at all, so at least one must
        // have been counted.
        QVERIFY(boutons > 0);
        // Unloaded and destroyed at the end of each turn, so that the next Charger creates a new
        // window instead of returning this one. The accessible interface is not used after this
        // point.
        habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmChgExtDoc>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A plain dialog, which the window manager frames.
    for (int fois = 0; fois < 2; ++fois) {
        auto* f = habillage_ui::RegistreFenetres::Charger<programme_ui::FrmDemarrage>();
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f, 60000));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f);
        QTRY_VERIFY_WITH_TIMEOUT(face->rect().topLeft() != QPoint(0, 0), 60000);
        QCOMPARE(face->rect().topLeft(), f->geometry().topLeft());
        habillage_ui::RegistreFenetres::Decharger<programme_ui::FrmDemarrage>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void AccessibiliteTest::AideDesFenetresParLeursMessages() {
    // Each window's help goes through the messages it was handed, as every other message does.
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
    fondation::Fondation().Options.PopupDemarrageMasque = 1;
    ProgressionEnregistree recherche;
    programme_ui::FrmChoixEditeur choix(programme->messages, programme->questions, recherche,
                                        programme->installation.Racine() + QStringLiteral("disque"));
    documents_ui::FrmTrfMdl transfert(programme->messages, {}, &programme->questions);
    documents_ui::FrmExplor explorateur(programme->messages);
    documents_ui::OuvertureExplor ouvertureExplor;
    ouvertureExplor.chemin = QDir::homePath();
    ouvertureExplor.questions = &programme->questions;
    // Dialogs that need an opening record get it before the loop shows them, as in normal use.
    explorateur.Preparer(ouvertureExplor);
    documents_ui::FrmChgExtDoc conversion(programme->messages);
    documents_ui::OuvertureChgExtDoc ouvertureConversion;
    ouvertureConversion.dossier = QDir::homePath();
    ouvertureConversion.fichier = QStringLiteral("etude.rtf");
    ouvertureConversion.questions = &programme->questions;
    conversion.Preparer(ouvertureConversion);
    generateur_ui::FrmCreerDoc creation(programme->messages, &programme->questions);
    programme_ui::FrmMotDePasse motDePasse(programme->messages);
    // A mixed array: most windows are locals of this function, and the last two belong to the
    // registry. The loop verifies each pointer, since Charger may give back none.
    QWidget* fenetres[] = {&choix,
                           &transfert,
                           &explorateur,
                           &conversion,
                           &creation,
                           &motDePasse,
                           habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrExport>(),
                           habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrDoc>()};
    for (QWidget* fenetre : fenetres) {
        QVERIFY(fenetre);
        fenetre->show();
        QAccessibleInterface* aide = nullptr;
        ParcourirAccessibles(
            QAccessible::queryAccessibleInterface(fenetre), [&aide](QAccessibleInterface* element) {
                // Takes the first element of the walk that is named "Aide" and can act, whatever
                // its role. A label with the same name but no action is passed over.
                if (!aide && element->actionInterface() && element->text(QAccessible::Name) == u"Aide")
                    aide = element;
            });
        // Count taken before the press, because the recorded messages add up over the windows.
        // With 3 recorded so far, the button adds index 3 and F1 index 4, which gives a size of 5.
        const qsizetype avant = programme->messages.bulles.size();
        Presser(aide);
        QCOMPARE(programme->messages.bulles.size(), avant + 1);
        QVERIFY2(!programme->messages.bulles.last().ligne1.isEmpty(), qPrintable(fenetre->objectName()));
        // A Tab stop, and F1 from wherever the focus is does the same.
        QVERIFY(aide->state().focusable);
        // The key goes to the widget that has the focus within the window, or to the window itself
        // if none has, so that F1 must travel up from a control as it does for a user.
        QWidget* focus = fenetre->focusWidget() ? fenetre->focusWidget() : fenetre;
        QTest::keyClick(focus, Qt::Key_F1);
        QCOMPARE(programme->messages.bulles.size(), avant + 2);
        // Compares the message of F1 with that of the button: bulles[avant] is the first one added
        // in this turn.
        QCOMPARE(programme->messages.bulles.last().ligne1, programme->messages.bulles[avant].ligne1);
        fenetre->hide();
    }
    // The help panel was never loaded, which shows that no window went round its messages to open
    // the panel directly.
    QVERIFY(habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>() == nullptr);
}

// Escape presses the cancel button of windows whose buttons are Qt's own: the open-document
// window in its modes, and the table parameters, whose only way out, its close, confirms.
void AccessibiliteTest::EchapDansLesFenetresABoutonsOrdinaires() {
    for (const documents_ui::ModeOuvrDoc mode :
         {documents_ui::ModeOuvrDoc::Document, documents_ui::ModeOuvrDoc::Dossier,
          documents_ui::ModeOuvrDoc::DossierMaj}) {
        // Watched by a guarded pointer because the window deletes itself after closing: the
        // pointer turns null then, and the test never deletes the window.
        QPointer<documents_ui::FrmOuvrDoc> fenetre =
            new documents_ui::FrmOuvrDoc(programme->messages, &programme->questions);
        documents_ui::OuvertureOuvrDoc ouverture;
        ouverture.mode = mode;
        fenetre->Preparer(ouverture);
        fenetre->show();
        fenetre->activateWindow();
        // Keyboard focus exists only in an active window, so the focus widget is read after the
        // activation has taken effect.
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : fenetre.data();
        const qsizetype questions = programme->questions.posees.size();
        // In this mode two answers are used up: "Non" by the first Escape, which must leave the
        // window open, and "Oui" by the Escape after this block. The other modes close on a single
        // Escape.
        if (mode == documents_ui::ModeOuvrDoc::DossierMaj) {
            // "Annuler" asks first; "Non" keeps the window.
            programme->questions.reponses.enqueue(fondation::Reponse::Non);
            QTest::keyClick(focus, Qt::Key_Escape);
            QCOMPARE(programme->questions.posees.size(), questions + 1);
            QVERIFY(fenetre->isVisible());
            programme->questions.reponses.enqueue(fondation::Reponse::Oui);
        }
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY2(!fenetre || !fenetre->isVisible(), qPrintable(fenetre->windowTitle()));
        // Closing merely schedules the deletion. It is delivered here so that the check below can
        // see the window gone, and so that the next mode starts without it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!fenetre);
    }
    modeles_tableaux_ui::FrmParamTab parametres(programme->messages);
    parametres.show();
    parametres.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&parametres));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!parametres.isVisible());
    // Escape would normally reject a QDialog. The accepted result shows that it went through the
    // window's own close instead.
    QCOMPARE(parametres.result(), int(QDialog::Accepted));
}

// In the border and value dialogs, Tab reaches each group of options once, at its checked option,
// and Shift+Tab comes back to it.
void AccessibiliteTest::TabSurLOptionCocheeDesDialoguesDuTableau() {
    modeles_tableaux_ui::FrmDefCell bordures(
        programme->messages, {QStringLiteral("1"), QStringLiteral("1;2;1;1;8"), {}, {}, {}, {}});
    insertion_ui::FrmInserVal* valeur = habillage_ui::RegistreFenetres::Charger<insertion_ui::FrmInserVal>();
    QVERIFY(valeur);
    // An initialiser list needs one common type, hence the casts of the two window classes to
    // QWidget.
    for (QWidget* fenetre : {static_cast<QWidget*>(&bordures), static_cast<QWidget*>(valeur)}) {
        fenetre->show();
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        QList<QWidget*> arrets;
        // Presses Tab and notes each widget that receives the focus, in order, until one comes
        // round again. So arrets holds one full turn without repeats; 200 is merely a bound for a
        // chain that would never close.
        for (int i = 0; i < 200; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || arrets.contains(focus)) break;
            arrets << focus;
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // Only groups with a checked and visible option are examined: Tab has no checked stop to
        // reach in a group without a choice or on a hidden part of the dialog.
        QList<QButtonGroup*> groupes;
        for (QButtonGroup* groupe : fenetre->findChildren<QButtonGroup*>())
            if (groupe->checkedButton() && groupe->checkedButton()->isVisible()) groupes << groupe;
        // Keeps the loop below from passing without having checked a single group.
        QVERIFY(!groupes.isEmpty());
        for (QButtonGroup* groupe : groupes) {
            QAbstractButton* cochee = groupe->checkedButton();
            const QString nom = fenetre->windowTitle() + QStringLiteral(" : ") + cochee->text();
            QVERIFY2(arrets.contains(cochee), qPrintable(nom));
            // The other options of the group must not be stops at all; the user goes to them with
            // the arrow keys once inside the group.
            for (QAbstractButton* option : groupe->buttons())
                QVERIFY2(option == cochee || !arrets.contains(option),
                         qPrintable(nom + u" / "_s + option->text()));
            // Back from the stop after it.
            QWidget* suivant = arrets.value((arrets.indexOf(cochee) + 1) % arrets.size());
            // Focus is given with the reason Tab would carry, then Shift+Tab is pressed. The focus
            // must land on the checked option and not on the last one of the group.
            suivant->setFocus(Qt::TabFocusReason);
            QTest::keyClick(suivant, Qt::Key_Tab, Qt::ShiftModifier);
            QVERIFY2(QApplication::focusWidget() == cochee, qPrintable(nom));
        }
        fenetre->hide();
    }
}

// The test class is declared in this source rather than in a header, so the code moc generates for
// its Q_OBJECT is included after it.
QTEST_MAIN(AccessibiliteTest)
#include "AccessibiliteTest.moc"
