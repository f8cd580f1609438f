#include "OutilsAffichage.h"

#include "Regional.h"

#include <QStringList>
#include <cmath>

namespace fondation {

namespace {

// Decimals of the automatic choice, read from the value's default text.
int DecimalesAuto(float valeur) {
    const QString texte = TexteSimple(valeur);
    qsizetype separateur = texte.indexOf(u',');
    if (separateur < 0) separateur = texte.indexOf(u'.');
    if (separateur < 0) return 0;
    const QStringView suite = QStringView(texte).mid(separateur + 1);
    if (suite.size() == 1) return 1;
    const QStringView deux = suite.left(2);
    if (deux == u"00") return 0;
    if (deux.size() == 2 && deux[0] != u'0' && deux[1] == u'0') return 1;
    return 2;
}

} // namespace

QString FormaterNombre(float valeur, int decimales, bool blancSiZero) {
    if (valeur == 0.0f && blancSiZero) return QStringLiteral(" ");
    const double v = static_cast<double>(valeur);
    const bool fixes = decimales >= 0 && decimales <= 6;
    // The pattern's own rounding takes halves away from zero.
    const int choisies = fixes ? decimales : DecimalesAuto(valeur);
    const double echelle = std::pow(10.0, choisies);
    const double unites = fixes ? std::nearbyint(v * echelle) : std::round(v * echelle);
    // Below 2^50 units the quotient lies within a quarter unit of the exact one, so its digits
    // are those of the units: written directly, as every cell of a table is.
    if (std::fabs(unites) < 0x1p50) return FormaterDecimalExact(static_cast<long long>(unites), choisies);
    return FormaterDecimal(unites / echelle, choisies);
}

QString CodeFichierDonnees(const QString& nomFichier) {
    QString code = nomFichier.toUpper();
    if (const qsizetype point = code.indexOf(u'.'); point >= 0) code.truncate(point);
    if (code == u"VLVB")
        code = QStringLiteral("VL");
    else if (code == u"OL")
        code = QStringLiteral("OV");
    else if (code == u"PRIANI")
        code = QStringLiteral("VA");
    else if (code == u"PRICULT")
        code = QStringLiteral("CULT");
    else if (code == u"RESBIS")
        code = QStringLiteral("RES");
    static const QStringList familles = {
        QStringLiteral("DPU"),    QStringLiteral("CH"),   QStringLiteral("CLTP"), QStringLiteral("IMMORES"),
        QStringLiteral("OV"),     QStringLiteral("PORC"), QStringLiteral("RES"),  QStringLiteral("RESDIV"),
        QStringLiteral("RESSAI"), QStringLiteral("VA"),   QStringLiteral("VL"),   QStringLiteral("CULT")};
    return familles.contains(code) ? code : QStringLiteral("redrep");
}

} // namespace fondation
