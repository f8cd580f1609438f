#include "documents/ui/FrmChgExtDoc.h"
#include "documents/ui/FrmExplor.h"
#include "documents/ui/FrmOutils.h"
#include "documents/ui/FrmTrfMdl.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "generator/ui/ArbreDossiers.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "support/FauxPilotes.h"
#include "support/TextesEntiers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Controle = u"Le nouveau nom ne peut contenir ni retour à la ligne, ni tabulation, ni autre "
                         "caractère de contrôle : un nom de document s'écrit sur une seule ligne."_s;

// The program's folder may be cut in its middle: its caption shows it whole in its tooltip.
QString TextesCoupesSaufChemins(const FrmTrfMdl& fenetre) {
    QStringList coupes = TextesCoupes(&fenetre);
    for (const QLabel* cote : {fenetre.RepSource, fenetre.RepDest})
        if (cote->text().contains(u'…') && cote->toolTip().startsWith(cote->text().section(u'…', 0, 0)))
            coupes.removeAll(cote->text());
    return coupes.join(u"; "_s);
}

} // namespace

class TransfertFenetreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void ImportListeEtCopieLesCoches();
    void ExportEtOngletDocuments();
    void RenommageDepuisLaFenetre();
    void ConversionEtRenommageRestentOuvertsSurUnRefus();
    void CheminDuDocumentAbrege_data();
    void CheminDuDocumentAbrege();
    void ChoixDuDossierDemande();

private:
    std::unique_ptr<BancPilotes> banc;
};

void TransfertFenetreTest::init() {
    banc = std::make_unique<BancPilotes>();
    InitialiserDossiers(banc->installation.DossierProgramme());
    LireOptions(banc->messages);
    banc->installation.AjouterHabillage();
    Fondation().RepDossier[0] = banc->installation.Racine() + u"Dossiers"_s;
    Fondation().NomDossier[0] = u"Ferme Martin.ZQV"_s;
    QDir().mkpath(Fondation().RepDossier[0] + u"/Ferme Martin.ZQV"_s);
}

void TransfertFenetreTest::ImportListeEtCopieLesCoches() {
    const QString choisi = banc->installation.Racine() + u"choix/"_s;
    QDir().mkpath(choisi);
    EnregistrementGraphique g;
    g.Titre = ChampFixe(u"Marges brutes"_s, EnregistrementGraphique::LargeurTitre);
    g.TypeGraphique = 1;
    banc->installation.EcrireFichier(choisi + u"graph.txt"_s, EncoderGraphique(g));
    ModeTransfertCourant() = ModeTransfert::Ajout;
    FrmTrfMdl fenetre(banc->messages, {}, &banc->questions);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(fenetre.txtChoixRep->text().endsWith(u'/'));
    QVERIFY(!fenetre.cmdDestEgalSrc->isVisible());
    fenetre.txtChoixRep->setText(choisi);
    fenetre.OngletModel->setCurrentIndex(1);
    QCOMPARE(fenetre.SpreadRef->rowCount(), 1);
    QCOMPARE(fenetre.SpreadRef->item(0, 1)->text(), u"barres 3D"_s);
    QCOMPARE(fenetre.windowTitle(), u"Ajout de modèle"_s);
    QCOMPARE(fenetre.FrameDest->title(), u"Modèles présents dans WinKalvo"_s);
    fenetre.cmdToutTrf->click();
    QCOMPARE(fenetre.cmdToutTrf->text(), u"Rien Trf."_s);
    banc->questions.reponses.enqueue(Reponse::Oui);
    fenetre.TransfererSelection();
    QCOMPARE(fenetre.RefDisk->rowCount(), 1);
    QCOMPARE(fenetre.SpreadRef->item(0, 2)->checkState(), Qt::Unchecked);
    QCOMPARE(fenetre.cmdToutTrf->text(), u"Tout Trf."_s);
    QCOMPARE(TextesCoupesSaufChemins(fenetre), QString());
    // Tab leaves a list that has rows, rather than going from cell to cell.
    QApplication::setActiveWindow(&fenetre);
    fenetre.SpreadRef->setFocus();
    fenetre.SpreadRef->setCurrentCell(0, 0);
    QVERIFY(fenetre.SpreadRef->hasFocus());
    QTest::keyClick(fenetre.SpreadRef, Qt::Key_Tab);
    QVERIFY(!fenetre.SpreadRef->hasFocus());
}

void TransfertFenetreTest::ExportEtOngletDocuments() {
    const QString cas = Fondation().RepDossier[0] + u"/Ferme Martin.ZQV/"_s;
    banc->installation.EcrireFichier(cas + u"rapport.rtf"_s, "{\\rtf1}");
    ModeTransfertCourant() = ModeTransfert::Copie;
    FrmTrfMdl fenetre(banc->messages, {}, &banc->questions);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(fenetre.cmdDestEgalSrc->isVisible());
    QVERIFY(fenetre.chkDossCopieTab->isVisible());
    fenetre.OngletModel->setCurrentIndex(3);
    QVERIFY(!fenetre.chkDossCopieTab->isVisible());
    QVERIFY(fenetre.cmdRenommer->isVisible());
    QCOMPARE(fenetre.SupREF->text(), u"Sup. doc."_s);
    QCOMPARE(fenetre.SpreadRef->rowCount(), 1);
    QCOMPARE(fenetre.SpreadRef->item(0, 0)->text(), u"rapport"_s);
    // "=": the destination becomes the source folder shown.
    fenetre.cmdDestEgalSrc->click();
    QCOMPARE(fenetre.txtChoixRep->text(), cas);
    // The case folder as Kalvo recorded it, a Windows one: its documents are found here.
    Fondation().RepDossier[0] = u"C:\\Kalvo\\Dossiers\\"_s;
    FrmTrfMdl kalvo(banc->messages, {}, &banc->questions);
    kalvo.OngletModel->setCurrentIndex(3);
    QCOMPARE(kalvo.SpreadRef->rowCount(), 1);
    QCOMPARE(kalvo.RepSource->toolTip(), u"Répertoire source : "_s + cas);
    // No current case: the documents tab says so and lists nothing.
    Fondation().NomDossier[0].clear();
    FrmTrfMdl sansCas(banc->messages, {}, &banc->questions);
    sansCas.OngletModel->setCurrentIndex(3);
    QCOMPARE(sansCas.SpreadRef->rowCount(), 0);
    QVERIFY(sansCas.RepSource->toolTip().endsWith(u"aucun dossier Kalvo choisi"_s));
    fenetre.OngletModel->setCurrentIndex(0);
    QCOMPARE(TextesCoupesSaufChemins(fenetre), QString());
    // Looked at under a real display.
    if (qEnvironmentVariableIsSet("QUILTAR_REGARDER")) {
        fenetre.move(0, 0);
        QTest::qWait(qEnvironmentVariableIntValue("QUILTAR_REGARDER"));
    }
}

void TransfertFenetreTest::RenommageDepuisLaFenetre() {
    const QString cas = Fondation().RepDossier[0] + u"/Ferme Martin.ZQV/"_s;
    banc->installation.EcrireFichier(cas + u"rapport.rtf"_s, "{\\rtf1}");
    RegistreFenetres::Declarer<FrmChgExtDoc>([this] { return new FrmChgExtDoc(banc->messages); });
    ModeTransfertCourant() = ModeTransfert::Copie;
    FrmTrfMdl fenetre(banc->messages, {}, &banc->questions);
    fenetre.OngletModel->setCurrentIndex(3);
    fenetre.SpreadRef->setCurrentCell(0, 0);
    QString titre, cadre;
    QTimer::singleShot(0, this, [&] {
        FrmChgExtDoc* dialogue = RegistreFenetres::Trouver<FrmChgExtDoc>();
        if (!dialogue) return;
        titre = dialogue->windowTitle();
        cadre = dialogue->FrameIndicDoc->title();
        dialogue->txtNewName->setText(u"  bilan 2026 "_s);
        dialogue->Valider();
    });
    fenetre.cmdRenommer->click();
    QCOMPARE(titre, u"Renommer un document texte"_s);
    QCOMPARE(cadre, u"Document à renommer"_s);
    QVERIFY(QFile::exists(cas + u"bilan 2026.rtf"_s));
    QVERIFY(!QFile::exists(cas + u"rapport.rtf"_s));
    // The list shows the new name once the dialog is gone.
    QCOMPARE(fenetre.SpreadRef->rowCount(), 1);
    QCOMPARE(fenetre.SpreadRef->item(0, 0)->text(), u"bilan 2026"_s);
    QVERIFY(!RegistreFenetres::Trouver<FrmChgExtDoc>());
}

void TransfertFenetreTest::ConversionEtRenommageRestentOuvertsSurUnRefus() {
    const QString dossier = banc->installation.Racine() + u"docs"_s;
    banc->installation.EcrireFichier(dossier + u"/rapport.rtf"_s, "{\\rtf1}");
    banc->installation.EcrireFichier(dossier + u"/ancien.rtf"_s, "{\\rtf1}");
    int remplissages = 0;
    ConvertisseurEnregistre convertisseur;

    FrmChgExtDoc conversion(banc->messages);
    conversion.Preparer(
        false, dossier, u"rapport.rtf"_s, banc->questions, [&] { ++remplissages; }, &convertisseur);
    conversion.show();
    QCOMPARE(conversion.windowTitle(), u"Changement du type de document"_s);
    QVERIFY(conversion.OptionFormat[0]->isChecked());
    QVERIFY(!conversion.FrameNewName->isVisible());
    // Already RTF: told, nothing converted, still open.
    conversion.Valider();
    QCOMPARE(banc->messages.boites.last(), u"Le document est déjà au format Rich Text Format (.RTF) !"_s);
    QVERIFY(conversion.isVisible());
    // "Non" to the question leaves it open as well.
    conversion.OptionFormat[1]->setChecked(true);
    banc->questions.reponses.enqueue(Reponse::Non);
    conversion.Valider();
    QVERIFY(conversion.isVisible());
    QVERIFY(!QFile::exists(dossier + u"/rapport.doc"_s));
    banc->questions.reponses.enqueue(Reponse::Oui);
    conversion.Valider();
    QVERIFY(QFile::exists(dossier + u"/rapport.doc"_s));
    QVERIFY(!conversion.isVisible());
    QCOMPARE(remplissages, 3);

    FrmChgExtDoc renommage(banc->messages);
    renommage.Preparer(true, dossier, u"rapport.rtf"_s, banc->questions, [&] { ++remplissages; });
    renommage.show();
    QVERIFY(renommage.FrameNewName->isVisible());
    QCOMPARE(TextesCoupes(&renommage).join(u"; "_s), QString());
    QVERIFY(!renommage.FrameIndicFormat->isVisible());
    QCOMPARE(renommage.LabelTitre->text(), u"- Attribution d'un nouveau nom -"_s);
    QCOMPARE(renommage.txtBasInfo->text(), u"Renommer un document"_s);
    const struct {
        QString nom, message;
    } refus[] = {
        {u"   "_s, u"Vous devez d'abord indiquer un nouveau nom."_s},
        {u"ancien"_s, u"Le document "_s + dossier + u"/ancien.rtf existe déjà !"_s},
        {u"../ailleurs"_s, u"Le nouveau nom ne peut contenir ni \"/\", ni \"\\\", ni \"..\"."_s},
        {u"bilan\n2026"_s, Controle},
        {u"bilan\u00012026"_s, Controle},
        {u"bilan\u20282026"_s, Controle},
        {u"le \"bilan\""_s,
         u"Le nouveau nom ne peut contenir de guillemet (\") : Windows refuse ce caractère dans un nom de "
         "fichier."_s},
        {u" -bilan"_s,
         u"Le nouveau nom ne peut commencer par un tiret (-) : le traitement de texte le prendrait pour une "
         "option."_s},
        // 252 bytes and the extension's 4.
        {QString(126, u'é'),
         u"Le nouveau nom est trop long : un nom de fichier, extension comprise, compte au plus 255 octets "
         "(un caractère accentué en compte deux), celui-ci en compte 256."_s},
    };
    // Refused by the program itself, before the system or Qt has a word to say.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    for (const auto& r : refus) {
        renommage.txtNewName->setText(r.nom);
        QTest::keyClick(renommage.txtNewName, Qt::Key_Return);
        QCOMPARE(banc->messages.boites.last(), r.message);
        QVERIFY(renommage.isVisible());
        // What the user typed is kept.
        QCOMPARE(renommage.txtNewName->text(), r.nom);
    }
    QVERIFY(QFile::exists(dossier + u"/rapport.rtf"_s));
    // 255 bytes in all is the system's limit, not beyond it.
    const QString plusLong(251, u'a');
    renommage.txtNewName->setText(plusLong);
    QTest::keyClick(renommage.txtNewName, Qt::Key_Return);
    QVERIFY(!renommage.isVisible());
    QVERIFY(QFile::exists(dossier + u'/' + plusLong + u".rtf"_s));
    QCOMPARE(TextesCoupes(&conversion).join(u"; "_s), QString());
}

void TransfertFenetreTest::CheminDuDocumentAbrege_data() {
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("affiche");
    QTest::newRow("court") << u"/home/conseil/cas"_s << u"/home/conseil/cas/rapport.rtf"_s;
    // 40 characters with the separator: shown whole.
    QTest::newRow("40") << u"/home/conseil/dossiers/ferme-du-moulin"_s + u"x"_s
                        << u"/home/conseil/dossiers/ferme-du-moulinx/rapport.rtf"_s;
    QTest::newRow("41") << u"/home/conseil/dossiers/ferme-du-moulinxy"_s
                        << u"/home/conseil/dossiers/ferme-du-mou... /rapport.rtf"_s;
}

void TransfertFenetreTest::CheminDuDocumentAbrege() {
    QFETCH(QString, dossier);
    QFETCH(QString, affiche);
    QCOMPARE(FrmChgExtDoc::CheminAffiche(dossier, u"rapport.rtf"_s), affiche);
}

void TransfertFenetreTest::ChoixDuDossierDemande() {
    const QString dossier = banc->installation.Racine() + u"choix"_s;
    QDir().mkpath(dossier);
    QString choisi;
    FrmExplor explorateur(banc->messages);
    explorateur.Preparer(dossier, banc->questions, [&](const QString& chemin) { choisi = chemin; });
    explorateur.show();
    QCOMPARE(explorateur.DirChoixRep->Chemin(), dossier);
    banc->questions.reponses.enqueue(Reponse::Non);
    explorateur.Valider();
    QVERIFY(choisi.isEmpty());
    QVERIFY(explorateur.isVisible());
    QCOMPARE(banc->questions.posees.last(), u"Choisir le répertoire "_s + dossier + u" ?"_s);
    banc->questions.reponses.enqueue(Reponse::Oui);
    explorateur.Valider();
    QCOMPARE(choisi, dossier + u'/');
    QVERIFY(!explorateur.isVisible());
}

QTEST_MAIN(TransfertFenetreTest)
#include "TransfertFenetreTest.moc"
