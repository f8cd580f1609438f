#pragma once

// A small GIF writer, since Qt reads GIF but cannot write it: one palette, one frame, and LZW
// data that sends a clear code before its code width would grow, so every code has the same
// width and no code table is needed to write it.

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <algorithm>
#include <cstdint>
#include <vector>

// The image data of one frame: the minimum code size byte, the LZW codes of `indices` (each below
// 2^bitsParIndex, bitsParIndex from 2 to 8) in sub-blocks of at most 255 bytes, and the empty
// block that ends them.
inline QByteArray DonneesImageGIF(const std::vector<std::uint8_t>& indices, int bitsParIndex) {
    const int taille = std::clamp(bitsParIndex, 2, 8);
    const int effacer = 1 << taille;
    const int largeur = taille + 1;
    // After a clear code, the decoder adds one entry per code after the first; the width grows
    // once the next entry reaches 2^largeur. Clearing one code earlier keeps every decoder on
    // the same width.
    const int parEffacement = effacer - 2;
    QByteArray octets;
    std::uint32_t bits = 0;
    int nbBits = 0;
    const auto ecrire = [&](int code) {
        bits |= static_cast<std::uint32_t>(code) << nbBits;
        nbBits += largeur;
        for (; nbBits >= 8; nbBits -= 8, bits >>= 8)
            octets.append(static_cast<char>(bits & 0xFF));
    };
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % static_cast<std::size_t>(parEffacement) == 0) ecrire(effacer);
        ecrire(indices[i]);
    }
    ecrire(effacer + 1);
    if (nbBits > 0) octets.append(static_cast<char>(bits & 0xFF));

    QByteArray donnees(1, static_cast<char>(taille));
    for (qsizetype d = 0; d < octets.size(); d += 255) {
        const QByteArray bloc = octets.mid(d, 255);
        donnees.append(static_cast<char>(bloc.size()));
        donnees.append(bloc);
    }
    donnees.append('\0');
    return donnees;
}

// A GIF89a of one frame. A pixel less than half opaque becomes the transparent colour; the other
// colours make the palette, their low bits dropped until at most 255 are left.
inline QByteArray EncoderGIF(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int largeurImage = image.width();
    const int hauteurImage = image.height();
    std::vector<QRgb> pixels;
    pixels.reserve(static_cast<std::size_t>(largeurImage * hauteurImage));
    bool transparent = false;
    for (int y = 0; y < hauteurImage; ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < largeurImage; ++x) {
            const bool visible = qAlpha(ligne[x]) >= 128;
            transparent = transparent || !visible;
            pixels.push_back(visible ? (ligne[x] | 0xFF000000u) : 0u);
        }
    }

    QList<QRgb> palette;
    QHash<QRgb, int> index;
    for (std::uint32_t masque = 0xFFFFFFFFu;; masque <<= 1) {
        const QRgb garde = 0xFF000000u | (masque & 0xFFu) * 0x010101u;
        palette.clear();
        index.clear();
        if (transparent) palette.append(0u);
        for (QRgb p : pixels)
            if (p != 0u && !index.contains(p & garde)) {
                index.insert(p & garde, static_cast<int>(palette.size()));
                palette.append(p & garde);
            }
        if (palette.size() <= 256) {
            for (QRgb& p : pixels)
                p &= p == 0u ? 0u : garde;
            break;
        }
    }

    int bitsParIndex = 1;
    while ((1 << bitsParIndex) < palette.size())
        ++bitsParIndex;
    std::vector<std::uint8_t> indices;
    indices.reserve(pixels.size());
    for (QRgb p : pixels)
        indices.push_back(static_cast<std::uint8_t>(p == 0u ? 0 : index.value(p)));

    QByteArray gif("GIF89a");
    const auto mot = [&gif](int valeur) {
        gif.append(static_cast<char>(valeur & 0xFF));
        gif.append(static_cast<char>(valeur >> 8 & 0xFF));
    };
    mot(largeurImage);
    mot(hauteurImage);
    // A global palette of 2^bitsParIndex colours, 8 bits a primary.
    gif.append(static_cast<char>(0x80 | 0x70 | (bitsParIndex - 1)));
    gif.append('\0');
    gif.append('\0');
    for (int c = 0; c < (1 << bitsParIndex); ++c) {
        const QRgb couleur = c < palette.size() ? palette[c] : 0u;
        gif.append(static_cast<char>(qRed(couleur)));
        gif.append(static_cast<char>(qGreen(couleur)));
        gif.append(static_cast<char>(qBlue(couleur)));
    }
    if (transparent) {
        // Graphic control: no disposal, no delay, colour 0 transparent.
        gif.append(QByteArray::fromHex("21f904010000"));
        gif.append('\0');
        gif.append('\0');
    }
    gif.append(',');
    mot(0);
    mot(0);
    mot(largeurImage);
    mot(hauteurImage);
    gif.append('\0');
    gif.append(DonneesImageGIF(indices, bitsParIndex));
    gif.append(';');
    return gif;
}
