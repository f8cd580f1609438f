/*
 * Splits GIF byte strings into frames and checks the delay, offset, size and pixels of each, plus
 * the error flag raised on damaged input.
 */
#include "shell/GestImageGIF.h"
#include "support/ImagesGIF.h"

#include <gtest/gtest.h>

namespace {

struct Attendu {
    int delai;
    QPoint decalage;
    QSize taille;
    QRgb couleur;
};

TEST(ImageGIF, ImagesDelaisEtDecalages) {
    const programme::DecoupageGIF d = programme::DecouperGIF(GIFTroisImages());
    EXPECT_FALSE(d.erreur);
    const Attendu attendus[] = {{100, {0, 0}, {40, 50}, qRgb(255, 0, 0)},
                                {200, {20, 30}, {10, 10}, qRgb(0, 255, 0)},
                                {300, {0, 0}, {40, 5}, qRgb(0, 0, 255)}};
    // Fatal on a mismatch, because the loop below uses the frame count to index attendus.
    ASSERT_EQ(d.images.size(), std::size(attendus));
    for (std::size_t i = 0; i < d.images.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.images[i].delai, attendus[i].delai);
        EXPECT_EQ(d.images[i].decalage, attendus[i].decalage);
        EXPECT_EQ(d.images[i].image.size(), attendus[i].taille);
        // Decoded in memory: the frame's own pixels, not the first frame's.
        EXPECT_EQ(d.images[i].image.pixel(1, 1) & 0xFFFFFF, attendus[i].couleur & 0xFFFFFF);
    }
}

TEST(ImageGIF, FichierAbimeGardeLesPremieresImages) {
    const QByteArray gif = GIFTroisImages();
    // Cut inside the third frame's descriptor.
    const qsizetype troisieme = gif.lastIndexOf(QByteArrayLiteral("\x00\x21\xF9"));
    // Keeps the zero byte that ends the previous block and seven bytes of the graphic control
    // extension opened by 21 F9, so the two frames before it stay whole.
    programme::DecoupageGIF d = programme::DecouperGIF(gif.left(troisieme + 8));
    EXPECT_TRUE(d.erreur);
    EXPECT_EQ(d.images.size(), 2u);

    // Not a GIF with frames at all, or nothing.
    for (const QByteArray& octets : {QByteArray("pas une image"), QByteArray()}) {
        d = programme::DecouperGIF(octets);
        EXPECT_TRUE(d.erreur);
        // Unlike the truncated file, nothing was decoded before the error, so the list is empty.
        EXPECT_TRUE(d.images.empty());
    }
}

TEST(ImageGIF, DelaiNul) {
    const programme::DecoupageGIF d =
        programme::DecouperGIF(ConstruireGIF(4, 4, {{QRect(0, 0, 4, 4), 3, 0}}));
    ASSERT_EQ(d.images.size(), 1u);
    // Zero is reported as it stands, not raised to a default delay.
    EXPECT_EQ(d.images[0].delai, 0);
}

} // namespace
