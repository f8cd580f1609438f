#pragma once

#include <QSet>
#include <QString>
#include <array>
#include <cstdint>

namespace fondation {
class LecteurEnregistrement;
}
namespace fondation {
class EcrivainEnregistrement;
}

namespace tableaux_cultures {

// One record of the case's annual crop list "cult.clt". Text fields keep their padding.
struct EnregistrementCulture {
    static constexpr int Taille = 1674;
    // One value per study year, 0 to 10.
    using Serie = std::array<float, 11>;

    float Numero = 0;              // names the crop's data file "Cult" + number + ".don"
    QString Nom;                   // 23
    QString UniteRendement;        // 1: "0" qx, "1" T, "2" kg, "3" U
    std::int16_t UniteSurface = 0; // 0 ha, 1 are, 2 m²
    std::int16_t Derobee = 0;
    // 1 to 4; below 1 ends the crop list.
    std::int16_t TypeLigne = 0;
    // Series 1 to 37 at indexes 0 to 36 (1 Rendement, 2 Assolement, ... 37 Creance).
    std::array<Serie, 37> Series{};
};

// One record of the case's perennial crop list "CltP.CpD".
struct EnregistrementCulturePerenne {
    static constexpr int Taille = 52;
    std::int16_t Numero = 0; // names the crop's data file "CltP" + number + ".don"
    QString Nom;             // 30
    std::int16_t TypeLigne = 0;
    std::int16_t UniteSurface = 0;
    std::int16_t UniteRendement = 0;
    std::int16_t AnneesPleineProduction = 0;
    std::int16_t DureeAmortissement = 0;
};

// Field layouts, shared by the readers and the writers of test fixtures.
EnregistrementCulture DecoderCulture(const fondation::LecteurEnregistrement& lecteur, qsizetype position = 0);
void EncoderCulture(fondation::EcrivainEnregistrement& ecrivain, qsizetype position,
                    const EnregistrementCulture& culture);
EnregistrementCulturePerenne DecoderCulturePerenne(const fondation::LecteurEnregistrement& lecteur,
                                                   qsizetype position = 0);
void EncoderCulturePerenne(fondation::EcrivainEnregistrement& ecrivain, qsizetype position,
                           const EnregistrementCulturePerenne& culture);

// The crop and the free-animal-activity model being generated. Crop tables and sheets set
// them; outside those they stay as at the start of the run: a blank record, crop 0, model 0.
struct EtatCultures {
    EnregistrementCulture CultureCourante;
    EnregistrementCulturePerenne CulturePerenneCourante;
    std::int16_t ModeleActiLibreCourant = 0;
    QString NomModeleActiLibreCourant;
    // Activity data files found missing during the run, each told once.
    QSet<QString> ActiLibresSignales;
    // Rows of the block of sheets being written found impossible to compute, each told once.
    QSet<QString> LignesSignalees;
    // The areas of the last annual crop block summed by category (sale, forage, market garden)
    // and year column.
    std::array<std::array<float, 14>, 3> TotauxCategoriesCultures{};
    // Crop or activity sheets being written: a crop block inside one gives the sheet its crop back.
    int FichesEnCours = 0;
};

float NumeroCulture(const EtatCultures& etat);
// "ha", "are", "m²", or empty for any other unit.
QString UniteSurfaceCulture(const EtatCultures& etat);
// The name with its padding.
QString NomCulture(const EtatCultures& etat);
float NumeroCulturePerenne(const EtatCultures& etat);
QString UniteSurfaceCulturePerenne(const EtatCultures& etat);
QString NomCulturePerenne(const EtatCultures& etat);
// The model number on two digits at least: "07", "12".
QString NumModeleActiLibre(const EtatCultures& etat);
QString NomModeleActiLibre(const EtatCultures& etat);

// Names of the data files of the current crops and model, inside the case folder.
QString NomFichierCulture(const EtatCultures& etat);
QString NomFichierCulturePerenne(const EtatCultures& etat);
QString NomFichierActiLibre(const EtatCultures& etat);

} // namespace tableaux_cultures
