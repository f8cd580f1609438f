#include "TypeValeurLigne.h"
#include "foundation/OutilsAffichage.h"
#include "generator/LignesDonnees.h"
#include "generator/NombresCode.h"
#include "rtf/TexteRtf.h"

// A kind is defined in its own file of this folder by the function that returns it; one line of
// the list below declares and registers it, at its place in the order the kinds are tried.
#define TYPE_VALEUR(fonction)                                                                                \
    [] {                                                                                                     \
        const TypeValeurLigne& fonction();                                                                   \
        return &fonction();                                                                                  \
    }()

namespace generateur {

// The kind of what no other kind takes.
const TypeValeurLigne& TypeValeurTexte();

const std::vector<const TypeValeurLigne*>& TypesValeursLigne() {
    static const std::vector<const TypeValeurLigne*> types = {
        TYPE_VALEUR(TypeValeurEntete),
        TYPE_VALEUR(TypeValeurSerie),
        TYPE_VALEUR(TypeValeurTotal),
        TYPE_VALEUR(TypeValeurSerieCultures),
        TYPE_VALEUR(TypeValeurActiviteLibre),
        TYPE_VALEUR(TypeValeurLigneCultures),
        TYPE_VALEUR(TypeValeurLigneCulturesPerennes),
        TYPE_VALEUR(TypeValeurInvestissement),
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
    return rtf::EchapperRtf(*valeur);
}

std::optional<int> CelluleValeur::Decimales() const {
    const qsizetype p = parametres.indexOf(u':');
    return p < 0 ? fondation::DecimalesAutomatiques : Entier16(QStringView(parametres).mid(p + 1));
}

} // namespace generateur
