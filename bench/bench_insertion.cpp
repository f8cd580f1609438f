// One code typed at the cursor of a LibreOffice the program is attached to, and the attachment
// with its first insertion. Run by hand: ./bench_insertion --benchmark_format=console

#include "foundation/Fondation.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "insertion/ServiceInsertion.h"
#include "support/FauxPilotes.h"
#include "support/SofficeDeTest.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One LibreOffice for the whole run, started on its own seeded profile.
SofficeDeTest& Soffice() {
    static SofficeDeTest soffice;
    static const bool demarre = [] {
        QString erreur;
        if (!soffice.Erreur().isEmpty() || !soffice.Demarrer(&erreur)) {
            fprintf(stderr, "LibreOffice : %s %s\n", qPrintable(soffice.Erreur()), qPrintable(erreur));
            return false;
        }
        return true;
    }();
    (void)demarre;
    return soffice;
}

struct Programme {
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    DialogueScripte dialogue;
    PilotesProgramme pilotes;
    EtatInsertion etat;
    LiaisonInsertion liaison{pilotes.Pilotes(), messages};

    explicit Programme(const ConfigurationOpenOffice& configuration)
        : pilotes(messages, questions, dialogue, configuration) {
        Fondation().Options.CheminEditeur = QStringLiteral("/usr/lib/libreoffice/program/soffice");
        Fondation().Options.ModeInsertion = 0;
    }
    void Inserer() {
        DefinirCode(etat, QStringLiteral("RES.DON+RES-moy1:7"));
        InsererCode(etat, liaison);
    }
};

// The value dialog's code typed into an open document: median of 100.
void InsertionAuCurseur(benchmark::State& etat) {
    static std::unique_ptr<Programme> programme;
    if (!programme) {
        programme = std::make_unique<Programme>(Soffice().Configuration());
        programme->pilotes.Pilotes().OpenOffice().NouveauDocument();
    }
    for (auto _ : etat)
        programme->Inserer();
    // A driver that said something typed nothing: no figure then.
    if (programme->messages.Nombre() > 0) etat.SkipWithError("insertion refusée");
}
BENCHMARK(InsertionAuCurseur)
    ->Iterations(1)
    ->Repetitions(100)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// From a program that never drove LibreOffice (its bridge's plugin loaded, attached to the
// running LibreOffice, a new document) to its first code typed.
void AttacheEtPremiereInsertion(benchmark::State& etat) {
    const ConfigurationOpenOffice configuration = Soffice().Configuration();
    for (auto _ : etat) {
        auto programme = std::make_unique<Programme>(configuration);
        programme->pilotes.Pilotes().OpenOffice().NouveauDocument();
        programme->Inserer();
        etat.PauseTiming();
        if (programme->messages.Nombre() > 0) etat.SkipWithError("insertion refusée");
        programme->pilotes.Pilotes().OpenOffice().FermerDocument(ReponseNon);
        programme.reset();
        etat.ResumeTiming();
    }
}
BENCHMARK(AttacheEtPremiereInsertion)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same when LibreOffice is not running yet: the bridge starts it on a fresh seeded profile.
void DemarrageEtPremiereInsertion(benchmark::State& etat) {
    for (auto _ : etat) {
        etat.PauseTiming();
        auto soffice = std::make_unique<SofficeDeTest>();
        etat.ResumeTiming();
        auto programme = std::make_unique<Programme>(soffice->Configuration());
        programme->pilotes.Pilotes().OpenOffice().NouveauDocument();
        programme->Inserer();
        etat.PauseTiming();
        if (programme->messages.Nombre() > 0) etat.SkipWithError("insertion refusée");
        programme.reset();
        soffice->SuivreCeuxDuTube();
        soffice.reset();
        etat.ResumeTiming();
    }
}
BENCHMARK(DemarrageEtPremiereInsertion)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
