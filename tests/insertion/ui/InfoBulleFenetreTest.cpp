/*
 * Drives the info-bulle dialog through its own controls and checks what comes out of it: a refusal
 * message, a note handed over for insertion, or a cancel. Before a test, or a row of the
 * data-driven one, the fixture makes a new message recorder, forgets the pending bar command and
 * empties the list of notes received. Fenetre() then wires a dialog to that recorder and that
 * list, so a test acts on the controls and reads the outcome from these three places and the
 * window's visibility. The pending bar command is state shared outside the class, hence the need
 * to clear it between dialogs.
 */
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "insertion/ui/FrmInfoBulle.h"
#include "shell/Demarrage.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/cls_Skin.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/CommandesBarreEssai.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {

// Expected first lines of the refusals. The singular goes with the colon, a single character; the
// plural goes with the longer sequences such as ")#".
const QString Impossible = QStringLiteral("Insertion du commentaire impossible !");
const QString Reserve = QStringLiteral("Caractère réservé pour le codage de l'info-bulle");
const QString Reserves = QStringLiteral("Caractères réservés pour le codage de l'info-bulle");

// The dialog's entries, by the captions beside them.
QLineEdit* Titre(QWidget* f) {
    return Controle<QLineEdit>(f, QStringLiteral("Titre de l'info-bulle :"));
}
QTextEdit* Commentaire(QWidget* f) {
    return Controle<QTextEdit>(f, QStringLiteral("Commentaire de l'info-bulle :"));
}
QLineEdit* Repere(QWidget* f) {
    return Controle<QLineEdit>(f, QStringLiteral("Texte sur lequel portera l'info-bulle :"));
}
QLineEdit* Code(QWidget* f) {
    return Controle<QLineEdit>(f, QStringLiteral("Code à afficher :"));
}
QComboBox* Taille(QWidget* f) {
    return Controle<QComboBox>(f, QStringLiteral("Taille du code ci-contre :"));
}

// The defaults form a set that the dialog accepts, so a row changes only the field it is about and
// a refusal can come from nothing else. The code "INFO" and the size 11 are also what the dialog
// shows on opening.
struct Entrees {
    QString titre = QStringLiteral("Marge brute");
    QString commentaire = QStringLiteral("Produits moins charges opérationnelles");
    QString repere = QStringLiteral("la marge");
    QString code = QStringLiteral("INFO");
    int taille = 11;
};

} // namespace

// Lets the struct travel through the test table, whose cells are QVariants. The macro specialises
// a Qt template, so it has to stand at global scope, after the anonymous namespace is closed.
Q_DECLARE_METATYPE(Entrees)

class InfoBulleFenetreTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void Verifications_data();
    void Verifications();
    void AnnulerEcritLeMotDeFermeture();
    void Aide();
    void HabilleeEtTextesEntiers();
    void ZonesNommees();

private:
    std::unique_ptr<insertion_ui::FrmInfoBulle> Fenetre();

    // Made once for the whole run, while the recorder below is replaced for each test.
    std::unique_ptr<InstallationKalvo> installation;
    std::unique_ptr<MessagesEnregistres> messages;
    // Notes received through the insertion callback, in order of arrival; empty means that nothing
    // was inserted.
    QList<insertion_ui::InfoBulle> remises;
};

void InfoBulleFenetreTest::initTestCase() {
    installation = std::make_unique<InstallationKalvo>();
    programme::InitialiserDossiers(installation->DossierProgramme());
    installation->AjouterHabillage();
}

// Qt Test calls this before each test function and also before each row of Verifications, so the
// counts of messages and notes start from zero every time.
void InfoBulleFenetreTest::init() {
    messages = std::make_unique<MessagesEnregistres>();
    // The editor path is assigned after the options are read, so the tests run with that value
    // whatever the reading put there.
    fondation::LireOptions(*messages);
    // LibreOffice linked: the dialog works with it.
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    // The requested command outlives the dialog that asked for it; left in place, it would make a
    // later check see the previous test's closing.
    habillage::OublierCommandeBarre();
    remises.clear();
}

void InfoBulleFenetreTest::cleanup() {
    messages.reset();
}

void InfoBulleFenetreTest::cleanupTestCase() {
    installation.reset();
}

// The dialog receives a raw pointer to the recorder and a callback that captures this fixture.
// Callers therefore keep it in a local variable, destroyed before cleanup() frees the recorder.
std::unique_ptr<insertion_ui::FrmInfoBulle> InfoBulleFenetreTest::Fenetre() {
    insertion_ui::LiensInfoBulle liens;
    liens.messages = messages.get();
    liens.inserer = [this](const insertion_ui::InfoBulle& bulle) { remises << bulle; };
    auto fenetre = std::make_unique<insertion_ui::FrmInfoBulle>(*messages, liens);
    fenetre->show();
    return fenetre;
}

// A row holds the entries, the two expected message lines, then the title and comment expected at
// insertion. Refused rows leave the last two empty because Verifications returns before reading
// them.
void InfoBulleFenetreTest::Verifications_data() {
    QTest::addColumn<Entrees>("entrees");
    // Refused: the message's first two lines; accepted: both empty.
    QTest::addColumn<QString>("ligne1");
    QTest::addColumn<QString>("ligne2");
    // What the accepted ones hand over, as the entries but for these.
    QTest::addColumn<QString>("titreRemis");
    QTest::addColumn<QString>("commentaireRemis");

    // Returns the row under construction, so the caller goes on streaming the four remaining
    // columns in the order they were declared.
    const auto ligne = [](const char* nom, const Entrees& e) -> QTestData& {
        return QTest::newRow(nom) << e;
    };
    Entrees e;
    ligne("toutes remplies", e) << QString() << QString() << e.titre << e.commentaire;

    e = {};
    // Fifty is the longest title accepted. The accented letter shows that characters are counted,
    // not bytes: in UTF-8 these fifty would take a hundred.
    e.titre = QString(50, u'é');
    ligne("titre de 50 caractères", e) << QString() << QString() << e.titre << e.commentaire;
    e.titre = QString(51, u'é');
    ligne("titre de 51 caractères", e)
        << Impossible
        << QStringLiteral(
               "Vous avez dépassé la taille maximale du titre de 1 caractère(s) ( limite imposée par le "
               "RTF ).")
        << QString() << QString();
    // 59 letters and a colon make 60 characters, 10 over the limit of 50. Both rules are broken,
    // and the row expects the length alone to be reported.
    e.titre = QString(59, u'a') + u':';
    ligne("titre de 60 caractères avec deux-points", e)
        << Impossible
        << QStringLiteral(
               "Vous avez dépassé la taille maximale du titre de 10 caractère(s) ( limite imposée par le "
               "RTF ).")
        << QString() << QString();

    const QString videsRefuses =
        QStringLiteral("Vous devez inscrire un titre et un commentaire avant de valider l'insertion !");
    // Starting again from the defaults drops the previous row's change; without it the long title
    // would still be there.
    e = {};
    e.titre.clear();
    ligne("titre vide", e) << Impossible << videsRefuses << QString() << QString();
    e = {};
    e.commentaire.clear();
    // A colon elsewhere is not told before the empty comment.
    e.code = QStringLiteral("IN:FO");
    ligne("commentaire vide", e) << Impossible << videsRefuses << QString() << QString();

    // Each text in turn: a colon, then each sequence that would end or split the code.
    struct Champ {
        const char* nom;
        // A pointer to member, so that the loop below can write its bad text into whichever field
        // is being tested through e.*c.texte.
        QString Entrees::*texte;
        QString sujet;
    };
    // The third value opens the expected sentence, as the message names the field at fault.
    const Champ champs[] = {
        {"titre", &Entrees::titre, QStringLiteral("Le titre")},
        {"commentaire", &Entrees::commentaire, QStringLiteral("L'annotation")},
        {"texte annoté", &Entrees::repere, QStringLiteral("Le texte annoté")},
        {"code", &Entrees::code, QStringLiteral("Le code à afficher")},
    };
    // Four fields, with one colon row and five sequence rows each, give 24 rows.
    for (const Champ& c : champs) {
        e = {};
        e.*c.texte = QStringLiteral("a:b");
        QTest::addRow("deux-points dans %s", c.nom)
            << e << Reserve
            << c.sujet + QStringLiteral(" ne doit pas contenir le caractère deux-points \":\".") << QString()
            << QString();
        // The last sequence repeats "#zqv(" in capitals: it must be refused too, and the message
        // quotes it as typed.
        for (const QString& sequence :
             {QStringLiteral(")#"), QStringLiteral("#zqv("), QStringLiteral("%zqv("), QStringLiteral(")%"),
              QStringLiteral("#ZQV(")}) {
            e = {};
            e.*c.texte = QStringLiteral("avant ") + sequence + QStringLiteral(" après");
            // The sequence is passed as an argument and kept out of the format, since two of them
            // contain a percent sign that would be read as a conversion.
            QTest::addRow("%s dans %s", qPrintable(sequence), c.nom)
                << e << Reserves
                << c.sujet + QStringLiteral(" ne doit pas contenir la suite de caractères \"") + sequence +
                       QStringLiteral("\".")
                << QString() << QString();
        }
    }
    // Near misses of the sequences pass.
    e = {};
    // Here "#" is followed by 3, ")" by a blank or the end, and a blank separates "%" from
    // "(zqv)", so none of the refused sequences is formed.
    e.commentaire = QStringLiteral("(voir #3) et 50 % (zqv)");
    ligne("parenthèses, dièse et pourcent seuls", e) << QString() << QString() << e.titre << e.commentaire;

    // Line breaks would split the code: blanks instead.
    e = {};
    // Each break gives one blank and runs are not merged: the two breaks after "seconde" become
    // two blanks.
    e.commentaire = QStringLiteral("Première ligne\nseconde\n\nquatrième");
    ligne("commentaire sur plusieurs lignes", e)
        << QString() << QString() << e.titre << QStringLiteral("Première ligne seconde  quatrième");
    e = {};
    e.titre = QStringLiteral("Marge\nbrute");
    ligne("titre sur deux lignes", e)
        << QString() << QString() << QStringLiteral("Marge brute") << e.commentaire;

    // Blanks are handed over as typed; the service makes them "_".
    e = {};
    e.titre = QStringLiteral("  Marge brute ");
    e.commentaire = QStringLiteral(" Produits ");
    e.repere = QStringLiteral(" la marge ");
    ligne("blancs gardés", e) << QString() << QString() << e.titre << e.commentaire;
    e = {};
    // Unlike the title and the comment, these two texts may be empty.
    e.repere.clear();
    e.code.clear();
    e.taille = 24;
    ligne("texte annoté et code vides, taille 24", e) << QString() << QString() << e.titre << e.commentaire;
    // The entries are not reset here, so the two texts are still empty; 24 and 1 are the two ends
    // of the size list.
    e.taille = 1;
    ligne("taille 1", e) << QString() << QString() << e.titre << e.commentaire;
}

// Runs once per row: checks the opening state, fills in the entries, confirms, then follows the
// refused or the accepted branch depending on whether ligne1 is empty.
void InfoBulleFenetreTest::Verifications() {
    QFETCH(Entrees, entrees);
    QFETCH(QString, ligne1);
    QFETCH(QString, ligne2);
    QFETCH(QString, titreRemis);
    QFETCH(QString, commentaireRemis);

    const auto fenetre = Fenetre();
    // What the dialog starts with.
    QWidget* f = fenetre.get();
    QCOMPARE(Code(f)->text(), QStringLiteral("INFO"));
    QCOMPARE(Taille(f)->currentText(), QStringLiteral("11"));
    // Sizes run from 1 to 24, so index n holds n + 1.
    QCOMPARE(Taille(f)->count(), 24);
    QCOMPARE(Taille(f)->itemText(0), QStringLiteral("1"));
    QCOMPARE(Taille(f)->itemText(23), QStringLiteral("24"));

    Titre(f)->setText(entrees.titre);
    Commentaire(f)->setPlainText(entrees.commentaire);
    Repere(f)->setText(entrees.repere);
    Code(f)->setText(entrees.code);
    // Chosen by its text, not its index: size 11 stands at index 10.
    Taille(f)->setCurrentText(QString::number(entrees.taille));
    // The button's signal is emitted directly, without a mouse event, so this test need not wait
    // for the window to be exposed.
    emit Controle<habillage_ui::comSkin>(f, QStringLiteral("Insérer"))->Click();

    if (!ligne1.isEmpty()) {
        // Exactly one message, even for a row that breaks two rules, such as the title of 60
        // characters with a colon.
        QCOMPARE(messages->bulles.size(), 1);
        const MessagesEnregistres::Bulle& bulle = messages->bulles[0];
        QCOMPARE(bulle.ligne1, ligne1);
        QCOMPARE(bulle.ligne2, ligne2);
        QCOMPARE(bulle.style, fondation::Messages::Style::Erreur);
        QVERIFY(remises.isEmpty());
        // Open for correction, its entries as they were.
        QVERIFY(fenetre->isVisible());
        QCOMPARE(Titre(f)->text(), entrees.titre);
        QCOMPARE(Commentaire(f)->toPlainText(), entrees.commentaire);
        QCOMPARE(Code(f)->text(), entrees.code);
        // A refusal must not ask for the insertion menu to be closed, as the dialog stays in use.
        QVERIFY(!habillage::CommandeBarreDemandee());
        return;
    }
    QCOMPARE(messages->Nombre(), 0);
    QCOMPARE(remises.size(), 1);
    const insertion_ui::InfoBulle& remise = remises[0];
    QCOMPARE(remise.titre, titreRemis);
    QCOMPARE(remise.commentaire, commentaireRemis);
    // The annotated text, the code and the size have no column of their own: they are expected
    // just as entered.
    QCOMPARE(remise.texteAnnote, entrees.repere);
    QCOMPARE(remise.codeAffiche, entrees.code);
    QCOMPARE(remise.taille, entrees.taille);
    QVERIFY(!fenetre->isVisible());
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"frmInsertion"));
}

// Leaving without inserting must hide the dialog and request the closing command, whichever way
// out is taken, with no note handed over and no message shown.
void InfoBulleFenetreTest::AnnulerEcritLeMotDeFermeture() {
    // The window system's close is refused: the insertion menu would stay down. Escape cancels as
    // the button does.
    {
        const auto fenetre = Fenetre();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        fenetre->close();
        QVERIFY(fenetre->isVisible());
        QVERIFY(!habillage::CommandeBarreDemandee());
        QTest::keyClick(fenetre.get(), Qt::Key_Escape);
        QVERIFY(!fenetre->isVisible());
        QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"frmInsertion"));
    }
    // Its button, its cross and the skin's painted close all cancel.
    for (int sortie = 0; sortie < 3; ++sortie) {
        // init() runs once for the whole function, so the command left by the previous way out has
        // to be cleared here, or the final comparison would pass on the old one.
        habillage::OublierCommandeBarre();
        const auto fenetre = Fenetre();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        // With a title and a comment the entries are valid, so a way out that confirmed by mistake
        // would put a note in remises and be caught below.
        Titre(fenetre.get())->setText(QStringLiteral("Titre"));
        Commentaire(fenetre.get())->setPlainText(QStringLiteral("Commentaire"));
        if (sortie == 0) {
            emit Controle<habillage_ui::comSkin>(fenetre.get(), QStringLiteral("Annuler"))->Click();
        } else if (sortie == 1) {
            // The cross bears the same name as the button; looking for an image instead of a
            // comSkin tells them apart.
            QLabel* croix = ImageNommee(fenetre.get(), QStringLiteral("Annuler"));
            QVERIFY(croix);
            QTest::mouseClick(croix, Qt::LeftButton);
        } else {
            // This close is painted by the skin and has no widget of its own, so the click goes to
            // the window, at the centre of the zone. The zone is checked first because it may be
            // absent or lie outside the window.
            const auto croix = fenetre->Skin()->ZoneBoutonTitre(habillage::BoutonFin);
            QVERIFY(croix && fenetre->rect().contains(*croix));
            QTest::mouseClick(fenetre.get(), Qt::LeftButton, {}, croix->center());
        }
        QVERIFY2(!fenetre->isVisible(), qPrintable(QString::number(sortie)));
        QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"frmInsertion"));
    }
    // Checked once for the four dialogs opened above, since the list and the recorder are not
    // emptied between them.
    QVERIFY(remises.isEmpty());
    QCOMPARE(messages->Nombre(), 0);
}

// Help goes through the same recorder as the refusals, with its own style, and must leave the
// dialog open with no closing requested.
void InfoBulleFenetreTest::Aide() {
    const auto fenetre = Fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    QLabel* aide = Controle<QLabel>(fenetre.get(), QStringLiteral("Aide"));
    QCOMPARE(aide->toolTip(), QStringLiteral("Affichage de l'aide Quiltar"));
    QTest::mouseClick(aide, Qt::LeftButton);
    QCOMPARE(messages->bulles.size(), 1);
    const MessagesEnregistres::Bulle& bulle = messages->bulles[0];
    QCOMPARE(bulle.ligne1, QStringLiteral("Insertion d'une info-bulle dans le modèle."));
    QCOMPARE(bulle.ligne2, QStringLiteral("Cette fenêtre vous permet d'ajouter le code Quiltar permettant la "
                                          "création d'un commentaire."));
    QCOMPARE(bulle.ligne3,
             QStringLiteral(
                 "L'annotation s'affichera dans le document résultat à chaque fois que la souris "
                 "pointera le repère sur fond jaune concerné.Vous pouvez créer une info-bulle "
                 "directement depuis le traitement de texte, mais elle sera alors repérée par un code "
                 "entre crochets visible à l'impression et vous n'aurez peut-être pas le choix du titre "
                 "et du nom de repère dans le document."));
    QCOMPARE(bulle.style, fondation::Messages::Style::Aide);
    QVERIFY(fenetre->isVisible());
    QVERIFY(!habillage::CommandeBarreDemandee());
}

void InfoBulleFenetreTest::HabilleeEtTextesEntiers() {
    const auto fenetre = Fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    QCOMPARE(TextesCoupes(fenetre.get()), QStringList());
    // The labels do not run under the fields beside them, nor the last field out of the window.
    QWidget* f = fenetre.get();
    // The four widgets are checked from left to right. QRect::right() is the last pixel inside, x
    // + width - 1: a label at 10 that is 100 wide ends at 109, so a field at 110 passes and one at
    // 109 fails. Positions are relative to the parent, so such a comparison means something only
    // between widgets placed in the same one.
    const QLabel* lblCode = Controle<QLabel>(f, QStringLiteral("Code à afficher :"));
    const QLabel* lblTaille = Controle<QLabel>(f, QStringLiteral("Taille du code ci-contre :"));
    QVERIFY(lblCode->geometry().right() < Code(f)->x());
    QVERIFY(Code(f)->geometry().right() < lblTaille->x());
    QVERIFY(lblTaille->geometry().right() < Taille(f)->x());
    QVERIFY(Taille(f)->geometry().right() < fenetre->width());
    QVERIFY(Taille(f)->sizeHint().width() <= Taille(f)->width());
    for (const QString& nom : {QStringLiteral("Insérer"), QStringLiteral("Annuler")}) {
        habillage_ui::comSkin* bouton = Controle<habillage_ui::comSkin>(f, nom);
        // The caption is a label inside the button, and the width it asks for must fit in the
        // button's.
        QVERIFY(Controle<QLabel>(bouton, nom)->sizeHint().width() <= bouton->width());
    }
    QCOMPARE(messages->Nombre(), 0);
}

// Uses the dialog from the keyboard and reads it as an assistive tool would. The steps build on
// each other: the texts typed in the loop serve the checks on Return, on the click and on the
// insertion at the end.
void InfoBulleFenetreTest::ZonesNommees() {
    const auto fenetre = Fenetre();
    QWidget* f = fenetre.get();
    // Without an active window QApplication::focusWidget() can be null, and the key presses below
    // are sent to whatever it returns.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    struct Zone {
        QWidget* zone;
        QString libelle;
        QString texte;
    };
    const Zone zones[] = {
        {Titre(f), QStringLiteral("Titre de l'info-bulle :"), QStringLiteral("Marge brute")},
        {Commentaire(f), QStringLiteral("Commentaire de l'info-bulle :"),
         QStringLiteral("Produits moins charges")},
    };
    for (const Zone& z : zones) {
        // Reached by Tab, typed into from the keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The bound makes an unreachable box fail the comparison below instead of looping for
        // ever. A box that kept Tab for itself would hold the focus and use up the tries in the
        // same way.
        for (int i = 0; i < 20 && QApplication::focusWidget() != z.zone; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), z.zone);
        QTest::keyClicks(z.zone, z.texte);

        // Assistive tools read the box as an editable text named by its caption, with its text,
        // and nothing nameless, nor a second focused element, inside it or beside it.
        QAccessibleInterface* element = TrouverAccessible(f, z.libelle, QAccessible::EditableText);
        QVERIFY2(element, qPrintable(z.libelle));
        QCOMPARE(element->object(), z.zone);
        QCOMPARE(element, QAccessible::queryAccessibleInterface(z.zone));
        QVERIFY(element->state().focusable && element->state().focused);
        QVERIFY(element->textInterface());
        QCOMPARE(element->textInterface()->text(0, element->textInterface()->characterCount()), z.texte);
        // Walks the whole accessible tree of the window, collecting the names of focused elements
        // and the classes of nameless ones with the generic Client role. The first list must hold
        // just this box's caption and the second must be empty.
        QStringList focalises;
        QStringList sansNom;
        ParcourirAccessibles(QAccessible::queryAccessibleInterface(f), [&](QAccessibleInterface* e) {
            if (e->state().focused) focalises << e->text(QAccessible::Name);
            if (e->role() == QAccessible::Client && e->text(QAccessible::Name).isEmpty())
                sansNom << QString::fromLatin1(e->object() ? e->object()->metaObject()->className() : "?");
        });
        QCOMPARE(focalises, QStringList{z.libelle});
        QCOMPARE(sansNom, QStringList());
    }

    // Return makes a new line in the comment, and confirms in the title, which has one line.
    QTest::keyClick(Commentaire(f), Qt::Key_Return);
    // The cursor was left at the end by the typing, so the break comes last.
    QCOMPARE(Commentaire(f)->toPlainText(), QStringLiteral("Produits moins charges\n"));
    QVERIFY(remises.isEmpty());
    // A click in the box places the cursor there, as in any text box.
    Titre(f)->setFocus();
    // The focus was moved to the title just before, so the click has to bring it back. It is sent
    // to the viewport, the part of a scrolling text box that receives the mouse.
    QTest::mouseClick(Commentaire(f)->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(QApplication::focusWidget(), Commentaire(f));
    // The cursor stood at 23, after the 22 letters and blanks and the line break; 0 shows that the
    // click moved it.
    QCOMPARE(Commentaire(f)->textCursor().position(), 0);
    // A comment longer than the box scrolls.
    Commentaire(f)->setPlainText(QStringList(30, QStringLiteral("ligne")).join(u'\n'));
    QVERIFY(Commentaire(f)->verticalScrollBar()->maximum() > 0);
    Titre(f)->setFocus(Qt::TabFocusReason);
    // Return in the title does the work of the insertion button: the window hides and the title
    // typed in the loop is handed over.
    QTest::keyClick(Titre(f), Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(remises.size(), 1);
    QCOMPARE(remises[0].titre, QStringLiteral("Marge brute"));
}

// Supplies a main() that creates the QApplication the widgets need. The .moc file is included
// after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(InfoBulleFenetreTest)
#include "InfoBulleFenetreTest.moc"
