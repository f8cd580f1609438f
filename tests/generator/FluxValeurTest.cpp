// A code's value handed to the result a piece at a time reads as the whole value put in place of
// its marker: trimmed of its blanks, "\~" when nothing is left.

#include "generator/FluxValeur.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>

TEST(FluxValeur, EnMorceauxCommeLaValeurEntiere) {
    const qsizetype grand = generateur::FluxValeur::TaillePiece + 1000;
    const QString blancs = QStringLiteral(" \r\n\t");
    const QString cas[] = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("  \\par abc \r\n"),
        QString(grand, u'a'),
        QString(grand, u' '),
        QString(grand, u' ') + u'x' + QString(grand, u' '),
        // Blanks across the place where a piece is cut, and at the very end.
        QString(grand - 70, u'a') + QString(200, u' ') + QString(grand, u'b') + blancs,
        blancs + QString(3 * grand, u'c') + QString(grand, u'\n'),
    };
    for (const QString& valeur : cas)
        for (const qsizetype tranche : {qsizetype(7), qsizetype(50000), grand}) {
            SCOPED_TRACE(testing::Message() << valeur.size() << " by " << tranche);
            QString recu;
            qsizetype plusGrande = 0;
            generateur::FluxValeur flux([&](QStringView piece) {
                recu += piece;
                plusGrande = std::max(plusGrande, piece.size());
            });
            for (qsizetype p = 0; p < valeur.size(); p += tranche) {
                flux.Texte() += QStringView(valeur).sliced(p, std::min(tranche, valeur.size() - p));
                flux.Livrer();
            }
            EXPECT_TRUE(flux.Terminer().isEmpty());
            const QString attendu = valeur.trimmed().isEmpty() ? QStringLiteral("\\~") : valeur.trimmed();
            EXPECT_EQ(recu, attendu);
            EXPECT_LE(plusGrande, generateur::FluxValeur::TaillePiece + tranche);
            // Without a destination the value comes back whole, as it was made.
            generateur::FluxValeur entier;
            entier.Texte() = valeur;
            entier.Livrer();
            EXPECT_EQ(entier.Terminer(), valeur);
        }
}
