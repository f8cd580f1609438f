#include "foundation/pilotes/EnregistrementSous.h"
#include "generator/ui/DialogueDocumentQt.h"
#include "generator/ui/FrmBarreProgress.h"
#include "shell/Demarrage.h"
#include "support/Accessibles.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/LibellesVoisins.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class FenetresGenerateurTest : public QObject {
    Q_OBJECT
private slots:
    void BarreDeMiseAJour();
    void DialogueDeDocument();
    void ModeleSauveSousLeNomTape();
};

void FenetresGenerateurTest::BarreDeMiseAJour() {
    InstallationKalvo installation;
    programme::InitialiserDossiers(installation.DossierProgramme());
    installation.AjouterHabillage();
    MessagesEnregistres messages;
    generateur_ui::FrmBarreProgress barre(messages);
    // Under its title, the document's path.
    QCOMPARE(LibelleVoisin(&barre, QStringLiteral("Mise à jour du document RTF :"))->text(),
             QStringLiteral("chemin inconnu"));
    barre.Afficher(QStringLiteral("/ho...dossiers/etude.rtf"));
    QVERIFY(barre.isVisible());
    QCOMPARE(LibelleVoisin(&barre, QStringLiteral("Mise à jour du document RTF :"))->text(),
             QStringLiteral("/ho...dossiers/etude.rtf"));
    QFrame* progression = Controle<QFrame>(&barre, QStringLiteral("Progression de la création"));
    barre.Avancer(QStringLiteral("50 %"), 1485);
    // The percentage, lit from behind by a copy of itself.
    QCOMPARE(Controles<QLabel>(&barre, QStringLiteral("50 %")).size(), 2);
    QCOMPARE(progression->width(), 1485 / 15);
    QCOMPARE(progression->x(), 450 / 15);
    barre.Terminer(QStringLiteral("        2 champs mis à jour !"));
    // The caption and its light say the same, the percentage and its light nothing: not the old
    // caption and percentage.
    const QList<QLabel*> legendes =
        Controles<QLabel>(&barre, QStringLiteral("        2 champs mis à jour !"));
    QCOMPARE(legendes.size(), 2);
    for (QLabel* legende : legendes)
        QVERIFY(LibelleVoisin(legende)->text().isEmpty());
    QCOMPARE(progression->width(), 2970 / 15);

    // Dressed from the skin as the other dialogs, its texts whole under the title band, and set
    // in the middle of the screen as they are.
    QVERIFY(messages.boites.isEmpty());
    QVERIFY(barre.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(TextesCoupes(&barre), QStringList());
    QVERIFY(legendes.last()->mapTo(&barre, QPoint(0, 0)).y() >= 300 / 15);
    // (Qt moves a dialog by the frame it guesses from the other windows: a few pixels.)
    const QPoint ecart = barre.geometry().center() - barre.screen()->availableGeometry().center();
    QVERIFY2(ecart.manhattanLength() <= 60,
             qPrintable(QStringLiteral("%1 %2").arg(ecart.x()).arg(ecart.y())));

    barre.Fermer();
    QVERIFY(!barre.isVisible());
}

void FenetresGenerateurTest::DialogueDeDocument() {
    QTemporaryDir dossier;
    QFile(dossier.filePath(QStringLiteral("Etude.QVT"))).open(QIODevice::WriteOnly);
    generateur_ui::DialogueDocumentQt dialogue;
    const QString filtre =
        QStringLiteral("Modèle document Quiltar (*.qvt)|*.qvt|Document Rich Text Format (*.rtf)|*.rtf");
    // Cancelled: an empty name. The process's current folder, which the program's folders are
    // relative to when no Kalvo folder is found, has not moved.
    const QString courant = QDir::currentPath();
    {
        const PiloteModales annulation([](QWidget* modale) {
            if (auto* d = qobject_cast<QFileDialog*>(modale)) d->reject();
            return false;
        });
        QCOMPARE(dialogue.ChoisirFichierDocument(dossier.path(), filtre,
                                                 pilotes::DialogueDocument::ModeEnregistrer),
                 QString());
    }
    QCOMPARE(QDir::currentPath(), courant);
    // A name typed in the save dialog.
    QString titre;
    QString choisi;
    {
        const PiloteModales saisie([&](QWidget* modale) {
            if (auto* d = qobject_cast<QFileDialog*>(modale)) {
                titre = d->windowTitle();
                SaisirNomFichier(d, QStringLiteral("Nouveau.qvt"));
                QMetaObject::invokeMethod(d, "accept");
            }
            return false;
        });
        choisi = dialogue.ChoisirFichierDocument(dossier.path(), filtre,
                                                 pilotes::DialogueDocument::ModeEnregistrer);
    }
    QCOMPARE(titre, QStringLiteral("Sauvegarde d'un document ou modèle Quiltar"));
    QCOMPARE(QFileInfo(choisi).fileName(), QStringLiteral("Nouveau.qvt"));
    QCOMPARE(QFileInfo(choisi).dir().canonicalPath(), QDir(dossier.path()).canonicalPath());
    QCOMPARE(QDir::currentPath(), courant);
    // Any other mode shows nothing.
    QCOMPARE(dialogue.ChoisirFichierDocument(dossier.path(), filtre, 3), QString());
}

// The save-as of a model through the real dialog: the file written is the one typed, and the
// question about replacing it, when there is one, names that file.
void FenetresGenerateurTest::ModeleSauveSousLeNomTape() {
    QTemporaryDir dossier;
    const auto chemin = [&](const char* nom) { return dossier.filePath(QString::fromLatin1(nom)); };
    EcrireFichierTest(chemin("Etude.QVT"), "ancien texte");
    EcrireFichierTest(chemin("E2E6.qvt"), "autre modèle");
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    generateur_ui::DialogueDocumentQt dialogue;
    pilotes::EnvironnementPilotes environnement{messages, questions, dialogue, fondation::Fondation().Options,
                                                fondation::Fondation().Dossiers};
    FauxServeurWord serveur;
    pilotes::PiloteMSWord word(serveur, environnement);
    // Types `nom` in the dialog, accepts, and answers Yes to the question that follows, if any.
    const auto sauverSous = [&](const QString& nom, QStringList& questionsDialogue) {
        word.NouveauDocument();
        serveur.application->Actif()->texte = QStringLiteral("nouveau");
        // Typed again until the dialog closes: a name it missed is never waited on for good.
        const PiloteModales saisie([&](QWidget* modale) {
            if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
                questionsDialogue << boite->text();
                boite->button(QMessageBox::Yes)->click();
            } else if (auto* d = qobject_cast<QFileDialog*>(modale)) {
                SaisirNomFichier(d, nom);
                QMetaObject::invokeMethod(d, "accept");
            }
            return false;
        });
        const bool ecrit = pilotes::EnregistrerSousDocument(false, word, QString(), false, environnement);
        serveur.application->documents.clear();
        return ecrit;
    };
    const auto fichiers = [&] { return QDir(dossier.path()).entryList(QDir::Files, QDir::Name); };

    // A new name, beside a model whose name differs only in case: no question, that model untouched.
    QStringList posees;
    QVERIFY(sauverSous(chemin("E2E6.QVT"), posees));
    QCOMPARE(posees, QStringList());
    QCOMPARE(LireFichier(chemin("E2E6.QVT")), QByteArray("{\\rtf1 nouveau"));
    QCOMPARE(LireFichier(chemin("E2E6.qvt")), QByteArray("autre modèle"));
    // The model named, replaced after the question about it: no lower-case twin appears.
    QVERIFY(sauverSous(chemin("Etude.QVT"), posees));
    QCOMPARE(posees.size(), 1);
    QVERIFY2(posees[0].startsWith(QStringLiteral("Etude.QVT ")), qPrintable(posees[0]));
    QCOMPARE(LireFichier(chemin("Etude.QVT")), QByteArray("{\\rtf1 nouveau"));
    QCOMPARE(fichiers(), QStringList({QStringLiteral("E2E6.QVT"), QStringLiteral("E2E6.qvt"),
                                      QStringLiteral("Etude.QVT")}));
    QVERIFY(questions.posees.isEmpty());
    QVERIFY(messages.bulles.isEmpty());
}

QTEST_MAIN(FenetresGenerateurTest)
#include "FenetresGenerateurTest.moc"
