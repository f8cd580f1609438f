/*
 * Table-driven checks that RTF formatting is stripped from a code down to its bare text.
 * NettoyerCode rewrites its QString in place, so each loop cleans a fresh string and compares it
 * with the expected one. The last test ties three functions together: a code that
 * CodeSansMiseEnForme accepts must come out unchanged from both NettoyerCode and
 * TexteSansMiseEnForme.
 */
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
        generateur::NettoyerCode(code);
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
        generateur::NettoyerCode(code);
        EXPECT_EQ(code, QString::fromUtf8(c.propre)) << c.brut;
    }
}

TEST(NettoyerCode, UnCodeTapeSimplementEstSonPropreTexte) {
    // The codes told plain at a glance are those that cleaning leaves as they are; the others
    // (formatting, blanks, no-break spaces, bookmark names) go through the cleaning.
    const struct {
        const char* code;
        bool simple;
    } cas[] = {
        {"INI:Agence:Nord:Adresse", true},
        {"date(13)", true},
        {"nomAss1", true},
        {"R\u00e9gion|~\x7f", true},
        {"ORGA-NOM15", true},
        {"INI:Nom Agence", false},
        {"INI:R\\'e9gion", false},
        {"{\\b nomAss1}", false},
        {"{\\*\\bkmkstart x}{\\i INI:}R\\u233\\'e9gion\\'20:\\~Contact", false},
        {"INFO\u00a0:NB", false},
        {"INFO\u202f:NB", false},
        {"nom\tAss1", false},
        {"bkmkstartDDE_LINK1nomAss1", false},
        {"endOLE_LINK2tel", false},
        {"INI:kmk", false},
        {"INI:Kiosque:Ok", true},
    };
    for (const auto& c : cas) {
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(generateur::CodeSansMiseEnForme(code), c.simple) << c.code;
        // Without blanks, keeping them or not gives the same text.
        if (!code.contains(u' ')) {
            EXPECT_EQ(generateur::TexteSansMiseEnForme(code, true),
                      generateur::TexteSansMiseEnForme(code, false))
                << c.code;
        }
        // Only accepted codes go on: for the others, nothing here requires that cleaning change
        // the text.
        if (!generateur::CodeSansMiseEnForme(code)) continue;
        QString nettoye = code;
        generateur::NettoyerCode(nettoye);
        EXPECT_EQ(nettoye, code) << c.code;
        EXPECT_EQ(generateur::TexteSansMiseEnForme(code, true), code) << c.code;
        EXPECT_EQ(generateur::TexteSansMiseEnForme(code, false), code) << c.code;
    }
}
