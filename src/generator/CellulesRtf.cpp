#include "CellulesRtf.h"

#include <QStringList>

QString NomMoisAbrege(int mois) {
    static const QStringList noms = {QStringLiteral("Jan."),  QStringLiteral("Fév."), QStringLiteral("Mars"),
                                     QStringLiteral("Avr."),  QStringLiteral("Mai"),  QStringLiteral("Juin"),
                                     QStringLiteral("Juil."), QStringLiteral("Août"), QStringLiteral("Sep."),
                                     QStringLiteral("Oct."),  QStringLiteral("Nov."), QStringLiteral("Déc.")};
    return (mois >= 1 && mois <= 12) ? noms[mois - 1] : QString();
}
