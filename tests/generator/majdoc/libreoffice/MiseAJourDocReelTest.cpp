// The update of a Word document: its RTF copy, the update on the copy and the Word document saved
// back are all made by a real LibreOffice.

#include "foundation/Fondation.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "foundation/pilotes/PontUno.h"
#include "generator/GenerationDocument.h"
#include "generator/majdoc/MiseAJour.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/LibreOfficeSansTete.h"
#include "support/SofficeDeTest.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Runs the same in-place update of a Word document twice, first answered Non, then Oui. The first
// run must give up with both files untouched and no LibreOffice started through the bridge, so the
// second begins from the same state. That one must write the document, remove its RTF copy and
// leave a file that another LibreOffice can read. Two real LibreOffices serve the update: the
// private converter turns files from one format into another, and the one behind the bridge is
// driven by the OpenOffice pilot.
TEST(MiseAJourDocReelle, CopieRtfParLibreOfficeSelonLaReponse) {
    InstallationKalvo installation;
    SofficeDeTest soffice;
    ASSERT_TRUE(soffice.Erreur().isEmpty()) << soffice.Erreur().toStdString();
    pilotes::LibreOfficePrive convertisseur(fondation::Fondation().Options);
    ASSERT_TRUE(convertisseur.Erreur().isEmpty()) << convertisseur.Erreur().toStdString();
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    DialogueScripte dialogue;
    pilotes::EnvironnementPilotes environnement{messages, questions, dialogue, fondation::Fondation().Options,
                                                fondation::Fondation().Dossiers};
    // The pilots' set takes all three word processors; these two are fakes, so only the OpenOffice
    // pilot has a real program behind it.
    FauxServeurWord serveurWord;
    FauxServeurWordPro serveurWordPro;
    pilotes::PontUno pont(soffice.Configuration());
    pilotes::PiloteMSWord word(serveurWord, environnement);
    pilotes::PiloteWordPro wordPro(serveurWordPro, environnement);
    pilotes::PiloteOpenOffice openOffice(pont, environnement);
    pilotes::PilotesTraitementTexte pilotes(word, wordPro, openOffice, environnement);
    AffichageEnregistre barre;
    int fermeturesMenu = 0;
    majdoc::LiaisonTraitementTexte liaison(pilotes, convertisseur, true);
    liaison.barreProgress = &barre;
    liaison.fermerMenuMiseAJour = [&] { ++fermeturesMenu; };
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");

    // A Word document written by LibreOffice from a result with two update blocks.
    const QString rtfSource = installation.Racine() + QStringLiteral("source.rtf");
    // Each block is a hidden opening mark, the value shown, then a hidden closing mark that holds
    // the code to evaluate: 12,5 goes with #zqv(A)# and 7 with #zqv(B)#.
    installation.EcrireFichier(rtfSource,
                               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Valeur : {\\v "
                               "#debdata#}12,5{\\v #findata=#zqv(A)#}\\par Autre {\\v #debdata#}7{\\v "
                               "#findata=#zqv(B)#}\\par}");
    const QString document = installation.Racine() + QStringLiteral("Etude.doc");
    QString erreur;
    ASSERT_TRUE(convertisseur.Convertir(rtfSource, document, pilotes::FormatDocument::Doc, &erreur))
        << erreur.toStdString();
    // Removed now, since the folder's listing at the end accepts Etude.doc alone.
    QFile::remove(rtfSource);
    const QByteArray original = LireFichier(document);
    // The user's own file holds the very name the RTF copy takes: Non must keep its bytes, Oui
    // gives it up.
    installation.EcrireFichier(installation.Racine() + QStringLiteral("Etude.rtf"),
                               "{\\rtf1 de l'utilisateur}");

    majdoc::ParametresGeneration parametres;
    parametres.cheminModele = parametres.cheminResultat = document;
    parametres.modeMaj = true;
    int interpretes = 0;
    // The cutting into pieces is the generator's own, but the evaluation is replaced: whatever the
    // code, the text becomes "1" and the call is counted, so neither A nor B needs a value.
    const majdoc::OperationsGenerateur operations{generateur::DecouperEnMorceaux, [&](QByteArray& t) {
                                                      ++interpretes;
                                                      t = "1";
                                                  }};

    questions.reponses << fondation::Reponse::Non;
    EXPECT_EQ(majdoc::MettreAJourDocument(parametres, messages, questions, &liaison, operations),
              majdoc::ResultatGeneration::Abandonne);
    EXPECT_EQ(LireFichier(document), original);
    EXPECT_EQ(LireFichier(installation.Racine() + QStringLiteral("Etude.rtf")),
              QByteArray("{\\rtf1 de l'utilisateur}"));
    EXPECT_EQ(pont.ProcessusDemarre(), 0);

    questions.reponses << fondation::Reponse::Oui;
    const majdoc::ResultatGeneration resultat =
        majdoc::MettreAJourDocument(parametres, messages, questions, &liaison, operations);
    // Handed over before the assertion below, which leaves the test when it fails: the process
    // started would otherwise not be passed on.
    soffice.Suivre(pont.ProcessusDemarre());
    ASSERT_EQ(resultat, majdoc::ResultatGeneration::Ecrit) << messages.boites.join(u'\n').toStdString();
    EXPECT_EQ(messages.boites.last(),
              QStringLiteral("Quiltar a terminé la conversion au RTF de votre document MS "
                             "Word.\rLa mise à jour du document MS Word va pouvoir se faire "
                             "à partir de la copie RTF."));
    // The RTF copy was read: LibreOffice writes hidden text with formatting of its own, so the
    // blocks of a document once saved as DOC are no longer read as blocks (the RTF advice says
    // so); the run still counts and shows them.
    ASSERT_GE(barre.evenements.size(), 2);
    EXPECT_EQ(barre.evenements[0], QStringLiteral("Afficher:") + majdoc::InfosChemin(document));
    // The number expected comes from the counted calls, not from the two blocks written: with no
    // block recognised, the text must say 0.
    EXPECT_TRUE(barre.evenements.contains(
        QStringLiteral("Terminer:        %1 champs mis à jour !").arg(interpretes)));
    // One closing over both runs together, as the counter is not reset between them.
    EXPECT_EQ(fermeturesMenu, 1);
    // The Word document is a Word document again, written by LibreOffice, and the copy is gone.
    const QByteArray apres = LireFichier(document);
    // An RTF text merely saved under the ".doc" name would begin with "{\rtf" and fail here.
    EXPECT_TRUE(apres.startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_FALSE(QFile::exists(installation.Racine() + QStringLiteral("Etude.rtf")));
    EXPECT_EQ(QDir(installation.Racine()).entryList(QDir::Files), QStringList({u"Etude.doc"_s}));
    LibreOfficeSansTete lecteur;
    // Done after the listing of the folder. Only the label is looked for, because the value beside
    // it depends on whether the blocks were recognised.
    const QString txt = lecteur.Convertir(document, QStringLiteral("txt:Text (encoded):UTF8"),
                                          installation.Racine() + QStringLiteral("lu"), &erreur);
    ASSERT_FALSE(txt.isEmpty()) << erreur.toStdString();
    EXPECT_TRUE(QString::fromUtf8(LireFichier(txt)).contains(QStringLiteral("Valeur :")));
    // The message after << is evaluated only when the check fails, so bulles[0] is not read from
    // an empty list.
    EXPECT_TRUE(messages.bulles.isEmpty()) << messages.bulles[0].ligne2.toStdString();
}
