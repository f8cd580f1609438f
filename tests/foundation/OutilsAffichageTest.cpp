/*
 * Checks how numbers are written for display and how a data file's name gives its code. Tables fix
 * individual results: a comma before decimals, no-break spaces between thousands, halves rounded
 * to even, blanks for zero and an automatic choice of decimals. A final sweep over float bit
 * patterns compares FormaterNombre with FormaterDecimal applied to a value rounded beforehand,
 * covering magnitudes that the tables leave out.
 */
#include "foundation/OutilsAffichage.h"

#include "foundation/Regional.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// One call to FormaterNombre and the exact text it must give, no-break spaces included.
struct CasNombre {
    float valeur;
    int decimales;
    bool blancSiZero;
    QString attendu;
};

// Shows the arguments with both texts on failure, since the rows of a table share this one check.
void Verifier(const CasNombre& c) {
    const QString obtenu = fondation::FormaterNombre(c.valeur, c.decimales, c.blancSiZero);
    EXPECT_EQ(obtenu, c.attendu) << c.valeur << " avec " << c.decimales << " décimales -> \""
                                 << qPrintable(obtenu) << "\" au lieu de \"" << qPrintable(c.attendu) << '"';
}

} // namespace

TEST(OutilsAffichage, FormaterNombreAvecDecimalesFixes) {
    // The halves are exact in binary, so they are true ties: 0.125 at two decimals is 12.5
    // hundredths and gives 12, while 0.375 is 37.5 and gives 38. Asked-for decimals are padded
    // with zeros, and the minus sign stands before the grouped digits.
    const CasNombre cas[] = {
        // Halves go to the even neighbour, at every number of decimals.
        {2.5f, 0, false, QStringLiteral("2")},
        {3.5f, 0, false, QStringLiteral("4")},
        {0.5f, 0, false, QStringLiteral("0")},
        {-2.5f, 0, false, QStringLiteral("-2")},
        {0.125f, 2, false, QStringLiteral("0,12")},
        {0.375f, 2, false, QStringLiteral("0,38")},
        {1.0625f, 3, false, QStringLiteral("1,062")},
        {1234567.5f, 0, false, QStringLiteral("1\u00A0234\u00A0568")},
        {1234567.5f, 1, false, QStringLiteral("1\u00A0234\u00A0567,5")},
        {16777216.0f, 0, false, QStringLiteral("16\u00A0777\u00A0216")},
        {1234.5678f, 3, false, QStringLiteral("1\u00A0234,568")},
        {999.0f, 0, false, QStringLiteral("999")},
        {1000.0f, 2, false, QStringLiteral("1\u00A0000,00")},
        {0.75f, 1, false, QStringLiteral("0,8")},
        {1.5f, 4, false, QStringLiteral("1,5000")},
        {0.1234567f, 5, false, QStringLiteral("0,12346")},
        {1.5f, 6, false, QStringLiteral("1,500000")},
        {-1234.25f, 1, false, QStringLiteral("-1\u00A0234,2")},
        {-0.75f, 0, false, QStringLiteral("-1")},
    };
    for (const CasNombre& c : cas)
        Verifier(c);
}

TEST(OutilsAffichage, FormaterNombreBlancPourLeSeulZeroExact) {
    // The blank is a single space, not an empty text. It depends on the value before rounding, and
    // -0.0 counts as zero because it compares equal to 0.0.
    const CasNombre cas[] = {
        {0.0f, 2, true, QStringLiteral(" ")},
        {0.0f, 0, true, QStringLiteral(" ")},
        {-0.0f, 2, true, QStringLiteral(" ")},
        {0.0f, fondation::DecimalesAutomatiques, true, QStringLiteral(" ")},
        {0.0f, 2, false, QStringLiteral("0,00")},
        {0.0f, fondation::DecimalesAutomatiques, false, QStringLiteral("0")},
        // Only rounds to zero: never blank.
        {0.001f, 2, true, QStringLiteral("0,00")},
        {0.001f, fondation::DecimalesAutomatiques, true, QStringLiteral("0")},
        {0.4f, 0, true, QStringLiteral("0")},
    };
    for (const CasNombre& c : cas)
        Verifier(c);
}

TEST(OutilsAffichage, FormaterNombreChoisitSesDecimalesSelonLaValeur) {
    constexpr int a = fondation::DecimalesAutomatiques;
    // At most two decimals are kept, and trailing zeros among them are dropped: 12.003 gives 12
    // and 12.304 gives 12,3. A zero in first place stays when the second digit counts, as in
    // 12,05. The value is still rounded to the decimals chosen, so 12.349 gives 12,35.
    const CasNombre cas[] = {
        {12.0f, a, false, QStringLiteral("12")},
        {12.5f, a, false, QStringLiteral("12,5")},
        {12.05f, a, false, QStringLiteral("12,05")},
        {12.003f, a, false, QStringLiteral("12")},
        {12.304f, a, false, QStringLiteral("12,3")},
        {12.349f, a, false, QStringLiteral("12,35")},
        {0.1f, a, false, QStringLiteral("0,1")},
        {0.25f, a, false, QStringLiteral("0,25")},
        {1234567.0f, a, false, QStringLiteral("1\u00A0234\u00A0567")},
        {-12.5f, a, false, QStringLiteral("-12,5")},
        {-12.05f, a, false, QStringLiteral("-12,05")},
        {-1234.003f, a, false, QStringLiteral("-1\u00A0234")},
        // Written "1,5E+07" by the default conversion: "5E" after the comma asks for 2 decimals.
        {15000000.0f, a, false, QStringLiteral("15\u00A0000\u00A0000,00")},
        // Every count outside 0 to 6 is the automatic choice.
        {12.5f, 8, false, QStringLiteral("12,5")},
        {12.05f, -1, false, QStringLiteral("12,05")},
    };
    for (const CasNombre& c : cas)
        Verifier(c);
}

TEST(OutilsAffichage, CodeFichierDonnees) {
    // Case is ignored. Some names are aliases, such as "ol" for OV and "PriAni" for VA, while the
    // other known names give themselves in capitals. The name must match whole, so "cult1" is
    // unknown although "cult" is not. Unknown or empty names give "redrep", in small letters. The
    // extension plays no part: "porc" has none and is accepted.
    const struct {
        QString nom, code;
    } cas[] = {
        {QStringLiteral("vlvb.don"), QStringLiteral("VL")},
        {QStringLiteral("Resbis.DON"), QStringLiteral("RES")},
        {QStringLiteral("ol.don"), QStringLiteral("OV")},
        {QStringLiteral("PriAni.don"), QStringLiteral("VA")},
        {QStringLiteral("pricult.don"), QStringLiteral("CULT")},
        {QStringLiteral("CH.DON"), QStringLiteral("CH")},
        {QStringLiteral("porc"), QStringLiteral("PORC")},
        {QStringLiteral("dpu.don"), QStringLiteral("DPU")},
        {QStringLiteral("Cltp.don"), QStringLiteral("CLTP")},
        {QStringLiteral("ImmoRes.don"), QStringLiteral("IMMORES")},
        {QStringLiteral("OV.DON"), QStringLiteral("OV")},
        {QStringLiteral("resdiv.don"), QStringLiteral("RESDIV")},
        {QStringLiteral("ressai.don"), QStringLiteral("RESSAI")},
        {QStringLiteral("va.don"), QStringLiteral("VA")},
        {QStringLiteral("vl.don"), QStringLiteral("VL")},
        {QStringLiteral("cult.don"), QStringLiteral("CULT")},
        // Only what stands before the first point counts.
        {QStringLiteral("vlvb.old.don"), QStringLiteral("VL")},
        {QStringLiteral("Immo.imm"), QStringLiteral("redrep")},
        {QStringLiteral("cult1.don"), QStringLiteral("redrep")},
        {QStringLiteral("resbis2.don"), QStringLiteral("redrep")},
        {QStringLiteral("x.vl"), QStringLiteral("redrep")},
        {QStringLiteral(".don"), QStringLiteral("redrep")},
        {QString(), QStringLiteral("redrep")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(fondation::CodeFichierDonnees(c.nom), c.code) << qPrintable(c.nom);
}

TEST(OutilsAffichage, FormaterNombreEcritLaValeurArrondieAuxDecimales) {
    // Values rounded to their decimals are written from their digits; they must read as the
    // rounded value written by FormaterDecimal, over floats of every size and sign.
    for (std::uint32_t bits = 0; bits < 0xFF000000u; bits += 0x000F4243u) {
        // The step is 1000003, an odd number, so the low bits vary as well as the exponent and the
        // sign. The bound is far enough below the top of 32 bits that adding the step cannot wrap
        // round and loop for ever.
        float valeur = 0;
        // Copies the bit pattern into the float; a plain conversion would give the integer's value
        // instead.
        std::memcpy(&valeur, &bits, sizeof valeur);
        // Infinities and NaN have no decimal rounding to compare.
        if (!std::isfinite(valeur)) continue;
        for (int decimales = 0; decimales <= 6; ++decimales) {
            const double echelle = std::pow(10.0, decimales);
            // nearbyint follows the current rounding mode, by default halves to even, which is the
            // rule the fixed tables expect. Working in double keeps the largest float times a
            // million from overflowing.
            const double arrondi = std::nearbyint(static_cast<double>(valeur) * echelle) / echelle;
            // ASSERT stops at the first mismatch, where EXPECT could report thousands of them.
            ASSERT_EQ(fondation::FormaterNombre(valeur, decimales, false),
                      fondation::FormaterDecimal(arrondi, decimales))
                << valeur << " avec " << decimales << " décimales";
        }
    }
}
