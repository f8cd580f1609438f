// Crop value keys of "scult" and "scltp" rows over a small case written here: the formulas by
// line type, the choice between a perennial crop's file and its transformation file, zero
// divisors and missing files.

#include "tables_crops/FormulesCultures.h"

#include "CasCultures.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "generator/ContexteGeneration.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <array>
#include <gtest/gtest.h>
#include <set>

namespace {

// Line n of a data file holds `facteur` × n in column 0; column 1 the same except the lines in
// `nuls`, which hold 0 there (zero divisors); column c from 2 on holds facteur × n + 1000 × c.
QList<fondation::EnregistrementDon> Lignes(float facteur, const std::set<int>& nuls = {}) {
    QList<fondation::EnregistrementDon> lignes;
    for (int n = 1; n <= 90; ++n) {
        fondation::EnregistrementDon ligne{
            QStringLiteral("L%1").arg(n), QStringLiteral("Ligne %1").arg(n), {}};
        const float base = facteur * float(n);
        ligne.Valeurs[0] = base;
        ligne.Valeurs[1] = nuls.contains(n) ? 0.0f : base;
        for (int c = 2; c < 14; ++c)
            ligne.Valeurs[std::size_t(c)] = base + 1000.0f * float(c);
        lignes << ligne;
    }
    return lignes;
}

// Annual crop 3 (lines 10 × n), perennial crop 5 (lines 100 × n) with its transformation file
// (lines 2 × n, so Q = 92 and S = 104 + 106 + 108 = 318 in column 0), perennial crop 6 without
// a transformation file, perennial crop 7 with nothing but one. File names differ in case from
// the names the keys build.
struct CasFormules : CasCultures {
    tableaux_cultures::EtatCultures& etat = services.etat;

    CasFormules() {
        installation.EcrireDonnees(dossier, QStringLiteral("Cult3.don"), Lignes(10, {1, 69}));
        installation.EcrireDonnees(dossier, QStringLiteral("CltP5.don"), Lignes(100, {1, 69}));
        installation.EcrireDonnees(dossier, QStringLiteral("CLTPT5.DON"), Lignes(2, {46, 52, 53, 54}));
        installation.EcrireDonnees(dossier, QStringLiteral("CltP6.don"), Lignes(100));
        installation.EcrireDonnees(dossier, QStringLiteral("cltpt7.don"), Lignes(2));
        etat.CultureCourante.Numero = 3;
        etat.CulturePerenneCourante.Numero = 5;
    }

    std::optional<QString> Annuelle(const QString& code, int colonne = 0, std::int16_t typeLigne = 1) {
        etat.CultureCourante.TypeLigne = typeLigne;
        return tableaux_cultures::ValeurCodeCulture(code, colonne, QStringLiteral("cult"), etat, contexte);
    }
    std::optional<QString> Perenne(const QString& code, int colonne = 0, std::int16_t numero = 5) {
        etat.CulturePerenneCourante.Numero = numero;
        return tableaux_cultures::ValeurCodeCulture(code, colonne, QStringLiteral("cltp"), etat, contexte);
    }
};

// The key of a formula with two decimals.
QString Cle(const char16_t* formule) {
    return u'@' + QString::fromUtf16(formule) + QStringLiteral(":2");
}

QString Texte(float valeur, int decimales = 2) {
    return fondation::FormaterNombre(valeur, decimales, false);
}

} // namespace

TEST(FormulesCultures, FormulesSelonLeTypeDeLigneEtLaRacine) {
    CasFormules cas;
    // Annual types 1 to 4, then the perennial crop (whose lines hold 100 × n).
    struct Cas {
        const char16_t* formule;
        std::array<float, 5> attendus;
    };
    const Cas table[] = {
        {u"4cession", {0, 40, 0, 0, 400}},
        {u"6-5", {10, 10, 10, 10, 0}},
        {u"13x1", {1300, 1300, 1300, 1300, 0}},
        {u"17x22/1", {0, 3740, 3740, 0, 0}},
        {u"18", {170, 180, 180, 170, 1800}},
        {u"19", {180, 190, 190, 180, 1900}},
        {u"18x19", {30600, 34200, 34200, 30600, 0}},
        {u"21", {200, 210, 210, 200, 2100}},
        {u"24", {0, 240, 0, 0, 2400}},
        {u"25", {240, 250, 260, 240, 2500}},
        {u"65", {710, 650, 660, 710, 6500}},
        {u"65/1", {65, 65, 65, 65, 0}},
    };
    for (const Cas& c : table) {
        const QString code = Cle(c.formule);
        for (std::int16_t type = 1; type <= 4; ++type)
            EXPECT_EQ(cas.Annuelle(code, 0, type), Texte(c.attendus[std::size_t(type - 1)]))
                << qPrintable(code) << " type " << type;
        // Any other line type reads as type 2, "18x19" included.
        for (const std::int16_t type : {std::int16_t(0), std::int16_t(5), std::int16_t(-3)})
            EXPECT_EQ(cas.Annuelle(code, 0, type), Texte(c.attendus[1]))
                << qPrintable(code) << " type " << type;
        EXPECT_EQ(cas.Perenne(code), Texte(c.attendus[4])) << qPrintable(code) << " pérenne";
    }
    EXPECT_EQ(cas.messages.Nombre(), 0);
}

TEST(FormulesCultures, FormulesCommunesEtNumerosDeLigne) {
    CasFormules cas;
    // Annual crop, lines 10 × n, column 0; Q is always 0 for an annual crop.
    const std::pair<const char16_t*, float> annuelles[] = {
        {u"15+16+17/1", 48}, {u"28+58+35/1", 121},   {u"28+58+35", 1210}, {u"18+19/1", 37},
        {u"20+21/1", 41},    {u"22/1", 22},          {u"23+24/1", 47},    {u"5/1", 5},
        {u"63+65+67", 1950}, {u"63+65+67+69", 2640}, {u"61+64+67", 1920}, {u"74/69", 740.0f / 690.0f},
        {u"70/46", 0},       {u"78x86/100/46", 0},   {u"1", 10},          {u"27", 270},
        {u" 12 ", 120},
    };
    for (const auto& [formule, attendu] : annuelles) {
        const QString code = Cle(formule);
        EXPECT_EQ(cas.Annuelle(code), Texte(attendu)) << qPrintable(code);
    }
    // The root is compared without regard to case; the first character is not looked at.
    EXPECT_EQ(tableaux_cultures::ValeurCodeCulture(QStringLiteral("@1:0"), 0, QStringLiteral("CULT"),
                                                   cas.etat, cas.contexte),
              QStringLiteral("10"));
    EXPECT_EQ(cas.Annuelle(QStringLiteral("x27:0")), QStringLiteral("270"));
    // A whole number beyond the file's last line reads a blank line.
    EXPECT_EQ(cas.Annuelle(QStringLiteral("@500:2")), QStringLiteral("0,00"));
}

TEST(FormulesCultures, FichierPerenneOuFichierDeTransformation) {
    CasFormules cas;
    // Crop 5: crop file 100 × n, transformation file 2 × n, Q = 92, S = 318.
    const std::pair<const char16_t*, float> table[] = {
        {u"27", 2700},
        {u"27t", 54},
        {u"61+64+67t", 384},
        {u"63+65+67", 19500},
        {u"70/46t", 7000.0f / 92.0f},
        {u"77/46t", 7700.0f / 92.0f},
        // Its numerator comes from the transformation file as well.
        {u"78/46t", 156.0f / 92.0f},
        {u"78x86/100/46t", 7800.0f * 8600.0f / 100.0f / 92.0f},
        {u"79x86/100/46t", 7900.0f * 8600.0f / 100.0f / 92.0f},
        {u"80+81/46t", 16100.0f / 92.0f},
        {u"69x70/46t", 6900.0f * 7000.0f / 92.0f},
        {u"46t", 92},
        {u"75-85+87/52t+53t+54t", 7700.0f / 318.0f},
        // Without the suffix Q stays 0.
        {u"70/46", 0},
        {u"46", 4600},
    };
    for (const auto& [formule, attendu] : table) {
        const QString code = Cle(formule);
        EXPECT_EQ(cas.Perenne(code), Texte(attendu)) << qPrintable(code);
    }
    // The previous column, in column 5 and, from the column after, column 0.
    EXPECT_EQ(cas.Perenne(QStringLiteral("@82a-1:0"), 5), QStringLiteral("12\u00A0200"));
    EXPECT_EQ(cas.Perenne(QStringLiteral("@84a-1:0"), 1), QStringLiteral("8\u00A0400"));
    EXPECT_EQ(cas.Annuelle(QStringLiteral("@82a-1:0"), 5), QStringLiteral("4\u00A0820"));
    // Column 13 is the last one.
    EXPECT_EQ(cas.Perenne(QStringLiteral("@27t:0"), 13), QStringLiteral("13\u00A0054"));
}

TEST(FormulesCultures, DiviseursNulsEtColonneZero) {
    CasFormules cas;
    // Column 1: lines 1 and 69 of the crop files, lines 46 and 52 to 54 of the transformation
    // file hold 0 there.
    for (const char16_t* formule : {u"15+16+17/1", u"28+58+35/1", u"18+19/1", u"20+21/1", u"22/1", u"23+24/1",
                                    u"5/1", u"74/69", u"65/1"}) {
        const QString code = Cle(formule);
        EXPECT_EQ(cas.Annuelle(code, 1), QStringLiteral("0,00")) << qPrintable(code);
    }
    EXPECT_EQ(cas.Annuelle(QStringLiteral("@17x22/1:2"), 1, 2), QStringLiteral("0,00"));
    for (const char16_t* formule : {u"70/46t", u"77/46t", u"78/46t", u"78x86/100/46t", u"79x86/100/46t",
                                    u"80+81/46t", u"69x70/46t", u"75-85+87/52t+53t+54t", u"74/69"}) {
        const QString code = Cle(formule);
        EXPECT_EQ(cas.Perenne(code, 1), QStringLiteral("0,00")) << qPrintable(code);
    }
    // "@46t" with Q of 0 falls back on line 46 of the crop file.
    EXPECT_EQ(cas.Perenne(QStringLiteral("@46t:0"), 1), QStringLiteral("4\u00A0600"));
    // The first column has no previous one: 0.
    EXPECT_EQ(cas.Perenne(QStringLiteral("@82a-1:1"), 0), QStringLiteral("0,0"));
    EXPECT_EQ(cas.Annuelle(QStringLiteral("@84a-1:1"), 0), QStringLiteral("0,0"));
    EXPECT_EQ(cas.messages.Nombre(), 0);
}

TEST(FormulesCultures, FichiersManquants) {
    CasFormules cas;
    struct Cas {
        bool annuelle;
        int numero;
        const char16_t* formule;
        QString attendu;
    };
    const Cas table[] = {
        // No annual file: 0 with the key's decimals, whatever the formula.
        {true, 4, u"1", QStringLiteral("0,00")},
        {true, 4, u"pas une formule", QStringLiteral("0,00")},
        // Crop 6 has no transformation file.
        {false, 6, u"27", QStringLiteral("2\u00A0700,00")},
        {false, 6, u"27t", QStringLiteral("0,00")},
        {false, 6, u"70/46t", QStringLiteral("0,00")},
        {false, 6, u"78/46t", QStringLiteral("0,00")},
        {false, 6, u"46t", QStringLiteral("4\u00A0600,00")},
        {false, 6, u"75-85+87/52t+53t+54t", QStringLiteral("0,00")},
        // Crop 7 has nothing but a transformation file.
        {false, 7, u"46t", QStringLiteral("0,00")},
        {false, 7, u"70/46t", QStringLiteral("0,00")},
        {false, 7, u"27t", QStringLiteral("54,00")},
        {false, 7, u"78/46t", Texte(156.0f / 92.0f)},
        {false, 7, u"75-85+87/52t+53t+54t", QStringLiteral("0,00")},
    };
    for (const Cas& c : table) {
        const QString code = Cle(c.formule);
        cas.etat.CultureCourante.Numero = float(c.numero);
        EXPECT_EQ(c.annuelle ? cas.Annuelle(code) : cas.Perenne(code, 0, std::int16_t(c.numero)), c.attendu)
            << qPrintable(code) << " culture " << c.numero;
    }
    EXPECT_EQ(cas.messages.Nombre(), 0);
}

TEST(FormulesCultures, ClesQuiNePeuventEtreEvaluees) {
    CasFormules cas;
    struct Cas {
        const char16_t* code;
        int colonne;
    };
    const Cas annuelles[] = {
        {u"@1", 0},          // no decimals
        {u":2", 0},          // nothing before the decimals
        {u"@1:x", 0},        // decimals that are not a number
        {u"@1:", 0},         //
        {u"@inconnue:2", 0}, // neither a formula nor a line
        {u"@0:2", 0},        // no line 0
        {u"@-4:2", 0},       //
        {u"@1:2", -1},       // no such column
        {u"@1t:2", 0},       // the suffix means nothing for an annual crop
    };
    for (const Cas& c : annuelles)
        EXPECT_EQ(cas.Annuelle(QString::fromUtf16(c.code), c.colonne), std::nullopt)
            << qPrintable(QString::fromUtf16(c.code)) << " colonne " << c.colonne;
    // Beyond the last column a data file holds, the cell is blank.
    EXPECT_EQ(cas.Annuelle(QStringLiteral("@1:2"), 14), QString());
    // The transformation file is there but its key names no line.
    EXPECT_EQ(cas.Perenne(QStringLiteral("@t:2")), std::nullopt);
    EXPECT_EQ(cas.Perenne(QStringLiteral("@x75-85+87/52t+53t+54t:2")), std::nullopt);
    EXPECT_EQ(cas.messages.Nombre(), 0);
}
