// Generation cost: it must grow linearly with the model's size, its number of codes and the rows
// of its tables.

#include "SortieMuette.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "generator/Tableaux.h"
#include "kalvo/EcritureKalvo.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Banc {
    fondation::MessagesMuets messages;
    fondation::QuestionsParDefaut questions;
    fondation::ProgressionMuette progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression, {}, [] {
                                                return QDateTime(QDate(2008, 12, 13), QTime(14, 7, 9));
                                            }};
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
        benchmark::DoNotOptimize(
            generateur::TraiterMorceaux(generateur::DecouperEnMorceaux(modele), false, banc.contexte));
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
        benchmark::DoNotOptimize(
            generateur::TraiterMorceaux(generateur::DecouperEnMorceaux(modele), false, banc.contexte));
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
        benchmark::DoNotOptimize(
            generateur::TraiterMorceaux(generateur::DecouperEnMorceaux(modele), false, banc.contexte));
    etat.SetBytesProcessed(etat.iterations() * modele.size());
}
BENCHMARK(ModeleSansCode20Mo)->Unit(benchmark::kMillisecond);

// Tables: 100 tables over 14 study years (the year before the first and 13 more), of a growing
// number of rows, half of them data series read from the case's files, half totals over the
// rows above. The time must grow linearly with the rows.
struct CasTableaux {
    QTemporaryDir dossier;
    QString cas;

    CasTableaux() {
        cas = dossier.path() + QStringLiteral("/Dossiers/BANC.ZQV/");
        fondation::EnregistrementDossier identite;
        identite.PremiereAnnee = 2020;
        identite.NbAnEtude = 13;
        identite.DateDebut = QStringLiteral("01/07/2020");
        QList<fondation::EnregistrementDon> lignes;
        for (int n = 1; n <= 40; ++n) {
            fondation::EnregistrementDon ligne{
                QStringLiteral("L%1:0").arg(n), QStringLiteral("Ligne %1").arg(n), {}};
            for (int k = 0; k < 14; ++k)
                ligne.Valeurs[k] = static_cast<float>(n * 1000 + k * 17 - 300);
            lignes << ligne;
        }
        EcrireFichierKalvo(cas + QStringLiteral("BANC.ZQV"), OctetsDossier(identite));
        EcrireFichierKalvo(cas + QStringLiteral("RES.DON"), OctetsDonnees(lignes));
        fondation::EtatFondation& etat = fondation::Fondation();
        etat.RepDossier[0] = dossier.path() + QStringLiteral("/Dossiers/");
        etat.NomDossier[0] = QStringLiteral("BANC.ZQV");
        fondation::MessagesMuets messages;
        fondation::LireEnregistrementDossier(messages);
    }
};

// The code of a table of `lignes` rows: a header row of the study years, then rows that are
// alternately a data series and a total over two rows above.
QByteArray CodeTableauBanc(int lignes) {
    const QByteArray style = ";5006;10;1;0;0;0;0;0;r;1;1;1;1;8]";
    QByteArray code = "taba2p1cr1;larg2000;larg7000([280;120][Exercice" + style + "[entete:1:" + style;
    for (int n = 2; n <= lignes; ++n) {
        code += "#[280;120][Ligne_" + QByteArray::number(n) + style;
        if (n % 2 == 0)
            code += "[serie:RES.DON+RES-" + QByteArray::number(n % 40 + 1) + ":0:0" + style;
        else
            code += "[totalC:(LG" + QByteArray::number(n - 1) + "+LG" + QByteArray::number(n / 2 + 1) +
                    ")/2:1:0" + style;
    }
    return code + ")";
}

QByteArray ModeleTableaux(int tableaux, int lignes) {
    const QByteArray code = CodeTableauBanc(lignes);
    QByteArray modele = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n";
    for (int t = 0; t < tableaux; ++t)
        modele += "\\pard Tableau " + QByteArray::number(t) + "\\par\n{#zqv(" + code + ")#}\n";
    return modele + "}\n";
}

// One case folder for every table benchmark: each builds the program's selection.
void PreparerCasTableaux() {
    static CasTableaux cas;
}

void TableauxParLigne(benchmark::State& etat) {
    PreparerCasTableaux();
    const int lignes = static_cast<int>(etat.range(0));
    const QByteArray modele = ModeleTableaux(100, lignes);
    Banc banc;
    for (auto _ : etat)
        benchmark::DoNotOptimize(
            generateur::TraiterMorceaux(generateur::DecouperEnMorceaux(modele), false, banc.contexte));
    etat.SetComplexityN(lignes);
    etat.SetItemsProcessed(etat.iterations() * 100 * lignes);
    etat.counters["temps_par_ligne"] = benchmark::Counter(
        100.0 * lignes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TableauxParLigne)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Arg(511)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same document as a run makes it: the model read a piece at a time and the result streamed
// to its file as it comes (here to a device that keeps nothing), never held whole in memory.
void TableauxEnFluxParLigne(benchmark::State& etat) {
    PreparerCasTableaux();
    const int lignes = static_cast<int>(etat.range(0));
    const QByteArray modele = ModeleTableaux(100, lignes);
    Banc banc;
    for (auto _ : etat) {
        generateur::LecteurMorceaux lecteur{QByteArrayView(modele)};
        SortieMuette sortie;
        generateur::TraiterMorceaux([&lecteur](QByteArray& morceau) { return lecteur.Lire(morceau); },
                                    generateur::CompterBalises(modele), false, banc.contexte, sortie);
    }
    etat.SetComplexityN(lignes);
    etat.SetItemsProcessed(etat.iterations() * 100 * lignes);
    etat.counters["temps_par_ligne"] = benchmark::Counter(
        100.0 * lignes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TableauxEnFluxParLigne)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Arg(511)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same tables built alone, without the document around them: what the rows cost, apart from
// copying the tables into the document.
void ConstructionTableauParLigne(benchmark::State& etat) {
    PreparerCasTableaux();
    const int lignes = static_cast<int>(etat.range(0));
    const QString code = QString::fromLatin1(CodeTableauBanc(lignes));
    Banc banc;
    for (auto _ : etat)
        for (int t = 0; t < 100; ++t)
            benchmark::DoNotOptimize(generateur::ConstruireTableau(code, banc.contexte));
    etat.SetComplexityN(lignes);
    etat.SetItemsProcessed(etat.iterations() * 100 * lignes);
    etat.counters["temps_par_ligne"] = benchmark::Counter(
        100.0 * lignes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ConstructionTableauParLigne)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Arg(511)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
