/*
 * Answers the generator's requests about crops and activities by handing them, together with the
 * single `etat` kept between calls, to the free functions of this namespace. The table calls move
 * the current crop inside `etat`, and the value calls made for a row read it back, so the two
 * kinds of call must share the same object. `CommencerRun` has to come first in a run: it replaces
 * `etat`, which otherwise still holds the previous run's crop and reported rows.
 */
#include "ServicesCulturesTableaux.h"

#include "FichesCultures.h"
#include "FormulesCultures.h"
#include "SignalementsCultures.h"
#include "TableauxCultures.h"
#include "ValeursActiLibres.h"

namespace tableaux_cultures {

// The answer is read from `etat` at the moment of the call, so it follows the crop loops as they
// move from one crop to the next. An activity has no area unit and gives an empty one.
generateur::CultureCourante ServicesCulturesTableaux::Culture(generateur::GenreCulture genre) const {
    switch (genre) {
    case generateur::GenreCulture::Annuelle:
        return {NomFichierCulture(etat), NomCulture(etat), UniteSurfaceCulture(etat)};
    case generateur::GenreCulture::Perenne:
        return {NomFichierCulturePerenne(etat), NomCulturePerenne(etat), UniteSurfaceCulturePerenne(etat)};
    case generateur::GenreCulture::ActiLibre:
        return {NomFichierActiLibre(etat), NomModeleActiLibre(etat), QString()};
    }
    // Reached only for a value outside the three kinds; the caller then gets a default-constructed
    // result.
    return {};
}

void ServicesCulturesTableaux::FichesCultures(const QString& code, generateur::FluxValeur& valeur,
                                              generateur::ContexteGeneration& contexte) {
    // The namespace must be spelled out: inside the member, the bare name would find the member
    // itself and hide the free function.
    tableaux_cultures::FichesCultures(code, valeur, etat, contexte);
}

void ServicesCulturesTableaux::GenererTabActiLibres(const QString& code, generateur::FluxValeur& valeur,
                                                    generateur::ContexteGeneration& contexte) {
    tableaux_cultures::GenererTabActiLibres(code, valeur, etat, contexte);
}

std::optional<QString> ServicesCulturesTableaux::TableauCultures(int numLigne, const QString& debutLigne,
                                                                 generateur::ContexteGeneration& contexte) {
    return tableaux_cultures::TableauCultures(numLigne, debutLigne, etat, contexte);
}

std::optional<QString>
ServicesCulturesTableaux::TableauCulturesPerennes(int numLigne, const QString& debutLigne,
                                                  generateur::ContexteGeneration& contexte) {
    return tableaux_cultures::TableauCulturesPerennes(numLigne, debutLigne, etat, contexte);
}

std::optional<QString> ServicesCulturesTableaux::ValeurCodeCulture(const QString& code, int colonne,
                                                                   const QString& racine,
                                                                   generateur::ContexteGeneration& contexte) {
    std::optional<QString> valeur =
        tableaux_cultures::ValeurCodeCulture(code, colonne, racine, etat, contexte);
    // Only a missing value is reported. An empty text is a valid result, used for years beyond the
    // data, and passes through silently.
    if (!valeur) SignalerLigneNonCalculee(etat, contexte);
    return valeur;
}

std::optional<QString>
ServicesCulturesTableaux::LireValeurActiLibre(const QString& code, int colonne,
                                              generateur::ContexteGeneration& contexte) {
    std::optional<QString> valeur = tableaux_cultures::LireValeurActiLibre(code, colonne, etat, contexte);
    if (!valeur) SignalerLigneNonCalculee(etat, contexte);
    return valeur;
}

std::optional<QString> ServicesCulturesTableaux::ValeurLigneCulture(const QString& code, int annee,
                                                                    generateur::ContexteGeneration&) {
    // The context goes unused because annual series are already held in `etat`; the perennial
    // counterpart needs it to read a data file.
    return tableaux_cultures::ValeurLigneCulture(code, annee, etat);
}

std::optional<QString>
ServicesCulturesTableaux::ValeurLigneCulturePerenne(const QString& code, int annee,
                                                    generateur::ContexteGeneration& contexte) {
    return tableaux_cultures::ValeurLigneCulturePerenne(code, annee, etat, contexte);
}

std::optional<QString>
ServicesCulturesTableaux::LibelleLigneCulture(int numLigne, generateur::ContexteGeneration& contexte) {
    return tableaux_cultures::LibelleLigneCulture(numLigne, etat, contexte);
}

} // namespace tableaux_cultures
