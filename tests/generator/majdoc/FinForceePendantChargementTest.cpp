// The program's end on a signal while the word processor loads the new text of a Word result and
// never returns (a large document): the run is ended by force a few seconds later. The old
// document stays, and neither the provisional text nor the text renamed for the word processor is
// left beside it. The signal's end is for good: the run is a forked process.
#include "foundation/FinSurSignal.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/ProcessusDeTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

TEST(FinForceePendantChargement, LeDocumentResteSeulDansSonDossier) {
    BancLiaison banc;
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
    const QDir dossier(banc.Chemin(u"Documents de l'été"_s));
    ASSERT_TRUE(QDir().mkpath(dossier.path()));
    banc.installation.EcrireFichier(dossier.filePath(u"etude.qvt"_s), "{\\rtf1 #zqv(saut2page)#}");
    banc.installation.EcrireFichier(dossier.filePath(u"resultat.doc"_s), "ancien document");
    QStringList avant = dossier.entryList(QDir::Files);

    const pid_t run = ::fork();
    if (run == 0) {
        fondation::RetenirSignauxFin();
        fondation::IntercepterSignauxFin();
        // The load that never returns, as a large document's in a busy word processor.
        banc.pont.lo.pendantChargement = [] {
            std::raise(SIGTERM);
            for (;;)
                ::pause();
        };
        ProgressionEnregistree progression;
        generateur::ContexteGeneration contexte(fondation::Fondation(), banc.messages, banc.questions,
                                                progression, {});
        contexte.liaison = &banc.liaison;
        majdoc::ParametresGeneration parametres;
        parametres.cheminModele = dossier.filePath(u"etude.qvt"_s);
        parametres.cheminResultat = dossier.filePath(u"resultat.doc"_s);
        parametres.demanderRemplacer = false;
        generateur::GenererDocument(parametres, contexte);
        std::_Exit(2);
    }
    QElapsedTimer duree;
    duree.start();
    const int statut = AttendreFinProcessus(run);
    EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGTERM) << "statut " << statut;
    EXPECT_LT(duree.elapsed(), (fondation::DelaiFinForcee + 4) * 1000);
    QStringList apres = dossier.entryList(QDir::Files);
    avant.sort();
    apres.sort();
    EXPECT_EQ(apres.join(u" | ").toStdString(), avant.join(u" | ").toStdString());
    EXPECT_EQ(LireFichier(dossier.filePath(u"resultat.doc"_s)), "ancien document");
}
