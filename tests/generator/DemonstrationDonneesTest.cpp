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

namespace {

const QString Sources = QStringLiteral(QUILTAR_DEMO_SOURCES "/");
const QString Attendus = QStringLiteral(QUILTAR_DONNEES_TESTS "/demo/");

// Generates the demo model `nom` for DEMO.ZQV and compares it with its expected result;
// `changer` is given the case folder first.
void GenererModeleDemo(const QString& nom, const std::function<void(const QString&)>& changer = {}) {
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
    const QString dossierCas = installation.Racine() + QStringLiteral("Dossier/DEMO.ZQV/");
    if (changer) changer(dossierCas);
    installation.Selectionner(dossierCas);
    installation.Selectionner(installation.Racine() + QStringLiteral("Dossier/MARTIN.ZQV/"), 2);
    // The folder Kalvo recorded is a Windows one: the case's date is read from the case folder.
    ASSERT_EQ(fondation::Fondation().InfoDossier.CheminDoss.trimmed(),
              QStringLiteral("C:\\Kalvo\\Dossier\\DEMO.ZQV\\"));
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
    const QByteArray resultat = LireFichier(parametres.cheminResultat).replace(racine.toUtf8(), "{racine}");
    QStringList lignes;
    for (const auto& bulle : messages.bulles)
        lignes << bulle.ligne1 + QStringLiteral(" | ") + bulle.ligne2;
    for (const QString& boite : messages.boites)
        lignes << boite;
    for (const QString& question : questions.posees)
        lignes << question;
    const QByteArray messagesObtenus =
        lignes.isEmpty() ? QByteArray() : (lignes.join(u'\n') + u'\n').toUtf8();

    const QString attendu = Attendus + nom + QStringLiteral(".attendu.rtf");
    const QString messagesAttendus = Attendus + nom + QStringLiteral(".messages.txt");
    ComparerAuFichierAttendu(attendu, resultat);
    ComparerAuFichierAttendu(messagesAttendus, messagesObtenus);
}

} // namespace

TEST(DemonstrationDonnees, ModeleDonneesSurLeDossierDemo) {
    GenererModeleDemo(QStringLiteral("Donnees"));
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
