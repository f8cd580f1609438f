// The row dialog of the table editor: what each mode letter shows, the sentence read whole with
// its lists in their places, the operation called with the rows chosen, the moves refused with
// the dialog left open.

#include "table_models/ui/FrmAddRmvL.h"

#include "foundation/Fondation.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The texts come in index order, so comparing the result with a list fixes the order of the
// entries as well as their wording.
QStringList Entrees(const QComboBox* liste) {
    QStringList entrees;
    for (int i = 0; i < liste->count(); ++i)
        entrees << liste->itemText(i);
    return entrees;
}

// The name passed here is the only link to the control: if the dialog renames the list, each test
// that goes through this helper loses it.
QComboBox* Lignes(QWidget* f) {
    return Controle<QComboBox>(f, u"Ligne"_s);
}
QComboBox* AvantApres(QWidget* f) {
    return Controle<QComboBox>(f, u"Avant ou après"_s);
}
QComboBox* Voisine(QWidget* f) {
    return Controle<QComboBox>(f, u"Ligne voisine"_s);
}

// The words are those of the dialog's position list, where "avant" is entry 0 and "après" entry 1.
// They end up in the written calls, so the expected texts of the data tables must use them too.
QString Position(modeles_tableaux::PositionLigne ou) {
    return ou == modeles_tableaux::PositionLigne::Avant ? u"avant"_s : u"après"_s;
}

} // namespace

// Each test opens its dialog through Ouvrir, acts on it, then reads `appels` for the operations
// called and `messages` for what was shown to the user. The dialog is a local of the test, so it
// goes before the members its callbacks write to.
class FrmAddRmvLTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ChargementSelonLeMode_data();
    void ChargementSelonLeMode();
    void ValidationAppelleLOperation_data();
    void ValidationAppelleLOperation();
    void DeplacementsRefuses_data();
    void DeplacementsRefuses();
    void AnnulerNeFaitRien();

private:
    // The dialog as the editor opens it on a grid of `lignes` rows, its active row `active`; every
    // operation called is written down in `appels`.
    std::unique_ptr<modeles_tableaux_ui::FrmAddRmvL> Ouvrir(const QString& mode, int lignes = 4,
                                                            int active = 3) {
        // The dialog reports through the `messages` member, which is how a test can read its
        // refusals afterwards in `messages.bulles`.
        auto f = std::make_unique<modeles_tableaux_ui::FrmAddRmvL>(messages);
        modeles_tableaux_ui::OperationsLignes operations;
        operations.inserer = [this](int l, modeles_tableaux::PositionLigne ou) {
            appels << u"inserer %1 %2"_s.arg(l).arg(Position(ou));
        };
        operations.supprimer = [this](int l) { appels << u"supprimer %1"_s.arg(l); };
        // The callback receives row, neighbour, position, but the text puts the position in the
        // middle to read as a sentence: (2, 4, Apres) is written "deplacer 2 après 4".
        operations.deplacer = [this](int l, int v, modeles_tableaux::PositionLigne ou) {
            appels << u"deplacer %1 %2 %3"_s.arg(l).arg(Position(ou)).arg(v);
        };
        operations.dupliquer = [this](int l) { appels << u"dupliquer %1"_s.arg(l); };
        // Mode, rows and operations are given before the window shows. The show itself is needed
        // too: isVisible() on a child is false as long as its window is hidden.
        f->Preparer({mode, lignes, active, operations});
        f->show();
        return f;
    }

    // Held by pointer so that init can make a new one for each run and cleanup can drop it.
    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    QStringList appels;
};

// Qt Test runs this before each data row, not just once per test, so no row sees the calls or
// messages of the one before.
void FrmAddRmvLTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    // Needs the installation made above, whose program folder it is given.
    programme::InitialiserDossiers(installation->DossierProgramme());
    messages = {};
    appels.clear();
}

// Runs after a failed row as well, since a failing check only returns from the test function.
void FrmAddRmvLTest::cleanup() {
    installation.reset();
}

// The titles and sentences are compared exactly, blanks included: the leading ones belong to the
// text, and the long gap in "Ajouter               la ligne" is the room where the position list
// sits.
void FrmAddRmvLTest::ChargementSelonLeMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("info");
    QTest::newRow("ajout") << u"a"_s << u"Ajout d'une ligne au tableau"_s
                           << u"Ajouter               la ligne"_s;
    QTest::newRow("suppression") << u"s"_s << u" Suppression d'une ligne du tableau"_s
                                 << u"Supprimer la ligne n°"_s;
    QTest::newRow("déplacement") << u"m"_s << u"Déplacement d'une ligne du tableau"_s
                                 << u"      Placer la ligne n°"_s;
    QTest::newRow("duplication") << u"d"_s << u"Duplication d'une ligne du tableau"_s
                                 << u"Dupliquer la ligne n°"_s;
    // An unknown letter shows the dialog as for a deletion, yet validating it calls no operation:
    // see the row of the same name in ValidationAppelleLOperation_data.
    QTest::newRow("autre lettre") << u"z"_s << u" Suppression d'une ligne du tableau"_s
                                  << u"Supprimer la ligne n°"_s;
}

void FrmAddRmvLTest::ChargementSelonLeMode() {
    QFETCH(QString, mode);
    QFETCH(QString, titre);
    QFETCH(QString, info);
    auto f = Ouvrir(mode);
    QCOMPARE(f->windowTitle(), titre);
    // The sentence shows with its text.
    QLabel* phrase = Controle<QLabel>(f.get(), info);
    QLabel* ligne2 = Controle<QLabel>(f.get(), u"la ligne n°"_s);
    QComboBox* lignes = Lignes(f.get());
    QComboBox* avantApres = AvantApres(f.get());
    QComboBox* voisine = Voisine(f.get());
    // Four rows, the active one shown.
    QCOMPARE(Entrees(lignes), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    QCOMPARE(lignes->currentText(), u"3"_s);
    // Adding needs a place before or after a row; moving needs that and the neighbour too. The
    // other modes show the row list alone.
    const bool position = mode == u"a" || mode == u"m";
    const bool deplacement = mode == u"m";
    QCOMPARE(avantApres->isVisible(), position);
    QCOMPARE(voisine->isVisible(), deplacement);
    QCOMPARE(ligne2->isVisible(), deplacement);
    if (position) {
        QCOMPARE(Entrees(avantApres), (QStringList{u"avant"_s, u"après"_s}));
        QCOMPARE(avantApres->currentText(), u"après"_s);
    }
    if (deplacement) {
        QCOMPARE(Entrees(voisine), Entrees(lignes));
        // The neighbour starts on row 1, not on the active row 3, so an untouched dialog reads "3
        // après 1", which is a real move.
        QCOMPARE(voisine->currentText(), u"1"_s);
    }

    // The sentence reads whole: no piece over another, all inside the frame.
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u'\n')));
    // The pieces' geometries are compared with the frame's own contents rectangle, which holds
    // only while they are direct children of that frame.
    QWidget* cadre = lignes->parentWidget();
    QList<QWidget*> morceaux;
    for (QWidget* w : QList<QWidget*>{phrase, lignes, avantApres, ligne2, voisine})
        if (w->isVisible()) morceaux << w;
    // Each pair is met in both orders, hence the exception written twice: the sentence label spans
    // its blanks, so the position list may lie over it.
    for (QWidget* w : morceaux) {
        QVERIFY2(cadre->contentsRect().contains(w->geometry()), qPrintable(w->accessibleName()));
        for (QWidget* autre : morceaux)
            if (autre != w && !(w == phrase && autre == avantApres) && !(autre == phrase && w == avantApres))
                QVERIFY2(!w->geometry().intersects(autre->geometry()),
                         qPrintable(w->accessibleName() + u" / "_s + autre->accessibleName()));
    }
    QVERIFY(!cadre->geometry().intersects(f->findChild<QLabel*>(u"ImageLogo"_s)->geometry()));
    QVERIFY(cadre->geometry().bottom() < Controle<habillage_ui::comSkin>(f.get(), u"Valider"_s)->y());
    const QFontMetrics fm = phrase->fontMetrics();
    // Right edge of the drawn sentence, counted from the label's left; the row list must not start
    // before it.
    const int texte = phrase->x() + fm.horizontalAdvance(info);
    QVERIFY(lignes->x() >= texte);
    if (mode == u"a") {
        // The position list lies over the blanks, between "Ajouter" and "la ligne".
        QVERIFY(avantApres->x() >= phrase->x() + fm.horizontalAdvance(u"Ajouter"_s));
        // right() is the last pixel inside the list, so the strict comparison lets it end just
        // before "la ligne" starts.
        QVERIFY(avantApres->geometry().right() <
                phrase->x() + phrase->sizeHint().width() - fm.horizontalAdvance(u"la ligne"_s));
    }
    if (deplacement) {
        // Row n° [row] / [position] la ligne n° [neighbour]: the second line under the first.
        QVERIFY(ligne2->y() > phrase->y());
        QCOMPARE(voisine->x(), lignes->x());
        QVERIFY(avantApres->y() > lignes->geometry().bottom());
    }
}

// A position of -1 and a neighbour of 0 mean that the list is left alone, as it is hidden in that
// mode. An empty `appel` means that no operation is expected.
void FrmAddRmvLTest::ValidationAppelleLOperation_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("voisine");
    QTest::addColumn<QString>("appel");
    QTest::newRow("ajout avant 2") << u"a"_s << 2 << 0 << 0 << u"inserer 2 avant"_s;
    QTest::newRow("ajout après 2") << u"a"_s << 2 << 1 << 0 << u"inserer 2 après"_s;
    QTest::newRow("suppression de 3") << u"s"_s << 3 << -1 << 0 << u"supprimer 3"_s;
    QTest::newRow("duplication de 1") << u"d"_s << 1 << -1 << 0 << u"dupliquer 1"_s;
    QTest::newRow("2 après 4") << u"m"_s << 2 << 1 << 4 << u"deplacer 2 après 4"_s;
    QTest::newRow("4 avant 1") << u"m"_s << 4 << 0 << 1 << u"deplacer 4 avant 1"_s;
    QTest::newRow("3 après 1") << u"m"_s << 3 << 1 << 1 << u"deplacer 3 après 1"_s;
    QTest::newRow("autre lettre") << u"z"_s << 2 << -1 << 0 << QString();
}

void FrmAddRmvLTest::ValidationAppelleLOperation() {
    QFETCH(QString, mode);
    QFETCH(int, ligne);
    QFETCH(int, position);
    QFETCH(int, voisine);
    QFETCH(QString, appel);
    auto f = Ouvrir(mode);
    // Rows are numbered from 1 and list entries from 0: row 2 is entry 1.
    Lignes(f.get())->setCurrentIndex(ligne - 1);
    if (position >= 0) AvantApres(f.get())->setCurrentIndex(position);
    if (voisine > 0) Voisine(f.get())->setCurrentIndex(voisine - 1);
    f->Valider();
    // The whole list is compared, so an operation called twice, or a second one beside the right
    // one, fails too.
    QCOMPARE(appels, appel.isEmpty() ? QStringList() : QStringList{appel});
    QVERIFY(messages.bulles.isEmpty());
    QVERIFY(!f->isVisible());
}

// Two kinds of refusal: a row already at the place asked for (2 before 3, 3 after 2), and a row
// placed against itself. In the first kind the heading differs with the position, "avant" or
// "après".
void FrmAddRmvLTest::DeplacementsRefuses_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("voisine");
    QTest::addColumn<QString>("ligne1");
    QTest::addColumn<QString>("ligne2");
    QTest::newRow("2 avant 3") << 2 << 0 << 3 << u"Edition des tableaux"_s
                               << u"Ce choix n'entraîne pas de déplacement !"_s;
    QTest::newRow("3 après 2") << 3 << 1 << 2 << u"Validation annulée : choix impossible."_s
                               << u"Ce choix n'entraîne pas de déplacement !"_s;
    QTest::newRow("2 avant 2") << 2 << 0 << 2 << u"Déplacement impossible"_s
                               << u"Déplacer la ligne 2 avant elle-même ?! impossible !"_s;
    QTest::newRow("4 après 4") << 4 << 1 << 4 << u"Déplacement impossible"_s
                               << u"Déplacer la ligne 4 après elle-même ?! impossible !"_s;
}

void FrmAddRmvLTest::DeplacementsRefuses() {
    QFETCH(int, ligne);
    QFETCH(int, position);
    QFETCH(int, voisine);
    QFETCH(QString, ligne1);
    QFETCH(QString, ligne2);
    auto f = Ouvrir(u"m"_s);
    Lignes(f.get())->setCurrentIndex(ligne - 1);
    AvantApres(f.get())->setCurrentIndex(position);
    Voisine(f.get())->setCurrentIndex(voisine - 1);
    f->Valider();
    // The count comes first: a failed check leaves the function, so entry 0 is never read from an
    // empty list.
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, ligne1);
    QCOMPARE(messages.bulles[0].ligne2, ligne2);
    QCOMPARE(messages.bulles[0].ligne3, QString());
    QCOMPARE(messages.bulles[0].style, fondation::Messages::Style::Erreur);
    QVERIFY(appels.isEmpty());
    // Left open for another choice, which is then done.
    QVERIFY(f->isVisible());
    // Entries 1, 1 and 3 are row 2, "après" and row 4, chosen in the same dialog that has just
    // refused.
    Lignes(f.get())->setCurrentIndex(1);
    AvantApres(f.get())->setCurrentIndex(1);
    Voisine(f.get())->setCurrentIndex(3);
    f->Valider();
    QCOMPARE(appels, QStringList{u"deplacer 2 après 4"_s});
    QVERIFY(!f->isVisible());
}

void FrmAddRmvLTest::AnnulerNeFaitRien() {
    for (const QString& mode : {u"a"_s, u"s"_s, u"m"_s, u"d"_s}) {
        auto f = Ouvrir(mode);
        // The window system's close is refused.
        f->close();
        QVERIFY(f->isVisible());
        f->Annuler();
        QVERIFY(!f->isVisible());
        // The cross picture does what "Annuler" does.
        f->show();
        QTest::mouseClick(ImageNommee(f.get(), u"Annuler"_s), Qt::LeftButton);
        QVERIFY(!f->isVisible());
    }
    // Checked once after the loop: all four modes ran within one test, so both lists have gathered
    // whatever any of them did.
    QVERIFY(appels.isEmpty());
    QVERIFY(messages.bulles.isEmpty());
}

QTEST_MAIN(FrmAddRmvLTest)
#include "FrmAddRmvLTest.moc"
