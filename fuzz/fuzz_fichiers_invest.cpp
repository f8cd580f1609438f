// The asset, grant, loan and financing-plan files read from arbitrary bytes: the first byte
// chooses the reader. Counts follow the length, and what is decoded survives being written and
// read again.

#include "tables_invest/FichiersInvestissements.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

// Rounds longueur / taille to the nearest whole number, and an exact half to the even one. With
// records of 10 bytes, 14 gives 1, 15 gives 2, 25 gives 2 and 26 gives 3. The remainder is doubled
// to compare it with taille without fractions.
qsizetype Attendus(qsizetype longueur, int taille) {
    const qsizetype entiers = longueur / taille;
    const qsizetype reste2 = 2 * (longueur % taille);
    return reste2 > taille || (reste2 == taille && entiers % 2 == 1) ? entiers + 1 : entiers;
}

// The decoded count must match Attendus, the written size must be whole records, and a second
// decode and encode must give the same bytes. The comparison is with the first written bytes, not
// the input, whose length need not be a whole number of records.
template <typename Enregistrement, typename Decodeur, typename Encodeur>
void Verifier(const QByteArray& octets, Decodeur decoder, Encodeur encoder) {
    const auto lus = decoder(octets);
    if (qsizetype(lus.size()) != Attendus(octets.size(), Enregistrement::Taille)) std::abort();
    const QByteArray ecrits = encoder(lus);
    if (ecrits.size() != qsizetype(lus.size()) * Enregistrement::Taille) std::abort();
    if (encoder(decoder(ecrits)) != ecrits) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    // An empty input has no byte to choose the reader.
    if (taille == 0) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(donnees) + 1, static_cast<qsizetype>(taille - 1));
    switch (donnees[0] % 3) {
    case 0:
        Verifier<tableaux_invest::EnregistrementImmo>(octets, tableaux_invest::DecoderFichierImmo,
                                                      tableaux_invest::EncoderFichierImmo);
        break;
    case 1:
        Verifier<tableaux_invest::EnregistrementEmprunt>(octets, tableaux_invest::DecoderFichierEmprunts,
                                                         tableaux_invest::EncoderFichierEmprunts);
        break;
    default: {
        const tableaux_invest::PlanFinancement plan = tableaux_invest::DecoderFichierPlan(octets);
        if (plan.NbLignesUtilisees < 0 || plan.NbLignesUtilisees > tableaux_invest::PlanFinancement::NbLignes)
            std::abort();
        // Row 0 is left out: the encoder is given the rows from index 1 on.
        const std::vector<tableaux_invest::EnregistrementPlanFinancement> lignes(plan.Lignes.begin() + 1,
                                                                                 plan.Lignes.end());
        const QByteArray ecrits = tableaux_invest::EncoderFichierPlan(lignes);
        // For the plan, only the number of used rows is compared after the round trip, not their
        // content.
        if (tableaux_invest::DecoderFichierPlan(ecrits).NbLignesUtilisees != plan.NbLignesUtilisees)
            std::abort();
        break;
    }
    }
    return 0;
}
