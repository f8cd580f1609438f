#include "documents/ui/FrmOutils.h"
#include "documents/ui/FrmTrfMdl.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "shell/Demarrage.h"
#include "support/FauxPilotes.h"
#include "support/TextesEntiers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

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

QTEST_MAIN(TransfertFenetreTest)
#include "TransfertFenetreTest.moc"
