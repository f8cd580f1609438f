// Golden tests: each folder of tests/data/generator holds a model "modele.QVT", the result it
// must give "attendu.rtf" and the first lines of the messages it must show "messages.txt".
// QUILTAR_REGENERER_ATTENDUS=1 rewrites the expected files from what the generator gives.

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString DossierCas = QStringLiteral(QUILTAR_DONNEES_TESTS "/generator/");

class GenerationOr : public ::testing::TestWithParam<QString> {};

} // namespace

// Each case is fully generated and its two outputs compared with the files kept beside its model,
// so adding a folder adds a test without touching the code.
TEST_P(GenerationOr, ResultatEtMessagesAttendus) {
    const QString cas = DossierCas + GetParam() + u'/';
    InstallationKalvo installation;
    // donnees.INI is looked for in RepQuiltar, so INI codes in the models share the one at the
    // root of the cases.
    fondation::Fondation().Dossiers.RepQuiltar = DossierCas;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    // The clock stands still: a model with a date code would otherwise differ from its expected
    // result at every run.
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression, {},
                                            [] { return QDateTime(QDate(2008, 12, 13), QTime(14, 7, 9)); });
    majdoc::ParametresGeneration parametres;
    parametres.cheminModele = cas + QStringLiteral("modele.QVT");
    parametres.cheminResultat = installation.Racine() + QStringLiteral("resultat.rtf");
    ASSERT_EQ(generateur::GenererDocument(parametres, contexte), majdoc::ResultatGeneration::Ecrit);

    const QByteArray resultat = LireFichier(parametres.cheminResultat);
    // Bubbles come first, then boxes, whatever their order on screen.
    QStringList lignes;
    for (const auto& bulle : messages.bulles)
        lignes << bulle.ligne1;
    for (const QString& boite : messages.boites)
        lignes << boite;
    // No message gives an empty file, not one holding a lone line break.
    const QByteArray messagesObtenus =
        lignes.isEmpty() ? QByteArray() : (lignes.join(u'\n') + u'\n').toUtf8();

    ComparerAuFichierAttendu(cas + QStringLiteral("attendu.rtf"), resultat);
    ComparerAuFichierAttendu(cas + QStringLiteral("messages.txt"), messagesObtenus);
}

INSTANTIATE_TEST_SUITE_P(Cas, GenerationOr, ::testing::ValuesIn(DossiersDeCas(DossierCas)),
                         [](const ::testing::TestParamInfo<QString>& parametre) {
                             // Googletest refuses a dash in a test name, so "a-b" runs as "a_b";
                             // folders "a-b" and "a_b" would clash.
                             return QString(parametre.param).replace(u'-', u'_').toStdString();
                         });
