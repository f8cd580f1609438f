/*
 * Turns the "investissements" object of each case in the demo description into four binary files
 * in that case's folder. Each JSON array goes through a reader that fills records, an encoder of
 * tableaux_invest turns the records into bytes, and EcrireFichierKalvo puts them on disk. The
 * readers rely on small helpers whose JSON defaults stand in for absent keys, so an incomplete
 * description still yields records. The first write that fails ends the run, and the files written
 * before it stay.
 */
#include "InvestissementsDemo.h"

#include "kalvo/EcritureKalvo.h"
#include "tables_invest/FichiersInvestissements.h"

#include <QDir>
#include <QJsonArray>

namespace {

// An absent key or a value that is not a number gives 0 without an error. The narrowing to float
// keeps about seven significant digits.
float Reel(const QJsonObject& o, const char* cle) {
    return float(o.value(QLatin1String(cle)).toDouble());
}

// Numbers are not converted to text: toString() gives an empty string for anything but a JSON
// string, so dates and labels must be quoted in the description.
QString Texte(const QJsonObject& o, const char* cle) {
    return o.value(QLatin1String(cle)).toString();
}

// Stops at the shorter of the JSON array and the fixed-size series. With 3 values, entries 0 to 2
// are set and the rest keep what the record already held; values beyond N are dropped.
template <typename T, std::size_t N>
void LireSerie(const QJsonObject& o, const char* cle, std::array<T, N>& serie) {
    const QJsonArray valeurs = o.value(QLatin1String(cle)).toArray();
    for (qsizetype i = 0; i < valeurs.size() && i < qsizetype(N); ++i)
        serie[std::size_t(i)] = T(valeurs[i].toDouble());
}

// Assets and grants share one record.
std::vector<tableaux_invest::EnregistrementImmo> LireImmos(const QJsonArray& liste) {
    std::vector<tableaux_invest::EnregistrementImmo> immos;
    for (const QJsonValue& v : liste) {
        // An element that is not an object becomes an empty one and still produces a record, so
        // the records keep the positions of the list.
        const QJsonObject o = v.toObject();
        tableaux_invest::EnregistrementImmo e;
        e.Nature = Reel(o, "Nature");
        e.TypeImmo = Reel(o, "TypeImmo");
        e.Libelle = Texte(o, "Libelle");
        e.DateRealisation = Texte(o, "DateRealisation");
        e.Montant = Reel(o, "Montant");
        e.Duree = Reel(o, "Duree");
        e.TypeAmortissement = Reel(o, "TypeAmortissement");
        e.DateRevente = Texte(o, "DateRevente");
        e.MontantRevente = Reel(o, "MontantRevente");
        e.LigneFinancement = Reel(o, "LigneFinancement");
        e.Differe = Reel(o, "Differe");
        e.MontantLSM = Reel(o, "MontantLSM");
        LireSerie(o, "ValeursAnnuelles", e.ValeursAnnuelles);
        immos.push_back(e);
    }
    return immos;
}

// The yearly series are copied as given, not worked out from the amount, rates and durations, so
// the description itself has to keep them consistent.
std::vector<tableaux_invest::EnregistrementEmprunt> EmpruntsDepuisJson(const QJsonArray& liste) {
    std::vector<tableaux_invest::EnregistrementEmprunt> emprunts;
    for (const QJsonValue& v : liste) {
        const QJsonObject o = v.toObject();
        tableaux_invest::EnregistrementEmprunt e;
        e.Nature = Reel(o, "Nature");
        // Unlike Reel, toInt() gives 0 for a number with a fraction: 2 stays 2, but 2.5 becomes 0.
        e.TypeEmprunt = std::int16_t(o.value(QLatin1String("TypeEmprunt")).toInt());
        e.Libelle = Texte(o, "Libelle");
        // True is stored as -1 and not 1; false or an absent key gives 0.
        e.PretJA = o.value(QLatin1String("PretJA")).toBool() ? std::int16_t(-1) : std::int16_t(0);
        e.DateRealisation = Texte(o, "DateRealisation");
        e.DateFin = Texte(o, "DateFin");
        e.Montant = Reel(o, "Montant");
        e.Taux1 = Reel(o, "Taux1");
        e.Duree1 = Reel(o, "Duree1");
        e.Taux2 = Reel(o, "Taux2");
        e.Duree2 = Reel(o, "Duree2");
        e.DureeComplement = Reel(o, "DureeComplement");
        e.Periodicite = Reel(o, "Periodicite");
        e.Differe = Reel(o, "Differe");
        // A 16-bit integer here, whereas LireImmos reads the same key into a float.
        e.LigneFinancement = std::int16_t(o.value(QLatin1String("LigneFinancement")).toInt());
        LireSerie(o, "Annuites", e.Annuites);
        LireSerie(o, "Interets", e.Interets);
        LireSerie(o, "CapitalRestantDu", e.CapitalRestantDu);
        LireSerie(o, "FinancementsAnnuels", e.FinancementsAnnuels);
        e.MontantDiffere = Reel(o, "MontantDiffere");
        e.Echeance1 = Reel(o, "Echeance1");
        e.Echeance2 = Reel(o, "Echeance2");
        emprunts.push_back(e);
    }
    return emprunts;
}

// Lines numbered in order from 1; the labels padded as Kalvo pads them.
std::vector<tableaux_invest::EnregistrementPlanFinancement> LirePlan(const QJsonArray& liste) {
    std::vector<tableaux_invest::EnregistrementPlanFinancement> lignes;
    for (const QJsonValue& v : liste) {
        const QJsonObject o = v.toObject();
        tableaux_invest::EnregistrementPlanFinancement l;
        // Taken before push_back, so the first line sees a size of 0 and gets number 1.
        l.NumeroLigne = float(lignes.size() + 1);
        // The last argument also cuts longer labels, so the result has exactly 50 characters: a
        // 7-character label gains 43 spaces, a 60-character one loses its last 10.
        l.Libelle = Texte(o, "Libelle").leftJustified(50, u' ', true);
        l.CodeLigne = Reel(o, "CodeLigne");
        l.MontantLigne = Reel(o, "MontantLigne");
        lignes.push_back(l);
    }
    return lignes;
}

} // namespace

bool EcrireInvestissementsDemo(const QString& racine, const QJsonObject& description, QString* erreur) {
    for (const QJsonValue& v : description.value(QLatin1String("dossiers")).toArray()) {
        const QJsonObject cas = v.toObject();
        const QJsonObject invest = cas.value(QLatin1String("investissements")).toObject();
        // No file is written for such a case. One key in the object is enough to get all four
        // files, the absent arrays being encoded as empty lists.
        if (invest.isEmpty()) continue;
        const QDir dossier(QDir(racine).filePath(Texte(cas, "emplacement") + u'/' + Texte(cas, "nom")));
        // The four contents are encoded while this table is built, before the first of them is
        // written.
        const struct {
            const char* nom;
            QByteArray octets;
        } fichiers[] = {{"Immo.imm", tableaux_invest::EncoderFichierImmo(
                                         LireImmos(invest.value(QLatin1String("Immo.imm")).toArray()))},
                        {"Sub.sub", tableaux_invest::EncoderFichierImmo(
                                        LireImmos(invest.value(QLatin1String("Sub.sub")).toArray()))},
                        {"Emprunt.emp", tableaux_invest::EncoderFichierEmprunts(EmpruntsDepuisJson(
                                            invest.value(QLatin1String("Emprunt.emp")).toArray()))},
                        {"PlanF.fin", tableaux_invest::EncoderFichierPlan(
                                          LirePlan(invest.value(QLatin1String("PlanF.fin")).toArray()))}};
        for (const auto& f : fichiers)
            if (!EcrireFichierKalvo(dossier.filePath(QLatin1String(f.nom)), f.octets, erreur)) return false;
    }
    return true;
}
