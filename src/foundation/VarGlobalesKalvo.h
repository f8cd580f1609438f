#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace fondation {

// Kalvo's records as Quiltar reads them. Text fields keep their padding, as on disk; readers
// trim it where they need to.

struct EnregistrementOrganisme {
    static constexpr int Taille = 360;
    QString Nom;   // 80
    QString Rue;   // 80
    QString Ville; // 60
    QString Sigle; // 20
    QString Tel;   // 20
    QString Fax;   // 20
    QString Logo;  // 80, a Windows path
};

struct EnregistrementDossier {
    static constexpr int Taille = 2110;
    QString CheminDoss;
    QString NomDuDossier;
    QString NomExplSoc;
    QString Adresse;
    QString Commune;
    std::int16_t PremiereAnnee = 0;
    std::int16_t NbAnEtude = 0;
    std::int32_t TypeSoc = 0;
    QString DescProjet;
    QString DateDebut;
    QString Conseiller;
    std::int16_t NbAssocies = 0;
    std::array<QString, 11> NomAss;
    std::array<std::int16_t, 11> AssocieJA{};
    std::array<QString, 11> AssNesLe;
    std::array<QString, 11> SituAss;
    QString RegionAgri;
    QString ActivAutre;
    QString Banque;
    QString NumAdh;
    // ModeCom(j, i): j 0 the product, 1 its mode of sale; i 0 to 6.
    std::array<std::array<QString, 7>, 2> ModeCom;
    std::int16_t MoisTva = 0;
    std::int16_t Devise = 0;
    QString Tel;
    QString Fax;
};

// One line of a Kalvo data file: its code (the part after ":" is the line's default number of
// decimals), its label (optionally "|" and the unit), and one value per year, index 0 being
// the year before the study.
struct EnregistrementDon {
    static constexpr int Taille = 90;
    QString Code;    // 12
    QString Libelle; // 22
    std::array<float, 14> Valeurs{};
};

// Size of Kalvo's parameter file and where its parts lie.
inline constexpr int TailleParamKalvo = 8276;
inline constexpr int PositionOrganismes1a19 = 1434;
inline constexpr int PositionNumOrganisme = 8274;
inline constexpr int NbOrganismes = 20;

// Entries of the case selection: 0 is the current case, further ones the cases of a comparison.
inline constexpr int NbDossiersSelection = 10;

// Field layouts, shared by the readers and the writers of test fixtures.
EnregistrementOrganisme DecoderOrganisme(const class LecteurEnregistrement& lecteur, qsizetype position);
void EncoderOrganisme(class EcrivainEnregistrement& ecrivain, qsizetype position,
                      const EnregistrementOrganisme& organisme);
EnregistrementDon DecoderDon(const class LecteurEnregistrement& lecteur);
void EncoderDon(class EcrivainEnregistrement& ecrivain, const EnregistrementDon& ligne);
EnregistrementDossier DecoderDossier(const class LecteurEnregistrement& lecteur);
void EncoderDossier(class EcrivainEnregistrement& ecrivain, const EnregistrementDossier& dossier);

} // namespace fondation
