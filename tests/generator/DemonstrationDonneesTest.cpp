// The demo models of case data, Donnees.QVT, of tables, Tableaux.QVT, of investment tables,
// Investissements.QVT, and of crop and activity tables, Cultures.QVT, generated against the demo case
// DEMO.ZQV of the demo installation, written from the same description as the demo builder's; the tables
// compare it with MARTIN.ZQV. The expected results lie in tests/data/demo; QUILTAR_REGENERER_ATTENDUS=1
// rewrites them from what the generator gives. The installation's temporary folder, should it appear there,
// is written "{racine}".

#include "CulturesDemo.h"
#include "InvestissementsDemo.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "kalvo/EcritureKalvo.h"
#include "rtf/TexteRtf.h"
#include "shell/Demarrage.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_crops/ServicesCulturesTableaux.h"
#include "tables_invest/ServicesInvestissementsTableaux.h"

#include <QFile>
#include <QJsonDocument>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString Sources = QStringLiteral(QUILTAR_DEMO_SOURCES "/");
const QString Attendus = QStringLiteral(QUILTAR_DONNEES_TESTS "/demo/");

// What a demo model gave: the result, the installation's folder written "{racine}", and the
// messages told.
struct ResultatDemo {
    QByteArray document;
    QByteArray messages;
};

// Generates the demo model `nom` for the demo case `cas` (MARTIN.ZQV the comparisons' second case
// beside DEMO.ZQV, DEMO.ZQV beside MARTIN.ZQV); `changer` is given the case folder first.
void GenererPourCas(const QString& nom, const QString& cas, ResultatDemo& resultatDemo,
                    const std::function<void(const QString&)>& changer = {}) {
    InstallationKalvo installation;
    const QJsonDocument description =
        QJsonDocument::fromJson(LireFichier(Sources + QStringLiteral("kalvo-demo.json")));
    ASSERT_TRUE(description.isObject());
    QString erreur;
    ASSERT_TRUE(EcrireInstallationKalvo(installation.Racine(), description.object(), &erreur))
        << erreur.toStdString();
    ASSERT_TRUE(EcrireInvestissementsDemo(installation.Racine(), description.object(), &erreur))
        << erreur.toStdString();
    ASSERT_TRUE(EcrireCulturesDemo(installation.Racine(), description.object(), &erreur))
        << erreur.toStdString();

    MessagesEnregistres messages;
    programme::InitialiserDossiers(installation.DossierProgramme());
    ASSERT_EQ(fondation::LireParamKalvo(messages), fondation::ResultatParamKalvo::Lu);
    // The demo's case folders lie where Kalvo keeps them, in "Dossier" beside "Quiltar".
    const QString dossiers = installation.Racine() + QStringLiteral("Dossier/");
    const QString dossierCas = dossiers + cas + u'/';
    if (changer) changer(dossierCas);
    installation.Selectionner(dossierCas);
    const QString autre = cas == u"MARTIN.ZQV" ? QStringLiteral("DEMO.ZQV") : QStringLiteral("MARTIN.ZQV");
    installation.Selectionner(dossiers + autre + u'/', 2);
    // The folder Kalvo recorded is a Windows one: the case's date is read from the case folder.
    ASSERT_EQ(fondation::Fondation().InfoDossier.CheminDoss.trimmed(),
              QStringLiteral("C:\\Kalvo\\Dossier\\") + cas + u'\\');
    // The case folder's date, which "dateDossier" shows: noon on 3 March 2025.
    using namespace std::chrono;
    std::filesystem::last_write_time(
        dossierCas.toStdString(),
        file_clock::from_sys(sys_seconds(sys_days(year(2025) / March / 3) + hours(11))));

    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    tableaux_cultures::ServicesCulturesTableaux cultures;
    tableaux_invest::ServicesInvestissementsTableaux investissements;
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression,
                                            {.cultures = &cultures, .investissements = &investissements},
                                            [] { return QDateTime(QDate(2025, 3, 14), QTime(10, 30)); });
    majdoc::ParametresGeneration parametres;
    parametres.cheminModele = Sources + QStringLiteral("modeles/") + nom + QStringLiteral(".QVT");
    parametres.cheminResultat = installation.Racine() + nom + QStringLiteral(".rtf");
    ASSERT_EQ(generateur::GenererDocument(parametres, contexte), majdoc::ResultatGeneration::Ecrit);

    QString racine = installation.Racine();
    racine.chop(1);
    resultatDemo.document = LireFichier(parametres.cheminResultat).replace(racine.toUtf8(), "{racine}");
    QStringList lignes;
    for (const auto& bulle : messages.bulles)
        lignes << bulle.ligne1 + QStringLiteral(" | ") + bulle.ligne2;
    for (const QString& boite : messages.boites)
        lignes << boite;
    for (const QString& question : questions.posees)
        lignes << question;
    resultatDemo.messages = lignes.isEmpty() ? QByteArray() : (lignes.join(u'\n') + u'\n').toUtf8();
}

// Generates the demo model `nom` for DEMO.ZQV and compares it with its expected result;
// `changer` is given the case folder first.
void GenererModeleDemo(const QString& nom, const std::function<void(const QString&)>& changer = {}) {
    ResultatDemo resultat;
    ASSERT_NO_FATAL_FAILURE(GenererPourCas(nom, QStringLiteral("DEMO.ZQV"), resultat, changer));
    ComparerAuFichierAttendu(Attendus + nom + QStringLiteral(".attendu.rtf"), resultat.document);
    ComparerAuFichierAttendu(Attendus + nom + QStringLiteral(".messages.txt"), resultat.messages);
}

// The text a reader shows of an RTF document: hidden text (from \v to \v0 or to the end of its
// group) and the tables and destinations before the text left out, \'hh decoded, \par as a line.
QString TexteMontre(const QByteArray& document) {
    const QString rtf = QString::fromLatin1(document);
    QString texte;
    std::vector<bool> caches{false};
    for (qsizetype i = 0; i < rtf.size();) {
        const QChar c = rtf[i];
        if (c == u'{') {
            const QStringView suite = QStringView(rtf).mid(i + 1, 10);
            if (suite.startsWith(u"\\*") || suite.startsWith(u"\\fonttbl") ||
                suite.startsWith(u"\\colortbl") || suite.startsWith(u"\\info") ||
                suite.startsWith(u"\\stylesheet") || suite.startsWith(u"\\pict")) {
                i = rtf::FinDeGroupe(rtf, i);
                continue;
            }
            caches.push_back(caches.back());
            ++i;
        } else if (c == u'}') {
            if (caches.size() > 1) caches.pop_back();
            ++i;
        } else if (c == u'\\' && i + 1 < rtf.size() && rtf[i + 1].isLetter()) {
            const rtf::MotDeControleLu mot = rtf::LireMotDeControle(rtf, i);
            if (mot.mot == u"v") caches.back() = mot.parametre != u"0";
            if (mot.mot == u"par" && !caches.back()) texte += u'\n';
            i = mot.suite;
        } else if (c == u'\\' && i + 3 < rtf.size() && rtf[i + 1] == u'\'') {
            if (!caches.back())
                texte += QChar(rtf::ChiffreHexa(rtf[i + 2]) * 16 + rtf::ChiffreHexa(rtf[i + 3]));
            i += 4;
        } else if (c == u'\\') {
            if (!caches.back() && i + 1 < rtf.size()) texte += rtf[i + 1] == u'~' ? QChar(0xA0) : rtf[i + 1];
            i += 2;
        } else {
            if (!caches.back() && c != u'\r' && c != u'\n') texte += c;
            ++i;
        }
    }
    return texte;
}

} // namespace

TEST(DemonstrationDonnees, ModeleDonneesSurLeDossierDemo) {
    GenererModeleDemo(QStringLiteral("Donnees"));
}

// The same model for MARTIN.ZQV, a farm without a young farmer's grant nor a development plan: a
// false condition hides its own paragraph only, which its group holds, and every line of the results
// file that the model reads is there, so no code stays as written.
TEST(DemonstrationDonnees, ModeleDonneesSurLeSecondDossier) {
    ResultatDemo resultat;
    ASSERT_NO_FATAL_FAILURE(
        GenererPourCas(QStringLiteral("Donnees"), QStringLiteral("MARTIN.ZQV"), resultat));
    const QString texte = TexteMontre(resultat.document);
    EXPECT_FALSE(texte.contains(QStringLiteral("zqv("))) << texte.toStdString();
    for (const char* attendu :
         {"revenu par uth (2 décimales par défaut) : 26\u00a0750,00 ; arrondi à l'unité : 26\u00a0750",
          "taux d'endettement : 41,2 % puis 0,0 %", "\nLigne absente : ", "\nCultures et activités\n",
          "\nActivité courante : "})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n" << texte.toStdString();
}

TEST(DemonstrationDonnees, ModeleTableauxSurLeDossierDemo) {
    GenererModeleDemo(QStringLiteral("Tableaux"));
}

TEST(DemonstrationDonnees, ModeleInvestissementsSurLeDossierDemo) {
    GenererModeleDemo(QStringLiteral("Investissements"));
}

TEST(DemonstrationDonnees, ModeleCulturesSurLeDossierDemo) {
    GenererModeleDemo(QStringLiteral("Cultures"));
}

TEST(DemonstrationDonnees, FichiersDeKalvoRemplisDeZerosMemeDocument) {
    // The crop lists and the asset, grant and loan files padded with zeros past what a run keeps
    // in memory (and not to a whole record): they are read a piece at a time, and the documents
    // are the same as from the files as Kalvo wrote them.
    const auto remplir = [](const QString& dossierCas) {
        for (const char* nom : {"cult.clt", "CltP.CpD", "Immo.imm", "Sub.sub", "Emprunt.emp"}) {
            QFile fichier(dossierCas + QLatin1String(nom));
            ASSERT_TRUE(fichier.exists()) << nom;
            ASSERT_TRUE(fichier.resize(5 * 1024 * 1024 + 7)) << nom;
        }
    };
    GenererModeleDemo(QStringLiteral("Investissements"), remplir);
    GenererModeleDemo(QStringLiteral("Cultures"), remplir);
}
