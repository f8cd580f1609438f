// A comparison table that the program's end on a signal overtakes between two of its rows: each
// row reads every compared case, so the rows after the signal are never read. The signal's end is
// for good in a process: the table is built in a forked one.

#include "foundation/FinSurSignal.h"
#include "foundation/Fondation.h"
#include "generator/ChoixDossiersTableau.h"
#include "generator/ContexteGeneration.h"
#include "generator/Tableaux.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/ProcessusDeTest.h"

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int NombreLignes = 5;
constexpr int NombreDossiers = 3;
const QString Style = u";5006;10;1;0;0;0;0;0;r;1;1;1;1;8]"_s;

// The three compared cases are those chosen.
class ChoixDeTrois : public generateur::ChoixDossiersTableau {
public:
    bool ChoisirDossiers(std::int16_t& nbDossiers, int& nbDossiersMemes) override {
        nbDossiersMemes = nbDossiers;
        return true;
    }
};

// Each compared case's value of a row; the signal comes while the second row is read.
class CulturesQuiSignalent : public generateur::ServicesCultures {
public:
    QList<int> lignesLues;
    std::optional<QString> ValeurCodeCulture(const QString&, int colonne, const QString&,
                                             generateur::ContexteGeneration& contexte) override {
        const int ligne = contexte.tableau->LigneGeneree;
        lignesLues << ligne;
        if (ligne == 2 && lignesLues.count(2) == 1) std::raise(SIGTERM);
        return QString::number(ligne * 10 + colonne);
    }
};

// What went wrong in the forked run; nothing when the table stopped after the row the signal came
// in.
QStringList Echecs() {
    fondation::RetenirSignauxFin();
    fondation::IntercepterSignauxFin();
    QStringList echecs;
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    CulturesQuiSignalent cultures;
    fondation::EnregistrementDossier identite;
    identite.NbAnEtude = 2;
    installation.Selectionner(installation.EcrireDossier(u"CAS.ZQV"_s, identite));
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression,
                                            {&cultures});
    ChoixDeTrois choix;
    contexte.choixDossiers = &choix;
    QStringList lignes;
    for (int n = 1; n <= NombreLignes; ++n)
        lignes << u"[0;0][Ligne %1"_s.arg(n) + Style + u"[scult:@6-5:0:0"_s + Style;
    generateur::ConstruireTableau(
        u"tabd%1p1;larg100;larg300("_s.arg(NombreDossiers) + lignes.join(u'#') + u')', contexte);

    if (!fondation::FinSurSignalDemandee()) echecs << u"le signal n'a pas été vu"_s;
    if (!contexte.Abandonne()) echecs << u"le run n'est pas abandonné"_s;
    // The first row whole, the second up to its end, and none after.
    QStringList lues;
    for (const int l : cultures.lignesLues)
        lues << QString::number(l);
    if (cultures.lignesLues.isEmpty() || cultures.lignesLues.last() != 2 || !cultures.lignesLues.contains(1))
        echecs << u"lignes lues : %1"_s.arg(lues.join(u' '));
    if (!questions.posees.isEmpty()) echecs << u"questions : %1"_s.arg(questions.posees.join(u' '));
    return echecs;
}

} // namespace

TEST(TableauSurSignal, UneComparaisonNeLitPlusLesLignesApresLeSignal) {
    const pid_t run = ::fork();
    if (run == 0) {
        const QStringList echecs = Echecs();
        if (!echecs.isEmpty()) std::fputs(qPrintable(echecs.join(u'\n') + u'\n'), stderr);
        std::_Exit(echecs.isEmpty() ? 0 : 1);
    }
    const int statut = AttendreFinProcessus(run);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "statut " << statut;
}
