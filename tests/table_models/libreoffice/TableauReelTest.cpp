// A table model made in a new folder as the editor makes it, saved, read back from its library,
// typed into a real LibreOffice through the program's drivers, and generated over the demo case:
// the table and its values are in the document.

#include "foundation/Fondation.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "insertion/ServiceInsertion.h"
#include "shell/Demarrage.h"
#include "support/FauxPilotes.h"
#include "support/LibreOfficeSansTete.h"
#include "support/Programmes.h"
#include "support/RunDeTest.h"
#include "support/SofficeDeTest.h"
#include "table_models/ArbreTableaux.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/EditionTableaux.h"
#include "table_models/LignesTableau.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Label and value code of a row, as the row dialogs leave them.
void DefinirLigne(modeles_tableaux::ModeleTableau& modele, int ligne, const QString& libelle,
                  const QString& valeur) {
    // The row is created if it does not exist yet, and the reference points into the model, so
    // both assignments change the model itself.
    modeles_tableaux::LigneTableau& l = modele.LigneModifiable(ligne);
    l.Libelles[1].Texte = libelle;
    l.Valeur.Texte = valeur;
}

} // namespace

// One long chain in which each stage feeds the next, through state shared by the whole program:
// the folders and options, the list of models, the library and the editing state. ASSERT is used
// where the following steps could not run on a failed result, EXPECT where they still can.
TEST(TableauReel, ModeleCreeRelueInsereEtGenere) {
    InstallationKalvo installation;
    const QString racine = installation.Racine();
    // The demo program must finish with code 0 first, since the case selected for the generation
    // lies under this same root.
    const ExecutionDeTest demo =
        ExecuterProgramme(QStringLiteral(QUILTAR_DEMO), {racine}, EnvironnementHorsEcran(), 120000, racine);
    ASSERT_TRUE(demo.finie && demo.code == 0) << demo.sortie.toStdString();
    // Has to come before the library path is built, because that path is taken from
    // Dossiers.RepQuiltar.
    programme::InitialiserDossiers(installation.DossierProgramme());
    fondation::Fondation().Options = fondation::OptionsEditeurSvg{};

    // The editor's start-up on the demo library, then a model in a folder of its own.
    MessagesEnregistres messages;
    modeles_tableaux::EtatBibliothequeTableaux& bibliotheque = modeles_tableaux::BibliothequeTableaux();
    bibliotheque.CheminFichierTableaux =
        modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar);
    ASSERT_TRUE(modeles_tableaux::LireFichierTableaux(bibliotheque.CheminFichierTableaux, true, messages,
                                                      modeles_tableaux::ModelesTableaux(), bibliotheque)
                    .complet);
    // Kept to prove after the rereading that the library holds exactly one more model than before.
    const int demarrage = modeles_tableaux::NbTableaux();
    ASSERT_GT(demarrage, 0);
    modeles_tableaux::EtatEditionTableaux& edition = modeles_tableaux::EditionTableaux();
    // The number returned is also the model's index in the array, and it is used for the tree key,
    // the insertion and the rereading.
    const int numero = modeles_tableaux::NouveauModeleTableau();
    // The tree is rebuilt after the creation so that the new model has a node before its key is
    // selected.
    modeles_tableaux::ReconstruireArbreTableaux(edition, modeles_tableaux::ModelesTableaux(), messages);
    modeles_tableaux::ModeleTableau* nouveau =
        &modeles_tableaux::ModelesTableaux().ModelesTableaux[static_cast<std::size_t>(numero)];
    ASSERT_EQ(modeles_tableaux::SelectionnerNoeud(edition, modeles_tableaux::CleNoeudTableau(numero),
                                                  modeles_tableaux::ImageNoeudTableau(*nouveau)),
              1);
    // The two name checks below receive no model number, only the editing state, so the selection
    // and this number are what lead them to the new model.
    edition.NumTableauCourant = numero;
    EXPECT_TRUE(modeles_tableaux::ValiderNomDossier(edition, modeles_tableaux::ModelesTableaux(), u"Essais"_s,
                                                    0, messages)
                    .accepte);
    EXPECT_TRUE(modeles_tableaux::ValiderNomTableau(edition, modeles_tableaux::ModelesTableaux(),
                                                    u"Marge de l'essai"_s, messages)
                    .accepte);

    modeles_tableaux::ModeleTableau& modele =
        modeles_tableaux::ModelesTableaux().ModelesTableaux[static_cast<std::size_t>(numero)];
    // A new model starts with one row. Setting the count to 0 makes AjouterLigneTableau return 1,
    // and each insertion after row n must then return n + 1, up to 4.
    modele.NbLignes = 0;
    ASSERT_EQ(modeles_tableaux::AjouterLigneTableau(modele, messages), 1);
    ASSERT_EQ(
        modeles_tableaux::InsererLigneTableau(modele, 1, modeles_tableaux::PositionLigne::Apres, messages),
        2);
    ASSERT_EQ(
        modeles_tableaux::InsererLigneTableau(modele, 2, modeles_tableaux::PositionLigne::Apres, messages),
        3);
    ASSERT_EQ(
        modeles_tableaux::InsererLigneTableau(modele, 3, modeles_tableaux::PositionLigne::Apres, messages),
        4);
    DefinirLigne(modele, 1, u"Exercice"_s, u"entete:1:"_s);
    DefinirLigne(modele, 2, u"Produit brut"_s, u"serie:RES.DON+RES-1:0:0"_s);
    DefinirLigne(modele, 3, u"Charges opérationnelles"_s, u"serie:RES.DON+RES-2:0:0"_s);
    // LG2 and LG3 refer to the rows numbered 2 and 3 above, so the expected margin is 412 000 -
    // 158 900 = 253 100.
    DefinirLigne(modele, 4, u"Marge de l'essai"_s, u"totalS:LG2-LG3:0:0"_s);
    ASSERT_TRUE(
        modeles_tableaux::SauvegarderTableaux(messages, modeles_tableaux::ModelesTableaux(), bibliotheque));
    // The same recorder has served since the library was first read, so this one check covers the
    // messages of all the steps so far. The text of the boxes is printed on failure.
    ASSERT_EQ(messages.Nombre(), 0) << messages.boites.join(u'\n').toStdString();

    // Closed and opened again: the model is read back from the library.
    modeles_tableaux::ModelesTableaux() = modeles_tableaux::EtatModelesTableaux{};
    // The models in memory have just been emptied, so what is found from here on can only come
    // from the file.
    ASSERT_TRUE(modeles_tableaux::LireFichierTableaux(bibliotheque.CheminFichierTableaux, true, messages,
                                                      modeles_tableaux::ModelesTableaux(), bibliotheque)
                    .complet);
    ASSERT_EQ(modeles_tableaux::NbTableaux(), demarrage + 1);
    // The model is looked up under its earlier number, so saving and reading must also keep its
    // place in the list.
    modeles_tableaux::ModeleTableau& relu =
        modeles_tableaux::ModelesTableaux().ModelesTableaux[static_cast<std::size_t>(numero)];
    EXPECT_EQ(relu.Nom, u"Marge de l'essai"_s);
    EXPECT_EQ(relu.Dossier, u"Essais"_s);
    ASSERT_EQ(relu.NbLignes, 4);
    EXPECT_EQ(relu.Ligne(4).Valeur.Texte, u"totalS:LG2-LG3:0:0"_s);

    // Typed at the cursor of a real Writer document, which is saved as the document model.
    WriterLieDeTest writer(messages);
    ASSERT_TRUE(writer.Erreur().isEmpty()) << writer.Erreur().toStdString();
    SofficeDeTest& soffice = writer.soffice;
    pilotes::PiloteTraitementTexte& pilote = writer.Pilote();
    // Text typed first shows that the code is inserted at the cursor, after what is already there.
    pilote.InsererTexte(u"Marges : "_s);
    insertion::EtatInsertion etat;
    insertion::LiaisonInsertion liaison{writer.Pilotes(), messages};
    // Inserts the model read back from the library, not the one built by hand above.
    insertion::InsererCodeTableau(etat, liaison, relu, numero);
    ASSERT_EQ(messages.Nombre(), 0) << messages.boites.join(u'\n').toStdString();
    const QString tape = soffice.TexteDuDocument();
    // At this stage the document holds the code as plain text; the table itself appears only with
    // the generation.
    EXPECT_TRUE(tape.startsWith(u"Marges : #zqv(taba"_s)) << tape.toStdString();
    const QString modeleDocument = racine + u"Tableau.rtf"_s;
    // The generation below reads this file from disk, so there is no point in going on if it was
    // not written.
    ASSERT_TRUE(pilote.EcrireDocumentSous(modeleDocument, pilotes::FormatDocument::Rtf, true, false));
    pilote.FermerDocument(pilotes::ReponseNon);

    // Generated over the demo case: the values of the first two years and their margin.
    installation.Selectionner(racine + u"Dossier/DEMO.ZQV/"_s);
    RunDeTest run;
    const QString resultat = racine + u"Resultat.rtf"_s;
    ASSERT_EQ(run.Generer(modeleDocument, resultat), majdoc::ResultatGeneration::Ecrit);
    // The run has a message recorder of its own, separate from the one used so far.
    EXPECT_EQ(run.messages.Nombre(), 0) << run.messages.boites.join(u'\n').toStdString();
    const QByteArray rtf = LireFichier(resultat);
    // Lower-casing first finds a leftover code in any mix of case. The next check looks for
    // \trowd, the RTF control word that opens a table row, so the code must have become a real
    // table and not just text.
    EXPECT_FALSE(rtf.toLower().contains("zqv(")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\trowd")) << rtf.toStdString();
    QString erreur;
    LibreOfficeSansTete lecteur;
    // The values are looked for in the PDF text, as laid out on the page, because RTF control
    // words may split a text in the file.
    const QString pdf = lecteur.Convertir(resultat, u"pdf"_s, racine, &erreur);
    ASSERT_FALSE(pdf.isEmpty()) << erreur.toStdString();
    // Thousands may be separated by a no-break space (U+00A0) or a narrow one (U+202F). Both
    // become plain spaces so that "412 000" matches either way.
    const QString texte = TexteDuPdf(pdf, &erreur).replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ');
    for (const QString& attendu : {u"Produit brut"_s, u"412 000"_s, u"158 900"_s, u"253 100"_s})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
}
