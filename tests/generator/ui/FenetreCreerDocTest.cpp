#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/AvisFondation.h"
#include "generator/ui/ArbreDossiers.h"
#include "generator/ui/FrmCreerDoc.h"
#include "generator/ui/FrmGenerer.h"
#include "generator/ui/PagesPDE.h"
#include "shell/Demarrage.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

// An installation with its program's folders, a current case and the window's messages.
struct Poste {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    QString dossierCas;

    explicit Poste(bool avecCas = true) {
        InitialiserDossiers(installation.DossierProgramme());
        Fondation().Options.CheminEditeur.clear();
        QDir().mkpath(Fondation().Dossiers.RepModlDocs);
        if (avecCas) {
            EnregistrementDossier identite;
            identite.NbAnEtude = 6;
            dossierCas = installation.EcrireDossier(QStringLiteral("FERME.ZQV"), identite);
            installation.Selectionner(dossierCas);
        }
    }
    QString Modeles() const { return Fondation().Dossiers.RepModlDocs; }
    QString Pde() const { return Fondation().Dossiers.RepQuiltar + QStringLiteral("PDE/"); }
    std::unique_ptr<FrmCreerDoc> Fenetre() { return std::make_unique<FrmCreerDoc>(messages, &questions); }
};

QStringList Noms(const QTreeWidget* liste) {
    QStringList noms;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        noms << liste->topLevelItem(i)->text(0);
    return noms;
}

void DaterFichier(const QString& chemin, const QDateTime& date) {
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::ReadWrite));
    QVERIFY(fichier.setFileTime(date, QFileDevice::FileModificationTime));
}

QTreeWidgetItem* Ligne(QTreeWidget* liste, const QString& nom) {
    const QList<QTreeWidgetItem*> trouves = liste->findItems(nom, Qt::MatchExactly);
    return trouves.isEmpty() ? nullptr : trouves.first();
}

} // namespace

class FenetreCreerDocTest : public QObject {
    Q_OBJECT
private slots:
    void ListeDesModeles();
    void ModelesDUnDossierVideOuIllisible();
    void DossierIllisibleRefuseDansLesArbres();
    void FormatsEtConseilRtf();
    void CheminsDeCreation();
    void CreationRefuseeSansRien();
    void CreerDocLanceUneVraieCreation();
    void CreationDUnePageDuPde();
    void FermeeParSesSeulsBoutons();
    void MenuGenererOuvreLaFenetre();
    void TextesEntiersEtNomsAccessibles();
};

void FenetreCreerDocTest::ListeDesModeles() {
    Poste poste;
    const QString modeles = poste.Modeles();
    poste.installation.EcrireFichier(modeles + QStringLiteral("A.QVT"), QByteArray(2500, 'a'));
    poste.installation.EcrireFichier(modeles + QStringLiteral("b.qvt"), "{\\rtf1 b}");
    poste.installation.EcrireFichier(modeles + QStringLiteral("Rapport annuel.qvt"), "{\\rtf1 r}");
    poste.installation.EcrireFichier(modeles + QStringLiteral("c.qvt.bak"), "x");
    poste.installation.EcrireFichier(modeles + QStringLiteral("d.rtf"), "x");
    DaterFichier(modeles + QStringLiteral("A.QVT"), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    auto fenetre = poste.Fenetre();
    QCOMPARE(fenetre->DirDocMdl->Chemin(), QDir::cleanPath(modeles));
    // The tree opens on that folder once the file system has been read.
    fenetre->show();
    QTRY_COMPARE(fenetre->DirDocMdl->currentIndex().data(QFileSystemModel::FilePathRole).toString(),
                 QDir::cleanPath(modeles));
    // Its name is in sight, as wide as it is: the column is as wide as the deepest name.
    const auto nomEnVue = [&fenetre] {
        const ArbreDossiers* arbre = fenetre->DirDocMdl;
        QRect nom = arbre->visualRect(arbre->currentIndex());
        nom.setWidth(arbre->sizeHintForIndex(arbre->currentIndex()).width());
        return arbre->viewport()->rect().contains(nom);
    };
    QTRY_VERIFY(nomEnVue());

    QStringList noms = Noms(fenetre->listDocsMdl);
    noms.sort();
    QCOMPARE(noms, (QStringList{QStringLiteral("A.QVT"), QStringLiteral("Rapport annuel.qvt"),
                                QStringLiteral("b.qvt")}));
    QTreeWidgetItem* a = Ligne(fenetre->listDocsMdl, QStringLiteral("A.QVT"));
    QVERIFY(a);
    QCOMPARE(a->text(1), QStringLiteral("2,5 ko"));
    QCOMPARE(a->text(2), QStringLiteral("05/03/24"));
    QCOMPARE(fenetre->listDocsMdl->headerItem()->text(0), QStringLiteral("Nom du modèle :"));

    // The first row is chosen at once, and the result takes its name.
    QCOMPARE(fenetre->listDocsMdl->selectedItems().size(), 1);
    const QString premier = fenetre->listDocsMdl->topLevelItem(0)->text(0);
    QCOMPARE(fenetre->lblNomMdlChoisi->text(), premier);
    QCOMPARE(fenetre->txtNomDocRes->text(), premier.chopped(4));
    QCOMPARE(fenetre->lblNomDocCree->text(), premier.chopped(4) + QStringLiteral(".rtf"));

    // Clicking another model shows it.
    fenetre->listDocsMdl->setCurrentItem(Ligne(fenetre->listDocsMdl, QStringLiteral("Rapport annuel.qvt")));
    QCOMPARE(fenetre->lblNomMdlChoisi->text(), QStringLiteral("Rapport annuel.qvt"));
    QCOMPARE(fenetre->txtNomDocRes->text(), QStringLiteral("Rapport annuel"));
    QCOMPARE(fenetre->lblNomDocCree->text(), QStringLiteral("Rapport annuel.rtf"));

    // A column header switches the order between ascending and descending.
    emit fenetre->listDocsMdl->header()->sectionClicked(0);
    const QStringList croissant = Noms(fenetre->listDocsMdl);
    QCOMPARE(croissant.first(), QStringLiteral("A.QVT"));
    emit fenetre->listDocsMdl->header()->sectionClicked(0);
    QStringList decroissant = Noms(fenetre->listDocsMdl);
    std::reverse(decroissant.begin(), decroissant.end());
    QCOMPARE(decroissant, croissant);
    // The chosen model stays chosen.
    QCOMPARE(fenetre->lblNomMdlChoisi->text(), QStringLiteral("Rapport annuel.qvt"));
    QVERIFY(poste.messages.bulles.isEmpty());
}

void FenetreCreerDocTest::ModelesDUnDossierVideOuIllisible() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
    const QString vide = poste.installation.Racine() + QStringLiteral("Vide");
    QVERIFY(QDir().mkpath(vide));
    auto fenetre = poste.Fenetre();
    QCOMPARE(fenetre->lblNomMdlChoisi->text(), QStringLiteral("Etude.qvt"));

    // A folder without models: nothing chosen, no result name.
    fenetre->DirDocMdl->DefinirChemin(vide);
    QCOMPARE(fenetre->listDocsMdl->topLevelItemCount(), 0);
    QCOMPARE(fenetre->lblNomMdlChoisi->text(), QStringLiteral("< Aucune sélection >"));
    QCOMPARE(fenetre->txtNomDocRes->text(), QString());
    QCOMPARE(fenetre->lblNomDocCree->text(), QStringLiteral(".rtf"));
    QVERIFY(poste.messages.bulles.isEmpty());

    // A folder that is gone: said, and the list stays empty.
    const QString absent = poste.installation.Racine() + QStringLiteral("Absent");
    fenetre->DirDocMdl->DefinirChemin(absent);
    QCOMPARE(fenetre->listDocsMdl->topLevelItemCount(), 0);
    QCOMPARE(fenetre->lblNomMdlChoisi->text(), QStringLiteral("< Aucune sélection >"));
    QCOMPARE(poste.messages.bulles.size(), 1);
    QCOMPARE(poste.messages.bulles[0].ligne1, QStringLiteral("Dossier indisponible."));
    QCOMPARE(poste.messages.bulles[0].ligne2, QStringLiteral("Le dossier ") + absent +
                                                  QStringLiteral(" n'existe pas ou ne peut pas être lu."));
    QVERIFY(poste.messages.bulles[0].style.isEmpty());
}

void FenetreCreerDocTest::DossierIllisibleRefuseDansLesArbres() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
    const QString ferme = poste.installation.Racine() + QStringLiteral("Ferme");
    QVERIFY(QDir().mkpath(ferme));
    QVERIFY(QFile::setPermissions(ferme, QFileDevice::Permissions()));
    {
        const DroitsOrdinaires droits;
        auto fenetre = poste.Fenetre();
        const QString cas = fenetre->DirDocRes->Chemin();
        for (ArbreDossiers* arbre : {fenetre->DirDocMdl, fenetre->DirDocRes}) {
            poste.messages.bulles.clear();
            const QString avant = arbre->Chemin();
            // The user picks it in the tree: refused, and the tree stays on its folder.
            auto* modele = qobject_cast<QFileSystemModel*>(arbre->model());
            QVERIFY(modele);
            QVERIFY(modele->index(ferme).isValid());
            QVERIFY(!DossierLisible(ferme));
            arbre->setCurrentIndex(modele->index(ferme));
            QCOMPARE(poste.messages.bulles.size(), 1);
            QCOMPARE(poste.messages.bulles[0].ligne1, QStringLiteral("Dossier non disponible."));
            QCOMPARE(poste.messages.bulles[0].ligne2,
                     ferme + QStringLiteral(" n'existe pas ou ne peut pas être lu."));
            QVERIFY(poste.messages.bulles[0].style.isEmpty());
            QCOMPARE(arbre->Chemin(), avant);
            QCOMPARE(arbre->currentIndex().data(QFileSystemModel::FilePathRole).toString(), avant);
        }
        // The models and the result folder are those of before.
        QCOMPARE(fenetre->lblNomMdlChoisi->text(), QStringLiteral("Etude.qvt"));
        QCOMPARE(fenetre->PreparerCreation()->resultat, cas + QStringLiteral("/Etude.rtf"));
        // A readable folder picked in the tree is taken.
        auto* modele = qobject_cast<QFileSystemModel*>(fenetre->DirDocRes->model());
        fenetre->DirDocRes->setCurrentIndex(modele->index(QDir::cleanPath(poste.installation.Racine())));
        QCOMPARE(fenetre->PreparerCreation()->resultat,
                 poste.installation.Racine() + QStringLiteral("Etude.rtf"));
        QCOMPARE(fenetre->lblPathDocRes->toolTip(), poste.installation.Racine());
    }
    QFile::setPermissions(ferme, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void FenetreCreerDocTest::FormatsEtConseilRtf() {
    QCOMPARE(FrmCreerDoc::ExtensionFormat(0), QStringLiteral(".rtf"));
    QCOMPARE(FrmCreerDoc::ExtensionFormat(1), QStringLiteral(".doc"));
    QCOMPARE(FrmCreerDoc::ExtensionFormat(2), QStringLiteral(".lwp"));
    QCOMPARE(FrmCreerDoc::ExtensionFormat(3), QString());
    QCOMPARE(FrmCreerDoc::ExtensionFormat(-1), QString());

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
        Fondation().Options.CheminEditeur = c.editeur;
        auto fenetre = poste.Fenetre();
        QCOMPARE(fenetre->ComboExtDocRes->count(), c.formats);
        QCOMPARE(fenetre->ComboExtDocRes->currentIndex(), 0);
        QCOMPARE(fenetre->lblEditeur->text(), c.nom);
        if (c.formats == 3)
            QCOMPARE(fenetre->ComboExtDocRes->itemText(2), QStringLiteral("Lotus Word Pro (.lwp)"));

        // ".doc" chosen: the name shows it and the advice is given, each time; ".rtf" says nothing.
        fenetre->ComboExtDocRes->setCurrentIndex(1);
        emit fenetre->ComboExtDocRes->activated(1);
        QCOMPARE(fenetre->lblNomDocCree->text(), QStringLiteral("Etude.doc"));
        QCOMPARE(poste.messages.bulles.size(), 1);
        emit fenetre->ComboExtDocRes->activated(1);
        QCOMPARE(poste.messages.bulles.size(), 2);
        fenetre->ComboExtDocRes->setCurrentIndex(0);
        emit fenetre->ComboExtDocRes->activated(0);
        QCOMPARE(fenetre->lblNomDocCree->text(), QStringLiteral("Etude.rtf"));
        QCOMPARE(poste.messages.bulles.size(), 2);
        // The name typed shows with the format, trimmed.
        fenetre->txtNomDocRes->setText(QStringLiteral(" Bilan 2025 "));
        QCOMPARE(fenetre->lblNomDocCree->text(), QStringLiteral("Bilan 2025.rtf"));
    }
}

void FenetreCreerDocTest::CheminsDeCreation() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
    for (const char* nom : {"PDECerfa.qvt", "PDECerfasoc.qvt", "PDE6.qvt", "PDE7.qvt"})
        poste.installation.EcrireFichier(poste.Pde() + QString::fromLatin1(nom), "{\\rtf1 p}");
    const QString cas = QDir::cleanPath(poste.dossierCas);

    // A model of the list, into the case folder.
    {
        auto fenetre = poste.Fenetre();
        QCOMPARE(fenetre->lblCheminDoss->text(), poste.dossierCas);
        QCOMPARE(fenetre->DirDocRes->Chemin(), cas);
        // A long path is cut in its middle, whole in its tooltip.
        QCOMPARE(fenetre->lblPathDocRes->toolTip(), cas + u'/');
        QVERIFY(fenetre->lblPathDocRes->text().endsWith(QStringLiteral("FERME.ZQV/")));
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
    fenetre->ComboPDE->setCurrentIndex(-1);
    fenetre->txtNomDocRes->clear();
    // Filled twice (a window kept loaded): the sixteen pages once, the whole form chosen.
    RemplirComboPagesPDE(*fenetre);
    fenetre->ComboPDE->setCurrentIndex(9);
    RemplirComboPagesPDE(*fenetre);
    QCOMPARE(fenetre->ComboPDE->count(), 16);
    QCOMPARE(fenetre->ComboPDE->currentText(), QStringLiteral("Toutes les pages dans un même document Word"));
    QCOMPARE(fenetre->ComboPDE->itemText(1),
             QStringLiteral("1: Le candidat et le projet, MO, Surface, ... "));
    QCOMPARE(fenetre->ComboPDE->itemText(15), QStringLiteral("15: Fiche société : comptes associés"));
    fenetre->AfficherPDE();
    QVERIFY(!fenetre->FramePDE->isHidden());
    QVERIFY(fenetre->FrameDocMdl->isHidden());
    QCOMPARE(fenetre->txtNomDocRes->text(), QStringLiteral("PDECerfa"));
    QCOMPARE(fenetre->Label3->text(), QStringLiteral("PDECerfa.qvt"));
    poste.questions.reponses << Reponse::Oui << Reponse::Non;
    // The window names the model the answer chose.
    QCOMPARE(fenetre->PreparerCreation()->modele, poste.Pde() + QStringLiteral("PDECerfasoc.qvt"));
    QCOMPARE(fenetre->Label3->text(), QStringLiteral("PDECerfasoc.qvt"));
    QCOMPARE(fenetre->PreparerCreation()->modele, poste.Pde() + QStringLiteral("PDECerfa.qvt"));
    QCOMPARE(fenetre->Label3->text(), QStringLiteral("PDECerfa.qvt"));
    QCOMPARE(poste.questions.posees.size(), 2);
    QCOMPARE(
        poste.questions.posees[0],
        QStringLiteral("S'agissant d'une exploitation individuelle, souhaitez-vous quand même afficher les "
                       "tableaux vides des Fiches Société en pages 14 et 15 ?"));
    QCOMPARE(fenetre->PreparerCreation()->resultat, cas + QStringLiteral("/PDECerfa.rtf"));
    poste.questions.posees.clear();
    // A company gets them without a question, and the window names that model as soon as the
    // company becomes the current case.
    Fondation().InfoDossier.TypeSoc = 1;
    AvisFondation::Instance().SignalerDossierCourantChange();
    QCOMPARE(fenetre->Label3->text(), QStringLiteral("PDECerfasoc.qvt"));
    QCOMPARE(fenetre->txtNomDocRes->text(), QStringLiteral("PDECerfa"));
    QCOMPARE(fenetre->PreparerCreation()->modele, poste.Pde() + QStringLiteral("PDECerfasoc.qvt"));
    QVERIFY(poste.questions.posees.isEmpty());
    // Pages 6 and 7 share their title, not their model.
    QCOMPARE(fenetre->ComboPDE->itemText(6).mid(1), fenetre->ComboPDE->itemText(7).mid(1));
    fenetre->ComboPDE->setCurrentIndex(6);
    QCOMPARE(fenetre->PreparerCreation()->modele, poste.Pde() + QStringLiteral("PDE6.qvt"));
    // One page, in the program's folder.
    fenetre->ComboPDE->setCurrentIndex(7);
    QCOMPARE(fenetre->txtNomDocRes->text(), QStringLiteral("PDE7"));
    QCOMPARE(fenetre->Label3->text(), QStringLiteral("PDE7.qvt"));
    fenetre->ComboExtDocRes->setCurrentIndex(1);
    const auto page = fenetre->PreparerCreation();
    QVERIFY(page);
    QCOMPARE(page->modele, poste.Pde() + QStringLiteral("PDE7.qvt"));
    QVERIFY(page->modele.startsWith(Fondation().Dossiers.RepQuiltar));
    QCOMPARE(page->resultat, cas + QStringLiteral("/PDE7.doc"));
    QVERIFY(poste.questions.posees.isEmpty());
}

void FenetreCreerDocTest::CreationRefuseeSansRien() {
    const auto refusee = [](Poste& poste, FrmCreerDoc& fenetre, const QString& ligne1) {
        fenetre.show();
        poste.messages.bulles.clear();
        CliquerControle(fenetre.comCreerDoc);
        QCOMPARE(poste.messages.bulles.size(), 1);
        QCOMPARE(poste.messages.bulles[0].ligne1, ligne1);
        QCOMPARE(poste.messages.bulles[0].ligne3, QStringLiteral("Traitement en cours annulé."));
        QVERIFY(poste.messages.bulles[0].style.isEmpty());
        // No run: the window stays, its progress untouched, nothing written.
        QVERIFY(fenetre.isVisible());
        QCOMPARE(fenetre.lblProgress1b->text(), QStringLiteral("Progression de la création :"));
        QVERIFY(fenetre.PictureChargement2->isHidden());
    };
    {
        // No case.
        Poste poste(false);
        poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
        auto fenetre = poste.Fenetre();
        QCOMPARE(fenetre->lblCheminDoss->text(), QStringLiteral("Chemin inconnu"));
        refusee(poste, *fenetre, QStringLiteral("Aucun dossier d'étude Kalvo n'est lié !"));
        QCOMPARE(poste.messages.bulles[0].ligne2,
                 QStringLiteral("Vous devez d'abord sélectionner un dossier !"));
    }
    Poste poste;
    const QString cas = poste.dossierCas;
    {
        // No model in the folder.
        auto fenetre = poste.Fenetre();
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
        auto fenetre = poste.Fenetre();
        fenetre->txtNomDocRes->setText(QStringLiteral("   "));
        refusee(poste, *fenetre, QStringLiteral("Aucun nom n'est donné au document à créer !"));
    }
    {
        // The whole form, whose model is not installed.
        auto fenetre = poste.Fenetre();
        RemplirComboPagesPDE(*fenetre);
        fenetre->AfficherPDE();
        QCOMPARE(fenetre->txtNomDocRes->text(), QStringLiteral("PDECerfa"));
        QCOMPARE(fenetre->Label3->text(), QStringLiteral("PDECerfa.qvt"));
        poste.questions.reponses << Reponse::Non;
        refusee(poste, *fenetre, QStringLiteral("Le modèle de document est introuvable !"));
    }
    QCOMPARE(QDir(cas).entryList(QDir::Files).filter(QStringLiteral(".rtf")), QStringList());
}

void FenetreCreerDocTest::CreerDocLanceUneVraieCreation() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"),
                                     "{\\rtf1 debut #zqv(saut2page)# #zqv(nbAnEtude)# fin}");
    auto fenetre = poste.Fenetre();
    fenetre->txtNomDocRes->setText(QStringLiteral("Etude finale"));
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    CliquerControle(fenetre->PictureCreerDoc);

    // The case keeps its study years outside the PDE.
    const QString resultat = poste.dossierCas + QStringLiteral("Etude finale.rtf");
    QCOMPARE(LireFichier(resultat), QByteArray("{\\rtf1 debut \r\n\\page\r\n \r\n6\r\n fin}\r\n"));
    // The bottom panel showed the run, and the window closed.
    QVERIFY(!fenetre->isVisible());
    QCOMPARE(fenetre->lblProgress1b->text(), QStringLiteral("            Création terminée !"));
    QVERIFY(fenetre->lblProgress2b->text().isEmpty());
    QVERIFY(fenetre->PictureChargement2->isVisibleTo(fenetre.get()));
    QCOMPARE(fenetre->PictureChargement2->width(), 2970 / 15);
    QCOMPARE(fenetre->PictureChargement2->x(), TwipsVersPixels(3460));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(poste.questions.posees.isEmpty());

    // Again: the existing result is replaced only when the user says so.
    auto encore = poste.Fenetre();
    encore->txtNomDocRes->setText(QStringLiteral("Etude finale"));
    encore->show();
    poste.questions.reponses << Reponse::Non;
    CliquerControle(encore->comCreerDoc);
    QCOMPARE(poste.questions.posees.size(), 1);
    QCOMPARE(poste.questions.posees[0],
             QStringLiteral("Le document demandé existe déjà !\rVoulez-vous le remplacer ?"));
    QVERIFY(LireFichier(resultat).contains("\\page"));
}

void FenetreCreerDocTest::CreationDUnePageDuPde() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Pde() + QStringLiteral("PDE3.qvt"), "{\\rtf1 #zqv(nbAnEtude)#}");
    auto fenetre = poste.Fenetre();
    RemplirComboPagesPDE(*fenetre);
    fenetre->AfficherPDE();
    fenetre->ComboPDE->setCurrentIndex(3);
    QCOMPARE(fenetre->NbAnneePDE->text(), QStringLiteral("5"));
    fenetre->NbAnneePDE->setText(QStringLiteral("3"));
    fenetre->show();
    CliquerControle(fenetre->comCreerDoc);
    // The study years typed, for this run only.
    QCOMPARE(LireFichier(poste.dossierCas + QStringLiteral("PDE3.rtf")),
             QByteArray("{\\rtf1 \r\n3\r\n}\r\n"));
    QCOMPARE(Fondation().InfoDossier.NbAnEtude, 6);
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
    fenetre->show();
    CliquerControle(fenetre->PictureCroix);
    QVERIFY(!fenetre->isVisible());
    fenetre->show();
    emit fenetre->comAnnuler->Click();
    QVERIFY(!fenetre->isVisible());
}

void FenetreCreerDocTest::MenuGenererOuvreLaFenetre() {
    Poste poste;
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Etude.qvt"), "{\\rtf1 e}");
    RegistreFenetres::Declarer<FrmCreerDoc>(
        [&poste] { return new FrmCreerDoc(poste.messages, &poste.questions); });
    FrmGenerer menu;
    QCOMPARE(menu.lblGenerer->text(), QStringLiteral("GENERER"));
    QCOMPARE(menu.lblGenererPDE->text(), QStringLiteral("PDE"));
    QCOMPARE(menu.lblGenererPDEb->text(), QStringLiteral("Cerfa"));
    QCOMPARE(menu.lblFermerMenu->text(), QStringLiteral("ANNULER"));
    QCOMPARE(menu.lblGenerer->toolTip(),
             QStringLiteral("Créer un document RTF depuis un modèle QVT au choix"));

    for (const bool pde : {false, true}) {
        MotCommandeBarre().clear();
        bool vue = false;
        QTimer::singleShot(0, [&] {
            auto* fenetre = qobject_cast<FrmCreerDoc*>(QApplication::activeModalWidget());
            QVERIFY(fenetre);
            vue = true;
            // The menu waits for the window; the PDE frame shows in forecast-study mode only.
            QVERIFY(MotCommandeBarre().isEmpty());
            QCOMPARE(fenetre->FramePDE->isVisible(), pde);
            QCOMPARE(fenetre->FrameDocMdl->isVisible(), !pde);
            QCOMPARE(fenetre->ComboPDE->count(), pde ? 16 : 0);
            if (pde) QCOMPARE(fenetre->txtNomDocRes->text(), QStringLiteral("PDECerfa"));
            QVERIFY(fenetre->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            fenetre->Annuler();
        });
        CliquerControle(pde ? menu.ImageGenererPDE : menu.lblGenerer);
        QVERIFY(vue);
        QCOMPARE(MotCommandeBarre(), QStringLiteral("CLOSECREER"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!RegistreFenetres::Trouver<FrmCreerDoc>());
    }
    MotCommandeBarre().clear();
    CliquerControle(menu.lblFermerMenu);
    QCOMPARE(MotCommandeBarre(), QStringLiteral("CLOSECREER"));
    MotCommandeBarre().clear();
    RegistreFenetres::Declarer<FrmCreerDoc>({});
}

void FenetreCreerDocTest::TextesEntiersEtNomsAccessibles() {
    Poste poste;
    poste.installation.AjouterHabillage();
    poste.installation.EcrireFichier(poste.Modeles() + QStringLiteral("Compte rendu de visite.qvt"),
                                     "{\\rtf1 e}");
    Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
    for (const bool pde : {false, true}) {
        auto fenetre = poste.Fenetre();
        if (pde) {
            RemplirComboPagesPDE(*fenetre);
            fenetre->AfficherPDE();
        }
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        QVERIFY(fenetre->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(TextesCoupes(fenetre.get()).join(u"|"), QString());
        // Every page's title shows whole in the closed list, inside its frame.
        if (pde) {
            QVERIFY(fenetre->FramePDE->contentsRect().contains(fenetre->ComboPDE->geometry()));
            for (int page = 0; page < fenetre->ComboPDE->count(); ++page) {
                fenetre->ComboPDE->setCurrentIndex(page);
                QStyleOptionComboBox option;
                option.initFrom(fenetre->ComboPDE);
                option.currentText = fenetre->ComboPDE->currentText();
                const QRect champ = fenetre->ComboPDE->style()->subControlRect(
                    QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, fenetre->ComboPDE);
                QVERIFY2(fenetre->ComboPDE->fontMetrics().horizontalAdvance(option.currentText) <=
                             champ.width(),
                         qPrintable(option.currentText));
            }
        }
        // Every control under the skin's title band and inside the window.
        for (QWidget* controle : fenetre->findChildren<QWidget*>()) {
            if (!controle->isVisibleTo(fenetre.get()) || controle->parentWidget() != fenetre.get()) continue;
            QVERIFY2(fenetre->rect().contains(controle->geometry()), qPrintable(controle->objectName()));
        }
        // The controls a user acts on carry their French caption.
        const std::pair<QWidget*, QString> nommes[] = {
            {fenetre->DirDocMdl, QStringLiteral("Choix d'un répertoire source :")},
            {fenetre->listDocsMdl, QStringLiteral("Choix d'un modèle du répertoire source :")},
            {fenetre->DirDocRes, QStringLiteral("Choix d'un répertoire destination :")},
            {fenetre->txtNomDocRes, QStringLiteral("Nom ( sans extension ) :")},
            {fenetre->ComboExtDocRes, QStringLiteral("Format document texte :")},
            {fenetre->ComboPDE, QStringLiteral("Choix de tout ou partie de l'EPI Cerfa")},
            {fenetre->NbAnneePDE, QStringLiteral("Nb Année PDE")},
            {fenetre->cmdDossKalvo, QStringLiteral("dossier")},
            {fenetre->PictureCreerDoc, QStringLiteral("Créer doc.")},
            {fenetre->PictureCroix, QStringLiteral("Annuler")},
        };
        for (const auto& [controle, nom] : nommes)
            QCOMPARE(controle->accessibleName(), nom);
        QVERIFY(EstCliquable(fenetre->ImageAide));
        QVERIFY(EstCliquable(fenetre->PictureCreerDoc));
        fenetre->Annuler();
    }
}

QTEST_MAIN(FenetreCreerDocTest)
#include "FenetreCreerDocTest.moc"
