// The selection of a real LibreOffice document explained, and a listed document converted by a
// headless LibreOffice.

#include "documents/TransfertModeles.h"
#include "foundation/Fondation.h"
#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/ContexteGeneration.h"
#include "support/FauxPilotes.h"
#include "support/SofficeDeTest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Runs the explanation on a real selection: two codes in one sentence must give two balloons, in
// the order of the text, and leave the document unchanged.
TEST(TransfertLibreOffice, ExpliqueLesCodesDeLaSelection) {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    WriterLieDeTest writer(messages);
    ASSERT_TRUE(writer.Erreur().isEmpty()) << writer.Erreur().toStdString();
    SofficeDeTest& soffice = writer.soffice;
    writer.Pilote().InsererTexte(u"Page #zqv(numPage2)# puis #zqv(tabd3p1())#."_s);
    // Must follow the insertion, as ExpliquerSelection works on what is selected in the document
    // at the time of the call.
    soffice.SelectionnerTout();
    // Starting from no balloons makes the count of two below belong to the explanation alone, and
    // not to the insertion or selection.
    ASSERT_TRUE(messages.bulles.isEmpty());

    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, writer.questions, progression);
    EXPECT_TRUE(documents::ExpliquerSelection(WriterLieDeTest::CheminEditeur(), writer.Pilotes(), contexte));
    ASSERT_EQ(messages.bulles.size(), 2) << messages.boites.join(u'\n').toStdString();
    EXPECT_TRUE(messages.bulles[0].ligne2.startsWith(u"#zqv(numPage2)# est le code"_s));
    EXPECT_EQ(
        messages.bulles[1].ligne2,
        u"#zqv(tabd3p1())# est le code d'un tableau permettant de comparer les données de 3 dossiers."_s);
    // The document is left as it was.
    EXPECT_EQ(soffice.TexteDuDocument(), u"Page #zqv(numPage2)# puis #zqv(tabd3p1())#."_s);
}

// Takes a file from the list of a folder, converts it, then lists the folder again, so that
// listing and conversion are checked against each other.
TEST(TransfertLibreOffice, ConvertitUnDocumentListeEnDoc) {
    QTemporaryDir dossier;
    // The final slash is needed because file names are appended to this path directly, as in `cas
    // + lignes[0].fichier`.
    const QString cas = dossier.path() + u'/';
    EcrireFichierTest(cas + u"rapport.rtf"_s, "{\\rtf1\\ansi Bilan de l'exercice\\par}");
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    const QList<documents::LigneTransfert> lignes =
        documents::ListerCote(documents::OngletTransfert::Documents, cas, messages);
    // Fatal on purpose, since `lignes[0]` is read further down.
    ASSERT_EQ(lignes.size(), 1);
    pilotes::LibreOfficePrive libreOffice(fondation::Fondation().Options);
    ASSERT_TRUE(libreOffice.Erreur().isEmpty()) << libreOffice.Erreur().toStdString();
    questions.reponses.enqueue(fondation::Reponse::Oui);
    EXPECT_TRUE(
        documents::ConvertirDocument(cas + lignes[0].fichier, u"doc"_s, messages, questions, libreOffice))
        << (messages.bulles.isEmpty() ? QString() : messages.bulles[0].ligne3).toStdString();
    // Looks at the leading bytes and not at the extension: an RTF file merely renamed to .doc
    // would fail. The next check shows that the source was kept beside the result.
    EXPECT_TRUE(LireFichier(cas + u"rapport.doc"_s).startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_TRUE(LireFichier(cas + u"rapport.rtf"_s).startsWith("{\\rtf1"));
    QStringList types;
    for (const documents::LigneTransfert& l :
         documents::ListerCote(documents::OngletTransfert::Documents, cas, messages))
        types << l.type;
    // Sorting frees the comparison from the order of the listing: "Microsoft Word" comes before
    // "Rich Text Format" whichever file was listed first.
    types.sort();
    EXPECT_EQ(types, (QStringList{u"Microsoft Word"_s, u"Rich Text Format"_s}));
}
