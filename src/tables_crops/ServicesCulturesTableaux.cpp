#include "ServicesCulturesTableaux.h"

#include "FormulesCultures.h"
#include "ValeursActiLibres.h"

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

QString ServicesCulturesTableaux::FichesCultures(const QString&, ContexteGeneration&) {
    return {};
}

QString ServicesCulturesTableaux::GenererTabActiLibres(const QString&, ContexteGeneration&) {
    return {};
}

std::optional<QString> ServicesCulturesTableaux::TableauCultures(int, const QString&, ContexteGeneration&) {
    return QString();
}

std::optional<QString> ServicesCulturesTableaux::TableauCulturesPerennes(int, const QString&,
                                                                         ContexteGeneration&) {
    return QString();
}

std::optional<QString> ServicesCulturesTableaux::ValeurCodeCulture(const QString& code, int colonne,
                                                                   const QString& racine,
                                                                   ContexteGeneration& contexte) {
    return ::ValeurCodeCulture(code, colonne, racine, etat, contexte);
}

std::optional<QString> ServicesCulturesTableaux::LireValeurActiLibre(const QString& code, int colonne,
                                                                     ContexteGeneration& contexte) {
    return ::LireValeurActiLibre(code, colonne, etat, contexte);
}

std::optional<QString> ServicesCulturesTableaux::ValeurLigneCulture(const QString&, int,
                                                                    ContexteGeneration&) {
    return QString();
}

std::optional<QString> ServicesCulturesTableaux::ValeurLigneCulturePerenne(const QString&, int,
                                                                           ContexteGeneration&) {
    return QString();
}

std::optional<QString> ServicesCulturesTableaux::LibelleLigneCulture(int, ContexteGeneration&) {
    return std::nullopt;
}
