#include "ServicesCulturesTableaux.h"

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
