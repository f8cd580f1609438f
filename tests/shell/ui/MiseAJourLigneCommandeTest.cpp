#include "documents/ui/FrmOuvrDoc.h"
#include "documents/ui/FrmOuvrExport.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"
#include "generator/majdoc/Generation.h"
#include "shell/Demarrage.h"
#include "shell/LigneCommande.h"
#include "shell/ServicesProgramme.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "shell/ui/ProgrammeInteractif.h"
#include "shell/ui/frmBarre.h"
#include "support/Accessibles.h"
#include "support/BarreEtMessages.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/Modales.h"
#include "support/MotsLigneCommande.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A top-level window shown, by its Qt name.
QWidget* FenetreVisible(const QString& nom) {
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (fenetre->objectName() == nom && fenetre->isVisible()) return fenetre;
    return nullptr;
}

// What the screen showed while the message was open.
struct MessageVu {
    QString texte;
    // The progress window, null when it was gone.
    QRect progression;
    QRect message;
    // How far under the message window's top its title stands.
    int titre = -1;
};

} // namespace

class MiseAJourLigneCommandeTest : public QObject {
    Q_OBJECT
private slots:
    void DocumentNonEcritDitAuDessusDeLaFenetreDeProgression_data();
    void DocumentNonEcritDitAuDessusDeLaFenetreDeProgression();
};

void MiseAJourLigneCommandeTest::DocumentNonEcritDitAuDessusDeLaFenetreDeProgression_data() {
    QTest::addColumn<bool>("cheminLong");
    QTest::newRow("chemin court") << false;
    // A path longer than the window's path label can show, which it cuts in its middle: the run
    // still reads the document at its whole path.
    QTest::newRow("chemin plus long que son libellé") << true;
}

// "quiltar OUVRIR <case> <document>", the update chosen: the document cannot be written again. The
// tool bar stays hidden in that mode; the message shows while the progress window stands, over it,
// laid out as over any window (no blank band at its top), not alone at the top of the screen.
void MiseAJourLigneCommandeTest::DocumentNonEcritDitAuDessusDeLaFenetreDeProgression() {
    QFETCH(bool, cheminLong);
    // The case folder is kept in the options file.
    InstallationKalvo installation(EmplacementInstallation::Court);
    // A long one within the 126 characters a case folder's path keeps in the options, however
    // short the installation's own path.
    const QString emplacement = cheminLong ? u"DossiersDesExploitationsSuivies"_s.repeated(4).left(
                                                 std::max<qsizetype>(8, 116 - installation.Racine().size()))
                                           : u"Dossiers"_s;
    installation.AjouterHabillage();
    programme::InitialiserDossiers(installation.DossierProgramme());
    habillage::OublierCommandeBarre();
    MessagesEnregistres console;
    QuestionsScriptees questionsConsole;
    fondation::LireOptions(console);
    fondation::MemoriserAffichagePopup(0);
    fondation::Fondation().Options.CheminEditeur = u"/usr/lib/libreoffice/program/soffice"_s;
    const QString dossier = installation.EcrireDossier(u"FERME.ZQV"_s, IdentiteSociete(), emplacement);
    const QString document = dossier + u"Etude.rtf"_s;
    if (cheminLong) QVERIFY(document.size() >= 120);
    // Longer than the files the run may write meanwhile.
    const QByteArray contenu = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n\\pard " +
                               QByteArray("Un texte assez long. ").repeated(400) +
                               "Soci\\'e9t\\'e9 : {\\v #debdata#}ancien nom"
                               "{\\v #findata=#zqv(nomSociete)#}\\par\r\n}\r\n";
    installation.EcrireFichier(document, contenu);
    fondation::DefinirLigneCommande(u"OUVRIR "_s + MotLigneCommande(u"OUVRIR", dossier) + u" Etude"_s);

    // The command line's windows as the program makes them: the tool bar built hidden, the owner of
    // the messages.
    habillage_ui::MessagesFenetre messagesFenetre;
    habillage_ui::QuestionsFenetre questions;
    programme_ui::DeclarerFenetres(messagesFenetre, questions, programme_ui::Lancement::LigneCommande);
    programme::ServicesProgramme services;
    programme_ui::RelierFenetresGeneration(services, messagesFenetre);
    programme_ui::BarreLigneCommande barre(messagesFenetre, questions);
    const auto construireBarre = [&barre] { barre.Construire(); };

    // The user chooses the update, then the case; the run's files may then not grow past 4 kB.
    std::optional<LimiteTailleFichiers> limite;
    std::optional<MessageVu> vu;
    int etape = 0;
    // Each window answered again while it stays open; the actions run from the event loop, so that
    // the windows they open wait in loops of their own and are answered in turn.
    const PiloteModales acteur([&](QWidget* modale) {
        if (auto* aide = qobject_cast<habillage_ui::FrmAide*>(modale);
            aide && aide == habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>()) {
            if (!vu) {
                limite.reset();
                const QWidget* progression = FenetreVisible(u"FrmBarreProgress"_s);
                const QList<QLabel*> lignes = LignesMessage(aide);
                vu = MessageVu{lignes.value(1) ? lignes[1]->text() : QString(),
                               progression ? fondation_ui::CadreFenetre(progression) : QRect(),
                               fondation_ui::CadreFenetre(aide),
                               lignes.value(0) ? lignes[0]->mapTo(aide, QPoint()).y() : -1};
            }
            QTest::mouseClick(Controle<QLabel>(aide, u"FERMER"_s, 1), Qt::LeftButton);
            return;
        }
        if (auto* choix = qobject_cast<documents_ui::FrmOuvrDoc*>(modale);
            etape >= 1 && choix &&
            choix == habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrDoc>()) {
            etape = 2;
            limite.emplace(4096);
            Controle<QPushButton>(choix, u"Ouvrir"_s)->click();
            return;
        }
        if (auto* ouverture = qobject_cast<documents_ui::FrmOuvrExport*>(modale);
            etape <= 1 && ouverture &&
            ouverture == habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>()) {
            etape = 1;
            Controle<QRadioButton>(ouverture, u"Mettre à jour les données du document et l'ouvrir"_s)
                ->setChecked(true);
            emit Controle<habillage_ui::comSkin>(ouverture, u"Valider"_s)->Click();
        }
    });
    fondation::ProgressionMuette progression;
    const int statut = programme::ExecuterLigneCommande(
        console, questionsConsole, progression, services.Services(),
        [&messagesFenetre, &construireBarre](const QString& verbe) {
            return programme_ui::OuvrirFenetreVerbe(verbe, messagesFenetre, construireBarre);
        });
    limite.reset();

    QCOMPARE(statut, 0);
    QCOMPARE(etape, 2);
    QVERIFY(barre.Fenetre() && !barre.Fenetre()->isVisible());
    QVERIFY(vu);
    QCOMPARE(vu->texte, majdoc::DocumentNonEcrit(document));
    QVERIFY2(!vu->progression.isNull(), "la fenêtre de progression était fermée");
    QVERIFY2(vu->message.intersects(vu->progression) && vu->message.top() > vu->progression.top(),
             qPrintable(u"message en %1,%2 %3x%4, progression en %5,%6 %7x%8"_s.arg(vu->message.x())
                            .arg(vu->message.y())
                            .arg(vu->message.width())
                            .arg(vu->message.height())
                            .arg(vu->progression.x())
                            .arg(vu->progression.y())
                            .arg(vu->progression.width())
                            .arg(vu->progression.height())));
    QCOMPARE(vu->titre, fondation::TwipsVersPixels(90));
    QCOMPARE(LireFichier(document), contenu);
    QVERIFY2(console.bulles.isEmpty(), qPrintable(console.bulles.value(0).ligne2));

    // The bar is the test's: it leaves the registry before the windows are unloaded.
    habillage_ui::RegistreFenetres::Declarer(u"frmBarre"_s, {});
    for (const QString& nom : habillage_ui::RegistreFenetres::Noms())
        habillage_ui::RegistreFenetres::Decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fondation::DefinirLigneCommande(QString());
}

QTEST_MAIN(MiseAJourLigneCommandeTest)
#include "MiseAJourLigneCommandeTest.moc"
