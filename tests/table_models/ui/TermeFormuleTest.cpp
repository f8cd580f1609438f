// The formula term dialog: the row terms of the earlier rows, the series terms and their years,
// the tree's root and catalogues, the term appended as it is, and its opening from the cell text
// dialog of a total row.

#include "DialogueTexte.h"
#include "foundation/ArbreCles.h"
#include "foundation/ui/ArbreClesQt.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/ArbresDeTest.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/Modales.h"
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
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Two catalogues, one with a group; a series code with a variant after a colon.
fondation::ArbreCles Maitre() {
    // Tree keys are turned into terms by the dialog: "PDE.DON+PDE-12" gives LG(PDE-12), and
    // "ABC.DON+ABC-4:2" gives LG(ABC-4), without its variant. Keys in ".CFG" are catalogues or
    // groups and give no term. The order of the calls matters, since a node is hung from a parent
    // that is already there.
    fondation::ArbreCles a;
    a.Vider(u"Racine"_s, u"Séries proposées"_s, u"RepWinKalvo"_s);
    a.Ajouter(u"Racine"_s, u"PDE.CFG"_s, u"Plan de développement"_s, u"PDE"_s);
    a.Ajouter(u"PDE.CFG"_s, u"PDE-Investissements.CFG"_s, u"Investissements"_s, u"PDE"_s);
    a.Ajouter(u"PDE-Investissements.CFG"_s, u"PDE.DON+PDE-12"_s, u"Montant investi"_s, u"puce"_s);
    a.Ajouter(u"Racine"_s, u"ABC.CFG"_s, u"Autre"_s, u"ABC"_s);
    a.Ajouter(u"ABC.CFG"_s, u"ABC.DON+ABC-4:2"_s, u"Variante"_s, u"puce"_s);
    return a;
}

// The dialog's controls, as an assistive tool names them.
// The dialog's one tab strip, which an assistive tool names by its current tab.
QTabBar* Onglets(QWidget* f) {
    const QList<QTabBar*> onglets = f->findChildren<QTabBar*>();
    // Throwing stops the test at once if the dialog gains or loses a strip, rather than letting it
    // go on with the wrong one or with a null pointer.
    if (onglets.size() != 1) throw std::runtime_error("une barre d'onglets attendue");
    return onglets.front();
}
QComboBox* Lignes(QWidget* f) {
    return Controle<QComboBox>(f, u"Ligne numéro"_s);
}
QTreeWidget* Arbre(QWidget* f) {
    return Controle<QTreeWidget>(f, u"Séries de données"_s);
}
QComboBox* AnneeEtude(QWidget* f) {
    return Controle<QComboBox>(f, u"Année d'étude"_s);
}
// Year option 0 (the column's), 1 (the year before) or 2 (a study year).
QRadioButton* Annee(QWidget* f, int i) {
    // The index is not checked, so i must stay within 0 to 2. The captions, spacing inside the
    // brackets included, must match the dialog's own to the letter.
    static const QString noms[] = {u"Valeur de l'année en cours ( par défaut )"_s,
                                   u"Valeur de l'année précédent l'année en cours"_s,
                                   u"Valeur de l'année ( pour toutes les colonnes )"_s};
    return Controle<QRadioButton>(f, noms[i]);
}
// The text shown right after a caption.
QLabel* Suivant(QLabel* libelle) {
    // Relies on the order of the parent's children, which is normally the order of creation: the
    // value label has to come directly after its caption under the same parent. Past the last
    // child value() gives null, and the cast also gives null if the neighbour is not a QLabel.
    const QObjectList& voisins = libelle->parentWidget()->children();
    return qobject_cast<QLabel*>(voisins.value(voisins.indexOf(libelle) + 1));
}
// "Insertion du code :" of the row tab (0) or of the series tab (1), and the term it shows.
QLabel* AvantCode(QWidget* f, int onglet) {
    return Controle<QLabel>(f, u"Insertion du code :"_s, onglet);
}
QLabel* Code(QWidget* f, int onglet) {
    return Suivant(AvantCode(f, onglet));
}
QLabel* LibelleLigne(QWidget* f) {
    return Suivant(Controle<QLabel>(f, u"Libellé de la ligne sélectionnée :"_s));
}
QLabel* AucuneLigne(QWidget* f) {
    // Found by the start of its text and whether visible or not, since one test checks that this
    // label is hidden when rows are available.
    for (QLabel* libelle : f->findChildren<QLabel*>())
        if (libelle->text().startsWith(u"Aucune ligne du tableau"_s)) return libelle;
    throw std::runtime_error("aucun libellé « Aucune ligne du tableau »");
}

QString LibelleDeLigne(int n) {
    // Row 5 has a label of its own, so that moving from row 2 to row 5 visibly changes the label
    // shown by the dialog.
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
    void OngletsAuClavier();

private:
    // Opens the dialog on the given row numbers, with a callback that plays the part of the
    // formula field: the term is glued to the end of formule, with no operator added. The dialog
    // receives the address of maitre, so that tree must outlive it, and it is shown because many
    // checks rest on isVisible(). The caller owns the result and has to keep it in a variable for
    // the length of the test.
    std::unique_ptr<modeles_tableaux_ui::FrmTotaliser> Ouvrir(const QStringList& lignes) {
        auto f = std::make_unique<modeles_tableaux_ui::FrmTotaliser>(messages);
        f->Preparer({lignes, LibelleDeLigne, &maitre,
                     [this](const QString& terme) { formule.setText(formule.text() + terme); }});
        f->show();
        return f;
    }

    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    fondation::ArbreCles maitre;
    // A widget needs the application object to exist first. It does, as QTEST_MAIN creates the
    // application before the test object.
    QLineEdit formule;
};

// Restores the state that tests change: the recorded messages, the tree, to which TextesEntiers
// adds a series, and the formula. Without this the result of a test would depend on those run
// before it.
void TermeFormuleTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    programme::InitialiserDossiers(installation->DossierProgramme());
    messages = {};
    maitre = Maitre();
    formule.clear();
}

void TermeFormuleTest::cleanup() {
    installation.reset();
}

// The first row is selected on opening, so a term is ready without any click: row 2 gives "LG2",
// and choosing the second entry gives "LG5". Page visibility is read on the parent widget of a
// control, which is the page that holds it.
void TermeFormuleTest::LignesDuTableau() {
    const auto garde = Ouvrir({u"2"_s, u"5"_s});
    modeles_tableaux_ui::FrmTotaliser* f = garde.get();
    QCOMPARE(Onglets(f)->currentIndex(), 0);
    QVERIFY(Lignes(f)->parentWidget()->isVisible());
    QVERIFY(!Arbre(f)->parentWidget()->isVisible());
    QCOMPARE(Lignes(f)->currentText(), u"2"_s);
    QCOMPARE(Code(f, 0)->text(), u"LG2"_s);
    QCOMPARE(LibelleLigne(f)->text(), u"Produit brut"_s);
    QVERIFY(Code(f, 0)->isVisible());
    QVERIFY(Controle<habillage_ui::comSkin>(f, u"Insérer"_s)->isVisible());
    QVERIFY(!AucuneLigne(f)->isVisible());
    Lignes(f)->setCurrentIndex(1);
    QCOMPARE(Code(f, 0)->text(), u"LG5"_s);
    QCOMPARE(LibelleLigne(f)->text(), u"Charges de structure"_s);
    // The starting year option and study year are checked here as well, although they serve the
    // series tab, which is not opened in this test.
    QVERIFY(Annee(f, 0)->isChecked());
    QCOMPARE(AnneeEtude(f)->currentText(), u"1"_s);
}

void TermeFormuleTest::AucuneLignePossible() {
    const auto garde = Ouvrir({});
    modeles_tableaux_ui::FrmTotaliser* f = garde.get();
    QVERIFY(AucuneLigne(f)->isVisible());
    QVERIFY(!Code(f, 0)->isVisible());
    QVERIFY(!Controle<habillage_ui::comSkin>(f, u"Insérer"_s)->isVisible());
    // The button and the image of the same name are separate widgets, so hiding one would not hide
    // the other.
    QVERIFY(!ImageNommee(f, u"Insérer"_s)->isVisible());
    // Nothing to insert: the insertion does nothing.
    f->Inserer();
    QVERIFY(f->isVisible());
    QCOMPARE(formule.text(), QString());
    // The series tab still offers its terms.
    Onglets(f)->setCurrentIndex(1);
    // Changing tabs is not enough to bring the button back: no series has been chosen yet, so
    // there is still no term.
    QVERIFY(!Controle<habillage_ui::comSkin>(f, u"Insérer"_s)->isVisible());
    CliquerCle(Arbre(f), u"PDE.DON+PDE-12"_s);
    QVERIFY(Controle<habillage_ui::comSkin>(f, u"Insérer"_s)->isVisible());
    f->Inserer();
    QCOMPARE(formule.text(), u"LG(PDE-12)"_s);
    // Inserer() does nothing without a term and leaves the dialog open; with one it passes the
    // term on, then closes the dialog as accepted.
    QCOMPARE(f->result(), int(QDialog::Accepted));
}

// Follows the year suffix of a series term. The column's own year adds nothing, LG(PDE-12); the
// year before adds "!A-1"; a fixed study year adds its number, as in "!A3".
void TermeFormuleTest::SeriesEtAnnees() {
    const auto garde = Ouvrir({u"1"_s});
    modeles_tableaux_ui::FrmTotaliser* f = garde.get();
    Onglets(f)->setCurrentIndex(1);
    QVERIFY(Arbre(f)->parentWidget()->isVisible());
    QVERIFY(!Lignes(f)->parentWidget()->isVisible());
    CliquerCle(Arbre(f), u"PDE.DON+PDE-12"_s);
    QCOMPARE(Code(f, 1)->text(), u"LG(PDE-12)"_s);
    QVERIFY(AvantCode(f, 1)->isVisible());
    Annee(f, 1)->click();
    QCOMPARE(Code(f, 1)->text(), u"LG(PDE-12!A-1)"_s);
    // A year chosen in the list takes the fixed-year option.
    AnneeEtude(f)->setCurrentIndex(3);
    // Qt emits activated() when the user picks an entry, not when setCurrentIndex() is called from
    // code. The test therefore sends it by hand, or the dialog would not see a choice and option 2
    // would stay unchecked.
    emit AnneeEtude(f)->activated(3);
    QVERIFY(Annee(f, 2)->isChecked());
    QCOMPARE(Code(f, 1)->text(), u"LG(PDE-12!A3)"_s);
    CliquerCle(Arbre(f), u"ABC.DON+ABC-4:2"_s);
    // The year option outlives a change of series: "!A3" is carried over to the new code, whose
    // ":2" is dropped.
    QCOMPARE(Code(f, 1)->text(), u"LG(ABC-4!A3)"_s);
    Annee(f, 0)->click();
    QCOMPARE(Code(f, 1)->text(), u"LG(ABC-4)"_s);
}

void TermeFormuleTest::RacineEtCatalogues() {
    const auto garde = Ouvrir({u"1"_s});
    modeles_tableaux_ui::FrmTotaliser* f = garde.get();
    Onglets(f)->setCurrentIndex(1);
    CliquerCle(Arbre(f), u"PDE.DON+PDE-12"_s);
    QVERIFY(Controle<habillage_ui::comSkin>(f, u"Insérer"_s)->isVisible());
    // The root gives way to the second node, a catalogue: no term.
    CliquerCle(Arbre(f), u"Racine"_s);
    // CleDElement() reads the key of the item that is current after the click, which shows that
    // the selection itself has moved and not just the term.
    QCOMPARE(fondation_ui::CleDElement(Arbre(f)->currentItem()), u"PDE.CFG"_s);
    QCOMPARE(Code(f, 1)->text(), QString());
    QVERIFY(!Controle<habillage_ui::comSkin>(f, u"Insérer"_s)->isVisible());
    QVERIFY(!AvantCode(f, 1)->isVisible());
    CliquerCle(Arbre(f), u"ABC.DON+ABC-4:2"_s);
    QVERIFY(Controle<habillage_ui::comSkin>(f, u"Insérer"_s)->isVisible());
    // A group inside a catalogue behaves as the catalogue does. A series is chosen just before, so
    // that the button has something to lose.
    CliquerCle(Arbre(f), u"PDE-Investissements.CFG"_s);
    QVERIFY(!Controle<habillage_ui::comSkin>(f, u"Insérer"_s)->isVisible());
    // A double click on the root does the same.
    Arbre(f)->setCurrentItem(fondation_ui::ElementDeCle(*Arbre(f), u"Racine"_s));
    // The signal is emitted directly, in place of a simulated double click at some position in the
    // tree.
    emit Arbre(f)->itemDoubleClicked(Arbre(f)->currentItem(), 0);
    QCOMPARE(fondation_ui::CleDElement(Arbre(f)->currentItem()), u"PDE.CFG"_s);
}

// The "onglet" column is a scenario, not just a tab number: 0 stays on the rows, 1 builds a series
// term, and 2 builds one and then goes back to the rows.
void TermeFormuleTest::TermeAjouteTelQuel_data() {
    QTest::addColumn<QString>("avant");
    QTest::addColumn<int>("onglet");
    QTest::addColumn<QString>("apres");
    QTest::newRow("après un opérateur") << u"LG1+"_s << 0 << u"LG1+LG2"_s;
    // The term is appended even where the result is not a valid formula: "LG1" becomes "LG1LG2".
    // The dialog neither adds an operator nor refuses.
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
    const auto garde = Ouvrir({u"2"_s, u"5"_s});
    modeles_tableaux_ui::FrmTotaliser* f = garde.get();
    if (onglet >= 1) {
        Onglets(f)->setCurrentIndex(1);
        // The year is chosen before any series, so the option must be remembered and applied when
        // the node is clicked: hence LG(PDE-12!A-1).
        Annee(f, 1)->click();
        CliquerCle(Arbre(f), u"PDE.DON+PDE-12"_s);
        if (onglet == 2) Onglets(f)->setCurrentIndex(0);
    }
    // The tab that is current at this moment decides which term goes in. In scenario 2 the series
    // term is still built, but "(" becomes "(LG2".
    f->Inserer();
    QCOMPARE(formule.text(), apres);
    QVERIFY(!f->isVisible());
}

void TermeFormuleTest::AnnulerNeChangeRien() {
    formule.setText(u"LG1+"_s);
    const auto garde = Ouvrir({u"1"_s});
    modeles_tableaux_ui::FrmTotaliser* f = garde.get();
    // A plain close() is refused and the dialog stays on screen; Annuler() is the way out that
    // leaves the formula alone.
    f->close();
    QVERIFY(f->isVisible());
    f->Annuler();
    QVERIFY(!f->isVisible());
    QCOMPARE(formule.text(), u"LG1+"_s);
}

// Goes through the whole chain: the text dialog of a total row opens the term dialog from its
// button, the chosen term comes back into the formula field, and validation writes it to row 3 of
// the model.
void TermeFormuleTest::OuvertureDepuisLaLigneDeTotal() {
    // The registry is given a way to build the term dialog with the test's own messages, which has
    // to be done before the button asks for it.
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmTotaliser>(
        [this] { return new modeles_tableaux_ui::FrmTotaliser(messages); });
    // This editing state is reached through a function and shared by the whole program, so it is
    // reset before the current row is set further down.
    modeles_tableaux::EditionTableaux() = modeles_tableaux::EtatEditionTableaux{};
    modeles_tableaux::ModeleTableau modele;
    // Row 1 is a series with a label, row 2 a header and row 3 the total being edited. The label
    // "Investissements" is the one expected back from the term dialog for row 1.
    modele.LigneModifiable(1).Valeur.Texte = u"serie:PDE.DON+PDE-12:0:0"_s;
    modele.LigneModifiable(1).Libelles[1].Texte = u"Investissements"_s;
    modele.LigneModifiable(2).Valeur.Texte = u"entete:1:a&b"_s;
    modele.LigneModifiable(3).Valeur.Texte = u"totalC:LG1*2:0:2"_s;
    modeles_tableaux_ui::OuvertureTexte ouverture;
    ouverture.contexte.modele = &modele;
    ouverture.valeur = true;
    ouverture.typeLigne = modeles_tableaux::LigneCalcul;
    ouverture.maitre = &maitre;
    modeles_tableaux::EditionTableaux().LigneCourante = 3;
    modeles_tableaux_ui::FrmTexte texte(messages, questions);
    texte.Preparer(ouverture);
    texte.show();
    dialogue_texte::ChoisirOngletTotal(&texte, 1);
    QLineEdit* formuleTotal = Controle<QLineEdit>(&texte, u"Formule de total"_s);
    QCOMPARE(formuleTotal->text(), u"LG1*2"_s);
    // The formula is left ending in "+", so that the appended term gives a well-formed sum.
    formuleTotal->setText(u"LG1*2+"_s);
    bool vu = false;
    // Looked at and chosen in once; a check that fails still lets it close.
    PiloterModale([&](QWidget* modale) {
        modeles_tableaux_ui::FrmTotaliser* f =
            habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmTotaliser>();
        // The driver may meet another modal window, or run before the term dialog is registered;
        // in both cases it leaves without touching anything.
        if (!f || f != modale) return;
        // The exchange lets the checks run on the first pass alone. They sit in a lambda called on
        // the spot because a failing QCOMPARE returns from the function it is in: here it leaves
        // just the lambda, and Inserer() below still closes the modal dialog instead of leaving
        // the test stuck in it.
        if (!std::exchange(vu, true))
            [&] {
                QCOMPARE(Lignes(f)->count(),
                         dialogue_texte::Liste(&texte, u"Première ligne du total"_s)->count());
                QCOMPARE(Lignes(f)->currentText(), u"1"_s);
                QCOMPARE(LibelleLigne(f)->text(), u"Investissements"_s);
                Onglets(f)->setCurrentIndex(1);
                CliquerCle(Arbre(f), u"PDE.DON+PDE-12"_s);
                AnneeEtude(f)->setCurrentIndex(3);
                emit AnneeEtude(f)->activated(3);
            }();
        f->Inserer();
    });
    // The driver is in place before this click, since the modal dialog holds the flow of the test
    // until it is closed.
    Controle<QPushButton>(&texte, u"Insérer une ligne en fin de formule"_s)->click();
    // Without this check the test could go on after a click that opened nothing, with none of the
    // checks in the driver having run.
    QVERIFY(vu);
    QCOMPARE(formuleTotal->text(), u"LG1*2+LG(PDE-12!A3)"_s);
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmTotaliser>());
    // Validated, the formula is the row's.
    dialogue_texte::Valider(&texte);
    // section() keeps the first two fields between colons, the kind of row and its formula, and
    // leaves out the trailing ones such as ":0:2", which this test does not check. It works
    // because the term itself holds no colon.
    QCOMPARE(modele.Ligne(3).Valeur.Texte.section(u':', 0, 1), u"totalC:LG1*2+LG(PDE-12!A3)"_s);
    dialogue_texte::Annuler(&texte);
}

void TermeFormuleTest::TextesEntiers() {
    const auto garde = Ouvrir({u"2"_s, u"5"_s});
    modeles_tableaux_ui::FrmTotaliser* f = garde.get();
    // Measured once the dialog is shown, and again after each change that brings other texts on
    // screen: the series page, then the dialog without rows.
    QVERIFY2(TextesCoupes(f).isEmpty(), qPrintable(TextesCoupes(f).join(u" | "_s)));
    Onglets(f)->setCurrentIndex(1);
    Annee(f, 2)->click();
    CliquerCle(Arbre(f), u"PDE.DON+PDE-12"_s);
    QVERIFY2(TextesCoupes(f).isEmpty(), qPrintable(TextesCoupes(f).join(u" | "_s)));
    // The year options, whose captions nothing else measures.
    for (const QRadioButton* option : {Annee(f, 0), Annee(f, 1), Annee(f, 2)})
        QVERIFY2(option->sizeHint().width() <= option->width(), qPrintable(option->text()));
    auto vide = Ouvrir({});
    QVERIFY2(TextesCoupes(vide.get()).isEmpty(), qPrintable(TextesCoupes(vide.get()).join(u" | "_s)));
    // A deep series name longer than the tree ends in "…", whole in its tool tip, even when the
    // keyboard makes it current.
    maitre.Ajouter(u"PDE-Investissements.CFG"_s, u"PDE.DON+PDE-13"_s,
                   u"Montant des investissements de renouvellement du matériel"_s, u"puce"_s);
    // Opened after the long series was added to maitre, so that its tree is built with the new
    // node. PDE-13 comes right after PDE-12 under the same group, which is why one press of Down
    // reaches it.
    const auto longue = Ouvrir({u"2"_s, u"5"_s});
    Onglets(longue.get())->setCurrentIndex(1);
    QTreeWidget* arbre = Arbre(longue.get());
    CliquerCle(arbre, u"PDE.DON+PDE-12"_s);
    arbre->setFocus(Qt::TabFocusReason);
    QTest::keyClick(arbre, Qt::Key_Down);
    QCOMPARE(fondation_ui::CleDElement(arbre->currentItem()), u"PDE.DON+PDE-13"_s);
    // Leaves the event loop time to deal with what the key press set off before the shortened name
    // is measured.
    QTest::qWait(20);
    QVERIFY2(NomCourantMalAbrege(arbre).isEmpty(), qPrintable(NomCourantMalAbrege(arbre)));
    QVERIFY2(TextesCoupes(longue.get()).isEmpty(), qPrintable(TextesCoupes(longue.get()).join(u" | "_s)));
}

// The macro needs the class declaration alone. OngletsAuClavier is defined after it and still
// runs, being one of the private slots.
QTEST_MAIN(TermeFormuleTest)
void TermeFormuleTest::OngletsAuClavier() {
    const auto garde = Ouvrir({u"2"_s, u"5"_s});
    modeles_tableaux_ui::FrmTotaliser* f = garde.get();
    // Key presses and focus depend on the window being active, so this is checked before anything
    // else.
    QVERIFY(clavier_tableaux::Active(f));
    // Ctrl+Tab from the row list shows the series page, Ctrl+Shift+Tab the rows again.
    Lignes(f)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Lignes(f), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(Onglets(f)->currentIndex(), 1);
    QVERIFY(Arbre(f)->isVisible() && !Lignes(f)->isVisible());
    Arbre(f)->setFocus(Qt::TabFocusReason);
    // Qt reports Tab with Shift held as Key_Backtab, so sending Key_Tab with the Shift modifier
    // would not match what a real keyboard produces.
    QTest::keyClick(Arbre(f), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Onglets(f)->currentIndex(), 0);
    QVERIFY(Lignes(f)->isVisible() && !Arbre(f)->isVisible());
    // The row term is intact after the trip to the series page and back.
    QCOMPARE(Code(f, 0)->text(), u"LG2"_s);
    // The strip is a Tab stop, and its arrows switch the pages.
    QVERIFY(clavier_tableaux::ArretsTabulation(f).contains(clavier_tableaux::NomAccessible(Onglets(f))));
    // The strip takes the focus itself, as its arrow keys act on the tabs when it has the focus.
    Onglets(f)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Onglets(f), Qt::Key_Right);
    QVERIFY(Arbre(f)->isVisible());
    QTest::keyClick(Onglets(f), Qt::Key_Left);
    QVERIFY(Lignes(f)->isVisible());
}

#include "TermeFormuleTest.moc"
