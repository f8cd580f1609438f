// Value scales chosen by the chart: round steps, four to eight intervals over the values.

#include "graph_models/dessin/Echelles.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

using modeles_graphiques::dessin_interne::Echelle;
using modeles_graphiques::dessin_interne::EchelleAuto;

namespace {

// Rounds instead of truncating: (7.8 - 6.2) / 0.2 comes out slightly below 8 in binary and would
// be counted as 7.
int NbIntervalles(const Echelle& e) {
    return static_cast<int>(std::lround((e.max - e.min) / e.pas));
}

// 1, 2 or 5 times a power of ten.
bool PasRond(double pas) {
    // The small margin keeps an exact power of ten from falling into the decade below when its
    // logarithm comes out a hair short. For 0.5 the power is 0.1 and the quotient 5. The step must
    // be positive.
    const double puissance = std::pow(10.0, std::floor(std::log10(pas) + 1e-9));
    const double f = pas / puissance;
    for (const double rond : {1.0, 2.0, 5.0})
        if (std::fabs(f - rond) < 1e-6) return true;
    return false;
}

} // namespace

TEST(Echelles, PasRondsEtIntervallesDesGraphiquesDeGestion) {
    // Inputs, then the exact scale expected. With 14.5, steps of 2 reach 16 in eight intervals;
    // with 16.5 they would need nine, so the step becomes 5 and the scale ends at 20.
    const struct {
        double bas, haut;
        bool avecZero;
        double min, max, pas;
    } cas[] = {
        // A herd of 52 to 60 head: six steps of 10, not three of 20.
        {52, 60, true, 0, 60, 10},
        {0, 100, true, 0, 100, 20},
        {54000, 75600, true, 0, 80000, 10000},
        {128000, 226800, true, 0, 250000, 50000},
        // Eight intervals at most.
        {0, 14.5, true, 0, 16, 2},
        {0, 16.5, true, 0, 20, 5},
        {-1500.25, 3000, true, -2000, 3000, 1000},
        {-2, -0.5, true, -2, 0, 0.5},
        // Without zero, the scale holds the values only.
        {86.5, 110, false, 85, 110, 5},
        {65.8, 77, false, 64, 78, 2},
        // All values equal.
        {0, 0, true, 0, 1, 0.2},
        {7, 7, false, 6.2, 7.8, 0.2},
    };
    for (const auto& c : cas) {
        const Echelle e = EchelleAuto(c.bas, c.haut, c.avecZero);
        EXPECT_DOUBLE_EQ(e.min, c.min) << c.bas << " " << c.haut;
        EXPECT_DOUBLE_EQ(e.max, c.max) << c.bas << " " << c.haut;
        EXPECT_DOUBLE_EQ(e.pas, c.pas) << c.bas << " " << c.haut;
    }
    // Labels use a decimal comma.
    EXPECT_EQ(EchelleAuto(-2, -0.5, true).Texte(-1.5), QStringLiteral("-1,5"));
}

TEST(Echelles, QuatreAHuitIntervallesRondsPourToutesLesValeurs) {
    // Ranges of every width and position, from hundredths to hundreds of millions.
    for (double haut = 0.013; haut < 5e8; haut *= 1.037)
        for (const double part : {-1.0, -0.3, 0.0, 0.25, 0.9})
            for (const bool avecZero : {true, false}) {
                // The lower value is a share of the upper one: -1 gives a range centred on zero,
                // 0.9 a narrow range far from it.
                const double bas = haut * part;
                const Echelle e = EchelleAuto(bas, haut, avecZero);
                SCOPED_TRACE(testing::Message() << bas << " .. " << haut << (avecZero ? " avec zéro" : ""));
                EXPECT_TRUE(PasRond(e.pas)) << e.pas;
                EXPECT_GE(NbIntervalles(e), 4) << e.min << " " << e.max << " " << e.pas;
                EXPECT_LE(NbIntervalles(e), 8) << e.min << " " << e.max << " " << e.pas;
                // When zero is wanted, the scale must reach down to it even if all values are
                // positive. The tolerance grows with the values, as their rounding errors do.
                EXPECT_LE(e.min, (avecZero ? std::min(bas, 0.0) : bas) + 1e-9 * haut);
                EXPECT_GE(e.max, haut - 1e-9 * haut);
            }
}

TEST(Echelles, ValeursExtremesSansBoucleNiGraduationsInfinies) {
    const double inf = std::numeric_limits<double>::infinity();
    // The width of the first range overflows to infinity, and the second is so small that it is
    // subnormal.
    const std::pair<double, double> cas[] = {
        {-1e308, 1e308}, {0, 1e-320}, {std::numeric_limits<double>::quiet_NaN(), 1}, {-inf, 0}};
    for (const auto& [bas, haut] : cas) {
        const Echelle e = EchelleAuto(bas, haut, true);
        // No particular scale is required here, only a finite one with a positive step. NaN also
        // fails the comparison.
        EXPECT_TRUE(std::isfinite(e.min) && std::isfinite(e.max) && e.pas > 0) << bas << " " << haut;
        // Bounds the list of graduations, which a step too small for the range would make endless.
        EXPECT_LE(e.Graduations().size(), 51u);
    }
}
