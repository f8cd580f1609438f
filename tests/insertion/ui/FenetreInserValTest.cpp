#include "foundation/Fondation.h"
#include "foundation/ui/ArbreClesQt.h"
#include "graph_models/ArbreSeries.h"
#include "insertion/ui/FrmInserVal.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/ArbresDeTest.h"
#include "support/BarreOnglets.h"
#include "support/FauxPilotes.h"
#include "support/FocusSuccessifs.h"
#include "support/TextesEntiers.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The master tree: two series under a group, keyed as the catalogues key them.
fondation::ArbreCles ArbreEssai() {
    fondation::ArbreCles arbre;
    arbre.Vider(QStringLiteral("Racine"), QStringLiteral("Séries proposées"), QStringLiteral("RepWinKalvo"));
    arbre.Ajouter(QStringLiteral("Racine"), QStringLiteral("PDE"), QStringLiteral("Plan de développement"),
                  QStringLiteral("rep"));
    arbre.Ajouter(QStringLiteral("PDE"), QStringLiteral("PDE.DON+PDE-12:2"), QStringLiteral("Excédent brut"),
                  QStringLiteral("puce"));
    arbre.Ajouter(QStringLiteral("PDE"), QStringLiteral("PDE.DON+PDE-7"), QStringLiteral("Produit brut"),
                  QStringLiteral("puce"));
    // A catalogue, its group and a series, as the catalogues of Kalvo's folder give them.
    arbre.Ajouter(QStringLiteral("Racine"), QStringLiteral("RES.CFG"), QStringLiteral("Résultats"),
                  QStringLiteral("RES"));
    arbre.Ajouter(QStringLiteral("RES.CFG"), QStringLiteral("RES-Produits.CFG"), QStringLiteral("Produits"),
                  QStringLiteral("RES"));
    arbre.Ajouter(QStringLiteral("RES-Produits.CFG"), QStringLiteral("RES.DON+RES-1:0"),
                  QStringLiteral("Produit total"), QStringLiteral("puce"));
    return arbre;
}

// A list chosen as the user does: the item, then the list's click.
void Choisir(QComboBox* liste, const QString& texte) {
    const int index = liste->findText(texte);
    QVERIFY2(index >= 0, qPrintable(texte));
    liste->setCurrentIndex(index);
    emit liste->activated(index);
}

void Selectionner(QTreeWidget* vue, const QString& cle) {
    QTreeWidgetItem* element = fondation_ui::ElementDeCle(*vue, cle);
    QVERIFY2(element, qPrintable(cle));
    vue->setCurrentItem(element);
}

// The text of the table cell being defined.
struct CelluleEnregistree : insertion::CelluleEnDefinition {
    QString texte;
    bool InsererAuCurseur(const QString& t, int) override {
        texte += t;
        return true;
    }
};

// The dialog's controls, by the names an assistive tool reads.
const QString LaValeur = u"la valeur"_s;
const QString LeLibelle = u"le libellé de la série de données"_s;
const QString LAnnee = u"l'année de valeur"_s;
const QString LUnite = u"l'unité de la série de données (€, ha,...)"_s;
const QString LaFormule = u"Insérer une valeur résultant de la formule :"_s;
const QString InfoGenerale = u"Insérer une information générale"_s;
const QString TitreSeries = u"Choisissez une série de données :"_s;

QTabBar* Onglets(QWidget* f) {
    return BarreOnglets(f, u"Valeur ou libellé"_s);
}
QRadioButton* Option(QWidget* f, const QString& nom) {
    return Controle<QRadioButton>(f, nom);
}
QComboBox* Liste(QWidget* f, const QString& nom) {
    return Controle<QComboBox>(f, nom);
}
QLineEdit* Formule(QWidget* f) {
    return Controle<QLineEdit>(f, u"Formule"_s);
}
QPushButton* Bouton(QWidget* f, const QString& nom) {
    return Controle<QPushButton>(f, nom);
}
habillage_ui::comSkin* BoutonInserer(QWidget* f) {
    return Controle<habillage_ui::comSkin>(f, u"Insérer"_s);
}
insertion_ui::ArbreSeriesGlisse* Series(QWidget* f) {
    return Controle<insertion_ui::ArbreSeriesGlisse>(f, TitreSeries);
}
// The current line's tree of a cell's third tab, under the same caption, made after the series'.
QTreeWidget* Lignes(QWidget* f) {
    return Controle<QTreeWidget>(f, TitreSeries, 1);
}
// The frames have no caption of their own: each is reached through a control it holds.
QWidget* CadreSeries(QWidget* f) {
    return Controle<QLabel>(f, TitreSeries)->parentWidget();
}
QWidget* CadreDecimales(QWidget* f) {
    return Liste(f, u"Nombre de décimales :"_s)->parentWidget();
}
QWidget* CadreFormule(QWidget* f) {
    return Formule(f)->parentWidget();
}
QGroupBox* CadreAjout(QWidget* f) {
    return qobject_cast<QGroupBox*>(Bouton(f, u"Ajouter en fin de formule"_s)->parentWidget());
}
QWidget* CadreInfoGenerale(QWidget* f) {
    return Liste(f, u"Information générale"_s)->parentWidget();
}
QWidget* PageChamps(QWidget* f) {
    return Liste(f, u"Caractéristiques de l'exploitation :"_s)->parentWidget();
}

bool InsererVisible(QWidget* f) {
    return BoutonInserer(f)->isVisibleTo(f) && ImageNommee(f, u"Insérer"_s)->isVisibleTo(f);
}

// The series selected in the tree double-clicked: its addition to the formula opens.
void DoubleCliquerSerie(QWidget* f) {
    emit Series(f)->itemDoubleClicked(Series(f)->currentItem(), 0);
}

// The user's mouse on a control, a tab, the formula box.
void Cliquer(QWidget* controle) {
    QVERIFY2(controle->isVisible() && controle->isEnabled(), qPrintable(controle->accessibleName()));
    QTest::mouseClick(controle, Qt::LeftButton);
}

void CliquerOnglet(QWidget* f, int onglet) {
    QTest::mouseClick(Onglets(f), Qt::LeftButton, {}, Onglets(f)->tabRect(onglet).center());
    QCOMPARE(Onglets(f)->currentIndex(), onglet);
}

// A list chosen from the keyboard: its first letters typed while it has the focus.
void ChoisirAuClavier(QComboBox* liste, const QString& texte) {
    liste->setFocus();
    QTest::keyClicks(liste, texte);
    QCOMPARE(liste->currentText(), texte);
}

} // namespace

class FenetreInserValTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void OuvertureEtFermeture();
    void ListesDeChamps();
    void Organismes_data();
    void Organismes();
    void InsertionDUneValeur();
    void InsertionSansSerie();
    void FormulesRefusees_data();
    void FormulesRefusees();
    void AjoutDeSeries();
    void GlisserUneSerie();
    void OngletsRefusesPendantUnAjout();
    void ModeCellule_data();
    void ModeCellule();
    void FormuleEnClair();
    void NoeudQuiNEstPasUneSerie_data();
    void NoeudQuiNEstPasUneSerie();
    void SerieCliqueeDeNouveau();
    void FormuleApresLesChamps_data();
    void FormuleApresLesChamps();
    void InsererSuitLeChoix();
    void AjoutDeSerieAuClavier();
    void EntreeVaAuBonBouton();
    void TabulationVersLaFormule();
    void OptionsUnSeulArret();
    void ClavierDansLaPageMontree();
    void SansOrganisme();
    void InsertionApresUnRedemarrage();
    void TextesEntiers();
    void RienSansNom();
    void ArbresSansAnnonceHorsDuClavier();

private:
    // The dialog for the document, or for `cellule` of a table of type `typeTableau` whose
    // selected code is `code`; its code goes through `liaison`, the test's word processor when none.
    std::unique_ptr<insertion_ui::FrmInserVal>
    Ouvrir(int typeTableau = 0, insertion::CelluleEnDefinition* cellule = nullptr,
           std::function<insertion::LiaisonInsertion()> liaison = {}, const QString& code = {});
    // What the word processor's document has received.
    QString Tape() const {
        auto document = banc->pont.lo.Actif();
        return document ? document->texte : QString();
    }

    std::unique_ptr<BancLiaison> banc;
    MessagesEnregistres messages;
};

void FenetreInserValTest::init() {
    banc = std::make_unique<BancLiaison>();
    // The program's skin: the dialogs are looked at as the user sees them.
    banc->installation.AjouterHabillage();
    programme::InitialiserDossiers(banc->installation.DossierProgramme());
    messages = {};
    insertion::Insertion() = {};
    modeles_graphiques::ArbreSeriesMaitre() = ArbreEssai();
    // LibreOffice linked, a document open: what the dialog inserts is typed there.
    fondation::Fondation().Options.CheminEditeur = u"/usr/lib/libreoffice/program/soffice"_s;
    fondation::Fondation().Options.ModeInsertion = 0;
    banc->openOffice.NouveauDocument();
}

void FenetreInserValTest::cleanup() {
    insertion::Insertion() = {};
    modeles_graphiques::ArbreSeriesMaitre().Effacer();
    banc.reset();
}

std::unique_ptr<insertion_ui::FrmInserVal>
FenetreInserValTest::Ouvrir(int typeTableau, insertion::CelluleEnDefinition* cellule,
                            std::function<insertion::LiaisonInsertion()> liaison, const QString& code) {
    BancLiaison* b = banc.get();
    if (!liaison) liaison = [b] { return insertion::LiaisonInsertion{b->pilotes, b->messages}; };
    auto fenetre = std::make_unique<insertion_ui::FrmInserVal>(messages, std::move(liaison));
    fenetre->Preparer(insertion_ui::OuvertureInserVal{cellule, typeTableau, code});
    fenetre->show();
    return fenetre;
}

void FenetreInserValTest::OuvertureEtFermeture() {
    insertion::Insertion().CodeAInserer = QStringLiteral("ancien");
    auto f = Ouvrir();
    QCOMPARE(Onglets(f.get())->count(), 2);
    QCOMPARE(Onglets(f.get())->currentIndex(), 0);
    QVERIFY(Option(f.get(), LaFormule)->isChecked());
    for (QRadioButton* autre : {Option(f.get(), LaValeur), Option(f.get(), LeLibelle),
                                Option(f.get(), LAnnee), Option(f.get(), LUnite)})
        QVERIFY(!autre->isChecked());
    QVERIFY(InsererVisible(f.get()));
    QVERIFY(!CadreDecimales(f.get())->isVisibleTo(f.get()));
    QVERIFY(!Lignes(f.get())->isEnabled());
    QVERIFY(Series(f.get())->isVisibleTo(f.get()));
    QVERIFY(!PageChamps(f.get())->isVisibleTo(f.get()));
    QVERIFY(insertion::Insertion().CodeAInserer.isEmpty());
    QCOMPARE(Liste(f.get(), u"Valeur"_s)->count(), 14);
    QCOMPARE(Liste(f.get(), u"Valeur"_s)->currentText(), QStringLiteral("moyenne de la série"));
    QCOMPARE(Liste(f.get(), u"Valeur"_s)->itemText(13), QStringLiteral("pour la 9e année"));
    QCOMPARE(Liste(f.get(), u"Nombre de décimales :"_s)->currentText(), QStringLiteral("AUTO"));
    QCOMPARE(Liste(f.get(), u"Année d'étude :"_s)->currentText(), QStringLiteral("1"));
    QCOMPARE(Liste(f.get(), u"Caractéristiques de l'exploitation :"_s)->count(), 15);
    QCOMPARE(Liste(f.get(), u"Caractéristiques associés :"_s)->count(), 17);
    QCOMPARE(Liste(f.get(), u"Caractéristiques de l'exploitation :"_s)->currentIndex(), -1);

    // Alt+F4 and the window system's close do nothing; Cancel closes and ends cell mode.
    insertion::Insertion().InsertionDansCellule = true;
    f->close();
    QVERIFY(f->isVisible());
    QVERIFY(insertion::Insertion().InsertionDansCellule);
    Controle<habillage_ui::comSkin>(f.get(), u"Annuler"_s)->Click();
    QVERIFY(!f->isVisible());
    QVERIFY(!insertion::Insertion().InsertionDansCellule);
    QVERIFY(insertion::Insertion().CodeAInserer.isEmpty());
}

void FenetreInserValTest::ListesDeChamps() {
    auto f = Ouvrir();
    Choisir(Liste(f.get(), u"Caractéristiques du dossier :"_s), QStringLiteral("Nom du dossier"));
    Onglets(f.get())->setCurrentIndex(1);
    QVERIFY(PageChamps(f.get())->isVisibleTo(f.get()));
    QVERIFY(!CadreSeries(f.get())->isVisibleTo(f.get()));
    QVERIFY(InsererVisible(f.get()));

    Choisir(Liste(f.get(), u"Caractéristiques de l'exploitation :"_s), QStringLiteral("Commune"));
    for (QComboBox* autre : {Liste(f.get(), u"Caractéristiques du dossier :"_s),
                             Liste(f.get(), u"Caractéristiques de l'étude :"_s),
                             Liste(f.get(), u"Caractéristiques associés :"_s), Liste(f.get(), u"Date"_s),
                             Liste(f.get(), u"Coordonnées de l'organisme"_s)})
        QCOMPARE(autre->currentIndex(), -1);
    QCOMPARE(insertion::Insertion().CodeAInserer, QStringLiteral("commune"));

    // The exercise's index follows the date, and a changed exercise rebuilds the keyword.
    Choisir(Liste(f.get(), u"Date"_s), QStringLiteral("Mois début en clair"));
    QCOMPARE(Liste(f.get(), u"Caractéristiques de l'exploitation :"_s)->currentIndex(), -1);
    QCOMPARE(insertion::Insertion().CodeAInserer, QStringLiteral("moisCDeb0"));
    Choisir(Liste(f.get(), u"Date pour l'exercice"_s), QStringLiteral("3"));
    QCOMPARE(insertion::Insertion().CodeAInserer, QStringLiteral("moisCDeb3"));

    // Back on tab 2 with nothing chosen, Insert hides.
    Onglets(f.get())->setCurrentIndex(0);
    Liste(f.get(), u"Date"_s)->setCurrentIndex(-1);
    Onglets(f.get())->setCurrentIndex(1);
    QVERIFY(!InsererVisible(f.get()));
    Choisir(Liste(f.get(), u"Caractéristiques de l'étude :"_s), QStringLiteral("Nom du Conseiller"));
    BoutonInserer(f.get())->Click();
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), QStringLiteral("#zqv(conseiller)#"));
}

void FenetreInserValTest::Organismes_data() {
    QTest::addColumn<QStringList>("sigles");
    QTest::addColumn<int>("courant");
    QTest::addColumn<QStringList>("listes");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("code");
    QTest::newRow("second") << QStringList{u"CER"_s, u" CA "_s} << 1 << QStringList{u"CER"_s, u"CA"_s} << 1
                            << u"OrgaLogo1"_s;
    QTest::newRow("arrêt au sigle vide") << QStringList{u"CER"_s, u"CA"_s, u"  "_s, u"MSA"_s} << 0
                                         << QStringList{u"CER"_s, u"CA"_s} << 0 << u"OrgaLogo0"_s;
    QTest::newRow("courant absent de la liste") << QStringList{u"CER"_s, u"CA"_s, QString()} << 5
                                                << QStringList{u"CER"_s, u"CA"_s} << 0 << u"OrgaLogo0"_s;
    QTest::newRow("aucun organisme") << QStringList{} << 0 << QStringList{} << -1 << QString();
}

void FenetreInserValTest::Organismes() {
    QFETCH(QStringList, sigles);
    QFETCH(int, courant);
    QFETCH(QStringList, listes);
    QFETCH(int, selection);
    QFETCH(QString, code);
    for (qsizetype i = 0; i < sigles.size(); ++i)
        fondation::Fondation().Organismes[i].Sigle = sigles[i];
    fondation::Fondation().NumOrganisme = static_cast<std::int16_t>(courant);
    auto f = Ouvrir();
    QStringList obtenus;
    for (int i = 0; i < Liste(f.get(), u"Coordonnées"_s)->count(); ++i)
        obtenus << Liste(f.get(), u"Coordonnées"_s)->itemText(i);
    QCOMPARE(obtenus, listes);
    QCOMPARE(Liste(f.get(), u"Coordonnées"_s)->currentIndex(), selection);
    Onglets(f.get())->setCurrentIndex(1);
    Choisir(Liste(f.get(), u"Coordonnées de l'organisme"_s), QStringLiteral("Logo"));
    QCOMPARE(insertion::Insertion().CodeAInserer, code);
}

void FenetreInserValTest::InsertionDUneValeur() {
    auto f = Ouvrir();
    // A click on the root moves to the node below it, a group: Insert hides without a formula.
    Option(f.get(), LaValeur)->click();
    QVERIFY(CadreDecimales(f.get())->isVisibleTo(f.get()));
    Selectionner(Series(f.get()), QStringLiteral("Racine"));
    QCOMPARE(fondation_ui::CleDElement(Series(f.get())->currentItem()), QStringLiteral("PDE"));
    QVERIFY(!InsererVisible(f.get()));
    Selectionner(Series(f.get()), QStringLiteral("PDE.DON+PDE-12:2"));
    QVERIFY(InsererVisible(f.get()));
    Choisir(Liste(f.get(), u"Valeur"_s), QStringLiteral("pour l'année début"));
    Liste(f.get(), u"Nombre de décimales :"_s)->setCurrentIndex(2);
    BoutonInserer(f.get())->Click();
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), QStringLiteral("#zqv(PDE.DON+PDE-0a12:2)#"));
    QVERIFY(messages.bulles.isEmpty());
}

void FenetreInserValTest::InsertionSansSerie() {
    auto f = Ouvrir();
    // The value option without a series: the dialog says what is missing and stays.
    Option(f.get(), LeLibelle)->click();
    BoutonInserer(f.get())->Click();
    QVERIFY(f->isVisible());
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, QStringLiteral("Insertion impossible : sélection imcomplète."));
    QCOMPARE(messages.bulles[0].style, fondation::Messages::Style::Erreur);
    QVERIFY(insertion::Insertion().CodeAInserer.isEmpty());

    // An empty formula is told and inserts nothing.
    Option(f.get(), LaFormule)->click();
    Formule(f.get())->setText(QStringLiteral("   "));
    BoutonInserer(f.get())->Click();
    QVERIFY(f->isVisible());
    QCOMPARE(messages.boites, QStringList{QStringLiteral("La formule n'a pas été renseignée !")});
    QVERIFY(insertion::Insertion().CodeAInserer.isEmpty());

    // A formula needs no series.
    Formule(f.get())->setText(QStringLiteral("(150 + COS(45)) * 10^4"));
    Liste(f.get(), u"Décimales :"_s)->setCurrentIndex(2);
    QTest::mouseClick(ImageNommee(f.get(), u"Insérer"_s), Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), QStringLiteral("#zqv(formule:1a:(150_+_COS(45))_*_10^4:2)#"));
}

void FenetreInserValTest::FormulesRefusees_data() {
    QTest::addColumn<QString>("formule");
    QTest::addColumn<QString>("citee");
    QTest::newRow("fin de code") << u"LG(PDE-12)#"_s << u")#"_s;
    QTest::newRow("début de code") << u"2 * #zqv(date)"_s << u"#zqv("_s;
    QTest::newRow("code de cellule, en capitales") << u"%ZQV(x"_s << u"%ZQV("_s;
    QTest::newRow("fin de code de cellule") << u"(1 + 2)% 3"_s << u")%"_s;
}

void FenetreInserValTest::FormulesRefusees() {
    QFETCH(QString, formule);
    QFETCH(QString, citee);
    auto f = Ouvrir();
    Formule(f.get())->setText(formule);
    BoutonInserer(f.get())->Click();
    QVERIFY(f->isVisible());
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, QStringLiteral("Formule refusée."));
    QVERIFY(messages.bulles[0].ligne2.contains(u'"' + citee + u'"'));
    QVERIFY(insertion::Insertion().CodeAInserer.isEmpty());
}

void FenetreInserValTest::AjoutDeSeries() {
    auto f = Ouvrir();
    QTreeWidget* arbre = Series(f.get());
    // The value option, or a group node: a double click does nothing.
    Option(f.get(), LaValeur)->click();
    Selectionner(arbre, QStringLiteral("PDE.DON+PDE-12:2"));
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    QVERIFY(!CadreAjout(f.get())->isVisibleTo(f.get()));
    Option(f.get(), LaFormule)->click();
    Selectionner(arbre, QStringLiteral("PDE"));
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    QVERIFY(!CadreAjout(f.get())->isVisibleTo(f.get()));

    Selectionner(arbre, QStringLiteral("PDE.DON+PDE-12:2"));
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    QVERIFY(CadreAjout(f.get())->isVisibleTo(f.get()));
    QCOMPARE(CadreAjout(f.get())->title(), QStringLiteral("Ajouter la série \"Excédent brut\" ?"));
    QVERIFY(!InsererVisible(f.get()));
    Bouton(f.get(), u"Ajouter en fin de formule"_s)->click();
    QCOMPARE(Formule(f.get())->text(), QStringLiteral("LG(PDE-12)"));
    QVERIFY(!CadreAjout(f.get())->isVisibleTo(f.get()));
    QVERIFY(InsererVisible(f.get()));

    // Right after, with a year: side by side, nothing between.
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    Controle<QCheckBox>(f.get(), u"La valeur de cette série sera issue de l'année"_s)->setChecked(true);
    Liste(f.get(), u"Année de la série"_s)->setCurrentIndex(3);
    Bouton(f.get(), u"Ajouter en fin de formule"_s)->click();
    QCOMPARE(Formule(f.get())->text(), QStringLiteral("LG(PDE-12)LG(PDE-12!A3)"));

    // The selection moved while the frame is open: the series selected then is added, and a
    // group adds nothing.
    Controle<QCheckBox>(f.get(), u"La valeur de cette série sera issue de l'année"_s)->setChecked(false);
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    Series(f.get())->setCurrentItem(fondation_ui::ElementDeCle(*arbre, QStringLiteral("PDE")));
    Bouton(f.get(), u"Ajouter en fin de formule"_s)->click();
    QVERIFY(CadreAjout(f.get())->isVisibleTo(f.get()));
    QCOMPARE(Formule(f.get())->text(), QStringLiteral("LG(PDE-12)LG(PDE-12!A3)"));
    Selectionner(arbre, QStringLiteral("PDE.DON+PDE-7"));
    Bouton(f.get(), u"Ajouter en fin de formule"_s)->click();
    QCOMPARE(Formule(f.get())->text(), QStringLiteral("LG(PDE-12)LG(PDE-12!A3)LG(PDE-7)"));

    // Cancel leaves the formula as it is.
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    Bouton(f.get(), u"Annuler"_s)->click();
    QVERIFY(!CadreAjout(f.get())->isVisibleTo(f.get()));
    QCOMPARE(Formule(f.get())->text(), QStringLiteral("LG(PDE-12)LG(PDE-12!A3)LG(PDE-7)"));
}

void FenetreInserValTest::GlisserUneSerie() {
    auto f = Ouvrir();
    QTreeWidget* arbre = Series(f.get());
    Selectionner(arbre, QStringLiteral("PDE.DON+PDE-7"));
    std::unique_ptr<QMimeData> donnees(arbre->model()->mimeData({arbre->currentIndex()}));
    QVERIFY(donnees && donnees->hasFormat(insertion_ui::ArbreSeriesGlisse::TypeMime));
    const auto deposer = [&](const QMimeData* mime) {
        const QPointF centre = Formule(f.get())->rect().center();
        QDragEnterEvent entree(centre.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Formule(f.get()), &entree);
        QDropEvent depot(centre, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Formule(f.get()), &depot);
        return entree.isAccepted();
    };
    // A text from elsewhere is not taken.
    QMimeData texte;
    texte.setText(QStringLiteral("LG(X-1)"));
    QVERIFY(!deposer(&texte));
    QVERIFY(Formule(f.get())->text().isEmpty());

    // With another option the tree does not drag.
    Option(f.get(), LUnite)->click();
    QVERIFY(!arbre->dragEnabled());
    QVERIFY(!deposer(donnees.get()));
    QVERIFY(!CadreAjout(f.get())->isVisibleTo(f.get()));

    Option(f.get(), LaFormule)->click();
    QVERIFY(arbre->dragEnabled());
    QVERIFY(deposer(donnees.get()));
    QVERIFY(CadreAjout(f.get())->isVisibleTo(f.get()));
    QCOMPARE(CadreAjout(f.get())->title(), QStringLiteral("Ajouter la série \"Produit brut\" ?"));
    QVERIFY(Formule(f.get())->text().isEmpty());
}

void FenetreInserValTest::OngletsRefusesPendantUnAjout() {
    CelluleEnregistree cellule;
    auto f = Ouvrir(1, &cellule);
    Selectionner(Series(f.get()), QStringLiteral("PDE.DON+PDE-7"));
    DoubleCliquerSerie(f.get());
    for (int onglet : {1, 2}) {
        Onglets(f.get())->setCurrentIndex(onglet);
        QCOMPARE(Onglets(f.get())->currentIndex(), 0);
        QVERIFY(CadreAjout(f.get())->isVisibleTo(f.get()));
        QCOMPARE(messages.bulles.last().ligne1, QStringLiteral("Sélection d'un autre onglet impossible !"));
        QCOMPARE(messages.bulles.last().style, fondation::Messages::Style::Aide);
    }
    Bouton(f.get(), u"Annuler"_s)->click();
    Onglets(f.get())->setCurrentIndex(1);
    QCOMPARE(Onglets(f.get())->currentIndex(), 1);
    QVERIFY(PageChamps(f.get())->isVisibleTo(f.get()));
    QCOMPARE(messages.bulles.size(), 2);
}

void FenetreInserValTest::ModeCellule_data() {
    QTest::addColumn<bool>("modeCellule");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("onglet");
    QTest::addColumn<QString>("unite");
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("code"); // the label of the crop or activity, into the cell
    QTest::newRow("modèle") << false << 1 << QString() << QString() << QString() << QString();
    QTest::newRow("tableau classique") << true << 0 << QString() << QString() << QString() << QString();
    QTest::newRow("cultures") << true << 1 << u"Données Cultures"_s << u" Unité de la culture"_s << u"@1"_s
                              << u"%zqv(@c-n:7)%"_s;
    QTest::newRow("cultures pérennes")
        << true << 2 << u"Données Cultures pérennes"_s << u" Unité de la culture pérenne"_s << QString()
        << u"%zqv(@p-pn:7)%"_s;
    QTest::newRow("activités") << true << 3 << u"Données Activités libres animales"_s
                               << u" Unité de l'activité libre ani."_s << QString() << u"%zqv(@a-an:7)%"_s;
}

void FenetreInserValTest::ModeCellule() {
    QFETCH(bool, modeCellule);
    QFETCH(int, type);
    QFETCH(QString, onglet);
    QFETCH(QString, unite);
    QFETCH(QString, ligne);
    QFETCH(QString, code);
    CelluleEnregistree cellule;
    auto f = Ouvrir(type, modeCellule ? &cellule : nullptr);
    if (onglet.isEmpty()) {
        QCOMPARE(Onglets(f.get())->count(), 2);
        return;
    }
    QCOMPARE(Onglets(f.get())->count(), 3);
    QCOMPARE(Onglets(f.get())->tabText(2), onglet);
    QCOMPARE(Liste(f.get(), u"Information générale"_s)->currentText(), unite);
    QCOMPARE(Liste(f.get(), u"Information générale"_s)->count(), 2);
    QTreeWidget* lignes = Lignes(f.get());
    QVERIFY(fondation_ui::ElementDeCle(*lignes, QStringLiteral("Racine")));
    QVERIFY(lignes->topLevelItem(0)->childCount() > 0);
    if (!ligne.isEmpty()) QVERIFY(fondation_ui::ElementDeCle(*lignes, ligne));

    Onglets(f.get())->setCurrentIndex(2);
    QVERIFY(lignes->isVisibleTo(f.get()));
    QVERIFY(!Series(f.get())->isVisibleTo(f.get()));
    QVERIFY(CadreInfoGenerale(f.get())->isVisibleTo(f.get()));
    QVERIFY(!CadreFormule(f.get())->isVisibleTo(f.get()));
    // The formula option left set at opening keeps the lines out of reach until a value option.
    QVERIFY(!lignes->isEnabled());
    Option(f.get(), LaValeur)->click();
    QVERIFY(lignes->isEnabled());

    // The general information with no line chosen: the crop's unit or label.
    Choisir(Liste(f.get(), u"Information générale"_s),
            Liste(f.get(), u"Information générale"_s)->itemText(1));
    QVERIFY(Option(f.get(), InfoGenerale)->isChecked());
    QVERIFY(!Option(f.get(), LaValeur)->isChecked());
    QVERIFY(!lignes->isEnabled());
    BoutonInserer(f.get())->Click();
    QVERIFY(!f->isVisible());
    QCOMPARE(cellule.texte, code);
    QCOMPARE(Tape(), QString());
    QVERIFY(!insertion::Insertion().InsertionDansCellule);
}

void FenetreInserValTest::FormuleEnClair() {
    QList<fondation::EnregistrementDon> lignes(12);
    lignes[11].Code = QStringLiteral("12");
    lignes[11].Libelle = QStringLiteral("Excédent brut");
    const QString dossier = banc->installation.EcrireDossier(QStringLiteral("Ferme"), IdentiteSociete());
    banc->installation.EcrireDonnees(dossier, QStringLiteral("PDE.DON"), lignes);
    banc->installation.Selectionner(dossier);
    auto f = Ouvrir();
    Option(f.get(), LaValeur)->click();
    Formule(f.get())->setText(QStringLiteral("LG(PDE-12) * 2"));
    Bouton(f.get(), u"Afficher en clair"_s)->click();
    QVERIFY(Option(f.get(), LaFormule)->isChecked());
    QCOMPARE(messages.boites, QStringList{QStringLiteral("Formule en clair :\n\nExcédent brut * 2")});
    QVERIFY(f->isVisible());
}

void FenetreInserValTest::NoeudQuiNEstPasUneSerie_data() {
    QTest::addColumn<QString>("noeud");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("code"); // of the series chosen afterwards
    QTest::newRow("catalogue, la valeur")
        << u"RES.CFG"_s << u"Résultats"_s << u"la valeur"_s << u"#zqv(RES.DON+RES-moy1:7)#"_s;
    QTest::newRow("groupe, le libellé")
        << u"RES-Produits.CFG"_s << u"Produits"_s << u"le libellé de la série de données"_s
        << u"#zqv(RES.DON+RES-i1)#"_s;
    QTest::newRow("groupe, l'unité") << u"PDE"_s << u"Plan de développement"_s
                                     << u"l'unité de la série de données (€, ha,...)"_s
                                     << u"#zqv(RES.DON+RES-u1)#"_s;
    QTest::newRow("catalogue, l'année")
        << u"RES.CFG"_s << u"Résultats"_s << u"l'année de valeur"_s << u"#zqv(RES.DON+RES-maxa1:7)#"_s;
}

void FenetreInserValTest::NoeudQuiNEstPasUneSerie() {
    QFETCH(QString, noeud);
    QFETCH(QString, texte);
    QFETCH(QString, option);
    QFETCH(QString, code);
    auto f = Ouvrir();
    // With the formula option of the opening, any node leaves Insert shown; an option of the
    // series chosen afterwards hides it, since the node is no series.
    CliquerCleALaSouris(Series(f.get()), noeud);
    QVERIFY(InsererVisible(f.get()));
    QRadioButton* choisie = Option(f.get(), option);
    Cliquer(choisie);
    QVERIFY(choisie->isChecked());
    QVERIFY(!InsererVisible(f.get()));
    // Insert run all the same: only a series has a value code, the node is named, nothing is
    // typed, the dialog stays.
    emit BoutonInserer(f.get())->Click();
    QVERIFY(f->isVisible());
    QCOMPARE(Tape(), QString());
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1,
             u"Insertion impossible : \""_s + texte + u"\" n'est pas une série de données."_s);
    QCOMPARE(messages.bulles[0].style, fondation::Messages::Style::Erreur);

    CliquerCleALaSouris(Series(f.get()), u"RES.DON+RES-1:0"_s);
    QVERIFY(InsererVisible(f.get()));
    Cliquer(BoutonInserer(f.get()));
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), code);
    QCOMPARE(messages.bulles.size(), 1);
}

void FenetreInserValTest::SerieCliqueeDeNouveau() {
    auto f = Ouvrir();
    Cliquer(Option(f.get(), LaValeur));
    CliquerCleALaSouris(Series(f.get()), u"PDE.DON+PDE-12:2"_s);
    QVERIFY(InsererVisible(f.get()));
    // Through the fields tab, where nothing is chosen, and back: the series is still chosen.
    CliquerOnglet(f.get(), 1);
    QVERIFY(!InsererVisible(f.get()));
    CliquerOnglet(f.get(), 0);
    QVERIFY(InsererVisible(f.get()));
    CliquerCleALaSouris(Series(f.get()), u"PDE.DON+PDE-12:2"_s);
    QVERIFY(InsererVisible(f.get()));
    // Enter on it opens no addition without a formula, and inserts nothing.
    Series(f.get())->setFocus();
    QTest::keyClick(Series(f.get()), Qt::Key_Return);
    QVERIFY(InsererVisible(f.get()));
    QVERIFY(!CadreAjout(f.get())->isVisibleTo(f.get()));
    QVERIFY(f->isVisible());

    // A double click that opens the addition of a series keeps Insert hidden until it ends.
    Cliquer(Formule(f.get()));
    CliquerCleALaSouris(Series(f.get()), u"PDE.DON+PDE-7"_s, true);
    QVERIFY(CadreAjout(f.get())->isVisibleTo(f.get()));
    QVERIFY(!InsererVisible(f.get()));
    CliquerCleALaSouris(Series(f.get()), u"PDE.DON+PDE-7"_s);
    QVERIFY(!InsererVisible(f.get()));
    Cliquer(Bouton(f.get(), u"Ajouter en fin de formule"_s));
    QCOMPARE(Formule(f.get())->text(), u"LG(PDE-7)"_s);
    QVERIFY(InsererVisible(f.get()));
    Cliquer(BoutonInserer(f.get()));
    QCOMPARE(Tape(), u"#zqv(formule:1a:LG(PDE-7):7)#"_s);
}

void FenetreInserValTest::FormuleApresLesChamps_data() {
    QTest::addColumn<bool>("clavier");
    QTest::addColumn<QString>("champ"); // chosen on the fields tab before coming back; none: none
    QTest::newRow("onglets cliqués") << false << QString();
    QTest::newRow("onglets au clavier") << true << QString();
    QTest::newRow("un champ choisi entre-temps") << true << u"Commune"_s;
}

void FenetreInserValTest::FormuleApresLesChamps() {
    QFETCH(bool, clavier);
    QFETCH(QString, champ);
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QVERIFY(Option(f.get(), LaFormule)->isChecked());
    // The fields tab and back, the formula option still chosen.
    const auto onglet = [&](int index) {
        if (!clavier) return CliquerOnglet(f.get(), index);
        Onglets(f.get())->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Onglets(f.get()), index == 1 ? Qt::Key_Right : Qt::Key_Left);
        QCOMPARE(Onglets(f.get())->currentIndex(), index);
    };
    onglet(1);
    if (!champ.isEmpty()) {
        ChoisirAuClavier(Liste(f.get(), u"Caractéristiques de l'exploitation :"_s), champ);
        QVERIFY(InsererVisible(f.get()));
    }
    onglet(0);
    QVERIFY(InsererVisible(f.get()));
    // Typed and confirmed from the keyboard.
    Formule(f.get())->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(Formule(f.get()), u"LG(PDE-7) / 2"_s);
    QVERIFY(InsererVisible(f.get()));
    QTest::keyClick(Formule(f.get()), Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), u"#zqv(formule:1a:LG(PDE-7)_/_2:7)#"_s);
}

void FenetreInserValTest::InsererSuitLeChoix() {
    CelluleEnregistree cellule;
    auto f = Ouvrir(1, &cellule);
    QVERIFY(InsererVisible(f.get()));
    // An option of the series: only a series chosen in the tree gives a code, whatever came first.
    Cliquer(Option(f.get(), LaValeur));
    QVERIFY(!InsererVisible(f.get()));
    CliquerCleALaSouris(Series(f.get()), u"PDE"_s);
    QVERIFY(!InsererVisible(f.get()));
    CliquerCleALaSouris(Series(f.get()), u"PDE.DON+PDE-7"_s);
    QVERIFY(InsererVisible(f.get()));
    Series(f.get())->setFocus();
    QTest::keyClick(Series(f.get()), Qt::Key_Up);
    QCOMPARE(fondation_ui::CleDElement(Series(f.get())->currentItem()), u"PDE.DON+PDE-12:2"_s);
    QVERIFY(InsererVisible(f.get()));
    QTest::keyClick(Series(f.get()), Qt::Key_Up);
    QVERIFY(!InsererVisible(f.get()));
    Cliquer(Formule(f.get()));
    QVERIFY(InsererVisible(f.get()));
    Cliquer(Option(f.get(), LUnite));
    QVERIFY(!InsererVisible(f.get()));
    Selectionner(Series(f.get()), u"PDE.DON+PDE-7"_s);
    QVERIFY(InsererVisible(f.get()));

    // The fields tab shows Insert while a field is chosen, and each tab keeps its own choice.
    CliquerOnglet(f.get(), 1);
    QVERIFY(!InsererVisible(f.get()));
    ChoisirAuClavier(Liste(f.get(), u"Caractéristiques de l'étude :"_s), u"Nom du Conseiller"_s);
    QVERIFY(InsererVisible(f.get()));
    Liste(f.get(), u"Caractéristiques de l'étude :"_s)->setCurrentIndex(-1);
    QVERIFY(!InsererVisible(f.get()));
    Choisir(Liste(f.get(), u"Caractéristiques de l'étude :"_s), u"Nom du Conseiller"_s);
    CliquerOnglet(f.get(), 0);
    QVERIFY(InsererVisible(f.get()));
    CliquerOnglet(f.get(), 1);
    QVERIFY(InsererVisible(f.get()));

    // The current line's tab: no line chosen, then the general information, there and back.
    CliquerOnglet(f.get(), 2);
    QVERIFY(!InsererVisible(f.get()));
    Choisir(Liste(f.get(), u"Information générale"_s), u" Libellé de la culture"_s);
    QVERIFY(InsererVisible(f.get()));
    CliquerOnglet(f.get(), 0);
    // The general information is no choice of the series' tab.
    QVERIFY(!InsererVisible(f.get()));
    CliquerOnglet(f.get(), 2);
    QVERIFY(InsererVisible(f.get()));
    Cliquer(Option(f.get(), LaValeur));
    QVERIFY(!InsererVisible(f.get()));
    // The formula option, left set on the series' tab, is no choice of this one.
    CliquerOnglet(f.get(), 0);
    Cliquer(Option(f.get(), LaFormule));
    QVERIFY(InsererVisible(f.get()));
    CliquerOnglet(f.get(), 2);
    QVERIFY(!InsererVisible(f.get()));
    QVERIFY(cellule.texte.isEmpty());
}

void FenetreInserValTest::AjoutDeSerieAuClavier() {
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QTreeWidget* arbre = Series(f.get());
    // Enter on a series does what a double click does: its addition to the formula opens.
    arbre->setFocus(Qt::TabFocusReason);
    Selectionner(arbre, u"PDE.DON+PDE-12:2"_s);
    QTest::keyClick(arbre, Qt::Key_Return);
    QVERIFY(CadreAjout(f.get())->isVisibleTo(f.get()));
    QVERIFY(!InsererVisible(f.get()));
    QVERIFY(f->isVisible());
    // Tab reaches the frame's controls; Space checks the year, Enter adds.
    QCheckBox* annee = Controle<QCheckBox>(f.get(), u"La valeur de cette série sera issue de l'année"_s);
    for (int i = 0; i < 30 && QApplication::focusWidget() != annee; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), annee);
    QTest::keyClick(annee, Qt::Key_Space);
    QVERIFY(annee->isChecked());
    QPushButton* ajouter = Bouton(f.get(), u"Ajouter en fin de formule"_s);
    for (int i = 0; i < 30 && QApplication::focusWidget() != ajouter; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ajouter);
    QTest::keyClick(ajouter, Qt::Key_Return);
    QCOMPARE(Formule(f.get())->text(), u"LG(PDE-12!A1)"_s);
    QVERIFY(!CadreAjout(f.get())->isVisibleTo(f.get()));
    QVERIFY(InsererVisible(f.get()));
    QVERIFY(f->isVisible());
    // The keyboard goes on in the formula; so it does once an addition is cancelled.
    QCOMPARE(QApplication::focusWidget(), Formule(f.get()));
    QTest::keyClicks(Formule(f.get()), u" * 2"_s);
    arbre->setFocus(Qt::TabFocusReason);
    QTest::keyClick(arbre, Qt::Key_Return);
    QVERIFY(CadreAjout(f.get())->isVisibleTo(f.get()));
    QPushButton* annuler = Bouton(f.get(), u"Annuler"_s);
    annuler->setFocus(Qt::TabFocusReason);
    QTest::keyClick(annuler, Qt::Key_Space);
    QVERIFY(!CadreAjout(f.get())->isVisibleTo(f.get()));
    QCOMPARE(QApplication::focusWidget(), Formule(f.get()));
    // A group opens nothing.
    Selectionner(arbre, u"PDE"_s);
    arbre->setFocus(Qt::TabFocusReason);
    QTest::keyClick(arbre, Qt::Key_Return);
    QVERIFY(!CadreAjout(f.get())->isVisibleTo(f.get()));
    QVERIFY(f->isVisible());
    // Enter in the formula inserts it.
    Formule(f.get())->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Formule(f.get()), Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), u"#zqv(formule:1a:LG(PDE-12!A1)_*_2:7)#"_s);
}

void FenetreInserValTest::EntreeVaAuBonBouton() {
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    const QList<QPushButton*> boutons = f->findChildren<QPushButton*>();
    QVERIFY(!boutons.isEmpty());
    for (const QPushButton* bouton : boutons)
        QVERIFY2(!bouton->isDefault() && !bouton->autoDefault(), qPrintable(bouton->text()));
    // Enter on a group, on a series without a formula: the tree has nothing to do, nor has the
    // dialog; no button of the formula is pressed for it.
    QTreeWidget* arbre = Series(f.get());
    arbre->setFocus(Qt::TabFocusReason);
    Selectionner(arbre, u"PDE"_s);
    QTest::keyClick(arbre, Qt::Key_Return);
    Cliquer(Option(f.get(), LaValeur));
    arbre->setFocus(Qt::TabFocusReason);
    QTest::keyClick(arbre, Qt::Key_Return);
    Selectionner(arbre, u"PDE.DON+PDE-7"_s);
    QTest::keyClick(arbre, Qt::Key_Return);
    QVERIFY(f->isVisible());
    QCOMPARE(messages.bulles.size(), 0);
    QCOMPARE(messages.boites.size(), 0);
    QVERIFY(Tape().isEmpty());

    // A focused button takes Enter.
    Cliquer(Option(f.get(), LaFormule));
    // The formula's help, made before the help of a series' addition.
    QPushButton* aide = Controle<QPushButton>(f.get(), u"Aide"_s, 0);
    QCOMPARE(aide->parentWidget(), CadreFormule(f.get()));
    aide->setFocus(Qt::TabFocusReason);
    QTest::keyClick(aide, Qt::Key_Return);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, u"Aide pour l'édition d'une ligne de total"_s);
    QVERIFY(f->isVisible());

    // Enter in a list: nothing while Insert is hidden, Insert once it shows.
    Cliquer(Option(f.get(), LeLibelle));
    Selectionner(arbre, u"PDE"_s);
    QVERIFY(!InsererVisible(f.get()));
    Liste(f.get(), u"Valeur"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Liste(f.get(), u"Valeur"_s), Qt::Key_Return);
    QVERIFY(f->isVisible());
    QCOMPARE(messages.bulles.size(), 1);
    Selectionner(arbre, u"PDE.DON+PDE-7"_s);
    QTest::keyClick(Liste(f.get(), u"Valeur"_s), Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), u"#zqv(PDE.DON+PDE-i7)#"_s);
}

void FenetreInserValTest::TabulationVersLaFormule() {
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    Cliquer(Option(f.get(), LaValeur));
    Option(f.get(), LaValeur)->setFocus();
    // Passing through with Tab leaves the option as it is.
    for (int i = 0; i < 60 && QApplication::focusWidget() && QApplication::focusWidget() != Formule(f.get());
         ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Formule(f.get()));
    QVERIFY(Option(f.get(), LaValeur)->isChecked());
    QVERIFY(!Option(f.get(), LaFormule)->isChecked());
    QVERIFY(CadreDecimales(f.get())->isVisibleTo(f.get()));
    QTest::keyClick(Formule(f.get()), Qt::Key_Tab);
    QVERIFY(Option(f.get(), LaValeur)->isChecked());

    // Typing in it chooses the formula; so does a click.
    Formule(f.get())->setFocus();
    QTest::keyClicks(Formule(f.get()), u"2 * 3"_s);
    QVERIFY(Option(f.get(), LaFormule)->isChecked());
    QVERIFY(!Option(f.get(), LaValeur)->isChecked());
    QVERIFY(!CadreDecimales(f.get())->isVisibleTo(f.get()));
    Cliquer(Option(f.get(), LeLibelle));
    QVERIFY(!Option(f.get(), LaFormule)->isChecked());
    Cliquer(Formule(f.get()));
    QVERIFY(Option(f.get(), LaFormule)->isChecked());
    QVERIFY(!Option(f.get(), LeLibelle)->isChecked());
    QCOMPARE(Formule(f.get())->text(), u"2 * 3"_s);
}

void FenetreInserValTest::SansOrganisme() {
    for (fondation::EnregistrementOrganisme& organisme : fondation::Fondation().Organismes)
        organisme.Sigle.clear();
    auto f = Ouvrir();
    CliquerOnglet(f.get(), 1);
    // Nothing to name an organisation by: its fields cannot be chosen, and say why.
    QCOMPARE(Liste(f.get(), u"Coordonnées"_s)->count(), 0);
    for (QComboBox* liste :
         {Liste(f.get(), u"Coordonnées"_s), Liste(f.get(), u"Coordonnées de l'organisme"_s)}) {
        QVERIFY(!liste->isEnabled());
        QCOMPARE(liste->toolTip(), u"Aucun organisme n'est enregistré dans les paramètres de Kalvo."_s);
    }
    QTest::mouseClick(Liste(f.get(), u"Coordonnées de l'organisme"_s), Qt::LeftButton);
    QCOMPARE(Liste(f.get(), u"Coordonnées de l'organisme"_s)->currentIndex(), -1);
    QVERIFY(!InsererVisible(f.get()));

    // A field set by the program without its organisation (as a cell's code is shown again)
    // gives nothing to insert; a field chosen afterwards goes in alone.
    ChoisirAuClavier(Liste(f.get(), u"Caractéristiques de l'exploitation :"_s), u"Commune"_s);
    QVERIFY(InsererVisible(f.get()));
    Liste(f.get(), u"Caractéristiques de l'exploitation :"_s)->setCurrentIndex(-1);
    Liste(f.get(), u"Coordonnées de l'organisme"_s)->setCurrentIndex(6);
    CliquerOnglet(f.get(), 0);
    CliquerOnglet(f.get(), 1);
    QVERIFY(!InsererVisible(f.get()));
    insertion::Insertion().CodeAInserer = u"commune"_s;
    // Insert run all the same, though it is hidden.
    emit BoutonInserer(f.get())->Click();
    QVERIFY(f->isVisible());
    QCOMPARE(Tape(), QString());
    QVERIFY(!InsererVisible(f.get()));

    ChoisirAuClavier(Liste(f.get(), u"Caractéristiques de l'étude :"_s), u"Nom du Conseiller"_s);
    QCOMPARE(Liste(f.get(), u"Coordonnées de l'organisme"_s)->currentIndex(), -1);
    Cliquer(BoutonInserer(f.get()));
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), u"#zqv(conseiller)#"_s);
}

void FenetreInserValTest::InsertionApresUnRedemarrage() {
    // The tool bar started again while Writer shows the document that the earlier run opened.
    pilotes::PiloteOpenOffice relance(banc->pont, banc->environnement);
    pilotes::PilotesTraitementTexte pilotes(banc->word, banc->wordPro, relance, banc->environnement);
    const auto ouvrir = [&] {
        return Ouvrir(0, nullptr, [&] { return insertion::LiaisonInsertion{pilotes, banc->messages}; });
    };
    auto f = ouvrir();
    Cliquer(Formule(f.get()));
    QTest::keyClicks(Formule(f.get()), u"LG(PDE-12) * 2"_s);
    Cliquer(BoutonInserer(f.get()));
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), u"#zqv(formule:1a:LG(PDE-12)_*_2:7)#"_s);
    QVERIFY(banc->messages.bulles.isEmpty());
    QCOMPARE(banc->pont.lo.rejoint, 1);
    QCOMPARE(banc->pont.lo.liens, 1);

    // The user has closed the document in Writer: the dialog says so and keeps what was typed or
    // chosen, on either tab.
    banc->pont.lo.cadres.clear();
    f = ouvrir();
    Cliquer(Formule(f.get()));
    QTest::keyClicks(Formule(f.get()), u"LG(PDE-7)"_s);
    Cliquer(BoutonInserer(f.get()));
    QVERIFY(f->isVisible());
    QCOMPARE(Formule(f.get())->text(), u"LG(PDE-7)"_s);
    QVERIFY(Option(f.get(), LaFormule)->isChecked());
    QCOMPARE(banc->messages.bulles.size(), 1);
    QCOMPARE(banc->messages.bulles[0].ligne1, u"Erreur : insertion impossible."_s);
    QCOMPARE(banc->messages.bulles[0].ligne2,
             u"Aucun document n'est actuellement ouvert dans OpenOffice avec Quiltar."_s);
    CliquerOnglet(f.get(), 1);
    ChoisirAuClavier(Liste(f.get(), u"Caractéristiques de l'exploitation :"_s), u"Commune"_s);
    Cliquer(BoutonInserer(f.get()));
    QVERIFY(f->isVisible());
    QCOMPARE(Liste(f.get(), u"Caractéristiques de l'exploitation :"_s)->currentText(), u"Commune"_s);
    QCOMPARE(banc->messages.bulles.size(), 2);

    // A document open again: the field goes in once, wrapped once.
    banc->openOffice.NouveauDocument();
    Cliquer(BoutonInserer(f.get()));
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), u"#zqv(commune)#"_s);
    QCOMPARE(banc->messages.bulles.size(), 2);
}

namespace {

// The controls of the window's frames that reach out of them.
QStringList HorsDesCadres(const QWidget* fenetre) {
    QStringList dehors;
    for (const QGroupBox* cadre : fenetre->findChildren<QGroupBox*>()) {
        if (!cadre->isVisibleTo(fenetre)) continue;
        for (const QWidget* controle : cadre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (controle->isVisibleTo(fenetre) && !cadre->rect().contains(controle->geometry()))
                dehors << controle->accessibleName() + controle->objectName();
    }
    return dehors;
}

} // namespace

void FenetreInserValTest::TextesEntiers() {
    CelluleEnregistree cellule;
    auto f = Ouvrir(3, &cellule);
    QVERIFY(f->windowFlags().testFlag(Qt::FramelessWindowHint));
    for (int onglet : {0, 1, 2}) {
        Onglets(f.get())->setCurrentIndex(onglet);
        QCOMPARE(TextesCoupes(f.get()).join(u" | "), QString());
        QCOMPARE(HorsDesCadres(f.get()), QStringList());
    }
    Onglets(f.get())->setCurrentIndex(0);
    Selectionner(Series(f.get()), QStringLiteral("PDE.DON+PDE-12:2"));
    DoubleCliquerSerie(f.get());
    QCOMPARE(TextesCoupes(f.get()).join(u" | "), QString());
    QCOMPARE(HorsDesCadres(f.get()), QStringList());
}

void FenetreInserValTest::RienSansNom() {
    CelluleEnregistree cellule;
    auto f = Ouvrir(1, &cellule);
    // What an assistive tool shows of the window: no control, frame or area without a name.
    const auto sansNom = [&] {
        static const QList<QAccessible::Role> roles{
            QAccessible::Client,       QAccessible::Grouping,    QAccessible::Pane,
            QAccessible::EditableText, QAccessible::ComboBox,    QAccessible::PushButton,
            QAccessible::RadioButton,  QAccessible::CheckBox,    QAccessible::Tree,
            QAccessible::List,         QAccessible::PageTabList, QAccessible::PageTab};
        QStringList trouves;
        ParcourirAccessibles(QAccessible::queryAccessibleInterface(f.get()), [&](QAccessibleInterface* e) {
            if (roles.contains(e->role()) && e->text(QAccessible::Name).trimmed().isEmpty())
                trouves << QString::number(e->role(), 16) +
                               QString::fromLatin1(e->object() ? e->object()->metaObject()->className() : "");
        });
        return trouves.join(u" | ");
    };
    Cliquer(Option(f.get(), LaValeur));
    for (int onglet : {0, 1, 2}) {
        Onglets(f.get())->setCurrentIndex(onglet);
        QCOMPARE(sansNom(), QString());
    }
    Onglets(f.get())->setCurrentIndex(0);
    Cliquer(Option(f.get(), LaFormule));
    Selectionner(Series(f.get()), u"PDE.DON+PDE-7"_s);
    DoubleCliquerSerie(f.get());
    QVERIFY(CadreAjout(f.get())->isVisibleTo(f.get()));
    QCOMPARE(sansNom(), QString());
}

void FenetreInserValTest::OptionsUnSeulArret() {
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    const QList<QWidget*> options{Option(f.get(), LaValeur),  Option(f.get(), LeLibelle),
                                  Option(f.get(), LAnnee),    Option(f.get(), LUnite),
                                  Option(f.get(), LaFormule), Option(f.get(), InfoGenerale)};
    for (QWidget* option : options)
        QCOMPARE(QAccessible::queryAccessibleInterface(option)->role(), QAccessible::RadioButton);
    Cliquer(Option(f.get(), LaValeur));
    Option(f.get(), LaValeur)->setFocus(Qt::TabFocusReason);
    // The arrows move the choice, as a click does.
    QTest::keyClick(Option(f.get(), LaValeur), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), Option(f.get(), LeLibelle));
    QVERIFY(Option(f.get(), LeLibelle)->isChecked());
    QVERIFY(!Option(f.get(), LaValeur)->isChecked());
    QVERIFY(!CadreDecimales(f.get())->isVisibleTo(f.get()));
    // The choice is one Tab stop, both ways.
    QTest::keyClick(Option(f.get(), LeLibelle), Qt::Key_Tab);
    QVERIFY(!options.contains(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), Option(f.get(), LeLibelle));
    QTest::keyClick(Option(f.get(), LeLibelle), Qt::Key_Backtab);
    QVERIFY(!options.contains(QApplication::focusWidget()));
    QVERIFY(Option(f.get(), LeLibelle)->isChecked());
}

// Ctrl+Tab takes the keyboard into the page it shows, never onto the window's buttons; and while
// a series' addition covers the formula, Tab still reaches the choice of what to insert.
void FenetreInserValTest::ClavierDansLaPageMontree() {
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QTreeWidget* arbre = Series(f.get());
    arbre->setFocus(Qt::TabFocusReason);
    QTest::keyClick(arbre, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(Onglets(f.get())->currentIndex(), 1);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus && PageChamps(f.get())->isAncestorOf(focus),
             focus ? qPrintable(focus->accessibleName()) : "");
    QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Onglets(f.get())->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(arbre));

    // A click on the other tab, from the tree its page hides: the keyboard goes into the page
    // shown, never by a button (Return there would cancel), then back by a click.
    for (const int onglet : {1, 0}) {
        FocusSuccessifs successifs;
        QTest::mouseClick(Onglets(f.get()), Qt::LeftButton, {}, Onglets(f.get())->tabRect(onglet).center());
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(Onglets(f.get())->currentIndex(), onglet);
        QWidget* page = onglet == 1 ? PageChamps(f.get()) : arbre->parentWidget();
        QVERIFY(!successifs.Pris().isEmpty());
        for (QWidget* pris : successifs.Pris())
            QVERIFY2(page == pris || page->isAncestorOf(pris), qPrintable(pris->accessibleName()));
    }

    Selectionner(arbre, u"PDE.DON+PDE-12:2"_s);
    QTest::keyClick(arbre, Qt::Key_Return);
    QVERIFY(CadreAjout(f.get())->isVisibleTo(f.get()));
    QList<QWidget*> arrets;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (arrets.contains(QApplication::focusWidget())) break;
        arrets << QApplication::focusWidget();
    }
    const QList<QWidget*> options{Option(f.get(), LaValeur), Option(f.get(), LeLibelle),
                                  Option(f.get(), LAnnee), Option(f.get(), LUnite)};
    QCOMPARE(std::count_if(arrets.begin(), arrets.end(), [&](QWidget* w) { return options.contains(w); }), 1);
    // Once the addition is closed, the choice's stop is the checked option again.
    Bouton(f.get(), u"Annuler"_s)->click();
    QVERIFY(Option(f.get(), LaFormule)->focusPolicy() & Qt::TabFocus);
    for (QWidget* option : options)
        QVERIFY(!(option->focusPolicy() & Qt::TabFocus));
}

// Opened for the document, for a crop table's cell, or for a cell whose selected code is a series
// (shown current in the tree before the dialog has the keyboard), then its pages walked by
// Ctrl+Tab: assistive tools are told of no tree's item while the keyboard is elsewhere.
void FenetreInserValTest::ArbresSansAnnonceHorsDuClavier() {
    QVERIFY(modeles_graphiques::ArbreSeriesMaitre().Ajouter(u"PDE"_s, u"ECO.DON+12:3"_s, u"Charges"_s,
                                                            u"puce"_s));
    CelluleEnregistree cellule;
    const struct {
        int type;
        QString code;
    } cas[] = {{0, {}}, {1, {}}, {0, u"ECO.DON+12:3-0a2"_s}};
    for (const auto& [type, code] : cas) {
        FocusSuccessifs annonces;
        auto f = Ouvrir(type, type || !code.isEmpty() ? &cellule : nullptr, {}, code);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        if (!code.isEmpty())
            QCOMPARE(fondation_ui::CleDElement(Series(f.get())->currentItem()), u"ECO.DON+12:3"_s);
        for (int i = 0; i < Onglets(f.get())->count(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            QTRY_COMPARE(Onglets(f.get())->currentIndex(), (i + 1) % Onglets(f.get())->count());
        }
        QCoreApplication::processEvents();
        QVERIFY2(annonces.Fautes().isEmpty(),
                 qPrintable(QString::number(type) + u" : "_s + annonces.Fautes().join(u", "_s)));
    }
}

QTEST_MAIN(FenetreInserValTest)
#include "FenetreInserValTest.moc"
