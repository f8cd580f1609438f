// The OpenOffice driver against a real LibreOffice, headless, with a private profile.

#include "foundation/Fondation.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "foundation/pilotes/PontUno.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/LibreOfficeSansTete.h"
#include "support/SofficeDeTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <signal.h>

using namespace Qt::StringLiterals;

namespace {

class OpenOfficeReel : public ::testing::Test {
protected:
    void SetUp() override {
        if (!soffice.Erreur().isEmpty()) GTEST_FAIL() << soffice.Erreur().toStdString();
        pont = std::make_unique<pilotes::PontUno>(soffice.Configuration());
        openOffice = std::make_unique<pilotes::PiloteOpenOffice>(*pont, environnement);
    }
    void TearDown() override {
        // Before the bridge goes: the LibreOffice it started must not outlive the test.
        if (pont) soffice.Suivre(pont->ProcessusDemarre());
    }

    QString Chemin(const QString& nom) const { return installation.Racine() + nom; }
    // What LibreOffice reads in a file, paragraphs joined by "\n".
    QString Texte(const QString& fichier) {
        QString erreur;
        const QString txt = lecteur.Convertir(fichier, QStringLiteral("txt:Text (encoded):UTF8"),
                                              installation.Racine() + QStringLiteral("lu"), &erreur);
        EXPECT_FALSE(txt.isEmpty()) << erreur.toStdString();
        QString texte = QString::fromUtf8(LireFichier(txt));
        texte.remove(QChar(0xFEFF));
        return texte.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    InstallationKalvo installation;
    SofficeDeTest soffice;
    LibreOfficeSansTete lecteur;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    DialogueScripte dialogue;
    pilotes::EnvironnementPilotes environnement{messages, questions, dialogue, fondation::Fondation().Options,
                                                fondation::Fondation().Dossiers};
    std::unique_ptr<pilotes::PontUno> pont;
    std::unique_ptr<pilotes::PiloteOpenOffice> openOffice;
};

} // namespace

TEST_F(OpenOfficeReel, DemarreLibreOfficeInsereEtEcritLesDeuxFormats) {
    openOffice->NouveauDocument();
    soffice.Suivre(pont->ProcessusDemarre());
    ASSERT_NE(pont->ProcessusDemarre(), 0) << "LibreOffice aurait dû être lancé";
    ASSERT_TRUE(openOffice->BureauPresent()) << messages.boites.join(u'\n').toStdString();

    fondation::Fondation().Options.ModeInsertion = 0;
    openOffice->InsererTexte(QStringLiteral("Avant "));
    fondation::Fondation().Options.ModeInsertion = 1;
    pilotes::MiseEnForme police;
    police.police = QStringLiteral("Liberation Mono");
    police.taille = 14;
    openOffice->InsererTexte(QStringLiteral("#zqv(saut2page)#"), police);
    fondation::Fondation().Options.ModeInsertion = 0;
    openOffice->InsererTexte(QStringLiteral("#zqv(saut2page)#"));
    const QString attendu = QStringLiteral("Avant #zqv(saut2page)#\n#zqv(saut2page)#");
    EXPECT_EQ(soffice.TexteDuDocument(), attendu);

    // The selection: nothing selected, then all of it.
    EXPECT_EQ(openOffice->TexteSelection(), QString());
    soffice.SelectionnerTout();
    EXPECT_EQ(openOffice->TexteSelection(), attendu);

    const QString rtf = Chemin(u"essai.rtf"_s);
    const QString doc = Chemin(u"essai.doc"_s);
    pilotes::EnregistrerSousDocument(false, *openOffice, rtf, false, environnement);
    pilotes::EnregistrerSousDocument(false, *openOffice, doc, false, environnement);
    EXPECT_TRUE(LireFichier(rtf).startsWith("{\\rtf1"));
    EXPECT_TRUE(LireFichier(rtf).contains("Liberation Mono"));
    EXPECT_TRUE(LireFichier(doc).startsWith("\xD0\xCF\x11\xE0"));
    // Saved and unchanged: closed without a question.
    openOffice->FermerDocument(pilotes::ReponseDemander);
    EXPECT_TRUE(questions.posees.isEmpty());
    EXPECT_FALSE(openOffice->BureauPresent());

    for (const QString& fichier : {rtf, doc}) {
        SCOPED_TRACE(fichier.toStdString());
        ASSERT_TRUE(openOffice->OuvrirDocument(fichier));
        EXPECT_EQ(soffice.TexteDuDocument(), attendu);
        openOffice->FermerDocument(pilotes::ReponseNon);
        EXPECT_EQ(Texte(fichier), attendu);
    }
    EXPECT_TRUE(messages.bulles.isEmpty()) << messages.bulles[0].ligne2.toStdString();
    EXPECT_TRUE(messages.boites.isEmpty()) << messages.boites.join(u'\n').toStdString();
}

TEST_F(OpenOfficeReel, FermetureDUnDocumentModifieSelonLaReponse) {
    const QString fichier = Chemin(u"lettre.rtf"_s);
    installation.EcrireFichier(fichier, "{\\rtf1\\ansi Lettre\\par}");
    ASSERT_TRUE(openOffice->OuvrirDocument(fichier));
    soffice.Suivre(pont->ProcessusDemarre());
    openOffice->InsererTexte(QStringLiteral("Ajout "));

    questions.reponses << fondation::Reponse::Annuler;
    openOffice->FermerDocument(pilotes::ReponseDemander);
    EXPECT_EQ(soffice.NombreDeFenetres(), 1);
    EXPECT_TRUE(openOffice->BureauPresent());

    questions.reponses << fondation::Reponse::Non;
    openOffice->FermerDocument(pilotes::ReponseDemander);
    EXPECT_EQ(soffice.NombreDeFenetres(), 0);
    EXPECT_EQ(Texte(fichier), QStringLiteral("Lettre"));

    ASSERT_TRUE(openOffice->OuvrirDocument(fichier));
    openOffice->InsererTexte(QStringLiteral("Ajout "));
    questions.reponses << fondation::Reponse::Oui;
    openOffice->FermerDocument(pilotes::ReponseDemander);
    EXPECT_EQ(soffice.NombreDeFenetres(), 0);
    EXPECT_EQ(Texte(fichier), QStringLiteral("Ajout Lettre"));
    EXPECT_EQ(questions.posees.size(), 3);

    // A document never saved, whose save-as is cancelled, stays open.
    openOffice->NouveauDocument();
    openOffice->InsererTexte(QStringLiteral("Brouillon"));
    questions.reponses << fondation::Reponse::Oui;
    openOffice->FermerDocument(pilotes::ReponseDemander);
    EXPECT_EQ(dialogue.appels.size(), 1);
    EXPECT_EQ(soffice.NombreDeFenetres(), 1);
    EXPECT_EQ(soffice.TexteDuDocument(), QStringLiteral("Brouillon"));
    // Saved as a model: the user's RTF of the same name is kept, the model opened again.
    installation.EcrireFichier(Chemin(u"Etude.rtf"_s), "{\\rtf1 a garder}");
    questions.reponses << fondation::Reponse::Oui;
    dialogue.reponses << Chemin(u"Etude.qvt"_s);
    openOffice->FermerDocument(pilotes::ReponseDemander);
    EXPECT_EQ(LireFichier(Chemin(u"Etude.rtf"_s)), QByteArray("{\\rtf1 a garder}"));
    EXPECT_TRUE(LireFichier(Chemin(u"Etude.qvt"_s)).startsWith("{\\rtf1"));
    EXPECT_EQ(soffice.NombreDeFenetres(), 1);
    EXPECT_EQ(soffice.TexteDuDocument(), QStringLiteral("Brouillon"));
    EXPECT_EQ(QDir(installation.Racine()).entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(messages.boites.isEmpty()) << messages.boites.join(u'\n').toStdString();
}

TEST_F(OpenOfficeReel, UnLibreOfficeQuiMeurtNeTuePasLeProgramme) {
    // A write into the pipe of a LibreOffice that has died fails; it does not end the process.
    struct sigaction action {};
    ASSERT_EQ(sigaction(SIGPIPE, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
    openOffice->NouveauDocument();
    ASSERT_TRUE(openOffice->BureauPresent()) << messages.boites.join(u'\n').toStdString();
    const qint64 processus = pont->ProcessusDemarre();
    ASSERT_GT(processus, 0);
    ::kill(static_cast<pid_t>(processus), SIGKILL);
    for (int i = 0; i < 100 && ::kill(static_cast<pid_t>(processus), 0) == 0; ++i)
        QThread::msleep(50);
    // Whatever the driver answers, the test process is still here to check it.
    openOffice->InsererTexte(u"après"_s);
    SUCCEED();
}

TEST_F(OpenOfficeReel, SAttacheAUneInstanceDejaLancee) {
    QString erreur;
    ASSERT_TRUE(soffice.Demarrer(&erreur)) << erreur.toStdString();
    // A bridge that could not start anything: it must find the running one.
    pilotes::ConfigurationOpenOffice configuration = soffice.Configuration();
    configuration.soffice = QStringLiteral("/bin/false");
    pilotes::PontUno autrePont(configuration);
    pilotes::PiloteOpenOffice pilote(autrePont, environnement);
    pilote.NouveauDocument();
    EXPECT_EQ(autrePont.ProcessusDemarre(), 0);
    ASSERT_TRUE(pilote.BureauPresent()) << messages.boites.join(u'\n').toStdString();
    pilote.InsererTexte(QStringLiteral("#zqv(saut2page)#"));
    EXPECT_EQ(soffice.TexteDuDocument(), QStringLiteral("#zqv(saut2page)#"));
    // The last document closed releases the bridge: the next insertion says there is no document.
    pilote.FermerDocument(pilotes::ReponseNon);
    EXPECT_FALSE(pilote.BureauPresent());
    pilote.InsererTexte(QStringLiteral("x"));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne2,
              QStringLiteral("Aucun document n'est actuellement ouvert dans OpenOffice avec Quiltar."));
}

TEST_F(OpenOfficeReel, LesPilotesDuProgrammePassentParLeModuleDuLien) {
    QString erreur;
    ASSERT_TRUE(soffice.Demarrer(&erreur)) << erreur.toStdString();
    // Its configuration names the build's plugin, which a program finds beside itself.
    pilotes::PilotesProgramme programme(
        {messages, questions, dialogue, fondation::Fondation().Options, fondation::Fondation().Dossiers},
        soffice.Configuration());
    pilotes::PiloteTraitementTexte& pilote = programme.Pilotes().OpenOffice();
    pilote.NouveauDocument();
    ASSERT_TRUE(messages.boites.isEmpty()) << messages.boites.join(u'\n').toStdString();
    pilote.InsererTexte(QStringLiteral("Par le module"));
    EXPECT_EQ(soffice.TexteDuDocument(), QStringLiteral("Par le module"));
    pilote.FermerDocument(pilotes::ReponseNon);
    EXPECT_EQ(soffice.NombreDeFenetres(), 0);
}

TEST_F(OpenOfficeReel, UnProgrammeRelanceRejointLeDocumentQueWriterMontre) {
    QString erreur;
    ASSERT_TRUE(soffice.Demarrer(&erreur)) << erreur.toStdString();
    // Bridges that cannot start a LibreOffice: what they reach was already running.
    pilotes::ConfigurationOpenOffice configuration = soffice.Configuration();
    configuration.soffice = QStringLiteral("/bin/false");
    {
        // The tool bar that opened the document, since ended.
        pilotes::PilotesProgramme avant(
            {messages, questions, dialogue, fondation::Fondation().Options, fondation::Fondation().Dossiers},
            configuration);
        avant.Pilotes().OpenOffice().NouveauDocument();
        ASSERT_TRUE(avant.Pilotes().OpenOffice().InsererTexte(QStringLiteral("Avant ")))
            << messages.boites.join(u'\n').toStdString();
    }
    // The tool bar started again, Writer still showing the document.
    pilotes::PilotesProgramme relance(
        {messages, questions, dialogue, fondation::Fondation().Options, fondation::Fondation().Dossiers},
        configuration);
    pilotes::PiloteTraitementTexte& pilote = relance.Pilotes().OpenOffice();
    EXPECT_TRUE(pilote.InsererTexte(QStringLiteral("#zqv(saut2page)#")));
    EXPECT_EQ(soffice.TexteDuDocument(), QStringLiteral("Avant #zqv(saut2page)#"));
    soffice.SelectionnerTout();
    EXPECT_EQ(pilote.TexteSelection(), QStringLiteral("Avant #zqv(saut2page)#"));
    EXPECT_TRUE(messages.bulles.isEmpty()) << messages.bulles[0].ligne2.toStdString();
    pilote.FermerDocument(pilotes::ReponseNon);
    EXPECT_EQ(soffice.NombreDeFenetres(), 0);

    // Writer without a document: nothing is typed, and the caller is told so.
    pilotes::PilotesProgramme sansDocument(
        {messages, questions, dialogue, fondation::Fondation().Options, fondation::Fondation().Dossiers},
        configuration);
    EXPECT_FALSE(sansDocument.Pilotes().OpenOffice().InsererTexte(QStringLiteral("x")));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne2,
              QStringLiteral("Aucun document n'est actuellement ouvert dans OpenOffice avec Quiltar."));

    // No LibreOffice on the pipe at all: inserting starts none.
    SofficeDeTest personne;
    ASSERT_TRUE(personne.Erreur().isEmpty()) << personne.Erreur().toStdString();
    pilotes::PilotesProgramme seul(
        {messages, questions, dialogue, fondation::Fondation().Options, fondation::Fondation().Dossiers},
        personne.Configuration());
    EXPECT_FALSE(seul.Pilotes().OpenOffice().InsererTexte(QStringLiteral("x")));
    EXPECT_EQ(messages.bulles.size(), 2);
    EXPECT_EQ(personne.SuivreCeuxDuTube(), 0);
    EXPECT_TRUE(messages.boites.isEmpty()) << messages.boites.join(u'\n').toStdString();
}

// A LibreOffice that the bridge started and that is still loading is waited for only until the
// program ends (`attenteAbandonnee`, the program's end on a signal): the bridge gives it up at once
// rather than after its delay. Here a stand-in that never answers on the pipe and soon ends.
TEST(PontUnoAttente, UnLibreOfficeQuiChargeNEstPlusAttenduQuandLeProgrammeFinit) {
    SofficeDeTest personne;
    ASSERT_TRUE(personne.Erreur().isEmpty()) << personne.Erreur().toStdString();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString lent = dossier.filePath(u"soffice"_s);
    EcrireFichierTest(lent, "#!/bin/sh\nexec sleep 2\n");
    QFile::setPermissions(lent, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    pilotes::ConfigurationOpenOffice configuration = personne.Configuration();
    configuration.soffice = lent;
    configuration.delaiConnexionMs = 60000;
    static int questions = 0;
    configuration.attenteAbandonnee = [] { return ++questions > 3; };
    pilotes::PontUno pont(configuration);
    QElapsedTimer duree;
    duree.start();
    EXPECT_THROW(pont.CreerBureau(), pilotes::ErreurAutomation);
    personne.Suivre(pont.ProcessusDemarre());
    EXPECT_GT(pont.ProcessusDemarre(), 0);
    EXPECT_EQ(questions, 4);
    EXPECT_LT(duree.elapsed(), 10000);
}
