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
        EXPECT_EQ(MotDePasseAdminValide(QString::fromUtf16(c.saisi), QString()), c.valide);
        EXPECT_EQ(MotDePasseAdminValide(QString::fromUtf16(c.saisi), EmpreinteAdminParDefaut), c.valide);
    }
    EXPECT_FALSE(EmpreinteAdminParDefaut.contains(u"528394"));
}

TEST(AccesAdmin, EmpreinteSaleeChangeable) {
    const QString a = EmpreinteMotDePasse(QStringLiteral("autre secret"));
    const QString b = EmpreinteMotDePasse(QStringLiteral("autre secret"));
    // A fresh salt each time, and the password never in the clear.
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(u"secret"));
    EXPECT_TRUE(MotDePasseAdminValide(QStringLiteral("autre secret"), a));
    EXPECT_TRUE(MotDePasseAdminValide(QStringLiteral("autre secret"), b));
    EXPECT_FALSE(MotDePasseAdminValide(QStringLiteral("528394"), a));
    // A stored digest that is damaged accepts nothing.
    for (const QString& abime : {QStringLiteral("528394"), QStringLiteral("sha256:xx"), a.left(a.size() - 4),
                                 QStringLiteral("md5:") + a.mid(7)})
        EXPECT_FALSE(MotDePasseAdminValide(QStringLiteral("autre secret"), abime)) << abime.toStdString();
}

} // namespace
