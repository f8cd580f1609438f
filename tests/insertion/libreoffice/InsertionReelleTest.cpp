// Codes typed at the cursor of a real LibreOffice through the program's drivers, the document
// saved as RTF and read back, then used as a model by the built program over the demo case.

#include "foundation/Fondation.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "insertion/CodesValeurs.h"
#include "insertion/ServiceInsertion.h"
#include "support/FauxPilotes.h"
#include "support/LibreOfficeSansTete.h"
#include "support/Programmes.h"
#include "support/RunDeTest.h"
#include "support/SofficeDeTest.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

ExecutionDeTest Executer(const QString& programme, const QStringList& arguments, const QString& dossier) {
    return ExecuterProgramme(programme, arguments, EnvironnementHorsEcran(), 120000, dossier);
}

} // namespace

TEST(InsertionReelle, CodesTapesAuCurseurRelusPuisRemplisParLeGenerateur) {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    WriterLieDeTest writer(messages);
    ASSERT_TRUE(writer.Erreur().isEmpty()) << writer.Erreur().toStdString();
    SofficeDeTest& soffice = writer.soffice;
    pilotes::PiloteTraitementTexte& pilote = writer.Pilote();
    ASSERT_TRUE(messages.boites.isEmpty()) << messages.boites.join(u'\n').toStdString();

    insertion::EtatInsertion etat;
    insertion::LiaisonInsertion liaison{writer.Pilotes(), messages};
    // A value of the first study year, with no decimals.
    insertion::ChoixValeur valeur;
    valeur.optionValeur = true;
    valeur.indexValeur = 5;
    valeur.decimales = 0;
    pilote.InsererTexte(u"Produit brut : "_s);
    insertion::DefinirCode(etat, insertion::CodeDonneeKalvo(u"RES.DON+RES-1:0"_s, valeur));
    insertion::InsererCode(etat, liaison);
    insertion::ChoixValeur formule;
    formule.optionFormule = true;
    formule.formule = u"LG(RES-1) - LG(RES-2)"_s;
    formule.decimalesFormule = 0;
    pilote.InsererTexte(u" ; marge : "_s);
    insertion::DefinirCode(etat, insertion::CodeDonneeKalvo(u"@"_s, formule));
    insertion::InsererCode(etat, liaison);
    pilote.InsererTexte(u" ; le "_s);
    insertion::DefinirCode(etat, u"date(8)"_s);
    insertion::InsererCode(etat, liaison);
    pilote.InsererTexte(u" "_s);
    insertion::InsererInfoBulle(etat, liaison, u"Montants"_s, u"hors taxes"_s, u"Produit brut"_s, u"NB"_s, 8);
    insertion::InsererSautDePage(etat, liaison);
    pilote.InsererTexte(u"Fin"_s);
    EXPECT_EQ(messages.Nombre(), 0) << (messages.bulles.isEmpty() ? messages.boites.join(u'\n')
                                                                  : messages.bulles[0].ligne2)
                                           .toStdString();

    const QString attendu = u"Produit brut : #zqv(RES.DON+RES-1a1:0)# ; marge : "
                            u"#zqv(formule:1a:LG(RES-1)_-_LG(RES-2):0)# ; le #zqv(date(8))# "
                            u"#zqv(INFO:NB:8:Montants:hors_taxes:Produit_brut)##zqv(saut2page)#Fin"_s;
    EXPECT_EQ(soffice.TexteDuDocument(), attendu);

    // Saved as RTF, closed, and read back as LibreOffice sees it.
    const QString modele = installation.Racine() + u"Insertion.rtf"_s;
    ASSERT_TRUE(pilote.EcrireDocumentSous(modele, pilotes::FormatDocument::Rtf, true, false));
    ASSERT_TRUE(LireFichier(modele).startsWith("{\\rtf1"));
    ASSERT_TRUE(pilote.OuvrirDocument(modele));
    EXPECT_EQ(soffice.TexteDuDocument(), attendu);
    pilote.FermerDocument(pilotes::ReponseNon);

    // The demo installation around the program built.
    const QString racine = installation.Racine();
    const ExecutionDeTest demo = Executer(QStringLiteral(QUILTAR_DEMO), {racine}, racine);
    ASSERT_TRUE(demo.finie && demo.code == 0) << demo.sortie.toStdString();
    const QString quiltar = racine + u"Quiltar/quiltar"_s;
    QFile::remove(quiltar);
    ASSERT_TRUE(CopierProgramme(QStringLiteral(QUILTAR_EXECUTABLE), quiltar));
    QString erreur;
    LibreOfficeSansTete lecteur;
    const auto lire = [&](const QString& rtf) {
        const QString pdf = lecteur.Convertir(rtf, u"pdf"_s, racine, &erreur);
        EXPECT_FALSE(pdf.isEmpty()) << erreur.toStdString();
        return TexteDuPdf(pdf, &erreur);
    };
    const auto simplifie = [](QString texte) {
        return texte.replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ').simplified();
    };

    // On the command line the run has no current case: the date, the annotation and the page
    // break are made, and the values are told to need a case.
    const QString resultat = racine + u"Resultat.rtf"_s;
    const QDate avant = QDate::currentDate();
    const ExecutionDeTest run = Executer(quiltar, {u"INI"_s, modele, resultat}, racine);
    const QDate apres = QDate::currentDate();
    ASSERT_TRUE(run.finie && run.code == 0) << run.sortie.toStdString();
    EXPECT_TRUE(run.sortie.contains(u"Dossier Kalvo non sélectionné !"_s)) << run.sortie.toStdString();
    EXPECT_FALSE(LireFichier(resultat).toLower().contains("zqv(")) << LireFichier(resultat).toStdString();
    const QString texte = lire(resultat);
    const QString date = simplifie(texte).section(u" ; le "_s, 1).section(u' ', 0, 0);
    EXPECT_TRUE(date == avant.toString(u"dd/MM/yyyy"_s) || date == apres.toString(u"dd/MM/yyyy"_s))
        << texte.toStdString();
    // The page break: "Fin" on a page of its own.
    EXPECT_FALSE(texte.section(QChar(u'\f'), 0, 0).contains(u"Fin"_s)) << texte.toStdString();
    EXPECT_TRUE(texte.section(QChar(u'\f'), 1).contains(u"Fin"_s)) << texte.toStdString();
    const QString plat = lecteur.Convertir(resultat, u"fodt"_s, racine, &erreur);
    ASSERT_FALSE(plat.isEmpty()) << erreur.toStdString();
    const QList<NoteDocument> notes = NotesDuDocumentPlat(plat, &erreur);
    ASSERT_EQ(notes.size(), 1) << erreur.toStdString();
    EXPECT_EQ(notes[0].auteur.trimmed(), u"Montants"_s);
    EXPECT_EQ(notes[0].texte, u"hors taxes"_s);

    // Over the demo case, as the create-document window runs it: the values are filled.
    installation.Selectionner(racine + u"Dossier/DEMO.ZQV/"_s);
    RunDeTest generation;
    const QString resultatDemo = racine + u"Demo.rtf"_s;
    ASSERT_EQ(generation.Generer(modele, resultatDemo), majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(generation.messages.Nombre(), 0)
        << (generation.messages.bulles.isEmpty() ? generation.messages.boites.join(u'\n')
                                                 : generation.messages.bulles[0].ligne2)
               .toStdString();
    // Year 1 of the demo case: 412 000 of gross product, 158 900 of operating costs.
    EXPECT_TRUE(simplifie(lire(resultatDemo)).startsWith(u"Produit brut : 412 000 ; marge : 253 100 ; le "_s))
        << lire(resultatDemo).toStdString();
}
