/*
 * Runs the Word Pro driver against a fake server whose application object logs each automation
 * call in a journal. Tests queue answers for the questions and the save-as dialog, call the
 * driver, then compare the journal, often only the part after the entries already seen. Opening or
 * saving a document may start Word Pro, while inserting text does not. The last test replaces the
 * fake with a server that cannot link, then with one that gives no object.
 */
#include "foundation/Fondation.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the Word Pro tests. `serveur` has to stay declared before `wordPro`, which is
// constructed on it, and `environnement` comes from the base, built earlier still.
class WordPro : public ::testing::Test, protected BancPilotes {
protected:
    FauxServeurWordPro serveur;
    pilotes::PiloteWordPro wordPro{serveur, environnement};

    FauxApplicationWordPro& App() { return *serveur.application; }
    // Returns the test folder without its last character, the separator, because Word Pro receives
    // the file name and its folder as separate arguments.
    QString Racine() const {
        QString r = installation.Racine();
        r.chop(1);
        return r;
    }
};

} // namespace

TEST_F(WordPro, InsertionSansLancerWordPro) {
    // Insertion never starts Word Pro.
    wordPro.InsererTexte(QStringLiteral("#zqv(saut2page)#"));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Erreur : insertion impossible."));
    EXPECT_EQ(messages.bulles[0].ligne2, QStringLiteral("Lotus Word Pro n'est pas ouvert."));
    // An empty journal shows that the application was not touched at all.
    EXPECT_TRUE(App().journal.isEmpty());

    wordPro.NouveauDocument();
    EXPECT_EQ(App().journal, QStringList({u"NewDocument"_s, u"Visible=False"_s, u"Visible=True"_s}));
    fondation::Fondation().Options.ModeInsertion = 1;
    wordPro.InsererTexte(QStringLiteral("#zqv(saut2page)#"));
    // `mid(3)` skips the three entries of `NouveauDocument`. The insertion mode is passed on as
    // the second argument and the text stays unchanged: 1 here, 0 below.
    EXPECT_EQ(App().journal.mid(3),
              QStringList({u"Text.InsertText(#zqv(saut2page)#,1)"_s, u"Visible=False"_s, u"Visible=True"_s}));
    fondation::Fondation().Options.ModeInsertion = 0;
    wordPro.InsererTexte(QStringLiteral("a"));
    // Index 6 follows three entries for the new document and three for the first insertion.
    EXPECT_EQ(App().journal[6], QStringLiteral("Text.InsertText(a,0)"));

    // Breaks the insertion at two depths: first a document without reachable text, then no
    // document at all. Each has its own message, and `bulles[0]` is still the one from the start
    // of the test.
    App().texteDisponible = false;
    wordPro.InsererTexte(QStringLiteral("a"));
    App().documentActif = false;
    wordPro.InsererTexte(QStringLiteral("a"));
    ASSERT_EQ(messages.bulles.size(), 3);
    EXPECT_EQ(messages.bulles[1].ligne2, QStringLiteral("Insertion dans le document courant impossible."));
    EXPECT_EQ(messages.bulles[2].ligne2,
              QStringLiteral("Aucun document n'est actuellement ouvert dans WordPro."));
}

TEST_F(WordPro, LaFermetureDemandeToujours) {
    wordPro.NouveauDocument();
    // Whatever the caller passes, Word Pro asks; an unnamed document goes to the save-as.
    questions.reponses << fondation::Reponse::Oui;
    dialogue.reponses << installation.Racine() + QStringLiteral("Etude.lwp");
    // The caller's `ReponseNon` is overridden by the yes the user gives, so the document is saved.
    wordPro.FermerDocument(pilotes::ReponseNon);
    ASSERT_EQ(questions.posees.size(), 1);
    EXPECT_EQ(questions.posees[0],
              QStringLiteral("Voulez-vous enregistrer les changements apportés au document ?"));
    // `Close` does the saving itself, with name, folder and format as arguments, and `Quit`
    // follows once the document is closed.
    EXPECT_EQ(App().journal.mid(3),
              QStringList({u"AnswerMsgBox(2079)"_s,
                           u"Close(True,Etude.lwp,"_s + Racine() + u",Lotus Word Pro)"_s, u"Quit"_s}));

    wordPro.NouveauDocument();
    questions.reponses << fondation::Reponse::Annuler;
    // Remembers the journal's length, so that a cancel can be shown to add nothing and the next
    // close can be read alone.
    const qsizetype avant = App().journal.size();
    wordPro.FermerDocument(pilotes::ReponseNon);
    EXPECT_EQ(App().journal.size(), avant);
    questions.reponses << fondation::Reponse::Non;
    // The reverse of the first close: the caller says yes, the user says no, and `Close(False)`
    // shows that the user's answer wins.
    wordPro.FermerDocument(pilotes::ReponseOui);
    EXPECT_EQ(App().journal.mid(avant), QStringList({u"Close(False)"_s, u"Quit"_s}));
    // No document left: the "sauvegarde" message.
    wordPro.FermerDocument(pilotes::ReponseDemander);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne2,
              QStringLiteral("Aucun document n'est actuellement ouvert dans WordPro."));
}

TEST_F(WordPro, FormatsDeLEnregistrementSous) {
    // Word Pro is the linked word processor: the dialog offers its format.
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("C:\\Lotus\\wordpro.exe\\");
    wordPro.NouveauDocument();
    dialogue.reponses << installation.Racine() + QStringLiteral("a.rtf");
    wordPro.EnregistrerDocument(false, true);
    ASSERT_EQ(dialogue.appels.size(), 1);
    EXPECT_TRUE(dialogue.appels[0].filtre.endsWith(QStringLiteral("|Document Lotus Word Pro (*.lwp)|*.lwp")));

    // The extension picks the format, and a name without one, such as "rapport", is saved as Word
    // Pro. Only that format asks for a confirmation.
    const struct {
        const char* nom;
        const char* filtre;
        bool question; // the LWP confirmation
    } cas[] = {
        {"a.rtf", "Rich Text Format", false},
        {"a.doc", "MS Word 97", false},
        {"a.lwp", "Lotus Word Pro", true},
        {"rapport", "Lotus Word Pro", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        App().journal.clear();
        questions.posees.clear();
        // Makes the document unnamed again. Without this the next round could save in place and
        // skip the dialog.
        App().nomDocument.clear();
        dialogue.reponses << installation.Racine() + QString::fromLatin1(c.nom);
        // Queued in every round, though only the Word Pro format uses it. The leftover is cleared
        // at the end of the round so that it cannot answer a later question.
        questions.reponses << fondation::Reponse::Oui;
        wordPro.EnregistrerDocument(false, true);
        EXPECT_EQ(App().journal,
                  QStringList({u"AnswerMsgBox(2079)"_s, QStringLiteral("SaveAs(%1,%2,%3)")
                                                            .arg(QString::fromLatin1(c.nom), Racine(),
                                                                 QString::fromLatin1(c.filtre))}));
        EXPECT_EQ(questions.posees.size(), c.question ? 1 : 0);
        questions.reponses.clear();
    }
    // Refusing the LWP format writes nothing.
    App().journal.clear();
    App().nomDocument.clear();
    dialogue.reponses << installation.Racine() + QStringLiteral("b.lwp");
    questions.reponses << fondation::Reponse::Non;
    wordPro.EnregistrerDocument(false, true);
    // The message box answer is set before the confirmation, so it is logged even when the user
    // refuses; what matters is that no `SaveAs` follows.
    EXPECT_EQ(App().journal, QStringList({u"AnswerMsgBox(2079)"_s}));
    EXPECT_EQ(messages.boites.last(), QStringLiteral("Sauvegarde annulée"));
    // A named document is saved in place unless the save-as is asked for.
    App().nomDocument = installation.Racine() + QStringLiteral("b.lwp");
    wordPro.EnregistrerDocument(false, true);
    // The dialog flag alone does not force a save-as once the document has a name.
    EXPECT_EQ(App().journal.last(), QStringLiteral("Save"));
}

TEST_F(WordPro, SelectionParLePressePapiers) {
    // Without an open document the selection is an empty string.
    EXPECT_EQ(wordPro.TexteSelection(), QString());
    wordPro.NouveauDocument();
    // The driver has Word Pro copy the selection and then reads the clipboard, so the text is
    // planted in the fake's clipboard rather than in a document.
    serveur.pressePapiers = QStringLiteral("#zqv(date(8))#");
    EXPECT_EQ(wordPro.TexteSelection(), QStringLiteral("#zqv(date(8))#"));
    EXPECT_EQ(App().journal.last(), QStringLiteral("CopySelection"));
}

TEST(WordProSurCeSysteme, EchecsDeLien) {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    DialogueScripte dialogue;
    pilotes::EnvironnementPilotes environnement{messages, questions, dialogue, fondation::Fondation().Options,
                                                fondation::Fondation().Dossiers};
    {
        // Creating and saving each try to link and each show a box. The insertion below makes no
        // such attempt and gives only a bubble.
        pilotes::ServeurWordProAbsent serveur;
        pilotes::PiloteWordPro wordPro(serveur, environnement);
        wordPro.NouveauDocument();
        wordPro.EnregistrerDocument(false, false);
        ASSERT_EQ(messages.boites.size(), 2);
        for (const QString& b : messages.boites)
            EXPECT_TRUE(b.startsWith(
                QStringLiteral("Erreur de Lotus Word Pro lors d'une tentative de lien avec Quiltar "
                               ":\rDescription technique de l'erreur : ")));
        wordPro.InsererTexte(QStringLiteral("x"));
        ASSERT_EQ(messages.bulles.size(), 1);
        EXPECT_EQ(messages.bulles[0].ligne2, QStringLiteral("Lotus Word Pro n'est pas ouvert."));
    }
    // A server that gives no object.
    FauxServeurWordPro vide;
    // The link itself works but yields nothing, which is reported in a bubble instead of an error
    // box.
    vide.vide = true;
    pilotes::PiloteWordPro wordPro(vide, environnement);
    wordPro.NouveauDocument();
    // `messages` is shared with the block above, so its bubble is still at index 0 and the new one
    // is at 1.
    ASSERT_EQ(messages.bulles.size(), 2);
    EXPECT_EQ(messages.bulles[1].ligne1, QStringLiteral("Problème de liaison entre Quiltar et Word Pro"));
    EXPECT_EQ(messages.bulles[1].ligne2, QStringLiteral("Impossible de lancer Word Pro."));
}
