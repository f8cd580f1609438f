#include "foundation/Codec1252.h"

#include <gtest/gtest.h>

TEST(Codec1252, ToutesLesValeursDOctetFontLAllerRetour) {
    QByteArray octets;
    for (int i = 0; i < 256; ++i)
        octets.append(static_cast<char>(i));
    const QString texte = fondation::DecoderAnsi(octets);
    ASSERT_EQ(texte.size(), 256);
    EXPECT_EQ(fondation::EncoderAnsi(texte), octets);
}

TEST(Codec1252, CaracteresPropresAWindows1252) {
    EXPECT_EQ(fondation::DecoderAnsi("\x80\xE9\x9C\xA0"), QStringLiteral("€éœ\u00A0"));
    EXPECT_EQ(fondation::EncoderAnsi(QStringLiteral("Été €")), QByteArray("\xC9t\xE9 \x80"));
    // The undefined bytes keep their own code point both ways.
    EXPECT_EQ(fondation::DecoderAnsi("\x81\x8D\x8F\x90\x9D"),
              QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
    // A character outside the code page becomes "?".
    EXPECT_EQ(fondation::EncoderAnsi(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}

TEST(Codec1252, EncodageDansLaPlaceDUnTexte) {
    // Over a longer text, a shorter one and nothing; a copy sharing the text keeps what it held.
    QByteArray tampon("#zqv(INI:R\\'e9gion:Contact)#");
    const QByteArray copie = tampon;
    for (const QString& texte :
         {QStringLiteral("Été € a\u4E2Db"), QStringLiteral("une valeur plus longue que le code"),
          QStringLiteral("x"), QString()}) {
        fondation::EncoderAnsi(texte, tampon);
        EXPECT_EQ(tampon, fondation::EncoderAnsi(texte)) << texte.toStdString();
    }
    EXPECT_TRUE(tampon.isEmpty());
    EXPECT_EQ(copie, QByteArray("#zqv(INI:R\\'e9gion:Contact)#"));

    // The same for decoding.
    QString texte = QStringLiteral("un texte déjà là");
    const QString copieTexte = texte;
    for (const QByteArray& octets :
         {QByteArray("\x80\xE9\x9C\xA0 et plus long que le texte"), QByteArray("x"), QByteArray()}) {
        fondation::DecoderAnsi(octets, texte);
        EXPECT_EQ(texte, fondation::DecoderAnsi(octets)) << octets.toStdString();
    }
    EXPECT_TRUE(texte.isEmpty());
    EXPECT_EQ(copieTexte, QStringLiteral("un texte déjà là"));
}
