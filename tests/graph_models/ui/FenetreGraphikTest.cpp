// The graph editor: the model list, a model shown and stored, the number boxes, models and series
// added and removed, and the library written when the editor is quit.

#include "../CasGraphiques.h"
#include "foundation/ui/ArbreClesQt.h"
#include "graph_models/ArbreSeries.h"
#include "graph_models/ui/FrmApercuGraph.h"
#include "graph_models/ui/FrmGraphik.h"
#include "graph_models/ui/FrmSerieGraph.h"
#include "graph_models/ui/VueDiagramme.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "support/ArbresDeTest.h"
#include "support/FauxPilotes.h"
#include "support/FichiersAtypiques.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString CheminBibliotheque() {
    return Fondation().Dossiers.RepModelGraph + u"graph.txt"_s;
}

// A library file of models of these titles; the second of each has two series.
void EcrireBibliotheque(const CasGraphiques& cas, const QStringList& titres) {
    // Never beside the test program.
    QVERIFY(!Fondation().Dossiers.RepModelGraph.isEmpty());
    QByteArray octets;
    for (const QString& titre : titres) {
        EnregistrementGraphique m = ModeleNeuf(titre);
        if (titre == u"Deux") {
            m.NbSeries = 2;
            m.Series[0] = Serie(u"RES-3"_s, u"EBE"_s, u"RES.DON"_s, 200, 0, 0);
            m.Series[1] = Serie(u"PDE-1"_s, u"Investissements"_s, u"PDE.DON"_s, 0, 0, 200);
        }
        octets += EncoderGraphique(m);
    }
    cas.installation.EcrireFichier(CheminBibliotheque(), octets);
}

void RemplirArbreMaitre() {
    ArbreCles& maitre = ArbreSeriesMaitre();
    maitre.Vider(u"Racine"_s, u"Séries proposées"_s, u"RepWinKalvo"_s);
    maitre.Ajouter(u"Racine"_s, u"RES.CFG"_s, u"Résultats"_s, u"RES"_s);
    maitre.Ajouter(u"RES.CFG"_s, u"RES.DON+RES-3"_s, u"EBE"_s, u"puce"_s);
    maitre.Ajouter(u"RES.CFG"_s, u"RES.DON+RES-4"_s, u"Résultat courant"_s, u"puce"_s);
    for (int i = 1; i <= 11; ++i)
        maitre.Ajouter(u"RES.CFG"_s, u"PDE.DON+P"_s + QString::number(i), u"Série "_s + QString::number(i),
                       u"puce"_s);
}

// Answers the next modal window the program opens: `repondre` is given it as soon as it is
// there, until it says it is done.
void RepondreA(std::function<bool(QWidget*)> repondre) {
    auto* minuterie = new QTimer(qApp);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, repondre = std::move(repondre)] {
        QWidget* fenetre = QApplication::activeModalWidget();
        if (fenetre && repondre(fenetre)) minuterie->deleteLater();
    });
    minuterie->start(20);
}

// A point of the chart where series `n` is drawn, away from the legend.
QPoint PointDeSerie(FrmGraphik& f, int n) {
    const QRectF zone(f.GraphRes->rect());
    const ReperageSeries reperage(f.Chart(), zone);
    for (int x = 0; x < f.GraphRes->width(); x += 8)
        for (int y = 0; y < f.GraphRes->height(); y += 8)
            if (reperage.SerieEn(QPointF(x, y)) == n &&
                !f.Chart().Disposition(zone).Legende.contains(QPointF(x, y)))
                return QPoint(x, y);
    return {};
}

QStringList Enfants(QTreeWidget* vue) {
    QStringList textes;
    QTreeWidgetItem* racine = vue->topLevelItem(0);
    for (int i = 0; racine && i < racine->childCount(); ++i)
        textes << racine->child(i)->text(0);
    return textes;
}

} // namespace

class FenetreGraphikTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void BibliothequeVide();
    void ChoisirLeDeuxiemeDeTroisModeles();
    void ReglesDesBoitesNumeriques();
    void AjouterEtSupprimerDesModeles();
    void CinquanteModelesAuPlus();
    void SeriesAjouteesEtRetirees();
    void LaLegendeDeplaceeEstMemorisee();
    void IndicationDeLAxeEtPageSansSerie();
    void DialogueDeSerie();
    void ImprimerDansUnPdf();
    void TextesEntiersSurChaquePage();
    void InsererLeGraphique();
    void EnregistrementRefuseLEditeurResteOuvert();
    void SerieRetireeRienNeResteChoisi();
    void LAxeDitResteApresLeDialogue();
    void ImprimerSansImprimanteDansUnPdf();
    void CouleursDeSeriesAjouteesApresDeuxDemarrages();
    void TextesQueLeCodeNePeutPorterRefusesALaSaisie();
    void AideDeLaPageEtImageSansSerie();

private:
    std::unique_ptr<FrmGraphik> Ouvrir() {
        auto fenetre = std::make_unique<FrmGraphik>(messages, questions);
        fenetre->show();
        return fenetre;
    }
    EnregistrementGraphique& Modele(int n) { return Graphiques().ModelesGraphiques[n]; }
    // A library of two graphs, and a Writer document of the bench open to insert into. The
    // drivers' bench starts an installation of its own: the case's comes after it.
    void CasAvecDocumentOuvert(BancLiaison& banc) {
        cas = std::make_unique<CasGraphiques>();
        cas->installation.AjouterHabillage();
        EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s});
        Fondation().Options.CheminEditeur = u"/usr/lib/libreoffice/program/soffice"_s;
        Fondation().Options.ModeInsertion = 0;
        banc.openOffice.NouveauDocument();
    }

    std::unique_ptr<CasGraphiques> cas;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
};

void FenetreGraphikTest::init() {
    cas = std::make_unique<CasGraphiques>();
    cas->installation.AjouterHabillage();
    messages = {};
    questions.reponses.clear();
    questions.posees.clear();
    RemplirArbreMaitre();
}

void FenetreGraphikTest::cleanup() {
    ArbreSeriesMaitre().Effacer();
    cas.reset();
}

void FenetreGraphikTest::BibliothequeVide() {
    auto f = Ouvrir();
    QCOMPARE(f->TreeViewGraph->topLevelItem(0)->text(0), u"Graphiques"_s);
    QCOMPARE(Enfants(f->TreeViewGraph), QStringList{u"Aucun enregistrement"_s});
    QVERIFY(f->Frame0graph->isVisible());
    QVERIFY(!f->cmdRmv->isEnabled());
    QCOMPARE(Graphiques().GraphiqueCourant, 0);
    // Leaving a control stores nothing and adds no model.
    f->txtTitre->setText(u"Perdu"_s);
    f->Valider(f->txtTitre);
    QCOMPARE(Graphiques().NbGraphiques, 0);
    QVERIFY(messages.bulles.isEmpty());
}

void FenetreGraphikTest::ChoisirLeDeuxiemeDeTroisModeles() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s, u"Trois"_s});
    auto f = Ouvrir();
    // The last model is shown at the start.
    QCOMPARE(Graphiques().GraphiqueCourant, 3);
    QCOMPARE(f->txtTitre->text(), u"Trois"_s);
    QVERIFY(f->FrameAucuneSerie->isVisible());
    QVERIFY(!f->cmdPrint->isVisible());

    CliquerCle(f->TreeViewGraph, u"graph2"_s);
    QCOMPARE(Graphiques().GraphiqueCourant, 2);
    QCOMPARE(f->TreeViewGraph->currentItem(), f->TreeViewGraph->topLevelItem(0)->child(1));
    QCOMPARE(f->txtTitre->text(), u"Deux"_s);
    QCOMPARE(f->Chart().Titre.Texte, u"Deux"_s);
    QCOMPARE(f->Chart().NbColonnes(), 2);
    QCOMPARE(Enfants(f->TreeViewSeriesD), (QStringList{u"EBE"_s, u"Investissements"_s}));
    QTreeWidgetItem* premiere = f->TreeViewSeriesD->topLevelItem(0)->child(0);
    QCOMPARE(CleDElement(premiere), u"RES.DON+RES-3"_s);
    QVERIFY(premiere->font(0).bold());
    // Not a combination chart: no type list.
    QVERIFY(f->ComboTypeIndiv[0]->isHidden());
    QVERIFY(!f->FrameAucuneSerie->isVisible());
    QVERIFY(f->cmdPrint->isVisible());

    // The root selects the first model; the tree cannot be folded.
    CliquerCle(f->TreeViewGraph, u"Racine"_s);
    QCOMPARE(Graphiques().GraphiqueCourant, 1);
    f->TreeViewGraph->collapseItem(f->TreeViewGraph->topLevelItem(0));
    QVERIFY(f->TreeViewGraph->topLevelItem(0)->isExpanded());

    // From the keyboard: the arrow onto a model shows it as a click does.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    f->TreeViewGraph->setFocus();
    QTest::keyClick(f->TreeViewGraph, Qt::Key_Down);
    QCOMPARE(Graphiques().GraphiqueCourant, 2);
    QCOMPARE(f->txtTitre->text(), u"Deux"_s);
}

void FenetreGraphikTest::ReglesDesBoitesNumeriques() {
    EcrireBibliotheque(*cas, {u"Un"_s});
    auto f = Ouvrir();
    EnregistrementGraphique& m = Modele(1);

    struct Cas {
        QLineEdit* FrmGraphik::*boite;
        QString tape, affiche;
        int stocke;
        int messages;
    };
    const Cas cas_[] = {
        {&FrmGraphik::txtTailleTitre, u"0"_s, u"1"_s, 1, 1},
        // "00" after keeping the last two digits is "0".
        {&FrmGraphik::txtTailleTitre, u"100"_s, u"1"_s, 1, 1},
        {&FrmGraphik::txtTailleTitre, u"150"_s, u"50"_s, 50, 0},
        // Passes the check; the store then keeps 50.
        {&FrmGraphik::txtTailleTitre, u"75"_s, u"50"_s, 50, 0},
        {&FrmGraphik::txtTailleTitre, u""_s, u"12"_s, 12, 0},
        {&FrmGraphik::txtEspaceBarres, u""_s, u"0"_s, 0, 0},
        {&FrmGraphik::txtEspaceSeries, u"40000"_s, u"32767"_s, 32767, 0},
    };
    for (const Cas& c : cas_) {
        messages = {};
        QLineEdit* boite = (*f).*c.boite;
        boite->setText(c.tape);
        f->Valider(boite);
        QCOMPARE(boite->text(), c.affiche);
        QCOMPARE(messages.boites.size(), c.messages);
    }
    QCOMPARE(m.TaillePoliceTitre, 12);
    QCOMPARE(m.EspaceBarres, 0);
    // Leaving the box for another control of the window runs the check once.
    messages = {};
    f->OngletGraph->setCurrentIndex(1);
    QApplication::setActiveWindow(f.get());
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    f->txtTailleTitre->setFocus(Qt::OtherFocusReason);
    f->txtTailleTitre->setText(u"0"_s);
    f->txtTitre->setFocus(Qt::TabFocusReason);
    QCOMPARE(f->txtTailleTitre->text(), u"1"_s);
    QCOMPARE(messages.boites.size(), 1);
    QCOMPARE(m.EspaceSeries, 32767);

    // Every box of a column is checked when one is left.
    f->txtAxeSize[0]->setText(u""_s);
    f->txtAxeSize[3]->setText(u"123"_s);
    f->txtEpaisseurAxe[2]->setText(u""_s);
    f->Valider(f->txtAxeSize[1]);
    f->Valider(f->txtEpaisseurAxe[0]);
    QCOMPARE(f->txtAxeSize[0]->text(), u"11"_s);
    QCOMPARE(f->txtAxeSize[3]->text(), u"23"_s);
    QCOMPARE(f->txtEpaisseurAxe[2]->text(), u"30"_s);
    QCOMPARE(m.Axes[0].TaillePolice, 11);
    QCOMPARE(m.Axes[3].TaillePolice, 23);
    QCOMPARE(m.Axes[2].Epaisseur, 30);

    // The year gap is stored when left, and reaches the file when the editor is quit.
    f->txtEspaceAnnees->setText(u"7"_s);
    f->Valider(f->txtEspaceAnnees);
    QCOMPARE(m.EspaceAnnees, 7);
    questions.reponses.enqueue(Reponse::Oui);
    f->Quitter();
    QVERIFY(!f->isVisible());
    QCOMPARE(DecoderGraphique(LireFichier(CheminBibliotheque())).EspaceAnnees, 7);
}

void FenetreGraphikTest::AjouterEtSupprimerDesModeles() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s, u"Trois"_s});
    auto f = Ouvrir();
    CliquerCle(f->TreeViewGraph, u"graph2"_s);
    questions.reponses.enqueue(Reponse::Oui);
    f->CliquerSuppression();
    QCOMPARE(questions.posees, QStringList{u"Voulez-vous supprimer Deux ?"_s});
    QCOMPARE(Enfants(f->TreeViewGraph), (QStringList{u"Un"_s, u"Trois"_s}));
    QCOMPARE(f->txtTitre->text(), u"Trois"_s);
    QCOMPARE(Graphiques().GraphiqueCourant, 2);

    // Without a selected node, the user is told.
    f->TreeViewGraph->setCurrentItem(nullptr);
    f->CliquerSuppression();
    QCOMPARE(messages.boites, QStringList{u"Sélectionnez d'abord le graphique que vous voulez supprimer"_s});

    f->CliquerAjout();
    QCOMPARE(Enfants(f->TreeViewGraph), (QStringList{u"Un"_s, u"Trois"_s, u"Sans titre"_s}));
    QCOMPARE(ImageDElement(f->TreeViewGraph->topLevelItem(0)->child(2)), u"graph4"_s);
    QCOMPARE(f->OngletGraph->currentIndex(), 1);
    QVERIFY(f->PictureParam->isVisible());
    QVERIFY(!f->cmdRmv->isEnabled());
    QCOMPARE(f->txtTitre->text(), u"Sans titre"_s);
    QCOMPARE(f->ComboType->currentText(), u"Graphique en courbes 2D"_s);
    // The model before it kept its own fields through the tab change.
    QCOMPARE(Modele(2).Titre.trimmed(), u"Trois"_s);

    // Removing until none is left.
    for (const QString& cle : {u"graph3"_s, u"graph2"_s, u"graph1"_s}) {
        CliquerCle(f->TreeViewGraph, cle);
        questions.reponses.enqueue(Reponse::Oui);
        f->CliquerSuppression();
    }
    QCOMPARE(Graphiques().NbGraphiques, 0);
    QCOMPARE(Enfants(f->TreeViewGraph), QStringList{u"Aucun enregistrement"_s});
    QVERIFY(f->Frame0graph->isVisible());
    QVERIFY(!f->cmdRmv->isEnabled());
}

void FenetreGraphikTest::CinquanteModelesAuPlus() {
    QStringList titres;
    for (int i = 1; i <= NbGraphiquesMax; ++i)
        titres << u"Modèle "_s + QString::number(i);
    EcrireBibliotheque(*cas, titres);
    auto f = Ouvrir();
    f->CliquerAjout();
    QCOMPARE(Graphiques().NbGraphiques, NbGraphiquesMax);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(Enfants(f->TreeViewGraph).size(), NbGraphiquesMax);
    questions.reponses.enqueue(Reponse::Oui);
    f->Quitter();
    QCOMPARE(LireFichier(CheminBibliotheque()).size(), NbGraphiquesMax * EnregistrementGraphique::Taille);
}

void FenetreGraphikTest::SeriesAjouteesEtRetirees() {
    EcrireBibliotheque(*cas, {u"Un"_s});
    auto f = Ouvrir();
    f->OngletGraph->setCurrentIndex(1);
    QCOMPARE(Enfants(f->TreeViewSeriesD), QStringList{u"Aucune série sélectionnée"_s});

    // A catalogue node adds nothing and says nothing; the root moves to its first child.
    CliquerCle(f->TreeViewSeriesS, u"Racine"_s);
    QCOMPARE(CleDElement(f->TreeViewSeriesS->currentItem()), u"RES.CFG"_s);
    QVERIFY(!f->cmdCopy->isEnabled());
    f->AjouterSerieGraphique();
    QCOMPARE(Modele(1).NbSeries, 0);

    CliquerCle(f->TreeViewSeriesS, u"RES.DON+RES-3"_s);
    QVERIFY(f->cmdCopy->isEnabled());
    f->cmdCopy->click();
    QVERIFY(!f->cmdCopy->isEnabled());
    QCOMPARE(Enfants(f->TreeViewSeriesD), QStringList{u"EBE"_s});
    QCOMPARE(f->Chart().NbColonnes(), 1);
    f->AjouterSerieGraphique();
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne2, u"Cette série est déjà présente dans l'arbre de destination."_s);

    for (int i = 1; i <= 9; ++i) {
        CliquerCle(f->TreeViewSeriesS, u"PDE.DON+P"_s + QString::number(i));
        f->AjouterSerieGraphique();
    }
    QCOMPARE(Modele(1).NbSeries, 10);
    CliquerCle(f->TreeViewSeriesS, u"PDE.DON+P10"_s);
    f->AjouterSerieGraphique();
    QCOMPARE(Modele(1).NbSeries, 10);
    QCOMPARE(messages.bulles.last().ligne2,
             u"Vous êtes limité à 10 séries par graphique, cette série ne peut être ajoutée."_s);

    // Removing series 2 moves the later ones and their type lists down.
    f->ComboTypeIndiv[2]->setCurrentIndex(3);
    CliquerCle(f->TreeViewSeriesD, u"PDE.DON+P1"_s);
    QVERIFY(f->cmdRmvSerie->isVisibleTo(f.get()));
    questions.reponses.enqueue(Reponse::Oui);
    f->cmdRmvSerie->click();
    QCOMPARE(questions.posees.last(), u"Retirer la série Série 1 ?"_s);
    QCOMPARE(Modele(1).NbSeries, 9);
    QCOMPARE(Modele(1).Series[1].Legende.trimmed(), u"Série 2"_s);
    QCOMPARE(f->ComboTypeIndiv[1]->currentText(), u"Escalier"_s);
    QVERIFY(!f->cmdRmvSerie->isVisibleTo(f.get()));
    QVERIFY(!f->ComboTypeIndiv[9]->isVisibleTo(f.get()));

    // Answering No keeps the series; removing every one brings the placeholder back.
    CliquerCle(f->TreeViewSeriesD, u"RES.DON+RES-3"_s);
    questions.reponses.enqueue(Reponse::Non);
    f->RetirerSerieGraphique();
    QCOMPARE(Modele(1).NbSeries, 9);
    while (Modele(1).NbSeries > 0) {
        f->TreeViewSeriesD->setCurrentItem(f->TreeViewSeriesD->topLevelItem(0)->child(0));
        questions.reponses.enqueue(Reponse::Oui);
        f->RetirerSerieGraphique();
    }
    QCOMPARE(Enfants(f->TreeViewSeriesD), QStringList{u"Aucune série sélectionnée"_s});
}

void FenetreGraphikTest::LaLegendeDeplaceeEstMemorisee() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s});
    Modele(2).AfficherLegende = 1;
    auto f = Ouvrir();
    f->CheckLegend->setChecked(true);
    f->Valider(f->CheckLegend);
    CliquerCle(f->TreeViewGraph, u"graph1"_s);
    CliquerCle(f->TreeViewGraph, u"graph2"_s);
    QVERIFY(f->Chart().Legende.Visible);
    // Laid out by the chart itself until something is moved.
    QCOMPARE(Modele(2).ZoneTrace.MaxX, 0.f);
    const QRectF zone(f->GraphRes->rect());
    const QRectF legende = f->Chart().Disposition(zone).Legende;
    QVERIFY(!legende.isEmpty());

    // A series picked in the legend tells its axis; double-clicked, it opens its dialog.
    const QList<QRectF> lignes = f->Chart().Disposition(zone).LignesLegende;
    QCOMPARE(lignes.size(), 2);
    QTest::mouseClick(f->GraphRes, Qt::LeftButton, {}, lignes[1].center().toPoint());
    QVERIFY2(f->lblSerieY_1->text().startsWith(u"Série 2  \"Investissements\""_s),
             qPrintable(f->lblSerieY_1->text()));
    QString ouvert;
    f->ouvrirDialogue = [&](FrmSerieGraph& d) {
        ouvert = d.lblNomSerie->text();
        d.Annuler();
    };
    QTest::mouseDClick(f->GraphRes, Qt::LeftButton, {}, lignes[0].center().toPoint());
    QTRY_COMPARE(ouvert, u"- Définition de la série n°1 -"_s);
    // Clicks move nothing: the chart keeps its own layout.
    QVERIFY(!f->Chart().EmplacementTrace.has_value());

    // Dragged 40 pixels left and 30 up.
    const QPoint depart = legende.center().toPoint();
    QTest::mousePress(f->GraphRes, Qt::LeftButton, {}, depart);
    QMouseEvent mouvement(QEvent::MouseMove, depart + QPoint(-40, -30),
                          f->GraphRes->mapToGlobal(depart + QPoint(-40, -30)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(f->GraphRes, &mouvement);
    QTest::mouseRelease(f->GraphRes, Qt::LeftButton, {}, depart + QPoint(-40, -30));
    f->Valider(f->GraphRes);

    const EnregistrementGraphique& m = Modele(2);
    const RectangleDiagramme attendu = Diagramme::RectangleDeZone(legende.translated(-40, -30), zone);
    QCOMPARE(qRound(m.ZoneLegende.MinX), qRound(attendu.MinX));
    QCOMPARE(qRound(m.ZoneLegende.MaxY), qRound(attendu.MaxY));
    // The other elements keep where they were, so the renderer applies the stored places.
    QVERIFY(m.ZoneTrace.MaxX > 0);
    QVERIFY(m.ZoneTitre.MaxX > 0);

    // Drawn again from the model, the legend is where it was left.
    CliquerCle(f->TreeViewGraph, u"graph1"_s);
    CliquerCle(f->TreeViewGraph, u"graph2"_s);
    const QRectF revue = f->Chart().Disposition(zone).Legende;
    QVERIFY2(qAbs(revue.left() - (legende.left() - 40)) < 1.5, qPrintable(QString::number(revue.left())));
    QVERIFY(qAbs(revue.top() - (legende.top() - 30)) < 1.5);
}

void FenetreGraphikTest::IndicationDeLAxeEtPageSansSerie() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    auto f = Ouvrir();
    f->Chart().Serie(2).AxeSecondaire = true;
    f->AfficherAxeSerie(2);
    QVERIFY2(f->lblSerieY_1->text().endsWith(u"2ème axe des Y"_s), qPrintable(f->lblSerieY_1->text()));
    QVERIFY(f->lblSerieY_1->text().startsWith(u"Série 2  \""_s));
    f->AfficherAxeSerie(1);
    QVERIFY(f->lblSerieY_1->text().endsWith(u"1er axe des Y"_s));
    // A click on the chart itself tells the series drawn there.
    QPoint surSerie2;
    const ReperageSeries reperage(f->Chart(), QRectF(f->GraphRes->rect()));
    for (int x = 0; x < f->GraphRes->width() && surSerie2.isNull(); x += 8)
        for (int y = 0; y < f->GraphRes->height() && surSerie2.isNull(); y += 8)
            if (reperage.SerieEn(QPointF(x, y)) == 2 &&
                !f->Chart().Disposition(QRectF(f->GraphRes->rect())).Legende.contains(QPointF(x, y)))
                surSerie2 = QPoint(x, y);
    QVERIFY(!surSerie2.isNull());
    QTest::mouseClick(f->GraphRes, Qt::LeftButton, {}, surSerie2);
    QVERIFY2(f->lblSerieY_1->text().endsWith(u"2ème axe des Y"_s), qPrintable(f->lblSerieY_1->text()));

    // On the parameter tab the print button and the hints are hidden; the view tab brings them back.
    f->OngletGraph->setCurrentIndex(1);
    QVERIFY(!f->cmdPrint->isVisible());
    QVERIFY(!f->lblSerieY_1->isVisible());
    QCOMPARE(f->LabelOnglet->text(), u"Paramétrage du graphique"_s);
    f->OngletGraph->setCurrentIndex(0);
    QVERIFY(f->cmdPrint->isVisible());
    QCOMPARE(f->txtBasInfo->text(), u" Visualisation du graphique avec des valeurs exemples"_s);
    // Started on a case from the command line, the chart shows the case's values.
    DefinirLigneCommande(u"GRAPH"_s);
    f->AfficherDossierEnCours(u"FERME.ZQV"_s);
    f->OngletGraph->setCurrentIndex(1);
    f->OngletGraph->setCurrentIndex(0);
    QCOMPARE(f->txtBasInfo->text(),
             u" Visualisation du graphique avec les valeurs du dossier Kalvo en cours"_s);
    QCOMPARE(f->LabelTitre->text(), u"- Edition des graphiques avec les valeurs du dossier : FERME.ZQV -"_s);
    DefinirLigneCommande(QString());

    // A combination chart shows a type list beside each series' row, left of its name and in the
    // tree, none over another; a long name scrolls sideways without taking the lists away.
    f->OngletGraph->setCurrentIndex(1);
    f->ComboType->setCurrentIndex(8);
    f->OrdonnerCombosTypeSerie();
    QTreeWidget* series = f->TreeViewSeriesD;
    QTreeWidgetItem* deuxieme = series->topLevelItem(0)->child(1);
    deuxieme->setText(0, u"Charges opérationnelles totales de l'exploitation"_s);
    series->setCurrentItem(deuxieme);
    series->scrollToItem(deuxieme);
    QApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        QComboBox* type = f->ComboTypeIndiv[i];
        QVERIFY(type->isVisible());
        const QRect vue = series->viewport()->geometry();
        const QRect ligne =
            series->visualItemRect(series->topLevelItem(0)->child(i)).translated(vue.topLeft());
        QVERIFY(type->geometry().top() >= ligne.top() && type->geometry().bottom() <= ligne.bottom());
        QVERIFY(type->geometry().right() < vue.left());
        QVERIFY(series->rect().contains(type->geometry()));
    }
    QVERIFY(f->ComboTypeIndiv[2]->isHidden());
    QVERIFY(f->ComboTypeIndiv[0]->geometry().bottom() < f->ComboTypeIndiv[1]->y());
    QCOMPARE(TextesCoupes(f.get()).join(u" | "), QString());
    f->ComboType->setCurrentIndex(0);
    f->OrdonnerCombosTypeSerie();
    QVERIFY(f->ComboTypeIndiv[0]->isHidden());
}

void FenetreGraphikTest::DialogueDeSerie() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    auto f = Ouvrir();
    EnregistrementGraphique& m = Modele(1);
    m.Series[1].Brosse = 2;
    // 2D lines: the dialog offers the width, not the brush, and opening it changes nothing.
    bool vu = false;
    f->ouvrirDialogue = [&](FrmSerieGraph& d) {
        vu = true;
        QVERIFY(d.FrameBrosse->isHidden());
        QVERIFY(!d.FrameEpaisseur->isHidden());
        QCOMPARE(d.lblNomSerie->text(), u"- Définition de la série n°2 -"_s);
        QCOMPARE(d.txtNomSerieGph->text(), u"Investissements"_s);
        QVERIFY(d.OptionAxeY[0]->isChecked());
        QCOMPARE(m.Series[1].Brosse, 2);
        d.Annuler();
    };
    f->OuvrirDialogueSerie(2);
    QVERIFY(vu);
    QCOMPARE(m.Series[1].Brosse, 2);

    struct Cas {
        QString largeur;
        int attendue;
    };
    // An empty box keeps the width the series has.
    const Cas largeurs[] = {{u"150"_s, 50}, {u"100"_s, 0}, {u"99"_s, 99}, {u""_s, 99}};
    for (const Cas& c : largeurs) {
        f->ouvrirDialogue = [&](FrmSerieGraph& d) {
            d.txtNomSerieGph->setText(u"  Invest. "_s);
            d.OptionAxeY[1]->setChecked(true);
            d.txtEpaisseurTrait->setText(c.largeur);
            // Black is no choice; a colour is kept for apply.
            d.choisirCouleur = [] { return QColor(0, 0, 0); };
            d.ChoisirCouleurSerie();
            d.choisirCouleur = [] { return QColor(10, 120, 30); };
            d.ChoisirCouleurSerie();
            d.choisirCouleur = [] { return QColor(0, 0, 0); };
            d.ChoisirCouleurSerie();
            d.Valider();
        };
        f->OuvrirDialogueSerie(2);
        QCOMPARE(m.Series[1].EpaisseurTrait, c.attendue);
    }
    QCOMPARE(m.Series[1].Brosse, 1);
    QCOMPARE(m.Series[1].AxeSecondaire, 1);
    QCOMPARE(m.Series[1].Legende.trimmed(), u"Invest."_s);
    QCOMPARE(m.Series[1].Vert, 120);
    QCOMPARE(f->TreeViewSeriesD->topLevelItem(0)->child(1)->text(0), u"Invest."_s);
    QVERIFY2(f->lblSerieY_1->text().endsWith(u"\"Invest.\" : utilise le 2ème axe des Y"_s),
             qPrintable(f->lblSerieY_1->text()));

    // With the brush "vide" no colour can be chosen.
    f->ComboType->setCurrentIndex(1);
    f->Valider(f->ComboType);
    f->ouvrirDialogue = [&](FrmSerieGraph& d) {
        QVERIFY(!d.FrameBrosse->isHidden());
        d.ComboBrosse->setCurrentIndex(0);
        d.choisirCouleur = [] { return QColor(200, 0, 0); };
        d.ChoisirCouleurSerie();
        QCOMPARE(d.CouleurSerieChoisie, QColor(10, 120, 30));
        d.Annuler();
    };
    f->OuvrirDialogueSerie(2);
    QCOMPARE(messages.bulles.last().ligne1, u"Impossible d'affecter une couleur à cette série !"_s);
}

void FenetreGraphikTest::ImprimerDansUnPdf() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s});
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(u"graphique.pdf"_s);
    auto f = Ouvrir();
    int imprimantes = 0;
    f->imprimante = [&]() -> std::unique_ptr<QPrinter> {
        ++imprimantes;
        auto sortie = std::make_unique<QPrinter>();
        sortie->setOutputFormat(QPrinter::PdfFormat);
        sortie->setOutputFileName(pdf);
        return sortie;
    };
    // No: nothing printed.
    questions.reponses.enqueue(Reponse::Non);
    f->ImprimerGraphique();
    QCOMPARE(imprimantes, 0);
    QCOMPARE(questions.posees, QStringList{u"Imprimer le graphique Deux ?"_s});

    // Yes: the page is printed, then shown until closed.
    bool apercu = false;
    QTimer::singleShot(0, this, [&] {
        if (QWidget* page = QApplication::activeModalWidget()) {
            apercu = page->windowTitle() == u" Aperçu de l'imprimé";
            page->close();
        }
    });
    questions.reponses.enqueue(Reponse::Oui);
    f->ImprimerGraphique();
    QVERIFY(apercu);
    const QByteArray contenu = LireFichier(pdf);
    QVERIFY(contenu.startsWith("%PDF"));
    QVERIFY(contenu.contains("/Subtype /Image"));
    // The editor draws on its own chart again.
    QCOMPARE(Graphiques().GraphiqueAffiche, &f->Chart());
    QCOMPARE(Graphiques().GraphiqueCourant, 2);
}

void FenetreGraphikTest::InsererLeGraphique() {
    BancLiaison banc;
    CasAvecDocumentOuvert(banc);
    auto f = Ouvrir();
    QVERIFY(f->cmdInserer->isHidden());
    f->PreparerInsertion([&] { return LiaisonInsertion{banc.pilotes, messages}; });
    QCOMPARE(f->windowTitle(), u"Insertion de graphique"_s);
    QVERIFY(!f->cmdInserer->isHidden());

    f->txtTitre->setText(u"Marge brute"_s);
    f->Valider(f->txtTitre);
    questions.reponses.enqueue(Reponse::Oui);
    f->CliquerInserer();
    const QString tape = banc.pont.lo.Actif()->texte;
    QVERIFY2(tape.startsWith(u"#zqv(gph(Marge_brute;"_s), qPrintable(tape));
    QVERIFY(tape.endsWith(u")#"_s));
    QVERIFY(!tape.contains(u' '));
    QVERIFY(tape.contains(u"[RES-3;"_s));
    QVERIFY(!f->isVisible());
    const QByteArray fichier = LireFichier(CheminBibliotheque());
    QCOMPARE(fichier.size(), 2 * EnregistrementGraphique::Taille);
    QCOMPARE(DecoderGraphique(fichier.mid(EnregistrementGraphique::Taille)).Titre.trimmed(),
             u"Marge brute"_s);
    Fondation().Options.CheminEditeur.clear();
}

void FenetreGraphikTest::TextesEntiersSurChaquePage() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    auto f = Ouvrir();
    QCOMPARE(TextesCoupes(f.get()).join(u"|"_s), QString());
    f->OngletGraph->setCurrentIndex(1);
    QCOMPARE(TextesCoupes(f.get()).join(u"|"_s), QString());
    // A series picked in the model's tree shows the remove hint.
    f->OngletParam->setCurrentIndex(0);
    CliquerCle(f->TreeViewSeriesD, u"RES.DON+RES-3"_s);
    QVERIFY(f->lblRmvSerie->isVisible());
    QCOMPARE(TextesCoupes(f.get()).join(u"|"_s), QString());
    f->OngletParam->setCurrentIndex(1);
    QCOMPARE(TextesCoupes(f.get()).join(u"|"_s), QString());
}

void FenetreGraphikTest::EnregistrementRefuseLEditeurResteOuvert() {
    BancLiaison banc;
    CasAvecDocumentOuvert(banc);
    auto f = Ouvrir();
    f->PreparerInsertion([&] { return LiaisonInsertion{banc.pilotes, messages}; });
    const QByteArray avant = LireFichier(CheminBibliotheque());
    // The library's folder is read-only, root included.
    const SansPassePartout sansPassePartout;
    if (!sansPassePartout.Efficace()) QSKIP("Les droits des fichiers ne peuvent pas être retirés ici.");
    const QString dossier = Fondation().Dossiers.RepModelGraph;
    QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner));

    f->txtTitre->setText(u"Marge brute"_s);
    f->Valider(f->txtTitre);
    // Insert: the failed save is told, nothing is typed and the editor stays on the edits.
    questions.reponses.enqueue(Reponse::Oui);
    QTest::mouseClick(f->cmdInserer, Qt::LeftButton);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, u"Enregistrement des modèles de graphiques impossible"_s);
    QVERIFY(f->isVisible());
    QCOMPARE(banc.pont.lo.Actif()->texte, QString());
    QCOMPARE(f->txtTitre->text(), u"Marge brute"_s);
    // Quit: told again, and the user keeps the editor.
    questions.reponses.enqueue(Reponse::Oui);
    questions.reponses.enqueue(Reponse::Non);
    QTest::mouseClick(f->cmdQuitter, Qt::LeftButton);
    QCOMPARE(messages.bulles.size(), 2);
    QCOMPARE(questions.posees.last(), u"Les modèles de graphiques n'ont pas pu être enregistrés.\n"
                                      u"Voulez-vous quitter quand même et perdre vos modifications ?"_s);
    QVERIFY(f->isVisible());
    QCOMPARE(Modele(2).Titre.trimmed(), u"Marge brute"_s);
    QCOMPARE(LireFichier(CheminBibliotheque()), avant);
    // Once the folder can be written again, quitting saves the edits.
    QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    questions.reponses.enqueue(Reponse::Oui);
    QTest::mouseClick(f->cmdQuitter, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(DecoderGraphique(LireFichier(CheminBibliotheque()).mid(EnregistrementGraphique::Taille))
                 .Titre.trimmed(),
             u"Marge brute"_s);
    Fondation().Options.CheminEditeur.clear();
}

void FenetreGraphikTest::SerieRetireeRienNeResteChoisi() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    // The question is a real message box: closing it gives the focus back to the series tree.
    QuestionsFenetre vraies;
    auto g = std::make_unique<FrmGraphik>(messages, vraies);
    g->show();
    g->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g.get()));
    g->OngletGraph->setCurrentIndex(1);
    QTreeWidgetItem* deuxieme = ElementDeCle(*g->TreeViewSeriesD, u"PDE.DON+PDE-1"_s);
    QTest::mouseClick(g->TreeViewSeriesD->viewport(), Qt::LeftButton, {},
                      g->TreeViewSeriesD->visualItemRect(deuxieme).center());
    QVERIFY(g->cmdRmvSerie->isVisible());
    QString question;
    RepondreA([&](QWidget* fenetre) {
        auto* boite = qobject_cast<QMessageBox*>(fenetre);
        if (!boite) return false;
        question = boite->text();
        for (QAbstractButton* bouton : boite->buttons())
            if (bouton->text() == u"Oui") bouton->click();
        return true;
    });
    QTest::mouseClick(g->cmdRmvSerie, Qt::LeftButton);
    QCOMPARE(question, u"Retirer la série Investissements ?"_s);
    QCOMPARE(Modele(1).NbSeries, 1);
    // The window gets the focus back as a desktop gives it when the box closes.
    g->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g.get()));
    QTRY_VERIFY(g->TreeViewSeriesD->hasFocus());
    QApplication::processEvents();
    QVERIFY(!g->cmdRmvSerie->isVisible());
    QVERIFY(!g->lblRmvSerie->isVisible());
    QVERIFY(CleDElement(g->TreeViewSeriesD->currentItem()) != u"RES.DON+RES-3"_s);
    // The arrow keys choose a series again, and only then is it offered for removal.
    QTest::keyClick(g->TreeViewSeriesD, Qt::Key_Down);
    QCOMPARE(CleDElement(g->TreeViewSeriesD->currentItem()), u"RES.DON+RES-3"_s);
    QVERIFY(g->cmdRmvSerie->isVisible());
}

void FenetreGraphikTest::LAxeDitResteApresLeDialogue() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    const QPoint surSerie2 = PointDeSerie(*f, 2);
    QVERIFY(!surSerie2.isNull());
    // Double-clicked, the series opens its dialog; moved there to the second axis, and applied.
    bool applique = false;
    RepondreA([&](QWidget* fenetre) {
        auto* dialogue = qobject_cast<FrmSerieGraph*>(fenetre);
        if (!dialogue) return false;
        dialogue->OptionAxeY[1]->click();
        QTest::mouseClick(dialogue->comValider, Qt::LeftButton);
        applique = true;
        return true;
    });
    QTest::mouseDClick(f->GraphRes, Qt::LeftButton, {}, surSerie2);
    QTRY_VERIFY(applique);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QTRY_VERIFY(f->GraphRes->hasFocus());
    QApplication::processEvents();
    QVERIFY2(f->lblSerieY_1->text().endsWith(u"\"Investissements\" : utilise le 2ème axe des Y"_s),
             qPrintable(f->lblSerieY_1->text()));
    QCOMPARE(Modele(1).Series[1].AxeSecondaire, 1);
}

void FenetreGraphikTest::ImprimerSansImprimanteDansUnPdf() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s});
    QTemporaryDir dossier;
    // The name offered is the graph's title.
    const QString pdf = dossier.filePath(u"Deux.pdf"_s);
    auto f = Ouvrir();
    f->txtTailleTitre->setText(u"30"_s);
    f->Valider(f->txtTailleTitre);
    f->imprimante = [] { return std::unique_ptr<QPrinter>(); };
    // Refused: nothing is asked further, nothing written.
    questions.reponses << Reponse::Oui << Reponse::Non;
    f->ImprimerGraphique();
    QCOMPARE(questions.posees.last(), u"Aucune imprimante n'est installée sur cet ordinateur.\n"
                                      u"Voulez-vous imprimer le graphique dans un fichier PDF ?"_s);

    // Accepted: the file chosen, then the preview, with the title at the model's size.
    int taille = 0;
    RepondreA([&](QWidget* fenetre) {
        if (auto* choix = qobject_cast<QFileDialog*>(fenetre)) {
            choix->setDirectory(dossier.path());
            QMetaObject::invokeMethod(choix, "accept");
            return false;
        }
        auto* page = qobject_cast<FrmApercuGraph*>(fenetre);
        if (!page) return false;
        taille = page->Chart().Titre.Taille;
        page->close();
        return true;
    });
    questions.reponses << Reponse::Oui << Reponse::Oui;
    f->ImprimerGraphique();
    QCOMPARE(taille, 30);
    const QByteArray contenu = LireFichier(pdf);
    QVERIFY2(contenu.startsWith("%PDF"), qPrintable(QDir(dossier.path()).entryList().join(u' ')));
    QVERIFY(contenu.contains("/Subtype /Image"));
    QCOMPARE(messages.Nombre(), 0);
}

void FenetreGraphikTest::CouleursDeSeriesAjouteesApresDeuxDemarrages() {
    EcrireBibliotheque(*cas, {u"Un"_s});
    const auto ajouterEtQuitter = [this](const QString& cle) {
        auto f = Ouvrir();
        f->OngletGraph->setCurrentIndex(1);
        CliquerCle(f->TreeViewSeriesS, cle);
        f->cmdCopy->click();
        questions.reponses.enqueue(Reponse::Oui);
        f->Quitter();
        // The next start is a process of its own.
        Graphiques() = EtatGraphiques{};
    };
    ajouterEtQuitter(u"RES.DON+RES-3"_s);
    ajouterEtQuitter(u"RES.DON+RES-4"_s);
    LireFichierGraphiques(messages);
    const EnregistrementGraphique& m = Modele(1);
    QCOMPARE(m.NbSeries, 2);
    QVERIFY(!SerieNoire(m.Series[0]));
    QVERIFY(!CouleurPrise(m, 2));
}

void FenetreGraphikTest::TextesQueLeCodeNePeutPorterRefusesALaSaisie() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    auto f = Ouvrir();
    f->OngletGraph->setCurrentIndex(1);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    // Typed and left with Tab: told, and the title the model holds comes back.
    f->txtTitre->setFocus(Qt::MouseFocusReason);
    f->txtTitre->selectAll();
    QTest::keyClicks(f->txtTitre, u"Marge;brute"_s);
    QTest::keyClick(f->txtTitre, Qt::Key_Tab);
    QCOMPARE(messages.boites,
             QStringList{u"Le titre de votre graphique ne doit pas contenir les caractères ; "
                         u"[ ] ou # !\nVeuillez intituler votre graphique différemment ! Merci."_s});
    QCOMPARE(f->txtTitre->text(), u"Deux"_s);
    QCOMPARE(Modele(1).Titre.trimmed(), u"Deux"_s);
    // The tab strip takes no focus: clicking it stores, and refuses, all the same.
    f->OngletParam->setCurrentIndex(1);
    f->txtAxe[1]->setText(u"[k€]"_s);
    QTest::mouseClick(f->OngletGraph, Qt::LeftButton, {}, f->OngletGraph->tabRect(0).center());
    QCOMPARE(messages.boites.size(), 2);
    QVERIFY(messages.boites.last().startsWith(u"Le libellé de l'axe Y ne doit pas"_s));
    QCOMPARE(Modele(1).Axes[1].Titre.trimmed(), QString());

    // A series name: the dialog stays open on it until it is changed.
    bool refuse = false;
    f->ouvrirDialogue = [&](FrmSerieGraph& d) {
        d.txtNomSerieGph->setText(u"EBE #1"_s);
        d.Valider();
        refuse = messages.boites.size() == 3 && Modele(1).Series[0].Legende.trimmed() == u"EBE";
        d.txtNomSerieGph->setText(u"EBE n°1"_s);
        d.Valider();
    };
    f->OuvrirDialogueSerie(1);
    QVERIFY(refuse);
    QVERIFY(messages.boites.last().startsWith(u"Le nom de la série n°1 ne doit pas"_s));
    QCOMPARE(Modele(1).Series[0].Legende.trimmed(), u"EBE n°1"_s);

    // A model that already holds one (written by an older version) is not inserted.
    Modele(1).Note = ChampFixe(u"source ; Kalvo"_s, EnregistrementGraphique::LargeurNote);
    CliquerCle(f->TreeViewGraph, u"graph1"_s);
    QCOMPARE(f->TextCommentr->text(), u"source ; Kalvo"_s);
    bool lie = false;
    f->PreparerInsertion([&]() -> LiaisonInsertion {
        lie = true;
        throw std::logic_error("rien ne doit être inséré");
    });
    questions.reponses.enqueue(Reponse::Oui);
    QTest::mouseClick(f->cmdInserer, Qt::LeftButton);
    QVERIFY(!lie);
    QVERIFY(f->isVisible());
    QVERIFY(messages.boites.last().startsWith(u"La note de votre graphique ne doit pas"_s));
}

void FenetreGraphikTest::AideDeLaPageEtImageSansSerie() {
    EcrireBibliotheque(*cas, {u"Un"_s});
    auto f = Ouvrir();
    // The model without series shows its placeholder with the picture of its key.
    QTreeWidgetItem* vide = ElementDeCle(*f->TreeViewSeriesD, u"vide"_s);
    QVERIFY(vide);
    QCOMPARE(ImageDElement(vide), u"graph12"_s);
    QVERIFY(!vide->icon(0).isNull());
    // The view page taken from the keyboard tells how to move the chart's objects.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    f->TreeViewGraph->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 30 && !f->PictureVisu->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(f->PictureVisu->hasFocus());
    QCOMPARE(f->lblAide->text(), u"Click gauche sur un objet du graphe pour le déplacer"_s);
}

QTEST_MAIN(FenetreGraphikTest)
#include "FenetreGraphikTest.moc"
