#include "ServicesGraphiquesModeles.h"

#include "ImageGraphique.h"
#include "generator/ContexteGeneration.h"

QString ServicesGraphiquesModeles::ImageGraphique(const QString& code, ContexteGeneration& contexte) {
    QString nettoye = code;
    return GraphiqueVersImage(nettoye, contexte.messages);
}
