#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <cstdint>

// A small animated GIF built byte by byte: a palette of red, green, blue and black; each frame
// one colour over its rectangle, with its delay in hundredths of a second.
struct ImageGIFDecrite {
    QRect rectangle;
    int couleur; // 0 red, 1 green, 2 blue, 3 black
    int delai;
};

inline QByteArray ConstruireGIF(int largeur, int hauteur, const QList<ImageGIFDecrite>& images) {
    QByteArray gif("GIF89a");
    const auto mot = [&gif](int valeur) {
        gif.append(static_cast<char>(valeur & 0xFF));
        gif.append(static_cast<char>(valeur >> 8 & 0xFF));
    };
    mot(largeur);
    mot(hauteur);
    gif.append(QByteArray::fromHex("910000"));
    gif.append(QByteArray::fromHex("ff000000ff000000ff000000"));
    for (const ImageGIFDecrite& i : images) {
        gif.append(QByteArray::fromHex("21f90400"));
        mot(i.delai);
        gif.append(QByteArray::fromHex("00002c"));
        mot(i.rectangle.x());
        mot(i.rectangle.y());
        mot(i.rectangle.width());
        mot(i.rectangle.height());
        gif.append('\0');
        // Codes of 3 bits, a clear code before every two pixels so that the width never grows.
        QList<int> codes;
        for (int p = 0; p < i.rectangle.width() * i.rectangle.height(); ++p) {
            if (p % 2 == 0) codes << 4;
            codes << i.couleur;
        }
        codes << 5;
        QByteArray donnees;
        std::uint32_t bits = 0;
        int nbBits = 0;
        for (int code : codes) {
            bits |= static_cast<std::uint32_t>(code) << nbBits;
            nbBits += 3;
            for (; nbBits >= 8; nbBits -= 8, bits >>= 8)
                donnees.append(static_cast<char>(bits & 0xFF));
        }
        if (nbBits > 0) donnees.append(static_cast<char>(bits & 0xFF));
        gif.append('\x02');
        for (qsizetype d = 0; d < donnees.size(); d += 255) {
            const QByteArray bloc = donnees.mid(d, 255);
            gif.append(static_cast<char>(bloc.size()));
            gif.append(bloc);
        }
        gif.append('\0');
    }
    gif.append('\x3B');
    return gif;
}

// Three frames of 100, 200 and 300 ms: the whole 40 x 50 screen in red, then a 10 x 10 green
// square at (20, 30), then a blue band at the top.
inline QByteArray GIFTroisImages() {
    return ConstruireGIF(
        40, 50, {{QRect(0, 0, 40, 50), 0, 10}, {QRect(20, 30, 10, 10), 1, 20}, {QRect(0, 0, 40, 5), 2, 30}});
}
