/*
 * Builds one totals row, as RTF, for a table that sets investments against their financing. The
 * row number picks both the label and the lines of IMMORES.DON that feed the study years; the
 * yearly values and their sum are worked out first, then the cells are added from left to right. A
 * value travels as an optional, so that an unreadable one blanks the sum instead of counting as
 * zero in it.
 */
#include "TotauxInvestFinancCerfa.h"

#include "foundation/OutilsAffichage.h"
#include "foundation/Regional.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tableaux_invest {

namespace {

using Style = LigneRtf::Style;

constexpr int Entoure[4] = {1, 1, 1, 1};
const QString Blanc = QStringLiteral(" ");

// Cell look shared by the row: 16 half-points is 8 point text. Callers give background 16 to
// headings and 8 to amounts and spacers.
Style Cellule(int fond, bool gras, int couleur = 1) {
    return {.taille = 16, .fond = fond, .couleur = couleur, .gras = gras};
}

// v(numero, y); nothing when a value cannot be read.
std::optional<float> ValeurAnnee(int numero, int annee, const CadreTableau& cadre,
                                 generateur::ContexteGeneration& contexte) {
    // A value the file does not give blanks the year, and with it the sum.
    const auto immores = [&](int ligne) { return ValeurImmores(annee, ligne, cadre.decimales, contexte); };
    // Combined from left to right in double precision, shown as a Single.
    const auto quatreTermes = [&](int premiere) -> std::optional<float> {
        // All four are read before the test, and a single missing one drops the year. With 100,
        // 30, 5 and 2 read, the result is 100 - 30 + 5 + 2 = 77.
        const std::optional<double> a = immores(premiere);
        const std::optional<double> b = immores(38);
        const std::optional<double> c = immores(53);
        const std::optional<double> d = immores(54);
        if (!a || !b || !c || !d) return std::nullopt;
        return static_cast<float>(*a - *b + *c + *d);
    };
    const auto une = [&](int ligne) -> std::optional<float> {
        const std::optional<double> valeur = immores(ligne);
        if (!valeur) return std::nullopt;
        return static_cast<float>(*valeur);
    };
    switch (numero) {
    case 1:
        return quatreTermes(44);
    case 2:
        return une(45);
    case 4:
        return une(41);
    case 6:
        return quatreTermes(64);
    default:
        return 0.0f;
    }
}

} // namespace

QString LigneTotalInvestFinancCerfa(const CadreTableau& cadre, int numero, const QString& variante,
                                    float totalInvest, int nbAnnees,
                                    generateur::ContexteGeneration& contexte) {
    // Indexed by numero - 1, so the range check below must come before any use. Row 1 has an empty
    // label because its title sits in the left-hand cells.
    static constexpr const char16_t* libelles[] = {u"",
                                                   u"TOTAL PRETS MTS-JA",
                                                   u"TOTAL PSM - PSE",
                                                   u"TOTAL SUBVENTIONS",
                                                   u"TOTAL AUTRES PRETS",
                                                   u"TOTAL AUTOFINANCEMENT"};
    if (numero < 1 || numero > 6) return {};
    const bool sansAnnees = variante == u"a";
    const auto montant = [&](std::optional<float> valeur) {
        return valeur ? TexteMontant(*valeur, cadre, ZeroMontant::Blanc) : Blanc;
    };
    const auto couleur = [&](std::optional<float> valeur) {
        return CouleurMontant(valeur.value_or(0), cadre);
    };

    // Lines 3 and 5 read nothing. A value that cannot be read stays blank, and so does the sum.
    std::vector<std::optional<float>> valeurs(std::size_t(std::max(nbAnnees, 0)), 0.0f);
    std::optional<float> somme = 0.0f;
    if (numero != 3 && numero != 5 && nbAnnees > 0) {
        // Asked once before the loop; when it is false no year is read, and the years and the sum
        // are blank.
        const bool donnees = DonneesPDEPresentes(QStringLiteral("IMMORES.DON"), contexte);
        for (int y = 1; y <= nbAnnees; ++y) {
            std::optional<float>& valeur = valeurs[std::size_t(y - 1)];
            valeur = donnees ? ValeurAnnee(numero, y, cadre, contexte) : std::nullopt;
            // Once empty, the sum stays empty whatever later years give: 10, nothing, 5 ends as
            // nothing, not 15.
            somme = valeur && somme ? std::optional<float>(*somme + *valeur) : std::nullopt;
        }
    }

    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    if (numero == 1) {
        ligne.Cellule(QStringLiteral("TOTAL INVESTISSEMENTS"), 2400, u'c', Entoure, Cellule(16, true));
        ligne.Cellule(montant(totalInvest), 4000, u'c', Entoure, Cellule(8, true, couleur(totalInvest)));
    } else {
        ligne.Cellule(Blanc, 2400, u'c', {0, 0, 0, 0}, Cellule(8, true));
        ligne.Cellule(Blanc, 4000, u'c', {0, 0, 0, 1}, Cellule(8, true));
    }
    QString libelle = QString::fromUtf16(libelles[numero - 1]);
    if (numero == 2 && sansAnnees) libelle = QStringLiteral("TOTAL PRETS");
    // No right border here and, in row 1, no left border on the next cell, so that the two read as
    // one wide cell.
    ligne.Cellule(libelle, 7500, u'c', {1, 1, 1, 0}, Cellule(16, true));
    if (numero == 1)
        ligne.Cellule(Blanc, 9400, u'c', {1, 1, 0, 1}, Cellule(16, true));
    else
        ligne.Cellule(montant(somme), 9400, u'c', Entoure, Cellule(8, true, couleur(somme)));
    if (!sansAnnees) {
        for (int y = 1; y <= nbAnnees; ++y) {
            const std::optional<float> valeur = valeurs[std::size_t(y - 1)];
            // Right edges go on from 9400 in steps of 950: 10350 for year 1, 11300 for year 2.
            ligne.Cellule(montant(valeur), 9400 + 950 * y, u'c', Entoure, Cellule(8, false, couleur(valeur)));
        }
    }
    return ligne.Terminer(FinLigne);
}

} // namespace tableaux_invest
