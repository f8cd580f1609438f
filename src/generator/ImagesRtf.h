#pragma once

#include <QString>
#include <optional>

// The RTF picture group of an image file (path trimmed): the image written as PNG,
// "{\pict\pngblip\picwN\pichN\picwgoalN\pichgoalN" and its bytes in hexadecimal, sized at 96 dpi.
// Nothing when the file cannot be read as an image.
std::optional<QString> ImageVersRtf(const QString& chemin);
