#include "foundation/Codec1252.h"

#include <gtest/gtest.h>

TEST(Codec1252, ToutesLesValeursDOctetFontLAllerRetour) {
    QByteArray octets;
    for (int i = 0; i < 256; ++i)
        octets.append(static_cast<char>(i));
    const QString texte = DecoderAnsi(octets);
    ASSERT_EQ(texte.size(), 256);
    EXPECT_EQ(EncoderAnsi(texte), octets);
}

TEST(Codec1252, CaracteresPropresAWindows1252) {
    EXPECT_EQ(DecoderAnsi("\x80\xE9\x9C\xA0"), QStringLiteral("€éœ\u00A0"));
    EXPECT_EQ(EncoderAnsi(QStringLiteral("Été €")), QByteArray("\xC9t\xE9 \x80"));
    // The undefined bytes keep their own code point both ways.
    EXPECT_EQ(DecoderAnsi("\x81\x8D\x8F\x90\x9D"), QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
    // A character outside the code page becomes "?".
    EXPECT_EQ(EncoderAnsi(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}
