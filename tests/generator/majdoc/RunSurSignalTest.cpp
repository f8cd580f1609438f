// A run that the program's end on a signal overtakes: the signal comes halfway through it, raised
// by what follows its progress (the creation's gauge, the update's progress window), or before it
// starts. A signal's end is for good in a process: each case runs in a process of its own.
#include "foundation/FinSurSignal.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QDir>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int NombreCodes = 200;

// The creation's gauge: the signal comes once half the codes are done.
class ProgressionQuiSignale : public ProgressionEnregistree {
public:
    bool signaler = false;
    void Avancer(int valeur) override {
        ProgressionEnregistree::Avancer(valeur);
        if (signaler && valeur >= 50) {
            signaler = false;
            std::raise(SIGTERM);
        }
    }
};

// The update's progress window: the same, by the blocks done.
class AffichageQuiSignale : public AffichageEnregistre {
public:
    bool signaler = false;
    int avances = 0;
    void Avancer(const QString& pourcentage, int largeur) override {
        AffichageEnregistre::Avancer(pourcentage, largeur);
        if (++avances == NombreCodes / 2 && signaler) std::raise(SIGTERM);
    }
};

enum class Moment { AvantLeRun, PendantLeRun };

struct Cas {
    const char* nom;
    bool miseAJour;
    // The document the run writes, which holds an older result.
    QString resultat;
    Moment moment;
};

// The run of `cas`, in a windowed program's process whose end signals are caught: what went wrong,
// nothing when the run stopped where it should and left everything as it was.
QStringList Echecs(const Cas& cas) {
    fondation::IntercepterSignauxFin();
    QStringList echecs;
    const auto verifier = [&echecs](bool vrai, const QString& quoi) {
        if (!vrai) echecs << quoi;
    };

    BancLiaison banc;
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
    fondation::EnregistrementDossier identite;
    identite.NbAnEtude = 2;
    banc.installation.Selectionner(banc.installation.EcrireDossier(u"CAS.ZQV"_s, identite));
    const QDir dossier(banc.Chemin(u"docs"_s));
    QDir().mkpath(dossier.path());
    QByteArray modele = "{\\rtf1 ";
    for (int i = 0; i < NombreCodes; ++i)
        modele += cas.miseAJour ? "\\par {\\v #debdata#}ancien{\\v #findata=#zqv(nbAnEtude)#}"
                                : "\\par #zqv(nbAnEtude)#";
    modele += "}\r\n";
    const QString cheminModele = dossier.filePath(cas.miseAJour ? cas.resultat : u"etude.qvt"_s);
    banc.installation.EcrireFichier(cheminModele, modele);
    const QString cheminResultat = dossier.filePath(cas.resultat);
    const QByteArray ancien = cas.miseAJour ? modele : QByteArray("{\\rtf1 ancien resultat}");
    if (!cas.miseAJour) banc.installation.EcrireFichier(cheminResultat, ancien);
    const QStringList avant = dossier.entryList(QDir::Files);

    ProgressionQuiSignale progression;
    AffichageQuiSignale affichage;
    banc.liaison.barreProgress = &affichage;
    generateur::ContexteGeneration contexte(fondation::Fondation(), banc.messages, banc.questions,
                                            progression, {});
    contexte.liaison = &banc.liaison;
    majdoc::ParametresGeneration parametres;
    parametres.cheminModele = cheminModele;
    parametres.cheminResultat = cheminResultat;
    parametres.modeMaj = cas.miseAJour;
    parametres.demanderRemplacer = false;
    progression.signaler = affichage.signaler = cas.moment == Moment::PendantLeRun;
    if (cas.moment == Moment::AvantLeRun) std::raise(SIGTERM);
    const majdoc::ResultatGeneration resultat = generateur::GenererDocument(parametres, contexte);

    verifier(fondation::FinSurSignalDemandee(), u"le signal n'a pas été vu"_s);
    verifier(resultat == majdoc::ResultatGeneration::Abandonne,
             u"le run n'est pas abandonné (%1)"_s.arg(static_cast<int>(resultat)));
    // Stopped at the code the signal came after: the rest was never evaluated.
    const int attendus = cas.moment == Moment::AvantLeRun ? 0 : NombreCodes / 2;
    if (cas.miseAJour)
        verifier(affichage.avances == attendus,
                 u"%1 blocs mis à jour, %2 attendus"_s.arg(affichage.avances).arg(attendus));
    else
        verifier(attendus == 0 ? progression.valeurs.isEmpty()
                               : !progression.valeurs.isEmpty() && progression.valeurs.last() == 50,
                 u"progression : %1"_s.arg(progression.valeurs.isEmpty()
                                               ? u"aucune"_s
                                               : QString::number(progression.valeurs.last())));
    // The old result byte for byte, and not one file more: no provisional text is left.
    verifier(LireFichier(cheminResultat) == ancien, u"l'ancien résultat a changé"_s);
    verifier(dossier.entryList(QDir::Files) == avant,
             u"fichiers du dossier : %1"_s.arg(dossier.entryList(QDir::Files).join(u' ')));
    // Nothing asked of the word processor, nor of the user; nothing told.
    verifier(banc.pont.lo.journal.isEmpty() && banc.pont.lo.liens == 0,
             u"traitement de texte : %1"_s.arg(banc.pont.lo.journal.join(u' ')));
    verifier(banc.convertisseur.appels.isEmpty(),
             u"conversions : %1"_s.arg(banc.convertisseur.appels.join(u' ')));
    verifier(banc.questions.posees.isEmpty(), u"questions : %1"_s.arg(banc.questions.posees.join(u' ')));
    verifier(banc.messages.bulles.isEmpty() && banc.messages.boites.isEmpty(), u"messages dits"_s);
    return echecs;
}

[[noreturn]] void RunInterrompu(const Cas& cas) {
    const QStringList echecs = Echecs(cas);
    if (echecs.isEmpty()) std::_Exit(0);
    std::fputs(qPrintable(echecs.join(u'\n') + u'\n'), stderr);
    std::_Exit(1);
}

} // namespace

// The old result stays, no provisional file is left, and nothing is converted or opened: a creation
// whose RTF text is its result, one converted into a Word document through the word processor, an
// update in place, and a run the signal came before, which starts nothing (a Word document's
// update asks nothing and makes no RTF copy).
TEST(RunSurSignal, LeRunSArreteEtLaisseLAncienResultat) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Cas cas[] = {
        {"création RTF", false, u"resultat.rtf"_s, Moment::PendantLeRun},
        {"création Word", false, u"resultat.doc"_s, Moment::PendantLeRun},
        {"mise à jour", true, u"etude.rtf"_s, Moment::PendantLeRun},
        {"création Word, signal avant", false, u"resultat.doc"_s, Moment::AvantLeRun},
        {"mise à jour Word, signal avant", true, u"etude.doc"_s, Moment::AvantLeRun},
    };
    for (const Cas& c : cas)
        EXPECT_EXIT(RunInterrompu(c), ::testing::ExitedWithCode(0), "") << c.nom;
}

// The signal comes while the word processor loads the new text, before it is saved as the Word
// document asked: it is not saved (nothing more is converted), and the old document stays. The
// text the word processor shows stays under a plain name, as after a failed save.
TEST(RunSurSignal, PendantLOuvertureRienNEstPlusConverti) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        fondation::IntercepterSignauxFin();
        BancLiaison banc;
        fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
        const QDir dossier(banc.Chemin(u"docs"_s));
        QDir().mkpath(dossier.path());
        banc.installation.EcrireFichier(dossier.filePath(u"etude.qvt"_s), "{\\rtf1 #zqv(saut2page)#}");
        const QByteArray ancien = "ancien document";
        banc.installation.EcrireFichier(dossier.filePath(u"resultat.doc"_s), ancien);
        banc.pont.lo.pendantChargement = [] { std::raise(SIGTERM); };
        ProgressionEnregistree progression;
        generateur::ContexteGeneration contexte(fondation::Fondation(), banc.messages, banc.questions,
                                                progression, {});
        contexte.liaison = &banc.liaison;
        majdoc::ParametresGeneration parametres;
        parametres.cheminModele = dossier.filePath(u"etude.qvt"_s);
        parametres.cheminResultat = dossier.filePath(u"resultat.doc"_s);
        parametres.demanderRemplacer = false;
        generateur::GenererDocument(parametres, contexte);
        const QStringList journal = banc.pont.lo.journal;
        const bool ok = journal.size() == 1 && journal[0].startsWith(u"load("_s) &&
                        LireFichier(parametres.cheminResultat) == ancien &&
                        dossier.entryList(QDir::Files).filter(u"quiltar\u2058"_s).isEmpty() &&
                        banc.convertisseur.appels.isEmpty();
        if (!ok)
            std::fputs(
                qPrintable(journal.join(u' ') + u" | "_s + dossier.entryList(QDir::Files).join(u' ') + u'\n'),
                stderr);
        return ok;
    };
    EXPECT_EXIT(std::_Exit(run() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
