#include "shell/AccesAdmin.h"

#include <gtest/gtest.h>

namespace {

TEST(AccesAdmin, MotDePasseExactSansBlancs) {
    const struct {
        const char16_t* saisi;
        bool valide;
    } cas[] = {
        {u"528394", true}, {u" 528394", false}, {u"528394 ", false}, {u"\t528394", false},
        {u"52839", false}, {u"5283940", false}, {u"", false},        {u"５２８３９４", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(QString::fromUtf16(c.saisi).toStdString());
        // Empty options: the program's default digest.
        EXPECT_EQ(programme::MotDePasseAdminValide(QString::fromUtf16(c.saisi), QString()), c.valide);
        EXPECT_EQ(
            programme::MotDePasseAdminValide(QString::fromUtf16(c.saisi), programme::EmpreinteAdminParDefaut),
            c.valide);
    }
    EXPECT_FALSE(programme::EmpreinteAdminParDefaut.contains(u"528394"));
    EXPECT_TRUE(programme::EmpreinteAdminParDefaut.startsWith(u"pbkdf2-sha256:600000:"));
}

TEST(AccesAdmin, EmpreinteLenteEtAncienneFormeLue) {
    // The digest is PBKDF2-HMAC-SHA256 over many rounds (value checked against another
    // implementation of the standard function).
    const QString empreinte =
        programme::EmpreinteMotDePasse(QStringLiteral("528394"), QByteArray("0123456789abcdef"));
    EXPECT_EQ(empreinte, QStringLiteral("pbkdf2-sha256:600000:MDEyMzQ1Njc4OWFiY2RlZg==:"
                                        "6n533i7Gw4LiwaFmBJG0micYnmBCxkptsq5bfRn96Yw="));
    // Earlier versions kept one salted SHA-256 round; such a stored digest still opens.
    const QString ancienne =
        QStringLiteral("sha256:NIjPMMoFJJzCYY44hpNt8A==:65lacR1gcoDSNY+DA32HSbkgdvudI8Pmq9VvqaM54tg=");
    EXPECT_TRUE(programme::MotDePasseAdminValide(QStringLiteral("528394"), ancienne));
    EXPECT_FALSE(programme::MotDePasseAdminValide(QStringLiteral("528395"), ancienne));
    // The stored rounds are used as they are; a count out of bounds is malformed.
    const QString peuDeTours = QStringLiteral(
        "pbkdf2-sha256:1000:MDEyMzQ1Njc4OWFiY2RlZg==:ZInXz4W3lB17/95nHDZ1lgp4PwCEUawySKG9VegsIYI=");
    EXPECT_TRUE(programme::MotDePasseAdminValide(QStringLiteral("528394"), peuDeTours));
    EXPECT_FALSE(programme::MotDePasseAdminValide(QStringLiteral("528395"), peuDeTours));
    for (const QString& abime :
         {QStringLiteral("pbkdf2-sha256:0:MDEyMzQ1Njc4OWFiY2RlZg==:") + empreinte.section(u':', 3),
          QStringLiteral("pbkdf2-sha256:-5:MDEyMzQ1Njc4OWFiY2RlZg==:") + empreinte.section(u':', 3),
          QStringLiteral("pbkdf2-sha256:999999999999:MDEyMzQ1Njc4OWFiY2RlZg==:") + empreinte.section(u':', 3),
          // Past four times the program's own count: a check would take seconds or minutes.
          QStringLiteral("pbkdf2-sha256:2400001:MDEyMzQ1Njc4OWFiY2RlZg==:") + empreinte.section(u':', 3),
          QStringLiteral("pbkdf2-sha256:100000000:MDEyMzQ1Njc4OWFiY2RlZg==:") + empreinte.section(u':', 3),
          QStringLiteral("pbkdf2-sha256:6e5:MDEyMzQ1Njc4OWFiY2RlZg==:") + empreinte.section(u':', 3),
          QStringLiteral("pbkdf2-sha256:600000:MDEyMzQ1Njc4OWFiY2RlZg==")})
        EXPECT_FALSE(programme::MotDePasseAdminValide(QStringLiteral("528394"), abime))
            << abime.toStdString();
}

TEST(AccesAdmin, EmpreinteSaleeChangeable) {
    const QString a = programme::EmpreinteMotDePasse(QStringLiteral("autre secret"));
    const QString b = programme::EmpreinteMotDePasse(QStringLiteral("autre secret"));
    // A fresh salt each time, and the password never in the clear.
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(u"secret"));
    EXPECT_TRUE(programme::MotDePasseAdminValide(QStringLiteral("autre secret"), a));
    EXPECT_TRUE(programme::MotDePasseAdminValide(QStringLiteral("autre secret"), b));
    EXPECT_FALSE(programme::MotDePasseAdminValide(QStringLiteral("528394"), a));
    // A stored digest that is damaged accepts nothing.
    for (const QString& abime : {QStringLiteral("528394"), QStringLiteral("sha256:xx"), a.left(a.size() - 4),
                                 QStringLiteral("md5:") + a.mid(7)})
        EXPECT_FALSE(programme::MotDePasseAdminValide(QStringLiteral("autre secret"), abime))
            << abime.toStdString();
}

} // namespace
