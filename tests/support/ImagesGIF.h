#pragma once

#include "ressources/EncodeurGIF.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <cstdint>
#include <vector>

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
        const std::vector<std::uint8_t> indices(
            static_cast<std::size_t>(i.rectangle.width() * i.rectangle.height()),
            static_cast<std::uint8_t>(i.couleur));
        gif.append(DonneesImageGIF(indices, 2));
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
