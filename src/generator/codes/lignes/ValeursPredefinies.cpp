// The values of the predefined rows of crops, perennial crops and investments, whose own
// writers repeat the row: their numbers all go to value column 0 and their rows are never
// tested for zeros.
#include "TypeValeurLigne.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"
#include "generator/LignesDonnees.h"

namespace generateur {

namespace {

class ValeurPredefinie : public TypeValeurCalculee {
public:
    bool TesteValeursNulles() const override { return false; }

protected:
    int ColonneReferences(int) const override { return 0; }
};

// "cultu:": a value of the annual crop of the row.
class ValeurLigneCultures final : public ValeurPredefinie {
public:
    bool Accepte(const QString& genre) const override { return genre == u"cultu"; }

protected:
    std::optional<QString> Valeur(const CelluleValeur& cellule, ContexteGeneration& contexte) const override {
        return contexte.cultures.ValeurLigneCulture(cellule.parametres, cellule.colonne, contexte);
    }
};

// "cultp:": a value of the perennial crop of the row.
class ValeurLigneCulturesPerennes final : public ValeurPredefinie {
public:
    bool Accepte(const QString& genre) const override { return genre == u"cultp"; }

protected:
    std::optional<QString> Valeur(const CelluleValeur& cellule, ContexteGeneration& contexte) const override {
        return contexte.cultures.ValeurLigneCulturePerenne(cellule.parametres, cellule.colonne, contexte);
    }
};

// "imemp:", optionally ":" and the decimals: a value of the investment the row names, read from
// the folder's investment file; without one, what the investment subsystem gives.
class ValeurInvestissement final : public ValeurPredefinie {
public:
    bool Accepte(const QString& genre) const override { return genre == u"imemp"; }

protected:
    std::optional<QString> Valeur(const CelluleValeur& cellule, ContexteGeneration& contexte) const override {
        std::optional<int> decimales = cellule.Decimales();
        if (!decimales) return std::nullopt;
        const int indexInvest = cellule.ligne.indexInvest;
        if (indexInvest == 0)
            return contexte.investissements.ValeurCelluleInvest(cellule.parametres, cellule.colonne,
                                                                contexte);
        QString code = QStringLiteral("IMMORES.DON+IMMORES-") + QString::number(cellule.colonne) + u'a' +
                       QString::number(indexInvest);
        int index = -1;
        return LireDonneeDossier(code, 19, index, *decimales, 0, contexte);
    }
};

} // namespace

const TypeValeurLigne& TypeValeurLigneCultures() {
    static const ValeurLigneCultures type;
    return type;
}

const TypeValeurLigne& TypeValeurLigneCulturesPerennes() {
    static const ValeurLigneCulturesPerennes type;
    return type;
}

const TypeValeurLigne& TypeValeurInvestissement() {
    static const ValeurInvestissement type;
    return type;
}

} // namespace generateur
