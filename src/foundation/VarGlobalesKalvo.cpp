/*
 * Converts Kalvo's fixed-position records to structures and back. Each record has one template
 * that pairs every member with its byte offset and width. The decoders run it with LectureChamps
 * to fill a structure, the encoders with EcritureChamps to write one, so a layout changed in a
 * template changes in both directions at once.
 */
#include "VarGlobalesKalvo.h"

#include "Enregistrement.h"

namespace fondation {

namespace {

// Offsets count from the accessor's position, not from the start of the file. The last field ends
// at 280 + 80 = 360, which is Taille.
template <class Acces, class Organisme> void ChampsOrganisme(const Acces& a, Organisme& o) {
    a.Texte(0, 80, o.Nom);
    a.Texte(80, 80, o.Rue);
    a.Texte(160, 60, o.Ville);
    a.Texte(220, 20, o.Sigle);
    a.Texte(240, 20, o.Tel);
    a.Texte(260, 20, o.Fax);
    a.Texte(280, 80, o.Logo);
}

template <class Acces, class Ligne> void ChampsDon(const Acces& a, Ligne& d) {
    a.Texte(0, 12, d.Code);
    a.Texte(12, 22, d.Libelle);
    // Four bytes per value: index 0 lies at 34 and index 13 at 86, so the record ends at 90, its
    // Taille.
    for (int k = 0; k < 14; ++k)
        a.Simple(34 + 4 * k, d.Valeurs[k]);
}

template <class Acces, class Dossier> void ChampsDossier(const Acces& a, Dossier& d) {
    a.Texte(0, 50, d.CheminDoss);
    a.Texte(50, 50, d.NomDuDossier);
    a.Texte(100, 30, d.NomExplSoc);
    a.Texte(130, 30, d.Adresse);
    a.Texte(160, 30, d.Commune);
    // Commune ends at 190, and no member covers bytes 190 and 191.
    a.Entier16(192, d.PremiereAnnee);
    a.Entier16(194, d.NbAnEtude);
    a.Entier32(196, d.TypeSoc);
    a.Texte(200, 500, d.DescProjet);
    a.Texte(700, 10, d.DateDebut);
    a.Texte(710, 20, d.Conseiller);
    a.Entier16(730, d.NbAssocies);
    // The four arrays follow one another and are not interleaved: 11 names of 30 bytes run from
    // 732 to 1062, then 11 integers to 1084, 11 texts of 10 bytes to 1194 and 11 of 15 bytes to
    // 1359.
    for (int i = 0; i < 11; ++i) {
        a.Texte(732 + 30 * i, 30, d.NomAss[i]);
        a.Entier16(1062 + 2 * i, d.AssocieJA[i]);
        a.Texte(1084 + 10 * i, 10, d.AssNesLe[i]);
        a.Texte(1194 + 15 * i, 15, d.SituAss[i]);
    }
    a.Texte(1359, 40, d.RegionAgri);
    a.Texte(1399, 40, d.ActivAutre);
    a.Texte(1439, 40, d.Banque);
    a.Texte(1479, 15, d.NumAdh);
    // First index varies fastest: (0, i) then (1, i), 80 bytes per i.
    for (int i = 0; i < 7; ++i) {
        a.Texte(1494 + 80 * i, 40, d.ModeCom[0][i]);
        a.Texte(1534 + 80 * i, 40, d.ModeCom[1][i]);
    }
    a.Entier16(2054, d.MoisTva);
    // MoisTva ends at 2056; no member covers the twelve bytes before this offset.
    a.Entier16(2068, d.Devise);
    a.Texte(2070, 20, d.Tel);
    a.Texte(2090, 20, d.Fax);
}

} // namespace

EnregistrementOrganisme DecoderOrganisme(const LecteurEnregistrement& lecteur, qsizetype position) {
    EnregistrementOrganisme organisme;
    ChampsOrganisme(LectureChamps{lecteur, position}, organisme);
    return organisme;
}

void EncoderOrganisme(EcrivainEnregistrement& ecrivain, qsizetype position,
                      const EnregistrementOrganisme& organisme) {
    ChampsOrganisme(EcritureChamps{ecrivain, position}, organisme);
}

EnregistrementDon DecoderDon(const LecteurEnregistrement& lecteur) {
    EnregistrementDon ligne;
    ChampsDon(LectureChamps{lecteur}, ligne);
    return ligne;
}

void EncoderDon(EcrivainEnregistrement& ecrivain, const EnregistrementDon& ligne) {
    ChampsDon(EcritureChamps{ecrivain}, ligne);
}

EnregistrementDossier DecoderDossier(const LecteurEnregistrement& lecteur) {
    EnregistrementDossier dossier;
    ChampsDossier(LectureChamps{lecteur}, dossier);
    return dossier;
}

void EncoderDossier(EcrivainEnregistrement& ecrivain, const EnregistrementDossier& dossier) {
    ChampsDossier(EcritureChamps{ecrivain}, dossier);
}

} // namespace fondation
