// Investment tables over a case that grows: assets, grants, loans and a financing plan of up to
// 20 lines, every investment table of a model generated as a run writes it. The time per asset or
// loan must stay flat as the case grows.

#include "SortieMuette.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "kalvo/EcritureKalvo.h"
#include "tables_invest/FichiersInvestissements.h"
#include "tables_invest/ServicesInvestissementsTableaux.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Closes the cell it is appended to: the "]" at its end matches the "[" opened before the label
// and again before the row name.
const QByteArray Style = ";5006;10;1;0;0;0;0;0;r;1;1;1;1;8]";

// One table per predefined investment row.
QByteArray ModeleInvestissements() {
    // The brace opened here holds the whole document and is closed only by the return, after the
    // last table.
    QByteArray modele = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n";
    for (const char* valeur : {"imemp:immos", "imemp:subvt", "imemp:emprt", "imemp:inves", "imemp:inve1",
                               "imemp:finap", "imemp:empr2", "imemp:empr3"})
        modele += "\\pard Tableau " + QByteArray(valeur) +
                  "\\par\n{#zqv(taba2p1r;larg1500;larg7200([0;120][Libell\\'e9" + Style + "[" + valeur +
                  Style + "))#}\n";
    return modele + "}\n";
}

// A case of `nbImmos` assets, a tenth as many grants, half as many loans, and a plan of up to 20
// lines that they are spread over.
struct CasInvestissements {
    // The folder and its files go when this object is destroyed, so the case must outlive every
    // generation that reads it.
    QTemporaryDir dossier;

    explicit CasInvestissements(int nbImmos) {
        // File names are appended straight to this path, hence its final slash.
        const QString cas = dossier.path() + QStringLiteral("/Dossiers/BANC.ZQV/");
        fondation::EnregistrementDossier identite;
        identite.PremiereAnnee = 2025;
        identite.NbAnEtude = 5;
        identite.DateDebut = QStringLiteral("01/01/2025");
        EcrireFichierKalvo(cas + QStringLiteral("BANC.ZQV"), OctetsDossier(identite));
        // One line for ten assets: 25 assets give 2 lines, 50 give 5, 200 give 20. The lower bound
        // of 1 also keeps the "% nbLignes" below from dividing by zero when there are fewer than
        // ten assets.
        const int nbLignes = std::clamp(nbImmos / 10, 1, tableaux_invest::PlanFinancement::NbLignes);
        std::vector<tableaux_invest::EnregistrementPlanFinancement> plan;
        for (int l = 1; l <= nbLignes; ++l) {
            tableaux_invest::EnregistrementPlanFinancement ligne;
            ligne.NumeroLigne = float(l);
            ligne.Libelle = QStringLiteral("Projet %1").arg(l).leftJustified(50);
            plan.push_back(ligne);
        }
        std::vector<tableaux_invest::EnregistrementImmo> immos, subventions;
        for (int i = 0; i < nbImmos; ++i) {
            tableaux_invest::EnregistrementImmo immo;
            immo.Nature = float(i % 3 != 0);
            immo.TypeImmo = float(i % 7);
            immo.Libelle = QStringLiteral("Immobilisation %1").arg(i).leftJustified(40);
            // The month cycles through the year, padded to two digits: i = 0 gives 01/01/2026, i =
            // 11 gives 01/12/2026 and i = 12 is back to January.
            immo.DateRealisation = QStringLiteral("01/%1/2026").arg(i % 12 + 1, 2, 10, QChar(u'0'));
            immo.Montant = float(1000 + 37 * i);
            immo.Duree = float(5 + i % 10);
            immo.LigneFinancement = float(i % nbLignes + 1);
            for (int a = 0; a < 6; ++a)
                immo.ValeursAnnuelles[std::size_t(a)] = 100.0 * (i + a);
            immos.push_back(immo);
            // The asset is already copied into its list, so the same record can be turned into a
            // grant: it keeps the date, amount, duration and plan line, and changes only type and
            // label. 25 assets give 3 grants, from i = 0, 10 and 20.
            if (i % 10 == 0) {
                immo.TypeImmo = float(i % 2);
                immo.Libelle = QStringLiteral("Subvention %1").arg(i).leftJustified(40);
                subventions.push_back(immo);
            }
        }
        std::vector<tableaux_invest::EnregistrementEmprunt> emprunts;
        // Integer division: 25 assets give 12 loans, and a single asset gives none.
        for (int e = 0; e < nbImmos / 2; ++e) {
            tableaux_invest::EnregistrementEmprunt emprunt;
            emprunt.Nature = float(e % 3);
            emprunt.TypeEmprunt = std::int16_t(e % 3);
            emprunt.Libelle = QStringLiteral("Emprunt %1").arg(e).leftJustified(40);
            emprunt.DateRealisation = QStringLiteral("01/03/2026");
            emprunt.Montant = float(5000 + 101 * e);
            emprunt.Taux1 = 3.5f;
            emprunt.Duree1 = float(5 + e % 15);
            emprunt.Periodicite = 12;
            emprunt.Differe = float(e % 2);
            emprunt.LigneFinancement = std::int16_t(e % nbLignes + 1);
            for (std::size_t a = 0; a < 10; ++a) {
                emprunt.Annuites[a] = float(500 + e + a);
                emprunt.Interets[a] = float(50 + a);
                // Computed in unsigned std::size_t, from 4000 down to 3100 at a = 9; past a = 40
                // it would wrap to a huge number.
                emprunt.CapitalRestantDu[a] = float(4000 - 100 * a);
            }
            emprunts.push_back(emprunt);
        }
        EcrireFichierKalvo(cas + QStringLiteral("Immo.imm"), tableaux_invest::EncoderFichierImmo(immos));
        EcrireFichierKalvo(cas + QStringLiteral("Sub.sub"), tableaux_invest::EncoderFichierImmo(subventions));
        EcrireFichierKalvo(cas + QStringLiteral("Emprunt.emp"),
                           tableaux_invest::EncoderFichierEmprunts(emprunts));
        EcrireFichierKalvo(cas + QStringLiteral("PlanF.fin"), tableaux_invest::EncoderFichierPlan(plan));
        // Selected last, once every file of the case is on disk.
        SelectionnerCasBanc(dossier.path() + QStringLiteral("/Dossiers/"), QStringLiteral("BANC.ZQV"));
    }
};

// The case, the model and the service are built before the loop, so only the generation is timed.
// The service is shared by all iterations of one size.
void TablesInvestissements(benchmark::State& etat) {
    const int nbImmos = static_cast<int>(etat.range(0));
    CasInvestissements cas(nbImmos);
    const QByteArray modele = ModeleInvestissements();
    tableaux_invest::ServicesInvestissementsTableaux investissements;
    qint64 octets = 0;
    for (auto _ : etat)
        octets = GenererSansSortie(modele, {.investissements = &investissements});
    // Grants are left out of the count: 25 assets count as 37 elements, 200 as 300. This count,
    // not the argument, is the N of the linear fit.
    const int elements = nbImmos + nbImmos / 2;
    etat.SetComplexityN(elements);
    // What a run writes, so that a table that writes nothing shows.
    etat.counters["octets"] = double(octets);
    // The rate is elements times iterations over elapsed time, then inverted into seconds per
    // element: 30 ms for 300 elements shows as 100 microseconds.
    etat.counters["temps_par_element"] = benchmark::Counter(
        elements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TablesInvestissements)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
