// Golden update runs: each folder of tests/data/majdoc holds a finished document "document.rtf"
// with its "donnees.INI", the document the update must give "attendu.rtf", the first two lines of
// the messages it must show "messages.txt" and what the progress window must show
// "progression.txt". A second update must give the same document and the same count.
// QUILTAR_REGENERER_ATTENDUS=1 rewrites the expected files from what the update gives.

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString DossierCas = QStringLiteral(QUILTAR_DONNEES_TESTS "/majdoc/");

// The case every golden document is updated against: a company run by "Paul Martin" studied over
// 2008 to 2011, whose PDE.DON line "PB:0" sums to 27 over the study years, today being
// 13 December 2008.
struct Banc : BancLiaison {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    AffichageEnregistre barre;
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression, {}, [] {
                                                return QDateTime(QDate(2008, 12, 13), QTime(14, 7, 9));
                                            }};

    explicit Banc(const QString& cas) {
        fondation::EnregistrementDossier identite;
        identite.NomExplSoc = u"Paul Martin"_s;
        identite.PremiereAnnee = 2008;
        identite.NbAnEtude = 4;
        const QString dossier = installation.EcrireDossier(u"FERME.ZQV"_s, identite);
        fondation::EnregistrementDon produit{u"PB:0"_s, u"Produit brut"_s, {}};
        const float valeurs[] = {100, 5, 9, 9, 4, 77};
        std::copy(std::begin(valeurs), std::end(valeurs), produit.Valeurs.begin());
        installation.EcrireDonnees(dossier, u"PDE.DON"_s, {produit});
        installation.Selectionner(dossier);
        fondation::Fondation().Dossiers.RepQuiltar = cas;
        liaison.barreProgress = &barre;
        contexte.liaison = &liaison;
    }

    // One update run of `chemin` in place; what the messages and the progress window showed.
    std::pair<QByteArray, QByteArray> MettreAJour(const QString& chemin) {
        messages.bulles.clear();
        messages.boites.clear();
        barre.evenements.clear();
        majdoc::ParametresGeneration parametres;
        parametres.cheminModele = parametres.cheminResultat = chemin;
        parametres.modeMaj = parametres.sansOuverture = true;
        EXPECT_EQ(generateur::GenererDocument(parametres, contexte), majdoc::ResultatGeneration::Ecrit);
        QStringList lignes;
        for (const auto& bulle : messages.bulles)
            lignes << bulle.ligne1 << bulle.ligne2;
        lignes << messages.boites;
        QStringList evenements = barre.evenements;
        for (QString& e : evenements)
            if (e.startsWith(u"Afficher:"_s)) e = u"Afficher:<document>"_s;
        auto texte = [](const QStringList& l) {
            return l.isEmpty() ? QByteArray() : (l.join(u'\n') + u'\n').toUtf8();
        };
        return {texte(lignes), texte(evenements)};
    }
};

class MiseAJourOr : public ::testing::TestWithParam<QString> {};

} // namespace

TEST_P(MiseAJourOr, DocumentMessagesEtProgressionAttendus) {
    const QString cas = DossierCas + GetParam() + u'/';
    Banc banc(cas);
    const QString document = banc.installation.Racine() + u"document.rtf"_s;
    banc.installation.EcrireFichier(document, LireFichier(cas + u"document.rtf"_s));

    const auto [messages, progression] = banc.MettreAJour(document);
    const QByteArray resultat = LireFichier(document);
    ComparerAuFichierAttendu(cas + u"attendu.rtf"_s, resultat);
    ComparerAuFichierAttendu(cas + u"messages.txt"_s, messages);
    ComparerAuFichierAttendu(cas + u"progression.txt"_s, progression);

    const auto [messages2, progression2] = banc.MettreAJour(document);
    EXPECT_EQ(LireFichier(document), resultat);
    EXPECT_EQ(messages2, messages);
    EXPECT_EQ(progression2, progression);
}

INSTANTIATE_TEST_SUITE_P(Cas, MiseAJourOr, ::testing::ValuesIn(DossiersDeCas(DossierCas)),
                         [](const ::testing::TestParamInfo<QString>& parametre) {
                             return QString(parametre.param).replace(u'-', u'_').toStdString();
                         });
