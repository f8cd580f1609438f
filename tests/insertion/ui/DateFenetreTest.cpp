/*
 * Runs the date and time dialog against a clock the test sets and three recording drivers, then
 * checks what would have been typed. The drivers write to one shared journal, so a single
 * comparison shows both the text and which driver received it. Installation, skin and drivers are
 * built once for the run, while options, messages, journal and clock are put back before each
 * case. Fenetre() opens a dialog wired to that state, and the cases then act on it by clicks, keys
 * or the buttons' own signals. The clock can move while a dialog is open, which tells text taken
 * at load from text computed at insertion.
 */
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/MessagesGenerateur.h"
#include "insertion/ui/FrmDate.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/FauxPilotes.h"
#include "support/TextesEntiers.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTimeZone>
#include <QtTest>
#include <memory>

namespace {

// A driver that records the text it is asked to type, with the formatting asked.
class PiloteEnregistre : public pilotes::PiloteTraitementTexte {
public:
    // The journal is held by reference: the drivers given the same list add to it in typing order,
    // and the list must outlive them.
    PiloteEnregistre(pilotes::Editeur type, QStringList& journal) : type_(type), journal_(journal) {}
    pilotes::Editeur Type() const override { return type_; }
    void NouveauDocument() override {}
    bool OuvrirDocument(const QString&) override { return true; }
    void EnregistrerDocument(bool, bool) override {}
    void FermerDocument(std::int16_t) override {}
    // Adds one line made of driver, text, font, size and a formatting mark. With an empty font,
    // size 0 and no formatting, the text "15/03" sent to OpenOffice gives "OpenOffice:15/03[ 0]";
    // the space before 0 is the one that follows the empty font.
    bool InsererTexte(const QString& texte, const pilotes::MiseEnForme& forme) override {
        const QString nom = type_ == pilotes::Editeur::Word      ? QStringLiteral("Word")
                            : type_ == pilotes::Editeur::WordPro ? QStringLiteral("WordPro")
                                                                 : QStringLiteral("OpenOffice");
        // Bold, italic or a colour adds " mise en forme" to the line, so an expected line without
        // it also proves that no such formatting was asked for.
        const bool inchangee = !forme.gras && !forme.italique && !forme.couleur;
        journal_ << QStringLiteral("%1:%2[%3 %4%5]")
                        .arg(nom, texte, forme.police)
                        .arg(int(forme.taille))
                        .arg(inchangee ? QString() : QStringLiteral(" mise en forme"));
        return true;
    }
    QString TexteSelection() override { return {}; }
    bool EcrireDocumentSous(const QString&, pilotes::FormatDocument, bool, bool) override { return false; }
    void FermerSansEnregistrer() override {}

private:
    pilotes::Editeur type_;
    QStringList& journal_;
};

// 15 March 2005, 14:07:09 one hour ahead of UTC.
qint64 MomentFixe() {
    return QDateTime(QDate(2005, 3, 15), QTime(13, 7, 9), Qt::UTC).toMSecsSinceEpoch();
}

// Values for Options.CheminEditeur. The data rows pair each path with the driver expected to
// receive the text.
const QString Word = QStringLiteral("/wine/Office/WINWORD.EXE");
const QString WordPro = QStringLiteral("/wine/lotus/wordpro.exe");
const QString OpenOffice = QStringLiteral("/usr/lib/libreoffice/program/soffice");

// The list and the box are found by their French wording, so a change of wording in the dialog
// must be repeated here.
QListWidget* Formats(QWidget* f) {
    return Controle<QListWidget>(f, QStringLiteral("Format de la date ou de l'heure"));
}
QCheckBox* MajAuto(QWidget* f) {
    return Controle<QCheckBox>(f, QStringLiteral("Mettre à jour automatiquement"));
}

} // namespace

class DateFenetreTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void DixHuitFormatsDuMemeMoment();
    void InsertionSelonLaCaseEtLEditeur_data();
    void InsertionSelonLaCaseEtLEditeur();
    void AvantLeChoixSeuleLAnnulationFerme();
    void HabilleeEtTextesEntiers();

private:
    std::unique_ptr<insertion_ui::FrmDate> Fenetre();

    std::unique_ptr<BancPilotes> banc;
    QStringList journal;
    // They keep a reference to journal, which is declared before them and therefore destroyed
    // after them.
    std::unique_ptr<PiloteEnregistre> word, wordPro, openOffice;
    std::unique_ptr<pilotes::PilotesTraitementTexte> pilotes;
    // Milliseconds since the epoch, read by the dialog's clock at each call: changing it moves the
    // time of a dialog already open.
    qint64 maintenant = 0;
};

void DateFenetreTest::initTestCase() {
    // One installation, with the program's skin, for every case.
    banc = std::make_unique<BancPilotes>();
    programme::InitialiserDossiers(banc->installation.DossierProgramme());
    banc->installation.AjouterHabillage();
    word = std::make_unique<PiloteEnregistre>(pilotes::Editeur::Word, journal);
    wordPro = std::make_unique<PiloteEnregistre>(pilotes::Editeur::WordPro, journal);
    openOffice = std::make_unique<PiloteEnregistre>(pilotes::Editeur::OpenOffice, journal);
    pilotes =
        std::make_unique<pilotes::PilotesTraitementTexte>(*word, *wordPro, *openOffice, banc->environnement);
}

// Qt Test calls this before each test function and each data row, so the editor path and the
// shifted clock of one row do not reach the next.
void DateFenetreTest::init() {
    fondation::LireOptions(banc->messages);
    // Cleared after the options are read, so that a message from that reading is not counted as
    // the dialog's.
    banc->messages.bulles.clear();
    banc->messages.boites.clear();
    journal.clear();
    maintenant = MomentFixe();
}

void DateFenetreTest::cleanupTestCase() {
    // The driver set was built on the environment held by banc, so it goes first.
    pilotes.reset();
    banc.reset();
}

// Returns a dialog already shown, which the caller owns. The clock captures this and the drivers
// are passed as a plain pointer, so the dialog must not outlive the fixture. Showing is not enough
// for mouse clicks: the cases that send them first wait for the window to be exposed.
std::unique_ptr<insertion_ui::FrmDate> DateFenetreTest::Fenetre() {
    // A zone of its own, so that the entries cannot come from the machine's.
    auto fenetre = std::make_unique<insertion_ui::FrmDate>(
        banc->messages, fondation::HorlogeDansZone(QTimeZone(3600), [this] { return maintenant; }),
        pilotes.get());
    fenetre->show();
    return fenetre;
}

void DateFenetreTest::DixHuitFormatsDuMemeMoment() {
    const auto fenetre = Fenetre();
    // Order matters as much as text, because a row's index is the number written in its code:
    // "15/03" is row 9 and gives date(9). Rows 3, 4 and 8 read the same for this date yet remain
    // separate entries.
    const QStringList attendues{
        QStringLiteral("mardi 15 mars 2005"),
        QStringLiteral("15 mars 2005"),
        QStringLiteral("15-mars-05"),
        QStringLiteral("15/03/2005"),
        QStringLiteral("15/03/2005"),
        QStringLiteral("15 - 03 - 2005"),
        QStringLiteral("15-03-05"),
        QStringLiteral("15/03/05"),
        QStringLiteral("15/03/2005"),
        QStringLiteral("15/03"),
        QStringLiteral("15"),
        QStringLiteral("15/03/2005 14:07:09"),
        QStringLiteral("14:07:09"),
        QStringLiteral("14:07"),
        QStringLiteral("02:07 PM"),
        QStringLiteral("14-07-09"),
        QStringLiteral("14.07.09"),
        QStringLiteral("14-07"),
    };
    QStringList lues;
    QListWidget* liste = Formats(fenetre.get());
    for (int i = 0; i < liste->count(); ++i)
        lues << liste->item(i)->text();
    QCOMPARE(lues, attendues);
    QVERIFY(liste->selectedItems().isEmpty());
    // The box starts checked; the insertion cases rely on it and click it only to clear it.
    QVERIFY(MajAuto(fenetre.get())->isChecked());
    QCOMPARE(fenetre->windowTitle(), QStringLiteral("Insérer la date et l'heure"));
}

void DateFenetreTest::InsertionSelonLaCaseEtLEditeur_data() {
    // Zero-based row of the list, so the tenth entry is 9 and the last one 17.
    QTest::addColumn<int>("entree");
    QTest::addColumn<bool>("majAuto");
    QTest::addColumn<QString>("editeur");
    QTest::addColumn<QString>("geste");
    // The whole journal expected afterwards. An empty list also tells the test to expect the error
    // message.
    QTest::addColumn<QStringList>("tape");

    // The empty font and the size 0 keep the formatting at the cursor.
    const auto tape = [](const char* pilote, const QString& texte) {
        return QStringList{QString::fromLatin1(pilote) + u':' + texte + QStringLiteral("[ 0]")};
    };
    QTest::newRow("code de la dixième entrée, Valider")
        << 9 << true << OpenOffice << "Valider" << tape("OpenOffice", QStringLiteral("#zqv(date(9))#"));
    QTest::newRow("code de la première entrée, image")
        << 0 << true << Word << "image" << tape("Word", QStringLiteral("#zqv(date(0))#"));
    QTest::newRow("code de la dernière entrée, double clic")
        << 17 << true << WordPro << "double clic" << tape("WordPro", QStringLiteral("#zqv(date(17))#"));
    QTest::newRow("code, Entrée") << 11 << true << OpenOffice << "Entrée"
                                  << tape("OpenOffice", QStringLiteral("#zqv(date(11))#"));
    // From the keyboard alone: Tab into the list stands on the first entry, the arrows move.
    QTest::newRow("code de la première entrée, Tab et Entrée")
        << 0 << true << OpenOffice << "clavier" << tape("OpenOffice", QStringLiteral("#zqv(date(0))#"));
    QTest::newRow("code de la cinquième entrée, flèches et Entrée")
        << 4 << true << OpenOffice << "clavier" << tape("OpenOffice", QStringLiteral("#zqv(date(4))#"));
    // Box cleared: the entry as shown at load, though the clock has moved on since.
    QTest::newRow("texte de la dixième entrée")
        << 9 << false << OpenOffice << "Valider" << tape("OpenOffice", QStringLiteral("15/03"));
    QTest::newRow("texte de la date longue")
        << 0 << false << Word << "double clic" << tape("Word", QStringLiteral("mardi 15 mars 2005"));
    QTest::newRow("texte de l'heure")
        << 12 << false << WordPro << "image" << tape("WordPro", QStringLiteral("14:07:09"));
    // No word processor linked, or one the drivers do not know: the message, nothing typed.
    QTest::newRow("aucun éditeur") << 9 << true << QString() << "Valider" << QStringList();
    QTest::newRow("éditeur inconnu") << 9 << false << QStringLiteral("/usr/bin/abiword") << "double clic"
                                     << QStringList();
}

void DateFenetreTest::InsertionSelonLaCaseEtLEditeur() {
    QFETCH(int, entree);
    QFETCH(bool, majAuto);
    QFETCH(QString, editeur);
    QFETCH(QString, geste);
    QFETCH(QStringList, tape);
    fondation::Fondation().Options.CheminEditeur = editeur;

    const auto fenetre = Fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    // Moved only once the dialog has its entries: 36 hours later it is 17 March, 02:07:09, so text
    // recomputed at insertion would read "17/03" or "02:07:09" instead of the expected "15/03" or
    // "14:07:09".
    maintenant += 36LL * 3600 * 1000;
    QWidget* f = fenetre.get();
    if (!majAuto) QTest::mouseClick(MajAuto(f), Qt::LeftButton);
    QListWidget* liste = Formats(f);
    QListWidgetItem* element = liste->item(entree);
    // Scrolled into view before its rectangle is taken, otherwise the centre of a low row such as
    // 17 could fall outside the viewport and the click would miss it.
    liste->scrollToItem(element);
    const QPoint centre = liste->visualItemRect(element).center();
    if (geste == u"clavier") {
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // Bounded, so that a list Tab cannot reach fails the comparison below instead of looping
        // for ever.
        for (int i = 0; i < 10 && QApplication::focusWidget() != liste; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), liste);
        QCOMPARE(liste->currentRow(), 0);
        // Starting from row 0, the number of Down presses equals the row wanted: four for row 4.
        for (int i = 0; i < entree; ++i)
            QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(liste->currentRow(), entree);
        QTest::keyClick(liste, Qt::Key_Return);
    } else if (geste == u"double clic") {
        // The first click of the pair selects, as the mouse does.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
    } else {
        // Choosing an entry is what brings up Valider, so the click comes before the visibility
        // checks.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
        habillage_ui::comSkin* valider = Controle<habillage_ui::comSkin>(f, QStringLiteral("Valider"));
        QLabel* image = ImageNommee(f, QStringLiteral("Valider"));
        QVERIFY(image);
        QVERIFY(valider->isVisible());
        QVERIFY(image->isVisible());
        // The signal is emitted directly here, while the "image" gesture sends a real click to the
        // picture, so both ways into the same action are covered. The remaining gesture, "Entrée",
        // presses Return in the list.
        if (geste == u"Valider")
            emit valider->Click();
        else if (geste == u"image")
            QTest::mouseClick(image, Qt::LeftButton);
        else
            QTest::keyClick(liste, Qt::Key_Return);
    }

    // Compares the full journal: a second insertion, or a line from another driver, fails too.
    QCOMPARE(journal, tape);
    if (tape.isEmpty()) {
        QCOMPARE(banc->messages.bulles.size(), 1);
        const MessagesEnregistres::Bulle& bulle = banc->messages.bulles[0];
        QCOMPARE(bulle.ligne1, QStringLiteral("Erreur détectée :  cliquez Fermer pour continuer"));
        QCOMPARE(bulle.ligne2,
                 QStringLiteral("Aucun traitement de texte n'est actuellement lié à Quiltar !"));
        QCOMPARE(
            bulle.ligne3,
            QStringLiteral("Sélectionnez un traitement de texte dans \"PROPRIETES\" -> \"AUTRE CHOIX\"."));
        QCOMPARE(bulle.style, fondation::Messages::Style::Erreur);
    } else {
        QCOMPARE(banc->messages.Nombre(), 0);
    }
    // The dialog closes whatever the word processor answered.
    QVERIFY(!fenetre->isVisible());
}

void DateFenetreTest::AvantLeChoixSeuleLAnnulationFerme() {
    fondation::Fondation().Options.CheminEditeur = OpenOffice;
    // Cancel by its button, by the cross, and by the window system's close.
    for (int sortie = 0; sortie < 3; ++sortie) {
        const auto fenetre = Fenetre();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        QWidget* f = fenetre.get();
        habillage_ui::comSkin* valider = Controle<habillage_ui::comSkin>(f, QStringLiteral("Valider"));
        QVERIFY(!valider->isVisible());
        QVERIFY(!ImageNommee(f, QStringLiteral("Valider"))->isVisible());
        // Enter picks nothing while the keyboard stands on no entry.
        QListWidget* liste = Formats(f);
        liste->setFocus();
        // Set after the focus, because entering the list can make its first row current, and
        // Return would then have an entry to pick.
        liste->setCurrentRow(-1);
        QTest::keyClick(liste, Qt::Key_Return);
        QVERIFY(fenetre->isVisible());
        QVERIFY(!valider->isVisible());

        if (sortie == 0)
            emit Controle<habillage_ui::comSkin>(f, QStringLiteral("Annuler"))->Click();
        else if (sortie == 1)
            QTest::mouseClick(ImageNommee(f, QStringLiteral("Annuler")), Qt::LeftButton);
        else
            fenetre->close();
        QVERIFY2(!fenetre->isVisible(), qPrintable(QString::number(sortie)));
    }
    // Checked once after the loop, so it covers the three exits together.
    QCOMPARE(journal, QStringList());
    QCOMPARE(banc->messages.Nombre(), 0);
}

void DateFenetreTest::HabilleeEtTextesEntiers() {
    const auto fenetre = Fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    QWidget* f = fenetre.get();
    QListWidget* liste = Formats(f);
    // An entry is chosen first so that Valider is on screen when cut texts are looked for.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
    QCOMPARE(TextesCoupes(f), QStringList());
    // The longest entries fit the list's width, and the box's caption its own.
    for (int i = 0; i < liste->count(); ++i)
        QVERIFY2(liste->fontMetrics().horizontalAdvance(liste->item(i)->text()) < liste->viewport()->width(),
                 qPrintable(liste->item(i)->text()));
    // The size hint is the width the box needs for its indicator and caption together.
    QVERIFY(MajAuto(f)->sizeHint().width() <= MajAuto(f)->width());
    for (const QString& nom : {QStringLiteral("Valider"), QStringLiteral("Annuler")}) {
        habillage_ui::comSkin* bouton = Controle<habillage_ui::comSkin>(f, nom);
        QVERIFY(Controle<QLabel>(bouton, nom)->sizeHint().width() <= bouton->width());
    }
    QCOMPARE(banc->messages.Nombre(), 0);
}

// Supplies a main() with a QApplication, which the widgets need. The .moc file is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DateFenetreTest)
#include "DateFenetreTest.moc"
