// Generated documents opened in the user's LibreOffice on a display, as the program opens them:
// the demo documents, made on the command line, shown by a LibreOffice that the driver starts on
// an X server of the test's own (Xvfb). Where LibreOffice has no user interface (the Writer
// without it), the user is told what to install and nothing is left beside the document.

#include "foundation/Fondation.h"
#include "foundation/pilotes/ConnexionOpenOffice.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/majdoc/FichierDocument.h"
#include "support/FauxPilotes.h"
#include "support/Programmes.h"
#include "support/SofficeDeTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An X server of the test's own. It takes a display no one else uses and names it once it accepts
// connections: its socket is there before that. It never resets: LibreOffice's first start on a
// new profile ends and starts again, and the server, left without clients, would close the
// connection of the second start.
class EcranVirtuel {
public:
    EcranVirtuel() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            absent_ = true;
            erreur_ = QStringLiteral("Xvfb absent");
            return;
        }
        serveur_.setStandardErrorFile(QProcess::nullDevice());
        serveur_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-noreset")});
        QByteArray lu;
        const QDeadlineTimer echeance(60000);
        while (!lu.contains('\n') && serveur_.state() != QProcess::NotRunning && !echeance.hasExpired()) {
            serveur_.waitForReadyRead(100);
            lu += serveur_.readAllStandardOutput();
        }
        bool numeroLu = false;
        const int numero = lu.trimmed().toInt(&numeroLu);
        if (!lu.contains('\n') || !numeroLu || serveur_.state() != QProcess::Running) {
            Arreter();
            erreur_ = QStringLiteral("Xvfb ne démarre pas");
            return;
        }
        nom_ = QStringLiteral(":%1").arg(numero);
    }
    ~EcranVirtuel() { Arreter(); }

    bool Absent() const { return absent_; }
    const QString& Nom() const { return nom_; }
    const QString& Erreur() const { return erreur_; }

private:
    void Arreter() {
        if (serveur_.state() == QProcess::NotRunning) return;
        serveur_.terminate();
        if (!serveur_.waitForFinished(5000)) {
            serveur_.kill();
            serveur_.waitForFinished();
        }
    }

    QProcess serveur_;
    QString nom_;
    QString erreur_;
    bool absent_ = false;
};

// Runs a program without a display; its output when it fails.
QString Executer(const QString& programme, const QStringList& arguments) {
    QProcess processus;
    processus.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove(QStringLiteral("DISPLAY"));
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    processus.setProcessEnvironment(environnement);
    processus.start(programme, arguments);
    if (!processus.waitForFinished(120000)) {
        processus.kill();
        processus.waitForFinished();
        return programme + QStringLiteral(" : trop long");
    }
    if (processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == 0) return {};
    return programme + QStringLiteral(" : ") + QString::fromLocal8Bit(processus.readAll());
}

// LibreOffice's lock files beside a document.
std::string Verrous(const QString& dossier) {
    return QDir(dossier)
        .entryList({QStringLiteral(".~lock.*")}, QDir::Files | QDir::Hidden)
        .join(u' ')
        .toStdString();
}

} // namespace

TEST(OuvertureSurBureau, DocumentsDeDemonstrationOuvertsDansLeTraitementDeTexte) {
    EcranVirtuel ecran;
    if (ecran.Absent()) GTEST_SKIP() << ecran.Erreur().toStdString();
    ASSERT_TRUE(ecran.Erreur().isEmpty()) << ecran.Erreur().toStdString();

    // The demo installation, and its documents made on the command line.
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    ASSERT_TRUE(QDir().mkpath(racine.filePath(QStringLiteral("Quiltar"))));
    const QString quiltar = racine.filePath(QStringLiteral("Quiltar/quiltar"));
    ASSERT_TRUE(CopierProgramme(QStringLiteral(QUILTAR_EXECUTABLE), quiltar));
    ASSERT_EQ(Executer(QStringLiteral(QUILTAR_DEMO), {racine.path()}), QString());
    const QString documents = racine.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    QStringList resultats;
    for (const QString& nom : {QStringLiteral("Etude"), QStringLiteral("Donnees")}) {
        const QString resultat = documents + u'/' + nom + QStringLiteral(".rtf");
        ASSERT_EQ(Executer(quiltar, {QStringLiteral("INI"),
                                     racine.filePath(QStringLiteral("Quiltar/ModlDocs/") + nom +
                                                     QStringLiteral(".QVT")),
                                     resultat}),
                  QString());
        resultats << resultat;
    }

    // The user's LibreOffice, started by the driver on the display.
    const QByteArray affichageAvant = qgetenv("DISPLAY");
    qputenv("DISPLAY", ecran.Nom().toLocal8Bit());
    SofficeDeTest soffice;
    ASSERT_TRUE(soffice.Erreur().isEmpty()) << soffice.Erreur().toStdString();
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    DialogueScripte dialogue;
    pilotes::PilotesProgramme programme(
        {messages, questions, dialogue, fondation::Fondation().Options, fondation::Fondation().Dossiers},
        soffice.ConfigurationAffichee());
    fondation::Fondation().Options.CheminEditeur =
        pilotes::ProgrammeSoffice({}, fondation::Fondation().Options.CheminEditeur);
    const bool avecInterface = pilotes::LibreOfficeAvecInterface(
        pilotes::ProgrammeSoffice({}, fondation::Fondation().Options.CheminEditeur));
    int choixEditeur = 0;

    for (const QString& resultat : resultats) {
        SCOPED_TRACE(resultat.toStdString());
        const bool ouvert = majdoc::OuvrirDocumentDansEditeur(resultat, programme.Pilotes(), messages,
                                                              [&] { ++choixEditeur; });
        if (!avecInterface) {
            EXPECT_FALSE(ouvert);
            ASSERT_FALSE(messages.boites.isEmpty());
            EXPECT_TRUE(messages.boites.last().contains(QStringLiteral("libreoffice-writer")))
                << messages.boites.last().toStdString();
            // Nothing was started, so nothing holds the document.
            EXPECT_EQ(soffice.SuivreCeuxDuTube(), 0);
            EXPECT_EQ(Verrous(documents), "");
            continue;
        }
        ASSERT_TRUE(ouvert) << messages.boites.join(u'\n').toStdString();
        EXPECT_EQ(messages.Nombre(), 0) << messages.boites.join(u'\n').toStdString();
        EXPECT_TRUE(soffice.FenetreVisible());
        if (resultat.endsWith(QStringLiteral("Etude.rtf"))) {
            EXPECT_TRUE(soffice.TexteDuDocument().contains(QStringLiteral("Étude prévisionnelle")));
            const QStringList annotations = soffice.AnnotationsDuDocument();
            ASSERT_EQ(annotations.size(), 1);
            EXPECT_TRUE(annotations[0].contains(QStringLiteral("Montants hors taxes")))
                << annotations[0].toStdString();
        } else {
            EXPECT_TRUE(
                soffice.TexteDuDocument().contains(QStringLiteral("Centre de gestion agricole du Poitou")));
        }
        // Closed by the program: LibreOffice's lock goes with it.
        programme.Pilotes().OpenOffice().FermerDocument(pilotes::ReponseNon);
        EXPECT_EQ(Verrous(documents), "");
    }
    EXPECT_EQ(choixEditeur, 0);
    soffice.SuivreCeuxDuTube();
    if (affichageAvant.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", affichageAvant);
}
