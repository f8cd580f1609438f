// The program's end on a signal while the word processor loads a document of the run and never
// returns (a large document): the run is ended by force a few seconds later, with the LibreOffice
// it started, which holds nothing of the user's yet. The old document stays, and neither the
// provisional text, nor the text renamed for the word processor, nor the lock that LibreOffice took
// is left beside it. The signal's end is for good: each run is a forked process.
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
#include <QFileInfo>
#include <QUrl>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

TEST(FinForceePendantChargement, LeDocumentResteSeulDansSonDossier) {
    const struct {
        QString resultat;
        // Beside the result before the run: the user's own Writer has it open.
        bool verrouAvant;
    } cas[] = {
        // A Word result: the word processor loads the RTF text written beside it.
        {u"resultat.doc"_s, false},
        // An RTF result, written whole, then opened itself: it stays, and so does the lock of the
        // user's Writer.
        {u"resultat.rtf"_s, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.resultat.toStdString());
        BancLiaison banc;
        fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
        const QDir dossier(banc.Chemin(u"Documents de l'été"_s));
        ASSERT_TRUE(QDir().mkpath(dossier.path()));
        banc.installation.EcrireFichier(dossier.filePath(u"etude.qvt"_s), "{\\rtf1 #zqv(saut2page)#}");
        banc.installation.EcrireFichier(dossier.filePath(c.resultat), "ancien document");
        if (c.verrouAvant)
            banc.installation.EcrireFichier(dossier.filePath(u".~lock.%1#"_s.arg(c.resultat)),
                                            "autre,ailleurs");
        QStringList avant = dossier.entryList(QDir::Files | QDir::Hidden);
        const LibreOfficeDeTest libreOffice(banc.Chemin(QString()), LibreOfficeDeTest::SurSigterm::Finit);
        const QString enChargement = banc.Chemin(u"en chargement"_s);
        ASSERT_GT(libreOffice.Groupe(), 0);

        const pid_t run = ::fork();
        if (run == 0) {
            fondation::RetenirSignauxFin();
            fondation::IntercepterSignauxFin();
            // The LibreOffice the bridge started, which holds nothing yet.
            fondation::EteindreSurFinForcee(libreOffice.Groupe(), true);
            // The load that never returns, as a large document's in a busy word processor. LibreOffice
            // locks what it loads, unless another holds it.
            banc.pont.lo.pendantChargement = [&banc, &enChargement] {
                const QFileInfo charge(QUrl(banc.pont.lo.Actif()->url).toLocalFile());
                const QString verrou = charge.absolutePath() + u"/.~lock."_s + charge.fileName() + u'#';
                if (!QFile::exists(verrou)) EcrireFichierTest(verrou, "quiltar,ici");
                EcrireFichierTest(enChargement, "");
                for (;;)
                    ::pause();
            };
            ProgressionEnregistree progression;
            generateur::ContexteGeneration contexte(fondation::Fondation(), banc.messages, banc.questions,
                                                    progression, {});
            contexte.liaison = &banc.liaison;
            majdoc::ParametresGeneration parametres;
            parametres.cheminModele = dossier.filePath(u"etude.qvt"_s);
            parametres.cheminResultat = dossier.filePath(c.resultat);
            parametres.demanderRemplacer = false;
            generateur::GenererDocument(parametres, contexte);
            std::_Exit(2);
        }
        // The signal once the load has begun.
        const bool charge = AttendreQue([&] { return QFile::exists(enChargement); });
        QElapsedTimer duree;
        duree.start();
        ::kill(run, SIGTERM);
        const int statut = AttendreFinProcessus(run, charge ? 60'000 : 0);
        ASSERT_TRUE(charge) << "statut " << statut;
        EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGTERM) << "statut " << statut;
        EXPECT_LT(duree.elapsed(), (fondation::DelaiFinForcee + 6) * 1000);
        QStringList apres = dossier.entryList(QDir::Files | QDir::Hidden);
        avant.sort();
        apres.sort();
        EXPECT_EQ(apres.join(u" | ").toStdString(), avant.join(u" | ").toStdString());
        const QByteArray contenu = LireFichier(dossier.filePath(c.resultat));
        EXPECT_EQ(contenu == "ancien document", c.resultat.endsWith(u".doc")) << contenu.toStdString();
        EXPECT_TRUE(libreOffice.SigtermRecu());
        EXPECT_TRUE(AttendreQue([&] { return !libreOffice.EnMarche(); }, 5'000)) << "LibreOffice laissé";
    }
}
