#include "foundation/CheminAbrege.h"

#include <gtest/gtest.h>

TEST(CheminAbrege, CoupeLeDossierEtGardeLeNom) {
    const QString long40 = QStringLiteral("/home/conseil/Dossiers Kalvo/ferme-du-mo");
    const struct {
        QString chemin, attendu;
    } cas[] = {
        // Short enough: whole.
        {QStringLiteral("/srv/cas/a.rtf"), QStringLiteral("/srv/cas/a.rtf")},
        // The folder cut in its middle, the name whole, 50 characters in all.
        {long40 + QStringLiteral("ulin/2026/etude.rtf"),
         QStringLiteral("/home/conseil/Dossie…erme-du-moulin/2026/etude.rtf")},
        // A folder's own name is kept, with its separator.
        {long40 + QStringLiteral("ulin/2026/FERME MARTIN.ZQV/"),
         QStringLiteral("/home/conseil/Do…-du-moulin/2026/FERME MARTIN.ZQV/")},
        // A name too long for the room: whole all the same.
        {QStringLiteral("/srv/") + QString(60, u'n') + QStringLiteral(".rtf"),
         QStringLiteral("…/") + QString(60, u'n') + QStringLiteral(".rtf")},
        // No folder: nothing to cut.
        {QString(60, u'n'), QString(60, u'n')},
    };
    for (const auto& c : cas) {
        const QString abrege = fondation::CheminAbrege(c.chemin);
        EXPECT_EQ(abrege, c.attendu) << c.chemin.toStdString();
        if (c.chemin.size() > 50 && abrege.contains(u'…') && !abrege.startsWith(u'…')) {
            EXPECT_EQ(abrege.size(), 50);
        }
    }
    // Never half of a character outside the basic plane.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x90\x84");
    const QString chemin = QStringLiteral("/") + emoji.repeated(30) + QStringLiteral("/a.rtf");
    const QString abrege = fondation::CheminAbrege(chemin);
    EXPECT_TRUE(abrege.endsWith(QStringLiteral("/a.rtf")));
    EXPECT_TRUE(abrege.isValidUtf16());
}
