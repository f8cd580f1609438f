// A document's table code rebuilt in the table editor from the help panel: a code the library
// lacks is added only after the program's question box, answered OK.

#include "ProgrammeEssai.h"
#include "foundation/Codec1252.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/ui/FrmInserTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Runs one scenario against a table library holding a single known code: the help panel is asked
// to rebuild a code that differs by one word, first answering "Annuler", then "OK". The panel's
// callback leads to the question box and, once accepted, to the table editor, while a timer plays
// the user from the event loop those windows run. What the timer sees lands in a shared record
// that the checks read after each call, next to the library file's bytes on disk.
const QString CodeBilan =
    u"taba2p1cr0;larg2800;larg6500([300;100][Exercice;5006;10;1;1;0;0;0;0;l;1;1;1;1;16]"
    u"[entete:1:;5006;10;1;1;0;0;0;0;c;1;1;1;1;16]#[300;100][Produit_brut;5006;10;1;0;0;"
    u"0;0;0;l;1;1;1;1;8][serie:RES.DON+RES-1:0:0;5006;10;1;0;0;0;0;0;r;1;1;1;1;8])"_s;

// What the user saw of the question box and of the editor.
struct Vu {
    QString titre, texte;
    QStringList boutons;
    // Stays empty when no tick found the editor visible, which is how the cancelled run shows that
    // none opened.
    QString modeleOuvert;
};

} // namespace

class TableauReconstitueTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        programme = std::make_unique<ProgrammeEssai>();
        programme->installation.AjouterHabillage();
    }
    void cleanup() {
        // The editor goes, with its pending deletion carried out, while the program's messages
        // still exist.
        habillage_ui::RegistreFenetres::Decharger<modeles_tableaux_ui::FrmInserTab>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programme.reset();
    }
    void QuestionOkAnnulerAvantLAjout();

private:
    std::unique_ptr<ProgrammeEssai> programme;
};

void TableauReconstitueTest::QuestionOkAnnulerAvantLAjout() {
    const QString chemin =
        modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar);
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    // The file is written in the ANSI code page, and closed below so that its content is on disk
    // before the program reads it.
    fichier.write(fondation::EncoderAnsi(u"[Bilan][Finances][]\r\n#zqv("_s + CodeBilan + u")#\r\n\r\n"_s));
    fichier.close();
    // Works on a copy because replace() edits in place: "[Exercice;5006" becomes "[Campagne;5006"
    // and the rest stays identical, so only that heading makes the code unknown to the library.
    const QString absent = QString(CodeBilan).replace(u"Exercice"_s, u"Campagne"_s);

    // The program's question box, over the help panel's item.
    QWidget barre;
    barre.show();
    habillage_ui::QuestionsFenetre questions(&barre);
    habillage_ui::RegistreFenetres::Declarer<habillage_ui::FrmAide>([this, &questions] {
        return new habillage_ui::FrmAide(habillage_ui::ReconstitutionsAide{
            [this, &questions](const QString& code) {
                programme_ui::ReconstituerTableau(code, programme->messages, questions);
            },
            {}});
    });
    Vu vu;
    QString reponse;
    QTimer attente;
    attente.setInterval(20);
    connect(&attente, &QTimer::timeout, this, [&] {
        // Looked for before the box; closing it here lets the rebuilding call return.
        if (auto* editeur = habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmInserTab>();
            editeur && editeur->isVisible()) {
            vu.modeleOuvert = Controle<QLineEdit>(editeur, u"Nom du tableau"_s)->text();
            QTest::mouseClick(Controle<habillage_ui::comSkin>(editeur, u"Fermer"_s), Qt::LeftButton);
            return;
        }
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite || !boite->isVisible()) return;
        vu.titre = boite->windowTitle();
        vu.texte = boite->text();
        // Labels are appended, so a box left up for two ticks would list "OK, Annuler, OK,
        // Annuler" and fail the comparison.
        for (QAbstractButton* b : boite->buttons())
            vu.boutons << b->text();
        // A separate pass, since the click dismisses the box: every label is already recorded by
        // then.
        for (QAbstractButton* b : boite->buttons())
            if (b->text() == reponse) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
    });
    // Started before any rebuilding, because that call waits on windows only this timer answers.
    attente.start();
    const auto reconstituer = [&](const QString& clic) {
        // Cleared so that the second run can't pass on what the first one left.
        vu = {};
        reponse = clic;
        // The panel explaining that code.
        auto* aide = habillage_ui::RegistreFenetres::Charger<habillage_ui::FrmAide>(
            habillage_ui::OuvertureAide{nullptr,
                                        {},
                                        {},
                                        {},
                                        fondation::Messages::Style::Aide,
                                        {fondation::CodeExplique::Genre::Tableau, absent}});
        // On failure this leaves only the lambda; the record is then still empty and the caller's
        // comparisons fail too.
        QVERIFY(aide);
        aide->ReconstituerTableau();
    };

    // Cancelled: nothing added, no editor.
    const QByteArray avant = [&] {
        // A failed open gives an empty array, which can't equal the library written above.
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    reconstituer(u"Annuler"_s);
    QCOMPARE(vu.titre, u"Quiltar"_s);
    QCOMPARE(vu.boutons, (QStringList{u"OK"_s, u"Annuler"_s}));
    QCOMPARE(vu.texte, u"Vous ne disposez pas du modèle de tableau correspondant au code que vous avez "
                       u"sélectionné.\nQuiltar va donc l'ajouter dans votre liste de modèles sauvegardés, "
                       u"dans le dossier \"Récupéré\"."_s);
    QVERIFY(vu.modeleOuvert.isEmpty());
    QFile apres(chemin);
    QVERIFY(apres.open(QIODevice::ReadOnly));
    QCOMPARE(apres.readAll(), avant);
    // Closed so that the same object can be opened again below and read from the start.
    apres.close();

    // OK: added to the library and opened in the editor.
    reconstituer(u"OK"_s);
    QCOMPARE(vu.boutons, (QStringList{u"OK"_s, u"Annuler"_s}));
    QCOMPARE(vu.modeleOuvert, u"Tableau récupéré depuis un modèle de document"_s);
    QVERIFY(apres.open(QIODevice::ReadOnly));
    // Decoded first, as the accented letters are single bytes in the file.
    QVERIFY(fondation::DecoderAnsi(apres.readAll()).contains(u"[Récupéré]"_s));
    // Covers both runs, as the count isn't reset between them.
    QCOMPARE(programme->messages.Nombre(), 0);
}

QTEST_MAIN(TableauReconstitueTest)
#include "TableauReconstitueTest.moc"
