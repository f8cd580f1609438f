/*
 * Runs the LibreOffice driver against a fake bridge whose `lo` member keeps a journal of calls,
 * the open frames, and counters of links made and sessions joined. Scripted questions and dialogs
 * take their answers from queues filled before each action, and the messages shown are recorded,
 * so a test queues answers, calls the driver, then reads files, journal and messages. Flags on the
 * fake imitate a LibreOffice that quit, restarted or cannot be reached. Later tests leave the
 * fixture to cover pipe names, options handed to the drivers, installations without a user
 * interface, and the late loading of the UNO bridge.
 */
#include "foundation/Fondation.h"
#include "foundation/pilotes/ConnexionOpenOffice.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QLibraryInfo>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the driver tests. The base `BancPilotes` is built before the members, so
// `environnement` exists when the driver takes it, and `pont` has to stay declared ahead of
// `openOffice`, which is constructed on it. Tests alter `pont.lo` after construction and the
// driver sees the change.
class OpenOffice : public ::testing::Test, protected BancPilotes {
protected:
    FauxPontOOo pont;
    pilotes::PiloteOpenOffice openOffice{pont, environnement};

    // Dereferences the fake's front document without a check, so call it only while a document is
    // open; tests that may have closed it first assert the number of frames.
    FauxDocumentOOo& Actif() { return *pont.lo.Actif(); }
};

} // namespace

TEST_F(OpenOffice, UnDocumentNonModifieSeFermeSansQuestionNiSauvegarde) {
    EcrireFichierTest(Chemin(u"lu.rtf"_s), "texte");
    ASSERT_TRUE(openOffice.OuvrirDocument(Chemin(u"lu.rtf"_s)));
    openOffice.FermerDocument(pilotes::ReponseDemander);
    // No answer was queued and none was needed: `ReponseDemander` leads to a question only when
    // the document has changes.
    EXPECT_TRUE(questions.posees.isEmpty());
    // The journal entry ends with whether the close saves: False here, True after a yes in the
    // next test.
    EXPECT_EQ(pont.lo.journal.last(), u"close("_s + Chemin(u"lu.rtf"_s) + u",False)"_s);
    EXPECT_EQ(LireFichier(Chemin(u"lu.rtf"_s)), QByteArray("texte"));
}

// Covers the outcomes of closing a modified document in turn: cancel keeps it open, no drops the
// change, yes writes it. The same file serves throughout, so each step relies on the content the
// one before left.
TEST_F(OpenOffice, FermetureSelonLaReponse) {
    EcrireFichierTest(Chemin(u"lu.rtf"_s), "texte");
    openOffice.OuvrirDocument(Chemin(u"lu.rtf"_s));
    openOffice.InsererTexte(QStringLiteral("+"));
    // Answers are taken in the order queued, one for each question, so this cancel belongs to the
    // close just below.
    questions.reponses << fondation::Reponse::Annuler;
    openOffice.FermerDocument(pilotes::ReponseDemander);
    EXPECT_EQ(questions.posees.last(),
              QStringLiteral("Voulez-vous enregistrer les changements apportés au document en cours ?"));
    EXPECT_EQ(pont.lo.cadres.size(), 1u);
    questions.reponses << fondation::Reponse::Non;
    openOffice.FermerDocument(pilotes::ReponseDemander);
    // The inserted "+" is gone with the document and the file still holds its first content.
    EXPECT_EQ(LireFichier(Chemin(u"lu.rtf"_s)), QByteArray("texte"));
    EXPECT_TRUE(pont.lo.cadres.empty());

    openOffice.OuvrirDocument(Chemin(u"lu.rtf"_s));
    openOffice.InsererTexte(QStringLiteral("+"));
    // The caller has already decided, so the driver saves and closes without asking.
    openOffice.FermerDocument(pilotes::ReponseOui);
    EXPECT_EQ(LireFichier(Chemin(u"lu.rtf"_s)), QByteArray("texte+"));
    EXPECT_EQ(pont.lo.journal.last(), u"close("_s + Chemin(u"lu.rtf"_s) + u",True)"_s);
    // Two questions for three closes: the cancel and the no were asked, while `ReponseOui` was
    // applied directly.
    EXPECT_EQ(questions.posees.size(), 2);
}

// Goes through the ways a save can fail during a close. In each one the frame must survive, since
// the text exists nowhere else.
TEST_F(OpenOffice, UnDocumentJamaisEnregistreNEstPasPerduQuandOnAnnule) {
    openOffice.NouveauDocument();
    openOffice.InsererTexte(QStringLiteral("brouillon"));
    // The save-as dialog is cancelled: the document stays open.
    questions.reponses << fondation::Reponse::Oui;
    // The yes leads to the save-as dialog because the document has no name. No path is queued for
    // that dialog, which the script returns as a cancel.
    openOffice.FermerDocument(pilotes::ReponseDemander);
    EXPECT_EQ(dialogue.appels.size(), 1);
    ASSERT_EQ(pont.lo.cadres.size(), 1u);
    EXPECT_FALSE(Actif().ferme);
    // The Word format refused: the same.
    questions.reponses << fondation::Reponse::Oui << fondation::Reponse::Non;
    // The ".doc" extension brings a second question about the format. The two queued answers are
    // therefore yes to saving, then no to Word, and nothing may be written.
    dialogue.reponses << Chemin(u"b.doc"_s);
    openOffice.FermerDocument(pilotes::ReponseDemander);
    EXPECT_EQ(messages.boites.last(), QStringLiteral("Sauvegarde annulée"));
    ASSERT_EQ(pont.lo.cadres.size(), 1u);
    EXPECT_FALSE(QFile::exists(Chemin(u"b.doc"_s)));
    // Saved under a name: stored, then closed, and the bridge released with the last frame.
    questions.reponses << fondation::Reponse::Oui;
    dialogue.reponses << Chemin(u"b.rtf"_s);
    openOffice.FermerDocument(pilotes::ReponseDemander);
    EXPECT_TRUE(pont.lo.cadres.empty());
    // The fake writes the export filter's name, a colon and the text, so one comparison checks
    // both the format chosen from the extension and the content.
    EXPECT_EQ(LireFichier(Chemin(u"b.rtf"_s)), QByteArray("Rich Text Format:brouillon"));
    EXPECT_FALSE(openOffice.BureauPresent());
}

// Saving under ".qvt" writes RTF and then loads the file again. The close must stop there, or it
// would shut the freshly loaded model instead of the draft the user was closing.
TEST_F(OpenOffice, UnModeleEnregistreALaFermetureResteOuvert) {
    openOffice.NouveauDocument();
    openOffice.InsererTexte(QStringLiteral("#zqv(saut2page)#"));
    questions.reponses << fondation::Reponse::Oui;
    dialogue.reponses << Chemin(u"Etude.qvt"_s);
    openOffice.FermerDocument(pilotes::ReponseDemander);
    EXPECT_EQ(LireFichier(Chemin(u"Etude.qvt"_s)), QByteArray("Rich Text Format:#zqv(saut2page)#"));
    // The model was opened again by its save, and that one is not closed.
    ASSERT_EQ(pont.lo.cadres.size(), 1u);
    // A load as the last entry shows that no close came after the reopening.
    EXPECT_EQ(pont.lo.journal.last(), u"load("_s + Chemin(u"Etude.qvt"_s) + u")"_s);
    EXPECT_TRUE(openOffice.BureauPresent());
}

TEST_F(OpenOffice, SansLibreOfficeQuiRepondAucuneOperationNAbouti) {
    // Never linked, or linked and then LibreOffice quit with its last document: the same
    // messages, and nothing is started.
    for (int tour = 0; tour < 2; ++tour) {
        // Names the round in any failure: 0 is a driver that has not linked yet, 1 is one whose
        // LibreOffice has gone.
        SCOPED_TRACE(tour);
        if (tour == 1) {
            openOffice.NouveauDocument();
            // `ReponseNon` closes without a question, so round 1 starts with a link already made
            // but no document and no running process.
            openOffice.FermerDocument(pilotes::ReponseNon);
            pont.lo.enMarche = false;
        }
        EXPECT_FALSE(openOffice.BureauPresent());
        // Cleared after the `BureauPresent` check, so the messages counted below come from the
        // four calls that follow and are indexed in call order: insert, save, close, selection.
        messages.bulles.clear();
        EXPECT_FALSE(openOffice.InsererTexte(QStringLiteral("x")));
        openOffice.EnregistrerDocument(false, false);
        openOffice.FermerDocument(pilotes::ReponseDemander);
        EXPECT_EQ(openOffice.TexteSelection(), QString());
        // An assertion rather than an expectation, because the lines below index the list up to 3.
        ASSERT_EQ(messages.bulles.size(), 4);
        EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Erreur : insertion impossible."));
        EXPECT_EQ(messages.bulles[0].ligne2,
                  QStringLiteral("Aucun document n'est actuellement ouvert dans OpenOffice avec Quiltar."));
        EXPECT_EQ(messages.bulles[1].ligne1, QStringLiteral("Erreur n° 91 : sauvegarde impossible."));
        EXPECT_EQ(messages.bulles[1].ligne2,
                  QStringLiteral("Aucun document OpenOffice n'est actuellement ouvert avec "
                                 "Quiltar !"));
        EXPECT_EQ(messages.bulles[2].ligne1, QStringLiteral("Erreur : fermeture impossible."));
        EXPECT_EQ(messages.bulles[2].ligne2,
                  QStringLiteral("Aucun document OpenOffice n'est actuellement ouvert "
                                 "depuis Quiltar !"));
        EXPECT_EQ(messages.bulles[3].ligne1, QStringLiteral("Erreur n°91 : récupération impossible."));
        // The count equals the round number: none in round 0, and in round 1 only the link made by
        // `NouveauDocument`. The four failed operations add none.
        EXPECT_EQ(pont.lo.liens, tour);
        EXPECT_EQ(pont.lo.rejoint, 0);
    }
}

TEST_F(OpenOffice, UnProgrammeRelanceRejointLeDocumentQueWriterMontre) {
    // An earlier run of the program opened the document, and LibreOffice still shows it.
    {
        // Shares the fake bridge with the fixture's driver. Its destruction at the end of the
        // block leaves the document open in the fake, which is the state a restarted program
        // finds.
        pilotes::PiloteOpenOffice avant(pont, environnement);
        avant.NouveauDocument();
        avant.InsererTexte(QStringLiteral("Avant "));
    }
    // This driver has opened nothing itself, so it must look for a running LibreOffice and adopt
    // the document in front. The text lands after "Avant " rather than in a new document.
    EXPECT_TRUE(openOffice.InsererTexte(QStringLiteral("#zqv(saut2page)#")));
    EXPECT_EQ(Actif().texte, QStringLiteral("Avant #zqv(saut2page)#"));
    Actif().selection = QStringLiteral("choisi");
    EXPECT_EQ(openOffice.TexteSelection(), QStringLiteral("choisi"));
    // The streamed text is evaluated only when the expectation fails, so `bulles[0]` is not read
    // on an empty list.
    EXPECT_TRUE(messages.bulles.isEmpty()) << messages.bulles[0].ligne2.toStdString();
    // Joined once, nothing started.
    EXPECT_EQ(pont.lo.rejoint, 1);
    // The single link is the one the earlier driver made; joining is counted apart, in `rejoint`.
    EXPECT_EQ(pont.lo.liens, 1);

    // Its save and close reach it too.
    questions.reponses << fondation::Reponse::Oui;
    dialogue.reponses << Chemin(u"modele.rtf"_s);
    openOffice.FermerDocument(pilotes::ReponseDemander);
    EXPECT_EQ(LireFichier(Chemin(u"modele.rtf"_s)), QByteArray("Rich Text Format:Avant #zqv(saut2page)#"));
    EXPECT_TRUE(pont.lo.cadres.empty());

    // LibreOffice still runs, without a document: nothing to type into, and the caller knows.
    pilotes::PiloteOpenOffice apres(pont, environnement);
    // The fake is still marked as running but has no frame left. The insertion has to return false
    // rather than open a document by itself.
    EXPECT_FALSE(apres.InsererTexte(QStringLiteral("x")));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Erreur : insertion impossible."));
    EXPECT_EQ(messages.bulles[0].ligne2,
              QStringLiteral("Aucun document n'est actuellement ouvert dans OpenOffice avec Quiltar."));
    EXPECT_EQ(pont.lo.liens, 1);
}

// Mode 1 adds a line break after the inserted text and mode 0 inserts it as it is. The option is
// changed between two calls on the same driver, so it has to be read at each insertion.
TEST_F(OpenOffice, InsertionSelonLeMode) {
    openOffice.NouveauDocument();
    fondation::Fondation().Options.ModeInsertion = 1;
    pilotes::MiseEnForme forme;
    forme.gras = true;
    forme.police = QStringLiteral("Liberation Sans");
    forme.taille = 14;
    openOffice.InsererTexte(QStringLiteral("#zqv(saut2page)#"), forme);
    fondation::Fondation().Options.ModeInsertion = 0;
    openOffice.InsererTexte(QStringLiteral("#zqv(saut2page)#"));
    // `mid(1)` skips the entry logged by `NouveauDocument`. The brackets hold font and size:
    // "Liberation Sans 14" as given, and an empty name with 0 when no formatting is passed.
    EXPECT_EQ(pont.lo.journal.mid(1), QStringList({u"insertString(#zqv(saut2page)#\n)[Liberation Sans 14]"_s,
                                                   u"insertString(#zqv(saut2page)#)[ 0]"_s}));
    Actif().selection = QStringLiteral("choisi");
    EXPECT_EQ(openOffice.TexteSelection(), QStringLiteral("choisi"));
    EXPECT_TRUE(messages.bulles.isEmpty());
}

TEST_F(OpenOffice, EnregistrementEnPlace) {
    EcrireFichierTest(Chemin(u"lu.rtf"_s), "texte");
    openOffice.OuvrirDocument(Chemin(u"lu.rtf"_s));
    // Nothing has changed since loading, so the driver reports a needless save instead of storing.
    openOffice.EnregistrerDocument(false, false);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Sauvegarde du document inutile !"));
    openOffice.InsererTexte(QStringLiteral("+"));
    openOffice.EnregistrerDocument(false, false);
    EXPECT_EQ(pont.lo.journal.last(), u"store("_s + Chemin(u"lu.rtf"_s) + u")"_s);
    // A read-only document: the message, and no dialog even for a save-as.
    Actif().lectureSeule = true;
    // Asks for a save-as. The read-only test has to come before the dialog, otherwise the user
    // would pick a name for nothing.
    openOffice.EnregistrerDocument(true, true);
    EXPECT_EQ(messages.bulles.last().ligne1, QStringLiteral("Sauvegarde du document impossible !"));
    EXPECT_TRUE(dialogue.appels.isEmpty());
}

TEST_F(OpenOffice, LeTraitementDeTexteAEteFerme) {
    openOffice.NouveauDocument();
    // Imitates a LibreOffice that went away while the driver still holds its link. The next call
    // must turn that into the ordinary "no document" message and drop the link.
    pont.lo.parti = true;
    openOffice.InsererTexte(QStringLiteral("x"));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne2,
              QStringLiteral("Aucun document n'est actuellement ouvert dans OpenOffice avec Quiltar."));
    EXPECT_FALSE(openOffice.BureauPresent());
    // A new document links again.
    openOffice.NouveauDocument();
    // One link for the first document and one for this one: the dead link was not reused.
    EXPECT_EQ(pont.lo.liens, 2);
    EXPECT_TRUE(openOffice.BureauPresent());
    // No LibreOffice to link to: the driver says so.
    pont.lo.injoignable = true;
    // A failed start is reported in a message box, unlike the missing document above, which gives
    // a bubble.
    openOffice.NouveauDocument();
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_TRUE(
        messages.boites[0].startsWith(QStringLiteral("Erreur d'OpenOffice lors de l'ouverture d'un nouveau "
                                                     "document :\rDescription technique de l'erreur : ")));
    EXPECT_FALSE(openOffice.OuvrirDocument(Chemin(u"absent.rtf"_s)));
}

// Writer closed and started again since the last insertion: the first one reaches it.
TEST_F(OpenOffice, UnTraitementDeTexteRelanceEstRejointDesLaPremiereInsertion) {
    openOffice.NouveauDocument();
    // With both flags set the old link is dead but a new LibreOffice can be joined. The insertion
    // has to notice the first and retry on the second within one call, so the user sees no
    // message.
    pont.lo.parti = pont.lo.relance = true;
    EXPECT_TRUE(openOffice.InsererTexte(QStringLiteral("#zqv(saut2page)#")));
    EXPECT_EQ(Actif().texte, QStringLiteral("#zqv(saut2page)#"));
    EXPECT_TRUE(messages.bulles.isEmpty()) << messages.bulles[0].ligne2.toStdString();
    EXPECT_TRUE(openOffice.BureauPresent());
}

// A save made through the coordinator closes the document it wrote, which need not be the one in
// front. Closing the front one would discard the user's own changes.
TEST_F(OpenOffice, SeulLeDocumentEcritEstFerme) {
    EcrireFichierTest(Chemin(u"resultat.rtf"_s), "{\\rtf1 x}");
    openOffice.OuvrirDocument(Chemin(u"resultat.rtf"_s));
    // The user brings another document forward, with changes of their own.
    openOffice.OuvrirDocument(Chemin(u"resultat.rtf"_s));
    EcrireFichierTest(Chemin(u"autre.rtf"_s), "autre");
    // Put straight into the fake's frames, so the driver did not open it. The shared pointer kept
    // here lets the test read `ferme` afterwards whatever the fake does with its list.
    auto autre =
        std::make_shared<FauxDocumentOOo>(pont.lo, QUrl::fromLocalFile(Chemin(u"autre.rtf"_s)).toString());
    autre->modifie = true;
    pont.lo.cadres.push_back(autre);
    // The same driver fills all three places, so the coordinator reaches the OpenOffice driver
    // whichever it picks.
    ASSERT_TRUE(
        pilotes::PilotesTraitementTexte(openOffice, openOffice, openOffice, environnement)
            .EnregistrerSousDocument(true, pilotes::Editeur::OpenOffice, Chemin(u"resultat.doc"_s), false));
    EXPECT_FALSE(autre->ferme);
    EXPECT_EQ(pont.lo.cadres.size(), 2u);
    EXPECT_EQ(LireFichier(Chemin(u"resultat.doc"_s)), QByteArray("MS Word 97:{\\rtf1 x}"));
}

TEST(TubeOpenOffice, SeulUnTubeDeLUtilisateurEstUtilise) {
    // The process number in the name keeps test runs going on at the same time from using the same
    // path.
    const QString tube = QStringLiteral("quiltar-essai-tube-%1").arg(::getpid());
    const QString chemin = pilotes::CheminDuTube(tube);
    QString raison;
    // Nothing there yet: LibreOffice will make it.
    EXPECT_TRUE(pilotes::TubeDigneDeConfiance(tube, &raison));
    // A plain file in its place is refused.
    EcrireFichierTest(chemin, "piège");
    EXPECT_FALSE(pilotes::TubeDigneDeConfiance(tube, &raison));
    // The reason must name the path, so that the user can find the file in the way.
    EXPECT_TRUE(raison.contains(chemin)) << raison.toStdString();
    QFile::remove(chemin);
    // A socket of the user's own is taken; one of another user is not.
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    // Zero-filled, and the length check below is strict, so at least one zero byte remains after
    // the copied name and ends the path.
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray nom = QFile::encodeName(chemin);
    ASSERT_LT(nom.size(), static_cast<qsizetype>(sizeof(adresse.sun_path)));
    std::memcpy(adresse.sun_path, nom.constData(), nom.size());
    // Binding creates the socket file on disk, which is what the check examines.
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)), 0);
    EXPECT_TRUE(pilotes::TubeDigneDeConfiance(tube, &raison));
    // Giving the file to another owner takes root rights. An ordinary user skips this case, and so
    // does a system that refuses the change.
    if (::getuid() == 0 && ::chown(nom.constData(), 65534, 65534) == 0) {
        EXPECT_FALSE(pilotes::TubeDigneDeConfiance(tube, &raison));
    }
    ::close(s);
    // Closing the descriptor leaves the socket file in place, so it is removed by hand.
    QFile::remove(chemin);
    // Names that could change what the connection asks for are refused.
    EXPECT_TRUE(pilotes::NomDeTubeValide(QStringLiteral("quiltar-1000")));
    // The names with text in them carry a semicolon, a comma, a space or a slash.
    for (const char* invalide : {"", "a;urp;", "a,host=x", "a b", "../a"})
        EXPECT_FALSE(pilotes::NomDeTubeValide(QString::fromLatin1(invalide))) << invalide;
}

// The pipe name is the user's prefix plus a suffix drawn from the display. The screen number is
// dropped, so ":1", ":1.0" and ":1.2" share "-1" and hence one pipe. In "hote:10.0" the ".0" goes
// and the inner colon becomes an underscore, giving "-hote_10".
TEST(TubeOpenOffice, UnTubeParAffichageDeLUtilisateur) {
    const QString utilisateur = QStringLiteral("quiltar-%1").arg(::getuid());
    const struct {
        const char* affichage;
        const char* suffixe;
    } cas[] = {
        {"", ""},
        {":0", "-0"},
        {":1", "-1"},
        {":1.0", "-1"},
        {":1.2", "-1"},
        {"hote:10.0", "-hote_10"},
        {"wayland-1", "-wayland-1"},
        {"a b;urp;", "-a_b_urp_"},
    };
    for (const auto& c : cas) {
        const QString tube = pilotes::TubeDeLAffichage(QString::fromLatin1(c.affichage));
        EXPECT_EQ(tube, utilisateur + QString::fromLatin1(c.suffixe)) << c.affichage;
        // Each derived name must pass the validity check too, even from "a b;urp;", whose space
        // and semicolons become underscores.
        EXPECT_TRUE(pilotes::NomDeTubeValide(tube)) << c.affichage;
    }
    EXPECT_TRUE(pilotes::NomDeTubeValide(pilotes::TubeDeLAffichage(QString(300, u'x'))));
    // The program's own: the display it runs on, X11's before Wayland's.
    const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", ":7.0");
    qputenv("WAYLAND_DISPLAY", "wayland-3");
    EXPECT_EQ(pilotes::TubeParDefaut(), utilisateur + u"-7"_s);
    qunsetenv("DISPLAY");
    EXPECT_EQ(pilotes::TubeParDefaut(), utilisateur + u"-wayland-3"_s);
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(pilotes::TubeParDefaut(), utilisateur);
    // Puts back what was set before, since the environment belongs to the whole test process. A
    // variable that was unset gives a null array and stays unset.
    if (!display.isNull()) qputenv("DISPLAY", display);
    if (!wayland.isNull()) qputenv("WAYLAND_DISPLAY", wayland);
}

// The drivers read the options and folders they are handed, as they stand when they act, never
// the program's own.
TEST(OptionsDonnees, LesPilotesLisentCeQuOnLeurDonneQuandIlsAgissent) {
    BancPilotes banc;
    // Deliberately different from the options handed below: a driver that read the program's own
    // would pick another word processor and leave out the line break.
    fondation::Fondation().Options.CheminEditeur = u"C:\\Office\\WINWORD.EXE"_s;
    fondation::Fondation().Options.ModeInsertion = 0;
    fondation::OptionsEditeurSvg options;
    options.CheminEditeur = u"/usr/bin/soffice"_s;
    options.ModeInsertion = 1;
    fondation::DossiersProgramme dossiers;
    dossiers.RepModlDocs = banc.Chemin(u"Modeles/"_s);
    // `options` is changed further down and the drivers must see it, so the environment refers to
    // the caller's objects, which have to outlive the drivers.
    pilotes::EnvironnementPilotes environnement{banc.messages, banc.questions, banc.dialogue, options,
                                                dossiers};
    FauxPontOOo pont;
    pilotes::PiloteOpenOffice openOffice(pont, environnement);
    FauxServeurWordPro serveurWordPro;
    pilotes::PiloteWordPro wordPro(serveurWordPro, environnement);
    pilotes::PilotesTraitementTexte pilotes(openOffice, wordPro, openOffice, environnement);

    EXPECT_EQ(pilotes.EditeurLie(), pilotes::Editeur::OpenOffice);
    EXPECT_EQ(pilotes.PiloteLie(), &openOffice);
    openOffice.NouveauDocument();
    ASSERT_TRUE(openOffice.InsererTexte(u"#zqv(saut2page)#"_s));
    // The line break proves that mode 1 came from the options handed, as the program's own say 0.
    EXPECT_EQ(pont.lo.journal.last(), u"insertString(#zqv(saut2page)#\n)[ 0]"_s);
    // The save-as opens on the models folder handed.
    EXPECT_FALSE(pilotes.EnregistrerSousDocument(false, pilotes::Editeur::OpenOffice, QString(), false));
    ASSERT_EQ(banc.dialogue.appels.size(), 1);
    EXPECT_EQ(banc.dialogue.appels[0].dossier, dossiers.RepModlDocs);
    // The Word Pro format is offered only when Word Pro is the linked word processor, here not
    // yet.
    EXPECT_FALSE(banc.dialogue.appels[0].filtre.contains(u"lwp"_s));

    // Changed while the drivers live: the next action reads the change.
    options.CheminEditeur = u"C:\\Lotus\\WordPro.exe"_s;
    options.ModeInsertion = 0;
    EXPECT_EQ(pilotes.EditeurLie(), pilotes::Editeur::WordPro);
    EXPECT_EQ(pilotes.PiloteLie(), &wordPro);
    // Called directly on the OpenOffice driver, which works whichever word processor is linked.
    // Mode 0 now leaves out the line break.
    ASSERT_TRUE(openOffice.InsererTexte(u"#zqv(saut2page)#"_s));
    EXPECT_EQ(pont.lo.journal.last(), u"insertString(#zqv(saut2page)#)[ 0]"_s);
    EXPECT_FALSE(pilotes.EnregistrerSousDocument(false, pilotes::Editeur::OpenOffice, QString(), false));
    ASSERT_EQ(banc.dialogue.appels.size(), 2);
    // The dialog's formats follow the linked word processor, not the `OpenOffice` editor passed to
    // the call.
    EXPECT_TRUE(banc.dialogue.appels[1].filtre.contains(u"lwp"_s));
    // The program's own options stay as they were.
    EXPECT_EQ(fondation::Fondation().Options.CheminEditeur, u"C:\\Office\\WINWORD.EXE"_s);
    EXPECT_EQ(fondation::Fondation().Options.ModeInsertion, 0);
}

// The LibreOffice to start is the linked word processor handed, read when it is started.
TEST(OptionsDonnees, LeLibreOfficeADemarrerEstLEditeurLieDonne) {
    BancPilotes banc;
    // Emptied so that the path can come only from the configuration.
    fondation::Fondation().Options.CheminEditeur.clear();
    // Writes a file under the test folder, makes it executable for its owner and returns its full
    // path.
    const auto executable = [&banc](const QString& nom, const QByteArray& contenu) {
        banc.installation.EcrireFichier(banc.Chemin(nom), contenu);
        QFile::setPermissions(banc.Chemin(nom), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return banc.Chemin(nom);
    };
    // A LibreOffice without user interface, and one with.
    executable(u"nogui/program/soffice.bin"_s, "");
    const QString sansInterface = executable(u"nogui/program/soffice"_s, "#!/bin/sh\n");
    executable(u"lo/program/soffice.bin"_s, "");
    const QString avecInterface = executable(u"lo/program/soffice"_s, "#!/bin/sh\n");
    // This window plugin is the one difference between the two folders, and it decides whether the
    // installation counts as having an interface.
    banc.installation.EcrireFichier(banc.Chemin(u"lo/program/libvclplug_genlo.so"_s), "");

    // The launcher beside the program, a trailing separator aside; a preferred program first.
    EXPECT_EQ(pilotes::ProgrammeSoffice({}, banc.Chemin(u"nogui/program/soffice.bin"_s)), sansInterface);
    EXPECT_EQ(pilotes::ProgrammeSoffice({}, sansInterface + u'/'), sansInterface);
    EXPECT_EQ(pilotes::ProgrammeSoffice(avecInterface, sansInterface), avecInterface);

    fondation::OptionsEditeurSvg options;
    options.CheminEditeur = sansInterface;
    pilotes::ConfigurationOpenOffice configuration;
    // A pointer rather than a copy: the later change to `options.CheminEditeur` must reach the
    // bridge, so `options` has to live as long as the bridge does.
    configuration.editeurLie = &options.CheminEditeur;
    EXPECT_EQ(pilotes::CheminEditeurLie(configuration), sansInterface);
    EXPECT_EQ(pilotes::CheminEditeurLie(pilotes::ConfigurationOpenOffice{}), QString());
    auto faux = std::make_unique<FauxPontOOo>();
    // Taken before the move below. The fake then belongs to `affichant`, and this reference holds
    // only while that lives.
    FauxPontOOo& pont = *faux;
    const std::unique_ptr<pilotes::PontOpenOffice> affichant =
        pilotes::PontAffichant(std::move(faux), configuration);
    pilotes::PiloteOpenOffice openOffice(*affichant, banc.environnement);
    openOffice.NouveauDocument();
    ASSERT_EQ(banc.messages.boites.size(), 1);
    EXPECT_EQ(banc.messages.boites[0], pilotes::TexteLibreOfficeSansInterface());
    // The refusal comes before the inner bridge is reached, so no link is counted.
    EXPECT_EQ(pont.lo.liens, 0);
    // The user links the full Writer meanwhile.
    options.CheminEditeur = avecInterface;
    openOffice.NouveauDocument();
    // Still one box: the same driver and bridge now succeed, as the path is read again at each
    // start.
    EXPECT_EQ(banc.messages.boites.size(), 1);
    EXPECT_EQ(pont.lo.liens, 1);
}

TEST(LibreOfficeSansInterface, LUtilisateurApprendQuoiInstallerEtRienNEstOuvert) {
    BancPilotes banc;
    // A LibreOffice program folder as the Writer without user interface installs it: no window
    // plugin beside the program.
    const QString programme = banc.Chemin(u"lo/program/"_s);
    banc.installation.EcrireFichier(programme + u"soffice.bin"_s, "");
    banc.installation.EcrireFichier(programme + u"soffice"_s, "#!/bin/sh\n");
    QFile::setPermissions(programme + u"soffice"_s, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    pilotes::ConfigurationOpenOffice configuration;
    configuration.soffice = programme + u"soffice"_s;
    auto faux = std::make_unique<FauxPontOOo>();
    FauxPontOOo& pont = *faux;
    const std::unique_ptr<pilotes::PontOpenOffice> affichant =
        pilotes::PontAffichant(std::move(faux), configuration);
    pilotes::PiloteOpenOffice openOffice(*affichant, banc.environnement);
    EcrireFichierTest(banc.Chemin(u"lu.rtf"_s), "{\\rtf1 x}");

    EXPECT_FALSE(pilotes::LibreOfficeAvecInterface(configuration.soffice));
    // Both ways of getting a document are refused, each with its own message box, hence the two
    // boxes counted below.
    EXPECT_FALSE(openOffice.OuvrirDocument(banc.Chemin(u"lu.rtf"_s)));
    openOffice.NouveauDocument();
    ASSERT_EQ(banc.messages.boites.size(), 2);
    EXPECT_EQ(banc.messages.boites[0], pilotes::TexteLibreOfficeSansInterface());
    EXPECT_TRUE(banc.messages.boites[0].contains(u"libreoffice-writer"_s));
    // Nothing was started nor asked of LibreOffice.
    EXPECT_EQ(pont.lo.liens, 0);

    // The full Writer brings its window plugin: documents open.
    banc.installation.EcrireFichier(programme + u"libvclplug_genlo.so"_s, "");
    // The folder is examined anew at each call, so installing the plugin is enough and the driver
    // need not be rebuilt.
    EXPECT_TRUE(pilotes::LibreOfficeAvecInterface(configuration.soffice));
    EXPECT_TRUE(openOffice.OuvrirDocument(banc.Chemin(u"lu.rtf"_s)));
    EXPECT_EQ(pont.lo.liens, 1);

    // A headless LibreOffice shows nothing: it is never refused.
    configuration.argumentsDemarrage = pilotes::LibreOfficePrive::ArgumentsSansTete(u"file:///profil"_s);
    auto sansTete = std::make_unique<FauxPontOOo>();
    // Kept to compare addresses: with headless arguments `PontAffichant` hands back the very
    // bridge it received, unwrapped. The returned owner is a temporary that dies with the
    // comparison, so the pointer must not be used afterwards.
    const pilotes::PontOpenOffice* brut = sansTete.get();
    EXPECT_EQ(pilotes::PontAffichant(std::move(sansTete), configuration).get(), brut);
    // Where it cannot tell (no LibreOffice program folder), nothing is refused.
    EXPECT_TRUE(pilotes::LibreOfficeAvecInterface(banc.Chemin(u"absent/soffice"_s)));
    EXPECT_TRUE(pilotes::LibreOfficeAvecInterface(QString()));
}

// Building the drivers must load nothing. The check reads the process's memory map, where loaded
// libraries appear by file name, and so needs Linux's /proc.
TEST(PontUnoCharge, RienNEstChargeAvantLUsageEtUnEchecEstExpliqueEnFrancais) {
    // The drivers alone never bring LibreOffice's libraries in.
    const auto charge = [](const char* nom) { return LireFichier(u"/proc/self/maps"_s).contains(nom); };
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    DialogueScripte dialogue;
    pilotes::PilotesProgramme programme(
        {messages, questions, dialogue, fondation::Fondation().Options, fondation::Fondation().Dossiers});
    EXPECT_FALSE(charge("libuno_"));
    EXPECT_FALSE(charge(pilotes::FichierPontUno));
    if (!pilotes::PontUnoDisponible()) {
        // A build without LibreOffice's SDK says so.
        try {
            // Creating the bridge succeeds even here; the error comes only when the desktop is
            // asked for.
            pilotes::CreerPontOpenOffice({})->CreerBureau();
            ADD_FAILURE();
        } catch (const pilotes::ErreurAutomation& e) {
            EXPECT_TRUE(e.Description().contains(u"construite sans le lien avec LibreOffice"_s)) << e.what();
        }
        // The remaining cases depend on the loader, which this build does not have.
        return;
    }

    QTemporaryDir dossier;
    const QString faux = dossier.filePath(u"faux.so"_s);
    EcrireFichierTest(faux, "pas une bibliothèque");
    // A genuine library that loads well but is not a Quiltar bridge, so it gets past the loading
    // step and fails on the check after it.
    const QString qtCore = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + u"/libQt6Core.so.6"_s;
    struct Cas {
        QString fichier;
        QString attendu;
    };
    // One case for each stage that can fail: the file is missing, it cannot be loaded, or it loads
    // and turns out to be something else. Each has its own wording.
    for (const Cas& c : {Cas{dossier.filePath(u"absent.so"_s), u"est absent : réinstallez Quiltar"_s},
                         Cas{faux, u"ne peut pas être chargé (LibreOffice est-il installé ?)"_s},
                         Cas{qtCore, u"n'est pas un lien de Quiltar avec LibreOffice"_s}}) {
        pilotes::ConfigurationOpenOffice configuration;
        configuration.pontUno = c.fichier;
        const std::unique_ptr<pilotes::PontOpenOffice> pont = pilotes::CreerPontOpenOffice(configuration);
        // The second attempt must fail with the same explanation, so a first failure may not leave
        // the bridge looking loaded.
        for (int essai = 0; essai < 2; ++essai) {
            try {
                pont->CreerBureau();
                ADD_FAILURE() << c.fichier.toStdString();
            } catch (const pilotes::ErreurAutomation& e) {
                // The quoted path tells the user which file is at fault.
                EXPECT_TRUE(e.Description().contains(u'"' + c.fichier + u'"')) << e.what();
                EXPECT_TRUE(e.Description().contains(c.attendu)) << e.what();
            }
        }
    }
    EXPECT_TRUE(pilotes::CheminPontUno().endsWith(u'/' + QLatin1String(pilotes::FichierPontUno)));
}
