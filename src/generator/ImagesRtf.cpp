#include "ImagesRtf.h"

#include "foundation/ApplicationQt.h"
#include "foundation/Fichiers.h"
#include "foundation/OutilsAffichage.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

namespace generateur {

ImageLue LireImage(const QString& chemin) {
    ImageLue lue;
    fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(chemin.trimmed());
    if (!lecture.Lu()) {
        lue.etat = lecture.etat == fondation::LectureFichier::Etat::Absent ? EtatImage::Absente
                                                                           : EtatImage::Illisible;
        lue.cause = lecture.cause;
        return lue;
    }
    // Image formats come as plugins, found where the application looks for them.
    fondation::AssurerApplicationQt();
    QBuffer tampon(&lecture.octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    // Measured from the header at four bytes a point, as the decoder would refuse it.
    const QSize taille = lecteur.size();
    const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (taille.isValid() && limite > 0 && qint64(taille.width()) * taille.height() * 4 > limite) {
        lue.etat = EtatImage::TropGrande;
        lue.cause =
            QStringLiteral("image trop grande (%1 × %2 points)").arg(taille.width()).arg(taille.height());
        return lue;
    }
    lue.image = lecteur.read();
    lue.etat = lue.image.isNull() ? EtatImage::PasUneImage : EtatImage::Lue;
    if (lue.image.isNull()) lue.cause = QStringLiteral("ce n'est pas une image lisible");
    return lue;
}

std::optional<QString> ImageVersRtf(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    QByteArray png;
    QBuffer tampon(&png);
    if (!tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, "PNG")) return std::nullopt;

    const QByteArray hexa = png.toHex();
    // The printed size comes from the picture's own resolution when it has one.
    auto twips = [](int pixels, int pointsParMetre) {
        if (pointsParMetre <= 0) return fondation::PixelsVersTwips(pixels);
        return static_cast<int>(std::lround(pixels * 1440.0 / (pointsParMetre * 0.0254)));
    };
    QString groupe = QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4")
                         .arg(image.width())
                         .arg(image.height())
                         .arg(twips(image.width(), image.dotsPerMeterX()))
                         .arg(twips(image.height(), image.dotsPerMeterY()));
    groupe.reserve(groupe.size() + hexa.size() + hexa.size() / 64 + 4);
    // Lines of 128 digits, as word processors write them; readers skip the line breaks.
    for (qsizetype i = 0; i < hexa.size(); i += 128) {
        groupe += QStringLiteral("\r\n");
        groupe += QLatin1String(hexa.constData() + i, std::min<qsizetype>(128, hexa.size() - i));
    }
    groupe += u'}';
    return groupe;
}

} // namespace generateur
