// The word processor's drivers live as long as the program: whichever window first used them, what
// a driver asks reaches the user once that window has unloaded itself and is gone. The drivers are
// made once per process, by their first user, so each first user runs in a process of its own:
// this program started again with the row's name.

#include "documents/ui/FrmDocument.h"
#include "documents/ui/FrmOuvrDoc.h"
#include "foundation/Fondation.h"
#include "foundation/pilotes/EnregistrementSous.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "foundation/ui/Accessibilite.h"
#include "generator/ui/GenerationFenetres.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "support/Accessibles.h"
#include "support/BarreEtMessages.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/Modales.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString PremierUsage = u"--premier-usage"_s;
const QString AucunEditeur = u"Aucun traitement de texte n'est actuellement lié à Quiltar !"_s;

// Runs `action` once on the open-document window once it is shown modal; a window still open after
// it is unloaded, so that the row fails instead of waiting.
void QuandOuverte(std::function<void(documents_ui::FrmOuvrDoc&)> action) {
    PiloterModale([action](QWidget* modale) {
        QPointer<documents_ui::FrmOuvrDoc> fenetre = qobject_cast<documents_ui::FrmOuvrDoc*>(modale);
        if (!fenetre || fenetre != habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrDoc>())
            return false;
        action(*fenetre);
        if (fenetre && fenetre->isVisible()) {
            qWarning("la fenêtre d'ouverture est restée ouverte");
            habillage_ui::RegistreFenetres::Decharger(fenetre);
        }
        return true;
    });
}

// A row of the window's list chosen, then "Ouvrir", as the user clicks them.
void Ouvrir(QWidget* fenetre, const QString& nom) {
    auto* liste = Controle<QTreeWidget>(fenetre, u"Liste"_s);
    QVERIFY(liste);
    const QList<QTreeWidgetItem*> lignes = liste->findItems(nom, Qt::MatchExactly);
    QVERIFY2(!lignes.isEmpty(), qPrintable(nom));
    liste->setCurrentItem(lignes.first());
    Controle<QPushButton>(fenetre, u"Ouvrir"_s)->click();
}

// One first user of the drivers, then a driver's question once that user is gone.
class PremierUsageTest : public QObject {
    Q_OBJECT
public:
    explicit PremierUsageTest(QString premier) : premier_(std::move(premier)) {}

private slots:
    void init() {
        installation.AjouterHabillage();
        programme::InitialiserDossiers(installation.DossierProgramme());
        // No word processor linked: the first user reaches the drivers and is told so.
        fondation::Fondation().Options = {};
        // As the program declares them: the windows' messages, the open-document window's own
        // questions.
        habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmOuvrDoc>(
            [this] { return new documents_ui::FrmOuvrDoc(messages); });
        documents_ui::LiensDocuments liens;
        liens.choixEditeur = [](const QString&) {};
        habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmDocument>(
            [this, liens] { return new documents_ui::FrmDocument(messages, liens); });
    }

    void QuestionDUnPiloteApresLeDepartDuPremierUsage() {
        if (premier_ == u"ouverture") {
            // DOCUMENT > OUVRIR: a model opened, the window unloaded.
            installation.EcrireFichier(fondation::Fondation().Dossiers.RepModlDocs + u"Investissements.QVT"_s,
                                       "{\\rtf1}");
            auto* fenetre = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrDoc>();
            QVERIFY(fenetre);
            Ouvrir(fenetre, u"Investissements.QVT"_s);
            QCOMPARE(messages.bulles.value(0).ligne2, AucunEditeur);
        } else if (premier_ == u"mise à jour") {
            // The update run started by the window once it has unloaded itself.
            installation.EcrireDossier(u"FERME.ZQV"_s, IdentiteSociete(), u"Dossier"_s);
            const QString document = installation.Racine() + u"Etude.rtf"_s;
            installation.EcrireFichier(document, "{\\rtf1\\ansi\\pard {\\v #debdata#}x"
                                                 "{\\v #findata=#zqv(nomSociete)#}\\par}");
            documents_ui::OuvertureOuvrDoc ouverture;
            ouverture.mode = documents_ui::ModeOuvrDoc::DossierMaj;
            ouverture.documentMaj = document;
            QuandOuverte([](documents_ui::FrmOuvrDoc& f) { Ouvrir(&f, u"FERME.ZQV"_s); });
            documents_ui::OuvrirSelectionDossier(ouverture);
            QVERIFY(LireFichier(document).contains("GAEC du Moulin"));
        } else if (premier_ == u"fermeture") {
            // DOCUMENT > FERMER with no document: the menu goes once the user is told.
            auto* menu = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmDocument>();
            QVERIFY(menu);
            fondation_ui::CliquerControle(Controle<QLabel>(menu, u"FERMER"_s, 1));
            QCOMPARE(messages.bulles.value(0).ligne2, AucunEditeur);
        } else {
            QFAIL(qPrintable(u"premier usage inconnu : "_s + premier_));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrDoc>());
        QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmDocument>());

        // SAUVER SOUS to a name without extension: the advice, then the question, as the user
        // answers them until they are gone.
        QStringList conseils;
        QStringList questions;
        QTimer reponses;
        connect(&reponses, &QTimer::timeout, this, [&] {
            QWidget* modale = QApplication::activeModalWidget();
            if (auto* aide = qobject_cast<habillage_ui::FrmAide*>(modale)) {
                const QList<QLabel*> lignes = LignesMessage(aide);
                conseils << (lignes.isEmpty() ? QString() : lignes.first()->text());
                habillage_ui::RegistreFenetres::Decharger(aide);
            } else if (auto* boite = qobject_cast<QMessageBox*>(modale); boite && boite->isVisible()) {
                questions << boite->text();
                for (QAbstractButton* bouton : boite->buttons())
                    if (bouton->text() == u"Oui") return bouton->click();
                boite->reject();
            }
        });
        reponses.start(10);
        pilotes::PilotesTraitementTexte& pilotes = generateur_ui::PilotesFenetres();
        QVERIFY(pilotes::ConfirmerFormat(false, pilotes.Environnement()));
        reponses.stop();
        QCOMPARE(conseils, QStringList{u"Préférer le format RTF à tout autre format !"_s});
        QCOMPARE(questions, QStringList{u"Confirmer la sauvegarde au format Microsoft Word"_s});
    }

private:
    QString premier_;
    InstallationKalvo installation;
    MessagesEnregistres messages;
};

} // namespace

class PilotesFenetresTest : public QObject {
    Q_OBJECT
private slots:
    void QuestionApresLePremierUsage_data() {
        QTest::addColumn<QString>("premier");
        QTest::newRow("ouverture d'un modèle") << u"ouverture"_s;
        QTest::newRow("mise à jour lancée par la fenêtre") << u"mise à jour"_s;
        QTest::newRow("fermeture sans document") << u"fermeture"_s;
    }
    void QuestionApresLePremierUsage() {
        QFETCH(QString, premier);
        QProcess processus;
        processus.setProcessChannelMode(QProcess::MergedChannels);
        processus.start(QCoreApplication::applicationFilePath(), {PremierUsage, premier});
        // Only so that a hung row fails with what it printed instead of holding the suite.
        const bool fini = processus.waitForFinished(100000);
        if (!fini) processus.kill();
        const QByteArray sortie = processus.readAll();
        QVERIFY2(fini && processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == 0,
                 sortie.constData());
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == PremierUsage) {
        PremierUsageTest test(QString::fromLocal8Bit(argv[2]));
        char* arguments[] = {argv[0]};
        return QTest::qExec(&test, 1, arguments);
    }
    PilotesFenetresTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PilotesFenetresTest.moc"
