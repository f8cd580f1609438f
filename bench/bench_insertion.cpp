// One code typed at the cursor of a LibreOffice the program is attached to, and the attachment
// with its first insertion. Run by hand: ./bench_insertion --benchmark_format=console

#include "foundation/Fondation.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "insertion/ServiceInsertion.h"
#include "support/FauxPilotes.h"
#include "support/SofficeDeTest.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// One LibreOffice for the whole run, started on its own seeded profile; ended by main, before
// the bridge's libraries go.
std::unique_ptr<SofficeDeTest> soffice;

SofficeDeTest& Soffice() {
    if (!soffice) {
        soffice = std::make_unique<SofficeDeTest>();
        QString erreur;
        if (!soffice->Erreur().isEmpty() || !soffice->Demarrer(&erreur))
            fprintf(stderr, "LibreOffice : %s %s\n", qPrintable(soffice->Erreur()), qPrintable(erreur));
    }
    return *soffice;
}

// What the drivers said, on standard error; true when they said anything.
bool Signaler(const MessagesEnregistres& messages) {
    for (const MessagesEnregistres::Bulle& bulle : messages.bulles)
        fprintf(stderr, "%s / %s / %s\n", qPrintable(bulle.ligne1), qPrintable(bulle.ligne2),
                qPrintable(bulle.ligne3));
    for (const QString& boite : messages.boites)
        fprintf(stderr, "%s\n", qPrintable(boite));
    return messages.Nombre() > 0;
}

struct Programme {
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    DialogueScripte dialogue;
    pilotes::PilotesProgramme pilotes;
    insertion::EtatInsertion etat;
    insertion::LiaisonInsertion liaison{pilotes.Pilotes(), messages};

    explicit Programme(const pilotes::ConfigurationOpenOffice& configuration)
        : pilotes({messages, questions, dialogue, fondation::Fondation().Options,
                   fondation::Fondation().Dossiers},
                  configuration) {
        fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/lib/libreoffice/program/soffice");
        fondation::Fondation().Options.ModeInsertion = 0;
    }
    void Inserer() {
        insertion::DefinirCode(etat, QStringLiteral("RES.DON+RES-moy1:7"));
        insertion::InsererCode(etat, liaison);
    }
};

std::unique_ptr<Programme> programme;

// The value dialog's code typed into an open document: median of 100.
void InsertionAuCurseur(benchmark::State& etat) {
    if (!programme) {
        programme = std::make_unique<Programme>(Soffice().Configuration());
        programme->pilotes.Pilotes().OpenOffice().NouveauDocument();
    }
    for (auto _ : etat)
        programme->Inserer();
    // A driver that said something typed nothing: no figure then.
    if (Signaler(programme->messages)) etat.SkipWithError("insertion refusée");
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
    const pilotes::ConfigurationOpenOffice configuration = Soffice().Configuration();
    for (auto _ : etat) {
        auto nouveau = std::make_unique<Programme>(configuration);
        nouveau->pilotes.Pilotes().OpenOffice().NouveauDocument();
        nouveau->Inserer();
        etat.PauseTiming();
        const bool refusee = Signaler(nouveau->messages);
        nouveau->pilotes.Pilotes().OpenOffice().FermerDocument(pilotes::ReponseNon);
        nouveau.reset();
        if (refusee) {
            etat.SkipWithError("insertion refusée");
            break;
        }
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
        auto propre = std::make_unique<SofficeDeTest>();
        etat.ResumeTiming();
        auto nouveau = std::make_unique<Programme>(propre->Configuration());
        nouveau->pilotes.Pilotes().OpenOffice().NouveauDocument();
        nouveau->Inserer();
        etat.PauseTiming();
        const bool refusee = Signaler(nouveau->messages);
        nouveau.reset();
        propre->SuivreCeuxDuTube();
        propre.reset();
        if (refusee) {
            etat.SkipWithError("insertion refusée");
            break;
        }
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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    programme.reset();
    soffice.reset();
    // The bridge's libraries do not outlive a normal exit cleanly: leave now that LibreOffice is gone.
    fflush(nullptr);
    std::_Exit(0);
}
