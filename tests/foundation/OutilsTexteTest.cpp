#include "foundation/OutilsTexte.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

template <std::size_t N> void ComparerAQt(const QString& texte, const char16_t (&debut)[N]) {
    EXPECT_EQ(fondation::CommenceSansCasse(texte, debut),
              texte.startsWith(QStringView(debut), Qt::CaseInsensitive))
        << texte.toStdString() << " / " << QStringView(debut).toString().toStdString();
}

} // namespace

TEST(OutilsTexte, CommenceSansCasseRepondCommeQt) {
    // Letters in any case, neighbours of letters in ASCII ("@", "[", "`", "{"), short texts, and
    // characters beyond ASCII that fold to an ASCII letter (long s, Kelvin sign) or not (dotted
    // and dotless i).
    const QString textes[] = {
        u"INI:Cle"_s,     u"ini:cle"_s,    u"iNi:"_s,       u"INI"_s,       u""_s,
        u"INJ:"_s,        u"@NI:"_s,       u"[NI:"_s,       u"\u0130NI:"_s, u"\u0131ni:"_s,
        u"si(x)alors:"_s, u"SI("_s,        u"\u017Fi(x)"_s, u"S\u0130("_s,  u"INFO:NB:8"_s,
        u"info"_s,        u"Orga2Nom"_s,   u"ORG\u00C0"_s,  u"{rga"_s,      u"`rga"_s,
        u"\u212Aey"_s,    u"ORGA\u00E9"_s,
    };
    for (const QString& texte : textes) {
        ComparerAQt(texte, u"INI:");
        ComparerAQt(texte, u"si(");
        ComparerAQt(texte, u"INFO:");
        ComparerAQt(texte, u"ORGA");
        ComparerAQt(texte, u"key");
    }
}
