// Crop tables over a case that grows: 25 to 200 annual crops, each with its 37 series in
// "cult.clt" and its data file of 37 lines, generated as a block of every crop line (one row
// per crop and keyword, with the category subtotals) and as a crop sheet of 37 series rows
// repeated for each crop. The time per crop must stay flat as the case grows.

#include "SortieMuette.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Enregistrement.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "kalvo/EcritureKalvo.h"
#include "tables_crops/Cultures.h"
#include "tables_crops/ServicesCulturesTableaux.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QByteArray Style = ";5006;10;1;0;0;0;0;0;r;1;1;1;1;8]";
const QByteArray Entete =
    "[300;100][Exercice;5006;10;1;1;0;0;0;0;l;1;1;1;1;16][entete:1:;5006;10;1;1;0;0;0;0;c;1;1;1;1;16]";

// A table of every crop-line keyword, then a numbered crop sheet with a heading and a row for
// each of the 37 lines of the crop's data file.
QByteArray ModeleCultures() {
    QByteArray bloc = Entete;
    for (const char* mot :
         {"Rendement",  "Assolement",  "QteReColte",  "QtePreleve",  "PrixUnitaire", "AutreProduit",
          "PrimeEtDiv", "ProduitUnit", "ChargeUnit",  "MargeUnit",   "MargeGlobale", "StockFin",
          "QteVendue",  "QteAchat",    "Varstock",    "ValeurStock", "PrixMoyen",    "PrixVente",
          "PrixAchat",  "PrixCession", "VarInv",      "Engrais",     "Semence",      "Traitement",
          "Travaux",    "Taxe1",       "AutreCharge", "Creance"})
        bloc += "#[300;100][" + QByteArray(mot) + Style + "[cultu:" + mot + ":2" + Style;
    QByteArray fiche = Entete;
    for (int ligne = 1; ligne <= 37; ++ligne)
        fiche += "#[300;100][Ligne_" + QByteArray::number(ligne) + Style + "[scult:@" +
                 QByteArray::number(ligne) + ":2:0" + Style;
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
           "\\pard Cultures\\par\n{#zqv(taba2p1r0;larg2800;larg6500(" +
           bloc + "))#}\n\\pard Fiches\\par\n{#zqv(culture13taba2p1r0;larg2800;larg6500(" + fiche +
           "))#}\n}\n";
}

// A case of `nbCultures` annual crops of the four line types in turn, each with its 37 series
// and its data file.
struct CasCultures {
    QTemporaryDir dossier;

    explicit CasCultures(int nbCultures) {
        const QString cas = dossier.path() + QStringLiteral("/Dossiers/BANC.ZQV/");
        fondation::EnregistrementDossier identite;
        identite.PremiereAnnee = 2025;
        identite.NbAnEtude = 5;
        identite.DateDebut = QStringLiteral("01/01/2025");
        EcrireFichierKalvo(cas + QStringLiteral("BANC.ZQV"), OctetsDossier(identite));
        QByteArray liste;
        for (int n = 1; n <= nbCultures; ++n) {
            tableaux_cultures::EnregistrementCulture culture;
            culture.Numero = float(n);
            culture.Nom = QStringLiteral("Culture %1").arg(n);
            culture.UniteRendement = QStringLiteral("0");
            culture.TypeLigne = std::int16_t(1 + n % 4);
            QList<fondation::EnregistrementDon> lignes(37);
            for (int k = 0; k < 37; ++k) {
                lignes[k].Code = QStringLiteral("L%1:2").arg(k + 1);
                lignes[k].Libelle = QStringLiteral("Ligne %1").arg(k + 1);
                for (int annee = 0; annee < 11; ++annee) {
                    culture.Series[std::size_t(k)][std::size_t(annee)] = float(n + k + annee) / 4;
                    lignes[k].Valeurs[std::size_t(annee)] = float(n * 10 + k + annee) / 8;
                }
            }
            fondation::EcrivainEnregistrement ecrivain(tableaux_cultures::EnregistrementCulture::Taille);
            tableaux_cultures::EncoderCulture(ecrivain, 0, culture);
            liste += ecrivain.Resultat();
            EcrireFichierKalvo(cas + QStringLiteral("Cult%1.don").arg(n), OctetsDonnees(lignes));
        }
        EcrireFichierKalvo(cas + QStringLiteral("cult.clt"), liste);
        SelectionnerCasBanc(dossier.path() + QStringLiteral("/Dossiers/"), QStringLiteral("BANC.ZQV"));
    }
};

void TablesCultures(benchmark::State& etat) {
    const int nbCultures = static_cast<int>(etat.range(0));
    CasCultures cas(nbCultures);
    const QByteArray modele = ModeleCultures();
    tableaux_cultures::ServicesCulturesTableaux cultures;
    qint64 octets = 0;
    for (auto _ : etat)
        octets = GenererSansSortie(modele, {.cultures = &cultures});
    etat.SetComplexityN(nbCultures);
    // What a run writes, so that a table that writes nothing shows.
    etat.counters["octets"] = double(octets);
    etat.counters["temps_par_culture"] = benchmark::Counter(
        nbCultures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TablesCultures)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
