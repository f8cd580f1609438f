#include "ServicesCulturesTableaux.h"

#include "FichesCultures.h"
#include "FormulesCultures.h"
#include "SignalementsCultures.h"
#include "TableauxCultures.h"
#include "ValeursActiLibres.h"

namespace tableaux_cultures {

CultureCourante ServicesCulturesTableaux::Culture(GenreCulture genre) const {
    switch (genre) {
    case GenreCulture::Annuelle:
        return {NomFichierCulture(etat), NomCulture(etat), UniteSurfaceCulture(etat)};
    case GenreCulture::Perenne:
        return {NomFichierCulturePerenne(etat), NomCulturePerenne(etat), UniteSurfaceCulturePerenne(etat)};
    case GenreCulture::ActiLibre:
        return {NomFichierActiLibre(etat), NomModeleActiLibre(etat), QString()};
    }
    return {};
}

void ServicesCulturesTableaux::FichesCultures(const QString& code, FluxValeur& valeur,
                                              ContexteGeneration& contexte) {
    tableaux_cultures::FichesCultures(code, valeur, etat, contexte);
}

void ServicesCulturesTableaux::GenererTabActiLibres(const QString& code, FluxValeur& valeur,
                                                    ContexteGeneration& contexte) {
    tableaux_cultures::GenererTabActiLibres(code, valeur, etat, contexte);
}

std::optional<QString> ServicesCulturesTableaux::TableauCultures(int numLigne, const QString& debutLigne,
                                                                 ContexteGeneration& contexte) {
    return tableaux_cultures::TableauCultures(numLigne, debutLigne, etat, contexte);
}

std::optional<QString> ServicesCulturesTableaux::TableauCulturesPerennes(int numLigne,
                                                                         const QString& debutLigne,
                                                                         ContexteGeneration& contexte) {
    return tableaux_cultures::TableauCulturesPerennes(numLigne, debutLigne, etat, contexte);
}

std::optional<QString> ServicesCulturesTableaux::ValeurCodeCulture(const QString& code, int colonne,
                                                                   const QString& racine,
                                                                   ContexteGeneration& contexte) {
    std::optional<QString> valeur =
        tableaux_cultures::ValeurCodeCulture(code, colonne, racine, etat, contexte);
    if (!valeur) SignalerLigneNonCalculee(etat, contexte);
    return valeur;
}

std::optional<QString> ServicesCulturesTableaux::LireValeurActiLibre(const QString& code, int colonne,
                                                                     ContexteGeneration& contexte) {
    std::optional<QString> valeur = tableaux_cultures::LireValeurActiLibre(code, colonne, etat, contexte);
    if (!valeur) SignalerLigneNonCalculee(etat, contexte);
    return valeur;
}

std::optional<QString> ServicesCulturesTableaux::ValeurLigneCulture(const QString& code, int annee,
                                                                    ContexteGeneration&) {
    return tableaux_cultures::ValeurLigneCulture(code, annee, etat);
}

std::optional<QString> ServicesCulturesTableaux::ValeurLigneCulturePerenne(const QString& code, int annee,
                                                                           ContexteGeneration& contexte) {
    return tableaux_cultures::ValeurLigneCulturePerenne(code, annee, etat, contexte);
}

std::optional<QString> ServicesCulturesTableaux::LibelleLigneCulture(int numLigne,
                                                                     ContexteGeneration& contexte) {
    return tableaux_cultures::LibelleLigneCulture(numLigne, etat, contexte);
}

} // namespace tableaux_cultures
