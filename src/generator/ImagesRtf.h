#pragma once

#include <QImage>
#include <QString>
#include <optional>

// The RTF picture group of an image: the image written as PNG,
// "{\pict\pngblip\picwN\pichN\picwgoalN\pichgoalN" and its bytes in hexadecimal, printed at the
// image's own resolution (96 dpi when it has none). Nothing for a null image.
std::optional<QString> ImageVersRtf(const QImage& image);
// The same for an image file (path trimmed); nothing when the file cannot be read as an image.
std::optional<QString> ImageVersRtf(const QString& chemin);
