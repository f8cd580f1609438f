#include "documents/ui/FrmOutils.h"
#include "documents/ui/FrmOuvrExport.h"
#include "documents/ui/FrmTrfMdl.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/AvisFondation.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/FauxPilotes.h"
#include "support/TextesEntiers.h"

#include <QCheckBox>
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

class OuvrExportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void EditeurMontreAuChargement();
    void OuvrirDansLeTraitementDeTexte();
    void MettreAJourPasseLeDocumentAuChoixDuDossier();
    void ExporterParLaFenetreDeTransfert();
    void AnnulerEtFermetureDuSysteme();
    void LigneCommandeOuvrir_data();
    void LigneCommandeOuvrir();
    void HabilleeEtTextesEntiers();

private:
    FrmOuvrExport* Fenetre();

    std::unique_ptr<BancLiaison> banc;
    QStringList journal;
    // Done on a modal window while it is shown; it closes it.
    std::function<void(QWidget*)> pendantModale;
};

void OuvrExportTest::init() {
    banc = std::make_unique<BancLiaison>();
    InitialiserDossiers(banc->installation.DossierProgramme());
    LireOptions(banc->messages);
    MemoriserAffichagePopup(0);
    Fondation().Options.CheminEditeur = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    Fondation().RepDossier[0] = banc->installation.Racine() + QStringLiteral("Dossiers");
    Fondation().NomDossier[0] = QStringLiteral("Ferme Martin.ZQV");
    journal.clear();
    pendantModale = {};
    LiensDocuments liens;
    liens.pilotes = &banc->pilotes;
    liens.choixEditeur = [this](const QString& tag) {
        journal << QStringLiteral("ChoixEditeur(%1)").arg(tag);
    };
    liens.fenetreModale = [this](const QString& nom, const QString&) {
        QWidget* fenetre = RegistreFenetres::Trouver(nom);
        journal << QStringLiteral("Fenetre(%1)%2").arg(nom, fenetre ? QString() : QStringLiteral(" absente"));
        if (!fenetre) return false;
        // Shown modal as the program does, and looked at meanwhile.
        auto* dialogue = qobject_cast<QDialog*>(fenetre);
        if (pendantModale && dialogue) {
            QTimer::singleShot(0, fenetre, [this, fenetre] { pendantModale(fenetre); });
            dialogue->exec();
        }
        RegistreFenetres::Decharger(fenetre);
        return true;
    };
    Messages& messages = banc->messages;
    RegistreFenetres::Declarer<FrmOuvrExport>(
        [&messages, liens] { return new FrmOuvrExport(messages, liens); });
}

void OuvrExportTest::cleanup() {
    for (const QString& nom :
         {QStringLiteral("FrmOuvrExport"), QStringLiteral("FrmOuvrDoc"), QStringLiteral("FrmTrfMdl")}) {
        RegistreFenetres::Decharger(nom);
        RegistreFenetres::Declarer(nom, {});
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    banc.reset();
}

FrmOuvrExport* OuvrExportTest::Fenetre() {
    auto* fenetre = RegistreFenetres::Charger<FrmOuvrExport>();
    if (fenetre) {
        fenetre->DefinirDocument(QStringLiteral("Bilan.rtf"));
        fenetre->show();
    }
    return fenetre;
}

void OuvrExportTest::EditeurMontreAuChargement() {
    // Linked: its name, no choice.
    FrmOuvrExport* fenetre = Fenetre();
    QCOMPARE(fenetre->lblEditeur->text(), QStringLiteral("Sun OpenOffice"));
    QVERIFY(fenetre->OptionOuvreExporte[0]->isChecked());
    QVERIFY(journal.isEmpty());
    RegistreFenetres::Decharger(fenetre);

    // None linked: the editor choice first, for this window; it shows what was chosen.
    Fondation().Options.CheminEditeur.clear();
    fenetre = Fenetre();
    QCOMPARE(journal, QStringList{QStringLiteral("ChoixEditeur(ouvre)")});
    QCOMPARE(fenetre->lblEditeur->text(), QStringLiteral("Aucun"));
    Fondation().Options.CheminEditeur = QStringLiteral("C:\\Program Files\\Office\\WINWORD.EXE");
    AvisFondation::Instance().SignalerOptionsChangees();
    QCOMPARE(fenetre->lblEditeur->text(), QStringLiteral("Microsoft Word"));
    // "Changer" opens the choice again, for this window.
    fenetre->cmdChgEditeur->click();
    QCOMPARE(journal.last(), QStringLiteral("ChoixEditeur(ouvre)"));
}

void OuvrExportTest::OuvrirDansLeTraitementDeTexte() {
    const QString document = Fondation().RepDossier[0] + QStringLiteral("/Ferme Martin.ZQV/Bilan.rtf");
    banc->installation.EcrireFichier(document, "{\\rtf1 Bilan}");
    QPointer<FrmOuvrExport> fenetre = Fenetre();
    QCOMPARE(fenetre->lblRep->text(), document);
    emit fenetre->comValider->Click();
    QCOMPARE(banc->pont.lo.journal, QStringList{QStringLiteral("load(%1)").arg(document)});
    QVERIFY(!RegistreFenetres::Trouver<FrmOuvrExport>());
    QVERIFY(banc->messages.bulles.isEmpty());

    // None linked: the opening's own message and the editor choice; the window goes all the same.
    Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/abiword");
    fenetre = Fenetre();
    CliquerControle(fenetre->PictureValider);
    QCOMPARE(banc->pont.lo.journal.size(), 1);
    QCOMPARE(banc->messages.bulles.size(), 1);
    QCOMPARE(banc->messages.bulles[0].ligne2,
             QStringLiteral("Aucun traitement de texte n'est actuellement lié à Quiltar !"));
    QCOMPARE(journal, QStringList{QStringLiteral("ChoixEditeur()")});
    QVERIFY(!RegistreFenetres::Trouver<FrmOuvrExport>());
}

void OuvrExportTest::MettreAJourPasseLeDocumentAuChoixDuDossier() {
    // Without the open-document window, the user is told and the window stays.
    FrmOuvrExport* fenetre = Fenetre();
    fenetre->OptionOuvreExporte[1]->click();
    emit fenetre->comValider->Click();
    QCOMPARE(journal, QStringList{QStringLiteral("Fenetre(FrmOuvrDoc) absente")});
    QCOMPARE(RegistreFenetres::Trouver<FrmOuvrExport>(), fenetre);

    // With it, reached by name: the document to update is its "Tag".
    RegistreFenetres::Declarer(QStringLiteral("FrmOuvrDoc"), [] { return new QDialog; });
    emit fenetre->comValider->Click();
    QWidget* ouvrDoc = RegistreFenetres::Trouver(QStringLiteral("FrmOuvrDoc"));
    QVERIFY(ouvrDoc);
    QCOMPARE(ouvrDoc->property("Tag").toString(), fenetre->lblRep->text());
    QVERIFY(banc->pont.lo.journal.isEmpty());
}

void OuvrExportTest::ExporterParLaFenetreDeTransfert() {
    // Without the transfer window, the user is told and can choose again.
    FrmOuvrExport* fenetre = Fenetre();
    fenetre->OptionOuvreExporte[2]->click();
    emit fenetre->comValider->Click();
    QCOMPARE(journal, QStringList{QStringLiteral("Fenetre(FrmTrfMdl) absente")});
    QCOMPARE(RegistreFenetres::Trouver<FrmOuvrExport>(), fenetre);

    // The real one, though the models menu last opened it to import.
    const QString cas = Fondation().RepDossier[0] + QStringLiteral("/Ferme Martin.ZQV/");
    const QString ailleurs = banc->installation.Racine() + QStringLiteral("export/");
    banc->installation.EcrireFichier(cas + QStringLiteral("Bilan.rtf"), "{\\rtf1 Bilan}");
    banc->installation.EcrireFichier(cas + QStringLiteral("notes.odt"), "odt");
    QDir().mkpath(ailleurs);
    banc->installation.AjouterHabillage();
    ModeTransfertCourant() = ModeTransfert::Ajout;
    Messages& messages = banc->messages;
    QuestionsScriptees& questions = banc->questions;
    RegistreFenetres::Declarer<FrmTrfMdl>(
        [&messages, &questions] { return new FrmTrfMdl(messages, {}, &questions); });
    struct {
        QString titre, bandeau, info, cadreSource, cadreDest, source, choisi, supprimer;
        bool ongletsVisibles = true, documents = false, boutonsDocuments = false, classer = true,
             egal = false, ouvrExportOuverte = false;
        QStringList lignes, coupes;
    } vu;
    pendantModale = [&](QWidget* w) {
        auto* t = qobject_cast<FrmTrfMdl*>(w);
        if (!t) return;
        QVERIFY(QTest::qWaitForWindowExposed(t));
        vu.titre = t->windowTitle();
        vu.bandeau = t->LabelTitreRef->text();
        vu.info = t->txtBasInfo->text();
        vu.cadreSource = t->FrameSource->title();
        vu.cadreDest = t->FrameDest->title();
        vu.source = t->RepSource->toolTip();
        vu.choisi = t->txtChoixRep->text();
        vu.supprimer = t->SupREF->text();
        vu.ongletsVisibles = t->OngletModel->isVisible();
        vu.documents = t->Onglet() == OngletTransfert::Documents;
        vu.boutonsDocuments =
            t->cmdOuvrirDoc->isVisible() && t->cmdChgExtension->isVisible() && t->cmdRenommer->isVisible();
        vu.classer = t->chkDossCopieTab->isVisible();
        vu.egal = t->cmdDestEgalSrc->isVisible();
        vu.ouvrExportOuverte = RegistreFenetres::Trouver<FrmOuvrExport>() != nullptr;
        for (int r = 0; r < t->SpreadRef->rowCount(); ++r)
            vu.lignes << t->SpreadRef->item(r, 0)->text() + QStringLiteral(" | ") +
                             t->SpreadRef->item(r, 1)->text();
        // The case folder's caption may be cut in its middle, whole in its tooltip.
        vu.coupes = TextesCoupes(t);
        vu.coupes.removeAll(t->RepSource->text());
        // Looked at under a real display.
        if (qEnvironmentVariableIsSet("QUILTAR_REGARDER")) {
            t->move(0, 0);
            QTest::qWait(qEnvironmentVariableIntValue("QUILTAR_REGARDER"));
        }
        // The export itself: another folder, every document ticked, copied.
        t->txtChoixRep->setText(ailleurs);
        t->cmdToutTrf->click();
        questions.reponses.enqueue(Reponse::Oui);
        emit t->comDossierValidation->Click();
        CliquerControle(t->PictureCroix);
    };
    emit fenetre->comValider->Click();
    QCOMPARE(journal.last(), QStringLiteral("Fenetre(FrmTrfMdl)"));
    QCOMPARE(vu.titre, QStringLiteral("Copie de modèle"));
    QCOMPARE(vu.bandeau, QStringLiteral("Copie d'un ou plusieurs documents textes"));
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
    QCOMPARE(vu.supprimer, QStringLiteral("Sup. doc."));
    QVERIFY(!vu.classer);
    QVERIFY(vu.egal);
    QCOMPARE(vu.coupes, QStringList());
    QVERIFY(vu.ouvrExportOuverte);
    QVERIFY(QFile::exists(ailleurs + QStringLiteral("Bilan.rtf")));
    QVERIFY(QFile::exists(cas + QStringLiteral("Bilan.rtf")));
    // This window closes after the transfer window.
    QVERIFY(!RegistreFenetres::Trouver<FrmTrfMdl>());
    QVERIFY(!RegistreFenetres::Trouver<FrmOuvrExport>());
    QVERIFY(banc->pont.lo.journal.isEmpty());
}

void OuvrExportTest::AnnulerEtFermetureDuSysteme() {
    FrmOuvrExport* fenetre = Fenetre();
    fenetre->close();
    QVERIFY(fenetre->isVisible());
    CliquerControle(fenetre->PictureCroix);
    QVERIFY(!RegistreFenetres::Trouver<FrmOuvrExport>());
    fenetre = Fenetre();
    emit fenetre->comAnnuler->Click();
    QVERIFY(!RegistreFenetres::Trouver<FrmOuvrExport>());
    QVERIFY(banc->pont.lo.journal.isEmpty());
}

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
    Fondation().RepDossier[0] = QStringLiteral("/srv/Dossiers/");
    QString titre, chemin;
    bool modale = false;
    QTimer::singleShot(0, this, [&] {
        auto* fenetre = RegistreFenetres::Trouver<FrmOuvrExport>();
        if (!fenetre) return;
        modale = fenetre->isModal() && fenetre->isVisible();
        titre = fenetre->LabelTitre->text();
        chemin = fenetre->lblRep->text();
        emit fenetre->comAnnuler->Click();
    });
    OuvrirDocumentCree(mot);
    QVERIFY(modale);
    QCOMPARE(titre, document);
    QCOMPARE(chemin, QStringLiteral("/srv/Dossiers/Ferme Martin.ZQV/") + document);
    QVERIFY(!RegistreFenetres::Trouver<FrmOuvrExport>());
}

void OuvrExportTest::HabilleeEtTextesEntiers() {
    banc->installation.AjouterHabillage();
    Fondation().Options.CheminEditeur = QStringLiteral("/opt/outils/traitement-de-texte-du-bureau");
    FrmOuvrExport* fenetre = Fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre));
    QVERIFY(banc->messages.boites.isEmpty());
    QCOMPARE(TextesCoupes(fenetre), QStringList());
    // A long name is cut before the button beside it, and shown whole in its tooltip.
    QCOMPARE(fenetre->lblEditeur->toolTip(), QStringLiteral("Traitement-de-texte-du-bureau"));
    QVERIFY(fenetre->lblEditeur->geometry().right() < fenetre->cmdChgEditeur->x());
    QVERIFY(fenetre->rect().contains(fenetre->cmdChgEditeur->geometry()));
}

QTEST_MAIN(OuvrExportTest)
#include "OuvrExportTest.moc"
