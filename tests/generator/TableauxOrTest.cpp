// Golden tests of tables: each folder of tests/data/tableaux holds a model "modele.QVT", the
// result it must give "attendu.rtf" and what it must show or ask "messages.txt". Every case runs
// against the Kalvo installation that tests/data/tableaux/kalvo.json describes: its case
// "CAS1.ZQV" is the current one unless the folder's "dossier.txt" names another, and "CAS1.ZQV",
// "CAS2.ZQV" and "CAS3.zqv" are the compared case folders 1 to 3. "reponses.txt" holds the
// answers to the questions, "Oui" or "Non", one a line; questions beyond them take their
// default answer. QUILTAR_REGENERER_ATTENDUS=1 rewrites the expected files from what the
// generator gives.

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "kalvo/EcritureKalvo.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

const QString DossierCas = QStringLiteral(QUILTAR_DONNEES_TESTS "/tableaux/");

class TableauxOr : public ::testing::TestWithParam<QString> {};

} // namespace

TEST_P(TableauxOr, ResultatEtMessagesAttendus) {
    const QString cas = DossierCas + GetParam() + u'/';
    InstallationKalvo installation;
    QString erreur;
    ASSERT_TRUE(EcrireInstallationKalvo(
        installation.Racine(),
        QJsonDocument::fromJson(LireFichier(DossierCas + QStringLiteral("kalvo.json"))).object(), &erreur))
        << erreur.toStdString();
    const QString dossiers = installation.Racine() + QStringLiteral("Dossiers/");
    const QString courant = QString::fromUtf8(LireFichier(cas + QStringLiteral("dossier.txt"))).trimmed();
    installation.Selectionner(dossiers + (courant.isEmpty() ? QStringLiteral("CAS1.ZQV") : courant) + u'/');
    const char* compares[] = {"CAS1.ZQV", "CAS2.ZQV", "CAS3.zqv"};
    for (int k = 1; k <= 3; ++k)
        installation.Selectionner(dossiers + QLatin1String(compares[k - 1]) + u'/', k);

    MessagesEnregistres messages;
    QuestionsScriptees questions;
    for (const QString& reponse :
         QString::fromUtf8(LireFichier(cas + QStringLiteral("reponses.txt"))).split(u'\n'))
        if (!reponse.trimmed().isEmpty())
            questions.reponses << (reponse.trimmed() == u"Non" ? fondation::Reponse::Non
                                                               : fondation::Reponse::Oui);
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression, {},
                                            [] { return QDateTime(QDate(2008, 12, 13), QTime(14, 7, 9)); });
    majdoc::ParametresGeneration parametres;
    parametres.cheminModele = cas + QStringLiteral("modele.QVT");
    parametres.cheminResultat = installation.Racine() + QStringLiteral("resultat.rtf");
    ASSERT_EQ(generateur::GenererDocument(parametres, contexte), majdoc::ResultatGeneration::Ecrit);

    const QByteArray resultat = LireFichier(parametres.cheminResultat);
    QStringList lignes;
    for (const auto& bulle : messages.bulles)
        lignes << bulle.ligne1 + QStringLiteral(" | ") + bulle.ligne2 + QStringLiteral(" | ") + bulle.ligne3;
    for (const QString& boite : messages.boites)
        lignes << QStringLiteral("[boîte] ") + boite;
    for (const QString& question : questions.posees)
        lignes << QStringLiteral("[question] ") + question;
    const QByteArray messagesObtenus =
        lignes.isEmpty() ? QByteArray() : (lignes.join(u'\n').replace(u'\r', u'/') + u'\n').toUtf8();

    // Whatever a row writes, the text after the table stays inside the document.
    EXPECT_TRUE(DocumentRtfEntier(resultat));
    ComparerAuFichierAttendu(cas + QStringLiteral("attendu.rtf"), resultat);
    ComparerAuFichierAttendu(cas + QStringLiteral("messages.txt"), messagesObtenus);
}

INSTANTIATE_TEST_SUITE_P(Cas, TableauxOr, ::testing::ValuesIn(DossiersDeCas(DossierCas)),
                         [](const ::testing::TestParamInfo<QString>& parametre) {
                             return QString(parametre.param).replace(u'-', u'_').toStdString();
                         });
