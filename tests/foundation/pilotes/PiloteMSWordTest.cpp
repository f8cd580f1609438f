/*
 * Runs the Word pilot against a fake Word server and checks it from three sides: the automation
 * calls the fake writes to its journal, the dialogs and questions raised, and the messages shown.
 * Where exact calls matter, a test notes the journal's length, acts, then compares what was added
 * since. The user's answers are queued before the call that needs them, and an empty queue stands
 * for a cancelled dialog. The last test replaces the fake with the server for a system without
 * Word, where the link itself fails.
 */
#include "foundation/Fondation.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Word : public ::testing::Test, protected BancPilotes {
protected:
    // Declared before the pilot built on it, so it is constructed first and destroyed last. Tests
    // change its state after that and expect the pilot to notice, so both must work on the same
    // object.
    FauxServeurWord serveur;
    pilotes::PiloteMSWord word{serveur, environnement};

    FauxApplicationWord& App() { return *serveur.application; }
    // A document that has a file.
    void OuvrirDocumentEnregistre(const QString& nom) {
        EcrireFichierTest(Chemin(nom), "texte");
        ASSERT_TRUE(word.OuvrirDocument(Chemin(nom)));
    }
};

} // namespace

TEST_F(Word, UnDocumentJamaisEnregistrePasseParLEnregistrementSous) {
    word.NouveauDocument();
    EXPECT_EQ(serveur.creations, 1);
    EXPECT_TRUE(App().journal.contains(QStringLiteral("Caption=Editeur Quiltar")));
    dialogue.reponses << Chemin(QStringLiteral("Note.rtf"));
    // With the first flag false the pilot chooses by itself: no file yet, so the save-as dialog; a
    // file, so a save in place. The flag set to true asks for the dialog in both cases.
    word.EnregistrerDocument(false, false);
    ASSERT_EQ(dialogue.appels.size(), 1);
    EXPECT_EQ(dialogue.appels[0].mode, pilotes::DialogueDocument::ModeEnregistrer);
    EXPECT_EQ(dialogue.appels[0].dossier, fondation::Fondation().Dossiers.RepModlDocs);
    EXPECT_FALSE(dialogue.appels[0].filtre.contains(QStringLiteral("lwp")));
    // The format number follows from the extension chosen: ".rtf" gives 6, Word's RTF format.
    EXPECT_EQ(App().journal.last(), QStringLiteral("ActiveDocument.SaveAs(%1,6)").arg(Chemin(u"Note.rtf"_s)));
    EXPECT_TRUE(LireFichier(Chemin(u"Note.rtf"_s)).startsWith("{\\rtf1"));
    // Now that it has a file, it is saved in place; asking for the save-as still shows the dialog.
    word.EnregistrerDocument(false, false);
    EXPECT_EQ(App().journal.last(), QStringLiteral("ActiveDocument.Save"));
    word.EnregistrerDocument(true, false);
    // No second answer was queued, so this dialog is cancelled, which must not count as an error:
    // no message is shown.
    EXPECT_EQ(dialogue.appels.size(), 2);
    EXPECT_TRUE(messages.bulles.isEmpty());
}

// ReponseNon closes without a question, while ReponseDemander leaves the choice to the user. A Yes
// on a document that has a file lets Word save it through Close(True); without a file it goes
// through the save-as first, then Close(False), since the work is already written. If that save-as
// is cancelled the document stays open, so nothing is lost. Quit follows wherever the only
// document was closed.
TEST_F(Word, FermetureSelonLaReponse) {
    const struct {
        const char* nom;
        bool enregistre;                    // the document has a file
        std::int16_t reponse;               // passed to the close
        QList<fondation::Reponse> reponses; // the user's answers
        QString fichierChoisi;              // answer of the save-as dialog
        QStringList appelsAttendus;         // journal after the close
        bool resteOuvert;
    } cas[] = {
        {"NonSansQuestion",
         true,
         pilotes::ReponseNon,
         {},
         {},
         {u"ActiveDocument.Close(False)"_s, u"Quit"_s},
         false},
        {"AnnulerLaisseOuvert", true, pilotes::ReponseDemander, {fondation::Reponse::Annuler}, {}, {}, true},
        {"OuiDocumentEnregistre",
         true,
         pilotes::ReponseDemander,
         {fondation::Reponse::Oui},
         {},
         {u"ActiveDocument.Close(True)"_s, u"Quit"_s},
         false},
        {"OuiJamaisEnregistre",
         false,
         pilotes::ReponseDemander,
         {fondation::Reponse::Oui},
         u"Lettre.rtf"_s,
         {u"ActiveDocument.SaveAs(%1,6)"_s, u"ActiveDocument.Close(False)"_s, u"Quit"_s},
         false},
        {"OuiEnregistrementAnnule", false, pilotes::ReponseDemander, {fondation::Reponse::Oui}, {}, {}, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Fresh for each case: two of them leave their document open, and a leftover document or
        // answer would falsify the next case. The messages are still the fixture's.
        FauxServeurWord serveurCas;
        QuestionsScriptees questionsCas;
        DialogueScripte dialogueCas;
        pilotes::EnvironnementPilotes env{messages, questionsCas, dialogueCas, fondation::Fondation().Options,
                                          fondation::Fondation().Dossiers};
        pilotes::PiloteMSWord pilote(serveurCas, env);
        if (c.enregistre) {
            EcrireFichierTest(Chemin(u"Lu.rtf"_s), "texte");
            pilote.OuvrirDocument(Chemin(u"Lu.rtf"_s));
        } else {
            pilote.NouveauDocument();
        }
        for (fondation::Reponse r : c.reponses)
            questionsCas.reponses << r;
        if (!c.fichierChoisi.isEmpty()) dialogueCas.reponses << Chemin(c.fichierChoisi);
        // Taken after the document is opened, so that the calls made by the opening are not
        // compared.
        const qsizetype avant = serveurCas.application->journal.size();
        pilote.FermerDocument(c.reponse);
        QStringList attendus;
        // Only the SaveAs entry has a %1 to fill with the chosen path; QString::arg on a text
        // without a marker would print a warning.
        for (const QString& a : c.appelsAttendus)
            attendus << (a.contains(u'%') ? a.arg(Chemin(c.fichierChoisi)) : a);
        EXPECT_EQ(serveurCas.application->journal.mid(avant), attendus);
        EXPECT_EQ(serveurCas.application->documents.size(), c.resteOuvert ? 1u : 0u);
        if (c.reponse == pilotes::ReponseDemander) {
            ASSERT_EQ(questionsCas.posees.size(), 1);
            EXPECT_TRUE(questionsCas.posees[0].startsWith(
                QStringLiteral("Voulez-vous enregistrer les changements apportés à :\r")));
        } else {
            EXPECT_TRUE(questionsCas.posees.isEmpty());
        }
    }
}

TEST_F(Word, InsertionSelonLeModeEtPoliceRetablie) {
    word.NouveauDocument();
    FauxSelectionWord& selection = App().selectionWord;
    // Bold starts off because the insertion below asks for it: had the pilot not restored it, the
    // check after the insertion would see it on.
    selection.gras = false;
    selection.couleur = 3;

    // Changed after the pilot was built: the mode is read when the text is inserted. Mode 1 starts
    // a new paragraph before the text, mode 0 types at the cursor.
    fondation::Fondation().Options.ModeInsertion = 1;
    pilotes::MiseEnForme forme;
    forme.gras = true;
    forme.police = QStringLiteral("Arial");
    forme.taille = 10;
    qsizetype debut = App().journal.size();
    word.InsererTexte(QStringLiteral("#zqv(saut2page)#"), forme);
    QStringList appels = App().journal.mid(debut);
    ASSERT_FALSE(appels.isEmpty());
    EXPECT_EQ(appels.first(), QStringLiteral("TypeParagraph"));
    // The journal notes the font in force at the moment of typing, here the one requested; the
    // text itself goes to Word unaltered, "#" included.
    EXPECT_TRUE(appels.contains(QStringLiteral("TypeText(#zqv(saut2page)#)[Arial 10]")));
    EXPECT_EQ(appels.last(), QStringLiteral("Activate"));
    // What follows at the cursor keeps the user's formatting.
    EXPECT_FALSE(selection.gras);
    EXPECT_EQ(selection.couleur, 3);
    EXPECT_EQ(selection.police, QStringLiteral("Times New Roman"));
    EXPECT_EQ(selection.taille, 12);
    // The "\r" comes from TypeParagraph, ahead of the inserted text.
    EXPECT_EQ(App().Actif()->texte, QStringLiteral("\r#zqv(saut2page)#"));

    fondation::Fondation().Options.ModeInsertion = 0;
    debut = App().journal.size();
    word.InsererTexte(QStringLiteral("x"));
    appels = App().journal.mid(debut);
    EXPECT_FALSE(appels.contains(QStringLiteral("TypeParagraph")));
    // Without a requested format the text takes the selection's own font, which also shows that
    // Arial 10 did not linger.
    EXPECT_TRUE(appels.contains(QStringLiteral("TypeText(x)[Times New Roman 12]")));
    EXPECT_TRUE(messages.bulles.isEmpty());
}

TEST_F(Word, SansDocumentOuvert) {
    word.NouveauDocument();
    // Emptied on Word's side without telling the pilot, which still has its link and must find out
    // for itself that no document is left.
    App().documents.clear();
    word.EnregistrerDocument(false, false);
    word.InsererTexte(QStringLiteral("x"));
    word.FermerDocument(pilotes::ReponseNon);
    ASSERT_EQ(messages.bulles.size(), 3);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Erreur : sauvegarde impossible."));
    EXPECT_EQ(messages.bulles[1].ligne1, QStringLiteral("Erreur : insertion impossible."));
    // Closing reports the same first line as saving; only the insertion has its own.
    EXPECT_EQ(messages.bulles[2].ligne1, QStringLiteral("Erreur : sauvegarde impossible."));
    for (const auto& b : messages.bulles) {
        EXPECT_EQ(b.ligne2, QStringLiteral("Aucun document n'est actuellement ouvert dans MSWord."));
        EXPECT_TRUE(b.ligne3.isEmpty());
        EXPECT_TRUE(b.style == fondation::Messages::Style::Erreur);
    }
    // Word's own "no document" error gives the same message; any other stays silent.
    word.NouveauDocument();
    App().panne = pilotes::ErreurAutomation(pilotes::ErreurSansDocumentWord, QStringLiteral("aucun"));
    word.InsererTexte(QStringLiteral("x"));
    EXPECT_EQ(messages.bulles.size(), 4);
    App().panne = pilotes::ErreurAutomation(5, QStringLiteral("autre"));
    word.InsererTexte(QStringLiteral("x"));
    // Still 4: the error numbered 5 added nothing.
    EXPECT_EQ(messages.Nombre(), 4);
}

TEST_F(Word, LienAvecWord) {
    // The first link asks for a new Word; later ones take the running one while its window exists.
    EXPECT_EQ(word.TexteSelection(), QString());
    word.NouveauDocument();
    App().selectionWord.selection = QStringLiteral("choisi");
    word.NouveauDocument();
    EXPECT_EQ(serveur.creations, 1);
    EXPECT_EQ(serveur.obtentions, 1);
    // The window is gone, so the link held is stale: the next document must create a second Word,
    // not obtain the old one.
    serveur.fenetre = false;
    word.NouveauDocument();
    EXPECT_EQ(serveur.creations, 2);
    EXPECT_EQ(word.TexteSelection(), QStringLiteral("choisi"));
    // A file that is not there.
    EXPECT_FALSE(word.OuvrirDocument(Chemin(u"absent.doc"_s)));
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_EQ(messages.boites[0], QStringLiteral("Le document à ouvrir est introuvable !"));
}

TEST(WordSurCeSysteme, ChaqueOperationDitQueWordEstAbsent) {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    DialogueScripte dialogue;
    pilotes::EnvironnementPilotes environnement{messages, questions, dialogue, fondation::Fondation().Options,
                                                fondation::Fondation().Dossiers};
    pilotes::ServeurWordAbsent serveur;
    pilotes::PiloteMSWord word(serveur, environnement);
    word.NouveauDocument();
    EXPECT_FALSE(word.OuvrirDocument(installation.Racine() + QStringLiteral("a.doc")));
    word.EnregistrerDocument(false, false);
    word.FermerDocument(pilotes::ReponseDemander);
    word.InsererTexte(QStringLiteral("x"));
    EXPECT_EQ(word.TexteSelection(), QString());
    // Six calls but five boxes: TexteSelection answers with an empty string and shows nothing.
    ASSERT_EQ(messages.boites.size(), 5);
    for (const QString& b : messages.boites)
        EXPECT_TRUE(
            b.startsWith(QStringLiteral("Erreur de Microsoft Word lors d'une tentative de lien avec Quiltar "
                                        ":\rDescription technique de l'erreur : ")))
            << b.toStdString();
    EXPECT_TRUE(messages.bulles.isEmpty());
    // The close was told to ask the user, but the link fails before any question can be put.
    EXPECT_TRUE(questions.posees.isEmpty());
}
