#include "foundation/Fondation.h"
#include "foundation/ui/ArbreClesQt.h"
#include "graph_models/ArbreSeries.h"
#include "insertion/ui/FrmInserVal.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/ArbresDeTest.h"
#include "support/FauxPilotes.h"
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
ArbreCles ArbreEssai() {
    ArbreCles arbre;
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
    QTreeWidgetItem* element = ElementDeCle(*vue, cle);
    QVERIFY2(element, qPrintable(cle));
    vue->setCurrentItem(element);
}

// The text of the table cell being defined.
struct CelluleEnregistree : CelluleEnDefinition {
    QString texte;
    bool InsererAuCurseur(const QString& t, int) override {
        texte += t;
        return true;
    }
};

bool InsererVisible(const FrmInserVal& f) {
    return f.comInserData->isVisibleTo(&f) && f.PictureInserData->isVisibleTo(&f);
}

// The user's mouse on a control, a tab, the formula box.
void Cliquer(QWidget* controle) {
    QVERIFY2(controle->isVisible() && controle->isEnabled(), qPrintable(controle->accessibleName()));
    QTest::mouseClick(controle, Qt::LeftButton);
}

void CliquerOnglet(FrmInserVal& f, int onglet) {
    QTest::mouseClick(f.OngletVal, Qt::LeftButton, {}, f.OngletVal->tabRect(onglet).center());
    QCOMPARE(f.OngletVal->currentIndex(), onglet);
}

// A list chosen from the keyboard: its first letters typed while it has the focus.
void ChoisirAuClavier(QComboBox* liste, const QString& texte) {
    liste->setFocus();
    QTest::keyClicks(liste, texte);
    QCOMPARE(liste->currentText(), texte);
}

QRadioButton* OptionNommee(const FrmInserVal& f, const QString& nom) {
    for (QRadioButton* option : f.findChildren<QRadioButton*>())
        if (option->accessibleName() == nom) return option;
    return nullptr;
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
    void TabulationVersLaFormule();
    void OptionsUnSeulArret();
    void SansOrganisme();
    void InsertionApresUnRedemarrage();
    void TextesEntiers();

private:
    std::unique_ptr<FrmInserVal> Ouvrir(int typeTableau = 0);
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
    InitialiserDossiers(banc->installation.DossierProgramme());
    messages = {};
    Insertion() = {};
    ArbreSeriesMaitre() = ArbreEssai();
    // LibreOffice linked, a document open: what the dialog inserts is typed there.
    Fondation().Options.CheminEditeur = u"/usr/lib/libreoffice/program/soffice"_s;
    Fondation().Options.ModeInsertion = 0;
    banc->openOffice.NouveauDocument();
}

void FenetreInserValTest::cleanup() {
    Insertion() = {};
    ArbreSeriesMaitre().Effacer();
    banc.reset();
}

std::unique_ptr<FrmInserVal> FenetreInserValTest::Ouvrir(int typeTableau) {
    auto fenetre = std::make_unique<FrmInserVal>(messages);
    BancLiaison* b = banc.get();
    fenetre->liaison = [b] { return LiaisonInsertion{b->pilotes, b->messages}; };
    fenetre->ConfigurerOngletsInserVal(typeTableau);
    fenetre->show();
    return fenetre;
}

void FenetreInserValTest::OuvertureEtFermeture() {
    Insertion().CodeAInserer = QStringLiteral("ancien");
    auto f = Ouvrir();
    QCOMPARE(f->OngletVal->count(), 2);
    QCOMPARE(f->OngletVal->currentIndex(), 0);
    QVERIFY(f->OptionFormule->isChecked());
    for (QRadioButton* autre : {f->OptionValeur, f->OptionIntitule, f->OptionAnneeVal, f->OptionUnite})
        QVERIFY(!autre->isChecked());
    QVERIFY(InsererVisible(*f));
    QVERIFY(!f->FrameNbDec->isVisibleTo(f.get()));
    QVERIFY(!f->TreeViewSeriesC->isEnabled());
    QVERIFY(f->TreeViewSeriesS->isVisibleTo(f.get()));
    QVERIFY(!f->FrameChamps->isVisibleTo(f.get()));
    QVERIFY(Insertion().CodeAInserer.isEmpty());
    QCOMPARE(f->ComboValeur->count(), 14);
    QCOMPARE(f->ComboValeur->currentText(), QStringLiteral("moyenne de la série"));
    QCOMPARE(f->ComboValeur->itemText(13), QStringLiteral("pour la 9e année"));
    QCOMPARE(f->ComboNbDecimal->currentText(), QStringLiteral("AUTO"));
    QCOMPARE(f->ComboNumAnnee->currentText(), QStringLiteral("1"));
    QCOMPARE(f->ComboCaraExpl->count(), 15);
    QCOMPARE(f->ComboCaraAss->count(), 17);
    QCOMPARE(f->ComboCaraExpl->currentIndex(), -1);

    // Alt+F4 and the window system's close do nothing; Cancel closes and ends cell mode.
    Insertion().InsertionDansCellule = true;
    f->close();
    QVERIFY(f->isVisible());
    QVERIFY(Insertion().InsertionDansCellule);
    f->comAnnuler->Click();
    QVERIFY(!f->isVisible());
    QVERIFY(!Insertion().InsertionDansCellule);
    QVERIFY(Insertion().CodeAInserer.isEmpty());
}

void FenetreInserValTest::ListesDeChamps() {
    auto f = Ouvrir();
    Choisir(f->ComboCaraDoss, QStringLiteral("Nom du dossier"));
    f->OngletVal->setCurrentIndex(1);
    QVERIFY(f->FrameChamps->isVisibleTo(f.get()));
    QVERIFY(!f->FrameValeur->isVisibleTo(f.get()));
    QVERIFY(InsererVisible(*f));

    Choisir(f->ComboCaraExpl, QStringLiteral("Commune"));
    for (QComboBox* autre :
         {f->ComboCaraDoss, f->ComboCaraEtude, f->ComboCaraAss, f->ComboDateExe, f->ComboCoordsOrganisme})
        QCOMPARE(autre->currentIndex(), -1);
    QCOMPARE(Insertion().CodeAInserer, QStringLiteral("commune"));

    // The exercise's index follows the date, and a changed exercise rebuilds the keyword.
    Choisir(f->ComboDateExe, QStringLiteral("Mois début en clair"));
    QCOMPARE(f->ComboCaraExpl->currentIndex(), -1);
    QCOMPARE(Insertion().CodeAInserer, QStringLiteral("moisCDeb0"));
    Choisir(f->ComboExercices, QStringLiteral("3"));
    QCOMPARE(Insertion().CodeAInserer, QStringLiteral("moisCDeb3"));

    // Back on tab 2 with nothing chosen, Insert hides.
    f->OngletVal->setCurrentIndex(0);
    f->ComboDateExe->setCurrentIndex(-1);
    f->OngletVal->setCurrentIndex(1);
    QVERIFY(!InsererVisible(*f));
    Choisir(f->ComboCaraEtude, QStringLiteral("Nom du Conseiller"));
    f->comInserData->Click();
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
        Fondation().Organismes[i].Sigle = sigles[i];
    Fondation().NumOrganisme = static_cast<std::int16_t>(courant);
    auto f = Ouvrir();
    QStringList obtenus;
    for (int i = 0; i < f->ComboOrganisme->count(); ++i)
        obtenus << f->ComboOrganisme->itemText(i);
    QCOMPARE(obtenus, listes);
    QCOMPARE(f->ComboOrganisme->currentIndex(), selection);
    f->OngletVal->setCurrentIndex(1);
    Choisir(f->ComboCoordsOrganisme, QStringLiteral("Logo"));
    QCOMPARE(Insertion().CodeAInserer, code);
}

void FenetreInserValTest::InsertionDUneValeur() {
    auto f = Ouvrir();
    // A click on the root moves to the node below it, a group: Insert hides without a formula.
    f->OptionValeur->click();
    QVERIFY(f->FrameNbDec->isVisibleTo(f.get()));
    Selectionner(f->TreeViewSeriesS, QStringLiteral("Racine"));
    QCOMPARE(CleDElement(f->TreeViewSeriesS->currentItem()), QStringLiteral("PDE"));
    QVERIFY(!InsererVisible(*f));
    Selectionner(f->TreeViewSeriesS, QStringLiteral("PDE.DON+PDE-12:2"));
    QVERIFY(InsererVisible(*f));
    Choisir(f->ComboValeur, QStringLiteral("pour l'année début"));
    f->ComboNbDecimal->setCurrentIndex(2);
    f->comInserData->Click();
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), QStringLiteral("#zqv(PDE.DON+PDE-0a12:2)#"));
    QVERIFY(messages.bulles.isEmpty());
}

void FenetreInserValTest::InsertionSansSerie() {
    auto f = Ouvrir();
    // The value option without a series: the dialog says what is missing and stays.
    f->OptionIntitule->click();
    f->comInserData->Click();
    QVERIFY(f->isVisible());
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, QStringLiteral("Insertion impossible : sélection imcomplète."));
    QCOMPARE(messages.bulles[0].style, QString());
    QVERIFY(Insertion().CodeAInserer.isEmpty());

    // An empty formula is told and inserts nothing.
    f->OptionFormule->click();
    f->txtFormuleTot->setText(QStringLiteral("   "));
    f->comInserData->Click();
    QVERIFY(f->isVisible());
    QCOMPARE(messages.boites, QStringList{QStringLiteral("La formule n'a pas été renseignée !")});
    QVERIFY(Insertion().CodeAInserer.isEmpty());

    // A formula needs no series.
    f->txtFormuleTot->setText(QStringLiteral("(150 + COS(45)) * 10^4"));
    f->ComboNbDecimalFormule->setCurrentIndex(2);
    QTest::mouseClick(f->PictureInserData, Qt::LeftButton);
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
    f->txtFormuleTot->setText(formule);
    f->comInserData->Click();
    QVERIFY(f->isVisible());
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, QStringLiteral("Formule refusée."));
    QVERIFY(messages.bulles[0].ligne2.contains(u'"' + citee + u'"'));
    QVERIFY(Insertion().CodeAInserer.isEmpty());
}

void FenetreInserValTest::AjoutDeSeries() {
    auto f = Ouvrir();
    QTreeWidget* arbre = f->TreeViewSeriesS;
    // The value option, or a group node: a double click does nothing.
    f->OptionValeur->click();
    Selectionner(arbre, QStringLiteral("PDE.DON+PDE-12:2"));
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    QVERIFY(!f->FrameAjoutSerie->isVisibleTo(f.get()));
    f->OptionFormule->click();
    Selectionner(arbre, QStringLiteral("PDE"));
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    QVERIFY(!f->FrameAjoutSerie->isVisibleTo(f.get()));

    Selectionner(arbre, QStringLiteral("PDE.DON+PDE-12:2"));
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    QVERIFY(f->FrameAjoutSerie->isVisibleTo(f.get()));
    QCOMPARE(f->FrameAjoutSerie->title(), QStringLiteral("Ajouter la série \"Excédent brut\" ?"));
    QVERIFY(!InsererVisible(*f));
    f->comAjouteSerie->click();
    QCOMPARE(f->txtFormuleTot->text(), QStringLiteral("LG(PDE-12)"));
    QVERIFY(!f->FrameAjoutSerie->isVisibleTo(f.get()));
    QVERIFY(InsererVisible(*f));

    // Right after, with a year: side by side, nothing between.
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    f->CheckAnneeValeur->setChecked(true);
    f->ComboAnneeValeur->setCurrentIndex(3);
    f->comAjouteSerie->click();
    QCOMPARE(f->txtFormuleTot->text(), QStringLiteral("LG(PDE-12)LG(PDE-12!A3)"));

    // The selection moved while the frame is open: the series selected then is added, and a
    // group adds nothing.
    f->CheckAnneeValeur->setChecked(false);
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    f->TreeViewSeriesS->setCurrentItem(ElementDeCle(*arbre, QStringLiteral("PDE")));
    f->comAjouteSerie->click();
    QVERIFY(f->FrameAjoutSerie->isVisibleTo(f.get()));
    QCOMPARE(f->txtFormuleTot->text(), QStringLiteral("LG(PDE-12)LG(PDE-12!A3)"));
    Selectionner(arbre, QStringLiteral("PDE.DON+PDE-7"));
    f->comAjouteSerie->click();
    QCOMPARE(f->txtFormuleTot->text(), QStringLiteral("LG(PDE-12)LG(PDE-12!A3)LG(PDE-7)"));

    // Cancel leaves the formula as it is.
    emit arbre->itemDoubleClicked(arbre->currentItem(), 0);
    f->comAnnuleAjout->click();
    QVERIFY(!f->FrameAjoutSerie->isVisibleTo(f.get()));
    QCOMPARE(f->txtFormuleTot->text(), QStringLiteral("LG(PDE-12)LG(PDE-12!A3)LG(PDE-7)"));
}

void FenetreInserValTest::GlisserUneSerie() {
    auto f = Ouvrir();
    QTreeWidget* arbre = f->TreeViewSeriesS;
    Selectionner(arbre, QStringLiteral("PDE.DON+PDE-7"));
    std::unique_ptr<QMimeData> donnees(arbre->model()->mimeData({arbre->currentIndex()}));
    QVERIFY(donnees && donnees->hasFormat(ArbreSeriesGlisse::TypeMime));
    const auto deposer = [&](const QMimeData* mime) {
        const QPointF centre = f->txtFormuleTot->rect().center();
        QDragEnterEvent entree(centre.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->txtFormuleTot, &entree);
        QDropEvent depot(centre, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->txtFormuleTot, &depot);
        return entree.isAccepted();
    };
    // A text from elsewhere is not taken.
    QMimeData texte;
    texte.setText(QStringLiteral("LG(X-1)"));
    QVERIFY(!deposer(&texte));
    QVERIFY(f->txtFormuleTot->text().isEmpty());

    // With another option the tree does not drag.
    f->OptionUnite->click();
    QVERIFY(!arbre->dragEnabled());
    QVERIFY(!deposer(donnees.get()));
    QVERIFY(!f->FrameAjoutSerie->isVisibleTo(f.get()));

    f->OptionFormule->click();
    QVERIFY(arbre->dragEnabled());
    QVERIFY(deposer(donnees.get()));
    QVERIFY(f->FrameAjoutSerie->isVisibleTo(f.get()));
    QCOMPARE(f->FrameAjoutSerie->title(), QStringLiteral("Ajouter la série \"Produit brut\" ?"));
    QVERIFY(f->txtFormuleTot->text().isEmpty());
}

void FenetreInserValTest::OngletsRefusesPendantUnAjout() {
    Insertion().InsertionDansCellule = true;
    auto f = Ouvrir(1);
    Selectionner(f->TreeViewSeriesS, QStringLiteral("PDE.DON+PDE-7"));
    f->OuvrirAjoutSerie();
    for (int onglet : {1, 2}) {
        f->OngletVal->setCurrentIndex(onglet);
        QCOMPARE(f->OngletVal->currentIndex(), 0);
        QVERIFY(f->FrameAjoutSerie->isVisibleTo(f.get()));
        QCOMPARE(messages.bulles.last().ligne1, QStringLiteral("Sélection d'un autre onglet impossible !"));
        QCOMPARE(messages.bulles.last().style, QStringLiteral("Aide"));
    }
    f->comAnnuleAjout->click();
    f->OngletVal->setCurrentIndex(1);
    QCOMPARE(f->OngletVal->currentIndex(), 1);
    QVERIFY(f->FrameChamps->isVisibleTo(f.get()));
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
    Insertion().cellule = &cellule;
    Insertion().InsertionDansCellule = modeCellule;
    auto f = Ouvrir(type);
    if (onglet.isEmpty()) {
        QCOMPARE(f->OngletVal->count(), 2);
        return;
    }
    QCOMPARE(f->OngletVal->count(), 3);
    QCOMPARE(f->OngletVal->tabText(2), onglet);
    QCOMPARE(f->ComboInfoGene->currentText(), unite);
    QCOMPARE(f->ComboInfoGene->count(), 2);
    QTreeWidget* lignes = f->TreeViewSeriesC;
    QVERIFY(ElementDeCle(*lignes, QStringLiteral("Racine")));
    QVERIFY(lignes->topLevelItem(0)->childCount() > 0);
    if (!ligne.isEmpty()) QVERIFY(ElementDeCle(*lignes, ligne));

    f->OngletVal->setCurrentIndex(2);
    QVERIFY(lignes->isVisibleTo(f.get()));
    QVERIFY(!f->TreeViewSeriesS->isVisibleTo(f.get()));
    QVERIFY(f->FrameInser2->isVisibleTo(f.get()));
    QVERIFY(!f->FrameFormule->isVisibleTo(f.get()));
    // The formula option left set at opening keeps the lines out of reach until a value option.
    QVERIFY(!lignes->isEnabled());
    f->OptionValeur->click();
    QVERIFY(lignes->isEnabled());

    // The general information with no line chosen: the crop's unit or label.
    Choisir(f->ComboInfoGene, f->ComboInfoGene->itemText(1));
    QVERIFY(f->OptionInfoGene->isChecked());
    QVERIFY(!f->OptionValeur->isChecked());
    QVERIFY(!lignes->isEnabled());
    f->comInserData->Click();
    QVERIFY(!f->isVisible());
    QCOMPARE(cellule.texte, code);
    QCOMPARE(Tape(), QString());
    QVERIFY(!Insertion().InsertionDansCellule);
}

void FenetreInserValTest::FormuleEnClair() {
    QList<EnregistrementDon> lignes(12);
    lignes[11].Code = QStringLiteral("12");
    lignes[11].Libelle = QStringLiteral("Excédent brut");
    const QString dossier = banc->installation.EcrireDossier(QStringLiteral("Ferme"), IdentiteSociete());
    banc->installation.EcrireDonnees(dossier, QStringLiteral("PDE.DON"), lignes);
    banc->installation.Selectionner(dossier);
    auto f = Ouvrir();
    f->OptionValeur->click();
    f->txtFormuleTot->setText(QStringLiteral("LG(PDE-12) * 2"));
    f->comAffEnClair->click();
    QVERIFY(f->OptionFormule->isChecked());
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
    // With the formula option of the opening, any node leaves Insert shown; the option is chosen
    // afterwards.
    CliquerCleALaSouris(f->TreeViewSeriesS, noeud);
    QVERIFY(InsererVisible(*f));
    QRadioButton* choisie = OptionNommee(*f, option);
    QVERIFY(choisie);
    Cliquer(choisie);
    QVERIFY(choisie->isChecked());
    Cliquer(f->comInserData);
    // Only a series has a value code: the node is named, nothing is typed, the dialog stays.
    QVERIFY(f->isVisible());
    QCOMPARE(Tape(), QString());
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1,
             u"Insertion impossible : \""_s + texte + u"\" n'est pas une série de données."_s);
    QCOMPARE(messages.bulles[0].style, QString());

    CliquerCleALaSouris(f->TreeViewSeriesS, u"RES.DON+RES-1:0"_s);
    Cliquer(f->comInserData);
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), code);
    QCOMPARE(messages.bulles.size(), 1);
}

void FenetreInserValTest::SerieCliqueeDeNouveau() {
    auto f = Ouvrir();
    Cliquer(f->OptionValeur);
    CliquerCleALaSouris(f->TreeViewSeriesS, u"PDE.DON+PDE-12:2"_s);
    QVERIFY(InsererVisible(*f));
    // Through the fields tab and back: Insert hides, and the same series clicked again brings it
    // back; so does Enter on it from the keyboard.
    CliquerOnglet(*f, 1);
    QVERIFY(!InsererVisible(*f));
    CliquerOnglet(*f, 0);
    QVERIFY(!InsererVisible(*f));
    CliquerCleALaSouris(f->TreeViewSeriesS, u"PDE.DON+PDE-12:2"_s);
    QVERIFY(InsererVisible(*f));
    CliquerOnglet(*f, 1);
    CliquerOnglet(*f, 0);
    f->TreeViewSeriesS->setFocus();
    QTest::keyClick(f->TreeViewSeriesS, Qt::Key_Return);
    QVERIFY(InsererVisible(*f));
    QVERIFY(f->isVisible());

    // A double click that opens the addition of a series keeps Insert hidden until it ends.
    Cliquer(f->txtFormuleTot);
    CliquerCleALaSouris(f->TreeViewSeriesS, u"PDE.DON+PDE-7"_s, true);
    QVERIFY(f->FrameAjoutSerie->isVisibleTo(f.get()));
    QVERIFY(!InsererVisible(*f));
    CliquerCleALaSouris(f->TreeViewSeriesS, u"PDE.DON+PDE-7"_s);
    QVERIFY(!InsererVisible(*f));
    Cliquer(f->comAjouteSerie);
    QCOMPARE(f->txtFormuleTot->text(), u"LG(PDE-7)"_s);
    QVERIFY(InsererVisible(*f));
    Cliquer(f->comInserData);
    QCOMPARE(Tape(), u"#zqv(formule:1a:LG(PDE-7):7)#"_s);
}

void FenetreInserValTest::TabulationVersLaFormule() {
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    Cliquer(f->OptionValeur);
    f->OptionValeur->setFocus();
    // Passing through with Tab leaves the option as it is.
    for (int i = 0; i < 60 && QApplication::focusWidget() && QApplication::focusWidget() != f->txtFormuleTot;
         ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->txtFormuleTot);
    QVERIFY(f->OptionValeur->isChecked());
    QVERIFY(!f->OptionFormule->isChecked());
    QVERIFY(f->FrameNbDec->isVisibleTo(f.get()));
    QTest::keyClick(f->txtFormuleTot, Qt::Key_Tab);
    QVERIFY(f->OptionValeur->isChecked());

    // Typing in it chooses the formula; so does a click.
    f->txtFormuleTot->setFocus();
    QTest::keyClicks(f->txtFormuleTot, u"2 * 3"_s);
    QVERIFY(f->OptionFormule->isChecked());
    QVERIFY(!f->OptionValeur->isChecked());
    QVERIFY(!f->FrameNbDec->isVisibleTo(f.get()));
    Cliquer(f->OptionIntitule);
    QVERIFY(!f->OptionFormule->isChecked());
    Cliquer(f->txtFormuleTot);
    QVERIFY(f->OptionFormule->isChecked());
    QVERIFY(!f->OptionIntitule->isChecked());
    QCOMPARE(f->txtFormuleTot->text(), u"2 * 3"_s);
}

void FenetreInserValTest::SansOrganisme() {
    for (EnregistrementOrganisme& organisme : Fondation().Organismes)
        organisme.Sigle.clear();
    auto f = Ouvrir();
    CliquerOnglet(*f, 1);
    // Nothing to name an organisation by: its fields cannot be chosen, and say why.
    QCOMPARE(f->ComboOrganisme->count(), 0);
    for (QComboBox* liste : {f->ComboOrganisme, f->ComboCoordsOrganisme}) {
        QVERIFY(!liste->isEnabled());
        QCOMPARE(liste->toolTip(), u"Aucun organisme n'est enregistré dans les paramètres de Kalvo."_s);
    }
    QTest::mouseClick(f->ComboCoordsOrganisme, Qt::LeftButton);
    QCOMPARE(f->ComboCoordsOrganisme->currentIndex(), -1);
    QVERIFY(!InsererVisible(*f));

    // A field set by the program without its organisation (as a cell's code is shown again)
    // gives nothing to insert; a field chosen afterwards goes in alone.
    ChoisirAuClavier(f->ComboCaraExpl, u"Commune"_s);
    QVERIFY(InsererVisible(*f));
    f->ComboCaraExpl->setCurrentIndex(-1);
    f->ComboCoordsOrganisme->setCurrentIndex(6);
    CliquerOnglet(*f, 0);
    CliquerOnglet(*f, 1);
    QVERIFY(!InsererVisible(*f));
    Insertion().CodeAInserer = u"commune"_s;
    f->Inserer();
    QVERIFY(f->isVisible());
    QCOMPARE(Tape(), QString());
    QVERIFY(!InsererVisible(*f));

    ChoisirAuClavier(f->ComboCaraEtude, u"Nom du Conseiller"_s);
    QCOMPARE(f->ComboCoordsOrganisme->currentIndex(), -1);
    Cliquer(f->comInserData);
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), u"#zqv(conseiller)#"_s);
}

void FenetreInserValTest::InsertionApresUnRedemarrage() {
    // The tool bar started again while Writer shows the document that the earlier run opened.
    PiloteOpenOffice relance(banc->pont, banc->environnement);
    PilotesTraitementTexte pilotes(banc->word, banc->wordPro, relance, banc->environnement);
    const auto ouvrir = [&] {
        auto f = Ouvrir();
        f->liaison = [&] { return LiaisonInsertion{pilotes, banc->messages}; };
        return f;
    };
    auto f = ouvrir();
    Cliquer(f->txtFormuleTot);
    QTest::keyClicks(f->txtFormuleTot, u"LG(PDE-12) * 2"_s);
    Cliquer(f->comInserData);
    QVERIFY(!f->isVisible());
    QCOMPARE(Tape(), u"#zqv(formule:1a:LG(PDE-12)_*_2:7)#"_s);
    QVERIFY(banc->messages.bulles.isEmpty());
    QCOMPARE(banc->pont.lo.rejoint, 1);
    QCOMPARE(banc->pont.lo.liens, 1);

    // The user has closed the document in Writer: the dialog says so and keeps what was typed or
    // chosen, on either tab.
    banc->pont.lo.cadres.clear();
    f = ouvrir();
    Cliquer(f->txtFormuleTot);
    QTest::keyClicks(f->txtFormuleTot, u"LG(PDE-7)"_s);
    Cliquer(f->comInserData);
    QVERIFY(f->isVisible());
    QCOMPARE(f->txtFormuleTot->text(), u"LG(PDE-7)"_s);
    QVERIFY(f->OptionFormule->isChecked());
    QCOMPARE(banc->messages.bulles.size(), 1);
    QCOMPARE(banc->messages.bulles[0].ligne1, u"Erreur : insertion impossible."_s);
    QCOMPARE(banc->messages.bulles[0].ligne2,
             u"Aucun document n'est actuellement ouvert dans OpenOffice avec Quiltar."_s);
    CliquerOnglet(*f, 1);
    ChoisirAuClavier(f->ComboCaraExpl, u"Commune"_s);
    Cliquer(f->comInserData);
    QVERIFY(f->isVisible());
    QCOMPARE(f->ComboCaraExpl->currentText(), u"Commune"_s);
    QCOMPARE(banc->messages.bulles.size(), 2);

    // A document open again: the field goes in once, wrapped once.
    banc->openOffice.NouveauDocument();
    Cliquer(f->comInserData);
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
    Insertion().InsertionDansCellule = true;
    auto f = Ouvrir(3);
    QVERIFY(f->windowFlags().testFlag(Qt::FramelessWindowHint));
    for (int onglet : {0, 1, 2}) {
        f->OngletVal->setCurrentIndex(onglet);
        QCOMPARE(TextesCoupes(f.get()).join(u" | "), QString());
        QCOMPARE(HorsDesCadres(f.get()), QStringList());
    }
    f->OngletVal->setCurrentIndex(0);
    Selectionner(f->TreeViewSeriesS, QStringLiteral("PDE.DON+PDE-12:2"));
    f->OuvrirAjoutSerie();
    QCOMPARE(TextesCoupes(f.get()).join(u" | "), QString());
    QCOMPARE(HorsDesCadres(f.get()), QStringList());
}

void FenetreInserValTest::OptionsUnSeulArret() {
    auto f = Ouvrir();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    const QList<QWidget*> options{f->OptionValeur, f->OptionIntitule, f->OptionAnneeVal,
                                  f->OptionUnite,  f->OptionFormule,  f->OptionInfoGene};
    for (QWidget* option : options)
        QCOMPARE(QAccessible::queryAccessibleInterface(option)->role(), QAccessible::RadioButton);
    Cliquer(f->OptionValeur);
    f->OptionValeur->setFocus(Qt::TabFocusReason);
    // The arrows move the choice, as a click does.
    QTest::keyClick(f->OptionValeur, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), f->OptionIntitule);
    QVERIFY(f->OptionIntitule->isChecked());
    QVERIFY(!f->OptionValeur->isChecked());
    QVERIFY(!f->FrameNbDec->isVisibleTo(f.get()));
    // The choice is one Tab stop, both ways.
    QTest::keyClick(f->OptionIntitule, Qt::Key_Tab);
    QVERIFY(!options.contains(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f->OptionIntitule);
    QTest::keyClick(f->OptionIntitule, Qt::Key_Backtab);
    QVERIFY(!options.contains(QApplication::focusWidget()));
    QVERIFY(f->OptionIntitule->isChecked());
}

QTEST_MAIN(FenetreInserValTest)
#include "FenetreInserValTest.moc"
