/*
 * Checks that Entier16 and Entier32 give both the values written in the table and what QString's
 * own toShort and toInt read, with std::nullopt for a refused text.
 */
#include "generator/NombresCode.h"

#include <QString>
#include <gtest/gtest.h>

TEST(NombresCode, EntiersCommeLesLitQString) {
    // Plain digits are read without QString's reader; both readers must agree on every form.
    const struct {
        const char* texte;
        // 32768 is one past the 16-bit range, so only entier32 holds it; 2147483648 overflows
        // both. Leading zeros do not count towards overflow, and the last row, U+0663 in UTF-8, is
        // a digit but not an ASCII one.
        std::optional<int> entier16, entier32;
    } cas[] = {
        {"7", 7, 7},
        {" 12 ", 12, 12},
        {"+7", 7, 7},
        {"-0", 0, 0},
        {"007", 7, 7},
        {"-32768", -32768, -32768},
        {"32767", 32767, 32767},
        {"32768", std::nullopt, 32768},
        {"-32769", std::nullopt, -32769},
        {"123456789", std::nullopt, 123456789},
        {"2147483647", std::nullopt, 2147483647},
        {"2147483648", std::nullopt, std::nullopt},
        {"00000000000000012", 12, 12},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"1a", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
        {"\xd9\xa3", std::nullopt, std::nullopt},
    };
    for (const auto& c : cas) {
        const QString texte = QString::fromUtf8(c.texte);
        EXPECT_EQ(generateur::Entier16(texte), c.entier16) << c.texte;
        EXPECT_EQ(generateur::Entier32(texte), c.entier32) << c.texte;
        // A failed conversion returns 0, so only the flag tells it from "-0", which reads as 0.
        bool ok16 = false, ok32 = false;
        const short court = texte.toShort(&ok16);
        const int entier = texte.trimmed().toInt(&ok32);
        EXPECT_EQ(generateur::Entier16(texte), ok16 ? std::optional<int>(court) : std::nullopt) << c.texte;
        EXPECT_EQ(generateur::Entier32(texte), ok32 ? std::optional<int>(entier) : std::nullopt) << c.texte;
    }
}
