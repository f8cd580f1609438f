#include "GestImageGIF.h"

#include "foundation/ApplicationQt.h"

#include <QBuffer>
#include <QImageReader>

namespace programme {

namespace {

const QByteArray Separateur = QByteArrayLiteral("\x00\x21\xF9");

int Mot(const QByteArray& octets, qsizetype position) {
    return static_cast<unsigned char>(octets[position]) | static_cast<unsigned char>(octets[position + 1])
                                                              << 8;
}

// `extension` runs from the F9 of its graphic control extension through the frame's last data
// block; `entete` is the file up to the first extension.
bool AjouterImage(const QByteArray& entete, const QByteArray& extension, DecoupageGIF& resultat) {
    // F9, size, flags, delay (2), transparent index, terminator, 2C, left, top, width, height.
    if (extension.size() < 16 || static_cast<unsigned char>(extension[7]) != 0x2C) return false;
    ImageGIF image;
    image.delai = Mot(extension, 3) * 10;
    image.decalage = QPoint(Mot(extension, 8), Mot(extension, 10));
    const QSize taille(Mot(extension, 12), Mot(extension, 14));
    QByteArray gif = entete + extension + QByteArrayLiteral("\x00\x3B");
    QBuffer tampon(&gif);
    QImageReader lecteur(&tampon, "gif");
    const QImage ecran = lecteur.read();
    if (ecran.isNull() || taille.isEmpty()) return false;
    // The decoder draws the frame on the whole logical screen; only its rectangle is kept.
    image.image = ecran.copy(QRect(image.decalage, taille));
    resultat.images.push_back(std::move(image));
    return true;
}

} // namespace

DecoupageGIF DecouperGIF(const QByteArray& octets) {
    // The GIF decoder is a plugin of Qt's.
    fondation::AssurerApplicationQt();
    DecoupageGIF resultat;
    const qsizetype premier = octets.indexOf(Separateur);
    if (premier < 0) {
        resultat.erreur = true;
        return resultat;
    }
    const QByteArray entete = octets.left(premier + 2);
    qsizetype debut = premier + 2;
    // A frame ends before its last block's terminator, the 00 of the next separator.
    for (qsizetype suivant; (suivant = octets.indexOf(Separateur, debut)) >= 0; debut = suivant + 2) {
        if (!AjouterImage(entete, octets.mid(debut, suivant - debut), resultat)) {
            resultat.erreur = true;
            return resultat;
        }
    }
    // The last frame runs to the terminator and trailer ending the file.
    if (debut < octets.size() &&
        !AjouterImage(entete, octets.mid(debut, octets.size() - 2 - debut), resultat))
        resultat.erreur = true;
    return resultat;
}

} // namespace programme
