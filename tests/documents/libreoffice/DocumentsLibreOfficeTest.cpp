// The created-document window and the document menu with LibreOffice linked: a real headless one
// of the test's own, reached over its pipe.

#include "documents/ui/FrmDocument.h"
#include "documents/ui/FrmOuvrExport.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "foundation/pilotes/PontUno.h"
#include "foundation/ui/Accessibilite.h"
#include "shell/Demarrage.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/CommandesBarreEssai.h"
#include "support/FauxPilotes.h"
#include "support/LibreOfficeSansTete.h"
#include "support/SofficeDeTest.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Safe to call before each test: once an instance exists it returns at once. QApplication keeps
// references to argc and argv for its whole life, so they are static, and the object is never
// deleted here, so all the tests share it.
void AssurerApplication() {
    static int argc = 1;
    static char nom[] = "tests_documents_libreoffice";
    static char* argv[] = {nom, nullptr};
    if (QApplication::instance()) return;
    // Has to come before the constructor, which reads this variable to choose its platform plugin.
    // Set later, it would have no effect and a machine without a display could not run the test.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

// Fixture that joins the two windows to a real LibreOffice. SetUp builds the chain bridge,
// OpenOffice driver, set of drivers, then registers factories that pass this set to each window.
// Word and WordPro are fake servers, while a second LibreOffice, `lecteur`, reads saved files back
// independently of the one being driven. TearDown undoes the chain from the windows inwards.
class DocumentsLibreOffice : public ::testing::Test {
protected:
    void SetUp() override {
        AssurerApplication();
        // GTEST_FAIL returns from SetUp here, so the drivers stay null and the test body is
        // skipped. TearDown still runs, which is why it tests `pont` before using it.
        if (!soffice.Erreur().isEmpty()) GTEST_FAIL() << soffice.Erreur().toStdString();
        programme::InitialiserDossiers(installation.DossierProgramme());
        installation.AjouterHabillage();
        fondation::LireOptions(messages);
        fondation::MemoriserAffichagePopup(0);
        fondation::Fondation().Options.CheminEditeur =
            pilotes::ProgrammeSoffice({}, fondation::Fondation().Options.CheminEditeur);
        // Folder and name at index 0 together locate the current case: root + "Dossiers/" + "Ferme
        // Martin.ZQV". The test writes its document under that same path, so the two must change
        // together.
        fondation::Fondation().RepDossier[0] = installation.Racine() + u"Dossiers/"_s;
        fondation::Fondation().NomDossier[0] = u"Ferme Martin.ZQV"_s;
        habillage::OublierCommandeBarre();
        // Built in this order because each object takes the one before it by reference. The bridge
        // uses the configuration of `soffice`, so that both deal with the same LibreOffice.
        pont = std::make_unique<pilotes::PontUno>(soffice.Configuration());
        openOffice = std::make_unique<pilotes::PiloteOpenOffice>(*pont, environnement);
        pilotes =
            std::make_unique<pilotes::PilotesTraitementTexte>(word, wordPro, *openOffice, environnement);
        // The factories below copy this structure, but the copy still holds a raw pointer to
        // `pilotes` and a lambda on `this`. Neither the factories nor their windows may outlive
        // the fixture.
        documents_ui::LiensDocuments liens;
        liens.pilotes = pilotes.get();
        liens.choixEditeur = [this](const QString& tag) { choix << tag; };
        fondation::Messages& m = messages;
        habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmOuvrExport>(
            [&m, liens] { return new documents_ui::FrmOuvrExport(m, liens); });
        habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmDocument>(
            [&m, liens] { return new documents_ui::FrmDocument(m, liens); });
    }
    void TearDown() override {
        habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmOuvrExport>();
        habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmDocument>();
        // No event loop runs between tests, so deletions that Qt has deferred would stay pending.
        // They are forced here, while the drivers and messages the windows refer to still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Empty factories replace those of SetUp, whose captures refer to this fixture and would
        // dangle once it is destroyed.
        habillage_ui::RegistreFenetres::Declarer(u"FrmOuvrExport"_s, {});
        habillage_ui::RegistreFenetres::Declarer(u"FrmDocument"_s, {});
        // Before the bridge goes: the LibreOffice it started must not outlive the test.
        if (pont) soffice.Suivre(pont->ProcessusDemarre());
    }

    // What LibreOffice reads in a file, paragraphs joined by "\n".
    QString Texte(const QString& fichier) {
        QString erreur;
        const QString txt = lecteur.Convertir(fichier, u"txt:Text (encoded):UTF8"_s,
                                              installation.Racine() + u"lu"_s, &erreur);
        EXPECT_FALSE(txt.isEmpty()) << erreur.toStdString();
        QString texte = QString::fromUtf8(LireFichier(txt));
        // The byte order mark goes first, since trimmed() does not count it as a space. For
        // example, a mark followed by "Revu : Bilan\r\n" becomes "Revu : Bilan".
        texte.remove(QChar(0xFEFF));
        return texte.trimmed().replace(u"\r\n"_s, u"\n"_s);
    }

    // An item of the document menu, clicked on its caption as the user does (its picture comes
    // first under that name).
    void Menu(const QString& element) {
        auto* menu = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmDocument>();
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(menu);
        // Clears any earlier request, so that the check after the click can only see what this
        // click asked for.
        habillage::OublierCommandeBarre();
        fondation_ui::CliquerControle(Controle<QLabel>(menu, element, 1));
        EXPECT_EQ(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"FrmDocument"));
        habillage_ui::RegistreFenetres::Decharger(menu);
    }

    // Declaration order matters: `environnement` is built from the members above it, and the
    // drivers from `environnement`. Destruction runs the other way, so the drivers go before the
    // bridge, and the bridge before `soffice`.
    InstallationKalvo installation;
    SofficeDeTest soffice;
    LibreOfficeSansTete lecteur;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    DialogueScripte dialogue;
    pilotes::EnvironnementPilotes environnement{messages, questions, dialogue, fondation::Fondation().Options,
                                                fondation::Fondation().Dossiers};
    FauxServeurWord serveurWord;
    FauxServeurWordPro serveurWordPro;
    pilotes::PiloteMSWord word{serveurWord, environnement};
    pilotes::PiloteWordPro wordPro{serveurWordPro, environnement};
    std::unique_ptr<pilotes::PontUno> pont;
    std::unique_ptr<pilotes::PiloteOpenOffice> openOffice;
    std::unique_ptr<pilotes::PilotesTraitementTexte> pilotes;
    QStringList choix;
};

} // namespace

TEST_F(DocumentsLibreOffice, OuvertDepuisLaFenetreDuDocumentCreePuisSauveEtFermeParLeMenu) {
    const QString document = installation.Racine() + u"Dossiers/Ferme Martin.ZQV/Bilan 2009.rtf"_s;
    installation.EcrireFichier(document,
                               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Bilan de l'exploitation\\par}");

    // "Ouvrir" on the result document.
    auto* fenetre = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmOuvrExport>(
        {documents_ui::NomDocumentLigneCommande(u"Bilan#zqv#2009"_s)});
    ASSERT_TRUE(fenetre);
    EXPECT_EQ(Controles<QLabel>(fenetre, u"Sun OpenOffice"_s).size(), 1);
    // Its whole path, which the label may cut in its middle, as a long temporary folder makes it.
    const QList<QLabel*> libelles = fenetre->findChildren<QLabel*>();
    ASSERT_EQ(std::count_if(libelles.begin(), libelles.end(),
                            [&document](const QLabel* libelle) { return libelle->toolTip() == document; }),
              1);
    emit Controle<habillage_ui::comSkin>(fenetre, u"Valider"_s)->Click();
    soffice.Suivre(pont->ProcessusDemarre());
    EXPECT_FALSE(habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmOuvrExport>());
    ASSERT_EQ(soffice.NombreDeFenetres(), 1) << messages.boites.join(u'\n').toStdString();
    EXPECT_EQ(soffice.TexteDuDocument(), u"Bilan de l'exploitation"_s);

    // What the user types, then "SAUVER": written in place, in its format, without a question.
    fondation::Fondation().Options.ModeInsertion = 0;
    openOffice->InsererTexte(u"Revu : "_s);
    Menu(u"SAUVER"_s);
    // Two separate checks: the first characters prove the file is still RTF, then the second
    // LibreOffice proves that the new text reached the disk.
    EXPECT_TRUE(LireFichier(document).startsWith("{\\rtf1"));
    EXPECT_EQ(Texte(document), u"Revu : Bilan de l'exploitation"_s);

    // "FERMER" asks about changes made since: "Non" keeps the file as it was saved.
    openOffice->InsererTexte(u"Brouillon "_s);
    // Queued before the click, because the answer is needed while the menu is handling it.
    questions.reponses << fondation::Reponse::Non;
    Menu(u"FERMER"_s);
    // The count covers the whole test, so one question here also proves that "SAUVER" asked none.
    EXPECT_EQ(questions.posees.size(), 1);
    EXPECT_EQ(soffice.NombreDeFenetres(), 0);
    EXPECT_EQ(Texte(document), u"Revu : Bilan de l'exploitation"_s);

    EXPECT_TRUE(choix.isEmpty());
    EXPECT_TRUE(messages.bulles.isEmpty()) << messages.bulles.value(0).ligne2.toStdString();
    EXPECT_TRUE(messages.boites.isEmpty()) << messages.boites.join(u'\n').toStdString();
}
