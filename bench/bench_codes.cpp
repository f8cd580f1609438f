// Cost of one code of the kinds a model holds most: INI values and dates read from the real
// clock.

#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct BancCodes {
    QTemporaryDir dossier;
    fondation::MessagesMuets messages;
    fondation::QuestionsParDefaut questions;
    fondation::ProgressionMuette progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression};

    // Writes the INI file, then points the process-wide RepQuiltar at its folder. That folder is
    // deleted with this object, so the object must outlive the measured loop.
    BancCodes() {
        // A donnees.INI of a real size: a few sections of a few dozen keys.
        QByteArray ini;
        // The names are single-byte text, \xe9 being é. The four sections repeat the same keys,
        // Cle0 to Cle39, so a key alone does not tell its section.
        for (const char* section : {"[G\xe9n\xe9ral]", "[R\xe9gion]", "[Agence]", "[Banque]"}) {
            ini += QByteArray(section) + "\r\n";
            for (int k = 0; k < 40; ++k)
                ini += "Cle" + QByteArray::number(k) + "=Valeur num\xe9ro " + QByteArray::number(k) + "\r\n";
        }
        fondation::EcrireFichierAtomique(dossier.path() + QStringLiteral("/donnees.INI"), ini);
        fondation::Fondation().Dossiers.RepQuiltar = dossier.path() + u'/';
    }
};

// Gives each code its own paragraph and line: with CodeDate, index 1 yields "Valeur 1 :
// #zqv(date(8))#."
QByteArray ModeleCodes(int codes, const char* (*code)(int)) {
    QByteArray modele = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < codes; ++i) {
        modele += "\\pard\\ql\\fs22 Valeur ";
        modele += QByteArray::number(i);
        modele += " : #zqv(";
        modele += code(i);
        modele += ")#.\\par\n";
    }
    return modele + "}\n";
}

// The model and the context are built once, outside the timed loop; cutting the model into pieces
// is timed along with processing them.
void MesurerCodes(benchmark::State& etat, const char* (*code)(int)) {
    const int codes = static_cast<int>(etat.range(0));
    const QByteArray modele = ModeleCodes(codes, code);
    BancCodes banc;
    for (auto _ : etat)
        benchmark::DoNotOptimize(
            generateur::TraiterMorceaux(generateur::DecouperEnMorceaux(modele), false, banc.contexte));
    // An inverted rate reads as seconds per code: 10,000 codes in a 50 ms iteration show as 5 µs.
    etat.counters["temps_par_code"] = benchmark::Counter(
        codes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const char* CodeIni(int i) {
    // The third code writes é as an RTF escape and differs in case from the file's section and
    // key; the last has an extra part before its key.
    static const char* const codes[] = {"INI:Cle7", "INI:Agence:Cle31", "ini:r\\'e9gion:CLE12",
                                        "INI:Banque:Nord:Cle39"};
    return codes[i % 4];
}

const char* CodeDate(int i) {
    static const char* const codes[] = {"date(0)", "date(8)", "date(11)", "date(13)"};
    return codes[i % 4];
}

void CodesIni(benchmark::State& etat) {
    MesurerCodes(etat, CodeIni);
}
BENCHMARK(CodesIni)->Arg(10000)->Unit(benchmark::kMillisecond);

// The real clock, as a user's run reads it.
void CodesDate(benchmark::State& etat) {
    MesurerCodes(etat, CodeDate);
}
BENCHMARK(CodesDate)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
