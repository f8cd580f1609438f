/*
 * Tests the about box and the password window it opens: how full access is granted, how the name
 * scrolls, how the version date is written and whether the texts fit. Before each test, init
 * builds a fresh installation and declares the windows again. Both windows are given the same
 * message recorder, so the access tests read the outcome from its list of boxes and from the
 * AccesTotal flag.
 */
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "shell/ui/FrmAPropos.h"
#include "shell/ui/FrmMotDePasse.h"
#include "shell/ui/ProgrammeInteractif.h"
#include "support/Accessibles.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

class AProposFenetreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void MotDePasse_data();
    void MotDePasse();
    void AccesAdminDepuisLaBoite();
    void NomDefileEtVersion();
    void HabilleeEtTextesEntiers();

private:
    std::unique_ptr<InstallationKalvo> installation;
    std::unique_ptr<MessagesEnregistres> messages;
    std::unique_ptr<QuestionsScriptees> questions;
};

// QtTest runs this before each test and each data row. The order matters: the installation
// supplies the folder given to InitialiserDossiers, and both recorders must exist before
// DeclarerFenetres receives them.
void AProposFenetreTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    programme::InitialiserDossiers(installation->DossierProgramme());
    installation->AjouterHabillage();
    messages = std::make_unique<MessagesEnregistres>();
    questions = std::make_unique<QuestionsScriptees>();
    programme_ui::DeclarerFenetres(*messages, *questions);
}

void AProposFenetreTest::cleanup() {
    habillage_ui::RegistreFenetres::Decharger<programme_ui::FrmMotDePasse>();
    // No event loop runs between tests, so objects waiting on deleteLater() are destroyed here
    // rather than during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AProposFenetreTest::MotDePasse_data() {
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<bool>("correct");
    QTest::newRow("juste") << QStringLiteral("528394") << true;
    // The two rows with a blank show that the entry is compared untrimmed; the empty row shows
    // that Enter on an empty field still counts as a try.
    QTest::newRow("blanc devant") << QStringLiteral(" 528394") << false;
    QTest::newRow("blanc derrière") << QStringLiteral("528394 ") << false;
    QTest::newRow("faux") << QStringLiteral("123456") << false;
    QTest::newRow("vide") << QString() << false;
}

void AProposFenetreTest::MotDePasse() {
    QFETCH(QString, saisi);
    QFETCH(bool, correct);
    programme_ui::FrmMotDePasse fenetre(*messages);
    fenetre.show();
    auto* saisie = Controle<QLineEdit>(&fenetre, QStringLiteral("Mot de passe"));
    QCOMPARE(saisie->echoMode(), QLineEdit::Password);
    QTest::keyClicks(saisie, saisi);
    // Enter validates; one try, then the window closes.
    QTest::keyClick(saisie, Qt::Key_Return);
    // The rows after the right password expect false, so a grant carried over from an earlier row
    // would fail here.
    QCOMPARE(fondation::Fondation().AccesTotal, correct);
    QCOMPARE(messages->boites, QStringList{correct ? QStringLiteral("Accès total validé.")
                                                   : QStringLiteral("Mot de passe erroné.")});
    QVERIFY(!fenetre.isVisible());
    // The window is hidden, not destroyed, so its field can still be read and must no longer hold
    // the password.
    QVERIFY(saisie->text().isEmpty());
    // Full access is for the run only: the options keep nothing of it, nor the password.
    QVERIFY(fondation::Fondation().Options.EmpreinteMotDePasseAdmin.isEmpty());
}

void AProposFenetreTest::AccesAdminDepuisLaBoite() {
    // Another password set in the options replaces the default one.
    fondation::Fondation().Options.EmpreinteMotDePasseAdmin =
        QStringLiteral("sha256:AAECAwQFBgcICQoLDA0ODw==:8QfSGjHpXjnF72QKoQHZ+cEjFWd9hLK2bTnFzQa0UNs=");
    programme_ui::FrmAPropos apropos(*messages);
    apropos.show();
    // Must be called before the click it serves: the click opens the password window and does not
    // return until that window closes.
    const auto saisir = [](const QString& texte) {
        // Typed again, whole, until the window closes.
        PiloterModale([texte] {
            auto* motDePasse = habillage_ui::RegistreFenetres::Trouver<programme_ui::FrmMotDePasse>();
            QVERIFY(motDePasse && motDePasse->isVisible());
            QLineEdit* champ = Controle<QLineEdit>(motDePasse, QStringLiteral("Mot de passe"));
            // Without this, a repeated pass would add its text to what the previous pass left in
            // the field.
            champ->clear();
            QTest::keyClicks(champ, texte);
            emit Controle<habillage_ui::comSkin>(motDePasse, QStringLiteral("Valider"))->Click();
        });
    };
    // This is the entry MotDePasse accepts; it has to be refused now that the options hold another
    // password.
    saisir(QStringLiteral("528394"));
    emit Controle<habillage_ui::comSkin>(&apropos, QStringLiteral("Accès admin."))->Click();
    QVERIFY(!fondation::Fondation().AccesTotal);
    saisir(QStringLiteral("jardin"));
    emit Controle<habillage_ui::comSkin>(&apropos, QStringLiteral("Accès admin."))->Click();
    QVERIFY(fondation::Fondation().AccesTotal);
    // Once granted, no second password.
    emit Controle<habillage_ui::comSkin>(&apropos, QStringLiteral("Accès admin."))->Click();
    // The third click has no entry prepared, and its only trace is the third message; the list
    // also shows that each earlier try gave exactly one box.
    QCOMPARE(messages->boites,
             (QStringList{QStringLiteral("Mot de passe erroné."), QStringLiteral("Accès total validé."),
                          QStringLiteral("Vous avez déjà l'accès total !")}));

    emit Controle<habillage_ui::comSkin>(&apropos, QStringLiteral("Infos système..."))->Click();
    QCOMPARE(messages->boites.last(),
             QStringLiteral("Les informations système ne sont pas disponibles actuellement"));
    QVERIFY(apropos.isVisible());
    // The cross beside the button (the button's own caption comes first).
    QTest::mouseClick(Controle<QLabel>(&apropos, QStringLiteral("Fermer"), 1), Qt::LeftButton);
    QVERIFY(!apropos.isVisible());
    // Closing only hides the box, so the timer has to be stopped explicitly or it would go on
    // moving a name nobody sees.
    QVERIFY(!apropos.findChild<QTimer*>(QStringLiteral("TimerKalvo"))->isActive());
}

void AProposFenetreTest::NomDefileEtVersion() {
    programme_ui::FrmAPropos apropos(*messages);
    const QLabel* nom = Controle<QLabel>(&apropos, QStringLiteral("Quiltar 2008"));
    // The shown text starts with two blanks that the search text lacks, so the exact caption is
    // checked separately.
    QCOMPARE(nom->text(), QStringLiteral("  Quiltar 2008"));
    QVERIFY(apropos.findChild<QTimer*>(QStringLiteral("TimerKalvo"))->isActive());
    // 20 twips a tick; back to -1600 only once past 6000.
    const struct { int avant, apres; } pas[] = {{-1600, -1580}, {5990, 6010}, {6000, 6020}, {6010, -1580}};
    // The limit is tested before the step is added: 6000 is not past it and gives 6020, while 6010
    // restarts at -1600 and takes its step at once, giving -1580.
    for (const auto& p : pas)
        QCOMPARE(programme_ui::LeftNomSuivant(p.avant), p.apres);
    // The first tick from the start.
    apropos.AvancerNom();
    // Positions are counted in twips but the label sits in pixels, hence the conversion of -1600 +
    // 20.
    QCOMPARE(nom->x(), fondation::TwipsVersPixels(-1580));

    const QString executable = installation->DossierProgramme() + QStringLiteral("/quiltar");
    installation->EcrireFichier(executable, "ELF");
    // A one-digit month and hour, so that the expected text also proves the padding with zeros.
    const QDateTime date(QDate(2008, 3, 14), QTime(9, 30));
    QFile fichier(executable);
    QVERIFY(fichier.open(QIODevice::ReadWrite));
    // setFileTime needs an open file, and ReadWrite opens it without truncating it.
    QVERIFY(fichier.setFileTime(date, QFileDevice::FileModificationTime));
    fichier.close();
    // French, whatever the system's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(programme_ui::TexteVersion(executable), QStringLiteral("Version du : 14/03/2008 09:30:00"));
    // The default locale holds for the whole process, so the American one must not stay set for
    // what follows.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(programme_ui::TexteVersion(executable + QStringLiteral("-absent")),
             QStringLiteral("Version du : inconnue"));
    // The box shows the date of the running test program, which changes with each build, so only
    // the start of the text is compared.
    QVERIFY(Controle<QLabel>(&apropos, programme_ui::TexteVersion(QCoreApplication::applicationFilePath()))
                ->text()
                .startsWith(QStringLiteral("Version du : ")));
}

void AProposFenetreTest::HabilleeEtTextesEntiers() {
    programme_ui::FrmAPropos apropos(*messages);
    apropos.show();
    // Texts are measured only once the window is really on screen, when its layout has been
    // applied.
    QVERIFY(QTest::qWaitForWindowExposed(&apropos));
    programme_ui::FrmMotDePasse motDePasse(*messages);
    motDePasse.show();
    QVERIFY(QTest::qWaitForWindowExposed(&motDePasse));
    QVERIFY(messages->boites.isEmpty());
    QCOMPARE(TextesCoupes(&apropos), QStringList());
    QCOMPARE(TextesCoupes(&motDePasse), QStringList());
    // The name stays inside its band's height.
    const QLabel* nom = Controle<QLabel>(&apropos, QStringLiteral("Quiltar 2008"));
    // contentsRect() leaves out the frame and margins of the band, which is the height the name
    // really has.
    QVERIFY(nom->parentWidget()->contentsRect().height() >= nom->height());
}

QTEST_MAIN(AProposFenetreTest)
#include "AProposFenetreTest.moc"
