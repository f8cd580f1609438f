/*
 * Renders a graph code to an image, then to RTF; a failure at either step gives an empty string.
 */
#include "ServicesProgramme.h"

#include "generator/ImagesRtf.h"
#include "graph_models/ImageGraphique.h"

QString ServicesProgramme::GraphiqueEnRtf(const QString& codeGraphique) {
    QString code = codeGraphique;
    const QString image = GraphiqueVersImage(code, messages_);
    if (image.isEmpty()) return {};
    return ImageVersRtf(image).value_or(QString());
}
