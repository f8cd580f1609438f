#pragma once

#include "Dessin.h"

#include <QImage>
#include <QString>
#include <optional>

namespace generateur {

// An image file as read: the image, or why there is none.
struct ImageLue {
    EtatImage etat = EtatImage::Absente;
    QImage image;
    QString cause; // in French, when there is no image
};
// Reads an image file (path trimmed) through the regular-file reader; an image too large for
// memory is refused before it is decoded.
ImageLue LireImage(const QString& chemin);

// The RTF picture group of an image: the image written as PNG,
// "{\pict\pngblip\picwN\pichN\picwgoalN\pichgoalN" and its bytes in hexadecimal, printed at the
// image's own resolution (96 dpi when it has none). Nothing for a null image.
std::optional<QString> ImageVersRtf(const QImage& image);

} // namespace generateur
