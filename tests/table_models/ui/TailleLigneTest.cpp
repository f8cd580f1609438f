// The row height and cell spacing dialog: what a row's sizes show, what validation stores,
// sizes off the lists kept, the "-" and "+" buttons at the ends, and cancelling.

#include "foundation/Fondation.h"
#include "shell/Demarrage.h"
#include "support/Accessibles.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"
#include "table_models/EditionTableaux.h"
#include "table_models/ui/FrmTailleTab.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What a list shows: its entry, or the size shown in its place.
QString Affiche(const QComboBox* liste) {
    // An index of -1 means that no entry is selected, which is how the dialog shows a size missing
    // from its list: for a height of 285 the combo box stays at -1 and the placeholder reads
    // "285". Reading currentText() alone would give an empty string there.
    return liste->currentIndex() >= 0 ? liste->currentText() : liste->placeholderText();
}

// The two captions are also the stems of the button names: the suffixes " : valeur précédente" and
// " : valeur suivante" are added to them below, so a caption changed in the dialog has to change
// here too.
const QString NomHauteur = u"Hauteur des cellules"_s;
const QString NomEspacement = u"Espace entre le texte et les bordures"_s;
QComboBox* Hauteur(QWidget* f) {
    return Controle<QComboBox>(f, NomHauteur);
}
QComboBox* Espacement(QWidget* f) {
    return Controle<QComboBox>(f, NomEspacement);
}
QPushButton* HauteurMoins(QWidget* f) {
    return Controle<QPushButton>(f, NomHauteur + u" : valeur précédente"_s);
}
QPushButton* HauteurPlus(QWidget* f) {
    return Controle<QPushButton>(f, NomHauteur + u" : valeur suivante"_s);
}
QPushButton* EspacementMoins(QWidget* f) {
    return Controle<QPushButton>(f, NomEspacement + u" : valeur précédente"_s);
}
QPushButton* EspacementPlus(QWidget* f) {
    return Controle<QPushButton>(f, NomEspacement + u" : valeur suivante"_s);
}

} // namespace

class TailleLigneTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void OuvrirEtValiderSansChanger_data();
    void OuvrirEtValiderSansChanger();
    void BoutonsAuxExtremites();
    void EntreeChoisieRemplaceLaTailleHorsListe();
    void AnnulerGardeLaLigne();
    void TextesEntiers();

private:
    // Index 1 and row 2 match the {&modeles, 1, 2} handed to the dialog in the tests, so what is
    // set here is the row that the dialog reads and writes.
    modeles_tableaux::LigneTableau& Ligne() { return modeles.ModelesTableaux[1].LigneModifiable(2); }

    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    modeles_tableaux::EtatModelesTableaux modeles;
};

// Runs before each test and each data row. The test object lives through the whole run, so the
// models are emptied first, or a size stored by one case would be the starting point of the next.
void TailleLigneTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    programme::InitialiserDossiers(installation->DossierProgramme());
    modeles = {};
    modeles.ModelesTableaux.resize(2);
    modeles.ModelesTableaux[1].NbLignes = 3;
    modeles.ModelesTableaux[1].PrevoirLignes(3);
}

void TailleLigneTest::cleanup() {
    installation.reset();
}

void TailleLigneTest::OuvrirEtValiderSansChanger_data() {
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("espacement");
    QTest::addColumn<QString>("hauteurAffichee");
    QTest::addColumn<QString>("espacementAffiche");
    QTest::addColumn<int>("hauteurGardee");
    QTest::addColumn<int>("espacementGarde");
    // Validation is not neutral here: a spacing of 0 is shown as 100 and stored as 100, while a
    // height of 0 is shown as "AUTO" and stays 0.
    QTest::newRow("automatique") << 0 << 0 << u"AUTO"_s << u"100"_s << 0 << 100;
    QTest::newRow("ligne nouvelle") << 280 << 120 << u"280"_s << u"120"_s << 280 << 120;
    // The two fields treat small sizes differently. A height of 50 is raised to 100 on screen and
    // in the row; a spacing of 15 is shown as 20, yet the row keeps 15 as long as no entry is
    // chosen.
    QTest::newRow("petites tailles") << 50 << 15 << u"100"_s << u"20"_s << 100 << 15;
    QTest::newRow("hors des listes") << 285 << 50 << u"285"_s << u"50"_s << 285 << 50;
    QTest::newRow("au-delà des listes") << 1500 << 1200 << u"1500"_s << u"1200"_s << 1500 << 1200;
}

void TailleLigneTest::OuvrirEtValiderSansChanger() {
    QFETCH(int, hauteur);
    QFETCH(int, espacement);
    Ligne().HauteurLigne = static_cast<std::int16_t>(hauteur);
    Ligne().EspacementCellules = static_cast<std::int16_t>(espacement);
    modeles_tableaux_ui::FrmTailleTab f(messages, {&modeles, 1, 2});
    // Heights have one entry more than spacings, "AUTO". The rest fits sizes from 100 to 1000 in
    // steps of 10: (1000 - 100) / 10 + 1 = 91.
    QCOMPARE(Hauteur(&f)->count(), 92);
    QCOMPARE(Espacement(&f)->count(), 91);
    QTEST(Affiche(Hauteur(&f)), "hauteurAffichee");
    QTEST(Affiche(Espacement(&f)), "espacementAffiche");
    f.Valider();
    QTEST(int(Ligne().HauteurLigne), "hauteurGardee");
    QTEST(int(Ligne().EspacementCellules), "espacementGarde");
    // The other rows are untouched.
    QCOMPARE(int(modeles.ModelesTableaux[1].Ligne(1).HauteurLigne), 0);
}

// Each list is pushed past one of its ends, where the click must leave the selection alone instead
// of wrapping round or clearing it.
void TailleLigneTest::BoutonsAuxExtremites() {
    Ligne().HauteurLigne = 0;
    Ligne().EspacementCellules = 1000;
    modeles_tableaux_ui::FrmTailleTab f(messages, {&modeles, 1, 2});
    HauteurMoins(&f)->click();
    QCOMPARE(Hauteur(&f)->currentText(), u"AUTO"_s);
    EspacementPlus(&f)->click();
    QCOMPARE(Espacement(&f)->currentText(), u"1000"_s);
    HauteurPlus(&f)->click();
    QCOMPARE(Hauteur(&f)->currentText(), u"100"_s);
    Espacement(&f)->setCurrentIndex(0);
    EspacementMoins(&f)->click();
    QCOMPARE(Espacement(&f)->currentText(), u"100"_s);
    // The height goes from "AUTO" to 100 earlier in the test, then to 110 here; the spacing leaves
    // its first entry, 100, for 110. Both rows of checks below therefore expect 110.
    EspacementPlus(&f)->click();
    HauteurPlus(&f)->click();
    f.Valider();
    QCOMPARE(int(Ligne().HauteurLigne), 110);
    QCOMPARE(int(Ligne().EspacementCellules), 110);
}

void TailleLigneTest::EntreeChoisieRemplaceLaTailleHorsListe() {
    Ligne().HauteurLigne = 285;
    Ligne().EspacementCellules = 15;
    modeles_tableaux_ui::FrmTailleTab f(messages, {&modeles, 1, 2});
    // "-" with no entry selected does nothing, "+" selects the first entry.
    HauteurMoins(&f)->click();
    QCOMPARE(Affiche(Hauteur(&f)), u"285"_s);
    HauteurPlus(&f)->click();
    QCOMPARE(Affiche(Hauteur(&f)), u"AUTO"_s);
    // findText() gives -1 when the text is missing, which would leave no entry selected; the final
    // check on 300 would then catch it.
    Espacement(&f)->setCurrentIndex(Espacement(&f)->findText(u"300"_s));
    f.Valider();
    QCOMPARE(int(Ligne().HauteurLigne), 0);
    QCOMPARE(int(Ligne().EspacementCellules), 300);
}

void TailleLigneTest::AnnulerGardeLaLigne() {
    Ligne().HauteurLigne = 280;
    Ligne().EspacementCellules = 120;
    modeles_tableaux_ui::FrmTailleTab f(messages, {&modeles, 1, 2});
    // Shown first, because a dialog that was never shown would pass the isVisible() check below
    // without Annuler() doing anything.
    f.show();
    // Both selections are moved off the stored sizes, so the unchanged 280 and 120 prove that the
    // buttons write nothing to the row themselves.
    HauteurPlus(&f)->click();
    EspacementMoins(&f)->click();
    f.Annuler();
    QVERIFY(!f.isVisible());
    QCOMPARE(int(Ligne().HauteurLigne), 280);
    QCOMPARE(int(Ligne().EspacementCellules), 120);
}

void TailleLigneTest::TextesEntiers() {
    modeles_tableaux_ui::FrmTailleTab f(messages, {&modeles, 1, 2});
    f.show();
    QVERIFY2(TextesCoupes(&f).isEmpty(), qPrintable(TextesCoupes(&f).join(u" | ")));
    QTest::mouseClick(Controle<QLabel>(&f, u"Aide"_s), Qt::LeftButton);
    // messages is not emptied in init(), so a count of 1 also requires that no earlier test left a
    // bubble in it.
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].style, fondation::Messages::Style::Aide);
}

QTEST_MAIN(TailleLigneTest)
#include "TailleLigneTest.moc"
