#include "documents/ui/ChoixDossiersFenetre.h"
#include "documents/ui/FrmOuvrDoc.h"
#include "documents/ui/SelectionDossier.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsFichiers.h"
#include "foundation/ui/AvisFondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/Tableaux.h"
#include "generator/ui/ArbreDossiers.h"
#include "generator/ui/FrmCreerDoc.h"
#include "generator/ui/GenerationFenetres.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/LibellesVoisins.h"
#include "support/TextesEntiers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The create-document window as the chooser sees it.
class FausseCreation : public QWidget, public FenetreCreationDocument {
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

void Vider() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `action` on the open-document window once it is shown modal; a window that does not come
// is closed so that the test fails instead of waiting.
void QuandOuverte(std::function<void(FrmOuvrDoc&)> action) {
    QTimer::singleShot(0, qApp, [action] {
        FrmOuvrDoc* fenetre = RegistreFenetres::Trouver<FrmOuvrDoc>();
        if (fenetre && fenetre->isVisible()) action(*fenetre);
        if ((fenetre = RegistreFenetres::Trouver<FrmOuvrDoc>()) && fenetre->isVisible()) {
            qWarning("la fenêtre est restée ouverte");
            RegistreFenetres::Decharger(fenetre);
        }
    });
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

private:
    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    // "dossier" under Kalvo's folder, as Kalvo may spell it.
    QString Dossiers() const { return installation->Racine() + QStringLiteral("dossier/"); }
    FrmOuvrDoc* Charger() { return RegistreFenetres::Charger<FrmOuvrDoc>(); }
};

void OuvrDocTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    InitialiserDossiers(installation->DossierProgramme());
    Fondation().Options = {};
    Fondation().RepDossier = {};
    Fondation().NomDossier = {};
    messages = {};
    questions.reponses.clear();
    questions.posees.clear();
    RegistreFenetres::Declarer<FrmOuvrDoc>([this] { return new FrmOuvrDoc(messages, &questions); });
}

void OuvrDocTest::cleanup() {
    RegistreFenetres::Decharger<FrmOuvrDoc>();
    RegistreFenetres::Decharger(QStringLiteral("FrmCreerDoc"));
    RegistreFenetres::Declarer(QStringLiteral("FrmCreerDoc"), {});
    Vider();
    installation.reset();
}

void OuvrDocTest::ListesDesModelesEtDesDocuments() {
    const QString modeles = Fondation().Dossiers.RepModlDocs;
    QVERIFY(!DossierExiste(modeles));
    const QString cas = installation->EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete());
    installation->Selectionner(cas);
    const QDateTime date(QDate(2024, 3, 5), QTime(7, 8, 9));
    for (const char* nom :
         {"etude.rtf", "Bilan.DOC", "vieux.Lwp", "modele.qvt", "notes.txt", "rtf", "sansrtf"}) {
        installation->EcrireFichier(cas + QString::fromLatin1(nom), QByteArray(1536, 'x'));
        Horodater(cas + QString::fromLatin1(nom), date);
    }
    // The models folder is made on the first opening.
    FrmOuvrDoc* f = Charger();
    QVERIFY(DossierExiste(modeles));
    QCOMPARE(f->Mode(), QStringLiteral("document"));
    QCOMPARE(f->lblNbDocs->text(), QStringLiteral("Aucun document dans ce répertoire"));
    QVERIFY(!f->cmdOuvrir->isEnabled() && !f->cmdSupUn->isEnabled());
    installation->EcrireFichier(modeles + QStringLiteral("Lettre.QVT"), "{\\rtf1}");
    installation->EcrireFichier(modeles + QStringLiteral("b.qvt"), "{\\rtf1}");
    installation->EcrireFichier(modeles + QStringLiteral("c.rtf"), "{\\rtf1}");
    f->Lister();
    QCOMPARE(Lignes(f->listDocsMdl), QStringList({QStringLiteral("Lettre.QVT"), QStringLiteral("b.qvt")}));
    QCOMPARE(f->lblNbDocs->text(), QStringLiteral("2 documents"));
    QCOMPARE(Choisie(f->listDocsMdl), QStringLiteral("Lettre.QVT"));
    QVERIFY(f->cmdOuvrir->isEnabled() && f->cmdSupUn->isEnabled());
    QCOMPARE(f->lblListeView->text(), QStringLiteral(" Liste des modèles de document"));
    QCOMPARE(f->cmdSupUn->text(), QStringLiteral("Sup. mod."));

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
        Fondation().Options.CheminEditeur = c.editeur;
        f->SelectionnerOnglet(f->TabStripMdlDoc, 1);
        QCOMPARE(f->CheminDossier(), cas);
        QCOMPARE(Lignes(f->listDocsMdl), c.lignes);
    }
    QCOMPARE(f->cmdSupUn->text(), QStringLiteral("Sup. doc."));
    QCOMPARE(f->lblListeView->text(), QStringLiteral(" Liste des documents texte"));
    QCOMPARE(f->lblNbDocs->text(), QStringLiteral("3 documents"));
    const QTreeWidgetItem* ligne = f->listDocsMdl->topLevelItem(1);
    QCOMPARE(ligne->text(1), QStringLiteral("1,5 ko"));
    QCOMPARE(ligne->text(2), QStringLiteral("05/03/2024"));
    QCOMPARE(ligne->text(3), QStringLiteral("07:08:09"));
    QCOMPARE(f->listDocsMdl->headerItem()->text(1), QStringLiteral("Taille:"));
    // A click on a column header reverses the order.
    f->listDocsMdl->header()->sectionClicked(2);
    QCOMPARE(Lignes(f->listDocsMdl).first(), QStringLiteral("vieux.Lwp"));

    // The status bar: today's date, and the hint of the control under the pointer.
    QCOMPARE(f->statPanneau2->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QEvent entree(QEvent::Enter);
    QCoreApplication::sendEvent(f->cmdSupTout, &entree);
    QCOMPARE(f->statPanneau1->text(),
             QStringLiteral("Cliquer pour supprimer définitivement tous les documents de la liste."));

    // A folder that is gone: said in French, the list empty.
    f->DefinirDossier(installation->Racine() + QStringLiteral("parti"));
    QCOMPARE(f->listDocsMdl->topLevelItemCount(), 0);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, QStringLiteral("Dossier non disponible."));
    QCOMPARE(messages.bulles[0].ligne2, QStringLiteral("\"") + installation->Racine() +
                                            QStringLiteral("parti/\" n'existe pas ou ne peut pas être lu."));

    // With no word processor linked, opening a document says so and closes the window.
    Fondation().Options.CheminEditeur.clear();
    f->DefinirDossier(cas);
    f->cmdOuvrir->click();
    QCOMPARE(messages.bulles.size(), 2);
    QCOMPARE(messages.bulles[1].ligne2,
             QStringLiteral("Aucun traitement de texte n'est actuellement lié à Quiltar !"));
    QVERIFY(!RegistreFenetres::Trouver<FrmOuvrDoc>());
}

void OuvrDocTest::DossierDesModelesMemorise() {
    const QString modeles = Fondation().Dossiers.RepModlDocs;
    const QString autre = installation->Racine() + QStringLiteral("Mes modeles/");
    QVERIFY(CreerChemin(autre));
    installation->EcrireFichier(autre + QStringLiteral("A.qvt"), "{\\rtf1}");

    // Ticked: leaving the models tab remembers the folder and hides the box.
    FrmOuvrDoc* f = Charger();
    QVERIFY(f->CheckSvgRepMdlDoc->isChecked());
    f->DefinirDossier(autre);
    f->SelectionnerOnglet(f->TabStripMdlDoc, 1);
    QCOMPARE(Fondation().Options.RepDernierModele, autre);
    QVERIFY(f->CheckSvgRepMdlDoc->isHidden());
    f->SelectionnerOnglet(f->TabStripMdlDoc, 0);
    QVERIFY(!f->CheckSvgRepMdlDoc->isHidden());
    QCOMPARE(f->CheminDossier(), autre);
    // Unticked: nothing is remembered and the box stays.
    f->CheckSvgRepMdlDoc->click();
    QCOMPARE(Fondation().Options.MemoriserRepModele, 1);
    f->DefinirDossier(modeles);
    f->SelectionnerOnglet(f->TabStripMdlDoc, 1);
    QCOMPARE(Fondation().Options.RepDernierModele, autre);
    QVERIFY(!f->CheckSvgRepMdlDoc->isHidden());
    f->cmdAnnuler->click();
    Vider();
    QVERIFY(!RegistreFenetres::Trouver<FrmOuvrDoc>());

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
        QDir(Fondation().Dossiers.RepQuiltar).removeRecursively();
        Fondation().Options.MemoriserRepModele = static_cast<std::int16_t>(c.memoriser);
        Fondation().Options.RepDernierModele = c.dernier;
        f = Charger();
        QCOMPARE(f->CheminDossier(), c.attendu);
        QCOMPARE(f->CheckSvgRepMdlDoc->isChecked(), c.memoriser == 0);
        QVERIFY(DossierExiste(c.attendu));
        RegistreFenetres::Decharger<FrmOuvrDoc>();
        Vider();
    }
}

void OuvrDocTest::DossiersKalvoEtChoixDuDossierCourant() {
    // Kalvo's "Dossier" folder, spelled as Kalvo may.
    const QString ferme = installation->EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete(),
                                                      QStringLiteral("dossier"));
    EnregistrementDossier autreIdentite = IdentiteSociete();
    autreIdentite.NomDuDossier = QStringLiteral("Étude de la Borde");
    installation->EcrireDossier(QStringLiteral("Borde.zqv"), autreIdentite, QStringLiteral("dossier"));
    QVERIFY(CreerChemin(Dossiers() + QStringLiteral("Pas un cas/")));
    installation->EcrireFichier(Dossiers() + QStringLiteral("fichier.zqv"), "x");

    auto creation = std::make_unique<FausseCreation>();
    FausseCreation* fausse = creation.get();
    RegistreFenetres::Declarer(QStringLiteral("FrmCreerDoc"), [&creation] { return creation.release(); });
    RegistreFenetres::Charger(QStringLiteral("FrmCreerDoc"));
    QSignalSpy avis(&AvisFondation::Instance(), &AvisFondation::DossierCourantChange);

    questions.reponses.enqueue(Reponse::Oui);
    QStringList lignes, colonne2;
    QString choisieAvant, nbDocs, entete, titre;
    QuandOuverte([&](FrmOuvrDoc& f) {
        lignes = Lignes(f.listDocsMdl);
        colonne2 = Lignes(f.listDocsMdl, 1);
        choisieAvant = Choisie(f.listDocsMdl);
        nbDocs = f.lblNbDocs->text();
        entete = f.listDocsMdl->headerItem()->text(1);
        titre = f.lblTitre->text();
        QVERIFY(f.TabStripMdlDoc->isHidden() && f.CheckSvgRepMdlDoc->isHidden());
        Choisir(f.listDocsMdl, QStringLiteral("Borde.zqv"));
        f.cmdOuvrir->click();
    });
    PreparerSelectionDossier(QStringLiteral("dossier"), 0, false);
    QCOMPARE(lignes, QStringList({QStringLiteral("Borde.zqv"), QStringLiteral("FERME.ZQV")}));
    QCOMPARE(colonne2, QStringList({QStringLiteral("Dossier Kalvo"), QStringLiteral("Dossier Kalvo")}));
    QCOMPARE(choisieAvant, QStringLiteral("Borde.zqv"));
    QCOMPARE(nbDocs, QStringLiteral("2 dossier(s)"));
    QCOMPARE(entete, QStringLiteral("Type:"));
    QCOMPARE(titre, QStringLiteral("- Sélection d'un dossier win-Kalvo -"));
    // Slot 0 is the chosen case, its identity read and told to the windows.
    QCOMPARE(Fondation().RepDossier[0], Dossiers());
    QCOMPARE(Fondation().NomDossier[0], QStringLiteral("Borde.zqv"));
    QCOMPARE(Fondation().InfoDossier.NomDuDossier.trimmed(), QStringLiteral("Étude de la Borde"));
    QCOMPARE(avis.size(), 1);
    QCOMPARE(questions.posees,
             QStringList({QStringLiteral("Choisir le répertoire du dossier \"Borde.zqv\" comme répertoire de "
                                         "destination ?")}));
    const QString chemin = Dossiers() + QStringLiteral("Borde.zqv");
    QCOMPARE(fausse->journal,
             QStringList({QStringLiteral("lbl:") + chemin, QStringLiteral("res:") + chemin}));
    Vider();
    QVERIFY(!RegistreFenetres::Trouver<FrmOuvrDoc>());

    // The chosen case is preselected whatever its case, in the folder Kalvo recorded as a Windows
    // one; "No" leaves the result folder alone.
    fausse->journal.clear();
    Fondation().RepDossier[0] = QStringLiteral("C:\\Kalvo\\dossier\\");
    Fondation().NomDossier[0] = QStringLiteral("ferme.ZQV");
    questions.reponses.enqueue(Reponse::Non);
    QuandOuverte([&](FrmOuvrDoc& f) {
        choisieAvant = Choisie(f.listDocsMdl);
        f.cmdOuvrir->click();
    });
    PreparerSelectionDossier(QStringLiteral("Dossier"), 0, false);
    QCOMPARE(choisieAvant, QStringLiteral("FERME.ZQV"));
    QCOMPARE(Fondation().NomDossier[0], QStringLiteral("FERME.ZQV"));
    QCOMPARE(fausse->journal, QStringList({QStringLiteral("lbl:") + ferme.chopped(1)}));

    // The program's own create-document window shows the case and takes its folder.
    RegistreFenetres::Decharger(QStringLiteral("FrmCreerDoc"));
    Vider();
    RegistreFenetres::Declarer<FrmCreerDoc>([this] { return new FrmCreerDoc(messages, &questions); });
    FrmCreerDoc* creer = RegistreFenetres::Charger<FrmCreerDoc>();
    // Enter in the list chooses, as "Ouvrir" does; it never deletes.
    questions.reponses.enqueue(Reponse::Oui);
    questions.posees.clear();
    QuandOuverte([&](FrmOuvrDoc& f) {
        Choisir(f.listDocsMdl, QStringLiteral("Borde.zqv"));
        f.listDocsMdl->setFocus();
        QTest::keyClick(f.listDocsMdl, Qt::Key_Return);
    });
    PreparerSelectionDossier(QStringLiteral("dossier"), 0, false);
    QCOMPARE(questions.posees.size(), 1);
    QVERIFY(questions.posees[0].startsWith(QStringLiteral("Choisir le répertoire du dossier")));
    QVERIFY(DossierExiste(chemin));
    QCOMPARE(LibelleVoisin(creer, QStringLiteral("Document basé sur le dossier Kalvo suivant :"))->toolTip(),
             chemin);
    QCOMPARE(Controle<ArbreDossiers>(creer, QStringLiteral("Choix d'un répertoire destination :"))->Chemin(),
             chemin);
}

void OuvrDocTest::MiseAJourContreLeDossierChoisi() {
    installation->EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete(), QStringLiteral("Dossier"));
    const QString document = installation->Racine() + QStringLiteral("Etude.rtf");
    installation->EcrireFichier(document, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n"
                                          "\\pard Soci\\'e9t\\'e9 : {\\v #debdata#}ancien nom"
                                          "{\\v #findata=#zqv(nomSociete)#}\\par\r\n}\r\n");
    // Cancelling asks first: "No" keeps the window, "Yes" closes it and updates nothing.
    questions.reponses << Reponse::Non << Reponse::Oui;
    bool resteOuverte = false;
    QuandOuverte([&](FrmOuvrDoc& f) {
        f.Tag = document;
        f.cmdAnnuler->click();
        resteOuverte = f.isVisible();
        f.cmdAnnuler->click();
    });
    PreparerSelectionDossier(QStringLiteral("dossierMaj"), 0, true);
    QVERIFY(resteOuverte);
    QCOMPARE(questions.posees.size(), 2);
    QCOMPARE(questions.posees[0], QStringLiteral("Annuler la mise à jour du document RTF ?"));
    QVERIFY(LireFichier(document).contains("ancien nom"));
    Vider();

    // The created-document window names the document as it loads the window.
    Charger()->setProperty("Tag", document);
    QString mode;
    QuandOuverte([&](FrmOuvrDoc& f) {
        mode = f.Mode();
        Choisir(f.listDocsMdl, QStringLiteral("FERME.ZQV"));
        f.cmdOuvrir->click();
    });
    PreparerSelectionDossier(QStringLiteral("dossierMaj"), 0, true);
    QCOMPARE(mode, QStringLiteral("dossiermaj"));
    const QByteArray misAJour = LireFichier(document).replace("\r\n", "");
    QVERIFY2(misAJour.contains("{\\v #debdata#}GAEC du Moulin{\\v #findata=#zqv(nomSociete)#}"),
             misAJour.constData());
    QCOMPARE(Fondation().NomDossier[0], QStringLiteral("FERME.ZQV"));
    Vider();
    QVERIFY(!RegistreFenetres::Trouver<FrmOuvrDoc>());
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

    FrmOuvrDoc* f = Charger();
    f->PreparerSelection(QStringLiteral("dossier"), 0);
    QCOMPARE(Lignes(f->listDocsMdl), QStringList({QStringLiteral("Autre.zqv"), QStringLiteral("FERME.ZQV"),
                                                  QStringLiteral("LIEN.ZQV")}));
    // "No" deletes nothing.
    Choisir(f->listDocsMdl, QStringLiteral("FERME.ZQV"));
    questions.reponses << Reponse::Non << Reponse::Oui;
    f->cmdSupUn->click();
    QVERIFY(DossierExiste(ferme));
    f->cmdSupUn->click();
    QCOMPARE(questions.posees[1],
             QStringLiteral("Supprimer définitivement ") + ferme.chopped(1) + QStringLiteral(" ?"));
    QVERIFY(!QFileInfo::exists(ferme));
    QCOMPARE(Lignes(f->listDocsMdl), QStringList({QStringLiteral("Autre.zqv"), QStringLiteral("LIEN.ZQV")}));
    QCOMPARE(LireFichier(dehors + QStringLiteral("precieux.txt")), QByteArray("garder"));
    // "Sup. tout": every listed case folder, the link itself and not what it points to.
    questions.reponses << Reponse::Oui;
    f->cmdSupTout->click();
    QCOMPARE(questions.posees.last(),
             QStringLiteral("Supprimer définitivement TOUS les dossiers de la liste ?"));
    QCOMPARE(f->listDocsMdl->topLevelItemCount(), 0);
    QVERIFY(!QFileInfo(dossiers + QStringLiteral("LIEN.ZQV")).isSymLink());
    QCOMPARE(LireFichier(dehors + QStringLiteral("precieux.txt")), QByteArray("garder"));
    QVERIFY(!f->cmdSupUn->isEnabled() && !f->cmdSupTout->isEnabled() && !f->cmdOuvrir->isEnabled());
    QVERIFY(messages.bulles.isEmpty());

    // Files: the documents tab.
    RegistreFenetres::Decharger<FrmOuvrDoc>();
    Vider();
    const QString cas = installation->EcrireDossier(QStringLiteral("B.ZQV"), IdentiteSociete());
    installation->Selectionner(cas);
    installation->EcrireFichier(cas + QStringLiteral("a.rtf"), "{\\rtf1}");
    installation->EcrireFichier(cas + QStringLiteral("b.rtf"), "{\\rtf1}");
    f = Charger();
    f->SelectionnerOnglet(f->TabStripMdlDoc, 1);
    Choisir(f->listDocsMdl, QStringLiteral("b.rtf"));
    questions.reponses << Reponse::Oui;
    f->cmdSupUn->click();
    QVERIFY(!QFileInfo::exists(cas + QStringLiteral("b.rtf")));
    QCOMPARE(Lignes(f->listDocsMdl), QStringList({QStringLiteral("a.rtf")}));
    QCOMPARE(Choisie(f->listDocsMdl), QStringLiteral("a.rtf"));
}

void OuvrDocTest::SuppressionRefuseeSignalee() {
    // A path longer than a message line, whatever the temporary folder.
    const QString cas = installation->EcrireDossier(
        QStringLiteral("Ferme du Grand Moulin de la Vallée Basse.ZQV"), IdentiteSociete());
    installation->Selectionner(cas);
    installation->EcrireFichier(cas + QStringLiteral("a.rtf"), "{\\rtf1}");
    QVERIFY(QFile::setPermissions(cas, QFile::ReadOwner | QFile::ExeOwner));
    FrmOuvrDoc* f = Charger();
    f->SelectionnerOnglet(f->TabStripMdlDoc, 1);
    {
        DroitsOrdinaires droits;
        questions.reponses << Reponse::Oui;
        f->cmdSupUn->click();
    }
    QFile::setPermissions(cas, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(Lignes(f->listDocsMdl), QStringList({QStringLiteral("a.rtf")}));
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
    const auto avant = Fondation();

    ChoixDossiersFenetre choix;
    std::int16_t nbDossiers = 3;
    int nbMemes = 0;
    QStringList onglets5, onglets3;
    int lignes5 = 0, lignes7 = 0, visibles7 = 0;
    Qt::ScrollBarPolicy barre5{}, barre7{};
    QString dossierVide2, dossierClique2;
    QString cheminOnglet4, choisieOnglet4, dossierChoisi4, resume2Chemin, resume2Nom;
    int ongletApresChoix = -1;
    bool explorateurCache = false;
    QuandOuverte([&](FrmOuvrDoc& f) {
        onglets3 = Onglets(f.OngletDossiers);
        explorateurCache = f.FrameLbl->isHidden() && !f.FrameResume->isHidden() && f.cmdOuvrir->isHidden();
        f.ComboNbDoss->setCurrentIndex(4);
        f.ComboNbDoss->activated(4);
        onglets5 = Onglets(f.OngletDossiers);
        lignes5 = f.vaSpreadDossiers->rowCount();
        barre5 = f.vaSpreadDossiers->verticalScrollBarPolicy();
        f.ChangerNbDossiers(6);
        lignes7 = f.vaSpreadDossiers->rowCount();
        barre7 = f.vaSpreadDossiers->verticalScrollBarPolicy();
        visibles7 = f.vaSpreadDossiers->viewport()->height() / f.vaSpreadDossiers->rowHeight(0);
        // "Choix" on row 3: case 3's tab, its folder shown and its case preselected.
        qobject_cast<QPushButton*>(f.vaSpreadDossiers->cellWidget(2, 2))->click();
        cheminOnglet4 = f.CheminDossier();
        choisieOnglet4 = Choisie(f.listDocsMdl);
        dossierChoisi4 = f.lblDossierChoisi->text();
        QVERIFY(f.OngletDossiers->currentIndex() == 3 && !f.FrameLbl->isHidden() &&
                f.FrameResume->isHidden());
        // Case 2: browse to Kalvo's folder (slot 2 is empty) and pick C.ZQV.
        f.SelectionnerOnglet(f.OngletDossiers, 2);
        dossierVide2 = f.lblDossierChoisi->text();
        Choisir(f.listDocsMdl, QStringLiteral("C.ZQV"));
        f.listDocsMdl->itemClicked(f.listDocsMdl->currentItem(), 0);
        dossierClique2 = f.lblDossierChoisi->text();
        f.cmdSelectDoss->click();
        ongletApresChoix = f.OngletDossiers->currentIndex();
        resume2Chemin = f.vaSpreadDossiers->item(1, 0)->text();
        resume2Nom = f.vaSpreadDossiers->item(1, 1)->text();
        f.CheckMemesDoss->click();
        f.comValider->Click();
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
    for (int k = 0; k < NbDossiersSelection; ++k) {
        if (k == 2) continue;
        QCOMPARE(Fondation().RepDossier[k], avant.RepDossier[k]);
        QCOMPARE(Fondation().NomDossier[k], avant.NomDossier[k]);
    }
    QCOMPARE(Fondation().NomDossier[2], QStringLiteral("C.ZQV"));
    QCOMPARE(nbDossiers, 7);
    QCOMPARE(nbMemes, 7);
    Vider();
    QVERIFY(!RegistreFenetres::Trouver<FrmOuvrDoc>());
}

void OuvrDocTest::MemesDossiersPourLesTableauxSuivants() {
    ChoixDossiersFenetre choix;
    ProgressionMuette progression;
    ContexteGeneration contexte(Fondation(), messages, questions, progression, ServicesGeneration{});
    contexte.choixDossiers = &choix;
    // Every window shown is answered at once, with the box ticked.
    int fenetres = 0;
    QPointer<FrmOuvrDoc> vue;
    QTimer reponse;
    reponse.setInterval(5);
    connect(&reponse, &QTimer::timeout, this, [&] {
        FrmOuvrDoc* f = RegistreFenetres::Trouver<FrmOuvrDoc>();
        if (!f || !f->isVisible() || f == vue) return;
        vue = f;
        ++fenetres;
        f->CheckMemesDoss->setChecked(true);
        f->Valider();
    });
    reponse.start();
    const struct {
        int multi;
        std::int16_t dossiers;
        int fenetres;
    } tableaux[] = {{1, 3, 1}, {1, 3, 1}, {0, 4, 1}, {1, 4, 2}, {1, 4, 2}};
    for (const auto& t : tableaux) {
        ModeleTableau modele;
        modele.MultiDossiers = static_cast<std::int16_t>(t.multi);
        modele.NbDossiers = t.dossiers;
        SelectionnerDossiersTableau(modele, contexte);
        QCOMPARE(fenetres, t.fenetres);
        QCOMPARE(modele.NbDossiers, t.dossiers);
        Vider();
    }
    QCOMPARE(contexte.NbDossiersComparaison, 4);
}

void OuvrDocTest::TextesEntiersDansLesDeuxDispositions() {
    installation->AjouterHabillage();
    installation->EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete(), QStringLiteral("Dossier"));
    installation->EcrireFichier(Fondation().Dossiers.RepModlDocs + QStringLiteral("Lettre.qvt"), "{\\rtf1}");
    FrmOuvrDoc* f = Charger();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(TextesCoupes(f).join(u" | "), QString());
    // Only the window's own buttons close it.
    QVERIFY(!f->close());
    QTest::keyClick(f, Qt::Key_Escape);
    QVERIFY(f->isVisible());
    f->PreparerSelection(QStringLiteral("dossier"), 0);
    QCOMPARE(TextesCoupes(f).join(u" | "), QString());
    RegistreFenetres::Decharger<FrmOuvrDoc>();
    Vider();

    f = Charger();
    std::int16_t nb = 9;
    int memes = 0;
    f->PreparerComparaison(nb, memes);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(TextesCoupes(f).join(u" | "), QString());
    // Every tab's caption is whole.
    for (int i = 0; i < f->OngletDossiers->count(); ++i) {
        const QRect onglet = f->OngletDossiers->tabRect(i);
        QVERIFY2(f->OngletDossiers->fontMetrics().horizontalAdvance(f->OngletDossiers->tabText(i)) <=
                     onglet.width(),
                 qPrintable(f->OngletDossiers->tabText(i)));
    }
    f->SelectionnerOnglet(f->OngletDossiers, 9);
    QCOMPARE(TextesCoupes(f).join(u" | "), QString());
}

QTEST_MAIN(OuvrDocTest)
#include "OuvrDocTest.moc"
