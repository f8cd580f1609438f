#include "CodesValeurs.h"

namespace insertion {

namespace {

bool CodeFormule(const ChoixValeur& choix) {
    return choix.onglet == 1 && choix.optionFormule;
}

// The statistic or the study year of `ComboValeur`: "som", "moy", "min", "max", then "0a" for
// the start year up to "9a".
QString SelecteurValeur(int index) {
    static const QString statistiques[] = {QStringLiteral("som"), QStringLiteral("moy"),
                                           QStringLiteral("min"), QStringLiteral("max")};
    if (index >= 0 && index < 4) return statistiques[index];
    if (index >= 4 && index <= 13) return QString::number(index - 4) + u'a';
    return {};
}

// The letter after "@", and the prefix of the crop unit and name selectors, by table type.
QString PrefixeCulture(int typeTableau) {
    return typeTableau == 2 ? QStringLiteral("p") : typeTableau == 3 ? QStringLiteral("a") : QString();
}

} // namespace

bool FormuleVide(const ChoixValeur& choix) {
    return CodeFormule(choix) && choix.formule.trimmed().isEmpty();
}

QString CodeDonneeKalvo(const QString& cle, const ChoixValeur& choix) {
    if (CodeFormule(choix))
        return QStringLiteral("formule:") + choix.anneeFormule + QStringLiteral("a:") +
               choix.formule.trimmed() + u':' + QString::number(choix.decimalesFormule);

    // A series key's default decimals are dropped: the dialog's count replaces them.
    QString code = cle.left(cle.indexOf(u':') < 0 ? cle.size() : cle.indexOf(u':'));

    // The last option set in this order decides.
    QString selecteur;
    if (choix.optionIntitule) selecteur = QStringLiteral("i");
    if (choix.optionUnite) selecteur = QStringLiteral("u");
    if (choix.optionInfoGene) {
        selecteur = PrefixeCulture(choix.typeTableau);
        if (choix.indexInfoGene == 0) selecteur += u'c';
        if (choix.indexInfoGene == 1) selecteur += u'n';
    }
    if (choix.optionAnneeVal)
        selecteur = choix.indexAnMinMax == 0 ? QStringLiteral("mina") : QStringLiteral("maxa");
    if (choix.optionValeur) selecteur = SelecteurValeur(choix.indexValeur);

    if (const qsizetype arobase = code.indexOf(u'@'); arobase >= 0) {
        const QString lettre = choix.typeTableau == 2   ? QStringLiteral("p")
                               : choix.typeTableau == 3 ? QStringLiteral("a")
                                                        : QStringLiteral("c");
        code = code.left(arobase + 1) + lettre + code.mid(arobase + 1) + u'-';
    }

    // After the second dash when there are two (a crop line's record and column), else the first.
    if (const qsizetype premier = code.indexOf(u'-'); premier >= 0) {
        const qsizetype second = code.indexOf(u'-', premier + 1);
        code.insert((second >= 0 ? second : premier) + 1, selecteur);
    }

    if (!choix.optionIntitule && !choix.optionUnite) code += u':' + QString::number(choix.decimales);
    return code;
}

} // namespace insertion
