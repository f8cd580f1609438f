// Generation cost: it must grow linearly with the model's size and its number of codes.

#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"

#include <benchmark/benchmark.h>

namespace {

struct Banc {
    MessagesMuets messages;
    QuestionsParDefaut questions;
    ProgressionMuette progression;
    ServicesCodes services;
    ContexteGeneration contexte{messages, questions, progression, services,
                                [] { return QDateTime(QDate(2008, 12, 13), QTime(14, 7, 9)); }};
};

QByteArray ModeleAvecCodes(int codes) {
    QByteArray modele = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\n";
    const char* exemples[] = {"saut2page", "numPage2", "date(8)", "si(x<>0)alors:date(0)"};
    for (int i = 0; i < codes; ++i) {
        modele += "\\pard\\ql\\fs22 Valeur n\\'b0 ";
        modele += QByteArray::number(i);
        modele += " : #zqv(";
        modele += exemples[i % 4];
        modele += ")# fin de ligne.\\par\n";
    }
    return modele + "}\n";
}

void GenerationParCode(benchmark::State& etat) {
    const QByteArray modele = ModeleAvecCodes(static_cast<int>(etat.range(0)));
    Banc banc;
    for (auto _ : etat)
        benchmark::DoNotOptimize(TraiterMorceaux(DecouperEnMorceaux(modele), false, banc.contexte));
    etat.SetComplexityN(etat.range(0));
    etat.counters["temps_par_code"] =
        benchmark::Counter(static_cast<double>(etat.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    etat.SetBytesProcessed(etat.iterations() * modele.size());
}
BENCHMARK(GenerationParCode)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Some writers put a whole paragraph, codes and all, on one line: one long piece.
void GenerationLigneUnique(benchmark::State& etat) {
    QByteArray modele = "{\\rtf1\\ansi ";
    for (int i = 0; i < etat.range(0); ++i)
        modele += "\\pard Valeur : #zqv(numPage2)# fin.\\par ";
    modele += "}";
    Banc banc;
    for (auto _ : etat)
        benchmark::DoNotOptimize(TraiterMorceaux(DecouperEnMorceaux(modele), false, banc.contexte));
    etat.SetComplexityN(etat.range(0));
}
BENCHMARK(GenerationLigneUnique)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void ModeleSansCode20Mo(benchmark::State& etat) {
    QByteArray modele = "{\\rtf1\\ansi\n";
    const QByteArray ligne =
        "\\pard\\ql\\fs22 Du texte sans aucun code, avec des accents \\'e9\\'e8 et du gras \\b x\\b0.\\par\n";
    while (modele.size() < 20 * 1024 * 1024)
        modele += ligne;
    modele += "}\n";
    Banc banc;
    for (auto _ : etat)
        benchmark::DoNotOptimize(TraiterMorceaux(DecouperEnMorceaux(modele), false, banc.contexte));
    etat.SetBytesProcessed(etat.iterations() * modele.size());
}
BENCHMARK(ModeleSansCode20Mo)->Unit(benchmark::kMillisecond);

} // namespace
