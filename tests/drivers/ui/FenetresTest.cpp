/*
 * Drives the search gauge, the update bar and the document dialog as real Qt widgets and compares
 * what they show with the expected text, sizes and results. Messages go to a recording
 * MessagesEnregistres, so a test can count bubbles and boxes. The search and the file dialog do
 * not return before they end, so the click or answer is queued with a zero-delay timer ahead of
 * the call and runs while that call processes events.
 */
#include "foundation/OutilsFichiers.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/ui/FrmGauge.h"
#include "generator/ui/DialogueDocumentQt.h"
#include "generator/ui/FrmBarreProgress.h"
#include "support/Interactions.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class FenetresTest : public QObject {
    Q_OBJECT
private slots:
    void JaugeAvanceEtSArrete();
    void RechercheArreteeParLeBouton();
    void BarreDeMiseAJour();
    void DialogueDeDocument();
};

void FenetresTest::JaugeAvanceEtSArrete() {
    MessagesEnregistres messages;
    JaugeRecherche jauge(messages);
    jauge.Demarrer(QStringLiteral("Recherche de soffice sur votre PC"), 100);
    FrmGauge* fenetre = jauge.Fenetre();
    QVERIFY(fenetre && fenetre->isVisible());
    QCOMPARE(fenetre->LabelGauge->text(), QStringLiteral("Recherche de soffice sur votre PC"));
    // A value up to 100 is shown as it is and a negative one as 0. Above 100 the gauge falls to 97
    // whatever the excess: 101 and 250 both give 97.
    const struct { int pourcentage, affiche; } cas[] = {{10, 10}, {100, 100}, {101, 97}, {250, 97}, {-3, 0}};
    for (const auto& c : cas) {
        jauge.AvancerJauge(c.pourcentage);
        QCOMPARE(fenetre->Gauge->value(), c.affiche);
    }
    // Reaching or passing 100 does not count as a stop.
    QVERIFY(!jauge.Annulee());
    fenetre->ImageAide->click();
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, QStringLiteral("Aide pour la barre de progression."));
    QVERIFY(messages.bulles[0].style.isEmpty());
    // The cross stops as the button does: the window is hidden, not closed.
    fenetre->PictureCroix->click();
    // The click sets the flag read through Annulee, while the window pointer stays valid until
    // Terminer drops it.
    QVERIFY(jauge.Annulee());
    QVERIFY(jauge.Fenetre() != nullptr);
    jauge.Terminer();
    QVERIFY(jauge.Fenetre() == nullptr);
}

void FenetresTest::RechercheArreteeParLeBouton() {
    QTemporaryDir arbre;
    // None of these folders holds soffice, so an empty result alone would not prove the
    // interruption; the message box checked below does.
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(arbre.filePath(QStringLiteral("d%1/e").arg(i)));
    MessagesEnregistres messages;
    JaugeRecherche jauge(messages);
    // The click comes while the search runs, as the window system delivers it.
    QTimer::singleShot(0, [&] {
        if (jauge.Fenetre()) jauge.Fenetre()->comStopSearch->click();
    });
    QCOMPARE(ChercherExecutable(QStringLiteral("soffice"), jauge, messages, arbre.path()), QString());
    QCOMPARE(messages.boites, QStringList({QStringLiteral("Recherche de soffice annulée.")}));
    // The search ends the gauge itself, even when stopped: Terminer is not called here.
    QVERIFY(jauge.Fenetre() == nullptr);
}

void FenetresTest::BarreDeMiseAJour() {
    FrmBarreProgress barre;
    QCOMPARE(barre.lblTitreBarre->text(), QStringLiteral("Mise à jour du document RTF :"));
    QCOMPARE(barre.lblInfos->text(), QStringLiteral("chemin inconnu"));
    barre.Afficher(QStringLiteral("/ho...dossiers/etude.rtf"));
    QVERIFY(barre.isVisible());
    QCOMPARE(barre.lblInfos->text(), QStringLiteral("/ho...dossiers/etude.rtf"));
    barre.Avancer(QStringLiteral("50 %"), 1485);
    QCOMPARE(barre.lblProgress2->text(), QStringLiteral("50 %"));
    QCOMPARE(barre.lblProgress2b->text(), QStringLiteral("50 %"));
    // Fifteen of the units passed to Avancer make one pixel: 1485 gives 99 pixels, half of the 198
    // (2970 / 15) reached by Terminer, which agrees with the "50 %" label.
    QCOMPARE(barre.PictureChargement2->width(), 1485 / 15);
    QCOMPARE(barre.PictureChargement2->x(), 450 / 15);
    barre.Terminer(QStringLiteral("        2 champs mis à jour !"));
    QCOMPARE(barre.lblProgress1b->text(), QStringLiteral("        2 champs mis à jour !"));
    QVERIFY(barre.lblProgress2b->text().isEmpty());
    QCOMPARE(barre.PictureChargement2->width(), 2970 / 15);
    barre.Fermer();
    QVERIFY(!barre.isVisible());
}

void FenetresTest::DialogueDeDocument() {
    QTemporaryDir dossier;
    // The temporary QFile closes at the end of the statement and leaves an empty file in the
    // folder.
    QFile(dossier.filePath(QStringLiteral("Etude.QVT"))).open(QIODevice::WriteOnly);
    DialogueDocumentQt dialogue;
    const QString filtre =
        QStringLiteral("Modèle document Quiltar (*.qvt)|*.qvt|Document Rich Text Format (*.rtf)|*.rtf");
    // Cancelled: an empty name, and the current folder is the start folder.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    QCOMPARE(dialogue.ChoisirFichierDocument(dossier.path(), filtre, DialogueDocument::ModeEnregistrer),
             QString());
    // The canonical path is needed because the temporary folder may be reached through a symbolic
    // link, which the current path shows resolved.
    QCOMPARE(QDir::currentPath(), QDir(dossier.path()).canonicalPath());
    // A name typed in the save dialog.
    QString titre;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            titre = d->windowTitle();
            d->selectFile(QStringLiteral("Nouveau.qvt"));
            // accept is a protected slot of QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(d, "accept");
        }
    });
    const QString choisi =
        dialogue.ChoisirFichierDocument(dossier.path(), filtre, DialogueDocument::ModeEnregistrer);
    // The title is captured inside the timer, so it would still be empty if no dialog had opened.
    QCOMPARE(titre, QStringLiteral("Sauvegarde d'un document ou modèle Quiltar"));
    QCOMPARE(QFileInfo(choisi).fileName(), QStringLiteral("Nouveau.qvt"));
    // Any other mode shows nothing.
    QCOMPARE(dialogue.ChoisirFichierDocument(dossier.path(), filtre, 3), QString());
}

QTEST_MAIN(FenetresTest)
#include "FenetresTest.moc"
