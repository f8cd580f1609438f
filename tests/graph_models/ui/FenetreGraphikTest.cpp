// The graph editor: the model list, a model shown and stored, the number boxes, models and series
// added and removed, and the library written when the editor is quit.

#include "../CasGraphiques.h"
#include "foundation/Codec1252.h"
#include "foundation/Modules.h"
#include "foundation/ui/ArbreClesQt.h"
#include "graph_models/ArbreSeries.h"
#include "graph_models/CodeGraphique.h"
#include "graph_models/ImageGraphique.h"
#include "graph_models/ui/FrmApercuGraph.h"
#include "graph_models/ui/FrmGraphik.h"
#include "graph_models/ui/FrmSerieGraph.h"
#include "graph_models/ui/Impression.h"
#include "graph_models/ui/VueDiagramme.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/ArbresDeTest.h"
#include "support/FauxPilotes.h"
#include "support/FichiersAtypiques.h"
#include "support/FocusSuccessifs.h"
#include "support/Interactions.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString CheminBibliotheque() {
    return fondation::Fondation().Dossiers.RepModelGraph + u"graph.txt"_s;
}

// The code of the demo's graph `titre` (as its document model writes it) in Graphiques.QVT, as the
// help panel hands it over: the text between "gph(" and its ")", cleaned as the document shows it.
QString CodeGraphiqueDemo(const QString& titre) {
    QFile modele(QStringLiteral(QUILTAR_DEMO_SOURCES "/modeles/Graphiques.QVT"));
    if (!modele.open(QIODevice::ReadOnly)) return {};
    const QString texte = fondation::DecoderAnsi(modele.readAll());
    const qsizetype debut = texte.indexOf(u"#zqv(gph("_s + titre + u';');
    const qsizetype fin = debut < 0 ? -1 : texte.indexOf(u"))#"_s, debut);
    if (fin < 0) return {};
    QString code = texte.mid(debut + 9, fin - debut - 9);
    modeles_graphiques::NettoyerCodeGraphique(code);
    return code;
}

// A library file of models of these titles; "Deux" has two series, "Quatre" is a combination
// chart of four.
void EcrireBibliotheque(const CasGraphiques& cas, const QStringList& titres) {
    // Never beside the test program.
    QVERIFY(!fondation::Fondation().Dossiers.RepModelGraph.isEmpty());
    QByteArray octets;
    for (const QString& titre : titres) {
        modeles_graphiques::EnregistrementGraphique m = ModeleNeuf(titre);
        if (titre == u"Deux") {
            m.NbSeries = 2;
            m.Series[0] = Serie(u"RES-3"_s, u"EBE"_s, u"RES.DON"_s, 200, 0, 0);
            m.Series[1] = Serie(u"PDE-1"_s, u"Investissements"_s, u"PDE.DON"_s, 0, 0, 200);
        } else if (titre == u"Quatre") {
            // Combination 2D: bars, a line, an area and steps.
            m.TypeGraphique = 10;
            m.NbSeries = 4;
            m.Series[0] = Serie(u"P1"_s, u"Prix du lait"_s, u"PDE.DON"_s, 200, 0, 0, 1);
            m.Series[1] = Serie(u"P2"_s, u"Résultat de l'exercice"_s, u"PDE.DON"_s, 0, 150, 0, 2);
            m.Series[2] = Serie(u"P3"_s, u"Produits de l'atelier"_s, u"PDE.DON"_s, 0, 0, 200, 3);
            m.Series[3] = Serie(u"RES-3"_s, u"EBE"_s, u"RES.DON"_s, 90, 90, 0, 4);
        } else if (titre == u"Dix") {
            // Combination 2D of ten series, more than the tree shows at once.
            m.TypeGraphique = 10;
            m.NbSeries = 10;
            for (int i = 0; i < 10; ++i)
                m.Series[static_cast<size_t>(i)] =
                    Serie(u"P"_s + QString::number(i + 1), u"Série "_s + QString::number(i + 1), u"PDE.DON"_s,
                          20 * i, 0, 0, static_cast<std::int16_t>(1 + i % 4));
        }
        octets += modeles_graphiques::EncoderGraphique(m);
    }
    cas.installation.EcrireFichier(CheminBibliotheque(), octets);
}

void RemplirArbreMaitre() {
    fondation::ArbreCles& maitre = modeles_graphiques::ArbreSeriesMaitre();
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
    PiloterModale(std::move(repondre));
}

// The editor's controls, found by the names a screen reader reads.
const QString AucuneSerie = u"Sélectionnez au moins une série de données dans l'onglet Paramétrage"_s;
QTreeWidget* Modeles(QWidget* f) {
    return Controle<QTreeWidget>(f, u"Liste des graphiques"_s);
}
QTreeWidget* SeriesProposees(QWidget* f) {
    return Controle<QTreeWidget>(f, u"Séries proposées"_s);
}
QTreeWidget* SeriesDuGraphique(QWidget* f) {
    return Controle<QTreeWidget>(f, u"Séries du graphique"_s);
}
// The placeholder of a tree shows whole, or ends in "…" with its whole text in its tool tip.
bool EntierOuDansSaBulle(QTreeWidget* arbre, const QString& texte) {
    QTreeWidgetItem* element = arbre->findItems(texte, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    if (!element) return false;
    const QModelIndex index = arbre->indexFromItem(element);
    return arbre->horizontalScrollBar()->maximum() == 0 &&
           (arbre->sizeHintForIndex(index).width() <= arbre->visualRect(index).width() ||
            BulleElement(arbre, index) == texte);
}
QLineEdit* Boite(QWidget* f, const QString& nom) {
    return Controle<QLineEdit>(f, nom);
}
// Axis 0 X, 1 Y, 2 Y2, 3 Z; `colonne` "libellé", "taille" or "épaisseur".
QLineEdit* Axe(QWidget* f, int axe, const QString& colonne) {
    const QString noms[] = {u"X"_s, u"Y"_s, u"Y2"_s, u"Z"_s};
    return Boite(f, u"Axe "_s + noms[axe] + u" : "_s + colonne);
}
// The type lists of the series, in the series' order: each named after its series ("Type de
// « EBE »"), or after its rank while it has none.
QList<QComboBox*> TypesSeries(QWidget* f) {
    QList<QComboBox*> listes;
    for (QComboBox* liste : f->findChildren<QComboBox*>())
        if (liste->accessibleName().startsWith(u"Type de "_s)) listes << liste;
    return listes;
}
QComboBox* TypeSerie(QWidget* f, int n) {
    return TypesSeries(f).value(n);
}
// A strip of tabs, by the caption of its first tab (a strip reads as its current tab).
QTabBar* BandeOnglets(QWidget* f, const QString& premier) {
    for (QTabBar* bande : f->findChildren<QTabBar*>())
        if (bande->count() > 0 && bande->tabText(0) == premier) return bande;
    throw std::runtime_error("Aucun onglet " + premier.toStdString());
}
QTabBar* Onglets(QWidget* f) {
    return BandeOnglets(f, u"Visualisation des graphiques"_s);
}
QTabBar* OngletsParametrage(QWidget* f) {
    return BandeOnglets(f, u"Définitions des séries"_s);
}
modeles_graphiques_ui::VueDiagramme* Vue(QWidget* f) {
    return Controle<modeles_graphiques_ui::VueDiagramme>(f, u"Graphique"_s);
}
// The view page, which the tab's caption above it shares the name of.
QWidget* PageVisualisation(QWidget* f) {
    for (QWidget* w : Controles<QWidget>(f, u"Visualisation des graphiques"_s))
        if (!qobject_cast<QLabel*>(w)) return w;
    return nullptr;
}
// The first label whose text starts with one of `debuts`.
QLabel* LibelleCommencantPar(QWidget* f, const QStringList& debuts) {
    for (QLabel* libelle : f->findChildren<QLabel*>())
        for (const QString& debut : debuts)
            if (libelle->text().startsWith(debut)) return libelle;
    return nullptr;
}
// The view page's hint of the Y axis a series uses.
QLabel* IndicationAxe(QWidget* f) {
    return LibelleCommencantPar(f, {u"Série "_s, u"Cliquer une série pour savoir"_s});
}
// A window's banner.
QString Bandeau(QWidget* f) {
    QLabel* bandeau = LibelleCommencantPar(f, {u"- "_s});
    return bandeau ? bandeau->text() : QString();
}
// The series dialog's axis choice: 0 the first Y axis, 1 the second.
QRadioButton* OptionAxe(QWidget* d, int i) {
    return Controle<QRadioButton>(d, i == 0 ? u"1er axe des Y"_s : u"2ème axe des Y"_s);
}
// A skinned button of a window's bottom row.
void Presser(QWidget* fenetre, const QString& nom) {
    QTest::mouseClick(Controle<habillage_ui::comSkin>(fenetre, nom), Qt::LeftButton);
}

// A point of the chart where series `n` is drawn, away from the legend.
QPoint PointDeSerie(modeles_graphiques_ui::FrmGraphik& f, int n) {
    const QRectF zone(Vue(&f)->rect());
    const modeles_graphiques::ReperageSeries reperage(f.Chart(), zone);
    for (int x = 0; x < Vue(&f)->width(); x += 8)
        for (int y = 0; y < Vue(&f)->height(); y += 8)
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
    void GraphiqueReconstitueInsereTelQueSonCode_data();
    void GraphiqueReconstitueInsereTelQueSonCode();
    void EnregistrementRefuseLEditeurResteOuvert();
    void EntreeSurLaQuestionDePerteGardeLesModifications();
    void SerieRetireeRienNeResteChoisi();
    void QuitteParOuiSansRienAnnoncer();
    void ModelesParcourusSansAnnoncerLesSeries();
    void LAxeDitResteApresLeDialogue();
    void ImprimerSansImprimanteDansUnPdf();
    void PdfChoisiSansSonExtension();
    void ImprimanteDuModuleDImpression();
    void CouleursDeSeriesAjouteesApresDeuxDemarrages();
    void TextesQueLeCodeNePeutPorterRefusesALaSaisie();
    void AideDeLaPageEtImageSansSerie();
    void CombinaisonListesDeTypesEtNomsEntiers();
    void SeriesAuClavier();
    void TabParcourtLesListesDeDixSeries();
    void DeuxEditeursSurUneBibliotheque();

private:
    std::unique_ptr<modeles_graphiques_ui::FrmGraphik> Ouvrir() {
        auto fenetre = std::make_unique<modeles_graphiques_ui::FrmGraphik>(messages, questions,
                                                                           [this] { return liaison(); });
        fenetre->Preparer(ouverture);
        fenetre->show();
        return fenetre;
    }
    modeles_graphiques::EnregistrementGraphique& Modele(int n) {
        return modeles_graphiques::Graphiques().ModelesGraphiques[n];
    }
    // A library of two graphs, and a Writer document of the bench open to insert into. The
    // drivers' bench starts an installation of its own: the case's comes after it.
    void CasAvecDocumentOuvert(BancLiaison& banc) {
        cas = std::make_unique<CasGraphiques>();
        cas->installation.AjouterHabillage();
        EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s});
        fondation::Fondation().Options.CheminEditeur = u"/usr/lib/libreoffice/program/soffice"_s;
        fondation::Fondation().Options.ModeInsertion = 0;
        banc.openOffice.NouveauDocument();
    }

    std::unique_ptr<CasGraphiques> cas;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    // What the editor is opened with; its series dialog's colour chooser answers `couleur`.
    modeles_graphiques_ui::OuvertureGraphik ouverture;
    QColor couleur;
    // The word processor a graph is inserted into.
    std::function<insertion::LiaisonInsertion()> liaison;
};

void FenetreGraphikTest::init() {
    cas = std::make_unique<CasGraphiques>();
    cas->installation.AjouterHabillage();
    messages = {};
    questions.reponses.clear();
    questions.posees.clear();
    ouverture = {};
    liaison = {};
    couleur = QColor(0, 0, 0);
    ouverture.choisirCouleur = [this] { return couleur; };
    RemplirArbreMaitre();
}

void FenetreGraphikTest::cleanup() {
    modeles_graphiques::ArbreSeriesMaitre().Effacer();
    cas.reset();
}

void FenetreGraphikTest::BibliothequeVide() {
    auto f = Ouvrir();
    QCOMPARE(Modeles(f.get())->topLevelItem(0)->text(0), u"Graphiques"_s);
    QCOMPARE(Enfants(Modeles(f.get())), QStringList{u"Aucun enregistrement"_s});
    QVERIFY(EntierOuDansSaBulle(Modeles(f.get()), u"Aucun enregistrement"_s));
    QVERIFY(Controle<QLabel>(f.get(), u"Aucun graphique à afficher"_s)->isVisible());
    QVERIFY(!Controle<QPushButton>(f.get(), u"Sup. graph."_s)->isEnabled());
    QCOMPARE(modeles_graphiques::Graphiques().GraphiqueCourant, 0);
    // Leaving a control stores nothing and adds no model.
    Boite(f.get(), u"Titre"_s)->setText(u"Perdu"_s);
    f->Valider(Boite(f.get(), u"Titre"_s));
    QCOMPARE(modeles_graphiques::Graphiques().NbGraphiques, 0);
    QVERIFY(messages.bulles.isEmpty());
}

void FenetreGraphikTest::ChoisirLeDeuxiemeDeTroisModeles() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s, u"Trois"_s});
    auto f = Ouvrir();
    // The last model is shown at the start.
    QCOMPARE(modeles_graphiques::Graphiques().GraphiqueCourant, 3);
    QCOMPARE(Boite(f.get(), u"Titre"_s)->text(), u"Trois"_s);
    QVERIFY(Controle<QLabel>(f.get(), AucuneSerie)->isVisible());
    QVERIFY(!Controle<habillage_ui::comSkin>(f.get(), u"Imprimer"_s)->isVisible());

    CliquerCle(Modeles(f.get()), u"graph2"_s);
    QCOMPARE(modeles_graphiques::Graphiques().GraphiqueCourant, 2);
    QCOMPARE(Modeles(f.get())->currentItem(), Modeles(f.get())->topLevelItem(0)->child(1));
    QCOMPARE(Boite(f.get(), u"Titre"_s)->text(), u"Deux"_s);
    QCOMPARE(f->Chart().Titre.Texte, u"Deux"_s);
    QCOMPARE(f->Chart().NbColonnes(), 2);
    QCOMPARE(Enfants(SeriesDuGraphique(f.get())), (QStringList{u"EBE"_s, u"Investissements"_s}));
    QTreeWidgetItem* premiere = SeriesDuGraphique(f.get())->topLevelItem(0)->child(0);
    QCOMPARE(fondation_ui::CleDElement(premiere), u"RES.DON+RES-3"_s);
    QVERIFY(premiere->font(0).bold());
    // Not a combination chart: no type list.
    QVERIFY(TypeSerie(f.get(), 0)->isHidden());
    QVERIFY(!Controle<QLabel>(f.get(), AucuneSerie)->isVisible());
    QVERIFY(Controle<habillage_ui::comSkin>(f.get(), u"Imprimer"_s)->isVisible());

    // The root selects the first model; the tree cannot be folded.
    CliquerCle(Modeles(f.get()), u"Racine"_s);
    QCOMPARE(modeles_graphiques::Graphiques().GraphiqueCourant, 1);
    Modeles(f.get())->collapseItem(Modeles(f.get())->topLevelItem(0));
    QVERIFY(Modeles(f.get())->topLevelItem(0)->isExpanded());

    // From the keyboard: the arrow onto a model shows it as a click does.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    Modeles(f.get())->setFocus();
    QTest::keyClick(Modeles(f.get()), Qt::Key_Down);
    QCOMPARE(modeles_graphiques::Graphiques().GraphiqueCourant, 2);
    QCOMPARE(Boite(f.get(), u"Titre"_s)->text(), u"Deux"_s);
    // Home onto the root, which chooses the first model: the highlight goes with the focus.
    QTest::keyClick(Modeles(f.get()), Qt::Key_Home);
    QCoreApplication::processEvents();
    QCOMPARE(modeles_graphiques::Graphiques().GraphiqueCourant, 1);
    QCOMPARE(Modeles(f.get())->selectedItems(), QList<QTreeWidgetItem*>{Modeles(f.get())->currentItem()});
}

void FenetreGraphikTest::ReglesDesBoitesNumeriques() {
    EcrireBibliotheque(*cas, {u"Un"_s});
    auto f = Ouvrir();
    modeles_graphiques::EnregistrementGraphique& m = Modele(1);

    struct Cas {
        QString boite;
        QString tape, affiche;
        int stocke;
        int messages;
    };
    const Cas cas_[] = {
        {u"Taille du titre"_s, u"0"_s, u"1"_s, 1, 1},
        // "00" after keeping the last two digits is "0".
        {u"Taille du titre"_s, u"100"_s, u"1"_s, 1, 1},
        {u"Taille du titre"_s, u"150"_s, u"50"_s, 50, 0},
        // Passes the check; the store then keeps 50.
        {u"Taille du titre"_s, u"75"_s, u"50"_s, 50, 0},
        {u"Taille du titre"_s, u""_s, u"12"_s, 12, 0},
        {u"Espacement entre les barres"_s, u""_s, u"0"_s, 0, 0},
        {u"Espacement entre les séries"_s, u"40000"_s, u"32767"_s, 32767, 0},
    };
    for (const Cas& c : cas_) {
        messages = {};
        QLineEdit* boite = Boite(f.get(), c.boite);
        boite->setText(c.tape);
        f->Valider(boite);
        QCOMPARE(boite->text(), c.affiche);
        QCOMPARE(messages.boites.size(), c.messages);
    }
    QCOMPARE(m.TaillePoliceTitre, 12);
    QCOMPARE(m.EspaceBarres, 0);
    // Leaving the box for another control of the window runs the check once.
    messages = {};
    Onglets(f.get())->setCurrentIndex(1);
    QApplication::setActiveWindow(f.get());
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    Boite(f.get(), u"Taille du titre"_s)->setFocus(Qt::OtherFocusReason);
    Boite(f.get(), u"Taille du titre"_s)->setText(u"0"_s);
    Boite(f.get(), u"Titre"_s)->setFocus(Qt::TabFocusReason);
    QCOMPARE(Boite(f.get(), u"Taille du titre"_s)->text(), u"1"_s);
    QCOMPARE(messages.boites.size(), 1);
    QCOMPARE(m.EspaceSeries, 32767);

    // Every box of a column is checked when one is left.
    Axe(f.get(), 0, u"taille"_s)->setText(u""_s);
    Axe(f.get(), 3, u"taille"_s)->setText(u"123"_s);
    Axe(f.get(), 2, u"épaisseur"_s)->setText(u""_s);
    f->Valider(Axe(f.get(), 1, u"taille"_s));
    f->Valider(Axe(f.get(), 0, u"épaisseur"_s));
    QCOMPARE(Axe(f.get(), 0, u"taille"_s)->text(), u"11"_s);
    QCOMPARE(Axe(f.get(), 3, u"taille"_s)->text(), u"23"_s);
    QCOMPARE(Axe(f.get(), 2, u"épaisseur"_s)->text(), u"30"_s);
    QCOMPARE(m.Axes[0].TaillePolice, 11);
    QCOMPARE(m.Axes[3].TaillePolice, 23);
    QCOMPARE(m.Axes[2].Epaisseur, 30);

    // The year gap is stored when left, and reaches the file when the editor is quit.
    Boite(f.get(), u"Espacement entre les années"_s)->setText(u"7"_s);
    f->Valider(Boite(f.get(), u"Espacement entre les années"_s));
    QCOMPARE(m.EspaceAnnees, 7);
    questions.reponses.enqueue(fondation::Reponse::Oui);
    f->Quitter();
    QVERIFY(!f->isVisible());
    QCOMPARE(modeles_graphiques::DecoderGraphique(LireFichier(CheminBibliotheque())).EspaceAnnees, 7);
}

void FenetreGraphikTest::AjouterEtSupprimerDesModeles() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s, u"Trois"_s});
    auto f = Ouvrir();
    CliquerCle(Modeles(f.get()), u"graph2"_s);
    questions.reponses.enqueue(fondation::Reponse::Oui);
    f->CliquerSuppression();
    QCOMPARE(questions.posees, QStringList{u"Voulez-vous supprimer Deux ?"_s});
    QCOMPARE(Enfants(Modeles(f.get())), (QStringList{u"Un"_s, u"Trois"_s}));
    QCOMPARE(Boite(f.get(), u"Titre"_s)->text(), u"Trois"_s);
    QCOMPARE(modeles_graphiques::Graphiques().GraphiqueCourant, 2);

    // Without a selected node, the user is told.
    Modeles(f.get())->setCurrentItem(nullptr);
    f->CliquerSuppression();
    QCOMPARE(messages.boites, QStringList{u"Sélectionnez d'abord le graphique que vous voulez supprimer"_s});

    f->CliquerAjout();
    QCOMPARE(Enfants(Modeles(f.get())), (QStringList{u"Un"_s, u"Trois"_s, u"Sans titre"_s}));
    QCOMPARE(fondation_ui::ImageDElement(Modeles(f.get())->topLevelItem(0)->child(2)), u"graph4"_s);
    QCOMPARE(Onglets(f.get())->currentIndex(), 1);
    QVERIFY(OngletsParametrage(f.get())->isVisible());
    QVERIFY(!Controle<QPushButton>(f.get(), u"Sup. graph."_s)->isEnabled());
    QCOMPARE(Boite(f.get(), u"Titre"_s)->text(), u"Sans titre"_s);
    QCOMPARE(Controle<QComboBox>(f.get(), u"Type"_s)->currentText(), u"Graphique en courbes 2D"_s);
    // The model before it kept its own fields through the tab change.
    QCOMPARE(Modele(2).Titre.trimmed(), u"Trois"_s);

    // Removing until none is left.
    for (const QString& cle : {u"graph3"_s, u"graph2"_s, u"graph1"_s}) {
        CliquerCle(Modeles(f.get()), cle);
        questions.reponses.enqueue(fondation::Reponse::Oui);
        f->CliquerSuppression();
    }
    QCOMPARE(modeles_graphiques::Graphiques().NbGraphiques, 0);
    QCOMPARE(Enfants(Modeles(f.get())), QStringList{u"Aucun enregistrement"_s});
    QVERIFY(EntierOuDansSaBulle(Modeles(f.get()), u"Aucun enregistrement"_s));
    QVERIFY(Controle<QLabel>(f.get(), u"Aucun graphique à afficher"_s)->isVisible());
    QVERIFY(!Controle<QPushButton>(f.get(), u"Sup. graph."_s)->isEnabled());
}

// Another editor was open on the library and closed first, having stamped its own layout into
// the models it showed; a transfer deleted "Deux" meanwhile. Quitting this editor writes no
// duplicate of a model only laid out otherwise, and does not bring "Deux" back unsaid.
void FenetreGraphikTest::DeuxEditeursSurUneBibliotheque() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s, u"Trois"_s});
    auto f = Ouvrir();
    QCOMPARE(Boite(f.get(), u"Titre"_s)->text(), u"Trois"_s);
    const QByteArray lu = LireFichier(CheminBibliotheque());
    const int taille = modeles_graphiques::EnregistrementGraphique::Taille;
    QByteArray ailleurs;
    for (const int k : {0, 2}) {
        modeles_graphiques::EnregistrementGraphique m =
            modeles_graphiques::DecoderGraphique(lu.mid(k * taille, taille));
        m.ZoneTrace = {50, 4000, 300, 2800};
        m.ZoneLegende = {4100, 4900, 300, 900};
        m.Elevation3D = 25;
        m.Rotation3D = 40;
        ailleurs += modeles_graphiques::EncoderGraphique(m);
    }
    EcrireFichierTest(CheminBibliotheque(), ailleurs);
    questions.reponses.enqueue(fondation::Reponse::Oui);
    f->Quitter();
    QVERIFY(!f->isVisible());
    modeles_graphiques::LireFichierGraphiques(messages);
    QStringList titres;
    for (int k = 1; k <= modeles_graphiques::Graphiques().NbGraphiques; ++k)
        titres << Modele(k).Titre.trimmed();
    QCOMPARE(titres, (QStringList{u"Un"_s, u"Trois"_s}));
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, u"Bibliothèque de graphiques modifiée ailleurs"_s);
    QVERIFY2(messages.bulles[0].ligne2.endsWith(u"n'y sont pas remis : Deux."_s),
             qPrintable(messages.bulles[0].ligne2));
}

void FenetreGraphikTest::CinquanteModelesAuPlus() {
    QStringList titres;
    for (int i = 1; i <= modeles_graphiques::NbGraphiquesMax; ++i)
        titres << u"Modèle "_s + QString::number(i);
    EcrireBibliotheque(*cas, titres);
    auto f = Ouvrir();
    f->CliquerAjout();
    QCOMPARE(modeles_graphiques::Graphiques().NbGraphiques, modeles_graphiques::NbGraphiquesMax);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(Enfants(Modeles(f.get())).size(), modeles_graphiques::NbGraphiquesMax);
    questions.reponses.enqueue(fondation::Reponse::Oui);
    f->Quitter();
    QCOMPARE(LireFichier(CheminBibliotheque()).size(),
             modeles_graphiques::NbGraphiquesMax * modeles_graphiques::EnregistrementGraphique::Taille);
}

void FenetreGraphikTest::SeriesAjouteesEtRetirees() {
    EcrireBibliotheque(*cas, {u"Un"_s});
    auto f = Ouvrir();
    Onglets(f.get())->setCurrentIndex(1);
    QCOMPARE(Enfants(SeriesDuGraphique(f.get())), QStringList{u"Aucune série sélectionnée"_s});
    QVERIFY(EntierOuDansSaBulle(SeriesDuGraphique(f.get()), u"Aucune série sélectionnée"_s));

    // A catalogue node adds nothing and says nothing; the root moves to its first child.
    CliquerCle(SeriesProposees(f.get()), u"Racine"_s);
    QCOMPARE(fondation_ui::CleDElement(SeriesProposees(f.get())->currentItem()), u"RES.CFG"_s);
    QVERIFY(!Controle<QPushButton>(f.get(), u"Ajouter la série au graphique"_s)->isEnabled());
    f->AjouterSerieGraphique();
    QCOMPARE(Modele(1).NbSeries, 0);

    CliquerCle(SeriesProposees(f.get()), u"RES.DON+RES-3"_s);
    QVERIFY(Controle<QPushButton>(f.get(), u"Ajouter la série au graphique"_s)->isEnabled());
    Controle<QPushButton>(f.get(), u"Ajouter la série au graphique"_s)->click();
    QVERIFY(!Controle<QPushButton>(f.get(), u"Ajouter la série au graphique"_s)->isEnabled());
    QCOMPARE(Enfants(SeriesDuGraphique(f.get())), QStringList{u"EBE"_s});
    QCOMPARE(f->Chart().NbColonnes(), 1);
    f->AjouterSerieGraphique();
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne2, u"Cette série est déjà présente dans l'arbre de destination."_s);

    for (int i = 1; i <= 9; ++i) {
        CliquerCle(SeriesProposees(f.get()), u"PDE.DON+P"_s + QString::number(i));
        f->AjouterSerieGraphique();
    }
    QCOMPARE(Modele(1).NbSeries, 10);
    CliquerCle(SeriesProposees(f.get()), u"PDE.DON+P10"_s);
    f->AjouterSerieGraphique();
    QCOMPARE(Modele(1).NbSeries, 10);
    QCOMPARE(messages.bulles.last().ligne2,
             u"Vous êtes limité à 10 séries par graphique, cette série ne peut être ajoutée."_s);

    // Removing series 2 moves the later ones and their type lists down.
    TypeSerie(f.get(), 2)->setCurrentIndex(3);
    CliquerCle(SeriesDuGraphique(f.get()), u"PDE.DON+P1"_s);
    QVERIFY(Controle<QPushButton>(f.get(), u"Retirer cette série du graphique"_s)->isVisibleTo(f.get()));
    questions.reponses.enqueue(fondation::Reponse::Oui);
    Controle<QPushButton>(f.get(), u"Retirer cette série du graphique"_s)->click();
    QCOMPARE(questions.posees.last(), u"Retirer la série Série 1 ?"_s);
    QCOMPARE(Modele(1).NbSeries, 9);
    QCOMPARE(Modele(1).Series[1].Legende.trimmed(), u"Série 2"_s);
    QCOMPARE(TypeSerie(f.get(), 1)->currentText(), u"Escalier"_s);
    QVERIFY(!Controle<QPushButton>(f.get(), u"Retirer cette série du graphique"_s)->isVisibleTo(f.get()));
    QVERIFY(!TypeSerie(f.get(), 9)->isVisibleTo(f.get()));

    // Answering No keeps the series; removing every one brings the placeholder back.
    CliquerCle(SeriesDuGraphique(f.get()), u"RES.DON+RES-3"_s);
    questions.reponses.enqueue(fondation::Reponse::Non);
    f->RetirerSerieGraphique();
    QCOMPARE(Modele(1).NbSeries, 9);
    while (Modele(1).NbSeries > 0) {
        SeriesDuGraphique(f.get())->setCurrentItem(SeriesDuGraphique(f.get())->topLevelItem(0)->child(0));
        questions.reponses.enqueue(fondation::Reponse::Oui);
        f->RetirerSerieGraphique();
    }
    QCOMPARE(Enfants(SeriesDuGraphique(f.get())), QStringList{u"Aucune série sélectionnée"_s});
}

void FenetreGraphikTest::LaLegendeDeplaceeEstMemorisee() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s});
    Modele(2).AfficherLegende = 1;
    auto f = Ouvrir();
    Controle<QCheckBox>(f.get(), u"Légende"_s)->setChecked(true);
    f->Valider(Controle<QCheckBox>(f.get(), u"Légende"_s));
    CliquerCle(Modeles(f.get()), u"graph1"_s);
    CliquerCle(Modeles(f.get()), u"graph2"_s);
    QVERIFY(f->Chart().Legende.Visible);
    // Laid out by the chart itself until something is moved.
    QCOMPARE(Modele(2).ZoneTrace.MaxX, 0.f);
    const QRectF zone(Vue(f.get())->rect());
    const QRectF legende = f->Chart().Disposition(zone).Legende;
    QVERIFY(!legende.isEmpty());

    // A series picked in the legend tells its axis; double-clicked, it opens its dialog.
    const QList<QRectF> lignes = f->Chart().Disposition(zone).LignesLegende;
    QCOMPARE(lignes.size(), 2);
    QTest::mouseClick(Vue(f.get()), Qt::LeftButton, {}, lignes[1].center().toPoint());
    QVERIFY2(IndicationAxe(f.get())->text().startsWith(u"Série 2  \"Investissements\""_s),
             qPrintable(IndicationAxe(f.get())->text()));
    QString ouvert;
    ouverture.montrerDialogueSerie = [&](modeles_graphiques_ui::FrmSerieGraph& d) {
        d.show();
        ouvert = Bandeau(&d);
        Presser(&d, u"Annuler"_s);
    };
    f->Preparer(ouverture);
    QTest::mouseDClick(Vue(f.get()), Qt::LeftButton, {}, lignes[0].center().toPoint());
    QTRY_COMPARE(ouvert, u"- Définition de la série n°1 -"_s);
    // Clicks move nothing: the chart keeps its own layout.
    QVERIFY(!f->Chart().EmplacementTrace.has_value());

    // Dragged 40 pixels left and 30 up.
    const QPoint depart = legende.center().toPoint();
    QTest::mousePress(Vue(f.get()), Qt::LeftButton, {}, depart);
    QMouseEvent mouvement(QEvent::MouseMove, depart + QPoint(-40, -30),
                          Vue(f.get())->mapToGlobal(depart + QPoint(-40, -30)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(Vue(f.get()), &mouvement);
    QTest::mouseRelease(Vue(f.get()), Qt::LeftButton, {}, depart + QPoint(-40, -30));
    f->Valider(Vue(f.get()));

    const modeles_graphiques::EnregistrementGraphique& m = Modele(2);
    const modeles_graphiques::RectangleDiagramme attendu =
        modeles_graphiques::Diagramme::RectangleDeZone(legende.translated(-40, -30), zone);
    QCOMPARE(qRound(m.ZoneLegende.MinX), qRound(attendu.MinX));
    QCOMPARE(qRound(m.ZoneLegende.MaxY), qRound(attendu.MaxY));
    // The other elements keep where they were, so the renderer applies the stored places.
    QVERIFY(m.ZoneTrace.MaxX > 0);
    QVERIFY(m.ZoneTitre.MaxX > 0);

    // Drawn again from the model, the legend is where it was left.
    CliquerCle(Modeles(f.get()), u"graph1"_s);
    CliquerCle(Modeles(f.get()), u"graph2"_s);
    const QRectF revue = f->Chart().Disposition(zone).Legende;
    QVERIFY2(qAbs(revue.left() - (legende.left() - 40)) < 1.5, qPrintable(QString::number(revue.left())));
    QVERIFY(qAbs(revue.top() - (legende.top() - 30)) < 1.5);
}

void FenetreGraphikTest::IndicationDeLAxeEtPageSansSerie() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    auto f = Ouvrir();
    f->Chart().Serie(2).AxeSecondaire = true;
    f->AfficherAxeSerie(2);
    QVERIFY2(IndicationAxe(f.get())->text().endsWith(u"2ème axe des Y"_s),
             qPrintable(IndicationAxe(f.get())->text()));
    QVERIFY(IndicationAxe(f.get())->text().startsWith(u"Série 2  \""_s));
    f->AfficherAxeSerie(1);
    QVERIFY(IndicationAxe(f.get())->text().endsWith(u"1er axe des Y"_s));
    // A click on the chart itself tells the series drawn there.
    QPoint surSerie2;
    const modeles_graphiques::ReperageSeries reperage(f->Chart(), QRectF(Vue(f.get())->rect()));
    for (int x = 0; x < Vue(f.get())->width() && surSerie2.isNull(); x += 8)
        for (int y = 0; y < Vue(f.get())->height() && surSerie2.isNull(); y += 8)
            if (reperage.SerieEn(QPointF(x, y)) == 2 &&
                !f->Chart().Disposition(QRectF(Vue(f.get())->rect())).Legende.contains(QPointF(x, y)))
                surSerie2 = QPoint(x, y);
    QVERIFY(!surSerie2.isNull());
    QTest::mouseClick(Vue(f.get()), Qt::LeftButton, {}, surSerie2);
    QVERIFY2(IndicationAxe(f.get())->text().endsWith(u"2ème axe des Y"_s),
             qPrintable(IndicationAxe(f.get())->text()));

    // On the parameter tab the print button and the hints are hidden; the view tab brings them back.
    Onglets(f.get())->setCurrentIndex(1);
    QVERIFY(!Controle<habillage_ui::comSkin>(f.get(), u"Imprimer"_s)->isVisible());
    QVERIFY(!IndicationAxe(f.get())->isVisible());
    QCOMPARE(Controles<QLabel>(f.get(), u"Paramétrage du graphique"_s).size(), 1);
    Onglets(f.get())->setCurrentIndex(0);
    QVERIFY(Controle<habillage_ui::comSkin>(f.get(), u"Imprimer"_s)->isVisible());
    QCOMPARE(Boite(f.get(), u"Information"_s)->text(),
             u" Visualisation du graphique avec des valeurs exemples"_s);
    // Started on a case from the command line, the chart shows the case's values.
    const double exemple = (std::sin(1.0) + 6.28) * 1000;
    QCOMPARE(f->Chart().Donnee(1, 1), exemple);
    cas->installation.EcrireDonnees(cas->dossierCas, u"RES.DON"_s,
                                    {Ligne(u"RES-3"_s, u"EBE"_s, {0, 42, 43, 44, 45, 46})});
    ouverture.dossierEnCours = u"FERME.ZQV"_s;
    f->Preparer(ouverture);
    QCOMPARE(f->Chart().Donnee(1, 1), 42.0);
    QCOMPARE(f->Chart().Donnee(5, 1), 46.0);
    QCOMPARE(Boite(f.get(), u"Information"_s)->text(),
             u" Visualisation du graphique avec les valeurs du dossier Kalvo en cours"_s);
    Onglets(f.get())->setCurrentIndex(1);
    Onglets(f.get())->setCurrentIndex(0);
    QCOMPARE(Boite(f.get(), u"Information"_s)->text(),
             u" Visualisation du graphique avec les valeurs du dossier Kalvo en cours"_s);
    QCOMPARE(Bandeau(f.get()), u"- Edition des graphiques avec les valeurs du dossier : FERME.ZQV -"_s);
    // Opened again from the tool bar: example values again.
    ouverture.dossierEnCours.reset();
    f->Preparer(ouverture);
    QCOMPARE(f->Chart().Donnee(1, 1), exemple);

    // Another chart type shows no type lists.
    Onglets(f.get())->setCurrentIndex(1);
    QVERIFY(TypeSerie(f.get(), 0)->isHidden());
}

void FenetreGraphikTest::CombinaisonListesDeTypesEtNomsEntiers() {
    EcrireBibliotheque(*cas, {u"Quatre"_s});
    auto f = Ouvrir();
    Onglets(f.get())->setCurrentIndex(1);
    QTreeWidget* series = SeriesDuGraphique(f.get());
    const QRect avecListes = series->geometry();
    QApplication::processEvents();
    // A type list beside each series' row, left of the tree, in the tree's parent where assistive
    // tools see it, named after its series.
    const QStringList noms = {u"Prix du lait"_s, u"Résultat de l'exercice"_s, u"Produits de l'atelier"_s,
                              u"EBE"_s};
    QCOMPARE(Enfants(series), noms);
    const auto verifierListes = [&] {
        for (int i = 0; i < 4; ++i) {
            QComboBox* type = TypeSerie(f.get(), i);
            QCOMPARE(type->accessibleName(), u"Type de « "_s + Enfants(series).at(i) + u" »"_s);
            QVERIFY(type->isVisible());
            QCOMPARE(type->parentWidget(), series->parentWidget());
            QVERIFY(TrouverAccessible(f.get(), type->accessibleName(), QAccessible::ComboBox));
            QVERIFY(type->geometry().right() < series->x());
            const QRect ligne = series->visualItemRect(series->topLevelItem(0)->child(i))
                                    .translated(series->viewport()->mapTo(series->parentWidget(), QPoint()));
            QVERIFY2(ligne.contains(QPoint(ligne.center().x(), type->geometry().center().y())),
                     qPrintable(type->accessibleName()));
        }
        QVERIFY(TypeSerie(f.get(), 4)->isHidden());
        QCOMPARE(TypeSerie(f.get(), 1)->currentText(), u"Courbe"_s);
        // Each name shows whole, or elided with its whole in its tool tip: none is cut at the
        // tree's edge, to be read only by scrolling sideways.
        QCOMPARE(series->horizontalScrollBar()->maximum(), 0);
        for (int i = 0; i < 4; ++i) {
            QTreeWidgetItem* serie = series->topLevelItem(0)->child(i);
            const bool entier = series->sizeHintForIndex(series->indexFromItem(serie)).width() <=
                                series->visualItemRect(serie).width();
            QVERIFY2(entier || serie->toolTip(0) == serie->text(0), qPrintable(serie->text(0)));
        }
        QCOMPARE(TextesCoupes(f.get()).join(u" | "_s), QString());
    };
    verifierListes();

    // A series renamed in its dialog renames its list.
    ouverture.montrerDialogueSerie = [&](modeles_graphiques_ui::FrmSerieGraph& d) {
        d.show();
        Controle<QLineEdit>(&d, u"Nom de la série de données"_s)->setText(u"Marge brute du lait"_s);
        Presser(&d, u"Valider"_s);
    };
    f->Preparer(ouverture);
    f->OuvrirDialogueSerie(1);
    QCOMPARE(Enfants(series).at(0), u"Marge brute du lait"_s);
    verifierListes();

    // A series made a line in its list is offered a line's width at once, before the chart is
    // drawn again; an area keeps its brush.
    TypeSerie(f.get(), 0)->setFocus();
    QTest::keyClick(TypeSerie(f.get(), 0), Qt::Key_Down);
    QCOMPARE(TypeSerie(f.get(), 0)->currentText(), u"Courbe"_s);
    QStringList offerts;
    ouverture.montrerDialogueSerie = [&](modeles_graphiques_ui::FrmSerieGraph& d) {
        d.show();
        offerts << (Controle<QGroupBox>(&d, u"Epaisseur du trait pour les courbes :"_s)->isHidden()
                        ? u"brosse"_s
                        : u"épaisseur"_s);
        Presser(&d, u"Annuler"_s);
    };
    f->Preparer(ouverture);
    f->OuvrirDialogueSerie(1);
    f->OuvrirDialogueSerie(3);
    QCOMPARE(offerts, QStringList({u"épaisseur"_s, u"brosse"_s}));

    // Another chart type: the tree takes its whole place again and the lists go.
    QComboBox* typeGraphique = Controle<QComboBox>(f.get(), u"Type"_s);
    typeGraphique->setFocus();
    QTest::keyClick(typeGraphique, Qt::Key_Up);
    QCOMPARE(typeGraphique->currentIndex(), 8);
    QVERIFY(TypeSerie(f.get(), 0)->isVisible());
    QTest::keyClick(typeGraphique, Qt::Key_Home);
    QCOMPARE(series->geometry().right(), avecListes.right());
    QVERIFY(series->x() < avecListes.x());
    for (QComboBox* type : TypesSeries(f.get()))
        QVERIFY(type->isHidden());
    QCOMPARE(TextesCoupes(f.get()).join(u" | "_s), QString());
}

void FenetreGraphikTest::TabParcourtLesListesDeDixSeries() {
    EcrireBibliotheque(*cas, {u"Dix"_s});
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    Onglets(f.get())->setCurrentIndex(1);
    QTreeWidget* series = SeriesDuGraphique(f.get());
    QApplication::processEvents();
    // The tree shows some of the rows only; Tab and Shift+Tab scroll it to every list in turn.
    QVERIFY(TypeSerie(f.get(), 9)->isHidden());
    TypeSerie(f.get(), 0)->setFocus();
    QStringList vues;
    for (int i = 1; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        vues << QApplication::focusWidget()->accessibleName();
        QVERIFY(QApplication::focusWidget()->isVisible());
    }
    QCOMPARE(vues.last(), u"Type de « Série 10 »"_s);
    QCOMPARE(vues.size(), 9);
    QCOMPARE(vues.first(), u"Type de « Série 2 »"_s);
    QVERIFY(TypeSerie(f.get(), 0)->isHidden());
    for (int i = 1; i < 10; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), TypeSerie(f.get(), 0));
    QVERIFY(TypeSerie(f.get(), 0)->isVisible());
    // Each list still beside its row.
    const QRect ligne = series->visualItemRect(series->topLevelItem(0)->child(0))
                            .translated(series->viewport()->mapTo(series->parentWidget(), QPoint()));
    QVERIFY(ligne.contains(QPoint(ligne.center().x(), TypeSerie(f.get(), 0)->geometry().center().y())));
}

void FenetreGraphikTest::SeriesAuClavier() {
    EcrireBibliotheque(*cas, {u"Quatre"_s});
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    Onglets(f.get())->setCurrentIndex(1);
    QTreeWidget* series = SeriesDuGraphique(f.get());
    auto* retirer = Controle<QPushButton>(f.get(), u"Retirer cette série du graphique"_s);
    series->setFocus();
    // The root moves to the first series, which the remove button is offered for.
    QTest::keyClick(series, Qt::Key_Home);
    QCOMPARE(series->currentItem()->text(0), u"Prix du lait"_s);
    QVERIFY(retirer->isVisible());

    // Tab: the remove button, then the type lists in the series' order; going between the tree
    // and the button keeps the button.
    QTest::keyClick(series, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), retirer);
    QTest::keyClick(retirer, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), series);
    QVERIFY(retirer->isVisible());
    QTest::keyClick(series, Qt::Key_Tab);
    QStringList ordre;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordre << QApplication::focusWidget()->accessibleName();
    }
    QCOMPARE(ordre, QStringList({u"Type de « Prix du lait »"_s, u"Type de « Résultat de l'exercice »"_s,
                                 u"Type de « Produits de l'atelier »"_s, u"Type de « EBE »"_s}));
    QVERIFY(!retirer->isVisible());
    // Back in the tree, its series is offered again.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), series);
    QCOMPARE(series->currentItem()->text(0), u"Prix du lait"_s);
    QVERIFY(retirer->isVisible());

    // Return, Enter, Space and F2 on a series open its dialog, as a double click does; the
    // window's own buttons are left alone.
    QString ouvert;
    ouverture.montrerDialogueSerie = [&](modeles_graphiques_ui::FrmSerieGraph& d) {
        d.show();
        ouvert = Bandeau(&d);
        Presser(&d, u"Annuler"_s);
    };
    f->Preparer(ouverture);
    series->setFocus();
    QTest::keyClick(series, Qt::Key_Down);
    for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_F2}) {
        ouvert.clear();
        QTest::keyClick(series, touche);
        QCOMPARE(ouvert, u"- Définition de la série n°2 -"_s);
        QVERIFY(f->isVisible());
    }
    QVERIFY(questions.posees.isEmpty());

    // Delete asks, then removes the series as the button does.
    questions.reponses.enqueue(fondation::Reponse::Non);
    QTest::keyClick(series, Qt::Key_Delete);
    QCOMPARE(questions.posees.last(), u"Retirer la série Résultat de l'exercice ?"_s);
    QCOMPARE(Modele(1).NbSeriesUtiles(), 4);
    QTest::keyClick(series, Qt::Key_Up);
    QTest::keyClick(series, Qt::Key_Down);
    questions.reponses.enqueue(fondation::Reponse::Oui);
    QTest::keyClick(series, Qt::Key_Delete);
    QCOMPARE(Modele(1).NbSeriesUtiles(), 3);
    QCOMPARE(Enfants(series), QStringList({u"Prix du lait"_s, u"Produits de l'atelier"_s, u"EBE"_s}));

    // The remove button from the keyboard: Space and Return press it; the focus goes back to the
    // tree.
    for (const Qt::Key touche : {Qt::Key_Space, Qt::Key_Return}) {
        QTest::keyClick(series, Qt::Key_End);
        QCOMPARE(series->currentItem()->text(0), u"EBE"_s);
        QTest::keyClick(series, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), retirer);
        questions.reponses.enqueue(touche == Qt::Key_Space ? fondation::Reponse::Non
                                                           : fondation::Reponse::Oui);
        QTest::keyClick(retirer, touche);
        QCOMPARE(questions.posees.last(), u"Retirer la série EBE ?"_s);
        QCOMPARE(QApplication::focusWidget(), series);
        // Kept, the series stays offered for removal.
        QCOMPARE(retirer->isVisible(), touche == Qt::Key_Space);
    }
    QCOMPARE(Enfants(series), QStringList({u"Prix du lait"_s, u"Produits de l'atelier"_s}));

    // Return on a proposed series adds it, as a double click does; Tab goes on to the button that
    // adds it, then to the graph's series.
    QTreeWidget* proposees = SeriesProposees(f.get());
    proposees->setFocus();
    proposees->setCurrentItem(fondation_ui::ElementDeCle(*proposees, u"RES.DON+RES-4"_s));
    QTest::keyClick(proposees, Qt::Key_Return);
    QCOMPARE(Enfants(series).last(), u"Résultat courant"_s);
    QCOMPARE(Modele(1).NbSeriesUtiles(), 3);
    QTest::keyClick(proposees, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Ajouter la série au graphique"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), series);
}

void FenetreGraphikTest::DialogueDeSerie() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    auto f = Ouvrir();
    modeles_graphiques::EnregistrementGraphique& m = Modele(1);
    m.Series[1].Brosse = 2;
    // 2D lines: the dialog offers the width, not the brush, and opening it changes nothing.
    bool vu = false;
    ouverture.montrerDialogueSerie = [&](modeles_graphiques_ui::FrmSerieGraph& d) {
        d.show();
        vu = true;
        QVERIFY(Controle<QGroupBox>(&d, u"Brosse appliquée à la série :"_s)->isHidden());
        QVERIFY(!Controle<QGroupBox>(&d, u"Epaisseur du trait pour les courbes :"_s)->isHidden());
        QCOMPARE(Bandeau(&d), u"- Définition de la série n°2 -"_s);
        QCOMPARE(Controle<QLineEdit>(&d, u"Nom de la série de données"_s)->text(), u"Investissements"_s);
        QVERIFY(OptionAxe(&d, 0)->isChecked());
        QCOMPARE(m.Series[1].Brosse, 2);
        Presser(&d, u"Annuler"_s);
    };
    f->Preparer(ouverture);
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
        ouverture.montrerDialogueSerie = [&](modeles_graphiques_ui::FrmSerieGraph& d) {
            d.show();
            Controle<QLineEdit>(&d, u"Nom de la série de données"_s)->setText(u"  Invest. "_s);
            OptionAxe(&d, 1)->setChecked(true);
            Controle<QLineEdit>(&d, u"Epaisseur du trait pour les courbes"_s)->setText(c.largeur);
            // Black is no choice; a colour is kept for apply.
            QPushButton* choisir = Controle<QPushButton>(&d, u"Couleur de la série"_s);
            couleur = QColor(0, 0, 0);
            choisir->click();
            couleur = QColor(10, 120, 30);
            choisir->click();
            couleur = QColor(0, 0, 0);
            choisir->click();
            Presser(&d, u"Valider"_s);
        };
        f->Preparer(ouverture);
        f->OuvrirDialogueSerie(2);
        QCOMPARE(m.Series[1].EpaisseurTrait, c.attendue);
    }
    QCOMPARE(m.Series[1].Brosse, 1);
    QCOMPARE(m.Series[1].AxeSecondaire, 1);
    QCOMPARE(m.Series[1].Legende.trimmed(), u"Invest."_s);
    QCOMPARE(m.Series[1].Vert, 120);
    QCOMPARE(SeriesDuGraphique(f.get())->topLevelItem(0)->child(1)->text(0), u"Invest."_s);
    QVERIFY2(IndicationAxe(f.get())->text().endsWith(u"\"Invest.\" : utilise le 2ème axe des Y"_s),
             qPrintable(IndicationAxe(f.get())->text()));

    // With the brush "vide" no colour can be chosen.
    Controle<QComboBox>(f.get(), u"Type"_s)->setCurrentIndex(1);
    f->Valider(Controle<QComboBox>(f.get(), u"Type"_s));
    ouverture.montrerDialogueSerie = [&](modeles_graphiques_ui::FrmSerieGraph& d) {
        d.show();
        QVERIFY(!Controle<QGroupBox>(&d, u"Brosse appliquée à la série :"_s)->isHidden());
        Controle<QComboBox>(&d, u"Brosse appliquée à la série"_s)->setCurrentIndex(0);
        couleur = QColor(200, 0, 0);
        Controle<QPushButton>(&d, u"Couleur de la série"_s)->click();
        // Applied, the series keeps the colour it had.
        Presser(&d, u"Valider"_s);
    };
    f->Preparer(ouverture);
    f->OuvrirDialogueSerie(2);
    QCOMPARE(messages.bulles.last().ligne1, u"Impossible d'affecter une couleur à cette série !"_s);
    QCOMPARE(QColor(m.Series[1].Rouge, m.Series[1].Vert, m.Series[1].Bleu), QColor(10, 120, 30));
}

void FenetreGraphikTest::ImprimerDansUnPdf() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s});
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(u"graphique.pdf"_s);
    auto f = Ouvrir();
    int imprimantes = 0;
    ouverture.imprimante = [&]() -> std::unique_ptr<QPrinter> {
        ++imprimantes;
        auto sortie = std::make_unique<QPrinter>();
        sortie->setOutputFormat(QPrinter::PdfFormat);
        sortie->setOutputFileName(pdf);
        return sortie;
    };
    f->Preparer(ouverture);
    // No: nothing printed.
    questions.reponses.enqueue(fondation::Reponse::Non);
    f->ImprimerGraphique();
    QCOMPARE(imprimantes, 0);
    QCOMPARE(questions.posees, QStringList{u"Imprimer le graphique Deux ?"_s});

    // Yes: the page is printed, then shown until closed.
    bool apercu = false;
    {
        const PiloteModales fermeture([&](QWidget* page) {
            apercu = page->windowTitle() == u" Aperçu de l'imprimé";
            page->close();
        });
        questions.reponses.enqueue(fondation::Reponse::Oui);
        f->ImprimerGraphique();
    }
    QVERIFY(apercu);
    const QByteArray contenu = LireFichier(pdf);
    QVERIFY(contenu.startsWith("%PDF"));
    QVERIFY(contenu.contains("/Subtype /Image"));
    // The print drew on its page: the editor's chart still shows the model it showed.
    QCOMPARE(f->Chart().Titre.Texte, u"Deux"_s);
    QCOMPARE(modeles_graphiques::Graphiques().GraphiqueCourant, 2);
}

void FenetreGraphikTest::InsererLeGraphique() {
    BancLiaison banc;
    CasAvecDocumentOuvert(banc);
    auto f = Ouvrir();
    QVERIFY(Controle<habillage_ui::comSkin>(f.get(), u"Insérer"_s)->isHidden());
    liaison = [&] { return insertion::LiaisonInsertion{banc.pilotes, messages}; };
    ouverture.insertion = true;
    f->Preparer(ouverture);
    QCOMPARE(f->windowTitle(), u"Insertion de graphique"_s);
    QVERIFY(!Controle<habillage_ui::comSkin>(f.get(), u"Insérer"_s)->isHidden());

    Boite(f.get(), u"Titre"_s)->setText(u"Marge brute"_s);
    f->Valider(Boite(f.get(), u"Titre"_s));
    questions.reponses.enqueue(fondation::Reponse::Oui);
    f->CliquerInserer();
    const QString tape = banc.pont.lo.Actif()->texte;
    QVERIFY2(tape.startsWith(u"#zqv(gph(Marge_brute;"_s), qPrintable(tape));
    QVERIFY(tape.endsWith(u")#"_s));
    QVERIFY(!tape.contains(u' '));
    QVERIFY(tape.contains(u"[RES-3;"_s));
    QVERIFY(!f->isVisible());
    const QByteArray fichier = LireFichier(CheminBibliotheque());
    QCOMPARE(fichier.size(), 2 * modeles_graphiques::EnregistrementGraphique::Taille);
    QCOMPARE(
        modeles_graphiques::DecoderGraphique(fichier.mid(modeles_graphiques::EnregistrementGraphique::Taille))
            .Titre.trimmed(),
        u"Marge brute"_s);
    fondation::Fondation().Options.CheminEditeur.clear();
}

void FenetreGraphikTest::GraphiqueReconstitueInsereTelQueSonCode_data() {
    QTest::addColumn<QString>("code");
    const QString demo = u"Récupéré: "_s + CodeGraphiqueDemo(u"Produit_brut_et_charges"_s);
    QVERIFY2(demo.contains(u";0;0;1;1;1;1;Années;12;30;€;"_s), qPrintable(demo));
    QVERIFY2(demo.contains(u";31;73;125;"_s), qPrintable(demo));
    QTest::newRow("démo") << demo;
    // A random colour as a model keeps it, which the chart shows as 255.
    QTest::newRow("composante au-delà de 255") << QString(demo).replace(u";31;73;125;"_s, u";298;73;125;"_s);
}

// A graph rebuilt from a document's code (the demo's, a chart laid out by itself whose code gives
// its 3D view as 0;0) is saved and typed back with every value its code gave.
void FenetreGraphikTest::GraphiqueReconstitueInsereTelQueSonCode() {
    QFETCH(QString, code);
    BancLiaison banc;
    CasAvecDocumentOuvert(banc);
    const int index = modeles_graphiques::ImporterCodeGraphique(code, messages);
    QCOMPARE(index, 3);
    liaison = [&] { return insertion::LiaisonInsertion{banc.pilotes, messages}; };
    ouverture.insertion = true;
    ouverture.graphique = index;
    auto f = Ouvrir();
    QCOMPARE(Boite(f.get(), u"Titre"_s)->text(), u"Récupéré: Produit brut et charges"_s);
    questions.reponses.enqueue(fondation::Reponse::Oui);
    f->CliquerInserer();
    QVERIFY(!f->isVisible());
    QCOMPARE(banc.pont.lo.Actif()->texte, u"#zqv(gph("_s + QString(code).replace(u' ', u'_') + u"))#"_s);
    modeles_graphiques::EnregistrementGraphique enregistre = modeles_graphiques::DecoderGraphique(
        LireFichier(CheminBibliotheque()).mid(2 * modeles_graphiques::EnregistrementGraphique::Taille));
    QCOMPARE(modeles_graphiques::CodeDuGraphique(enregistre), code);
    QCOMPARE(messages.Nombre(), 0);
    fondation::Fondation().Options.CheminEditeur.clear();
}

void FenetreGraphikTest::TextesEntiersSurChaquePage() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    auto f = Ouvrir();
    QCOMPARE(TextesCoupes(f.get()).join(u"|"_s), QString());
    Onglets(f.get())->setCurrentIndex(1);
    QCOMPARE(TextesCoupes(f.get()).join(u"|"_s), QString());
    // A series picked in the model's tree shows the remove hint.
    OngletsParametrage(f.get())->setCurrentIndex(0);
    CliquerCle(SeriesDuGraphique(f.get()), u"RES.DON+RES-3"_s);
    QVERIFY(Controle<QLabel>(f.get(), u"Retirer cette série du graphique :"_s)->isVisible());
    QCOMPARE(TextesCoupes(f.get()).join(u"|"_s), QString());
    OngletsParametrage(f.get())->setCurrentIndex(1);
    QCOMPARE(TextesCoupes(f.get()).join(u"|"_s), QString());
}

void FenetreGraphikTest::EnregistrementRefuseLEditeurResteOuvert() {
    BancLiaison banc;
    CasAvecDocumentOuvert(banc);
    liaison = [&] { return insertion::LiaisonInsertion{banc.pilotes, messages}; };
    ouverture.insertion = true;
    auto f = Ouvrir();
    const QByteArray avant = LireFichier(CheminBibliotheque());
    // The library's folder is read-only, root included.
    const SansPassePartout sansPassePartout;
    if (!sansPassePartout.Efficace()) QSKIP("Les droits des fichiers ne peuvent pas être retirés ici.");
    const QString dossier = fondation::Fondation().Dossiers.RepModelGraph;
    QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner));

    Boite(f.get(), u"Titre"_s)->setText(u"Marge brute"_s);
    f->Valider(Boite(f.get(), u"Titre"_s));
    // Insert: the failed save is told, nothing is typed and the editor stays on the edits.
    questions.reponses.enqueue(fondation::Reponse::Oui);
    QTest::mouseClick(Controle<habillage_ui::comSkin>(f.get(), u"Insérer"_s), Qt::LeftButton);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, u"Enregistrement des modèles de graphiques impossible"_s);
    QVERIFY(f->isVisible());
    QCOMPARE(banc.pont.lo.Actif()->texte, QString());
    QCOMPARE(Boite(f.get(), u"Titre"_s)->text(), u"Marge brute"_s);
    // Quit: told again, and the user keeps the editor.
    questions.reponses.enqueue(fondation::Reponse::Oui);
    questions.reponses.enqueue(fondation::Reponse::Non);
    QTest::mouseClick(Controle<habillage_ui::comSkin>(f.get(), u"Quitter"_s), Qt::LeftButton);
    QCOMPARE(messages.bulles.size(), 2);
    QCOMPARE(questions.posees.last(), u"Les modèles de graphiques n'ont pas pu être enregistrés.\n"
                                      u"Voulez-vous quitter quand même et perdre vos modifications ?"_s);
    QVERIFY(f->isVisible());
    QCOMPARE(Modele(2).Titre.trimmed(), u"Marge brute"_s);
    QCOMPARE(LireFichier(CheminBibliotheque()), avant);
    // Once the folder can be written again, quitting saves the edits.
    QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    questions.reponses.enqueue(fondation::Reponse::Oui);
    QTest::mouseClick(Controle<habillage_ui::comSkin>(f.get(), u"Quitter"_s), Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(modeles_graphiques::DecoderGraphique(
                 LireFichier(CheminBibliotheque()).mid(modeles_graphiques::EnregistrementGraphique::Taille))
                 .Titre.trimmed(),
             u"Marge brute"_s);
    fondation::Fondation().Options.CheminEditeur.clear();
}

// Return on the questions of Quitter, real message boxes, answers each with its default button:
// yes, quit, then, the save refused (its lock cannot be taken), no, the edits are not given up.
void FenetreGraphikTest::EntreeSurLaQuestionDePerteGardeLesModifications() {
    BancLiaison banc;
    CasAvecDocumentOuvert(banc);
    liaison = [&] { return insertion::LiaisonInsertion{banc.pilotes, messages}; };
    ouverture.insertion = true;
    habillage_ui::QuestionsFenetre vraies;
    auto f =
        std::make_unique<modeles_graphiques_ui::FrmGraphik>(messages, vraies, [this] { return liaison(); });
    f->Preparer(ouverture);
    f->show();
    const QByteArray avant = LireFichier(CheminBibliotheque());
    QVERIFY(QDir().mkdir(CheminBibliotheque() + u".lock"_s));
    Boite(f.get(), u"Titre"_s)->setText(u"Marge brute"_s);
    f->Valider(Boite(f.get(), u"Titre"_s));
    QStringList posees;
    const PiloteModales entree(EntreeSurChaqueBoite(posees));
    QTest::mouseClick(Controle<habillage_ui::comSkin>(f.get(), u"Quitter"_s), Qt::LeftButton);
    QCOMPARE(posees, (QStringList{u"Voulez-vous quitter la Visionneuse de Graphique ?"_s,
                                  u"Les modèles de graphiques n'ont pas pu être enregistrés.\n"
                                  u"Voulez-vous quitter quand même et perdre vos modifications ?"_s}));
    QVERIFY(f->isVisible());
    QCOMPARE(Boite(f.get(), u"Titre"_s)->text(), u"Marge brute"_s);
    QCOMPARE(Modele(2).Titre.trimmed(), u"Marge brute"_s);
    QCOMPARE(LireFichier(CheminBibliotheque()), avant);
    fondation::Fondation().Options.CheminEditeur.clear();
}

void FenetreGraphikTest::SerieRetireeRienNeResteChoisi() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    // The question is a real message box: closing it gives the focus back to the series tree.
    habillage_ui::QuestionsFenetre vraies;
    auto g = std::make_unique<modeles_graphiques_ui::FrmGraphik>(messages, vraies);
    g->show();
    g->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g.get()));
    Onglets(g.get())->setCurrentIndex(1);
    QTreeWidgetItem* deuxieme = fondation_ui::ElementDeCle(*SeriesDuGraphique(g.get()), u"PDE.DON+PDE-1"_s);
    QTest::mouseClick(SeriesDuGraphique(g.get())->viewport(), Qt::LeftButton, {},
                      SeriesDuGraphique(g.get())->visualItemRect(deuxieme).center());
    QVERIFY(Controle<QPushButton>(g.get(), u"Retirer cette série du graphique"_s)->isVisible());
    QString question;
    RepondreA([&](QWidget* fenetre) {
        auto* boite = qobject_cast<QMessageBox*>(fenetre);
        if (!boite) return false;
        question = boite->text();
        for (QAbstractButton* bouton : boite->buttons())
            if (bouton->text() == u"Oui") bouton->click();
        return true;
    });
    QTest::mouseClick(Controle<QPushButton>(g.get(), u"Retirer cette série du graphique"_s), Qt::LeftButton);
    QCOMPARE(question, u"Retirer la série Investissements ?"_s);
    QCOMPARE(Modele(1).NbSeries, 1);
    // The window gets the focus back as a desktop gives it when the box closes.
    g->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g.get()));
    QTRY_VERIFY(SeriesDuGraphique(g.get())->hasFocus());
    QApplication::processEvents();
    QVERIFY(!Controle<QPushButton>(g.get(), u"Retirer cette série du graphique"_s)->isVisible());
    QVERIFY(!Controle<QLabel>(g.get(), u"Retirer cette série du graphique :"_s)->isVisible());
    QVERIFY(fondation_ui::CleDElement(SeriesDuGraphique(g.get())->currentItem()) != u"RES.DON+RES-3"_s);
    // The arrow keys choose a series again, and only then is it offered for removal.
    QTest::keyClick(SeriesDuGraphique(g.get()), Qt::Key_Down);
    QCOMPARE(fondation_ui::CleDElement(SeriesDuGraphique(g.get())->currentItem()), u"RES.DON+RES-3"_s);
    QVERIFY(Controle<QPushButton>(g.get(), u"Retirer cette série du graphique"_s)->isVisible());
}

// Oui to « quitter ? » closes the editor: closing, it is given back neither the activation nor the
// keyboard, and assistive tools are told of nothing of it (its tab strip, which had the focus).
void FenetreGraphikTest::QuitteParOuiSansRienAnnoncer() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    habillage_ui::QuestionsFenetre vraies;
    auto g = std::make_unique<modeles_graphiques_ui::FrmGraphik>(messages, vraies);
    g->show();
    g->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g.get()));
    Onglets(g.get())->setFocus(Qt::TabFocusReason);
    std::optional<FocusSuccessifs> annonces;
    QString question;
    RepondreA([&](QWidget* fenetre) {
        auto* boite = qobject_cast<QMessageBox*>(fenetre);
        if (!boite) return false;
        question = boite->text();
        annonces.emplace();
        for (QAbstractButton* bouton : boite->buttons())
            if (bouton->text() == u"Oui") bouton->click();
        return true;
    });
    QTest::mouseClick(Controle<habillage_ui::comSkin>(g.get(), u"Quitter"_s), Qt::LeftButton);
    QCOMPARE(question, u"Voulez-vous quitter la Visionneuse de Graphique ?"_s);
    QVERIFY(!g->isVisible());
    QVERIFY(annonces);
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
    QStringList deLEditeur;
    for (const Annonce& annonce : annonces->Annonces())
        if (auto* w = qobject_cast<QWidget*>(annonce.objet.data()); w && w->window() == g.get())
            deLEditeur << annonce.Decrite();
    QCOMPARE(deLEditeur.join(u", "_s), QString());
    QCOMPARE(annonces->Fautes().join(u", "_s), QString());
}

// Opened, then walked by the arrows from model to model, the editor shows each model's series:
// the keyboard stays on the models' tree, and assistive tools are told of no item of the series
// trees meanwhile.
void FenetreGraphikTest::ModelesParcourusSansAnnoncerLesSeries() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s, u"Trois"_s});
    FocusSuccessifs annonces;
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QTreeWidget* modeles = Modeles(f.get());
    modeles->setFocus(Qt::TabFocusReason);
    CliquerCle(modeles, u"graph1"_s);
    for (const Qt::Key touche : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(modeles, touche);
    QTRY_COMPARE(modeles_graphiques::Graphiques().GraphiqueCourant, 2);
    QCOMPARE(Boite(f.get(), u"Titre"_s)->text(), u"Deux"_s);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(modeles));
    QCOMPARE(annonces.Fautes().join(u", "_s), QString());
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
        auto* dialogue = qobject_cast<modeles_graphiques_ui::FrmSerieGraph*>(fenetre);
        if (!dialogue) return false;
        OptionAxe(dialogue, 1)->click();
        QTest::mouseClick(Controle<habillage_ui::comSkin>(dialogue, u"Valider"_s), Qt::LeftButton);
        applique = true;
        return true;
    });
    QTest::mouseDClick(Vue(f.get()), Qt::LeftButton, {}, surSerie2);
    QTRY_VERIFY(applique);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QTRY_VERIFY(Vue(f.get())->hasFocus());
    QApplication::processEvents();
    QVERIFY2(IndicationAxe(f.get())->text().endsWith(u"\"Investissements\" : utilise le 2ème axe des Y"_s),
             qPrintable(IndicationAxe(f.get())->text()));
    QCOMPARE(Modele(1).Series[1].AxeSecondaire, 1);
}

void FenetreGraphikTest::ImprimerSansImprimanteDansUnPdf() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s});
    QTemporaryDir dossier;
    // The name offered is the graph's title.
    const QString pdf = dossier.filePath(u"Deux.pdf"_s);
    auto f = Ouvrir();
    Boite(f.get(), u"Taille du titre"_s)->setText(u"30"_s);
    f->Valider(Boite(f.get(), u"Taille du titre"_s));
    ouverture.imprimante = [] { return std::unique_ptr<QPrinter>(); };
    f->Preparer(ouverture);
    // Refused: nothing is asked further, nothing written.
    questions.reponses << fondation::Reponse::Oui << fondation::Reponse::Non;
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
        auto* page = qobject_cast<modeles_graphiques_ui::FrmApercuGraph*>(fenetre);
        if (!page) return false;
        taille = page->Chart().Titre.Taille;
        page->close();
        return true;
    });
    questions.reponses << fondation::Reponse::Oui << fondation::Reponse::Oui;
    f->ImprimerGraphique();
    QCOMPARE(taille, 30);
    const QByteArray contenu = LireFichier(pdf);
    QVERIFY2(contenu.startsWith("%PDF"), qPrintable(QDir(dossier.path()).entryList().join(u' ')));
    QVERIFY(contenu.contains("/Subtype /Image"));
    QCOMPARE(messages.Nombre(), 0);
}

// A PDF file chosen without its extension is written with it: a file of that name, which the
// dialog did not ask about, is replaced only when the user says so; a choice that names a folder
// prints nothing.
void FenetreGraphikTest::PdfChoisiSansSonExtension() {
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s});
    QTemporaryDir dossier;
    const QString existant = dossier.filePath(u"rapport.txt.pdf"_s);
    EcrireFichierTest(existant, "le mien");
    auto f = Ouvrir();
    ouverture.imprimante = [] { return std::unique_ptr<QPrinter>(); };
    QString choix;
    ouverture.choisirFichierPdf = [&choix](const QString&) { return choix; };
    f->Preparer(ouverture);
    const struct {
        QString choix;
        fondation::Reponse remplacer; // Annuler: not asked
        QByteArray debut;             // what the existing file begins with afterwards
        bool message;
    } lignes[] = {
        {dossier.filePath(u"rapport.txt"_s), fondation::Reponse::Non, "le mien", false},
        {dossier.filePath(u"sous/"_s), fondation::Reponse::Annuler, "le mien", true},
        {dossier.filePath(u"rapport.txt"_s), fondation::Reponse::Oui, "%PDF", false},
    };
    for (const auto& c : lignes) {
        choix = c.choix;
        questions.posees.clear();
        messages.bulles.clear();
        bool apercu = false;
        const PiloteModales fermeture([&apercu](QWidget* page) {
            apercu = true;
            page->close();
        });
        questions.reponses << fondation::Reponse::Oui << fondation::Reponse::Oui;
        if (c.remplacer != fondation::Reponse::Annuler) questions.reponses << c.remplacer;
        f->ImprimerGraphique();
        QCOMPARE(questions.posees.size(), c.remplacer == fondation::Reponse::Annuler ? 2 : 3);
        if (c.remplacer != fondation::Reponse::Annuler)
            QCOMPARE(questions.posees.last(),
                     u"Le fichier \"%1\" existe déjà.\nVoulez-vous le remplacer ?"_s.arg(existant));
        QCOMPARE(messages.bulles.size(), c.message ? 1 : 0);
        QCOMPARE(apercu, c.remplacer == fondation::Reponse::Oui);
        QVERIFY2(LireFichier(existant).startsWith(c.debut), qPrintable(c.choix));
    }
    QCOMPARE(QDir(dossier.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"rapport.txt.pdf"_s});
}

// The default printer comes from the printing module, loaded by the first print.
void FenetreGraphikTest::ImprimanteDuModuleDImpression() {
    // The module as built beside the program loads whole and answers; whether this machine has a
    // printer is its own affair.
    const modeles_graphiques_ui::ImprimanteSysteme systeme =
        modeles_graphiques_ui::ImprimanteParDefaut(QStringLiteral(QUILTAR_MODULE_IMPRESSION));
    QVERIFY2(systeme.erreur.isEmpty(), qPrintable(systeme.erreur));
    if (systeme.imprimante) QVERIFY(dynamic_cast<QPrinter*>(systeme.imprimante.get()));

    // None beside this test program: told in French, nothing printed, no preview shown.
    const QString module = fondation::CheminModule(fondation::FichierModuleImpression);
    QVERIFY(!QFile::exists(module));
    EcrireBibliotheque(*cas, {u"Un"_s, u"Deux"_s});
    auto f = Ouvrir();
    bool apercu = false;
    {
        const PiloteModales fermeture([&](QWidget* page) {
            apercu = true;
            page->close();
        });
        questions.reponses.enqueue(fondation::Reponse::Oui);
        f->ImprimerGraphique();
    }
    QVERIFY(!apercu);
    QCOMPARE(questions.posees, QStringList{u"Imprimer le graphique Deux ?"_s});
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, u"Impression impossible"_s);
    QCOMPARE(messages.bulles[0].ligne2,
             u"Le fichier \""_s + module +
                 u"\" de l'impression de Quiltar est absent : réinstallez Quiltar."_s);
    QCOMPARE(messages.bulles[0].ligne3, u"Le graphique n'est pas imprimé."_s);
}

void FenetreGraphikTest::CouleursDeSeriesAjouteesApresDeuxDemarrages() {
    EcrireBibliotheque(*cas, {u"Un"_s});
    const auto ajouterEtQuitter = [this](const QString& cle) {
        auto f = Ouvrir();
        Onglets(f.get())->setCurrentIndex(1);
        CliquerCle(SeriesProposees(f.get()), cle);
        Controle<QPushButton>(f.get(), u"Ajouter la série au graphique"_s)->click();
        questions.reponses.enqueue(fondation::Reponse::Oui);
        f->Quitter();
        // The next start is a process of its own.
        modeles_graphiques::Graphiques() = modeles_graphiques::EtatGraphiques{};
    };
    ajouterEtQuitter(u"RES.DON+RES-3"_s);
    ajouterEtQuitter(u"RES.DON+RES-4"_s);
    modeles_graphiques::LireFichierGraphiques(messages);
    const modeles_graphiques::EnregistrementGraphique& m = Modele(1);
    QCOMPARE(m.NbSeries, 2);
    QVERIFY(!modeles_graphiques::SerieNoire(m.Series[0]));
    QVERIFY(!modeles_graphiques::CouleurPrise(m, 2));
}

void FenetreGraphikTest::TextesQueLeCodeNePeutPorterRefusesALaSaisie() {
    EcrireBibliotheque(*cas, {u"Deux"_s});
    auto f = Ouvrir();
    Onglets(f.get())->setCurrentIndex(1);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    // Typed and left with Tab: told, and the title the model holds comes back.
    Boite(f.get(), u"Titre"_s)->setFocus(Qt::MouseFocusReason);
    Boite(f.get(), u"Titre"_s)->selectAll();
    QTest::keyClicks(Boite(f.get(), u"Titre"_s), u"Marge;brute"_s);
    QTest::keyClick(Boite(f.get(), u"Titre"_s), Qt::Key_Tab);
    QCOMPARE(messages.boites,
             QStringList{u"Le titre de votre graphique ne doit pas contenir les caractères ; "
                         u"[ ] ou # !\nVeuillez intituler votre graphique différemment ! Merci."_s});
    QCOMPARE(Boite(f.get(), u"Titre"_s)->text(), u"Deux"_s);
    QCOMPARE(Modele(1).Titre.trimmed(), u"Deux"_s);
    // The tab strip takes no focus: clicking it stores, and refuses, all the same.
    OngletsParametrage(f.get())->setCurrentIndex(1);
    Axe(f.get(), 1, u"libellé"_s)->setText(u"[k€]"_s);
    QTest::mouseClick(Onglets(f.get()), Qt::LeftButton, {}, Onglets(f.get())->tabRect(0).center());
    QCOMPARE(messages.boites.size(), 2);
    QVERIFY(messages.boites.last().startsWith(u"Le libellé de l'axe Y ne doit pas"_s));
    QCOMPARE(Modele(1).Axes[1].Titre.trimmed(), QString());

    // A series name: the dialog stays open on it until it is changed.
    bool refuse = false;
    ouverture.montrerDialogueSerie = [&](modeles_graphiques_ui::FrmSerieGraph& d) {
        d.show();
        Controle<QLineEdit>(&d, u"Nom de la série de données"_s)->setText(u"EBE #1"_s);
        Presser(&d, u"Valider"_s);
        refuse = messages.boites.size() == 3 && Modele(1).Series[0].Legende.trimmed() == u"EBE";
        Controle<QLineEdit>(&d, u"Nom de la série de données"_s)->setText(u"EBE n°1"_s);
        Presser(&d, u"Valider"_s);
    };
    f->Preparer(ouverture);
    f->OuvrirDialogueSerie(1);
    QVERIFY(refuse);
    QVERIFY(messages.boites.last().startsWith(u"Le nom de la série n°1 ne doit pas"_s));
    QCOMPARE(Modele(1).Series[0].Legende.trimmed(), u"EBE n°1"_s);

    // A model that already holds one (written by an older version) is not inserted.
    Modele(1).Note = modeles_graphiques::ChampFixe(u"source ; Kalvo"_s,
                                                   modeles_graphiques::EnregistrementGraphique::LargeurNote);
    CliquerCle(Modeles(f.get()), u"graph1"_s);
    QCOMPARE(Boite(f.get(), u"Note"_s)->text(), u"source ; Kalvo"_s);
    bool lie = false;
    liaison = [&]() -> insertion::LiaisonInsertion {
        lie = true;
        throw std::logic_error("rien ne doit être inséré");
    };
    ouverture.insertion = true;
    f->Preparer(ouverture);
    questions.reponses.enqueue(fondation::Reponse::Oui);
    QTest::mouseClick(Controle<habillage_ui::comSkin>(f.get(), u"Insérer"_s), Qt::LeftButton);
    QVERIFY(!lie);
    QVERIFY(f->isVisible());
    QVERIFY(messages.boites.last().startsWith(u"La note de votre graphique ne doit pas"_s));
}

void FenetreGraphikTest::AideDeLaPageEtImageSansSerie() {
    EcrireBibliotheque(*cas, {u"Un"_s});
    auto f = Ouvrir();
    // The model without series shows its placeholder with the picture of its key.
    QTreeWidgetItem* vide = fondation_ui::ElementDeCle(*SeriesDuGraphique(f.get()), u"vide"_s);
    QVERIFY(vide);
    QCOMPARE(fondation_ui::ImageDElement(vide), u"graph12"_s);
    QVERIFY(!vide->icon(0).isNull());
    // The view page taken from the keyboard tells how to move the chart's objects.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    Modeles(f.get())->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 30 && !PageVisualisation(f.get())->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(PageVisualisation(f.get())->hasFocus());
    QCOMPARE(Controles<QLabel>(f.get(), u"Click gauche sur un objet du graphe pour le déplacer"_s).size(), 1);
}

QTEST_MAIN(FenetreGraphikTest)
#include "FenetreGraphikTest.moc"
