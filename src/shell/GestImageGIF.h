#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <vector>

namespace programme {

// One frame of an animated GIF as the start-up window shows it: only the frame's own rectangle,
// placed at its offset over the first frame.
struct ImageGIF {
    QImage image;
    // How long the frame stays alone before the next one, in milliseconds.
    int delai = 0;
    // From the first frame's corner, in pixels.
    QPoint decalage;
};

struct DecoupageGIF {
    std::vector<ImageGIF> images;
    // A frame could not be read: the frames before it are kept.
    bool erreur = false;
};

// Cuts a GIF file's bytes into its frames at each graphic control extension (the bytes 00 21 F9)
// and decodes each frame in memory with the file's header.
DecoupageGIF DecouperGIF(const QByteArray& octets);

} // namespace programme
