// The formula term dialog: the row terms of the earlier rows, the series terms and their years,
// the tree's root and catalogues, the term appended as it is, and its opening from the cell text
// dialog of a total row.

#include "DialogueTexte.h"
#include "foundation/ArbreCles.h"
#include "foundation/ui/ArbreClesQt.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "support/ArbresDeTest.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"
#include "table_models/EditionTableaux.h"
#include "table_models/ui/FrmTexte.h"
#include "table_models/ui/FrmTotaliser.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Two catalogues, one with a group; a series code with a variant after a colon.
ArbreCles Maitre() {
    ArbreCles a;
    a.Vider(u"Racine"_s, u"Séries proposées"_s, u"RepWinKalvo"_s);
    a.Ajouter(u"Racine"_s, u"PDE.CFG"_s, u"Plan de développement"_s, u"PDE"_s);
    a.Ajouter(u"PDE.CFG"_s, u"PDE-Investissements.CFG"_s, u"Investissements"_s, u"PDE"_s);
    a.Ajouter(u"PDE-Investissements.CFG"_s, u"PDE.DON+PDE-12"_s, u"Montant investi"_s, u"puce"_s);
    a.Ajouter(u"Racine"_s, u"ABC.CFG"_s, u"Autre"_s, u"ABC"_s);
    a.Ajouter(u"ABC.CFG"_s, u"ABC.DON+ABC-4:2"_s, u"Variante"_s, u"puce"_s);
    return a;
}

QString LibelleDeLigne(int n) {
    return n == 5 ? u"Charges de structure"_s : u"Produit brut"_s;
}

} // namespace

class TermeFormuleTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void LignesDuTableau();
    void AucuneLignePossible();
    void SeriesEtAnnees();
    void RacineEtCatalogues();
    void TermeAjouteTelQuel_data();
    void TermeAjouteTelQuel();
    void AnnulerNeChangeRien();
    void OuvertureDepuisLaLigneDeTotal();
    void TextesEntiers();

private:
    std::unique_ptr<FrmTotaliser> Ouvrir(const QStringList& lignes) {
        auto f = std::make_unique<FrmTotaliser>(messages);
        f->Preparer(lignes, LibelleDeLigne, maitre, &formule);
        f->show();
        return f;
    }

    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ArbreCles maitre;
    QLineEdit formule;
};

void TermeFormuleTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    InitialiserDossiers(installation->DossierProgramme());
    messages = {};
    maitre = Maitre();
    formule.clear();
}

void TermeFormuleTest::cleanup() {
    installation.reset();
}

void TermeFormuleTest::LignesDuTableau() {
    auto f = Ouvrir({u"2"_s, u"5"_s});
    QCOMPARE(f->OngletChoixTypeLG->currentIndex(), 0);
    QVERIFY(f->FrameLigneTab->isVisible());
    QVERIFY(!f->FrameArbreSeries->isVisible());
    QCOMPARE(f->ComboNumLigne->currentText(), u"2"_s);
    QCOMPARE(f->lblCode[0]->text(), u"LG2"_s);
    QCOMPARE(f->lblLibelleLigne->text(), u"Produit brut"_s);
    QVERIFY(f->lblCode[0]->isVisible());
    QVERIFY(f->comInsererLG->isVisible());
    QVERIFY(!f->lblAucuneLigne->isVisible());
    f->ComboNumLigne->setCurrentIndex(1);
    QCOMPARE(f->lblCode[0]->text(), u"LG5"_s);
    QCOMPARE(f->lblLibelleLigne->text(), u"Charges de structure"_s);
    QVERIFY(f->OptionQuelleAnnee[0]->isChecked());
    QCOMPARE(f->ComboAnneeValeur->currentText(), u"1"_s);
}

void TermeFormuleTest::AucuneLignePossible() {
    auto f = Ouvrir({});
    QVERIFY(f->lblAucuneLigne->isVisible());
    QVERIFY(!f->lblCode[0]->isVisible());
    QVERIFY(!f->comInsererLG->isVisible());
    QVERIFY(!f->PictureInsererLG->isVisible());
    // Nothing to insert: the insertion does nothing.
    f->Inserer();
    QVERIFY(f->isVisible());
    QCOMPARE(formule.text(), QString());
    // The series tab still offers its terms.
    f->OngletChoixTypeLG->setCurrentIndex(1);
    QVERIFY(!f->comInsererLG->isVisible());
    CliquerCle(f->TreeViewSeriesS, u"PDE.DON+PDE-12"_s);
    QVERIFY(f->comInsererLG->isVisible());
    f->Inserer();
    QCOMPARE(formule.text(), u"LG(PDE-12)"_s);
    QCOMPARE(f->result(), int(QDialog::Accepted));
}

void TermeFormuleTest::SeriesEtAnnees() {
    auto f = Ouvrir({u"1"_s});
    f->OngletChoixTypeLG->setCurrentIndex(1);
    QVERIFY(f->FrameArbreSeries->isVisible());
    QVERIFY(!f->FrameLigneTab->isVisible());
    CliquerCle(f->TreeViewSeriesS, u"PDE.DON+PDE-12"_s);
    QCOMPARE(f->lblCode[1]->text(), u"LG(PDE-12)"_s);
    QVERIFY(f->lblAvantCode[1]->isVisible());
    f->OptionQuelleAnnee[1]->click();
    QCOMPARE(f->lblCode[1]->text(), u"LG(PDE-12!A-1)"_s);
    // A year chosen in the list takes the fixed-year option.
    f->ComboAnneeValeur->setCurrentIndex(3);
    emit f->ComboAnneeValeur->activated(3);
    QVERIFY(f->OptionQuelleAnnee[2]->isChecked());
    QCOMPARE(f->lblCode[1]->text(), u"LG(PDE-12!A3)"_s);
    CliquerCle(f->TreeViewSeriesS, u"ABC.DON+ABC-4:2"_s);
    QCOMPARE(f->lblCode[1]->text(), u"LG(ABC-4!A3)"_s);
    f->OptionQuelleAnnee[0]->click();
    QCOMPARE(f->lblCode[1]->text(), u"LG(ABC-4)"_s);
}

void TermeFormuleTest::RacineEtCatalogues() {
    auto f = Ouvrir({u"1"_s});
    f->OngletChoixTypeLG->setCurrentIndex(1);
    CliquerCle(f->TreeViewSeriesS, u"PDE.DON+PDE-12"_s);
    QVERIFY(f->comInsererLG->isVisible());
    // The root gives way to the second node, a catalogue: no term.
    CliquerCle(f->TreeViewSeriesS, u"Racine"_s);
    QCOMPARE(CleDElement(f->TreeViewSeriesS->currentItem()), u"PDE.CFG"_s);
    QCOMPARE(f->lblCode[1]->text(), QString());
    QVERIFY(!f->comInsererLG->isVisible());
    QVERIFY(!f->lblAvantCode[1]->isVisible());
    CliquerCle(f->TreeViewSeriesS, u"ABC.DON+ABC-4:2"_s);
    QVERIFY(f->comInsererLG->isVisible());
    CliquerCle(f->TreeViewSeriesS, u"PDE-Investissements.CFG"_s);
    QVERIFY(!f->comInsererLG->isVisible());
    // A double click on the root does the same.
    f->TreeViewSeriesS->setCurrentItem(ElementDeCle(*f->TreeViewSeriesS, u"Racine"_s));
    f->DoubleCliquerNoeud();
    QCOMPARE(CleDElement(f->TreeViewSeriesS->currentItem()), u"PDE.CFG"_s);
}

void TermeFormuleTest::TermeAjouteTelQuel_data() {
    QTest::addColumn<QString>("avant");
    QTest::addColumn<int>("onglet");
    QTest::addColumn<QString>("apres");
    QTest::newRow("après un opérateur") << u"LG1+"_s << 0 << u"LG1+LG2"_s;
    QTest::newRow("rien entre deux termes") << u"LG1"_s << 0 << u"LG1LG2"_s;
    QTest::newRow("série") << u"LG1*"_s << 1 << u"LG1*LG(PDE-12!A-1)"_s;
    // A series term built, then the row tab chosen again: the row term goes in.
    QTest::newRow("retour au premier onglet") << u"("_s << 2 << u"(LG2"_s;
}

void TermeFormuleTest::TermeAjouteTelQuel() {
    QFETCH(QString, avant);
    QFETCH(int, onglet);
    QFETCH(QString, apres);
    formule.setText(avant);
    auto f = Ouvrir({u"2"_s, u"5"_s});
    if (onglet >= 1) {
        f->OngletChoixTypeLG->setCurrentIndex(1);
        f->OptionQuelleAnnee[1]->click();
        CliquerCle(f->TreeViewSeriesS, u"PDE.DON+PDE-12"_s);
        if (onglet == 2) f->OngletChoixTypeLG->setCurrentIndex(0);
    }
    f->Inserer();
    QCOMPARE(formule.text(), apres);
    QVERIFY(!f->isVisible());
}

void TermeFormuleTest::AnnulerNeChangeRien() {
    formule.setText(u"LG1+"_s);
    auto f = Ouvrir({u"1"_s});
    f->close();
    QVERIFY(f->isVisible());
    f->Annuler();
    QVERIFY(!f->isVisible());
    QCOMPARE(formule.text(), u"LG1+"_s);
}

void TermeFormuleTest::OuvertureDepuisLaLigneDeTotal() {
    RegistreFenetres::Declarer<FrmTotaliser>([this] { return new FrmTotaliser(messages); });
    EditionTableaux() = EtatEditionTableaux{};
    ModeleTableau modele;
    modele.LigneModifiable(1).Valeur.Texte = u"serie:PDE.DON+PDE-12:0:0"_s;
    modele.LigneModifiable(1).Libelles[1].Texte = u"Investissements"_s;
    modele.LigneModifiable(2).Valeur.Texte = u"entete:1:a&b"_s;
    modele.LigneModifiable(3).Valeur.Texte = u"totalC:LG1*2:0:2"_s;
    OuvertureTexte ouverture;
    ouverture.contexte.modele = &modele;
    ouverture.valeur = true;
    ouverture.typeLigne = LigneCalcul;
    ouverture.maitre = &maitre;
    EditionTableaux().LigneCourante = 3;
    FrmTexte texte(messages, questions);
    texte.Preparer(ouverture);
    texte.show();
    dialogue_texte::ChoisirOngletTotal(&texte, 1);
    QLineEdit* formuleTotal = Controle<QLineEdit>(&texte, u"Formule de total"_s);
    QCOMPARE(formuleTotal->text(), u"LG1*2"_s);
    formuleTotal->setText(u"LG1*2+"_s);
    bool vu = false;
    QTimer::singleShot(0, [&] {
        FrmTotaliser* f = RegistreFenetres::Trouver<FrmTotaliser>();
        QVERIFY(f);
        vu = true;
        QCOMPARE(f->ComboNumLigne->count(),
                 dialogue_texte::Liste(&texte, u"Première ligne du total"_s)->count());
        QCOMPARE(f->ComboNumLigne->currentText(), u"1"_s);
        QCOMPARE(f->lblLibelleLigne->text(), u"Investissements"_s);
        f->OngletChoixTypeLG->setCurrentIndex(1);
        CliquerCle(f->TreeViewSeriesS, u"PDE.DON+PDE-12"_s);
        f->ComboAnneeValeur->setCurrentIndex(3);
        emit f->ComboAnneeValeur->activated(3);
        f->Inserer();
    });
    Controle<QPushButton>(&texte, u"Insérer une ligne en fin de formule"_s)->click();
    QVERIFY(vu);
    QCOMPARE(formuleTotal->text(), u"LG1*2+LG(PDE-12!A3)"_s);
    QVERIFY(!RegistreFenetres::Trouver<FrmTotaliser>());
    // Validated, the formula is the row's.
    dialogue_texte::Valider(&texte);
    QCOMPARE(modele.Ligne(3).Valeur.Texte.section(u':', 0, 1), u"totalC:LG1*2+LG(PDE-12!A3)"_s);
    dialogue_texte::Annuler(&texte);
}

void TermeFormuleTest::TextesEntiers() {
    auto f = Ouvrir({u"2"_s, u"5"_s});
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u" | "_s)));
    f->OngletChoixTypeLG->setCurrentIndex(1);
    f->OptionQuelleAnnee[2]->click();
    CliquerCle(f->TreeViewSeriesS, u"PDE.DON+PDE-12"_s);
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u" | "_s)));
    // The year options, whose captions nothing else measures.
    for (const QRadioButton* option : f->OptionQuelleAnnee)
        QVERIFY2(option->sizeHint().width() <= option->width(), qPrintable(option->text()));
    auto vide = Ouvrir({});
    QVERIFY2(TextesCoupes(vide.get()).isEmpty(), qPrintable(TextesCoupes(vide.get()).join(u" | "_s)));
}

QTEST_MAIN(TermeFormuleTest)
#include "TermeFormuleTest.moc"
