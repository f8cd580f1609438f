#include "ImagesRtf.h"

#include "foundation/OutilsAffichage.h"

#include <QBuffer>
#include <QImage>

std::optional<QString> ImageVersRtf(const QString& chemin) {
    QImage image;
    if (!image.load(chemin.trimmed()) || image.isNull()) return std::nullopt;
    QByteArray png;
    QBuffer tampon(&png);
    if (!tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, "PNG")) return std::nullopt;

    const QByteArray hexa = png.toHex();
    QString groupe = QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4")
                         .arg(image.width())
                         .arg(image.height())
                         .arg(PixelsVersTwips(image.width()))
                         .arg(PixelsVersTwips(image.height()));
    groupe.reserve(groupe.size() + hexa.size() + hexa.size() / 64 + 4);
    // Lines of 128 digits, as word processors write them; readers skip the line breaks.
    for (qsizetype i = 0; i < hexa.size(); i += 128) {
        groupe += QStringLiteral("\r\n");
        groupe += QLatin1String(hexa.constData() + i, std::min<qsizetype>(128, hexa.size() - i));
    }
    groupe += u'}';
    return groupe;
}
