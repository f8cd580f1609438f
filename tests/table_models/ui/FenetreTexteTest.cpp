// The cell text dialog: each row type shown from its stored code and validated back into the
// model, the formatting bar on the whole text, the label columns, the border preview, the
// editor's buttons that open it and the texts shown whole.

#include "DialogueTexte.h"
#include "foundation/ArbreCles.h"
#include "foundation/CheminAbrege.h"
#include "foundation/Fondation.h"
#include "foundation/ui/ArbreClesQt.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/ArbresDeTest.h"
#include "support/Fixtures.h"
#include "support/FocusSuccessifs.h"
#include "support/Interactions.h"
#include "support/LanceurDeTest.h"
#include "support/Modales.h"
#include "support/ProcessusDeTest.h"
#include "support/TextesEntiers.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/EditionTableaux.h"
#include "table_models/PresetsTableau.h"
#include "table_models/ui/ArbresLignes.h"
#include "table_models/ui/FrmDefCell.h"
#include "table_models/ui/FrmInserTab.h"
#include "table_models/ui/FrmTexte.h"
#include "table_models/ui/GrilleTableau.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace dialogue_texte;
using namespace clavier_tableaux;

namespace {

// A master series tree of one catalogue.
fondation::ArbreCles Maitre() {
    // The root key Racine is the parent name the tests later pass to Enfants. The four strings of
    // Ajouter are the parent, the key, the shown label and the image. Leaves carry the image puce,
    // which AllerRetourParLaFenetre uses to tell a leaf from a group.
    fondation::ArbreCles a;
    a.Vider(u"Racine"_s, u"Séries proposées"_s, u"RepWinKalvo"_s);
    a.Ajouter(u"Racine"_s, u"ECO"_s, u"Economie"_s, u"ECO"_s);
    // The order of the two leaves matters: SerieReouverteEtValidee presses Down once from ECO and
    // expects Produit brut, the first child.
    a.Ajouter(u"ECO"_s, u"ECO.DON+12"_s, u"Produit brut"_s, u"puce"_s);
    a.Ajouter(u"ECO"_s, u"ECO.DON+30"_s, u"Charges"_s, u"puce"_s);
    return a;
}

} // namespace

// Qt Test runs each private slot as one test, with init before it and cleanup after it. Everything
// a test shares with the dialogs sits in the private members, and the Valeur and Libelles helpers
// open the dialog on one row of the shared model.
class FenetreTexteTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void AllerRetourParLaFenetre();
    void FermetureSystemeRefusee();
    void SerieReouverteEtValidee();
    void TotalSimpleEtComplexe();
    void EnsemblesDeLignes();
    void IntituleDeDeuxAnnees();
    void ColonnesDeLibelles();
    void BarreDeMiseEnForme();
    void BordureEtToucheEntree();
    void OuvertureDepuisLaGrille();
    void TextesEntiers();
    void ApercuSansGuide();
    void ApercuParLeLanceurDuBureau();
    void BarreAuClavier();
    void OngletsDuTotalAuClavier();
    void ApercuAvantLesDecimales();
    void SerieMontreeSansAnnonce();

private:
    // Opens the dialog on the value cell of a row. The row travels through the global
    // EditionTableaux state, so it is set before Preparer. The dialog is shown with show and not
    // exec, so the test keeps control. It is handed the address of maitre, which must outlive it.
    // On f = Valeur(...), the new dialog is built before the old one is destroyed.
    std::unique_ptr<modeles_tableaux_ui::FrmTexte> Valeur(int type, int ligne) {
        modeles_tableaux::EditionTableaux().LigneCourante = ligne;
        auto f = std::make_unique<modeles_tableaux_ui::FrmTexte>(messages, questions);
        f->Preparer({contexte, true, false, type, &maitre});
        f->show();
        return f;
    }
    // Opens the dialog on the label cells of a row. The column count is written into the shared
    // contexte and stays there for later dialogs of the same test, until another call or init
    // changes it. The info flag asks for the notice that replaces the editor on predefined rows.
    std::unique_ptr<modeles_tableaux_ui::FrmTexte> Libelles(int ligne, int nbColonnes, bool info = false) {
        modeles_tableaux::EditionTableaux().LigneCourante = ligne;
        contexte.nbColLibelles = nbColonnes;
        auto f = std::make_unique<modeles_tableaux_ui::FrmTexte>(messages, questions);
        f->Preparer({contexte, false, info});
        f->show();
        return f;
    }
    // Gives write access to a row of the model. The tests use it to prepare rows, and read results
    // through modele.Ligne instead.
    modeles_tableaux::LigneTableau& Ligne(int n) { return modele.LigneModifiable(n); }

    std::unique_ptr<InstallationKalvo> installation;
    // The dialogs report into this recorder: bulles holds the bubbles and boites the message
    // boxes. Its counts add up within a test, so an expected size covers every message since the
    // last reset.
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    modeles_tableaux::ModeleTableau modele;
    // Holds a raw pointer to modele, plus the switches that change which controls the dialog
    // shows. Tests that alter a switch must put it back before opening a dialog that expects the
    // other setting.
    modeles_tableaux::ContexteCellule contexte;
    fondation::ArbreCles maitre;
};

// Rebuilds the whole state, so no test depends on another having run. The installation comes first
// because InitialiserDossiers needs its program folder.
void FenetreTexteTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    programme::InitialiserDossiers(installation->DossierProgramme());
    // This state is global and survives from one test to the next. Without the reset, a current
    // row or label work arrays left by an earlier test would reach the next dialog.
    modeles_tableaux::EditionTableaux() = modeles_tableaux::EtatEditionTableaux{};
    messages = {};
    questions.reponses.clear();
    questions.posees.clear();
    modele = {};
    // 1 header, 2 and 3 series, 4 header, 5 total, 6 free.
    Ligne(1).Valeur.Texte = u"entete:1:a&b"_s;
    // A stored code is a kind, a key and two choices, separated by colons. In serie:ECO.DON+30:3:1
    // the 3 is the index in the decimals list and the 1 the index in the list for rows of null
    // values.
    Ligne(2).Valeur.Texte = u"serie:ECO.DON+30:0:0"_s;
    Ligne(3).Valeur.Texte = u"serie:ECO.DON+12:0:0"_s;
    Ligne(4).Valeur.Texte = u"entete:2:a&b"_s;
    // A simple total stores two row references and an operator as its key: LG2+LG3 adds rows 2 and
    // 3, the two series above.
    Ligne(5).Valeur.Texte = u"totalS:LG2+LG3:0:2"_s;
    Ligne(6);
    contexte = {};
    // Set after contexte has been cleared, which would otherwise wipe the pointer. The model is
    // reassigned in place, so its address stays the same for the whole run.
    contexte.modele = &modele;
    maitre = Maitre();
}

void FenetreTexteTest::cleanup() {
    installation.reset();
}

void FenetreTexteTest::AllerRetourParLaFenetre() {
    // Each stored value cell shown in the dialog and validated unchanged gives back its code and
    // style, and shows again the same choices.
    const QString premiereCulture =
        modeles_tableaux_ui::ArbreValeursLigne(modeles_tableaux::LigneSerieCulture, maitre)
            .Enfants(u"Racine"_s)
            .first();
    const QString premierePerenne =
        modeles_tableaux_ui::ArbreValeursLigne(modeles_tableaux::LigneSerieCulturePerenne, maitre)
            .Noeuds()
            .at(2)
            .cle;
    // Takes the first leaf of the free activity tree by its image, since groups come before
    // leaves. The tree is held in a local so that it outlives the loop over its nodes. With no
    // leaf, the key is empty and the case below would test the code ALani::1:1.
    const QString premiereActivite = [&] {
        const fondation::ArbreCles a =
            modeles_tableaux_ui::ArbreValeursLigne(modeles_tableaux::LigneSerieActiviteLibre, maitre);
        for (const fondation::NoeudArbre& n : a.Noeuds())
            if (n.image == u"puce") return n.cle;
        return QString();
    }();
    // Takes the fourth crop line of the catalogue by position. EnsemblesDeLignes checks that this
    // group has 28 entries, so the index stays well inside.
    const QString culturesLignes = modeles_tableaux_ui::ArbreTableauxGeneriques().Enfants(u"cultu"_s).at(3);
    // Each case pairs a row type with a code written exactly as the dialog writes it, because the
    // comparison after validation is on the whole string. A new case has to follow that form, for
    // instance with * for a product although the operator list shows x.
    const struct {
        int type;
        QString code;
    } cas[] = {
        {modeles_tableaux::LigneIntitule, u"entete:3:1ère année de prévision&Fin de prévision"_s},
        {modeles_tableaux::LigneSerie, u"serie:ECO.DON+30:3:1"_s},
        {modeles_tableaux::LigneSerie, u"serie:ECO.DON+12:0:3"_s},
        {modeles_tableaux::LigneCalcul, u"totalS:LG2*LG3:2:0"_s},
        {modeles_tableaux::LigneCalcul, u"totalS:LG5/LG2:7:2"_s},
        {modeles_tableaux::LigneCalcul, u"totalC:(LG2+LG3)/2:0:3"_s},
        {modeles_tableaux::LignesPredefinies, u"imemp:immo1:7:2"_s},
        {modeles_tableaux::LignesPredefinies, u"imemp:empt2:3:1"_s},
        {modeles_tableaux::LignesPredefinies, u"imemp:finap:1:1"_s},
        {modeles_tableaux::LignesPredefinies, u"imemp:inve1:7:2"_s},
        {modeles_tableaux::LignesPredefinies, u"prime:pricf:4:3"_s},
        {modeles_tableaux::LignesPredefinies, u"cultp:AssolemPer:7:2"_s},
        {modeles_tableaux::LignesPredefinies, u"cultu:"_s + culturesLignes + u":2:2"_s},
        {modeles_tableaux::LigneSerieCulture, u"scult:"_s + premiereCulture + u":2:2"_s},
        {modeles_tableaux::LigneSerieCulturePerenne, u"scltp:"_s + premierePerenne + u":5:0"_s},
        {modeles_tableaux::LigneSerieActiviteLibre, u"ALani:"_s + premiereActivite + u":1:1"_s},
    };
    // In this string the third field is the ink colour index, the fourth bold, the fifth italic,
    // the sixth underline and the last the alignment. Here that means colour 6, bold, underlined
    // and right-aligned.
    const QString style = u"5006;11;6;1;0;1;0;1;r"_s;
    // The cases share row 6, and its first label is not cleared between them. The number of
    // questions counted after the loop therefore depends on the order of the cases: the first
    // series fills the empty label, the second finds it filled.
    for (const auto& c : cas) {
        Ligne(6).Valeur.Texte = c.code;
        Ligne(6).Valeur.Style = style;
        auto f = Valeur(c.type, 6);
        // The display is recorded before validating and compared with that of a second dialog
        // opened on the stored result. This catches a code that is stored intact but shown
        // differently on reopening.
        const QStringList avant = CeQueMontre(f.get());
        QVERIFY2(ValidationMontree(f.get()), qPrintable(c.code));
        Valider(f.get());
        QCOMPARE(modele.Ligne(6).Valeur.Texte, c.code);
        QCOMPARE(modele.Ligne(6).Valeur.Style, style);
        f = Valeur(c.type, 6);
        QCOMPARE(CeQueMontre(f.get()), avant);
    }
    // Only the second series asked before replacing the first one's label.
    QCOMPARE(questions.posees.size(), 1);
}

void FenetreTexteTest::FermetureSystemeRefusee() {
    auto f = Valeur(modeles_tableaux::LigneSerie, 2);
    // A close coming from the window system is ignored, so the dialog must still be visible after
    // it. It leaves the screen through Annuler, and the row keeps its code.
    f->close();
    QVERIFY(f->isVisible());
    Annuler(f.get());
    QVERIFY(!f->isVisible());
    QCOMPARE(modele.Ligne(2).Valeur.Texte, u"serie:ECO.DON+30:0:0"_s);
}

void FenetreTexteTest::SerieReouverteEtValidee() {
    // The key is in lower case on purpose: the tree still has to find ECO.DON+12, so the lookup
    // must ignore case.
    Ligne(6).Valeur.Texte = u"serie:eco.don+12:3:1"_s;
    Ligne(6).Valeur.Style = u"5006;12;6;1;0;0;0;0;r"_s;
    auto f = Valeur(modeles_tableaux::LigneSerie, 6);
    QCOMPARE(f->windowTitle(), u"Définition d'une ligne de valeurs Kalvo"_s);
    QCOMPARE(fondation_ui::CleDElement(Series(f.get())->currentItem()), u"ECO.DON+12"_s);
    QVERIFY(SerieMontree(f.get(), u"Produit brut"_s));
    // Traces the last two fields of serie:eco.don+12:3:1: 3 selects the fourth entry of the
    // decimals list, 1 the second entry of the list for null values.
    QCOMPARE(Liste(f.get(), u"Nombre de décimales à afficher"_s)->currentIndex(), 3);
    QCOMPARE(Liste(f.get(), u"Affichage d'une ligne de valeurs nulles"_s)->currentIndex(), 1);
    QVERIFY(ValidationMontree(f.get()));
    // The study year belongs to comparison tables, and contexte.multiDossiers is still false here.
    // The end of this test turns it on and expects the list.
    QVERIFY(!Liste(f.get(), u"Année d'étude"_s)->isVisible());
    QVERIFY(Mise(f.get(), u"Gras"_s)->isChecked());
    QVERIFY(Mise(f.get(), u"Aligné à droite"_s)->isChecked());
    QCOMPARE(CouleurEncre(f.get()), modeles_tableaux::CouleurIndex(6));

    // Another series, two decimals: the empty first label takes its name.
    CliquerCle(Series(f.get()), u"ECO.DON+30"_s);
    QVERIFY(SerieMontree(f.get(), u"Charges"_s));
    // The decimals change from 3 to 2 while the list for null values is left alone. The stored
    // code must then end in 2:1, with the new key before it and the style string unchanged.
    Liste(f.get(), u"Nombre de décimales à afficher"_s)->setCurrentIndex(2);
    Valider(f.get());
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"serie:ECO.DON+30:2:1"_s);
    QCOMPARE(modele.Ligne(6).Valeur.Style, u"5006;12;6;1;0;0;0;0;r"_s);
    // The row had no first label, so validating the series writes its name there without a
    // question.
    QCOMPARE(modele.Ligne(6).Libelles[1].Texte, u"Charges"_s);

    // A key absent from the tree: nothing chosen, nothing to validate; a group neither.
    Ligne(6).Valeur.Texte = u"serie:XYZ.DON+1:3:1"_s;
    f = Valeur(modeles_tableaux::LigneSerie, 6);
    // The dialog must not fall back on another series when the stored key is unknown. Validation
    // stays hidden, so the row cannot be overwritten by accident.
    QVERIFY(!ValidationMontree(f.get()));
    QVERIFY(SerieMontree(f.get(), u"Aucune"_s));
    CliquerCle(Series(f.get()), u"ECO"_s);
    QVERIFY(!ValidationMontree(f.get()));
    // The arrow keys choose as a click does.
    f->activateWindow();
    // setFocus gives a widget the real keyboard focus once its window is active, hence the wait.
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    Series(f.get())->setFocus();
    // Down moves to the next visible item. The click above left ECO current, so the group has to
    // be open for the key to land on its first child, Produit brut.
    Series(f.get())->expandAll();
    QTest::keyClick(Series(f.get()), Qt::Key_Down);
    QVERIFY(SerieMontree(f.get(), u"Produit brut"_s));
    QVERIFY(ValidationMontree(f.get()));
    // A comparison table asks for the study year.
    contexte.multiDossiers = true;
    Ligne(6).NumDossier = 4;
    f = Valeur(modeles_tableaux::LigneSerie, 6);
    QVERIFY(Liste(f.get(), u"Année d'étude"_s)->isVisible());
    QCOMPARE(Liste(f.get(), u"Année d'étude"_s)->currentText(), u"4"_s);
}

void FenetreTexteTest::TotalSimpleEtComplexe() {
    // Row 4 is a header and cannot be added, while row 5 is a total and can. The code thus has one
    // operand that the lists cannot show and one that they can.
    Ligne(6).Valeur.Texte = u"totalS:LG4+LG5:7:2"_s;
    auto f = Valeur(modeles_tableaux::LigneCalcul, 6);
    // The candidates are the rows above the edited one that hold values: 2, 3 and 5 for row 6. The
    // headers 1 and 4 are left out, so a list index is not a row number, and index 2 stands for
    // row 5.
    QCOMPARE(Liste(f.get(), u"Première ligne du total"_s)->count(), 3);
    QCOMPARE(Liste(f.get(), u"Première ligne du total"_s)->itemText(2), u"5"_s);
    // Row 4 is a header: its list stays unchosen, so the validation stays hidden.
    QCOMPARE(Liste(f.get(), u"Première ligne du total"_s)->currentIndex(), -1);
    QCOMPARE(Liste(f.get(), u"Opérateur"_s)->currentText(), u"+"_s);
    QCOMPARE(Liste(f.get(), u"Seconde ligne du total"_s)->currentText(), u"5"_s);
    QVERIFY(!ValidationMontree(f.get()));
    Liste(f.get(), u"Première ligne du total"_s)->setCurrentIndex(1);
    // The list shows x for a product while the stored code holds *, as the comparison after
    // validation checks.
    Choisir(Liste(f.get(), u"Opérateur"_s), 2);
    QVERIFY(ValidationMontree(f.get()));
    QCOMPARE(Liste(f.get(), u"Opérateur"_s)->currentText(), u"x"_s);
    Liste(f.get(), u"Nombre de décimales à afficher"_s)->setCurrentIndex(2);
    Valider(f.get());
    // Built from the lists: index 1 gives LG3, the product gives *, the untouched second list
    // gives LG5, and the decimals changed from 7 to 2. The final 2 comes from the original code.
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"totalS:LG3*LG5:2:2"_s);

    // The complex tab shows the validation at once; a refused formula keeps the dialog open.
    f = Valeur(modeles_tableaux::LigneCalcul, 6);
    ChoisirOngletTotal(f.get(), 1);
    QVERIFY(Controle<QLineEdit>(f.get(), u"Formule de total"_s)->isVisible());
    QVERIFY(ValidationMontree(f.get()));
    // The colon separates the fields of a stored code, and a formula containing one is refused.
    Controle<QLineEdit>(f.get(), u"Formule de total"_s)->setText(u"LG2:LG3"_s);
    Valider(f.get());
    // Rejected is also the initial result of a QDialog, so this shows that accept was not called.
    // The visibility check after it is what proves that the dialog stayed open.
    QCOMPARE(f->result(), int(QDialog::Rejected));
    QVERIFY(f->isVisible());
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"totalS:LG3*LG5:2:2"_s);
    // The formula is typed in lower case and stored in upper case. The prefix changes from totalS
    // to totalC, and the two choices 2:2 carry over from the row's previous code.
    Controle<QLineEdit>(f.get(), u"Formule de total"_s)->setText(u"(lg2+lg3)/2"_s);
    Valider(f.get());
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"totalC:(LG2+LG3)/2:2:2"_s);
    // Back on the simple tab, validation waits for the three lists.
    f = Valeur(modeles_tableaux::LigneCalcul, 6);
    // A row stored as totalC reopens directly on the complex tab with its formula filled in.
    QCOMPARE(OngletsTotal(f.get())->currentIndex(), 1);
    QCOMPARE(Controle<QLineEdit>(f.get(), u"Formule de total"_s)->text(), u"(LG2+LG3)/2"_s);
    // The stored code is a complex formula, so the lists of the simple tab have nothing chosen.
    // Changing the tab must therefore hide the validation that the complex tab was showing.
    ChoisirOngletTotal(f.get(), 0);
    QVERIFY(!ValidationMontree(f.get()));
    // The formula in clear names the rows by their first label.
    Ligne(2).Libelles[1].Texte = u"Charges"_s;
    Ligne(3).Libelles[1].Texte = u"Produit brut"_s;
    Controle<QLineEdit>(f.get(), u"Formule de total"_s)->setText(u"LG3-LG2"_s);
    // The labels were written to the model after the dialog had opened, so the names in the
    // message must be read at the time of the click.
    Controle<QPushButton>(f.get(), u"Afficher la formule en clair"_s)->click();
    // This is the first box of the whole test, so the formula refused earlier must not have been
    // reported through a box.
    QCOMPARE(messages.boites.size(), 1);
    QVERIFY2(messages.boites[0].startsWith(u"Formule en clair :\n\n"_s), qPrintable(messages.boites[0]));
    QVERIFY2(messages.boites[0].contains(u"Produit brut"_s) && messages.boites[0].contains(u"Charges"_s),
             qPrintable(messages.boites[0]));
    // A total on row 1 has nothing to add.
    f = Valeur(modeles_tableaux::LigneCalcul, 1);
    // Rows 2, 3 and 5 hold values but lie below row 1. An empty list shows that a total can refer
    // to rows above it and to no others.
    QCOMPARE(Liste(f.get(), u"Première ligne du total"_s)->count(), 0);
}

void FenetreTexteTest::EnsemblesDeLignes() {
    // The last character of subv1 is the variant, not part of the tree's key. The tree holds one
    // entry, subv0, and the variant list beside it gives the index: 1 when opened, then 2 once
    // changed, which is stored as subv2.
    Ligne(6).Valeur.Texte = u"imemp:subv1:1:0"_s;
    auto f = Valeur(modeles_tableaux::LignesPredefinies, 6);
    QCOMPARE(f->windowTitle(), u"Définition d'un ensemble de lignes"_s);
    QCOMPARE(fondation_ui::CleDElement(Series(f.get())->currentItem()), u"subv0"_s);
    QVERIFY(Liste(f.get(), u"Immo/Subv/Empr"_s)->isVisible());
    QCOMPARE(Liste(f.get(), u"Immo/Subv/Empr"_s)->currentIndex(), 1);
    QVERIFY(Controle<QLabel>(f.get(), u"Subventions :"_s)->isVisible());
    // For this kind of set the formatting bar gives way to the Aperçu button. The forage-crop
    // premiums further down bring the bar back, so its visibility depends on the entry chosen and
    // not on the row type alone.
    QVERIFY(Controle<QToolBar>(f.get(), u"Mise en forme"_s)->isHidden());
    QVERIFY(Controle<QPushButton>(f.get(), u"Aperçu"_s)->isVisible());
    Liste(f.get(), u"Immo/Subv/Empr"_s)->setCurrentIndex(2);
    Valider(f.get());
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"imemp:subv2:1:0"_s);
    // The label is composed from the group's name and the name of the entry, and it does not
    // mention the variant chosen.
    QCOMPARE(modele.Ligne(6).Libelles[1].Texte, u"Immos - Emprunts : Subventions"_s);

    // A group hides the validation, a leaf shows it; the financing plan has its own list.
    f = Valeur(modeles_tableaux::LignesPredefinies, 6);
    CliquerCle(Series(f.get()), u"imemp"_s);
    QVERIFY(!ValidationMontree(f.get()));
    QVERIFY(SerieMontree(f.get(), u"Aucune"_s));
    // The tree's key is finan, but its own list completes the stored key: index 1 gives finaa. The
    // earlier fields 1:0 are kept.
    CliquerCle(Series(f.get()), u"finan"_s);
    QVERIFY(ValidationMontree(f.get()));
    QVERIFY(Liste(f.get(), u"Type de plan de financement"_s)->isVisible());
    // The two variant lists exclude each other, so moving from a subvention to the financing plan
    // must also hide the first one.
    QVERIFY(Liste(f.get(), u"Immo/Subv/Empr"_s)->isHidden());
    Liste(f.get(), u"Type de plan de financement"_s)->setCurrentIndex(1);
    Valider(f.get());
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"imemp:finaa:1:0"_s);
    // The forage-crop premiums, with the formatting bar back.
    f = Valeur(modeles_tableaux::LignesPredefinies, 6);
    CliquerCle(Series(f.get()), u"pricf"_s);
    QVERIFY(Controle<QToolBar>(f.get(), u"Mise en forme"_s)->isVisible());
    QVERIFY(Liste(f.get(), u"Affichage d'une ligne de valeurs nulles"_s)->isVisible());
    Valider(f.get());
    // Compares the 12 characters of the kind and key, and leaves the two choices that follow
    // unchecked.
    QCOMPARE(modele.Ligne(6).Valeur.Texte.left(12), u"prime:pricf:"_s);

    // The catalogue holds the crop lines under "Cultures"; a per-crop row gets the crop values
    // under a root without the master series.
    const fondation::ArbreCles generiques = modeles_tableaux_ui::ArbreTableauxGeneriques();
    QCOMPARE(generiques.Enfants(u"cultu"_s).size(), 28);
    QCOMPARE(generiques.Enfants(u"Racine"_s), (QStringList{u"cultu"_s, u"cultp"_s, u"imemp"_s, u"prime"_s}));
    const fondation::ArbreCles cultures =
        modeles_tableaux_ui::ArbreValeursLigne(modeles_tableaux::LigneSerieCulture, maitre);
    // The master series and the crop values must not mix in one tree, otherwise a per-crop row
    // could receive a key from ECO.
    QVERIFY(!cultures.Contient(u"ECO"_s));
    QCOMPARE(cultures.Enfants(u"Racine"_s).size(), 28);
    f = Valeur(modeles_tableaux::LigneSerieCulture, 6);
    QCOMPARE(f->windowTitle(), u"Définition d'une ligne de valeurs pour les cultures"_s);
    const QString cle = cultures.Enfants(u"Racine"_s).first();
    CliquerCle(Series(f.get()), cle);
    Valider(f.get());
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"scult:"_s + cle + u":7:2"_s);
    // Read after a per-crop row has been validated: the table as a whole must then have type 1,
    // not just the row its new code.
    QCOMPARE(modele.TypeTableau, 1);
}

void FenetreTexteTest::IntituleDeDeuxAnnees() {
    // With this switch the header is edited as two titles, and the list of presentations is
    // hidden. The code entete:1:a&b supplies them: a for the first year and b for the last.
    contexte.premiereEtDerniere = true;
    auto f = Valeur(modeles_tableaux::LigneIntitule, 1);
    QVERIFY(Controle<QGroupBox>(f.get(), u"Définissez l'intitulé des colonnes :"_s)->isVisible());
    QVERIFY(!Liste(f.get(), u"Type de présentation"_s)->isVisible());
    QCOMPARE(Controle<QLineEdit>(f.get(), u"Titre de la première année"_s)->text(), u"a"_s);
    // The & separates the two titles in the stored code, so one typed inside a title would shift
    // the split. The field replaces each with et as the text is set, and the stored code keeps a
    // single separator, before b.
    Controle<QLineEdit>(f.get(), u"Titre de la première année"_s)->setText(u"Début & fin & suite"_s);
    QCOMPARE(Controle<QLineEdit>(f.get(), u"Titre de la première année"_s)->text(),
             u"Début et fin et suite"_s);
    Valider(f.get());
    QCOMPARE(modele.Ligne(1).Valeur.Texte, u"entete:1:Début et fin et suite&b"_s);

    // Both switches live in the shared contexte, so the two-title mode must be turned off before
    // the comparison mode is tested.
    contexte.premiereEtDerniere = false;
    contexte.multiDossiers = true;
    f = Valeur(modeles_tableaux::LigneIntitule, 4);
    QVERIFY(Liste(f.get(), u"Type de présentation"_s)->isVisible());
    QCOMPARE(Liste(f.get(), u"Type de présentation"_s)->count(), 6);
    // Row 4 holds entete:2:a&b, and its 2 shows as index 1: the stored number counts from one and
    // the list from zero.
    QCOMPARE(Liste(f.get(), u"Type de présentation"_s)->currentIndex(), 1);
    QCOMPARE(TexteCellule(f.get())->toPlainText(), u"Hypothèse 1"_s);
}

void FenetreTexteTest::ColonnesDeLibelles() {
    // Libelles is indexed by column number starting at 1. Column 2 is left empty on purpose, so
    // its entry in the list has no quoted text while column 1's shows Surface.
    Ligne(6).Libelles[1].Texte = u"Surface"_s;
    Ligne(6).Libelles[3].Texte = u"ha"_s;
    Ligne(6).Libelles[3].Style = u"5006;9;2;0;1;0;0;0;l"_s;
    auto f = Libelles(6, 3);
    QCOMPARE(Liste(f.get(), u"Colonne de libellé définie"_s)->count(), 3);
    QCOMPARE(Liste(f.get(), u"Colonne de libellé définie"_s)->itemText(0),
             u"Définition de la colonne 1 \"Surface\""_s);
    QCOMPARE(Liste(f.get(), u"Colonne de libellé définie"_s)->itemText(1), u"Définition de la colonne 2"_s);
    QVERIFY(Controle<QPushButton>(f.get(), u"Insérer une donnée de Kalvo"_s)->isVisible());
    QCOMPARE(Controle<QCheckBox>(f.get(), u"Texte ombré"_s)->text(), u"Texte ombré"_s);
    // Column 1 edited, then column 3 chosen: the first is kept in the work arrays.
    TexteCellule(f.get())->setPlainText(u"Surface; totale"_s);
    // The same list pointer serves for the focus event and for the choice, because the dialog must
    // know which column was being edited before the index moves.
    QComboBox* colonnes = Liste(f.get(), u"Colonne de libellé définie"_s);
    // The user goes to the list, which keeps the column edited, and chooses column 3.
    QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(colonnes, &entree);
    Choisir(colonnes, 2);
    // Changing column must replace the text, the buttons and the ink together. Column 3's style
    // 5006;9;2;0;1;0;0;0;l gives colour 2 and italic.
    QCOMPARE(TexteCellule(f.get())->toPlainText(), u"ha"_s);
    QVERIFY(Mise(f.get(), u"Italique"_s)->isChecked());
    QCOMPARE(CouleurEncre(f.get()), modeles_tableaux::CouleurIndex(2));
    TexteCellule(f.get())->setPlainText(u"hectares"_s);
    Valider(f.get());
    // Column 1 is no longer on screen when the dialog is validated, so its text comes from the
    // work arrays. The semicolon typed in it is stored as a comma.
    QCOMPARE(modele.Ligne(6).Libelles[1].Texte, u"Surface, totale"_s);
    QCOMPARE(modele.Ligne(6).Libelles[3].Texte, u"hectares"_s);
    QCOMPARE(modele.Ligne(6).Libelles[3].Style, u"5006;9;2;0;1;0;0;0;l"_s);
    // A column never shown keeps the default strings of the dialog.
    QCOMPARE(modele.Ligne(6).Libelles[2].Style, QString());

    // One column: no chooser; a refused character keeps the dialog open.
    f = Libelles(6, 1);
    // With a single column there is nothing to choose. The same row still has labels in columns 1
    // and 3, so the list depends on contexte.nbColLibelles and not on what the row contains.
    QVERIFY(Liste(f.get(), u"Colonne de libellé définie"_s)->isHidden());
    TexteCellule(f.get())->setPlainText(u"Prix [€]"_s);
    Valider(f.get());
    QVERIFY(f->isVisible());
    QCOMPARE(messages.bulles.size(), 1);
    // The text validated by the previous dialog must survive the refusal, which proves that
    // nothing was written before the check.
    QCOMPARE(modele.Ligne(6).Libelles[1].Texte, u"Surface, totale"_s);
    // A predefined row: a notice in place of the editor.
    f = Libelles(6, 1, true);
    QVERIFY(TexteCellule(f.get())->isHidden());
    QVERIFY(
        Controle<QLabel>(
            f.get(),
            u"Les libellés de ces lignes sont fournis avec les lignes prédéfinies : seule leur mise en forme se définit ici."_s)
            ->isVisible());
    QVERIFY(Controle<QPushButton>(f.get(), u"Insérer une donnée de Kalvo"_s)->isHidden());
}

void FenetreTexteTest::BarreDeMiseEnForme() {
    auto f = Libelles(6, 1);
    QTest::keyClicks(TexteCellule(f.get()), u"Produit brut"_s);
    // Only a word selected: bold goes to the whole text.
    QTextCursor c = TexteCellule(f.get())->textCursor();
    // Selects characters 0 to 7, the word Produit, and leaves brut outside the selection.
    c.setPosition(0);
    c.setPosition(7, QTextCursor::KeepAnchor);
    TexteCellule(f.get())->setTextCursor(c);
    Mise(f.get(), u"Gras"_s)->click();
    ChoisirCouleur(f.get(), u"Rouge"_s);
    Mise(f.get(), u"Aligné à droite"_s)->click();
    // A separate cursor is used so that the editor's own selection is not disturbed. At the end of
    // the document it reads the format of the last character, which lies outside the selected
    // word, so bold there means that the whole text was formatted.
    QTextCursor fin(TexteCellule(f.get())->document());
    fin.movePosition(QTextCursor::End);
    QCOMPARE(fin.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(fin.charFormat().foreground().color(), modeles_tableaux::CouleurIndex(6));
    QVERIFY(Mise(f.get(), u"Gras"_s)->isChecked());
    // The three alignments exclude one another: choosing right must release the others.
    QVERIFY(!Mise(f.get(), u"Centré"_s)->isChecked());
    Valider(f.get());
    // Traces the clicks: red is colour 6, bold sets the fourth field to 1, and the right alignment
    // puts r at the end. The fields not touched keep the dialog's starting values.
    QCOMPARE(modele.Ligne(6).Libelles[1].Style, u"5006;8;6;1;0;0;0;0;r"_s);
    // The border dialog starts from the cell's border; its choice is stored and shown.
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmDefCell>(
        [this] { return new modeles_tableaux_ui::FrmDefCell(messages); });
    // A border string gives top, bottom, left, right and background colour index. A side is 0 for
    // none, 1 for a single line and 2 for a double one.
    Ligne(5).Valeur.Bordure = u"1;1;1;1;8"_s;
    f = Valeur(modeles_tableaux::LigneCalcul, 5);
    // Looked at and changed once, validated until it closes.
    PiloterModale([vu = false](QWidget* modale) mutable {
        // The button creates the border dialog through the registry, so the test finds the
        // instance there. The callback can run while another modal window is in front, hence the
        // comparison with modale before anything is touched.
        modeles_tableaux_ui::FrmDefCell* d =
            habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmDefCell>();
        if (!d || d != modale) return;
        // The callback may be called again while the dialog is still open. The flag keeps the
        // checks and clicks to the first call, since on a second one the top would no longer be
        // single.
        if (!std::exchange(vu, true)) {
            QVERIFY(Controle<QRadioButton>(d, u"Bordure Haut Simple"_s)->isChecked());
            Controle<QRadioButton>(d, u"Bordure Haut Double"_s)->click();
            Controle<QRadioButton>(d, u"Bordure Bas Aucune"_s)->click();
        }
        d->Valider();
    });
    // This click returns once the modal dialog has closed, so the callback must be in place before
    // it and the results can be checked straight after it.
    Mise(f.get(), u"Définition Cellule(s)"_s)->click();
    // From 1;1;1;1;8, a double top and no bottom give 2;0;1;1;8. The border reaches the model as
    // soon as the border dialog closes, before the cell dialog itself is validated.
    QCOMPARE(modele.Ligne(5).Valeur.Bordure, u"2;0;1;1;8"_s);
    QVERIFY(Trait(f.get(), u"LineH2"_s)->isVisible());
    QVERIFY(Trait(f.get(), u"LineB"_s)->isHidden());
    QCOMPARE(TexteCellule(f.get())->palette().color(QPalette::Base), modeles_tableaux::CouleurIndex(8));
    // Several label columns: the border waits in the work arrays for the validation.
    f = Libelles(6, 3);
    PiloterModale([](QWidget* modale) {
        modeles_tableaux_ui::FrmDefCell* d =
            habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmDefCell>();
        if (!d || d != modale) return;
        // No first-call flag is needed here, because clicking the same radio button again leaves
        // the same choice.
        Controle<QRadioButton>(d, u"Bordure Droite Double"_s)->click();
        d->Valider();
    });
    Mise(f.get(), u"Définition Cellule(s)"_s)->click();
    // With three label columns the new border goes into the work arrays first, and reaches the
    // model at the validation below. Writing it to the model at once would keep it even if the
    // user then cancelled.
    QCOMPARE(modeles_tableaux::EditionTableaux().BorduresLibelles[1], u"0;0;0;2;8"_s);
    Valider(f.get());
    QCOMPARE(modele.Ligne(6).Libelles[1].Bordure, u"0;0;0;2;8"_s);
}

void FenetreTexteTest::BordureEtToucheEntree() {
    Ligne(6).Libelles[1].Bordure = u"1;2;0;0;8"_s;
    auto f = Libelles(6, 1);
    // Follows 1;2;0;0;8: a single top shows LineH alone, a double bottom shows LineB and LineB2,
    // and the two sides at 0 show none of their lines.
    QVERIFY(Trait(f.get(), u"LineH"_s)->isVisible());
    QVERIFY(Trait(f.get(), u"LineH2"_s)->isHidden());
    QVERIFY(Trait(f.get(), u"LineB"_s)->isVisible() && Trait(f.get(), u"LineB2"_s)->isVisible());
    QVERIFY(Trait(f.get(), u"LineG"_s)->isHidden() && Trait(f.get(), u"LineD"_s)->isHidden() &&
            Trait(f.get(), u"LineD2"_s)->isHidden());
    QCOMPARE(TexteCellule(f.get())->palette().color(QPalette::Base), modeles_tableaux::CouleurIndex(8));
    TexteCellule(f.get())->setFocus();
    QTest::keyClicks(TexteCellule(f.get()), u"ab"_s);
    // Return in the text warns with a bubble but still breaks the line in the editor. The break is
    // removed at validation, so ab and cd are stored as abcd.
    QTest::keyClick(TexteCellule(f.get()), Qt::Key_Return);
    QTest::keyClicks(TexteCellule(f.get()), u"cd"_s);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, u"Touche <Entrée> incorrecte."_s);
    QCOMPARE(TexteCellule(f.get())->toPlainText(), u"ab\ncd"_s);
    Valider(f.get());
    QCOMPARE(modele.Ligne(6).Libelles[1].Texte, u"abcd"_s);

    // A side out of range leaves that side as it was: column 2's border shown after column 1's.
    Ligne(6).Libelles[2].Bordure = u"9;0"_s;
    f = Libelles(6, 2);
    QVERIFY(Trait(f.get(), u"LineH"_s)->isVisible());
    // Column 2 holds 9;0. The 9 is outside 0 to 2, so the top line that column 1 displayed stays,
    // while the valid 0 hides the bottom line.
    Choisir(Liste(f.get(), u"Colonne de libellé définie"_s), 1);
    QVERIFY(Trait(f.get(), u"LineH"_s)->isVisible());
    QVERIFY(Trait(f.get(), u"LineB"_s)->isHidden());
}

void FenetreTexteTest::OuvertureDepuisLaGrille() {
    // The editor opens the cell dialog through the registry, so the factory has to be declared
    // first. It passes this test's recorder and scripted questions, which lets the messages be
    // counted here.
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmTexte>(
        [this] { return new modeles_tableaux_ui::FrmTexte(messages, questions); });
    // This test works on the global tables that the editor uses, not on the modele member. init
    // does not clear them, so it is done here before the editor is built.
    modeles_tableaux::ModelesTableaux() = modeles_tableaux::EtatModelesTableaux{};
    modeles_tableaux::BibliothequeTableaux() = modeles_tableaux::EtatBibliothequeTableaux{};
    modeles_tableaux_ui::FrmInserTab editeur(messages, questions);
    editeur.show();
    QTest::mouseClick(Controle<habillage_ui::comSkin>(&editeur, u"Ajout"_s), Qt::LeftButton);
    modeles_tableaux_ui::GrilleTableau* grille =
        Controle<modeles_tableaux_ui::GrilleTableau>(&editeur, u"Lignes du tableau"_s);
    // The click on Ajout creates the table, and the grid tells its number. The rest of the test
    // reaches the table in the global array with that number, so it must be above zero.
    const int numero = grille->NumTableauCourant();
    QVERIFY(numero > 0);
    grille->DefinirLigneCourante(1);
    // No kind chosen: refused, nothing opened.
    messages = {};
    // Emits the signal that a click on the cell's button sends, which avoids depending on where
    // the grid draws that button.
    emit grille->BoutonClique(modeles_tableaux_ui::GrilleTableau::ColonneDefValeur, 1);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne2, u"Veuillez d'abord sélectionner un type de valeur dans la liste."_s);
    // A page break refuses its label cells.
    modeles_tableaux::ModelesTableaux()
        .ModelesTableaux[static_cast<std::size_t>(numero)]
        .LigneModifiable(1)
        .Valeur.Texte = u"newpg"_s;
    emit grille->BoutonClique(modeles_tableaux_ui::GrilleTableau::ColonneDefLibelles, 1);
    // Counts the earlier refusal as well, since the recorder was not cleared between the two.
    QCOMPARE(messages.bulles.size(), 2);
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmTexte>());
    // A header row: the dialog opens, is validated, and the grid shows the label.
    modeles_tableaux::ModelesTableaux()
        .ModelesTableaux[static_cast<std::size_t>(numero)]
        .LigneModifiable(1)
        .Valeur.Texte.clear();
    // Installed before the signal is emitted, because the emit does not return until the modal
    // dialog has been closed by this callback.
    PiloterModale([](QWidget* modale) {
        modeles_tableaux_ui::FrmTexte* f =
            habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmTexte>();
        if (!f || f != modale) return;
        TexteCellule(f)->setPlainText(u"Produits"_s);
        Valider(f);
    });
    emit grille->BoutonClique(modeles_tableaux_ui::GrilleTableau::ColonneDefLibelles, 1);
    QCOMPARE(modeles_tableaux::ModelesTableaux()
                 .ModelesTableaux[static_cast<std::size_t>(numero)]
                 .Ligne(1)
                 .Libelles[1]
                 .Texte,
             u"Produits"_s);
    // The stored label and the grid's display are checked separately: the model could be right
    // while the grid still showed its old text.
    QCOMPARE(grille->TexteApercu(1), u"Produits"_s);
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmTexte>());
    editeur.Fermer();
}

void FenetreTexteTest::TextesEntiers() {
    Ligne(6).Valeur.Texte = u"imemp:immo1:7:2"_s;
    // Counts the row types that show the preview label. The check for a lone bracket says little
    // about a hidden label, so the loop is followed by a minimum of two visible ones.
    int apercus = 0;
    for (int type :
         {modeles_tableaux::LigneIntitule, modeles_tableaux::LigneSerie, modeles_tableaux::LigneCalcul,
          modeles_tableaux::LignesPredefinies, modeles_tableaux::LigneSerieActiviteLibre}) {
        auto f = Valeur(type, 6);
        // Puts the complex tab on screen, so that its texts are the ones measured for a total row.
        if (type == modeles_tableaux::LigneCalcul) ChoisirOngletTotal(f.get(), 1);
        QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u" | "_s)));
        // The cell preview's label never leaves its closing bracket alone.
        apercus += Controle<QLabel>(f.get(), u"Aperçu d'une cellule\u00A0: (\u00A0valeurs exemples\u00A0)"_s)
                           ->isHidden()
                       ? 0
                       : 1;
        QVERIFY2(LignesOrphelines(f.get()).isEmpty(),
                 qPrintable(LignesAffichees(
                                Controle<QLabel>(
                                    f.get(), u"Aperçu d'une cellule\u00A0: (\u00A0valeurs exemples\u00A0)"_s))
                                .join(u" | "_s)));
    }
    QVERIFY(apercus >= 2);
    auto f = Libelles(6, 3);
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u" | "_s)));
    // A series name longer than the tree ends in "…", whole in its tool tip, even when the
    // keyboard makes it current.
    maitre.Ajouter(u"ECO"_s, u"ECO.DON+40"_s, u"Excédent brut d'exploitation avant les frais financiers"_s,
                   u"puce"_s);
    // The master series has just been extended with a long name, so a new dialog is needed to show
    // it. It starts on row 2's series, ECO.DON+30, which comes just before the new entry.
    f = Valeur(modeles_tableaux::LigneSerie, 2);
    QVERIFY(Active(f.get()));
    auto* arbre = Controle<QTreeWidget>(f.get(), u"Séries de données"_s);
    arbre->setFocus(Qt::TabFocusReason);
    // The loop stops at the long entry, and the limit of ten presses keeps a tree that never
    // reaches it from hanging the test. The comparison after the loop then reports the failure.
    for (int i = 0; i < 10 && fondation_ui::CleDElement(arbre->currentItem()) != u"ECO.DON+40"_s; ++i)
        QTest::keyClick(arbre, Qt::Key_Down);
    QCOMPARE(fondation_ui::CleDElement(arbre->currentItem()), u"ECO.DON+40"_s);
    // Lets the event loop run, so that what follows the change of current item is done before the
    // name is measured.
    QTest::qWait(20);
    QVERIFY2(NomCourantMalAbrege(arbre).isEmpty(), qPrintable(NomCourantMalAbrege(arbre)));
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u" | "_s)));
}

void FenetreTexteTest::ApercuSansGuide() {
    // The guide's folder is there, its pages are not.
    fondation::Fondation().Dossiers.RepGuide = installation->DossierProgramme() + u"/GuideQuiltar/"_s;
    // The folder must exist, so that the message is about the missing page and not about a guide
    // that is not installed, which is a different message tested below.
    QVERIFY(QDir().mkpath(fondation::Fondation().Dossiers.RepGuide));
    Ligne(6).Valeur.Texte = u"imemp:subv1:1:0"_s;
    auto f = Valeur(modeles_tableaux::LignesPredefinies, 6);
    QVERIFY(Controle<QPushButton>(f.get(), u"Aperçu"_s)->isVisible());
    QTest::mouseClick(Controle<QPushButton>(f.get(), u"Aperçu"_s), Qt::LeftButton);
    QCOMPARE(messages.bulles.size(), 1);
    const MessagesEnregistres::Bulle& b = messages.bulles.last();
    QCOMPARE(b.ligne1, u"Aperçu du tableau impossible"_s);
    const QString page = QDir(fondation::Fondation().Dossiers.RepGuide).filePath(u"index.htm"_s);
    // The path is shown abbreviated to fit the bubble. The next check makes sure that shortening
    // it did not remove the file name.
    QCOMPARE(b.ligne2,
             u"La page du guide Quiltar \""_s + fondation::CheminAbrege(page) + u"\" est introuvable."_s);
    QVERIFY2(b.ligne2.contains(u"index.htm"_s), qPrintable(b.ligne2));
    QCOMPARE(b.ligne3, u"Vérifiez que le guide Quiltar est installé avec le programme."_s);
    QCOMPARE(b.style, fondation::Messages::Style::Erreur);

    // No guide installed nor addressed: told as the bar tells it, and no launcher is started (one
    // held would still run).
    LanceurDeTest lanceur;
    // A held launcher does not finish, so if one were started it would still be among the child
    // processes when they are listed. Without this, a quick launcher could end unnoticed.
    lanceur.Retenir();
    fondation::Fondation().Dossiers.RepGuide.clear();
    messages = {};
    // The same dialog is used after the guide folder has been cleared, so the folder must be read
    // at each click and not when the dialog opens.
    QTest::mouseClick(Controle<QPushButton>(f.get(), u"Aperçu"_s), Qt::LeftButton);
    QCOMPARE(ProcessusEnfants(), QList<qint64>());
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, u"Guide de l'utilisateur non disponible"_s);
}

// The preview's page, of the guide installed or online, goes to the desktop's launcher; one that
// fails is told, with the page's address, and one that opens it tells nothing.
void FenetreTexteTest::ApercuParLeLanceurDuBureau() {
    LanceurDeTest lanceur;
    const QString installe = installation->DossierProgramme() + u"/GuideQuiltar/"_s;
    // The installed guide needs its page on disk, since the dialog reports a missing page before
    // launching anything. The online guide has no such file.
    installation->EcrireFichier(installe + u"index.htm"_s, "<html/>");
    Ligne(6).Valeur.Texte = u"imemp:subv1:1:0"_s;
    for (const QString& guide : {installe, u"https://exemple.org/guide/"_s}) {
        fondation::Fondation().Dossiers.RepGuide = guide;
        const QString page = guide + u"index.htm"_s;
        // Runs the launcher with a success status and a failing one, for each guide: four
        // combinations in all.
        for (const int statut : {0, 3}) {
            lanceur.DefinirStatut(statut);
            messages = {};
            auto f = Valeur(modeles_tableaux::LignesPredefinies, 6);
            // The launcher's list of calls grows over the whole test, so each round compares with
            // the size just before its own click.
            const qsizetype avant = lanceur.Appels().size();
            QTest::mouseClick(Controle<QPushButton>(f.get(), u"Aperçu"_s), Qt::LeftButton);
            // The launcher is another process, so its call is waited for rather than read at once.
            QTRY_COMPARE(lanceur.Appels().size(), avant + 1);
            const QStringList appel = lanceur.Appels().last();
            QCOMPARE(appel.size(), 1);
            // A local page reaches the launcher as a file URL and is converted back to a path
            // before comparing. An online address is compared as it stands.
            QCOMPARE(guide.startsWith(u'/') ? QUrl(appel[0]).toLocalFile() : appel[0], page);
            // The end of the process and the handling of its status are separate steps. Waiting
            // and then processing events makes the empty list meaningful for status 0; checked too
            // early, it would pass even if an error were about to be shown.
            QTRY_VERIFY(lanceur.TousFinis());
            QCoreApplication::processEvents();
            if (statut == 0) {
                QVERIFY(messages.bulles.isEmpty());
                continue;
            }
            QTRY_COMPARE(messages.bulles.size(), 1);
            const MessagesEnregistres::Bulle& b = messages.bulles.last();
            QCOMPARE(b.ligne1, u"Aperçu du tableau impossible à ouvrir"_s);
            QVERIFY2(b.ligne3.endsWith(page), qPrintable(b.ligne3));
            QCOMPARE(b.style, fondation::Messages::Style::Erreur);
        }
    }
}

void FenetreTexteTest::BarreAuClavier() {
    const QStringList barre = {
        u"Gras"_s,   u"Souligné"_s,        u"Italique"_s,      u"Barré"_s,  u"Aligné à gauche"_s,
        u"Centré"_s, u"Aligné à droite"_s, u"Couleur encre"_s, u"Police"_s, u"Définition Cellule(s)"_s};
    // The three dialogs of a cell: labels, a value row, a total row.
    for (int type : {-1, int(modeles_tableaux::LigneSerie), int(modeles_tableaux::LigneCalcul)}) {
        // The value -1 is not a row type: it selects the label dialog, while the others open a
        // value cell.
        auto f = type < 0 ? Libelles(6, 1) : Valeur(type, 6);
        QVERIFY(Active(f.get()));
        const QStringList arrets = ArretsTabulation(f.get());
        // The bar's stops are located by the first button and then compared as an unbroken run, so
        // a control slipped between two buttons fails the test as a missing one does.
        const qsizetype gras = arrets.indexOf(u"Gras"_s);
        QVERIFY2(gras >= 0, qPrintable(arrets.join(u" | "_s)));
        // In reading order, before the shadow box on their right.
        QCOMPARE(arrets.mid(gras, barre.size() + 1), barre + QStringList{u"Texte ombré"_s});
    }

    auto f = Libelles(6, 1);
    QVERIFY(Active(f.get()));
    // The keyboard starts in the label's text, before the bar.
    QCOMPARE(QApplication::focusWidget(), TexteCellule(f.get()));
    QTest::keyClicks(TexteCellule(f.get()), u"Produit brut"_s);
    // A click leaves the focus in the text.
    TexteCellule(f.get())->setFocus();
    // A real mouse click is sent rather than click(), because click() would not show whether the
    // button takes the focus.
    QTest::mouseClick(Mise(f.get(), u"Souligné"_s), Qt::LeftButton);
    QVERIFY(TexteCellule(f.get())->hasFocus());
    QVERIFY(Mise(f.get(), u"Souligné"_s)->isChecked());
    // Assistive tools read each button's pressed state.
    QAccessibleInterface* gras = QAccessible::queryAccessibleInterface(Mise(f.get(), u"Gras"_s));
    // Either role is accepted for a checkable button; the states that follow are what the test
    // insists on. The interface belongs to Qt and is read again after each key press.
    QVERIFY(gras->role() == QAccessible::CheckBox || gras->role() == QAccessible::Button);
    QVERIFY(gras->state().checkable && gras->state().focusable);
    QVERIFY(!gras->state().checked);
    // Space and Return press the focused button; Return does not validate the dialog.
    Mise(f.get(), u"Gras"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Mise(f.get(), u"Gras"_s), Qt::Key_Space);
    QVERIFY(gras->state().checked);
    Mise(f.get(), u"Aligné à droite"_s)->setFocus(Qt::TabFocusReason);
    // Return is also the key that validates a dialog, so the visibility check after it proves that
    // the focused button took the key.
    QTest::keyClick(Mise(f.get(), u"Aligné à droite"_s), Qt::Key_Return);
    QVERIFY(f->isVisible());
    QVERIFY(Mise(f.get(), u"Aligné à droite"_s)->isChecked());
    QVERIFY(!Mise(f.get(), u"Aligné à gauche"_s)->isChecked());
    Mise(f.get(), u"Gras"_s)->setFocus(Qt::TabFocusReason);
    // The keypad Enter releases bold, and the Return after it sets bold again. The final style
    // string relies on this last state.
    QTest::keyClick(Mise(f.get(), u"Gras"_s), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!gras->state().checked);
    QTest::keyClick(Mise(f.get(), u"Gras"_s), Qt::Key_Return);
    QVERIFY(gras->state().checked);
    // The ink palette from the keyboard: it starts on the colour in use, Return takes the focused one.
    QStringList departs;
    PiloterModale([&departs, vu = false](QWidget* palette) mutable {
        // The first call records the swatch that has the focus and the one after a Tab. Return is
        // sent on each call, so the palette still closes if one press was not enough.
        if (!std::exchange(vu, true)) {
            departs << NomAccessible(palette->focusWidget());
            QTest::keyClick(palette->focusWidget(), Qt::Key_Tab);
            departs << NomAccessible(palette->focusWidget());
        }
        QTest::keyClick(palette->focusWidget(), Qt::Key_Return);
    });
    Mise(f.get(), u"Couleur encre"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Mise(f.get(), u"Couleur encre"_s), Qt::Key_Return);
    QCOMPARE(departs, (QStringList{u"Noir"_s, u"Bleu"_s}));
    // Blue is colour index 2, which comes back as the third field of the style stored at the end.
    QCOMPARE(CouleurEncre(f.get()), modeles_tableaux::CouleurIndex(2));
    // The font dialog: each of its fields and lists is named, as assistive tools read it, in
    // French whatever Qt's own translation; the controls Tab reaches each by a name of its own (a
    // column's field, which Tab passes by, shows its list's choice under the same caption).
    QStringList sansNom, noms, listes;
    QString systemeEcriture;
    bool police = false;
    // Looked at once, cancelled until it closes.
    PiloterModale([&](QWidget* modale) {
        auto* dialogue = qobject_cast<QFontDialog*>(modale);
        if (!dialogue) return;
        // The first call inspects the dialog and sets the flag; later ones just close it, so the
        // lists of names are not filled twice.
        if (std::exchange(police, true)) return dialogue->reject();
        for (QWidget* w : dialogue->findChildren<QWidget*>()) {
            if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractItemView*>(w) &&
                !qobject_cast<QComboBox*>(w))
                continue;
            // Leaves out what is hidden, and the inner parts of a combo box: its pop-up list and
            // its edit field are reached through the combo, which is checked itself.
            if (!w->isVisible() || w->inherits("QComboBoxListView") ||
                qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            const QString nom = NomAccessible(w);
            // A combo box whose name equals its current text counts as unnamed: that is its value,
            // not a caption.
            if (nom.isEmpty() ||
                (qobject_cast<QComboBox*>(w) && nom == qobject_cast<QComboBox*>(w)->currentText()))
                sansNom << QString::fromLatin1(w->metaObject()->className());
            if (qobject_cast<QComboBox*>(w)) systemeEcriture = nom;
        }
        for (QWidget* w : dialogue->findChildren<QWidget*>())
            if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
                !w->inherits("QComboBoxListView") && !qobject_cast<QComboBox*>(w->parentWidget()))
                noms << NomAccessible(w);
        // The lists from left to right: the families, their styles, the sizes.
        QList<QAbstractItemView*> vues;
        for (QAbstractItemView* vue : dialogue->findChildren<QAbstractItemView*>())
            if (vue->isVisible() && vue->parentWidget() == dialogue) vues << vue;
        // findChildren does not promise an order on screen, so the lists are sorted by position.
        // Their x values can be compared because the filter above kept direct children of the
        // dialog.
        std::sort(vues.begin(), vues.end(),
                  [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        for (QAbstractItemView* vue : vues)
            listes << NomAccessible(vue);
        dialogue->reject();
    });
    Mise(f.get(), u"Police"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Mise(f.get(), u"Police"_s), Qt::Key_Return);
    // Proves that the font dialog was really opened; without it, the check for an empty sansNom
    // would also pass when nothing had been inspected.
    QVERIFY(police);
    QCOMPARE(sansNom, QStringList());
    QCOMPARE(systemeEcriture, u"Système d'écriture"_s);
    QCOMPARE(listes, (QStringList{u"Police"_s, u"Style de police"_s, u"Taille"_s}));
    for (const QString& nom : {u"Barré"_s, u"Souligné"_s})
        QVERIFY2(noms.contains(nom), qPrintable(noms.join(u" | "_s)));
    // Removing duplicates must not shorten the list: two controls reached by Tab under one name
    // could not be told apart by ear.
    QStringList doubles = noms;
    doubles.removeDuplicates();
    QCOMPARE(doubles.size(), noms.size());
    // The buttons that open a dialog open it from the keyboard too.
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmDefCell>(
        [this] { return new modeles_tableaux_ui::FrmDefCell(messages); });
    bool ouvert = false;
    PiloterModale([&ouvert](QWidget* modale) {
        modeles_tableaux_ui::FrmDefCell* d =
            habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmDefCell>();
        if (!d || d != modale) return;
        ouvert = true;
        Controle<QRadioButton>(d, u"Bordure Haut Double"_s)->click();
        d->Valider();
    });
    Mise(f.get(), u"Définition Cellule(s)"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Mise(f.get(), u"Définition Cellule(s)"_s), Qt::Key_Return);
    QVERIFY(ouvert);
    Valider(f.get());
    QCOMPARE(modele.Ligne(6).Libelles[1].Texte, u"Produit brut"_s);
    // Gathers the whole keyboard session: colour 2 from the palette, bold 1 after its four
    // presses, italic 0, underline 1 from the mouse click, and r for the right alignment.
    QCOMPARE(modele.Ligne(6).Libelles[1].Style, u"5006;8;2;1;0;1;0;0;r"_s);
    // Reads the first field, the top side, which is 2 for the double line chosen in the border
    // dialog.
    QCOMPARE(modele.Ligne(6).Libelles[1].Bordure.section(u';', 0, 0), u"2"_s);
}

void FenetreTexteTest::OngletsDuTotalAuClavier() {
    Ligne(6).Valeur.Texte = u"totalS:LG2+LG3:0:2"_s;
    auto f = Valeur(modeles_tableaux::LigneCalcul, 6);
    QVERIFY(Active(f.get()));
    // These two pointers belong to the dialog and are good until f is replaced by the label dialog
    // at the end, so they must not be used after that.
    auto* formule = Controle<QLineEdit>(f.get(), u"Formule de total"_s);
    auto* premiere = Liste(f.get(), u"Première ligne du total"_s);
    // The strip is a Tab stop, just before the page it shows.
    const QStringList arrets = ArretsTabulation(f.get());
    // The tab strip is found in the list of stops by the text of its selected tab.
    const qsizetype strip = arrets.indexOf(u"Formule simple"_s);
    QVERIFY2(strip >= 0 && arrets.value(strip + 1) == u"Première ligne du total"_s,
             qPrintable(arrets.join(u" | "_s)));
    // Ctrl+Tab and Ctrl+Shift+Tab from a control of the dialog, round.
    premiere->setFocus(Qt::TabFocusReason);
    // Sent to a list inside the page, not to the strip: the shortcut must work from any of the
    // dialog's controls tried here.
    QTest::keyClick(premiere, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(OngletsTotal(f.get())->currentIndex(), 1);
    QVERIFY(formule->isVisible() && !premiere->isVisible());
    // The keyboard goes into the page shown.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(formule));
    QVERIFY(ValidationMontree(f.get()));
    formule->setFocus(Qt::TabFocusReason);
    QTest::keyClick(formule, Qt::Key_Tab, Qt::ControlModifier);
    // There are two tabs, so going forward from the second wraps round to the first.
    QCOMPARE(OngletsTotal(f.get())->currentIndex(), 0);
    QVERIFY(premiere->isVisible() && !formule->isVisible());
    // The simple formula shown is whole again: its validation with it.
    QVERIFY(ValidationMontree(f.get()));
    // Qt reports Shift+Tab as Key_Backtab, hence that key with both modifiers. Going back from the
    // first tab wraps to the second.
    QTest::keyClick(premiere, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(OngletsTotal(f.get())->currentIndex(), 1);
    QVERIFY(formule->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(formule));
    // The arrows on the focused strip.
    OngletsTotal(f.get())->setFocus(Qt::TabFocusReason);
    QTest::keyClick(OngletsTotal(f.get()), Qt::Key_Left);
    QCOMPARE(OngletsTotal(f.get())->currentIndex(), 0);
    QVERIFY(premiere->isVisible() && !formule->isVisible());
    QTest::keyClick(OngletsTotal(f.get()), Qt::Key_Right);
    QVERIFY(formule->isVisible() && !premiere->isVisible());
    // Return on a focused button of the page presses it rather than validating the dialog.
    Controle<QPushButton>(f.get(), u"Aide"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Controle<QPushButton>(f.get(), u"Aide"_s), Qt::Key_Return);
    QVERIFY(f->isVisible());
    // The single bubble is the help text, so Return pressed the button once and did not also
    // trigger a refused validation.
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, u"Aide pour l'édition d'une ligne de total"_s);
    // The complex formula typed and validated from the keyboard.
    formule->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(formule, u"(LG2+LG3)/2"_s);
    // In the formula field, unlike on a button, Return validates the dialog. The code becomes
    // totalC with the typed formula, and keeps the 0:2 of the original total.
    QTest::keyClick(formule, Qt::Key_Return);
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"totalC:(LG2+LG3)/2:0:2"_s);
    // The label dialog has no strip: Ctrl+Tab does nothing there.
    f = Libelles(6, 1);
    QVERIFY(Active(f.get()));
    TexteCellule(f.get())->setFocus();
    QTest::keyClick(TexteCellule(f.get()), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(OngletsTotal(f.get())->currentIndex(), 0);
    QVERIFY(f->isVisible());
}

void FenetreTexteTest::ApercuAvantLesDecimales() {
    // The preview lies beside the series tree, above the decimals; the study year above it in a
    // comparison of cases.
    const struct {
        // Each case gives a row type, the comparison switch and the stops expected one after the
        // other. Only the comparison case begins with the study year.
        int type;
        bool multi;
        QStringList ordre;
    } cas[] = {
        {modeles_tableaux::LigneSerie,
         false,
         {u"Séries de données"_s, u"Texte de la cellule"_s, u"Nombre de décimales à afficher"_s,
          u"Affichage d'une ligne de valeurs nulles"_s}},
        {modeles_tableaux::LigneSerie,
         true,
         {u"Année d'étude"_s, u"Séries de données"_s, u"Texte de la cellule"_s,
          u"Nombre de décimales à afficher"_s, u"Affichage d'une ligne de valeurs nulles"_s}},
        {modeles_tableaux::LignesPredefinies,
         false,
         {u"Séries de données"_s, u"Texte de la cellule"_s, u"Nombre de décimales à afficher"_s,
          u"Affichage d'une ligne de valeurs nulles"_s}},
    };
    for (const auto& c : cas) {
        // Set on every round, since the shared contexte would otherwise keep the previous case's
        // value.
        contexte.multiDossiers = c.multi;
        auto f = Valeur(c.type, 2);
        QVERIFY(Active(f.get()));
        QStringList arrets = ArretsTabulation(f.get());
        const qsizetype debut = arrets.indexOf(c.ordre.first());
        QVERIFY2(debut >= 0, qPrintable(arrets.join(u" | "_s)));
        // Compares a run of the same length as the expected list, starting at its first name, so
        // an extra control in between is reported too.
        QVERIFY2(arrets.mid(debut, c.ordre.size()) == c.ordre, qPrintable(arrets.join(u" | "_s)));
    }
}

// Opened on a series row, the dialog shows that series current in its tree before it has the
// keyboard: assistive tools are told of no item of the tree then.
void FenetreTexteTest::SerieMontreeSansAnnonce() {
    // Created before the dialog, so that it also catches what is announced while the dialog is
    // being built and shown.
    FocusSuccessifs annonces;
    auto f = Valeur(modeles_tableaux::LigneSerie, 2);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    // The validation is visible when a series is chosen, so this confirms that the tree did have a
    // current item. Without it, silence could simply mean that nothing was selected.
    QVERIFY(ValidationMontree(f.get()));
    // Lets pending events run, so that a late announcement is recorded before the list is checked.
    // Joining the faults puts them in the failure text.
    QCoreApplication::processEvents();
    QCOMPARE(annonces.Fautes().join(u", "_s), QString());
    Annuler(f.get());
}

// Provides main with the application object that the widgets need, then runs the slots. The moc
// file is included after it because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(FenetreTexteTest)
#include "FenetreTexteTest.moc"
