/*
 * Times number formatting, text replacement and ANSI decoding, each alone on input made in memory.
 * Results go to DoNotOptimize, so that the compiler cannot drop the calls.
 */
#include "foundation/Codec1252.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/OutilsTexte.h"

#include <benchmark/benchmark.h>

static void FormaterNombreFixe(benchmark::State& etat) {
    float v = 1234567.5f;
    for (auto _ : etat) {
        benchmark::DoNotOptimize(fondation::FormaterNombre(v, 2, false));
        // A new value on each pass keeps the call from formatting one constant.
        v += 0.25f;
    }
}
BENCHMARK(FormaterNombreFixe);

static void FormaterNombreAutomatique(benchmark::State& etat) {
    float v = 12.304f;
    for (auto _ : etat) {
        benchmark::DoNotOptimize(fondation::FormaterNombre(v, 7, false));
        v += 0.5f;
    }
}
BENCHMARK(FormaterNombreAutomatique);

// Replacing in a text of n characters must stay linear in n.
static void RemplacerTexteLong(benchmark::State& etat) {
    // The pattern is 8 characters long, so n / 8 copies give n characters: 1,024 makes 128 copies.
    const QString texte = QString(QStringLiteral("a#esp#b ")).repeated(etat.range(0) / 8);
    for (auto _ : etat)
        benchmark::DoNotOptimize(fondation::Remplacer(texte, QStringLiteral("#ESP#"), QStringLiteral(" ")));
    etat.SetBytesProcessed(etat.iterations() * texte.size());
    etat.SetComplexityN(etat.range(0));
}
BENCHMARK(RemplacerTexteLong)->Range(1 << 10, 1 << 22)->Complexity(benchmark::oN);

static void DecoderAnsiMo(benchmark::State& etat) {
    // 1 MiB of é in Windows-1252: no byte is plain ASCII.
    const QByteArray octets(1 << 20, '\xE9');
    for (auto _ : etat)
        benchmark::DoNotOptimize(fondation::DecoderAnsi(octets));
    etat.SetBytesProcessed(etat.iterations() * octets.size());
}
BENCHMARK(DecoderAnsiMo);
