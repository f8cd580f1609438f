// Rows of series of the crop and activity models, computed by the crop subsystem.
#include "TypeValeurLigne.h"
#include "generator/ContexteGeneration.h"
#include "generator/LignesDonnees.h"

namespace generateur {

namespace {

// A value the crop subsystem could not compute, and has told, stays blank; its row is kept.
std::optional<QString> BlancSiManquante(std::optional<QString> valeur, const CelluleValeur& cellule) {
    if (valeur) return valeur;
    cellule.ligne.valeurManquante = true;
    return QString();
}

// "scult:" and "scltp:": a series of the annual or perennial crops.
class ValeurSerieCultures final : public TypeValeurCalculee {
public:
    bool Accepte(const QString& genre) const override { return genre == u"scult" || genre == u"scltp"; }

protected:
    std::optional<QString> Valeur(const CelluleValeur& cellule, ContexteGeneration& contexte) const override {
        return BlancSiManquante(contexte.cultures.ValeurCodeCulture(cellule.parametres, cellule.colonne,
                                                                    cellule.genre.right(4), contexte),
                                cellule);
    }
};

// "ALani:": a series of the free animal activities.
class ValeurActiviteLibre final : public TypeValeurCalculee {
public:
    bool Accepte(const QString& genre) const override { return genre == u"ALani"; }

protected:
    std::optional<QString> Valeur(const CelluleValeur& cellule, ContexteGeneration& contexte) const override {
        return BlancSiManquante(
            contexte.cultures.LireValeurActiLibre(cellule.parametres, cellule.colonne, contexte), cellule);
    }
};

} // namespace

const TypeValeurLigne& TypeValeurSerieCultures() {
    static const ValeurSerieCultures type;
    return type;
}

const TypeValeurLigne& TypeValeurActiviteLibre() {
    static const ValeurActiviteLibre type;
    return type;
}

} // namespace generateur
