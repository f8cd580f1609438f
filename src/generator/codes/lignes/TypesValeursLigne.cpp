#include "TypeValeurLigne.h"
#include "foundation/OutilsAffichage.h"
#include "generator/LignesDonnees.h"
#include "generator/NombresCode.h"
#include "generator/TexteRtf.h"

// Each kind is defined in a file of this folder.
const TypeValeurLigne& TypeValeurEntete();
const TypeValeurLigne& TypeValeurSerie();
const TypeValeurLigne& TypeValeurTotal();
const TypeValeurLigne& TypeValeurSerieCultures();
const TypeValeurLigne& TypeValeurActiviteLibre();
const TypeValeurLigne& TypeValeurLigneCultures();
const TypeValeurLigne& TypeValeurLigneCulturesPerennes();
const TypeValeurLigne& TypeValeurInvestissement();
const TypeValeurLigne& TypeValeurTexte();

const std::vector<const TypeValeurLigne*>& TypesValeursLigne() {
    static const std::vector<const TypeValeurLigne*> types = {
        &TypeValeurEntete(),
        &TypeValeurSerie(),
        &TypeValeurTotal(),
        &TypeValeurSerieCultures(),
        &TypeValeurActiviteLibre(),
        &TypeValeurLigneCultures(),
        &TypeValeurLigneCulturesPerennes(),
        &TypeValeurInvestissement(),
    };
    return types;
}

const TypeValeurLigne& TypeValeurLignePour(const QString& genre) {
    for (const TypeValeurLigne* type : TypesValeursLigne())
        if (type->Accepte(genre)) return *type;
    return TypeValeurTexte();
}

std::optional<QString> TypeValeurCalculee::Cellule(const CelluleValeur& cellule,
                                                   ContexteGeneration& contexte) const {
    std::optional<QString> valeur = Valeur(cellule, contexte);
    if (!valeur) return std::nullopt;
    if (!FinaliserValeurCellule(*valeur, cellule.ligne.textes, ColonneReferences(cellule.colonne), contexte))
        return std::nullopt;
    return EchapperRtf(*valeur);
}

std::optional<int> CelluleValeur::Decimales() const {
    const qsizetype p = parametres.indexOf(u':');
    return p < 0 ? DecimalesAutomatiques : Entier16(QStringView(parametres).mid(p + 1));
}
