// Rows of values of Kalvo's data files: a series of a data file, a total formula.
#include "TypeValeurLigne.h"
#include "generator/DonneesKalvo.h"
#include "generator/Formules.h"
#include "generator/Interpreteur.h"
#include "table_models/ModeleTableau.h"

namespace generateur {

namespace {

// "serie:" data code, optionally ":" and the decimals: the code's series at each study year, or
// the row's year in each compared case folder.
class ValeurSerie final : public TypeValeurCalculee {
public:
    bool Accepte(const QString& genre) const override { return genre == u"serie"; }

protected:
    std::optional<QString> Valeur(const CelluleValeur& cellule, ContexteGeneration& contexte) const override {
        std::optional<int> decimales = cellule.Decimales();
        if (!decimales) return std::nullopt;
        const qsizetype deuxPoints = cellule.parametres.indexOf(u':');
        QString cle = deuxPoints < 0 ? cellule.parametres : cellule.parametres.left(deuxPoints);
        const bool multi = cellule.multiDossiers;
        int index = multi ? cellule.ligneModele.NumDossier : cellule.colonne;
        return LireDonneeDossier(cle, PositionTiretDonnee(cle), index, *decimales,
                                 multi ? cellule.colonne : 0, contexte);
    }
};

// "totalS:" and "totalC:" formula: a formula over the table's rows and data files.
class ValeurTotal final : public TypeValeurCalculee {
public:
    bool Accepte(const QString& genre) const override { return genre == u"totalS" || genre == u"totalC"; }

protected:
    std::optional<QString> Valeur(const CelluleValeur& cellule, ContexteGeneration& contexte) const override {
        return CalculerFormule(cellule.parametres, cellule.colonne, contexte);
    }
};

} // namespace

const TypeValeurLigne& TypeValeurSerie() {
    static const ValeurSerie type;
    return type;
}

const TypeValeurLigne& TypeValeurTotal() {
    static const ValeurTotal type;
    return type;
}

} // namespace generateur
