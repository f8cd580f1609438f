/*
 * Checks the French text forms of numbers and dates, both written and read back. Most tests run a
 * table of inputs through the fondation functions and compare with literal text; others feed the
 * writers' output to the readers, or take Qt's own conversion as the reference. Two tests replace
 * process-wide locale settings, the default QLocale and the C library's LC_NUMERIC, and must put
 * them back so that later tests in the same process start from the same state.
 */
#include "foundation/Regional.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

// Groups of three digits are split by a no-break space, U+00A0, and the sign sticks to the first
// group: -100000 has no separator after the minus. Decimals are filled with zeros up to the count
// asked for (0.5 with 3 gives 0,500) and rounded beyond it (2/3 with 4 gives 0,6667).
TEST(Regional, FormaterDecimalALaFrancaise) {
    const struct {
        double valeur;
        int decimales;
        bool grouper;
        QString attendu;
    } cas[] = {
        {1234567.891, 2, true, QStringLiteral("1\u00A0234\u00A0567,89")},
        {1234567.891, 2, false, QStringLiteral("1234567,89")},
        {-1234.5, 1, true, QStringLiteral("-1\u00A0234,5")},
        {999.0, 0, true, QStringLiteral("999")},
        {1000.0, 0, true, QStringLiteral("1\u00A0000")},
        {100000.0, 0, true, QStringLiteral("100\u00A0000")},
        {-100000.0, 0, true, QStringLiteral("-100\u00A0000")},
        {0.5, 3, true, QStringLiteral("0,500")},
        {2.0 / 3.0, 4, true, QStringLiteral("0,6667")},
        // A negative value that rounds to zero loses its sign.
        {-0.004, 2, true, QStringLiteral("0,00")},
        {-0.4, 0, true, QStringLiteral("0")},
    };
    for (const auto& c : cas) {
        const QString obtenu = fondation::FormaterDecimal(c.valeur, c.decimales, c.grouper);
        EXPECT_EQ(obtenu, c.attendu) << c.valeur << " -> " << qPrintable(obtenu);
    }
}

TEST(Regional, FormaterDecimalNeDependPasDeLaLocaleDuSysteme) {
    // A default-constructed QLocale takes the current default, so it has to be built before the
    // next line changes that default.
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString obtenu = fondation::FormaterDecimal(1234.5, 1);
    QLocale::setDefault(avant);
    EXPECT_EQ(obtenu, QStringLiteral("1\u00A0234,5"));
}

// The text keeps at most seven significant digits and drops trailing zeros, so 1234567.5 becomes
// 1234568. A number with eight integer digits moves to the exponent form, as does 0.00001, while
// 0.0001 stays plain. The exponent has a sign and at least two digits.
TEST(Regional, TexteSimpleCommeLaConversionParDefaut) {
    const struct {
        float valeur;
        QString attendu;
    } cas[] = {
        {12.0f, QStringLiteral("12")},
        {12.5f, QStringLiteral("12,5")},
        {12.05f, QStringLiteral("12,05")},
        {0.1f, QStringLiteral("0,1")},
        {-3.25f, QStringLiteral("-3,25")},
        {1.0f / 3.0f, QStringLiteral("0,3333333")},
        {1234567.0f, QStringLiteral("1234567")},
        {1234567.5f, QStringLiteral("1234568")},
        {12345678.0f, QStringLiteral("1,234568E+07")},
        {0.0001f, QStringLiteral("0,0001")},
        {0.00001f, QStringLiteral("1E-05")},
        {0.0f, QStringLiteral("0")},
    };
    for (const auto& c : cas) {
        const QString obtenu = fondation::TexteSimple(c.valeur);
        EXPECT_EQ(obtenu, c.attendu) << c.valeur << " -> " << qPrintable(obtenu);
    }
}

TEST(Regional, TexteSimpleIgnoreLaLocaleDuSysteme) {
    // The application takes the C library's locale from the user's, and some locales write
    // another decimal point.
    const std::string avant = std::setlocale(LC_NUMERIC, nullptr);
    bool essayee = false;
    for (const char* nom : {"ps_AF.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"}) {
        // setlocale returns null and leaves the locale unchanged when the system lacks that name,
        // so the checks would prove nothing for it.
        if (!std::setlocale(LC_NUMERIC, nom)) continue;
        essayee = true;
        EXPECT_EQ(fondation::TexteSimple(12.05f), QStringLiteral("12,05")) << nom;
        EXPECT_EQ(fondation::TexteSimple(12345678.0f), QStringLiteral("1,234568E+07")) << nom;
    }
    // The earlier name was copied into a std::string because later setlocale calls may overwrite
    // the buffer it came from.
    std::setlocale(LC_NUMERIC, avant.c_str());
    // GTEST_SKIP returns from the test, so the locale is restored first. Without the skip, a
    // machine with none of these locales would report a pass with nothing checked.
    if (!essayee) GTEST_SKIP() << "aucune de ces locales n'est installée";
}

TEST(Regional, LireNombreAccepteCeQueProduitLeFormatage) {
    for (const double valeur : {0.0, 12.5, -1234.25, 1234567.89, -0.5, 1e9}) {
        // Grouping is on by default, so 1234567.89 reaches the reader with its no-break spaces.
        // The values have at most two decimals, so writing them loses nothing.
        const QString groupe = fondation::FormaterDecimal(valeur, 2);
        const auto lu = fondation::LireNombre(groupe);
        // ASSERT leaves the test here, before an empty optional is dereferenced below.
        ASSERT_TRUE(lu.has_value()) << qPrintable(groupe);
        EXPECT_DOUBLE_EQ(*lu, valeur) << qPrintable(groupe);
        EXPECT_EQ(fondation::LireNombre(fondation::FormaterDecimal(valeur, 2, false)), lu);
    }
    for (const float valeur : {12.05f, -3.25f, 12345678.0f, 0.00001f, 1.0f / 3.0f}) {
        const QString texte = fondation::TexteSimple(valeur);
        const auto lu = fondation::LireNombre(texte);
        ASSERT_TRUE(lu.has_value()) << qPrintable(texte);
        // Seven digits do not always give back the same float: 12345678 is written 1,234568E+07
        // and read as 12345680, two float steps away. EXPECT_FLOAT_EQ tolerates four.
        EXPECT_FLOAT_EQ(static_cast<float>(*lu), valeur) << qPrintable(texte);
    }
}

TEST(Regional, LireNombreAutresEcritures) {
    const struct {
        QString texte;
        double attendu;
    } cas[] = {
        {QStringLiteral("3.25"), 3.25},         {QStringLiteral(" 1 234,5 "), 1234.5},
        {QStringLiteral("1\u202F234"), 1234.0}, {QStringLiteral("+4"), 4.0},
        {QStringLiteral("-,5"), -0.5},          {QStringLiteral("007"), 7.0},
    };
    // The reader takes more than the formatter writes: a point as decimal separator, ordinary or
    // narrow no-break spaces, a leading plus, leading zeros, and no digit before the comma.
    for (const auto& c : cas) {
        const auto lu = fondation::LireNombre(c.texte);
        ASSERT_TRUE(lu.has_value()) << qPrintable(c.texte);
        EXPECT_DOUBLE_EQ(*lu, c.attendu) << qPrintable(c.texte);
    }
}

TEST(Regional, LireNombreRefuseCeQuiNEstPasUnNombre) {
    // Blank text, a second decimal separator of either kind, and a doubled or trailing sign all
    // give an empty optional. 1e999 is well formed but beyond the range of a double.
    for (const QString& texte :
         {QString(), QStringLiteral(" "), QStringLiteral("\u00A0"), QStringLiteral("abc"),
          QStringLiteral("12abc"), QStringLiteral("1,2,3"), QStringLiteral("1,2.3"), QStringLiteral("--1"),
          QStringLiteral("1-"), QStringLiteral(","), QStringLiteral("-"), QStringLiteral("inf"),
          QStringLiteral("nan"), QStringLiteral("Infini"), QStringLiteral("1e999"), QStringLiteral("12 %")})
        EXPECT_FALSE(fondation::LireNombre(texte).has_value()) << qPrintable(texte);
}

TEST(Regional, DatesJourMoisAnnee) {
    EXPECT_EQ(fondation::FormaterDate(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(fondation::FormaterDate(QDate(1999, 12, 31)), QStringLiteral("31/12/1999"));
    // A null date is written as empty text, which LireDate in turn refuses.
    EXPECT_EQ(fondation::FormaterDate(QDate()), QString());

    EXPECT_EQ(fondation::LireDate(u"05/03/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(fondation::LireDate(u"5/3/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(fondation::LireDate(u" 29/02/2024 "), QDate(2024, 2, 29));
    for (const QDate& date : {QDate(2024, 1, 1), QDate(2025, 6, 30), QDate(2000, 2, 29)})
        EXPECT_EQ(fondation::LireDate(fondation::FormaterDate(date)), date);
}

TEST(Regional, LireDateRefuseCeQuiNEstPasUneDate) {
    // The right shape is not enough: 29/02/2023 and 31/04/2024 name days that do not exist. A
    // two-digit year, a year placed first and an empty field are refused too.
    for (const QString& texte :
         {QString(), QStringLiteral("abc"), QStringLiteral("29/02/2023"), QStringLiteral("31/04/2024"),
          QStringLiteral("0/1/2024"), QStringLiteral("1/13/2024"), QStringLiteral("5/3/24"),
          QStringLiteral("2024-03-05"), QStringLiteral("2024/03/05"), QStringLiteral("5/3"),
          QStringLiteral("5/3/2024/1"), QStringLiteral("aa/bb/cccc"), QStringLiteral("5//2024")})
        EXPECT_FALSE(fondation::LireDate(texte).isValid()) << qPrintable(texte);
}

TEST(Regional, NomsDesMoisEtDesJours) {
    EXPECT_EQ(fondation::NomMois(1), QStringLiteral("janvier"));
    EXPECT_EQ(fondation::NomMois(2), QStringLiteral("février"));
    EXPECT_EQ(fondation::NomMois(8), QStringLiteral("août"));
    EXPECT_EQ(fondation::NomMois(12), QStringLiteral("décembre"));
    // Months count from 1, and a number outside 1 to 12 gives an empty string.
    EXPECT_EQ(fondation::NomMois(0), QString());
    EXPECT_EQ(fondation::NomMois(13), QString());

    // Numbered as QDate numbers the days of the week.
    EXPECT_EQ(fondation::NomJour(QDate(2024, 3, 4).dayOfWeek()), QStringLiteral("lundi"));
    EXPECT_EQ(fondation::NomJour(QDate(2024, 3, 5).dayOfWeek()), QStringLiteral("mardi"));
    EXPECT_EQ(fondation::NomJour(QDate(2024, 3, 10).dayOfWeek()), QStringLiteral("dimanche"));
    // QDate::dayOfWeek returns 0 for an invalid date, so such a date ends up with an empty name.
    EXPECT_EQ(fondation::NomJour(0), QString());
    EXPECT_EQ(fondation::NomJour(8), QString());
}

TEST(Regional, LireNombrePointLitCommeQString) {
    // The plain forms are read without QString's reader, to the same value, sign of zero
    // included; every other form is still its.
    for (const char* texte : {"0",
                              "-0",
                              "+5",
                              "007",
                              "12.5",
                              "-1234.25",
                              "0.1",
                              "0.3",
                              "123456789012345",
                              "1234567890123456789",
                              "0.000000000000001",
                              "9007199254740993",
                              "2.5e3",
                              "1E-07",
                              "-1.5e+300",
                              "4.9e-324",
                              ".5",
                              "5.",
                              "inf",
                              "-nan",
                              " 12",
                              "1,5",
                              "1e400",
                              "1e-400",
                              "0e999",
                              "-",
                              "",
                              "1.2.3",
                              "12a"}) {
        bool ok = false;
        const double attendu = QString::fromLatin1(texte).toDouble(&ok);
        const std::optional<double> lu = fondation::LireNombrePoint(QString::fromLatin1(texte));
        // Qt decides which texts are numbers, so the table needs no expected results. Once this
        // holds, a text Qt refuses has no value to compare, hence the continue.
        ASSERT_EQ(lu.has_value(), ok) << texte;
        if (!ok) continue;
        // NaN differs from itself, so EXPECT_EQ would fail even on a right answer.
        if (std::isnan(attendu)) {
            EXPECT_TRUE(std::isnan(*lu)) << texte;
        } else {
            // Equality is exact, with no tolerance: 9007199254740993 is 2^53 + 1, which no double
            // can hold, so both readers must round it the same way.
            EXPECT_EQ(*lu, attendu) << texte;
            // -0.0 equals 0.0, so only the sign bit tells "-0" from "0".
            EXPECT_EQ(std::signbit(*lu), std::signbit(attendu)) << texte;
        }
    }
}

// The value is a whole count of units of the last decimal: 123456789 with 2 decimals is
// 1234567,89. Small counts are padded with zeros, so -5 with 2 gives -0,05 and 999 with 6 gives
// 0,000999.
TEST(Regional, FormaterDecimalExactCommeFormaterDecimal) {
    const struct {
        long long unites;
        int decimales;
        bool grouper;
        QString attendu;
    } cas[] = {
        {123456789, 2, true, QStringLiteral("1\u00A0234\u00A0567,89")},
        {123456789, 2, false, QStringLiteral("1234567,89")},
        {-5, 2, true, QStringLiteral("-0,05")},
        {0, 3, true, QStringLiteral("0,000")},
        {7, 0, true, QStringLiteral("7")},
        {-1000, 0, true, QStringLiteral("-1\u00A0000")},
        {999, 6, true, QStringLiteral("0,000999")},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(fondation::FormaterDecimalExact(c.unites, c.decimales, c.grouper), c.attendu) << c.unites;
        // The same amount passed as a double, here 123456789 / 100, must give the same text.
        EXPECT_EQ(fondation::FormaterDecimal(static_cast<double>(c.unites) / std::pow(10.0, c.decimales),
                                             c.decimales, c.grouper),
                  c.attendu)
            << c.unites;
    }
}

TEST(Regional, AjouterTexteSimpleAjouteCeQueDonneTexteSimple) {
    QString texte = QStringLiteral("LG=");
    for (const float valeur : {12.0f, -3.25f, 12345678.0f, -0.0f, 1.0f / 3.0f})
        fondation::AjouterTexteSimple(texte, valeur);
    // The pieces follow the existing text without separators: 12, -3,25, 1,234568E+07, -0 and
    // 0,3333333. Negative zero keeps its sign here, whereas FormaterDecimal drops it from a value
    // rounded to zero.
    EXPECT_EQ(texte, QStringLiteral("LG=12-3,251,234568E+07-00,3333333"));
}
