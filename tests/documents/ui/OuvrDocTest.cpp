#include "documents/ui/ChoixDossiersFenetre.h"
#include "documents/ui/FrmOuvrDoc.h"
#include "foundation/Chemins.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/AvisFondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/Tableaux.h"
#include "generator/ui/ArbreDossiers.h"
#include "generator/ui/FrmCreerDoc.h"
#include "generator/ui/GenerationFenetres.h"
#include "kalvo/EcritureKalvo.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/BarreOnglets.h"
#include "support/Fixtures.h"
#include "support/FocusSuccessifs.h"
#include "support/Interactions.h"
#include "support/LibellesVoisins.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The create-document window as the chooser sees it.
class FausseCreation : public QWidget, public generateur_ui::FenetreCreationDocument {
public:
    QStringList journal;
    void AfficherDossierKalvo(const QString& chemin) override { journal << QStringLiteral("lbl:") + chemin; }
    void DefinirDossierResultat(const QString& dossier) override {
        journal << QStringLiteral("res:") + dossier;
    }
};

QStringList Lignes(const QTreeWidget* liste, int colonne = 0) {
    QStringList lignes;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        lignes << liste->topLevelItem(i)->text(colonne);
    return lignes;
}

QString Choisie(const QTreeWidget* liste) {
    const QList<QTreeWidgetItem*> choisies = liste->selectedItems();
    return choisies.isEmpty() ? QString() : choisies.first()->text(0);
}

void Choisir(QTreeWidget* liste, const QString& nom) {
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        if (liste->topLevelItem(i)->text(0) == nom) {
            liste->setCurrentItem(liste->topLevelItem(i));
            return;
        }
    QFAIL(qPrintable(nom));
}

QStringList Onglets(const QTabBar* onglets) {
    QStringList textes;
    for (int i = 0; i < onglets->count(); ++i)
        textes << onglets->tabText(i);
    return textes;
}

// The controls of the window, found by the names a screen reader tells.
QTreeWidget* Liste(QWidget* f) {
    return Controle<QTreeWidget>(f, QStringLiteral("Liste"));
}
generateur_ui::ArbreDossiers* Arbre(QWidget* f) {
    return Controle<generateur_ui::ArbreDossiers>(f, QStringLiteral("Arborescence"));
}
QTabBar* OngletsModeles(QWidget* f) {
    return BarreOnglets(f, QStringLiteral("Ouvrir un Document Résultat"));
}
QTabBar* OngletsDossiers(QWidget* f) {
    return BarreOnglets(f, QStringLiteral("Résumé"));
}
QPushButton* Bouton(QWidget* f, const QString& nom) {
    return Controle<QPushButton>(f, nom);
}
QCheckBox* CaseMemoriser(QWidget* f) {
    return Controle<QCheckBox>(f, QStringLiteral("Se souvenir du répertoire choisi"));
}
QCheckBox* CaseMemes(QWidget* f) {
    return Controle<QCheckBox>(
        f, QStringLiteral("Utiliser les mêmes dossiers pour les éventuels tableaux multi-dossiers suivants"));
}
QTableWidget* Grille(QWidget* f) {
    return Controle<QTableWidget>(f, QStringLiteral("Dossiers Kalvo à comparer"));
}
QComboBox* NbDossiers(QWidget* f) {
    return Controle<QComboBox>(f, QStringLiteral("Nombre de dossiers à comparer :"));
}
// The folder listed, as its tree shows it.
QString Dossier(QWidget* f) {
    return fondation::AjouterAntislash(Arbre(f)->Chemin());
}
// Browses to `dossier` in the tree, as a click there does.
void Parcourir(QWidget* f, const QString& dossier) {
    Arbre(f)->DefinirChemin(dossier);
}
// True when a label the window does not hide reads exactly `texte`.
bool Affiche(QWidget* f, const QString& texte) {
    for (const QLabel* libelle : f->findChildren<QLabel*>())
        if (!libelle->isHidden() && libelle->text() == texte) return true;
    return false;
}
// The text of the label the window does not hide that starts with `debut` (empty: none).
QString LibelleCommencant(QWidget* f, const QString& debut) {
    for (const QLabel* libelle : f->findChildren<QLabel*>())
        if (!libelle->isHidden() && libelle->text().startsWith(debut)) return libelle->text();
    return {};
}
// The same label's whole text, which its tool tip holds when it is cut.
QString LibelleEntierCommencant(QWidget* f, const QString& debut) {
    for (const QLabel* libelle : f->findChildren<QLabel*>())
        if (!libelle->isHidden() && libelle->text().startsWith(debut))
            return libelle->toolTip().isEmpty() ? libelle->text() : libelle->toolTip();
    return {};
}
// The count of the listed items, as the window shows it.
QString Compte(QWidget* f) {
    static const QRegularExpression nombre(QStringLiteral("^(\\d+|Aucun) (dossier|document)"));
    for (const QLabel* libelle : f->findChildren<QLabel*>())
        if (libelle->isVisibleTo(f) && nombre.match(libelle->text()).hasMatch()) return libelle->text();
    return {};
}
// The hint the status bar shows while the pointer is over `controle`.
void Survoler(QWidget* controle) {
    QEvent entree(QEvent::Enter);
    QCoreApplication::sendEvent(controle, &entree);
}
documents_ui::OuvertureOuvrDoc Ouverture(documents_ui::ModeOuvrDoc mode, const QString& documentMaj = {}) {
    documents_ui::OuvertureOuvrDoc ouverture;
    ouverture.mode = mode;
    ouverture.documentMaj = documentMaj;
    return ouverture;
}

void Vider() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `action` once on the open-document window once it is shown modal; a window the action
// leaves open is closed so that the test fails instead of waiting.
void QuandOuverte(std::function<void(documents_ui::FrmOuvrDoc&)> action) {
    PiloterModale([action](QWidget* modale) {
        QPointer<documents_ui::FrmOuvrDoc> fenetre = qobject_cast<documents_ui::FrmOuvrDoc*>(modale);
        if (!fenetre) return false;
        action(*fenetre);
        if (fenetre && fenetre->isVisible()) {
            qWarning("la fenêtre est restée ouverte");
            habillage_ui::RegistreFenetres::Decharger(fenetre);
        }
        return true;
    });
}

// What assistive tools were last told has the keyboard: the control, and the item inside it.
struct Annonce {
    QObject* controle = nullptr;
    int element = -1;
    QString nom;
};
Annonce& DerniereAnnonce() {
    static Annonce annonce;
    return annonce;
}
void NoterFocus(QAccessibleEvent* evenement) {
    if (evenement->type() != QAccessible::Focus) return;
    QAccessibleInterface* face = evenement->accessibleInterface();
    DerniereAnnonce() = {evenement->object(), evenement->child(),
                         face ? face->text(QAccessible::Name) : QString()};
}

void Horodater(const QString& chemin, const QDateTime& date) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(date, QFileDevice::FileModificationTime));
}

} // namespace

class OuvrDocTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ListesDesModelesEtDesDocuments();
    void DossierDesModelesMemorise();
    void DossiersKalvoEtChoixDuDossierCourant();
    void MiseAJourContreLeDossierChoisi();
    void Suppressions();
    void SuppressionRefuseeSignalee();
    void OngletsEtGrilleDeComparaison();
    void MemesDossiersPourLesTableauxSuivants();
    void TextesEntiersDansLesDeuxDispositions();
    void BarreDEtatEntiere();
    void ComparaisonAuClavier();
    void ChoixMetLeClavierSurLArborescence();
    void DemonstrationSansDossierCourant();
    void ArborescenceParcourueSansAnnoncerLaListe();
    void DossierProfondEnVue();

private:
    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    // "dossier" under Kalvo's folder, as Kalvo may spell it.
    QString Dossiers() const { return installation->Racine() + QStringLiteral("dossier/"); }
    documents_ui::FrmOuvrDoc* Charger() {
        return habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrDoc>();
    }
};

void OuvrDocTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    programme::InitialiserDossiers(installation->DossierProgramme());
    fondation::Fondation().Options = {};
    fondation::Fondation().RepDossier = {};
    fondation::Fondation().NomDossier = {};
    messages = {};
    questions.reponses.clear();
    questions.posees.clear();
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmOuvrDoc>(
        [this] { return new documents_ui::FrmOuvrDoc(messages, &questions); });
}

void OuvrDocTest::cleanup() {
    habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmOuvrDoc>();
    habillage_ui::RegistreFenetres::Decharger(QStringLiteral("FrmCreerDoc"));
    habillage_ui::RegistreFenetres::Declarer(QStringLiteral("FrmCreerDoc"), {});
    Vider();
    installation.reset();
}

void OuvrDocTest::ListesDesModelesEtDesDocuments() {
    const QString modeles = fondation::Fondation().Dossiers.RepModlDocs;
    QVERIFY(!fondation::DossierExiste(modeles));
    const QString cas = installation->EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete());
    installation->Selectionner(cas);
    const QDateTime date(QDate(2024, 3, 5), QTime(7, 8, 9));
    for (const char* nom :
         {"etude.rtf", "Bilan.DOC", "vieux.Lwp", "modele.qvt", "notes.txt", "rtf", "sansrtf"}) {
        installation->EcrireFichier(cas + QString::fromLatin1(nom), QByteArray(1536, 'x'));
        Horodater(cas + QString::fromLatin1(nom), date);
    }
    // The models folder is made on the first opening.
    documents_ui::FrmOuvrDoc* f = Charger();
    QVERIFY(fondation::DossierExiste(modeles));
    // Documents, not case folders, are what it opens.
    Survoler(Bouton(f, QStringLiteral("Ouvrir")));
    QVERIFY(Affiche(f, QStringLiteral("Cliquer pour ouvrir le document sélectionné...")));
    QVERIFY(Affiche(f, QStringLiteral("Aucun document dans ce répertoire")));
    QVERIFY(!Bouton(f, QStringLiteral("Ouvrir"))->isEnabled() &&
            !Bouton(f, QStringLiteral("Sup. mod."))->isEnabled());
    installation->EcrireFichier(modeles + QStringLiteral("Lettre.QVT"), "{\\rtf1}");
    installation->EcrireFichier(modeles + QStringLiteral("b.qvt"), "{\\rtf1}");
    installation->EcrireFichier(modeles + QStringLiteral("c.rtf"), "{\\rtf1}");
    // Listed again when the user comes back to the folder.
    Parcourir(f, installation->Racine());
    Parcourir(f, modeles);
    QCOMPARE(Lignes(Liste(f)), QStringList({QStringLiteral("Lettre.QVT"), QStringLiteral("b.qvt")}));
    QVERIFY(Affiche(f, QStringLiteral("2 documents")));
    QCOMPARE(Choisie(Liste(f)), QStringLiteral("Lettre.QVT"));
    QVERIFY(Bouton(f, QStringLiteral("Ouvrir"))->isEnabled() &&
            Bouton(f, QStringLiteral("Sup. mod."))->isEnabled());
    QVERIFY(Affiche(f, QStringLiteral(" Liste des modèles de document")));

    // The documents tab starts in the current case folder; Word Pro's files only with Word Pro.
    const struct {
        QString editeur;
        QStringList lignes;
    } cas_editeurs[] = {
        {QString(), {QStringLiteral("Bilan.DOC"), QStringLiteral("etude.rtf")}},
        {QStringLiteral("/opt/lotus/WordPro.exe/"),
         {QStringLiteral("Bilan.DOC"), QStringLiteral("etude.rtf"), QStringLiteral("vieux.Lwp")}},
    };
    for (const auto& c : cas_editeurs) {
        fondation::Fondation().Options.CheminEditeur = c.editeur;
        // The tab chosen again, as a click on it does.
        OngletsModeles(f)->setCurrentIndex(0);
        OngletsModeles(f)->setCurrentIndex(1);
        QCOMPARE(Dossier(f), cas);
        QCOMPARE(Lignes(Liste(f)), c.lignes);
    }
    QVERIFY(Bouton(f, QStringLiteral("Sup. doc.")));
    QVERIFY(Affiche(f, QStringLiteral(" Liste des documents texte")));
    QVERIFY(Affiche(f, QStringLiteral("3 documents")));
    const QTreeWidgetItem* ligne = Liste(f)->topLevelItem(1);
    QCOMPARE(ligne->text(1), QStringLiteral("1,5 ko"));
    QCOMPARE(ligne->text(2), QStringLiteral("05/03/2024"));
    QCOMPARE(ligne->text(3), QStringLiteral("07:08:09"));
    QCOMPARE(Liste(f)->headerItem()->text(1), QStringLiteral("Taille:"));
    // A click on a column header reverses the order.
    Liste(f)->header()->sectionClicked(2);
    QCOMPARE(Lignes(Liste(f)).first(), QStringLiteral("vieux.Lwp"));

    // The status bar: today's date, and the hint of the control under the pointer.
    QVERIFY(Affiche(f, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    Survoler(Bouton(f, QStringLiteral("Sup. tout")));
    QVERIFY(
        Affiche(f, QStringLiteral("Cliquer pour supprimer définitivement tous les documents de la liste.")));

    // A folder that is gone: said in French, the list empty.
    Parcourir(f, installation->Racine() + QStringLiteral("parti"));
    QCOMPARE(Liste(f)->topLevelItemCount(), 0);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, QStringLiteral("Dossier non disponible."));
    QCOMPARE(messages.bulles[0].ligne2, QStringLiteral("\"") + installation->Racine() +
                                            QStringLiteral("parti/\" n'existe pas ou ne peut pas être lu."));

    // With no word processor linked, opening a document says so and closes the window.
    fondation::Fondation().Options.CheminEditeur.clear();
    Parcourir(f, cas);
    Bouton(f, QStringLiteral("Ouvrir"))->click();
    QCOMPARE(messages.bulles.size(), 2);
    QCOMPARE(messages.bulles[1].ligne2,
             QStringLiteral("Aucun traitement de texte n'est actuellement lié à Quiltar !"));
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrDoc>());
}

void OuvrDocTest::DossierDesModelesMemorise() {
    const QString modeles = fondation::Fondation().Dossiers.RepModlDocs;
    const QString autre = installation->Racine() + QStringLiteral("Mes modeles/");
    QVERIFY(fondation::CreerChemin(autre));
    installation->EcrireFichier(autre + QStringLiteral("A.qvt"), "{\\rtf1}");

    // Ticked: leaving the models tab remembers the folder and hides the box.
    documents_ui::FrmOuvrDoc* f = Charger();
    QVERIFY(CaseMemoriser(f)->isChecked());
    Parcourir(f, autre);
    OngletsModeles(f)->setCurrentIndex(1);
    QCOMPARE(fondation::Fondation().Options.RepDernierModele, autre);
    QVERIFY(CaseMemoriser(f)->isHidden());
    OngletsModeles(f)->setCurrentIndex(0);
    QVERIFY(!CaseMemoriser(f)->isHidden());
    QCOMPARE(Dossier(f), autre);
    // Unticked: nothing is remembered and the box stays.
    CaseMemoriser(f)->click();
    QCOMPARE(fondation::Fondation().Options.MemoriserRepModele, 1);
    Parcourir(f, modeles);
    OngletsModeles(f)->setCurrentIndex(1);
    QCOMPARE(fondation::Fondation().Options.RepDernierModele, autre);
    QVERIFY(!CaseMemoriser(f)->isHidden());
    Bouton(f, QStringLiteral("Annuler"))->click();
    Vider();
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrDoc>());

    // The next opening starts in the remembered folder while the box is ticked, and in the
    // library's when it is not.
    const struct {
        int memoriser;
        QString dernier;
        QString attendu;
    } cas[] = {
        {0, autre, autre},
        {1, autre, modeles},
        // Its parent gone: the library's folder, made whole.
        {0, installation->Racine() + QStringLiteral("parti/aussi/"), modeles},
    };
    for (const auto& c : cas) {
        QDir(modeles).removeRecursively();
        QDir(fondation::Fondation().Dossiers.RepQuiltar).removeRecursively();
        fondation::Fondation().Options.MemoriserRepModele = static_cast<std::int16_t>(c.memoriser);
        fondation::Fondation().Options.RepDernierModele = c.dernier;
        f = Charger();
        QCOMPARE(Dossier(f), c.attendu);
        QCOMPARE(CaseMemoriser(f)->isChecked(), c.memoriser == 0);
        QVERIFY(fondation::DossierExiste(c.attendu));
        habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmOuvrDoc>();
        Vider();
    }
}

void OuvrDocTest::DossiersKalvoEtChoixDuDossierCourant() {
    // Kalvo's "Dossier" folder, spelled as Kalvo may.
    const QString ferme = installation->EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete(),
                                                      QStringLiteral("dossier"));
    fondation::EnregistrementDossier autreIdentite = IdentiteSociete();
    autreIdentite.NomDuDossier = QStringLiteral("Étude de la Borde");
    installation->EcrireDossier(QStringLiteral("Borde.zqv"), autreIdentite, QStringLiteral("dossier"));
    QVERIFY(fondation::CreerChemin(Dossiers() + QStringLiteral("Pas un cas/")));
    installation->EcrireFichier(Dossiers() + QStringLiteral("fichier.zqv"), "x");
    installation->EcrireDossier(QStringLiteral("SEUL.ZQV"), IdentiteSociete(), QStringLiteral("Ailleurs"));
    const QString vide = installation->Racine() + QStringLiteral("Vide/");
    QVERIFY(fondation::CreerChemin(vide));

    auto creation = std::make_unique<FausseCreation>();
    FausseCreation* fausse = creation.get();
    habillage_ui::RegistreFenetres::Declarer(QStringLiteral("FrmCreerDoc"),
                                             [&creation] { return creation.release(); });
    habillage_ui::RegistreFenetres::Charger(QStringLiteral("FrmCreerDoc"));
    QSignalSpy avis(&fondation_ui::AvisFondation::Instance(),
                    &fondation_ui::AvisFondation::DossierCourantChange);

    questions.reponses.enqueue(fondation::Reponse::Oui);
    QStringList lignes, colonne2;
    QString choisieAvant, entete, titre;
    QStringList nombres;
    QuandOuverte([&](documents_ui::FrmOuvrDoc& f) {
        lignes = Lignes(Liste(&f));
        colonne2 = Lignes(Liste(&f), 1);
        choisieAvant = Choisie(Liste(&f));
        // The count in one wording, at opening as after browsing.
        for (const QString& dossier :
             {Dossiers(), installation->Racine() + QStringLiteral("Ailleurs/"), vide, Dossiers()}) {
            if (dossier != Dossier(&f)) Parcourir(&f, dossier);
            nombres << Compte(&f);
        }
        entete = Liste(&f)->headerItem()->text(1);
        titre = LibelleCommencant(&f, QStringLiteral("- "));
        QVERIFY(OngletsModeles(&f)->isHidden() && CaseMemoriser(&f)->isHidden());
        Choisir(Liste(&f), QStringLiteral("Borde.zqv"));
        Bouton(&f, QStringLiteral("Ouvrir"))->click();
    });
    documents_ui::OuvrirSelectionDossier(Ouverture(documents_ui::ModeOuvrDoc::Dossier));
    QCOMPARE(lignes, QStringList({QStringLiteral("Borde.zqv"), QStringLiteral("FERME.ZQV")}));
    QCOMPARE(colonne2, QStringList({QStringLiteral("Dossier Kalvo"), QStringLiteral("Dossier Kalvo")}));
    QCOMPARE(choisieAvant, QStringLiteral("Borde.zqv"));
    QCOMPARE(nombres,
             QStringList({QStringLiteral("2 dossiers"), QStringLiteral("1 dossier"),
                          QStringLiteral("Aucun dossier dans ce répertoire"), QStringLiteral("2 dossiers")}));
    QCOMPARE(entete, QStringLiteral("Type:"));
    QCOMPARE(titre, QStringLiteral("- Sélection d'un dossier win-Kalvo -"));
    // Slot 0 is the chosen case, its identity read and told to the windows.
    QCOMPARE(fondation::Fondation().RepDossier[0], Dossiers());
    QCOMPARE(fondation::Fondation().NomDossier[0], QStringLiteral("Borde.zqv"));
    QCOMPARE(fondation::Fondation().InfoDossier.NomDuDossier.trimmed(), QStringLiteral("Étude de la Borde"));
    QCOMPARE(avis.size(), 1);
    QCOMPARE(questions.posees,
             QStringList({QStringLiteral("Choisir le répertoire du dossier \"Borde.zqv\" comme répertoire de "
                                         "destination ?")}));
    const QString chemin = Dossiers() + QStringLiteral("Borde.zqv");
    QCOMPARE(fausse->journal,
             QStringList({QStringLiteral("lbl:") + chemin, QStringLiteral("res:") + chemin}));
    Vider();
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrDoc>());

    // The chosen case is preselected whatever its case, in the folder Kalvo recorded as a Windows
    // one; "No" leaves the result folder alone.
    fausse->journal.clear();
    fondation::Fondation().RepDossier[0] = QStringLiteral("C:\\Kalvo\\dossier\\");
    fondation::Fondation().NomDossier[0] = QStringLiteral("ferme.ZQV");
    questions.reponses.enqueue(fondation::Reponse::Non);
    QuandOuverte([&](documents_ui::FrmOuvrDoc& f) {
        choisieAvant = Choisie(Liste(&f));
        Bouton(&f, QStringLiteral("Ouvrir"))->click();
    });
    documents_ui::OuvrirSelectionDossier(Ouverture(documents_ui::ModeOuvrDoc::Dossier));
    QCOMPARE(choisieAvant, QStringLiteral("FERME.ZQV"));
    QCOMPARE(fondation::Fondation().NomDossier[0], QStringLiteral("FERME.ZQV"));
    QCOMPARE(fausse->journal, QStringList({QStringLiteral("lbl:") + ferme.chopped(1)}));

    // The program's own create-document window shows the case and takes its folder.
    habillage_ui::RegistreFenetres::Decharger(QStringLiteral("FrmCreerDoc"));
    Vider();
    habillage_ui::RegistreFenetres::Declarer<generateur_ui::FrmCreerDoc>(
        [this] { return new generateur_ui::FrmCreerDoc(messages, &questions); });
    generateur_ui::FrmCreerDoc* creer = habillage_ui::RegistreFenetres::Charger<generateur_ui::FrmCreerDoc>();
    // Enter in the list chooses, as "Ouvrir" does; it never deletes.
    questions.reponses.enqueue(fondation::Reponse::Oui);
    questions.posees.clear();
    QuandOuverte([&](documents_ui::FrmOuvrDoc& f) {
        Choisir(Liste(&f), QStringLiteral("Borde.zqv"));
        Liste(&f)->setFocus();
        QTest::keyClick(Liste(&f), Qt::Key_Return);
    });
    documents_ui::OuvrirSelectionDossier(Ouverture(documents_ui::ModeOuvrDoc::Dossier));
    QCOMPARE(questions.posees.size(), 1);
    QVERIFY(questions.posees[0].startsWith(QStringLiteral("Choisir le répertoire du dossier")));
    QVERIFY(fondation::DossierExiste(chemin));
    QCOMPARE(LibelleVoisin(creer, QStringLiteral("Document basé sur le dossier Kalvo suivant :"))->toolTip(),
             chemin);
    QCOMPARE(
        Controle<generateur_ui::ArbreDossiers>(creer, QStringLiteral("Choix d'un répertoire destination :"))
            ->Chemin(),
        chemin);
}

void OuvrDocTest::MiseAJourContreLeDossierChoisi() {
    installation->EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete(), QStringLiteral("Dossier"));
    const QString document = installation->Racine() + QStringLiteral("Etude.rtf");
    installation->EcrireFichier(document, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n"
                                          "\\pard Soci\\'e9t\\'e9 : {\\v #debdata#}ancien nom"
                                          "{\\v #findata=#zqv(nomSociete)#}\\par\r\n}\r\n");
    // Cancelling asks first: "No" keeps the window, "Yes" closes it and updates nothing.
    questions.reponses << fondation::Reponse::Non << fondation::Reponse::Oui;
    bool resteOuverte = false;
    QuandOuverte([&](documents_ui::FrmOuvrDoc& f) {
        Bouton(&f, QStringLiteral("Annuler"))->click();
        resteOuverte = f.isVisible();
        Bouton(&f, QStringLiteral("Annuler"))->click();
    });
    documents_ui::OuvrirSelectionDossier(Ouverture(documents_ui::ModeOuvrDoc::DossierMaj, document));
    QVERIFY(resteOuverte);
    QCOMPARE(questions.posees.size(), 2);
    QCOMPARE(questions.posees[0], QStringLiteral("Annuler la mise à jour du document RTF ?"));
    QVERIFY(LireFichier(document).contains("ancien nom"));
    Vider();

    // The created-document window names the document in the opening.
    QString bulleAnnuler;
    QuandOuverte([&](documents_ui::FrmOuvrDoc& f) {
        Survoler(Bouton(&f, QStringLiteral("Annuler")));
        bulleAnnuler = LibelleCommencant(&f, QStringLiteral("Cliquer pour annuler"));
        Choisir(Liste(&f), QStringLiteral("FERME.ZQV"));
        Bouton(&f, QStringLiteral("Ouvrir"))->click();
    });
    documents_ui::OuvrirSelectionDossier(Ouverture(documents_ui::ModeOuvrDoc::DossierMaj, document));
    QCOMPARE(bulleAnnuler, QStringLiteral("Cliquer pour annuler la sélection d'un dossier..."));
    const QByteArray misAJour = LireFichier(document).replace("\r\n", "");
    QVERIFY2(misAJour.contains("{\\v #debdata#}GAEC du Moulin{\\v #findata=#zqv(nomSociete)#}"),
             misAJour.constData());
    QCOMPARE(fondation::Fondation().NomDossier[0], QStringLiteral("FERME.ZQV"));
    Vider();
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrDoc>());
}

void OuvrDocTest::Suppressions() {
    // A case folder holding a read-only folder and a link out of it, and a case folder that is
    // itself a link: what lies outside stays.
    const QString dehors = installation->Racine() + QStringLiteral("dehors/");
    installation->EcrireFichier(dehors + QStringLiteral("precieux.txt"), "garder");
    const QString ferme = installation->EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete(),
                                                      QStringLiteral("Dossier"));
    installation->EcrireFichier(ferme + QStringLiteral("Sauve/vieux.don"), "x");
    QVERIFY(QFile::link(dehors.chopped(1), ferme + QStringLiteral("lien")));
    QVERIFY(QFile::setPermissions(ferme + QStringLiteral("Sauve"), QFile::ReadOwner | QFile::ExeOwner));
    const QString dossiers = installation->Racine() + QStringLiteral("Dossier/");
    QVERIFY(QFile::link(dehors.chopped(1), dossiers + QStringLiteral("LIEN.ZQV")));
    installation->EcrireDossier(QStringLiteral("Autre.zqv"), IdentiteSociete(), QStringLiteral("Dossier"));

    documents_ui::FrmOuvrDoc* f = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrDoc>(
        Ouverture(documents_ui::ModeOuvrDoc::Dossier));
    QCOMPARE(Lignes(Liste(f)), QStringList({QStringLiteral("Autre.zqv"), QStringLiteral("FERME.ZQV"),
                                            QStringLiteral("LIEN.ZQV")}));
    // "No" deletes nothing.
    Choisir(Liste(f), QStringLiteral("FERME.ZQV"));
    questions.reponses << fondation::Reponse::Non << fondation::Reponse::Oui;
    Bouton(f, QStringLiteral("Sup. doss."))->click();
    QVERIFY(fondation::DossierExiste(ferme));
    Bouton(f, QStringLiteral("Sup. doss."))->click();
    QCOMPARE(questions.posees[1],
             QStringLiteral("Supprimer définitivement ") + ferme.chopped(1) + QStringLiteral(" ?"));
    QVERIFY(!QFileInfo::exists(ferme));
    QCOMPARE(Lignes(Liste(f)), QStringList({QStringLiteral("Autre.zqv"), QStringLiteral("LIEN.ZQV")}));
    QCOMPARE(LireFichier(dehors + QStringLiteral("precieux.txt")), QByteArray("garder"));
    // "Sup. tout": every listed case folder, the link itself and not what it points to.
    questions.reponses << fondation::Reponse::Oui;
    Bouton(f, QStringLiteral("Sup. tout"))->click();
    QCOMPARE(questions.posees.last(),
             QStringLiteral("Supprimer définitivement TOUS les dossiers de la liste ?"));
    QCOMPARE(Liste(f)->topLevelItemCount(), 0);
    QVERIFY(!QFileInfo(dossiers + QStringLiteral("LIEN.ZQV")).isSymLink());
    QCOMPARE(LireFichier(dehors + QStringLiteral("precieux.txt")), QByteArray("garder"));
    QVERIFY(!Bouton(f, QStringLiteral("Sup. doss."))->isEnabled() &&
            !Bouton(f, QStringLiteral("Sup. tout"))->isEnabled() &&
            !Bouton(f, QStringLiteral("Ouvrir"))->isEnabled());
    QVERIFY(messages.bulles.isEmpty());

    // Files: the documents tab.
    habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmOuvrDoc>();
    Vider();
    const QString cas = installation->EcrireDossier(QStringLiteral("B.ZQV"), IdentiteSociete());
    installation->Selectionner(cas);
    installation->EcrireFichier(cas + QStringLiteral("a.rtf"), "{\\rtf1}");
    installation->EcrireFichier(cas + QStringLiteral("b.rtf"), "{\\rtf1}");
    f = Charger();
    OngletsModeles(f)->setCurrentIndex(1);
    Choisir(Liste(f), QStringLiteral("b.rtf"));
    questions.reponses << fondation::Reponse::Oui;
    Bouton(f, QStringLiteral("Sup. doc."))->click();
    QVERIFY(!QFileInfo::exists(cas + QStringLiteral("b.rtf")));
    QCOMPARE(Lignes(Liste(f)), QStringList({QStringLiteral("a.rtf")}));
    QCOMPARE(Choisie(Liste(f)), QStringLiteral("a.rtf"));

    // A name that starts with a blank: the file listed is the one deleted, never the one named as
    // the row's text cut of its blanks.
    habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmOuvrDoc>();
    Vider();
    installation->EcrireFichier(cas + QStringLiteral(" Etude.rtf"), "{\\rtf1}");
    installation->EcrireFichier(cas + QStringLiteral("Etude.rtf"), "{\\rtf1 garder}");
    f = Charger();
    OngletsModeles(f)->setCurrentIndex(1);
    Choisir(Liste(f), QStringLiteral(" Etude.rtf"));
    questions.reponses << fondation::Reponse::Oui;
    Bouton(f, QStringLiteral("Sup. doc."))->click();
    QCOMPARE(questions.posees.last(),
             QStringLiteral("Supprimer définitivement ") + cas + QStringLiteral(" Etude.rtf ?"));
    QVERIFY(!QFileInfo::exists(cas + QStringLiteral(" Etude.rtf")));
    QCOMPARE(LireFichier(cas + QStringLiteral("Etude.rtf")), QByteArray("{\\rtf1 garder}"));
    QCOMPARE(Lignes(Liste(f)), QStringList({QStringLiteral("Etude.rtf"), QStringLiteral("a.rtf")}));
    QVERIFY(messages.bulles.isEmpty());
}

void OuvrDocTest::SuppressionRefuseeSignalee() {
    // A path longer than a message line, whatever the temporary folder.
    const QString cas = installation->EcrireDossier(
        QStringLiteral("Ferme du Grand Moulin de la Vallée Basse.ZQV"), IdentiteSociete());
    installation->Selectionner(cas);
    installation->EcrireFichier(cas + QStringLiteral("a.rtf"), "{\\rtf1}");
    QVERIFY(QFile::setPermissions(cas, QFile::ReadOwner | QFile::ExeOwner));
    documents_ui::FrmOuvrDoc* f = Charger();
    OngletsModeles(f)->setCurrentIndex(1);
    {
        DroitsOrdinaires droits;
        questions.reponses << fondation::Reponse::Oui;
        Bouton(f, QStringLiteral("Sup. doc."))->click();
    }
    QFile::setPermissions(cas, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(Lignes(Liste(f)), QStringList({QStringLiteral("a.rtf")}));
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, QStringLiteral("Suppression impossible !"));
    // Cut in the middle of its folder: its start and the file's name stay.
    const QString ligne2 = messages.bulles[0].ligne2;
    const QString fin = QStringLiteral("\" n'a pas pu être supprimé.");
    QVERIFY2(ligne2.startsWith(u'"' + cas.left(20)) && ligne2.endsWith(QStringLiteral("/a.rtf") + fin),
             qPrintable(ligne2));
    QCOMPARE(ligne2.size(), 1 + 50 + fin.size());
    QVERIFY(ligne2.contains(u'…'));
    QVERIFY(messages.bulles[0].ligne3.contains(QStringLiteral("refusé")));
}

void OuvrDocTest::OngletsEtGrilleDeComparaison() {
    for (const char* nom : {"A.ZQV", "B.ZQV", "C.ZQV"})
        installation->EcrireDossier(QString::fromLatin1(nom), IdentiteSociete(), QStringLiteral("Dossier"));
    const QString ailleurs =
        installation->EcrireDossier(QStringLiteral("D.ZQV"), IdentiteSociete(), QStringLiteral("Ailleurs"));
    installation->Selectionner(installation->Racine() + QStringLiteral("Dossier/A.ZQV/"), 0);
    installation->Selectionner(installation->Racine() + QStringLiteral("Dossier/A.ZQV/"), 1);
    installation->Selectionner(ailleurs, 3);
    const auto avant = fondation::Fondation();

    documents_ui::ChoixDossiersFenetre choix;
    std::int16_t nbDossiers = 3;
    int nbMemes = 0;
    QStringList onglets5, onglets3;
    int lignes5 = 0, lignes7 = 0, visibles7 = 0;
    Qt::ScrollBarPolicy barre5{}, barre7{};
    QString dossierVide2, dossierClique2;
    QString cheminOnglet4, choisieOnglet4, dossierChoisi4, resume2Chemin, resume2Nom;
    int ongletApresChoix = -1;
    bool explorateurCache = false;
    QuandOuverte([&](documents_ui::FrmOuvrDoc& f) {
        QTableWidget* grille = Grille(&f);
        QComboBox* nombre = NbDossiers(&f);
        onglets3 = Onglets(OngletsDossiers(&f));
        explorateurCache = !Arbre(&f)->isVisible() && grille->isVisible() &&
                           !Bouton(&f, QStringLiteral("Ouvrir"))->isVisible();
        nombre->setCurrentIndex(4);
        nombre->activated(4);
        onglets5 = Onglets(OngletsDossiers(&f));
        lignes5 = grille->rowCount();
        barre5 = grille->verticalScrollBarPolicy();
        nombre->setCurrentIndex(6);
        nombre->activated(6);
        lignes7 = grille->rowCount();
        barre7 = grille->verticalScrollBarPolicy();
        visibles7 = grille->viewport()->height() / grille->rowHeight(0);
        // "Choix" on row 3: case 3's tab, its folder shown and its case preselected.
        qobject_cast<QPushButton*>(grille->cellWidget(2, 2))->click();
        cheminOnglet4 = Dossier(&f);
        choisieOnglet4 = Choisie(Liste(&f));
        dossierChoisi4 = LibelleEntierCommencant(&f, QStringLiteral("Dossier 3 : "));
        QVERIFY(OngletsDossiers(&f)->currentIndex() == 3 && Arbre(&f)->isVisible() && !grille->isVisible());
        // Case 2: browse to Kalvo's folder (slot 2 is empty) and pick C.ZQV.
        OngletsDossiers(&f)->setCurrentIndex(2);
        dossierVide2 = LibelleEntierCommencant(&f, QStringLiteral("Dossier 2 : "));
        Choisir(Liste(&f), QStringLiteral("C.ZQV"));
        Liste(&f)->itemClicked(Liste(&f)->currentItem(), 0);
        dossierClique2 = LibelleEntierCommencant(&f, QStringLiteral("Dossier 2 : "));
        Bouton(&f, QStringLiteral("Choisir ce dossier"))->click();
        ongletApresChoix = OngletsDossiers(&f)->currentIndex();
        resume2Chemin = grille->item(1, 0)->text();
        resume2Nom = grille->item(1, 1)->text();
        CaseMemes(&f)->click();
        emit Controle<habillage_ui::comSkin>(&f, QStringLiteral("Valider"))->Click();
    });
    choix.ChoisirDossiers(nbDossiers, nbMemes);

    QCOMPARE(onglets3, QStringList({QStringLiteral("Résumé"), QStringLiteral("Dossier 1"),
                                    QStringLiteral("Dossier 2"), QStringLiteral("Dossier 3")}));
    QVERIFY(explorateurCache);
    QCOMPARE(onglets5, QStringList({QStringLiteral("Résumé"), QStringLiteral("Dossier 1"),
                                    QStringLiteral("Dossier 2"), QStringLiteral("Dossier 3"),
                                    QStringLiteral("Dossier 4"), QStringLiteral("Dossier 5")}));
    QCOMPARE(lignes5, 5);
    QCOMPARE(barre5, Qt::ScrollBarAlwaysOff);
    QCOMPARE(lignes7, 7);
    QCOMPARE(barre7, Qt::ScrollBarAlwaysOn);
    QCOMPARE(visibles7, 5);
    QCOMPARE(cheminOnglet4, installation->Racine() + QStringLiteral("Ailleurs/"));
    QCOMPARE(choisieOnglet4, QStringLiteral("D.ZQV"));
    QCOMPARE(dossierChoisi4, QStringLiteral("Dossier 3 : ") + ailleurs.chopped(1));
    // An empty slot shows no folder until a row is clicked.
    QCOMPARE(dossierVide2, QStringLiteral("Dossier 2 : "));
    QCOMPARE(dossierClique2,
             QStringLiteral("Dossier 2 : ") + installation->Racine() + QStringLiteral("Dossier/C.ZQV"));
    QCOMPARE(ongletApresChoix, 0);
    QCOMPARE(resume2Chemin, installation->Racine() + QStringLiteral("Dossier/"));
    QCOMPARE(resume2Nom, QStringLiteral("C.ZQV"));
    // Slot 2 only.
    for (int k = 0; k < fondation::NbDossiersSelection; ++k) {
        if (k == 2) continue;
        QCOMPARE(fondation::Fondation().RepDossier[k], avant.RepDossier[k]);
        QCOMPARE(fondation::Fondation().NomDossier[k], avant.NomDossier[k]);
    }
    QCOMPARE(fondation::Fondation().NomDossier[2], QStringLiteral("C.ZQV"));
    QCOMPARE(nbDossiers, 7);
    QCOMPARE(nbMemes, 7);
    Vider();
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrDoc>());
}

void OuvrDocTest::MemesDossiersPourLesTableauxSuivants() {
    documents_ui::ChoixDossiersFenetre choix;
    fondation::ProgressionMuette progression;
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression,
                                            generateur::ServicesGeneration{});
    contexte.choixDossiers = &choix;
    // Every window shown is answered at once, with the box ticked (again, while it stays open).
    int fenetres = 0;
    QPointer<documents_ui::FrmOuvrDoc> vue;
    const PiloteModales reponse([&](QWidget* modale) {
        auto* f = qobject_cast<documents_ui::FrmOuvrDoc*>(modale);
        if (!f) return;
        if (f != vue) ++fenetres;
        vue = f;
        CaseMemes(f)->setChecked(true);
        emit Controle<habillage_ui::comSkin>(f, QStringLiteral("Valider"))->Click();
    });
    const struct {
        int multi;
        std::int16_t dossiers;
        int fenetres;
    } tableaux[] = {{1, 3, 1}, {1, 3, 1}, {0, 4, 1}, {1, 4, 2}, {1, 4, 2}};
    for (const auto& t : tableaux) {
        modeles_tableaux::ModeleTableau modele;
        modele.MultiDossiers = static_cast<std::int16_t>(t.multi);
        modele.NbDossiers = t.dossiers;
        generateur::SelectionnerDossiersTableau(modele, contexte);
        QCOMPARE(fenetres, t.fenetres);
        QCOMPARE(modele.NbDossiers, t.dossiers);
        Vider();
    }
    QCOMPARE(contexte.NbDossiersComparaison, 4);
}

void OuvrDocTest::TextesEntiersDansLesDeuxDispositions() {
    installation->AjouterHabillage();
    installation->EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete(), QStringLiteral("Dossier"));
    installation->EcrireFichier(fondation::Fondation().Dossiers.RepModlDocs + QStringLiteral("Lettre.qvt"),
                                "{\\rtf1}");
    documents_ui::FrmOuvrDoc* f = Charger();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(TextesCoupes(f).join(u" | "), QString());
    // Only the window's own buttons close it.
    QVERIFY(!f->close());
    QCOMPARE(habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrDoc>(
                 Ouverture(documents_ui::ModeOuvrDoc::Dossier)),
             f);
    QCOMPARE(TextesCoupes(f).join(u" | "), QString());
    habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmOuvrDoc>();
    Vider();

    // Case 8 in a folder whose name has nowhere to wrap, case 9 in one with blanks.
    const QString sansBlancs = installation->EcrireDossier(
        QStringLiteral("C.ZQV"), IdentiteSociete(),
        QStringLiteral("ExploitationsSuiviesParLeGroupementDesEleveursDuCantonPourLAnnee2025"));
    const QString avecBlancs = installation->EcrireDossier(
        QStringLiteral("GAEC DU MOULIN.ZQV"), IdentiteSociete(), QStringLiteral("Dossiers suivis"));
    installation->Selectionner(sansBlancs, 8);
    installation->Selectionner(avecBlancs, 9);
    documents_ui::OuvertureOuvrDoc comparaison = Ouverture(documents_ui::ModeOuvrDoc::Comparaison);
    comparaison.nbDossiers = 9;
    f = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrDoc>(comparaison);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(TextesCoupes(f).join(u" | "), QString());
    // Every tab's caption is whole.
    QTabBar* onglets = OngletsDossiers(f);
    for (int i = 0; i < onglets->count(); ++i) {
        const QRect onglet = onglets->tabRect(i);
        QVERIFY2(onglets->fontMetrics().horizontalAdvance(onglets->tabText(i)) <= onglet.width(),
                 qPrintable(onglets->tabText(i)));
    }
    // The case chosen on its tab: whole in its two lines, or cut in its middle and whole in its
    // tool tip.
    for (int k : {8, 9}) {
        onglets->setCurrentIndex(k);
        QCOMPARE(TextesCoupes(f).join(u" | "), QString());
        const QString debut = QStringLiteral("Dossier %1 : ").arg(k);
        const QString entier = debut + (k == 8 ? sansBlancs : avecBlancs).chopped(1);
        QLabel* choisi = nullptr;
        for (QLabel* libelle : f->findChildren<QLabel*>())
            if (libelle->isVisible() && libelle->text().startsWith(debut)) choisi = libelle;
        QVERIFY(choisi);
        QCOMPARE(choisi->toolTip(), entier);
        const QRect besoin =
            choisi->fontMetrics().boundingRect(choisi->contentsRect(), Qt::TextWordWrap, choisi->text());
        QVERIFY2(besoin.width() <= choisi->contentsRect().width() &&
                     besoin.height() <= choisi->contentsRect().height(),
                 qPrintable(choisi->text()));
        // The path with blanks wraps whole, unless the label cannot hold it whole: a word wider than
        // the label, or more lines than it has (a long temporary folder's name). Measured as the
        // window measures it.
        const QString montre = choisi->text();
        choisi->setText(entier);
        const bool tientEntier = textes_entiers::LabelEntier(choisi);
        choisi->setText(montre);
        QCOMPARE(choisi->text() == entier, k == 9 && tientEntier);
    }
}

void OuvrDocTest::BarreDEtatEntiere() {
    installation->AjouterHabillage();
    // A name longer than the status line: the hint that names it stays whole beside the date.
    const QString longNom = QStringLiteral("Compte rendu de la visite annuelle de l'exploitation et de ses "
                                           "ateliers de production laitière et de grandes cultures.qvt");
    installation->EcrireFichier(fondation::Fondation().Dossiers.RepModlDocs + longNom, "{\\rtf1}");
    documents_ui::FrmOuvrDoc* f = Charger();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    const QString date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (QWidget* controle : std::initializer_list<QWidget*>{
             Liste(f), Arbre(f), Bouton(f, QStringLiteral("Sup. mod.")),
             Bouton(f, QStringLiteral("Sup. tout")), Bouton(f, QStringLiteral("Ouvrir")),
             Bouton(f, QStringLiteral("Annuler")), CaseMemoriser(f)}) {
        Survoler(controle);
        const QString bulle = LibelleCommencant(f, QStringLiteral("C"));
        QVERIFY2(!bulle.isEmpty(), qPrintable(controle->accessibleName()));
        QVERIFY(Affiche(f, date));
        QCOMPARE(TextesCoupes(f).join(u" | "), QString());
    }
}

void OuvrDocTest::ComparaisonAuClavier() {
    for (const char* nom : {"A.ZQV", "B.ZQV"})
        installation->EcrireDossier(QString::fromLatin1(nom), IdentiteSociete(), QStringLiteral("Dossier"));
    installation->Selectionner(installation->Racine() + QStringLiteral("Dossier/A.ZQV/"), 0);
    documents_ui::OuvertureOuvrDoc comparaison = Ouverture(documents_ui::ModeOuvrDoc::Comparaison);
    comparaison.nbDossiers = 3;
    documents_ui::FrmOuvrDoc* f =
        habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrDoc>(comparaison);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QApplication::setActiveWindow(f);
    QTableWidget* grille = Grille(f);

    // Tab leaves the grid: its rows' "Choix", then the controls under it, are reached in turn.
    grille->setFocus();
    QStringList tour;
    for (int i = 0; i < 12 && tour.count(QStringLiteral("Valider")) == 0; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focus = QApplication::focusWidget();
        tour << (focus->accessibleDescription().isEmpty() ? focus->accessibleName()
                                                          : focus->accessibleDescription());
    }
    const QStringList attendu{
        QStringLiteral("Choix du dossier 1"), QStringLiteral("Choix du dossier 2"),
        QStringLiteral("Choix du dossier 3"), QStringLiteral("Nombre de dossiers à comparer :"),
        CaseMemes(f)->accessibleName(),       QStringLiteral("Valider")};
    QCOMPARE(tour.mid(0, 3), attendu.mid(0, 3));
    for (qsizetype i = 1; i < attendu.size(); ++i)
        QVERIFY2(tour.indexOf(attendu[i - 1]) < tour.indexOf(attendu[i]), qPrintable(tour.join(u" > ")));

    // Return on a row opens that case's tab, as its "Choix" does, and assigns nothing yet.
    grille->setFocus();
    grille->setCurrentCell(1, 0);
    QTest::keyClick(grille, Qt::Key_Return);
    QCOMPARE(OngletsDossiers(f)->currentIndex(), 2);
    QVERIFY(fondation::Fondation().NomDossier[2].isEmpty());
    // On a case tab, Return in the list and a double click both assign the case to that slot,
    // and only to it: the current case stays, and the chooser stays open.
    Parcourir(f, installation->Racine() + QStringLiteral("Dossier/"));
    Choisir(Liste(f), QStringLiteral("B.ZQV"));
    Liste(f)->setFocus();
    QTest::keyClick(Liste(f), Qt::Key_Return);
    QCOMPARE(OngletsDossiers(f)->currentIndex(), 0);
    QCOMPARE(fondation::Fondation().NomDossier[2], QStringLiteral("B.ZQV"));
    // Back on the summary, the keyboard is on that case's row, not on the next control shown.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grille));
    QCOMPARE(grille->currentRow(), 1);
    grille->setCurrentCell(2, 1);
    QTest::keyClick(grille, Qt::Key_Enter);
    QCOMPARE(OngletsDossiers(f)->currentIndex(), 3);
    Choisir(Liste(f), QStringLiteral("B.ZQV"));
    emit Liste(f)->itemDoubleClicked(Liste(f)->currentItem(), 0);
    QCOMPARE(OngletsDossiers(f)->currentIndex(), 0);
    QCOMPARE(fondation::Fondation().NomDossier[3], QStringLiteral("B.ZQV"));
    QCOMPARE(fondation::Fondation().NomDossier[0], QStringLiteral("A.ZQV"));
    QVERIFY(f->isVisible());
}

// "Choix" pressed from the keyboard, clicked, or Return on its row: the keyboard goes on to the
// case's folders, not to the next control shown, and assistive tools are told the folder it is on.
void OuvrDocTest::ChoixMetLeClavierSurLArborescence() {
    installation->EcrireDossier(QStringLiteral("A.ZQV"), IdentiteSociete(), QStringLiteral("Dossier"));
    installation->Selectionner(installation->Racine() + QStringLiteral("Dossier/A.ZQV/"), 0);
    installation->Selectionner(installation->Racine() + QStringLiteral("Dossier/A.ZQV/"), 2);
    documents_ui::OuvertureOuvrDoc comparaison = Ouverture(documents_ui::ModeOuvrDoc::Comparaison);
    comparaison.nbDossiers = 3;
    documents_ui::FrmOuvrDoc* f =
        habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrDoc>(comparaison);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QApplication::setActiveWindow(f);
    // What the tree tells assistive tools of itself, heard on every platform (the offscreen one has
    // no bridge to them); where a bridge listens, what Qt tells them after it too.
    const fondation_ui::EcouteurAnnonces avant =
        fondation_ui::EcouterAnnonces([](QAccessibleEvent& avis) { NoterFocus(&avis); });
    const auto retablir = qScopeGuard([avant] { fondation_ui::EcouterAnnonces(avant); });
    QTableWidget* grille = Grille(f);
    const auto choix = [grille](int ligne) {
        return qobject_cast<QPushButton*>(grille->cellWidget(ligne, 2));
    };
    const std::pair<const char*, std::function<void()>> facons[] = {
        {"Espace sur Choix",
         [&] {
             choix(1)->setFocus(Qt::TabFocusReason);
             QTest::keyClick(choix(1), Qt::Key_Space);
         }},
        {"clic sur Choix", [&] { QTest::mouseClick(choix(2), Qt::LeftButton); }},
        {"Entrée sur la ligne",
         [&] {
             grille->setFocus(Qt::TabFocusReason);
             grille->setCurrentCell(0, 0);
             QTest::keyClick(grille, Qt::Key_Return);
         }},
    };
    for (const auto& [facon, action] : facons) {
        OngletsDossiers(f)->setCurrentIndex(0);
        QVERIFY(grille->isVisible());
        DerniereAnnonce() = {};
        action();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY2(OngletsDossiers(f)->currentIndex() > 0, facon);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus == Arbre(f), qPrintable(QString::fromUtf8(facon) + QStringLiteral(" : ") +
                                               (focus ? focus->accessibleName() : QString())));
        QCOMPARE(DerniereAnnonce().controle, static_cast<QObject*>(Arbre(f)));
        QVERIFY2(DerniereAnnonce().element >= 0, facon);
        QCOMPARE(DerniereAnnonce().nom, Arbre(f)->currentIndex().data().toString());
    }
}

// The demo installation without a current case: the documents tab and the case chooser open on
// Kalvo's case folders, where the demo keeps its cases, and name no folder that is not there.
void OuvrDocTest::DemonstrationSansDossierCourant() {
    const QJsonDocument description =
        QJsonDocument::fromJson(LireFichier(QStringLiteral(QUILTAR_DEMO_SOURCES "/kalvo-demo.json")));
    QVERIFY(description.isObject());
    QString erreur;
    QVERIFY2(EcrireInstallationKalvo(installation->Racine(), description.object(), &erreur),
             qPrintable(erreur));
    const QString dossiersKalvo = installation->Racine() + QStringLiteral("Dossier/");

    documents_ui::FrmOuvrDoc* f = Charger();
    OngletsModeles(f)->setCurrentIndex(1);
    QCOMPARE(Dossier(f), dossiersKalvo);
    QVERIFY(Affiche(f, QStringLiteral("Aucun document dans ce répertoire")));
    QCOMPARE(messages.bulles.size(), 0);
    habillage_ui::RegistreFenetres::Decharger(f);
    Vider();

    QStringList lignes;
    QString dossier;
    QuandOuverte([&](documents_ui::FrmOuvrDoc& fenetre) {
        lignes = Lignes(Liste(&fenetre));
        dossier = Dossier(&fenetre);
        Bouton(&fenetre, QStringLiteral("Annuler"))->click();
    });
    documents_ui::OuvrirSelectionDossier(Ouverture(documents_ui::ModeOuvrDoc::Dossier));
    QCOMPARE(dossier, dossiersKalvo);
    QCOMPARE(lignes, QStringList({QStringLiteral("DEMO.ZQV"), QStringLiteral("MARTIN.ZQV")}));
    QCOMPARE(messages.bulles.size(), 0);
}

// Walking the folder tree by the arrows lists each folder's models, the first one chosen: the
// keyboard stays on the tree, and assistive tools are told of its folders, never of a row of the
// list beside it.
void OuvrDocTest::ArborescenceParcourueSansAnnoncerLaListe() {
    const QString racine = installation->Racine() + QStringLiteral("Modèles d'été/");
    installation->EcrireFichier(racine + QStringLiteral("Dossier A/Lettre à l'éleveur.qvt"), "{\\rtf1}");
    installation->EcrireFichier(racine + QStringLiteral("Dossier B/Bilan annuel.qvt"), "{\\rtf1}");
    documents_ui::FrmOuvrDoc* f = Charger();
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    generateur_ui::ArbreDossiers* arbre = Arbre(f);
    Parcourir(f, racine + QStringLiteral("Dossier A"));
    arbre->setFocus(Qt::TabFocusReason);
    // Once the tree has read the folder beside it.
    QTRY_COMPARE(arbre->indexBelow(arbre->currentIndex()).data().toString(), QStringLiteral("Dossier B"));
    QCOMPARE(Lignes(Liste(f)), QStringList{QStringLiteral("Lettre à l'éleveur.qvt")});
    FocusSuccessifs annonces;
    QTest::keyClick(arbre, Qt::Key_Down);
    QTRY_COMPARE(Lignes(Liste(f)), QStringList{QStringLiteral("Bilan annuel.qvt")});
    QTest::keyClick(arbre, Qt::Key_Up);
    QTRY_COMPARE(Lignes(Liste(f)), QStringList{QStringLiteral("Lettre à l'éleveur.qvt")});
    QCoreApplication::processEvents();
    QCOMPARE(Choisie(Liste(f)), QStringLiteral("Lettre à l'éleveur.qvt"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(arbre));
    QCOMPARE(annonces.Fautes().join(QStringLiteral(", ")), QString());
}

void OuvrDocTest::DossierProfondEnVue() {
    // A case folder deeper than the tree is wide (a Kalvo folder in a deep temporary folder), chosen
    // for a comparison's second case; beside it, the folder a user clicks next.
    const QString dessus =
        installation->Racine() + QStringLiteral("un/deux/trois/quatre/cinq/six/sept/huit/");
    const QString cas =
        installation->EcrireDossier(QStringLiteral("PROFOND.ZQV"), IdentiteSociete(),
                                    QStringLiteral("un/deux/trois/quatre/cinq/six/sept/huit/Dossiers"));
    QVERIFY(QDir().mkpath(dessus + QStringLiteral("Voisins")));
    installation->Selectionner(cas, 2);
    documents_ui::OuvertureOuvrDoc comparaison = Ouverture(documents_ui::ModeOuvrDoc::Comparaison);
    comparaison.nbDossiers = 3;
    documents_ui::FrmOuvrDoc* f =
        habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrDoc>(comparaison);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    OngletsDossiers(f)->setCurrentIndex(2);
    generateur_ui::ArbreDossiers* arbre = Arbre(f);
    auto* modele = qobject_cast<QFileSystemModel*>(arbre->model());
    QVERIFY(modele);
    // The folder it opens on and its neighbour show whole within the tree, which does not scroll
    // sideways: names from their start, none past the tree's right edge.
    const auto enVue = [arbre](const QModelIndex& index) {
        const QRect ligne = arbre->visualRect(index);
        return ligne.isValid() && ligne.left() >= 0 && ligne.top() >= 0 &&
               ligne.right() < arbre->viewport()->width() && ligne.bottom() < arbre->viewport()->height() &&
               arbre->sizeHintForIndex(index).width() <= ligne.width();
    };
    QTRY_COMPARE(arbre->currentIndex().data(QFileSystemModel::FilePathRole).toString(),
                 dessus + QStringLiteral("Dossiers"));
    QTRY_VERIFY(enVue(arbre->currentIndex()));
    QTRY_VERIFY(enVue(modele->index(dessus + QStringLiteral("Voisins"))));
    QCOMPARE(arbre->horizontalScrollBar()->maximum(), 0);
    // A shallow folder shown afterwards has the tree's usual steps back.
    Parcourir(f, QStringLiteral("/"));
    QCOMPARE(arbre->indentation(),
             arbre->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, arbre));
}

QTEST_MAIN(OuvrDocTest)
#include "OuvrDocTest.moc"
