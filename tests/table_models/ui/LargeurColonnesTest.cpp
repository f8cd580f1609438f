// The column width dialog: label widths column by column, the total value width, positions
// rounded half to even, widths off the list kept, the "-" and "+" buttons, and cancelling.

#include "foundation/Fondation.h"
#include "shell/Demarrage.h"
#include "support/Accessibles.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"
#include "table_models/ui/FrmLargeurTab.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A list with no current entry (index -1) shows its placeholder, and its current text is empty; a
// width that has no entry can only be read back this way.
QString Affiche(const QComboBox* liste) {
    return liste->currentIndex() >= 0 ? liste->currentText() : liste->placeholderText();
}

// A choice made by the user in a list.
void Choisir(QComboBox* liste, const QString& texte) {
    // A text missing from the list fails here, before setCurrentIndex(-1) could clear the
    // selection.
    const int index = liste->findText(texte);
    QVERIFY2(index >= 0, qPrintable(texte));
    liste->setCurrentIndex(index);
    // Qt emits activated for a user's action only, not for setCurrentIndex, so a slot bound to
    // that signal would miss the choice without this line.
    emit liste->activated(index);
}

QComboBox* Colonne(QWidget* f) {
    return Controle<QComboBox>(f, u"Colonne de libellé"_s);
}
QComboBox* ListeLargeurs(QWidget* f) {
    return Controle<QComboBox>(f, u"Largeur"_s);
}
QPushButton* Plus(QWidget* f) {
    return Controle<QPushButton>(f, u"Largeur suivante"_s);
}
QPushButton* Moins(QWidget* f) {
    return Controle<QPushButton>(f, u"Largeur précédente"_s);
}
// The sentence that tells which width is chosen.
QLabel* Phrase(QWidget* f) {
    for (QLabel* libelle : f->findChildren<QLabel*>())
        if (libelle->text().startsWith(u"Définir la largeur"_s)) return libelle;
    // Callers dereference the result at once, so a missing sentence throws instead of returning
    // null.
    throw std::runtime_error("aucune phrase « Définir la largeur »");
}

} // namespace

// The width tests follow one path: seed the widths of model 1, open the dialog on it, drive its
// controls, then validate or cancel and compare what the model holds. TextesEntiers looks at the
// layout only.
class LargeurColonnesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void PlusieursColonnesDeLibelle();
    void UneColonneDeLibelle_data();
    void UneColonneDeLibelle();
    void ColonnesDeValeurs();
    void BoutonsAuxExtremites();
    void AnnulerGardeLesLargeurs();
    void TextesEntiers();

private:
    // Index 1 is also the table number handed to each dialog; init() sizes the vector to 2 so that
    // it exists.
    modeles_tableaux::ModeleTableau& Modele() { return modeles.ModelesTableaux[1]; }
    // Fills the widths from index 1 on, leaving index 0 alone: {1000, 0, 2500} lands in 1, 2 and
    // 3. Widths beyond the list keep their value.
    void Largeurs(std::initializer_list<int> largeurs) {
        int c = 1;
        for (int l : largeurs)
            Modele().LargeurLibelles[static_cast<std::size_t>(c++)] = static_cast<std::int16_t>(l);
    }
    QList<int> LargeursGardees(int n) {
        QList<int> l;
        for (int c = 1; c <= n; ++c)
            l << Modele().LargeurLibelles[static_cast<std::size_t>(c)];
        return l;
    }

    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    // Dialogs receive the address of this state, so a validated width can be read here directly.
    modeles_tableaux::EtatModelesTableaux modeles;
};

// Qt Test runs this before each test and each data row; emptying the state first keeps the widths
// of one run out of the next.
void LargeurColonnesTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    programme::InitialiserDossiers(installation->DossierProgramme());
    modeles = {};
    modeles.ModelesTableaux.resize(2);
}

void LargeurColonnesTest::cleanup() {
    installation.reset();
}

void LargeurColonnesTest::PlusieursColonnesDeLibelle() {
    // The dialog is opened on four columns, so the fifth width, 700, lies outside its reach and
    // must come back unchanged.
    Largeurs({1000, 0, 2500, 9000, 700});
    modeles_tableaux_ui::FrmLargeurTab f(messages,
                                         {&modeles, 1, modeles_tableaux::GenreLargeur::Libelles, 4});
    QVERIFY(!Colonne(&f)->isHidden());
    QCOMPARE(Colonne(&f)->count(), 4);
    QCOMPARE(Colonne(&f)->itemText(0), u"1ère"_s);
    QCOMPARE(Colonne(&f)->itemText(3), u"4ème"_s);
    QVERIFY(Phrase(&f)->text().startsWith(u"Définir la largeur de la  "_s));
    // One entry per hundred from 100 to 8000, hence 80.
    QCOMPARE(ListeLargeurs(&f)->count(), 80);
    QCOMPARE(Affiche(ListeLargeurs(&f)), u"1000"_s);
    Choisir(Colonne(&f), u"2ème"_s);
    // A stored 0 means the width was never set; it is offered as 100.
    QCOMPARE(Affiche(ListeLargeurs(&f)), u"100"_s);
    // Changed, then left for other columns: the choice must survive the switches and reach the
    // model only with the validation below.
    Choisir(ListeLargeurs(&f), u"300"_s);
    Choisir(Colonne(&f), u"3ème"_s);
    QCOMPARE(Affiche(ListeLargeurs(&f)), u"2500"_s);
    // A width past the list is shown as it is and kept.
    Choisir(Colonne(&f), u"4ème"_s);
    QCOMPARE(ListeLargeurs(&f)->currentIndex(), -1);
    QCOMPARE(Affiche(ListeLargeurs(&f)), u"9000"_s);
    Choisir(Colonne(&f), u"2ème"_s);
    QCOMPARE(Affiche(ListeLargeurs(&f)), u"300"_s);
    f.Valider();
    QCOMPARE(LargeursGardees(5), (QList<int>{1000, 300, 2500, 9000, 700}));
}

// The position in the list is width / 100 - 1, rounded half to even. 250 gives 1.5, so position 2,
// which is 300; 150 gives 0.5, so position 0, which is 100. 8500 gives 84, past the last position
// 79, and 40 gives -0.6, rounded to -1: both have no entry and stay as they are. 0 is the
// exception, replaced by 100.
void LargeurColonnesTest::UneColonneDeLibelle_data() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<QString>("affichee");
    QTest::addColumn<int>("gardee");
    QTest::newRow("jamais définie") << 0 << u"100"_s << 100;
    QTest::newRow("2,5 - 1 arrondi à 2") << 250 << u"300"_s << 300;
    QTest::newRow("1,5 - 1 arrondi à 0") << 150 << u"100"_s << 100;
    QTest::newRow("au-delà de la liste") << 8500 << u"8500"_s << 8500;
    QTest::newRow("en deçà de la liste") << 40 << u"40"_s << 40;
}

void LargeurColonnesTest::UneColonneDeLibelle() {
    QFETCH(int, largeur);
    Largeurs({largeur, 4000});
    modeles_tableaux_ui::FrmLargeurTab f(messages,
                                         {&modeles, 1, modeles_tableaux::GenreLargeur::Libelles, 1});
    QVERIFY(Colonne(&f)->isHidden());
    QCOMPARE(Phrase(&f)->text(), u"Définir la largeur de la colonne de libellé :"_s);
    QTEST(Affiche(ListeLargeurs(&f)), "affichee");
    f.Valider();
    QTEST(int(Modele().LargeurLibelles[1]), "gardee");
    // Only one column was opened, so the second width must not move.
    QCOMPARE(int(Modele().LargeurLibelles[2]), 4000);
}

void LargeurColonnesTest::ColonnesDeValeurs() {
    Modele().LargeurValeurs = 7200;
    {
        // The scope destroys the first dialog before another is opened on the same model.
        modeles_tableaux_ui::FrmLargeurTab f(messages,
                                             {&modeles, 1, modeles_tableaux::GenreLargeur::Valeurs, 3});
        QVERIFY(Colonne(&f)->isHidden());
        QCOMPARE(Phrase(&f)->text(), u"Définir la largeur totale des colonnes de valeurs :"_s);
        // The total starts at 1000 and goes up by 100, so 91 entries end at 10000.
        QCOMPARE(ListeLargeurs(&f)->count(), 91);
        QCOMPARE(ListeLargeurs(&f)->itemText(0), u"1000"_s);
        QCOMPARE(Affiche(ListeLargeurs(&f)), u"7200"_s);
        Plus(&f)->click();
        f.Valider();
    }
    QCOMPARE(int(Modele().LargeurValeurs), 7300);
    // A width of 0 has no entry: shown and kept as it is.
    Modele().LargeurValeurs = 0;
    modeles_tableaux_ui::FrmLargeurTab f(messages, {&modeles, 1, modeles_tableaux::GenreLargeur::Valeurs, 3});
    QCOMPARE(Affiche(ListeLargeurs(&f)), u"0"_s);
    f.Valider();
    QCOMPARE(int(Modele().LargeurValeurs), 0);
}

void LargeurColonnesTest::BoutonsAuxExtremites() {
    Largeurs({100});
    modeles_tableaux_ui::FrmLargeurTab f(messages,
                                         {&modeles, 1, modeles_tableaux::GenreLargeur::Libelles, 1});
    // Already on the first entry: the click must neither wrap round nor clear the choice.
    Moins(&f)->click();
    QCOMPARE(ListeLargeurs(&f)->currentText(), u"100"_s);
    Choisir(ListeLargeurs(&f), u"8000"_s);
    Plus(&f)->click();
    QCOMPARE(ListeLargeurs(&f)->currentText(), u"8000"_s);
    // One step down from 8000 gives 7900, which also shows that the "+" refused at the end left
    // the position in place.
    Moins(&f)->click();
    f.Valider();
    QCOMPARE(int(Modele().LargeurLibelles[1]), 7900);
}

void LargeurColonnesTest::AnnulerGardeLesLargeurs() {
    Largeurs({1000, 0, 2500});
    modeles_tableaux_ui::FrmLargeurTab f(messages,
                                         {&modeles, 1, modeles_tableaux::GenreLargeur::Libelles, 3});
    // Shown first, otherwise the check that cancelling hides the window would pass by itself.
    f.show();
    Choisir(ListeLargeurs(&f), u"500"_s);
    Choisir(Colonne(&f), u"2ème"_s);
    // From the 100 offered for a stored 0, this moves to 200; a pending change in each of the
    // three columns must be dropped.
    Plus(&f)->click();
    Choisir(Colonne(&f), u"3ème"_s);
    Moins(&f)->click();
    f.Annuler();
    QVERIFY(!f.isVisible());
    QCOMPARE(LargeursGardees(3), (QList<int>{1000, 0, 2500}));
}

void LargeurColonnesTest::TextesEntiers() {
    Largeurs({1000, 1000});
    modeles_tableaux_ui::FrmLargeurTab plusieurs(messages,
                                                 {&modeles, 1, modeles_tableaux::GenreLargeur::Libelles, 9});
    plusieurs.show();
    QVERIFY2(TextesCoupes(&plusieurs).isEmpty(), qPrintable(TextesCoupes(&plusieurs).join(u" | ")));
    // The column list lies over the sentence's blanks, clear of its words.
    const QRect liste = Colonne(&plusieurs)->geometry();
    // Measured in the sentence's own font, so that the text widths below match what is drawn.
    const QFontMetrics mesure = Phrase(&plusieurs)->fontMetrics();
    QVERIFY(liste.left() >=
            Phrase(&plusieurs)->x() + mesure.horizontalAdvance(u"Définir la largeur de la"_s));
    const QString texte = Phrase(&plusieurs)->text();
    // Everything before "colonne", blanks included, gives the right limit of the gap the list must
    // fit in.
    const int finBlancs = texte.indexOf(u"colonne"_s);
    QVERIFY(liste.right() < Phrase(&plusieurs)->x() + mesure.horizontalAdvance(texte.left(finBlancs)));
    modeles_tableaux_ui::FrmLargeurTab valeurs(messages,
                                               {&modeles, 1, modeles_tableaux::GenreLargeur::Valeurs, 1});
    valeurs.show();
    QVERIFY2(TextesCoupes(&valeurs).isEmpty(), qPrintable(TextesCoupes(&valeurs).join(u" | ")));
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here for the program to link.
QTEST_MAIN(LargeurColonnesTest)
#include "LargeurColonnesTest.moc"
