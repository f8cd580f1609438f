#include "generator/NettoyageCode.h"

#include <gtest/gtest.h>

TEST(NettoyerCode, EspacesInsecablesDeLaSaisieFrancaise) {
    // French typing puts a no-break space before each ":": "\~", U+00A0 or the narrow U+202F.
    const struct {
        const char* brut;
        const char* propre;
    } cas[] = {
        {"INI\\~:R\\u8239\\'3f:Contact", "INI:R:Contact"},
        {"INFO\\'a0:NB", "INFO:NB"},
        {"INFO\u00a0:NB\u202f:8", "INFO:NB:8"},
    };
    for (const auto& c : cas) {
        QString code = QString::fromUtf8(c.brut);
        NettoyerCode(code);
        EXPECT_EQ(code, QString::fromUtf8(c.propre)) << c.brut;
    }
}

TEST(NettoyerCode, SubstitutsDesCaracteresUnicode) {
    const struct {
        const char* brut;
        const char* propre;
    } cas[] = {
        {"R\\u233\\'e9gion", "R\u00e9gion"},
        {"\\uc2 R\\u233\\'c3\\'a9gion", "R\u00e9gion"},
        {"{\\uc2 x}R\\u233 ?gion", "xR\u00e9gion"},
        {"\\uc0 R\\u233 gion", "R\u00e9gion"},
    };
    for (const auto& c : cas) {
        QString code = QString::fromUtf8(c.brut);
        NettoyerCode(code);
        EXPECT_EQ(code, QString::fromUtf8(c.propre)) << c.brut;
    }
}
