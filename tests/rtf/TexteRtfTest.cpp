#include "rtf/TexteRtf.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <string_view>

namespace {

char Bas(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

qsizetype ChercherSimplement(QByteArrayView texte, QByteArrayView motif, qsizetype depuis) {
    for (qsizetype i = std::max<qsizetype>(depuis, 0); i + motif.size() <= texte.size(); ++i) {
        qsizetype k = 0;
        while (k < motif.size() && Bas(texte[i + k]) == Bas(motif[k]))
            ++k;
        if (k == motif.size()) return i;
    }
    return -1;
}

} // namespace

// The search skips ahead by the character under the pattern's end: every position it may skip
// must hold no match, whatever the case and the characters around.
TEST(ChercherSansCasse, TrouveCeQueTrouveUneRechercheSimple) {
    const QByteArray alphabet = "aAtTiIlLeE\\\\#zZqQvV({*} 9\xe9";
    const char* motifs[] = {"\\title", "#zqv(", ")#",         "\\TiTle", "#zqv{\\*\\bkmkend DDE_LINK}(",
                            "ee",      "e",     "\\colortbl", "lele\\"};
    QRandomGenerator hasard(20261214);
    for (int essai = 0; essai < 6000; ++essai) {
        QByteArray texte;
        // Long enough now and then to be searched by blocks, with a tail left over.
        const int longueur = hasard.bounded(0, essai % 3 == 0 ? 200 : 60);
        for (int i = 0; i < longueur; ++i)
            texte += alphabet[hasard.bounded(alphabet.size())];
        // Plant a match in a random case now and then.
        const QByteArray motif = motifs[essai % std::size(motifs)];
        if (hasard.bounded(2) != 0) {
            QByteArray plante = motif;
            for (char& c : plante)
                if (hasard.bounded(2) != 0) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
            texte.insert(hasard.bounded(texte.size() + 1), plante);
        }
        const qsizetype depuis = hasard.bounded(0, essai % 5 == 0 ? 40 : 8);
        ASSERT_EQ(rtf::ChercherSansCasse(texte, motif, depuis), ChercherSimplement(texte, motif, depuis))
            << texte.toStdString() << " / " << motif.toStdString() << " / " << depuis;
    }
}

TEST(TexteRtf, EchapperRtf) {
    const struct {
        const char* texte;
        const char* rtf;
    } cas[] = {
        {"", ""},
        {"1 234,5 sans rien", "1 234,5 sans rien"},
        {"{a}\\", "\\{a\\}\\\\"},
        {"\xc3\xa9t\xc3\xa9", "\\'e9t\\'e9"},
        {"1\xc2\xa0"
         "234",
         "1\\'a0234"},
        {"\xe2\x82\xac", "\\'80"},
        {"\xce\xa9", "\\u937?"},
        {"\xef\xac\x81", "\\u-1279?"},
        {"a{\xc3\xa9}\xce\xa9 b\\", "a\\{\\'e9\\}\\u937? b\\\\"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(rtf::EchapperRtf(QString::fromUtf8(c.texte)).toStdString(), std::string(c.rtf)) << c.texte;
}

TEST(TexteRtf, CaracteresDeControleDesTextesDeKalvo) {
    // A tab as RTF writes it; NUL and the other control characters, which no document shows,
    // left out; line breaks kept as they are, which RTF ignores.
    const struct {
        std::u16string_view texte;
        const char* rtf;
    } cas[] = {
        {u"a\tb", "a\\tab b"},
        {u"un\r\ndeux", "un\r\ndeux"},
        {std::u16string_view(u"Silo\0\0\0", 7), "Silo"},
        {std::u16string_view(u"\0\0", 2), ""},
        {u"a\x01\x1f\x0b\x0c"
         u"b",
         "ab"},
        {u"\t{\u00e9}\x07", "\\tab \\{\\'e9\\}"},
    };
    for (const auto& c : cas) {
        const QString texte = QString::fromUtf16(c.texte.data(), qsizetype(c.texte.size()));
        EXPECT_EQ(rtf::EchapperRtf(texte).toStdString(), std::string(c.rtf)) << c.rtf;
    }
}

// What a window shows of a value the generator wrote in RTF.
TEST(TexteRtf, TexteEnClair) {
    const struct {
        const char* rtf;
        const char* texte;
    } cas[] = {
        {"", ""},
        {"479\\'a0390", "479\xc2\xa0"
                        "390"},
        {"16 d\\'e9cembre 2026", "16 d\xc3\xa9"
                                 "cembre 2026"},
        {"prix\\'80 \\'E9", "prix\xe2\x82\xac \xc3\xa9"},
        // A list: each paragraph's end a blank, with or without the blank that closes the word.
        {"Associ\\'e9s : \\par Jean\\par Luc\\par", "Associ\xc3\xa9s :  Jean Luc "},
        {"a\\line b\\tab c", "a b c"},
        {"\\\\ \\{Bourg\\}", "\\ {Bourg}"},
        {"\\~", "\xc2\xa0"},
        // Unicode with its substitute, a plain character or an escape, skipped.
        {"\\u937?x \\u-1279?", "\xce\xa9x \xef\xac\x81"},
        {"\\u233\\'e9t\\u233\\'e9", "\xc3\xa9t\xc3\xa9"},
        {"\\uc0\\u937 x", "\xce\xa9x"},
        // Formatting and groups without text leave nothing.
        {"{\\b\\fs20 gras}\\b0  fin", "gras fin"},
        {"{\\*\\bkmkstart a}b{\\pict\\pngblip 89504e\\}47}c", "bc"},
        {"\\lquote x\\rquote", "\xe2\x80\x98x\xe2\x80\x99"},
        {"ligne\r\nsuite", "lignesuite"},
        // Broken escapes: dropped, never read past the end.
        {"a\\'zzb\\'e", "ab"},
        {"fin\\", "fin"},
        {"\\u", ""},
        {"{\\pict 00", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(rtf::TexteEnClair(QString::fromLatin1(c.rtf)).toStdString(), std::string(c.texte)) << c.rtf;
}
