/*
 * Checks the document creation window from the outside: the tests set its controls, click its
 * buttons and read its captions, messages and files. A `Poste` prepares a test's installation and
 * writes its folders and options into the shared `fondation::Fondation()` state. Model files have
 * to exist before `Fenetre()` is called, since a new window lists them at once. From there a test
 * either asks `PreparerCreation()` for the model and result paths, or clicks "Créer doc." and
 * reads the file written. What the window says or asks ends up in the `Poste`'s recorded messages
 * and scripted questions.
 */
#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/AvisFondation.h"
#include "generator/ui/ArbreDossiers.h"
#include "generator/ui/FrmCreerDoc.h"
#include "generator/ui/FrmGenerer.h"
#include "shell/Demarrage.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/CommandesBarreEssai.h"
#include "support/Fixtures.h"
#include "support/FocusSuccessifs.h"
#include "support/Interactions.h"
#include "support/LibellesVoisins.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// An installation with its program's folders, a current case and the window's messages.
struct Poste {
    // The window receives a reference to `messages` and a pointer to `questions`, so a `Poste` has
    // to outlive the windows made from it. The tests declare it first, which destroys it last.
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    // The current case's folder, with its final slash: tests append a file name directly to it. It
    // stays empty when the `Poste` is built without a case.
    QString dossierCas;

    // The program's folders are set first because `RepModlDocs` is read from the shared state two
    // lines below. With `avecCas` false no case is written or selected, which is the state where
    // the window has to refuse a creation.
    explicit Poste(bool avecCas = true) {
        programme::InitialiserDossiers(installation.DossierProgramme());
        // The options are shared by the whole process and some tests set an editor. Without this
        // reset, a test's format list and editor caption would depend on the test run before it.
        fondation::Fondation().Options.CheminEditeur.clear();
        QDir().mkpath(fondation::Fondation().Dossiers.RepModlDocs);
        if (avecCas) {
            fondation::EnregistrementDossier identite;
            // Six differs from the 5 that the window proposes for a PDE page and from the 3 typed
            // by `CreationDUnePageDuPde`, so the number found in a result tells where it came
            // from.
            identite.NbAnEtude = 6;
            dossierCas = installation.EcrireDossier(QStringLiteral("FERME.ZQV"), identite);
            installation.Selectionner(dossierCas);
        }
    }
    QString Modeles() const { return fondation::Fondation().Dossiers.RepModlDocs; }
    QString Pde() const { return fondation::Fondation().Dossiers.RepQuiltar + QStringLiteral("PDE/"); }
    // Each call gives a new, hidden window. It lists the models as it is built, so a file written
    // afterwards is not in the list until the folder is read again.
    std::unique_ptr<generateur_ui::FrmCreerDoc> Fenetre() {
        return std::make_unique<generateur_ui::FrmCreerDoc>(messages, &questions);
    }
};

// The window's controls, found by the names a screen reader reads.
QComboBox* Pages(QWidget* f) {
    // The same caption also names the group box around this list, so the control's type is what
    // tells the two apart.
    return Controle<QComboBox>(f, u"Choix de tout ou partie de l'EPI Cerfa"_s);
}
QLineEdit* NomResultat(QWidget* f) {
    return Controle<QLineEdit>(f, u"Nom ( sans extension ) :"_s);
}
QComboBox* Formats(QWidget* f) {
    return Controle<QComboBox>(f, u"Format document texte :"_s);
}
QTreeWidget* Modeles(QWidget* f) {
    return Controle<QTreeWidget>(f, u"Choix d'un modèle du répertoire source :"_s);
}
generateur_ui::ArbreDossiers* DossierModeles(QWidget* f) {
    return Controle<generateur_ui::ArbreDossiers>(f, u"Choix d'un répertoire source :"_s);
}
generateur_ui::ArbreDossiers* DossierResultat(QWidget* f) {
    return Controle<generateur_ui::ArbreDossiers>(f, u"Choix d'un répertoire destination :"_s);
}
// The bottom panel's progress bar.
QFrame* Barre(QWidget* f) {
    return Controle<QFrame>(f, u"Progression de la création"_s);
}
// The bottom panel's caption when it reads `texte`: the one over the copy that lights it from
// behind.
QLabel* Legende(QWidget* f, const QString& texte) {
    return Controle<QLabel>(Barre(f)->parentWidget(), texte, 1);
}
// The model chosen, in the model frame or in the PDE frame.
QLabel* ModeleChoisi(QWidget* f) {
    // Both frames hold a caption "Modèle choisi :", so the search starts from one group box.
    // Started from the whole window, it could not tell the two apart.
    return LibelleVoisin(Controle<QGroupBox>(f, u"Choix d'un modèle de document"_s), u"Modèle choisi :"_s);
}
QLabel* ModelePdeChoisi(QWidget* f) {
    return LibelleVoisin(Controle<QGroupBox>(f, u"Choix de tout ou partie de l'EPI Cerfa"_s),
                         u"Modèle choisi :"_s);
}
// Opens the window on the PDE frame, the other opening settings keeping their defaults. It shares
// its name with `Poste::Pde()`, which gives the folder of the PDE models.
generateur_ui::OuvertureCreerDoc Pde() {
    generateur_ui::OuvertureCreerDoc ouverture;
    ouverture.pde = true;
    return ouverture;
}

// The names come in the order the rows are shown, which the sorting checks rely on. Tests that
// don't care about the order sort the copy first.
QStringList Noms(const QTreeWidget* liste) {
    QStringList noms;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        noms << liste->topLevelItem(i)->text(0);
    return noms;
}

// Gives a file a known modification date. A failed check here is recorded but leaves only this
// helper: the calling test goes on.
void DaterFichier(const QString& chemin, const QDateTime& date) {
    QFile fichier(chemin);
    // `setFileTime` needs an open file. `ReadWrite` keeps the content, where `WriteOnly` alone
    // would empty the file and change the size that the list shows.
    QVERIFY(fichier.open(QIODevice::ReadWrite));
    QVERIFY(fichier.setFileTime(date, QFileDevice::FileModificationTime));
}

// The tree's current row lies in sight, its names scrolled to their left edge.
bool LigneEnVueDepuisLaGauche(const generateur_ui::ArbreDossiers* arbre) {
    // Without a current row the rectangle is invalid and the answer is false, so the function can
    // be polled while the tree still loads. `bottom()` is the last pixel inside the row: one 20
    // pixels high that starts at 80 ends at 99 and just fits a view of 100.
    const QRect ligne = arbre->visualRect(arbre->currentIndex());
    return ligne.isValid() && ligne.top() >= 0 && ligne.bottom() < arbre->viewport()->height() &&
           arbre->horizontalScrollBar()->value() == arbre->horizontalScrollBar()->minimum();
}

// Takes the first row whose name matches exactly, capitals included: "a.qvt" does not find
// "A.QVT". The result is null when there is none.
QTreeWidgetItem* Ligne(QTreeWidget* liste, const QString& nom) {
    const QList<QTreeWidgetItem*> trouves = liste->findItems(nom, Qt::MatchExactly);
    return trouves.isEmpty() ? nullptr : trouves.first();
}

} // namespace

// Each private slot is one test, run in the order declared here and not in that of the definitions
// below. There is no shared setup slot, so every test that needs an installation builds its own
// `Poste`.
class FenetreCreerDocTest : public QObject {
    Q_OBJECT
private slots:
    void ListeDesModeles();
    void ModelesDUnDossierVideOuIllisible();
    void ArbresOuvertsSurLeDebutDesNoms();
    void DossierIllisibleRefuseDansLesArbres();
    void FormatsEtConseilRtf();
    void ConseilRtfUneFoisParChoixSansPerdreLeClic();
    void CheminsDeCreation();
    void CreationRefuseeSansRien();
    void CreerDocLanceUneVraieCreation();
    void ResultatQuiEstLeModeleRefuse();
    void ModeleAuNomBordeDeBlancs();
    void CreationDUnePageDuPde();
    void FermeeParSesSeulsBoutons();
    void MenuGenererOuvreLaFenetre();
    void TextesEntiersEtNomsAccessibles();
    void DossiersParcourusSansAnnoncerLesModeles();
};

void FenetreCreerDocTest::ListeDesModeles() {
    Poste poste;
    const QString modeles = poste.Modeles();
    // The size checks the unit: 2500 / 1000 gives "2,5 ko", while a division by 1024 would give
    // about 2.44 and show "2,4".
    poste.installation.EcrireFichier(modeles + QStringLiteral("A.QVT"), QByteArray(2500, 'a'));
    poste.installation.EcrireFichier(modeles + QStringLiteral("b.qvt"), "{\\rtf1 b}");
    poste.installation.EcrireFichier(modeles + QStringLiteral("Rapport annuel.qvt"), "{\\rtf1 r}");
    // This name and the next must stay out of the list. The first contains ".qvt" without ending
    // in it, and the second has the extension of a result. "A.QVT" and "b.qvt" show that the
    // extension counts in capitals as well as in small letters.
    poste.installation.EcrireFichier(modeles + QStringLiteral("c.qvt.bak"), "x");
    poste.installation.EcrireFichier(modeles + QStringLiteral("d.rtf"), "x");
    // Set after the file is written, since writing would date it again, and before the window
    // reads it. Day 5 and month 3 differ, so "05/03/24" also proves that the day comes first.
    DaterFichier(modeles + QStringLiteral("A.QVT"), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    auto fenetre = poste.Fenetre();
    QCOMPARE(DossierModeles(fenetre.get())->Chemin(), QDir::cleanPath(modeles));
    // The tree opens on that folder once the file system has been read.
    fenetre->show();
    QTRY_COMPARE(
        DossierModeles(fenetre.get())->currentIndex().data(QFileSystemModel::FilePathRole).toString(),
        QDir::cleanPath(modeles));
    // Its row is in sight, and the names show from their left edge.
    QTRY_VERIFY(LigneEnVueDepuisLaGauche(DossierModeles(fenetre.get())));

    // `sort()` compares character codes and puts capitals before small letters, hence "b.qvt"
    // after "Rapport annuel.qvt". This checks which files are listed, not the order the window
    // gives them.
    QStringList noms = Noms(Modeles(fenetre.get()));
    noms.sort();
    QCOMPARE(noms, (QStringList{QStringLiteral("A.QVT"), QStringLiteral("Rapport annuel.qvt"),
                                QStringLiteral("b.qvt")}));
    QTreeWidgetItem* a = Ligne(Modeles(fenetre.get()), QStringLiteral("A.QVT"));
    QVERIFY(a);
    QCOMPARE(a->text(1), QStringLiteral("2,5 ko"));
    QCOMPARE(a->text(2), QStringLiteral("05/03/24"));
    QCOMPARE(Modeles(fenetre.get())->headerItem()->text(0), QStringLiteral("Nom du modèle :"));

    // The first row is chosen at once, and the result takes its name.
    QCOMPARE(Modeles(fenetre.get())->selectedItems().size(), 1);
    // The first name is read from the list because the opening order is not what is tested here.
    // `chopped(4)` takes off the extension in either case, so "A.QVT" gives "A" and the result
    // "A.rtf".
    const QString premier = Modeles(fenetre.get())->topLevelItem(0)->text(0);
    QCOMPARE(ModeleChoisi(fenetre.get())->text(), premier);
    QCOMPARE(NomResultat(fenetre.get())->text(), premier.chopped(4));
    QCOMPARE(LibelleVoisin(fenetre.get(), u"Document créé :"_s)->text(),
             premier.chopped(4) + QStringLiteral(".rtf"));

    // Clicking another model shows it.
    Modeles(fenetre.get())
        ->setCurrentItem(Ligne(Modeles(fenetre.get()), QStringLiteral("Rapport annuel.qvt")));
    QCOMPARE(ModeleChoisi(fenetre.get())->text(), QStringLiteral("Rapport annuel.qvt"));
    QCOMPARE(NomResultat(fenetre.get())->text(), QStringLiteral("Rapport annuel"));
    QCOMPARE(LibelleVoisin(fenetre.get(), u"Document créé :"_s)->text(),
             QStringLiteral("Rapport annuel.rtf"));

    // A column header switches the order between ascending and descending.
    emit Modeles(fenetre.get())->header()->sectionClicked(0);
    const QStringList croissant = Noms(Modeles(fenetre.get()));
    QCOMPARE(croissant.first(), QStringLiteral("A.QVT"));
    emit Modeles(fenetre.get())->header()->sectionClicked(0);
    // Turned around, the descending list has to equal the ascending one, which checks the place of
    // all three names without stating how capitals are sorted.
    QStringList decroissant = Noms(Modeles(fenetre.get()));
    std::reverse(decroissant.begin(), decroissant.end());
    QCOMPARE(decroissant, croissant);
    // The chosen model stays chosen.
    QCOMPARE(ModeleChoisi(fenetre.get())->text(), QStringLiteral("Rapport annuel.qvt"));
    QVERIFY(poste.messages.bulles.isEmpty());
}

// `QFileSystemModel` reads folders in the background, so rows are still added and sorted after a
// path is set. The checks on the current row therefore poll, and both trees of the window go
// through the same steps.
void FenetreCreerDocTest::ArbresOuvertsSurLeDebutDesNoms() {
    Poste poste;
    // Deeper and longer than the tree is wide.
    const QString profond = poste.installation.Racine() +
                            QStringLiteral("un/deux/trois/quatre/cinq/six/Un dossier au nom plus long que "
                                           "l'arbre n'est large");
    QVERIFY(QDir().mkpath(profond));
    auto fenetre = poste.Fenetre();
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    for (generateur_ui::ArbreDossiers* arbre :
         {DossierModeles(fenetre.get()), DossierResultat(fenetre.get())}) {
        arbre->DefinirChemin(profond);
        QTRY_COMPARE(arbre->currentIndex().data(QFileSystemModel::FilePathRole).toString(), profond);
        // Once the folders on the way are read and sorted, the row is in sight and every name
        // shows from its start ("Kalvo", not "alvo")...
        QTest::qWait(50);
        // The wait just before lets late rows arrive. Polled at once, this could succeed on an
        // early layout which the next rows would then push out of sight.
        QTRY_VERIFY(LigneEnVueDepuisLaGauche(arbre));
        // ...and the tree never scrolls sideways: the deep long name ends in "…", whole in its
        // tool tip, a short one has none.
        QCOMPARE(arbre->horizontalScrollBar()->maximum(), 0);
        // The row needs more width than it is given: this confirms that the name really is cut,
        // without which the tool tip check below would prove little.
        QVERIFY(arbre->sizeHintForIndex(arbre->currentIndex()).width() >
                arbre->visualRect(arbre->currentIndex()).width());
        QCOMPARE(BulleElement(arbre, arbre->currentIndex()),
                 QStringLiteral("Un dossier au nom plus long que l'arbre n'est large"));
        QCOMPARE(BulleElement(arbre, arbre->currentIndex().parent()), QString());
        // Shown again, and moved along by the keyboard, it stays so.
        arbre->hide();
        // With a maximum of 0 this moves nothing. A tree that had got a scrolling range back would
        // be pushed to its right edge here, and the check after `show()` would catch it.
        arbre->horizontalScrollBar()->setValue(arbre->horizontalScrollBar()->maximum());
        arbre->show();
        QTRY_VERIFY(LigneEnVueDepuisLaGauche(arbre));
        arbre->setFocus();
        QTest::keyClick(arbre, Qt::Key_Up);
        QVERIFY(LigneEnVueDepuisLaGauche(arbre));
    }
}

// Neither change of folder is followed by a wait: `DefinirChemin` must have updated the list, the
// chosen model and the result name by the time it returns, even in a window that was never shown.
void FenetreCreerDocTest::ModelesDUnDossierVideOuIllisible() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
    const QString vide = poste.installation.Racine() + QStringLiteral("Vide");
    QVERIFY(QDir().mkpath(vide));
    auto fenetre = poste.Fenetre();
    QCOMPARE(ModeleChoisi(fenetre.get())->text(), QStringLiteral("Etude.qvt"));

    // A folder without models: nothing chosen, no result name.
    DossierModeles(fenetre.get())->DefinirChemin(vide);
    QCOMPARE(Modeles(fenetre.get())->topLevelItemCount(), 0);
    QCOMPARE(ModeleChoisi(fenetre.get())->text(), QStringLiteral("< Aucune sélection >"));
    QCOMPARE(NomResultat(fenetre.get())->text(), QString());
    QCOMPARE(LibelleVoisin(fenetre.get(), u"Document créé :"_s)->text(), QStringLiteral(".rtf"));
    QVERIFY(poste.messages.bulles.isEmpty());

    // A folder that is gone: said, and the list stays empty.
    const QString absent = poste.installation.Racine() + QStringLiteral("Absent");
    DossierModeles(fenetre.get())->DefinirChemin(absent);
    QCOMPARE(Modeles(fenetre.get())->topLevelItemCount(), 0);
    QCOMPARE(ModeleChoisi(fenetre.get())->text(), QStringLiteral("< Aucune sélection >"));
    // The empty folder before left no message, so this single one belongs to the missing folder.
    // An empty folder is an ordinary state, a missing one is an error.
    QCOMPARE(poste.messages.bulles.size(), 1);
    QCOMPARE(poste.messages.bulles[0].ligne1, QStringLiteral("Dossier indisponible."));
    QCOMPARE(poste.messages.bulles[0].ligne2, QStringLiteral("Le dossier ") + absent +
                                                  QStringLiteral(" n'existe pas ou ne peut pas être lu."));
    QVERIFY(poste.messages.bulles[0].style == fondation::Messages::Style::Erreur);
}

void FenetreCreerDocTest::DossierIllisibleRefuseDansLesArbres() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
    const QString ferme = poste.installation.Racine() + QStringLiteral("Ferme");
    QVERIFY(QDir().mkpath(ferme));
    // An empty set of permissions: the folder still exists and its parent still lists it, but it
    // can't be opened. This is a different case from a missing folder.
    QVERIFY(QFile::setPermissions(ferme, QFileDevice::Permissions()));
    {
        // The block ends the life of the window, then of this object, before the folder gets its
        // permissions back below.
        const DroitsOrdinaires droits;
        auto fenetre = poste.Fenetre();
        // Kept from before the refusals, to prove at the end that the result path did not move.
        const QString cas = DossierResultat(fenetre.get())->Chemin();
        for (generateur_ui::ArbreDossiers* arbre :
             {DossierModeles(fenetre.get()), DossierResultat(fenetre.get())}) {
            // Both trees report to the same recorder, so it is emptied for each: the count of 1
            // below then concerns this tree alone.
            poste.messages.bulles.clear();
            const QString avant = arbre->Chemin();
            // The user picks it in the tree: refused, and the tree stays on its folder.
            auto* modele = qobject_cast<QFileSystemModel*>(arbre->model());
            QVERIFY(modele);
            QVERIFY(modele->index(ferme).isValid());
            // Checks the test's own condition. For an account that can read the folder in spite of
            // its permissions, the test stops here instead of failing on a refusal that had no
            // reason to come.
            QVERIFY(!generateur_ui::DossierLisible(ferme));
            arbre->setCurrentIndex(modele->index(ferme));
            QCOMPARE(poste.messages.bulles.size(), 1);
            // A folder picked in the tree has its own wording: `DefinirChemin` on a missing folder
            // says "Dossier indisponible." and starts its second line with "Le dossier".
            QCOMPARE(poste.messages.bulles[0].ligne1, QStringLiteral("Dossier non disponible."));
            QCOMPARE(poste.messages.bulles[0].ligne2,
                     ferme + QStringLiteral(" n'existe pas ou ne peut pas être lu."));
            QVERIFY(poste.messages.bulles[0].style == fondation::Messages::Style::Erreur);
            QCOMPARE(arbre->Chemin(), avant);
            // Both the path kept by the tree and the row highlighted have to be the old ones. If
            // only the first held, the user would see one folder chosen and the window would use
            // another.
            QCOMPARE(arbre->currentIndex().data(QFileSystemModel::FilePathRole).toString(), avant);
        }
        // The models and the result folder are those of before.
        QCOMPARE(ModeleChoisi(fenetre.get())->text(), QStringLiteral("Etude.qvt"));
        QCOMPARE(fenetre->PreparerCreation()->resultat, cas + QStringLiteral("/Etude.rtf"));
        // A readable folder picked in the tree is taken.
        auto* modele = qobject_cast<QFileSystemModel*>(DossierResultat(fenetre.get())->model());
        // The refusals must not leave the tree stuck, so a good folder is picked in the same way.
        // The model is asked with the clean path, while the result and the tool tip show the
        // folder with its final slash.
        DossierResultat(fenetre.get())
            ->setCurrentIndex(modele->index(QDir::cleanPath(poste.installation.Racine())));
        QCOMPARE(fenetre->PreparerCreation()->resultat,
                 poste.installation.Racine() + QStringLiteral("Etude.rtf"));
        QCOMPARE(LibelleVoisin(fenetre.get(), u"Générer le document texte dans le répertoire :"_s)->toolTip(),
                 poste.installation.Racine());
    }
    // The owner's rights come back so that the folder can be opened again when the installation is
    // cleared away.
    QFile::setPermissions(ferme, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void FenetreCreerDocTest::FormatsEtConseilRtf() {
    // The index is the row of the format list. Values outside 0 to 2 give an empty extension,
    // including the -1 that a combo box reports when nothing is chosen.
    QCOMPARE(generateur_ui::FrmCreerDoc::ExtensionFormat(0), QStringLiteral(".rtf"));
    QCOMPARE(generateur_ui::FrmCreerDoc::ExtensionFormat(1), QStringLiteral(".doc"));
    QCOMPARE(generateur_ui::FrmCreerDoc::ExtensionFormat(2), QStringLiteral(".lwp"));
    QCOMPARE(generateur_ui::FrmCreerDoc::ExtensionFormat(3), QString());
    QCOMPARE(generateur_ui::FrmCreerDoc::ExtensionFormat(-1), QString());

    // Editor path, number of formats, name shown. The name follows from the program in the path,
    // and the third format is there only for "wordpro.exe". Without an editor the two common
    // formats remain.
    const struct {
        QString editeur;
        int formats;
        QString nom;
    } cas[] = {
        {QString(), 2, QStringLiteral("< aucune sélection >")},
        {QStringLiteral("/usr/bin/soffice"), 2, QStringLiteral("Sun OpenOffice")},
        {QStringLiteral("C:/Program Files/Word/winword.exe"), 2, QStringLiteral("Microsoft Word")},
        {QStringLiteral("/opt/lotus/wordpro.exe"), 3, QStringLiteral("Lotus Word Pro")},
    };
    for (const auto& c : cas) {
        Poste poste;
        poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
        // Set between the two constructions on purpose: building a `Poste` clears the editor, and
        // the window reads it when it is built.
        fondation::Fondation().Options.CheminEditeur = c.editeur;
        auto fenetre = poste.Fenetre();
        QCOMPARE(Formats(fenetre.get())->count(), c.formats);
        QCOMPARE(Formats(fenetre.get())->currentIndex(), 0);
        QCOMPARE(LibelleVoisin(fenetre.get(), u"Le document créé sera ouvert par défaut dans :"_s)->text(),
                 c.nom);
        if (c.formats == 3)
            QCOMPARE(Formats(fenetre.get())->itemText(2), QStringLiteral("Lotus Word Pro (.lwp)"));

        // ".doc" chosen: the name shows it and the advice is given, each time; ".rtf" says nothing.
        Formats(fenetre.get())->setCurrentIndex(1);
        emit Formats(fenetre.get())->activated(1);
        QCOMPARE(LibelleVoisin(fenetre.get(), u"Document créé :"_s)->text(), QStringLiteral("Etude.doc"));
        QCOMPARE(poste.messages.bulles.size(), 1);
        emit Formats(fenetre.get())->activated(1);
        QCOMPARE(poste.messages.bulles.size(), 2);
        Formats(fenetre.get())->setCurrentIndex(0);
        emit Formats(fenetre.get())->activated(0);
        QCOMPARE(LibelleVoisin(fenetre.get(), u"Document créé :"_s)->text(), QStringLiteral("Etude.rtf"));
        QCOMPARE(poste.messages.bulles.size(), 2);
        // The name typed shows with the format, trimmed.
        NomResultat(fenetre.get())->setText(QStringLiteral(" Bilan 2025 "));
        QCOMPARE(LibelleVoisin(fenetre.get(), u"Document créé :"_s)->text(),
                 QStringLiteral("Bilan 2025.rtf"));
    }
}

// The advice can come from two events, a choice in the list and the list losing the focus. This
// test checks that one choice does not trigger both, and that the advice does not swallow the
// click that takes the focus away.
void FenetreCreerDocTest::ConseilRtfUneFoisParChoixSansPerdreLeClic() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"),
                                     "{\\rtf1 #zqv(nbAnEtude)#}");
    auto fenetre = poste.Fenetre();
    fenetre->show();
    fenetre->activateWindow();
    // Qt gives the keyboard focus only inside the active window. Without this wait, the focus
    // checks and key presses below could run too early.
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    QComboBox* formats = Formats(fenetre.get());
    formats->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(formats->hasFocus());

    // ".doc" chosen from the list, as the user does: the advice, once.
    QTest::keyClick(formats, Qt::Key_Down);
    QCOMPARE(formats->currentIndex(), 1);
    QCOMPARE(poste.messages.bulles.size(), 1);
    QCOMPARE(poste.messages.bulles[0].ligne1, QStringLiteral("Préférer le format RTF à tout autre format !"));

    // One click on "Créer doc." leaves the list: no second advice, and the run starts.
    auto* creer = Controle<habillage_ui::comSkin>(fenetre.get(), u"Créer doc."_s);
    // A real mouse click, with press and release, is needed here: the press moves the focus off
    // the list, and that is the moment a second advice could get in the way.
    QTest::mouseClick(creer, Qt::LeftButton, {}, creer->rect().center());
    QVERIFY(!fenetre->isVisible());
    // The bottom panel showed the run.
    QVERIFY(Barre(fenetre.get())->isVisibleTo(fenetre.get()));
    QCOMPARE(poste.messages.bulles[0].ligne1, QStringLiteral("Préférer le format RTF à tout autre format !"));
    // Starts at 1 because message 0 is the expected advice. The run may add messages of its own,
    // so their number is left open and only another advice is refused.
    for (qsizetype i = 1; i < poste.messages.bulles.size(); ++i)
        QVERIFY2(!poste.messages.bulles[i].ligne1.startsWith(QStringLiteral("Préférer le format RTF")),
                 qPrintable(poste.messages.bulles[i].ligne1));

    // A format the list shows without a choice made there is advised when the list is left, after
    // the click that left it: the click still acts.
    auto autre = poste.Fenetre();
    autre->show();
    autre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(autre.get()));
    // Changed by the program, so no `activated` is sent and the advice is still owed when the list
    // gets the focus. The messages are cleared afterwards to drop those of the first window.
    Formats(autre.get())->setCurrentIndex(1);
    Formats(autre.get())->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(Formats(autre.get())->hasFocus());
    poste.messages.bulles.clear();
    QLineEdit* nom = NomResultat(autre.get());
    QTest::mouseClick(nom, Qt::LeftButton, {}, nom->rect().center());
    QVERIFY(nom->hasFocus());
    // Polled because the advice comes after the click has been handled. The line above checks at
    // once that the field already has the focus, which fixes the order: click first, message
    // second.
    QTRY_COMPARE(poste.messages.bulles.size(), 1);
    QCOMPARE(poste.messages.bulles[0].ligne1, QStringLiteral("Préférer le format RTF à tout autre format !"));
    // Leaving it again says nothing more.
    Formats(autre.get())->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Formats(autre.get()), Qt::Key_Tab);
    QCOMPARE(poste.messages.bulles.size(), 1);
}

void FenetreCreerDocTest::CheminsDeCreation() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
    for (const char* nom : {"PDECerfa.qvt", "PDECerfasoc.qvt", "PDE6.qvt", "PDE7.qvt"})
        poste.installation.EcrireFichier(poste.Pde() + QString::fromLatin1(nom), "{\\rtf1 p}");
    // The tree gives its folder without a final slash while `dossierCas` has one. Expected results
    // below are built from this form, with the slash added.
    const QString cas = QDir::cleanPath(poste.dossierCas);

    // A model of the list, into the case folder.
    {
        auto fenetre = poste.Fenetre();
        QCOMPARE(LibelleVoisin(fenetre.get(), u"Document basé sur le dossier Kalvo suivant :"_s)->toolTip(),
                 poste.dossierCas);
        QCOMPARE(DossierResultat(fenetre.get())->Chemin(), cas);
        // A long path is cut in its middle, whole in its tooltip.
        QCOMPARE(LibelleVoisin(fenetre.get(), u"Générer le document texte dans le répertoire :"_s)->toolTip(),
                 cas + u'/');
        QVERIFY(LibelleVoisin(fenetre.get(), u"Générer le document texte dans le répertoire :"_s)
                    ->text()
                    .endsWith(QStringLiteral("FERME.ZQV/")));
        // Gives the paths a creation would use, which lets the test check them without running
        // one. The result is tested before use because it can be empty.
        const auto chemins = fenetre->PreparerCreation();
        QVERIFY(chemins);
        QCOMPARE(chemins->modele, poste.Modeles() + QStringLiteral("Etude.qvt"));
        QCOMPARE(chemins->resultat, cas + QStringLiteral("/Etude.rtf"));
        // Another result folder, as the case chooser sets it.
        fenetre->DefinirDossierResultat(poste.installation.Racine());
        QCOMPARE(fenetre->PreparerCreation()->resultat,
                 poste.installation.Racine() + QStringLiteral("Etude.rtf"));
        QVERIFY(poste.questions.posees.isEmpty());
    }

    // The PDE: the whole form of an individual farm asks whether the company sheets go in.
    auto fenetre = poste.Fenetre();
    // Blanks the page list and the name first, so that the values found later can only come from
    // `Preparer`.
    Pages(fenetre.get())->setCurrentIndex(-1);
    NomResultat(fenetre.get())->clear();
    // Filled twice (a window kept loaded): the sixteen pages once, the whole form chosen.
    fenetre->Preparer(Pde());
    // Page 9 is chosen between the two calls to show that the second one goes back to row 0 and
    // does not add its rows again: 16 stay 16 and do not become 32. Row 0 is the whole form and
    // rows 1 to 15 are the pages, so a row's index is its page number.
    Pages(fenetre.get())->setCurrentIndex(9);
    fenetre->Preparer(Pde());
    QCOMPARE(Pages(fenetre.get())->count(), 16);
    QCOMPARE(Pages(fenetre.get())->currentText(),
             QStringLiteral("Toutes les pages dans un même document Word"));
    QCOMPARE(Pages(fenetre.get())->itemText(1),
             QStringLiteral("1: Le candidat et le projet, MO, Surface, ... "));
    QCOMPARE(Pages(fenetre.get())->itemText(15), QStringLiteral("15: Fiche société : comptes associés"));
    QVERIFY(!Controle<QGroupBox>(fenetre.get(), u"Choix de tout ou partie de l'EPI Cerfa"_s)->isHidden());
    QVERIFY(Controle<QGroupBox>(fenetre.get(), u"Choix d'un modèle de document"_s)->isHidden());
    QCOMPARE(NomResultat(fenetre.get())->text(), QStringLiteral("PDECerfa"));
    QCOMPARE(ModelePdeChoisi(fenetre.get())->text(), QStringLiteral("PDECerfa.qvt"));
    // Answers are used in order, one per call of `PreparerCreation`: yes gives "PDECerfasoc.qvt",
    // then no gives "PDECerfa.qvt". The question comes back at each call, as the count of 2 shows,
    // so the first answer is not remembered.
    poste.questions.reponses << fondation::Reponse::Oui << fondation::Reponse::Non;
    // The window names the model the answer chose.
    QCOMPARE(fenetre->PreparerCreation()->modele, poste.Pde() + QStringLiteral("PDECerfasoc.qvt"));
    QCOMPARE(ModelePdeChoisi(fenetre.get())->text(), QStringLiteral("PDECerfasoc.qvt"));
    QCOMPARE(fenetre->PreparerCreation()->modele, poste.Pde() + QStringLiteral("PDECerfa.qvt"));
    QCOMPARE(ModelePdeChoisi(fenetre.get())->text(), QStringLiteral("PDECerfa.qvt"));
    QCOMPARE(poste.questions.posees.size(), 2);
    QCOMPARE(
        poste.questions.posees[0],
        QStringLiteral("S'agissant d'une exploitation individuelle, souhaitez-vous quand même afficher les "
                       "tableaux vides des Fiches Société en pages 14 et 15 ?"));
    // The result's name does not follow the choice between the two models. It is "PDECerfa" here
    // and stays so for a company, whose model is "PDECerfasoc.qvt".
    QCOMPARE(fenetre->PreparerCreation()->resultat, cas + QStringLiteral("/PDECerfa.rtf"));
    poste.questions.posees.clear();
    // A company gets them without a question, and the window names that model as soon as the
    // company becomes the current case.
    fondation::Fondation().InfoDossier.TypeSoc = 1;
    fondation_ui::AvisFondation::Instance().SignalerDossierCourantChange();
    QCOMPARE(ModelePdeChoisi(fenetre.get())->text(), QStringLiteral("PDECerfasoc.qvt"));
    QCOMPARE(NomResultat(fenetre.get())->text(), QStringLiteral("PDECerfa"));
    QCOMPARE(fenetre->PreparerCreation()->modele, poste.Pde() + QStringLiteral("PDECerfasoc.qvt"));
    QVERIFY(poste.questions.posees.isEmpty());
    // Pages 6 and 7 share their title, not their model.
    QCOMPARE(Pages(fenetre.get())->itemText(6).mid(1), Pages(fenetre.get())->itemText(7).mid(1));
    Pages(fenetre.get())->setCurrentIndex(6);
    QCOMPARE(fenetre->PreparerCreation()->modele, poste.Pde() + QStringLiteral("PDE6.qvt"));
    // One page, in the program's folder.
    Pages(fenetre.get())->setCurrentIndex(7);
    QCOMPARE(NomResultat(fenetre.get())->text(), QStringLiteral("PDE7"));
    QCOMPARE(ModelePdeChoisi(fenetre.get())->text(), QStringLiteral("PDE7.qvt"));
    // Here the format is set without `activated`, and the path still ends in ".doc": the extension
    // is read from the list when the paths are prepared, not kept from the last choice.
    Formats(fenetre.get())->setCurrentIndex(1);
    const auto page = fenetre->PreparerCreation();
    QVERIFY(page);
    QCOMPARE(page->modele, poste.Pde() + QStringLiteral("PDE7.qvt"));
    QVERIFY(page->modele.startsWith(fondation::Fondation().Dossiers.RepQuiltar));
    QCOMPARE(page->resultat, cas + QStringLiteral("/PDE7.doc"));
    QVERIFY(poste.questions.posees.isEmpty());
}

void FenetreCreerDocTest::CreationRefuseeSansRien() {
    // Clicks "Créer doc." in a window that must refuse, then checks the message and the untouched
    // state. The messages are emptied after `show()`, so the one counted comes from the click. A
    // failed check leaves only this function, and the calling test goes on.
    const auto refusee = [](Poste& poste, generateur_ui::FrmCreerDoc& fenetre, const QString& ligne1) {
        fenetre.show();
        poste.messages.bulles.clear();
        fondation_ui::CliquerControle(Controle<habillage_ui::comSkin>(&fenetre, u"Créer doc."_s));
        QCOMPARE(poste.messages.bulles.size(), 1);
        QCOMPARE(poste.messages.bulles[0].ligne1, ligne1);
        QCOMPARE(poste.messages.bulles[0].ligne3, QStringLiteral("Traitement en cours annulé."));
        QVERIFY(poste.messages.bulles[0].style == fondation::Messages::Style::Erreur);
        // No run: the window stays, its progress untouched, nothing written.
        QVERIFY(fenetre.isVisible());
        // A run changes this caption to "Création terminée !" and shows the bar, so the original
        // caption with a hidden bar means that no run began.
        QVERIFY(Legende(&fenetre, u"Progression de la création :"_s));
        QVERIFY(Barre(&fenetre)->isHidden());
    };
    {
        // No case.
        Poste poste(false);
        poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
        auto fenetre = poste.Fenetre();
        QCOMPARE(LibelleVoisin(fenetre.get(), u"Document basé sur le dossier Kalvo suivant :"_s)->text(),
                 QStringLiteral("Chemin inconnu"));
        refusee(poste, *fenetre, QStringLiteral("Aucun dossier d'étude Kalvo n'est lié !"));
        QCOMPARE(poste.messages.bulles[0].ligne2,
                 QStringLiteral("Vous devez d'abord sélectionner un dossier !"));
    }
    Poste poste;
    const QString cas = poste.dossierCas;
    {
        // No model in the folder.
        auto fenetre = poste.Fenetre();
        // The blocks depend on their order: no model has been written to this installation yet.
        // Moved below the next ones, this block would find "Etude.qvt" and a different refusal.
        refusee(poste, *fenetre, QStringLiteral("Aucun modèle de document n'est choisi !"));
    }
    {
        // The chosen model went away after it was listed.
        poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
        auto fenetre = poste.Fenetre();
        QVERIFY(QFile::remove(poste.Modeles() + QStringLiteral("Etude.qvt")));
        refusee(poste, *fenetre, QStringLiteral("Le modèle de document est introuvable !"));
        QCOMPARE(poste.messages.bulles[0].ligne2,
                 QStringLiteral("Le modèle ") + poste.Modeles() + QStringLiteral("Etude.qvt n'existe pas."));
    }
    {
        // No result name.
        poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
        // The model was written again just above because the previous block deleted it. Without
        // it, the refusal would be about the model and not about the name.
        auto fenetre = poste.Fenetre();
        // Blanks alone count as no name. Trimmed, the name is empty and the document would be
        // called ".rtf".
        NomResultat(fenetre.get())->setText(QStringLiteral("   "));
        refusee(poste, *fenetre, QStringLiteral("Aucun nom n'est donné au document à créer !"));
    }
    // A name is that of a file in the folder the window shows: one that would reach another folder,
    // or hold a pasted line break, is refused and nothing is written anywhere.
    QVERIFY(QDir(cas).mkdir(QStringLiteral("sous")));
    for (const QString& nom :
         {u"../ailleurs"_s, u"sous/x"_s, u"/"_s, u"a\\b"_s, u"deux\nlignes"_s, u"tab\tx"_s}) {
        auto fenetre = poste.Fenetre();
        NomResultat(fenetre.get())->setText(nom);
        // Confirms that the field kept the line break or tab as given. If it had dropped the
        // character, the name would be valid and the refusal would test nothing.
        QCOMPARE(NomResultat(fenetre.get())->text(), nom);
        refusee(poste, *fenetre, QStringLiteral("Nom de document incorrect !"));
        QVERIFY2(
            poste.messages.bulles[0].ligne2.startsWith(QStringLiteral("Le nom du document à créer ne peut "
                                                                      "contenir ni ")),
            qPrintable(poste.messages.bulles[0].ligne2));
    }
    // The folders the names aimed at are looked into directly: "sous" for "sous/x", and the case's
    // parent for "../ailleurs".
    QCOMPARE(QDir(cas + QStringLiteral("sous")).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(cas + QStringLiteral("..")).entryList(QDir::Files).filter(QStringLiteral(".rtf")),
             QStringList());
    {
        // The whole form, whose model is not installed.
        auto fenetre = poste.Fenetre();
        // No PDE model was written to this installation, yet the window names one: the name comes
        // from the page chosen and the file is looked for only at creation. The farm is an
        // individual one, so an answer is prepared for the question on the company sheets.
        fenetre->Preparer(Pde());
        QCOMPARE(NomResultat(fenetre.get())->text(), QStringLiteral("PDECerfa"));
        QCOMPARE(ModelePdeChoisi(fenetre.get())->text(), QStringLiteral("PDECerfa.qvt"));
        poste.questions.reponses << fondation::Reponse::Non;
        refusee(poste, *fenetre, QStringLiteral("Le modèle de document est introuvable !"));
    }
    QCOMPARE(QDir(cas).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".rtf")), QStringList());
}

void FenetreCreerDocTest::CreerDocLanceUneVraieCreation() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"),
                                     "{\\rtf1 debut #zqv(saut2page)# #zqv(nbAnEtude)# fin}");
    auto fenetre = poste.Fenetre();
    NomResultat(fenetre.get())->setText(QStringLiteral("Etude finale"));
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    fondation_ui::CliquerControle(Controle<QLabel>(fenetre.get(), u"Créer doc."_s));

    // The case keeps its study years outside the PDE.
    const QString resultat = poste.dossierCas + QStringLiteral("Etude finale.rtf");
    // Each field between # signs is replaced by its value on a line of its own. "debut " is
    // followed by CRLF, \page, CRLF, then the blank between the two fields, then CRLF, 6, CRLF and
    // " fin}". A last CRLF ends the file.
    QCOMPARE(LireFichier(resultat), QByteArray("{\\rtf1 debut \r\n\\page\r\n \r\n6\r\n fin}\r\n"));
    // The bottom panel showed the run, and the window closed.
    QVERIFY(!fenetre->isVisible());
    QLabel* terminee = Legende(fenetre.get(), u"            Création terminée !"_s);
    QVERIFY(LibelleVoisin(terminee)->text().isEmpty());
    // `isVisible()` would be false for everything inside a hidden window. `isVisibleTo` tells
    // whether the bar would show if the window did.
    QVERIFY(Barre(fenetre.get())->isVisibleTo(fenetre.get()));
    // The full bar is 2970 twips wide; at 15 twips a pixel that makes 198 pixels, with no
    // remainder. The left edge does not divide evenly (3460 / 15 is about 230.67), so it goes
    // through the program's own conversion.
    QCOMPARE(Barre(fenetre.get())->width(), 2970 / 15);
    QCOMPARE(Barre(fenetre.get())->x(), fondation::TwipsVersPixels(3460));
    // No busy cursor may be left over: an override cursor applies to the whole application and
    // would stay after the window is gone.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(poste.questions.posees.isEmpty());

    // Again: the existing result is replaced only when the user says so.
    auto encore = poste.Fenetre();
    // The same name as before leads to the file just written, which is what brings up the
    // question. The first run asked nothing because its result did not exist.
    NomResultat(encore.get())->setText(QStringLiteral("Etude finale"));
    encore->show();
    poste.questions.reponses << fondation::Reponse::Non;
    fondation_ui::CliquerControle(Controle<habillage_ui::comSkin>(encore.get(), u"Créer doc."_s));
    QCOMPARE(poste.questions.posees.size(), 1);
    QCOMPARE(poste.questions.posees[0],
             QStringLiteral("Le document demandé existe déjà !\rVoulez-vous le remplacer ?"));
    QVERIFY(LireFichier(resultat).contains("\\page"));
}

// A model's file name may start with a blank: the run reads the file listed, not the row's text
// cut of its blanks.
void FenetreCreerDocTest::ModeleAuNomBordeDeBlancs() {
    Poste poste;
    // Were the blank cut off, the path would name "Etude.qvt", which does not exist here, and no
    // result would be written. The result gets a name of its own below, so that only the model's
    // path is tested.
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral(" Etude.qvt"),
                                     "{\\rtf1 debut #zqv(saut2page)# fin}");
    auto fenetre = poste.Fenetre();
    NomResultat(fenetre.get())->setText(QStringLiteral("Etude finale"));
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    fondation_ui::CliquerControle(Controle<habillage_ui::comSkin>(fenetre.get(), u"Créer doc."_s));
    QCOMPARE(LireFichier(poste.dossierCas + QStringLiteral("Etude finale.rtf")),
             QByteArray("{\\rtf1 debut \r\n\\page\r\n fin}\r\n"));
}

// The result's name leads to the model itself (a link in the case folder): the run refuses before
// it asks or writes anything, and the model stays whole.
void FenetreCreerDocTest::ResultatQuiEstLeModeleRefuse() {
    Poste poste;
    const QString modele = poste.Modeles() + QStringLiteral("Etude.qvt");
    const QByteArray contenu = "{\\rtf1 debut #zqv(saut2page)# fin}";
    poste.installation.EcrireFichier(modele, contenu);
    const QString resultat = poste.dossierCas + QStringLiteral("Etude.rtf");
    // Creates `resultat` as a link to the model. The two paths differ as text, so comparing them
    // would not reveal that they are one file, and writing through the link would overwrite the
    // model.
    QVERIFY(QFile::link(modele, resultat));
    auto fenetre = poste.Fenetre();
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    fondation_ui::CliquerControle(Controle<habillage_ui::comSkin>(fenetre.get(), u"Créer doc."_s));
    // The result's name already exists, which usually brings the question about replacing it. No
    // question here shows that the check on the model comes first.
    QVERIFY(poste.questions.posees.isEmpty());
    QCOMPARE(poste.messages.bulles.size(), 1);
    QCOMPARE(poste.messages.bulles[0].ligne2,
             QStringLiteral("Le document à créer \"%1\" est le modèle de document lui-même : il n'a pas été "
                            "créé.")
                 .arg(resultat));
    QVERIFY(poste.messages.bulles[0].style == fondation::Messages::Style::Erreur);
    QCOMPARE(LireFichier(modele), contenu);
    QVERIFY(QFileInfo(resultat).isSymLink());
    // The folder holds the model and nothing else, so the refused run left no working file beside
    // it.
    QCOMPARE(QDir(poste.Modeles()).entryList(QDir::Files), QStringList{QStringLiteral("Etude.qvt")});
}

void FenetreCreerDocTest::CreationDUnePageDuPde() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Pde() + QStringLiteral("PDE3.qvt"), "{\\rtf1 #zqv(nbAnEtude)#}");
    auto fenetre = poste.Fenetre();
    fenetre->Preparer(Pde());
    Pages(fenetre.get())->setCurrentIndex(3);
    // Three different numbers keep the sources apart: the window proposes 5, the case has 6 and
    // the user types 3. Finding 3 in the result proves that the typed value was used.
    QCOMPARE(Controle<QLineEdit>(fenetre.get(), u"Nb Année PDE"_s)->text(), QStringLiteral("5"));
    Controle<QLineEdit>(fenetre.get(), u"Nb Année PDE"_s)->setText(QStringLiteral("3"));
    fenetre->show();
    fondation_ui::CliquerControle(Controle<habillage_ui::comSkin>(fenetre.get(), u"Créer doc."_s));
    // The study years typed, for this run only.
    QCOMPARE(LireFichier(poste.dossierCas + QStringLiteral("PDE3.rtf")),
             QByteArray("{\\rtf1 \r\n3\r\n}\r\n"));
    // The typed value must not leak into the shared case data, where later creations would pick it
    // up.
    QCOMPARE(fondation::Fondation().InfoDossier.NbAnEtude, 6);
}

void FenetreCreerDocTest::FermeeParSesSeulsBoutons() {
    Poste poste;
    auto fenetre = poste.Fenetre();
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    // Alt+F4 and the window menu's close: refused.
    QVERIFY(!fenetre->close());
    QVERIFY(fenetre->isVisible());
    // Escape does what its cancel button does.
    QTest::keyClick(fenetre.get(), Qt::Key_Escape);
    QVERIFY(!fenetre->isVisible());
    // Cancelling hides the window without destroying it, so the same object is shown again for
    // each way out: Escape, the label and the button.
    fenetre->show();
    fondation_ui::CliquerControle(Controle<QLabel>(fenetre.get(), u"Annuler"_s));
    QVERIFY(!fenetre->isVisible());
    fenetre->show();
    // "Annuler" names two controls, a label and a skin button, each with its own connection. The
    // button's signal is sent directly here, after the label was clicked above.
    emit Controle<habillage_ui::comSkin>(fenetre.get(), u"Annuler"_s)->Click();
    QVERIFY(!fenetre->isVisible());
}

void FenetreCreerDocTest::MenuGenererOuvreLaFenetre() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
    // The menu does not build the window itself: it gets it from this register, which calls the
    // function given here. The function holds a reference to `poste`, so it has to be taken out
    // before `poste` goes away, as the last line of the test does.
    habillage_ui::RegistreFenetres::Declarer<generateur_ui::FrmCreerDoc>(
        [&poste] { return new generateur_ui::FrmCreerDoc(poste.messages, &poste.questions); });
    generateur_ui::FrmGenerer menu;
    // Several labels of the menu share one accessible name, and the last argument chooses among
    // them by position: for "PDE Cerfa", 1 reads "PDE" and 2 reads "Cerfa".
    QCOMPARE(Controle<QLabel>(&menu, u"GENERER"_s, 1)->text(), QStringLiteral("GENERER"));
    QCOMPARE(Controle<QLabel>(&menu, u"PDE Cerfa"_s, 1)->text(), QStringLiteral("PDE"));
    QCOMPARE(Controle<QLabel>(&menu, u"PDE Cerfa"_s, 2)->text(), QStringLiteral("Cerfa"));
    QCOMPARE(Controle<QLabel>(&menu, u"ANNULER"_s, 1)->text(), QStringLiteral("ANNULER"));
    QCOMPARE(Controle<QLabel>(&menu, u"GENERER"_s, 1)->toolTip(),
             QStringLiteral("Créer un document RTF depuis un modèle QVT au choix"));

    for (const bool pde : {false, true}) {
        // The command is shared state and the previous turn left one in it. Without this, the
        // check that the menu still waits would fail on the second turn.
        habillage::OublierCommandeBarre();
        bool vue = false;
        // Prepared before the click because the window is modal: the click does not return until
        // it closes. The function may be called more than once for one window, hence `vue`, which
        // also proves afterwards that a window did open.
        PiloterModale([&](QWidget* modale) {
            auto* fenetre = qobject_cast<generateur_ui::FrmCreerDoc*>(modale);
            QVERIFY(fenetre);
            // Looked at once; a check that fails still lets the window close.
            if (!std::exchange(vue, true))
                [&] {
                    // The menu waits for the window; the PDE frame shows in forecast-study mode only.
                    QVERIFY(!habillage::CommandeBarreDemandee());
                    QCOMPARE(Controle<QGroupBox>(fenetre, u"Choix de tout ou partie de l'EPI Cerfa"_s)
                                 ->isVisible(),
                             pde);
                    QCOMPARE(Controle<QGroupBox>(fenetre, u"Choix d'un modèle de document"_s)->isVisible(),
                             !pde);
                    QCOMPARE(Pages(fenetre)->count(), pde ? 16 : 0);
                    if (pde) QCOMPARE(NomResultat(fenetre)->text(), QStringLiteral("PDECerfa"));
                    QVERIFY(fenetre->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                }();
            // Stands outside the inner function on purpose. A failed check returns from that
            // function only, so this line is still reached; without it the modal window would stay
            // open and the click below would never return.
            fenetre->Annuler();
        });
        fondation_ui::CliquerControle(pde ? Controle<QLabel>(&menu, u"PDE Cerfa"_s, 0)
                                          : Controle<QLabel>(&menu, u"GENERER"_s, 1));
        QVERIFY(vue);
        // The menu asks for its own closing only once the window is closed. The check made inside
        // the window saw no command yet.
        QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"FrmGenerer"));
        // Objects given to `deleteLater` wait for an event loop that this test does not return to.
        // Sending those events by hand destroys the window, so the register has to find none.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!habillage_ui::RegistreFenetres::Trouver<generateur_ui::FrmCreerDoc>());
    }
    habillage::OublierCommandeBarre();
    fondation_ui::CliquerControle(Controle<QLabel>(&menu, u"ANNULER"_s, 1));
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"FrmGenerer"));
    habillage::OublierCommandeBarre();
    // Puts an empty function in the register, so that no later test can call the one that refers
    // to this test's `poste`.
    habillage_ui::RegistreFenetres::Declarer<generateur_ui::FrmCreerDoc>({});
}

// Runs the same layout checks on both faces of the window, with the skin installed and an editor
// set before it is built, so that the captions measured are those a user would see.
void FenetreCreerDocTest::TextesEntiersEtNomsAccessibles() {
    Poste poste;
    poste.installation.AjouterHabillage();
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Compte rendu de visite.qvt"),
                                     "{\\rtf1 e}");
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
    for (const bool pde : {false, true}) {
        auto fenetre = poste.Fenetre();
        if (pde) {
            fenetre->Preparer(Pde());
        }
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        QVERIFY(fenetre->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The cut texts are joined and compared with an empty string, so a failure prints which
        // ones they are.
        QCOMPARE(TextesCoupes(fenetre.get()).join(u"|"), QString());
        // The close cross, taller than a button's inside, stands beside "Annuler", not across it;
        // the bullet lies inside "Créer doc.", over the blanks that open its caption.
        const QRect annuler = Controle<habillage_ui::comSkin>(fenetre.get(), u"Annuler"_s)->geometry();
        const QRect croix = Controle<QLabel>(fenetre.get(), u"Annuler"_s)->geometry();
        QVERIFY(!croix.intersects(annuler));
        QVERIFY(croix.top() >= annuler.top() && croix.bottom() <= annuler.bottom());
        QVERIFY(
            !croix.intersects(Controle<habillage_ui::comSkin>(fenetre.get(), u"Créer doc."_s)->geometry()));
        QVERIFY(Controle<habillage_ui::comSkin>(fenetre.get(), u"Créer doc."_s)
                    ->geometry()
                    .contains(Controle<QLabel>(fenetre.get(), u"Créer doc."_s)->geometry()));
        // Every page's title shows whole in the closed list, inside its frame.
        if (pde) {
            QVERIFY(Controle<QGroupBox>(fenetre.get(), u"Choix de tout ou partie de l'EPI Cerfa"_s)
                        ->contentsRect()
                        .contains(Pages(fenetre.get())->geometry()));
            for (int page = 0; page < Pages(fenetre.get())->count(); ++page) {
                Pages(fenetre.get())->setCurrentIndex(page);
                // Rebuilds what the style needs to place the parts of a closed list, then takes
                // the rectangle left for the text, without the arrow and the frame. Each title's
                // width is measured against it, since a combo box cuts a long text without a word.
                QStyleOptionComboBox option;
                option.initFrom(Pages(fenetre.get()));
                option.currentText = Pages(fenetre.get())->currentText();
                const QRect champ = Pages(fenetre.get())
                                        ->style()
                                        ->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, Pages(fenetre.get()));
                QVERIFY2(Pages(fenetre.get())->fontMetrics().horizontalAdvance(option.currentText) <=
                             champ.width(),
                         qPrintable(option.currentText));
            }
        }
        // Every control under the skin's title band and inside the window.
        for (QWidget* controle : fenetre->findChildren<QWidget*>()) {
            // `findChildren` goes down through all levels, but `geometry()` is relative to the
            // direct parent. Only the window's own children can be compared with its rectangle;
            // deeper ones would give wrong positions.
            if (!controle->isVisibleTo(fenetre.get()) || controle->parentWidget() != fenetre.get()) continue;
            QVERIFY2(fenetre->rect().contains(controle->geometry()), qPrintable(controle->objectName()));
        }
        // The controls a user acts on carry their French caption.
        const std::pair<QWidget*, QString> nommes[] = {
            {DossierModeles(fenetre.get()), QStringLiteral("Choix d'un répertoire source :")},
            {Modeles(fenetre.get()), QStringLiteral("Choix d'un modèle du répertoire source :")},
            {DossierResultat(fenetre.get()), QStringLiteral("Choix d'un répertoire destination :")},
            {NomResultat(fenetre.get()), QStringLiteral("Nom ( sans extension ) :")},
            {Formats(fenetre.get()), QStringLiteral("Format document texte :")},
            {Pages(fenetre.get()), QStringLiteral("Choix de tout ou partie de l'EPI Cerfa")},
            {Controle<QLineEdit>(fenetre.get(), u"Nb Année PDE"_s), QStringLiteral("Nb Année PDE")},
            {Controle<QPushButton>(fenetre.get(), u"dossier"_s), QStringLiteral("dossier")},
            {Controle<QLabel>(fenetre.get(), u"Créer doc."_s), QStringLiteral("Créer doc.")},
            {Controle<QLabel>(fenetre.get(), u"Annuler"_s), QStringLiteral("Annuler")},
        };
        for (const auto& [controle, nom] : nommes)
            QCOMPARE(controle->accessibleName(), nom);
        QVERIFY(fondation_ui::EstCliquable(Controle<QLabel>(fenetre.get(), u"Aide"_s)));
        QVERIFY(fondation_ui::EstCliquable(Controle<QLabel>(fenetre.get(), u"Créer doc."_s)));
        if (!pde) {
            // A model's name longer than its place: the chosen model and the document created
            // are cut in their middle, whole in their tool tips.
            const QString longNom = QStringLiteral("Compte rendu de la visite annuelle de l'exploitation");
            poste.installation.EcrireFichier(poste.Modeles() + longNom + QStringLiteral(".qvt"),
                                             "{\\rtf1 e}");
            // The file was written after the folder was listed. Going to another folder and back
            // makes the list read it again, which the new name needs before its row can be chosen.
            DossierModeles(fenetre.get())->DefinirChemin(poste.installation.Racine());
            DossierModeles(fenetre.get())->DefinirChemin(poste.Modeles());
            Modeles(fenetre.get())
                ->setCurrentItem(Ligne(Modeles(fenetre.get()), longNom + QStringLiteral(".qvt")));
            QCOMPARE(NomResultat(fenetre.get())->text(), longNom);
            QCOMPARE(TextesCoupes(fenetre.get()).join(u"|"), QString());
            QCOMPARE(ModeleChoisi(fenetre.get())->toolTip(), longNom + QStringLiteral(".qvt"));
            // The creation takes them whole.
            const auto chemins = fenetre->PreparerCreation();
            // The captions may be shortened to fit, but the paths must not be built from them. A
            // name cut in its middle would point to a model that does not exist.
            QVERIFY(chemins);
            QCOMPARE(chemins->modele,
                     QDir::cleanPath(poste.Modeles()) + u'/' + longNom + QStringLiteral(".qvt"));
            QVERIFY(chemins->resultat.endsWith(u'/' + longNom + QStringLiteral(".rtf")));
            QCOMPARE(LibelleVoisin(fenetre.get(), u"Document créé :"_s)->toolTip(),
                     longNom + QStringLiteral(".rtf"));
        }
        // Used in place of `close()`, which this window refuses.
        fenetre->Annuler();
    }
}

// Walking the source folders by the arrows lists each folder's models, the first one chosen: the
// keyboard stays on the tree, and assistive tools are told of its folders, never of a model of the
// list beside it.
void FenetreCreerDocTest::DossiersParcourusSansAnnoncerLesModeles() {
    Poste poste;
    const QString racine = poste.installation.Racine() + u"Modèles d'été/"_s;
    poste.installation.EcrireFichier(racine + u"Dossier A/Lettre à l'éleveur.qvt"_s, "{\\rtf1 a}");
    poste.installation.EcrireFichier(racine + u"Dossier B/Bilan annuel.qvt"_s, "{\\rtf1 b}");
    auto fenetre = poste.Fenetre();
    fenetre->show();
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    generateur_ui::ArbreDossiers* arbre = DossierModeles(fenetre.get());
    // Sets the starting folder before anything is recorded. "Dossier A" and "Dossier B" are
    // neighbours with one model each, so each step of the arrows has a single expected list.
    arbre->DefinirChemin(racine + u"Dossier A"_s);
    arbre->setFocus(Qt::TabFocusReason);
    // Once the tree has read the folder beside it.
    QTRY_COMPARE(arbre->indexBelow(arbre->currentIndex()).data().toString(), u"Dossier B"_s);
    QCOMPARE(Noms(Modeles(fenetre.get())), QStringList{u"Lettre à l'éleveur.qvt"_s});
    // Created only now, so that it follows the walk alone and not the focus given to the tree
    // while the test was being prepared.
    FocusSuccessifs annonces;
    QTest::keyClick(arbre, Qt::Key_Down);
    QTRY_COMPARE(Noms(Modeles(fenetre.get())), QStringList{u"Bilan annuel.qvt"_s});
    QTest::keyClick(arbre, Qt::Key_Up);
    QTRY_COMPARE(Noms(Modeles(fenetre.get())), QStringList{u"Lettre à l'éleveur.qvt"_s});
    // Lets events still queued by the last move be delivered before the focus is judged, so that a
    // late one is not missed.
    QCoreApplication::processEvents();
    QCOMPARE(ModeleChoisi(fenetre.get())->text(), u"Lettre à l'éleveur.qvt"_s);
    // The list chose a row in each folder, and that choice must not take the keyboard: the next
    // arrow press would then move among the models and not the folders.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(arbre));
    QCOMPARE(annonces.Fautes().join(u", "_s), QString());
}

// Creates the `QApplication` that the windows need, then runs the slots. The class is declared in
// a source file, so the code generated for `Q_OBJECT` has to be included below, after the class is
// known.
QTEST_MAIN(FenetreCreerDocTest)
#include "FenetreCreerDocTest.moc"
