/*
 * Builds the bytes of Kalvo's files from records, and writes a whole installation from a JSON
 * description. The Lire functions turn JSON into records, the Octets functions turn records into
 * fixed-size binary blocks, and EcrireFichierKalvo creates the folders and writes the result.
 * EcrireInstallationKalvo chains them: parameter file first, then logos, catalogues and case
 * folders, stopping at the first failure without removing what was already written. The
 * description is not validated: absent keys fall back to defaults, and lists longer than a
 * record's arrays are cut.
 */
#include "EcritureKalvo.h"

#include "foundation/Chemins.h"
#include "foundation/Enregistrement.h"
#include "foundation/Fichiers.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <algorithm>

QByteArray
OctetsParamKalvo(const std::array<fondation::EnregistrementOrganisme, fondation::NbOrganismes>& organismes,
                 std::int16_t numOrganisme) {
    // The calls below give a position and then a length, so 20 characters at 362 end where the
    // text at 382 starts. Some fields do not touch: the one at 682 ends at 702 and the next starts
    // at 716, and the 14 bytes between them keep their zeros.
    fondation::EcrivainEnregistrement ecrivain(fondation::TailleParamKalvo);
    // Kalvo's own parameters: blank texts where it keeps texts, zeros elsewhere.
    ecrivain.Texte(362, 20, {});
    ecrivain.Texte(382, 300, {});
    ecrivain.Texte(682, 20, {});
    ecrivain.Texte(716, 250, {});
    ecrivain.Texte(968, 200, {});
    ecrivain.Texte(1172, 10, {});
    ecrivain.Texte(1186, 200, {});
    ecrivain.Texte(1392, 40, {});
    // The number is stored twice, here and at PositionNumOrganisme below; both must get the same
    // value.
    ecrivain.Entier16(1432, numOrganisme);
    // Organisation 0 stands apart at the start of the file. The others follow one another from
    // PositionOrganismes1a19, hence i - 1: organisation 1 is at that position itself and
    // organisation 3 two record sizes further.
    fondation::EncoderOrganisme(ecrivain, 0, organismes[0]);
    for (int i = 1; i < fondation::NbOrganismes; ++i)
        fondation::EncoderOrganisme(ecrivain,
                                    fondation::PositionOrganismes1a19 +
                                        (i - 1) * fondation::EnregistrementOrganisme::Taille,
                                    organismes[i]);
    ecrivain.Entier16(fondation::PositionNumOrganisme, numOrganisme);
    return ecrivain.Resultat();
}

QByteArray OctetsDossier(const fondation::EnregistrementDossier& dossier) {
    fondation::EcrivainEnregistrement ecrivain(fondation::EnregistrementDossier::Taille);
    fondation::EncoderDossier(ecrivain, dossier);
    return ecrivain.Resultat();
}

// A fresh writer per line keeps the positions inside each record relative to its own start. The
// records are joined without header or separator, so an empty list gives an empty file.
QByteArray OctetsDonnees(const QList<fondation::EnregistrementDon>& lignes) {
    QByteArray octets;
    octets.reserve(lignes.size() * fondation::EnregistrementDon::Taille);
    for (const fondation::EnregistrementDon& ligne : lignes) {
        fondation::EcrivainEnregistrement ecrivain(fondation::EnregistrementDon::Taille);
        fondation::EncoderDon(ecrivain, ligne);
        octets += ecrivain.Resultat();
    }
    return octets;
}

// Encodes the header like the other records, so the caller must put it first in the list, as
// LireCatalogue does.
QByteArray OctetsCatalogue(const QList<modeles_graphiques::EnregistrementCfg>& enregistrements) {
    QByteArray octets;
    octets.reserve(enregistrements.size() * modeles_graphiques::EnregistrementCfg::Taille);
    for (const modeles_graphiques::EnregistrementCfg& cfg : enregistrements) {
        fondation::EcrivainEnregistrement ecrivain(modeles_graphiques::EnregistrementCfg::Taille);
        modeles_graphiques::EncoderCfg(ecrivain, cfg);
        octets += ecrivain.Resultat();
    }
    return octets;
}

// Succeeds on folders that already exist. The caller may pass a null `erreur` and rely on the
// returned value alone.
bool EcrireFichierKalvo(const QString& chemin, const QByteArray& octets, QString* erreur) {
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath())) {
        if (erreur) *erreur = QStringLiteral("dossier impossible à créer pour ") + chemin;
        return false;
    }
    return fondation::EcrireFichierAtomique(chemin, octets, erreur);
}

namespace {

QString Texte(const QJsonObject& objet, const char* cle) {
    return objet.value(QLatin1String(cle)).toString();
}

// An absent key, a text or a number with a fraction gives 0. The cast checks no range, so the
// description must stay between -32768 and 32767.
std::int16_t Entier(const QJsonObject& objet, const char* cle) {
    return static_cast<std::int16_t>(objet.value(QLatin1String(cle)).toInt());
}

// Copies up to the shorter of the two lists; the entries of `cible` beyond the JSON array are left
// as they were.
template <std::size_t N>
void Textes(const QJsonObject& objet, const char* cle, std::array<QString, N>& cible) {
    const QJsonArray valeurs = objet.value(QLatin1String(cle)).toArray();
    for (std::size_t i = 0; i < N && i < std::size_t(valeurs.size()); ++i)
        cible[i] = valeurs[qsizetype(i)].toString();
}

// The values are matched to the record's fields by position, not by name. As they are all strings,
// swapping two of them would still compile and put the texts in the wrong fields.
fondation::EnregistrementOrganisme LireOrganisme(const QJsonObject& o) {
    return {Texte(o, "Nom"), Texte(o, "Rue"), Texte(o, "Ville"), Texte(o, "Sigle"),
            Texte(o, "Tel"), Texte(o, "Fax"), Texte(o, "Logo")};
}

fondation::EnregistrementDossier LireIdentite(const QJsonObject& o) {
    fondation::EnregistrementDossier d;
    d.CheminDoss = Texte(o, "CheminDoss");
    d.NomDuDossier = Texte(o, "NomDuDossier");
    d.NomExplSoc = Texte(o, "NomExplSoc");
    d.Adresse = Texte(o, "Adresse");
    d.Commune = Texte(o, "Commune");
    d.PremiereAnnee = Entier(o, "PremiereAnnee");
    d.NbAnEtude = Entier(o, "NbAnEtude");
    // Read without Entier, so this value is not narrowed to 16 bits before it is assigned.
    d.TypeSoc = o.value(QLatin1String("TypeSoc")).toInt();
    // The description is written with line feeds; Kalvo separates lines with carriage returns.
    d.DescProjet = Texte(o, "DescProjet").replace(u'\n', u'\r');
    d.DateDebut = Texte(o, "DateDebut");
    d.Conseiller = Texte(o, "Conseiller");
    d.NbAssocies = Entier(o, "NbAssocies");
    Textes(o, "NomAss", d.NomAss);
    const QJsonArray ja = o.value(QLatin1String("AssocieJA")).toArray();
    // The bound 11 protects the record's array: further entries are ignored, and with a shorter
    // list the remaining associates keep their default.
    for (qsizetype i = 0; i < 11 && i < ja.size(); ++i)
        d.AssocieJA[i] = static_cast<std::int16_t>(ja[i].toInt());
    Textes(o, "AssNesLe", d.AssNesLe);
    Textes(o, "SituAss", d.SituAss);
    d.RegionAgri = Texte(o, "RegionAgri");
    d.ActivAutre = Texte(o, "ActivAutre");
    d.Banque = Texte(o, "Banque");
    d.NumAdh = Texte(o, "NumAdh");
    const QJsonArray modes = o.value(QLatin1String("ModeCom")).toArray();
    // The description lists up to 7 pairs, while the record keeps two rows of 7: the first text of
    // pair i goes to row 0, column i, the second to row 1, same column. A pair with one text
    // leaves an empty second one, since at() past the end gives an undefined value.
    for (qsizetype i = 0; i < 7 && i < modes.size(); ++i) {
        const QJsonArray paire = modes[i].toArray();
        d.ModeCom[0][i] = paire.at(0).toString();
        d.ModeCom[1][i] = paire.at(1).toString();
    }
    d.MoisTva = Entier(o, "MoisTva");
    d.Devise = Entier(o, "Devise");
    d.Tel = Texte(o, "Tel");
    d.Fax = Texte(o, "Fax");
    return d;
}

// Keeps the order of the description, one record per element.
QList<fondation::EnregistrementDon> LireLignes(const QJsonArray& lignes) {
    QList<fondation::EnregistrementDon> resultat;
    for (const QJsonValue& valeur : lignes) {
        const QJsonObject l = valeur.toObject();
        fondation::EnregistrementDon ligne;
        ligne.Code = Texte(l, "code");
        ligne.Libelle = Texte(l, "libelle");
        const QJsonArray valeurs = l.value(QLatin1String("valeurs")).toArray();
        // A line holds 14 values: extra ones are dropped, and missing ones keep the record's
        // default.
        for (qsizetype k = 0; k < 14 && k < valeurs.size(); ++k)
            ligne.Valeurs[k] = static_cast<float>(valeurs[k].toDouble());
        resultat << ligne;
    }
    return resultat;
}

// A catalogue as the description writes it: its label, then its series with their code, label,
// group and sub-group; "actif" (1 when absent) sets a catalogue or a series aside with 0.
QList<modeles_graphiques::EnregistrementCfg> LireCatalogue(const QJsonObject& catalogue) {
    // Only a number can set something aside: the JSON value false is not a number, so toInt(1)
    // gives 1 for it too.
    const auto actif = [](const QJsonObject& o) {
        return static_cast<std::int16_t>(o.value(QLatin1String("actif")).toInt(1));
    };
    // The header is a record of the same type as the series, with only its label and active flag
    // filled. It starts the list because OctetsCatalogue writes the records in the order received.
    modeles_graphiques::EnregistrementCfg entete;
    entete.Libelle = Texte(catalogue, "libelle");
    entete.Actif = actif(catalogue);
    QList<modeles_graphiques::EnregistrementCfg> enregistrements{entete};
    for (const QJsonValue& valeur : catalogue.value(QLatin1String("series")).toArray()) {
        const QJsonObject s = valeur.toObject();
        modeles_graphiques::EnregistrementCfg serie;
        serie.Code = Texte(s, "code");
        serie.Libelle = Texte(s, "libelle");
        serie.Groupe = Texte(s, "groupe");
        serie.SousGroupe = Texte(s, "sousGroupe");
        serie.Actif = actif(s);
        enregistrements << serie;
    }
    return enregistrements;
}

// A small logo drawn pixel by pixel: a background, a disc and a band, in the three colours
// given. No painter and no font, so that it is the same everywhere.
QImage DessinerLogo(const QJsonObject& description) {
    // A missing size gives 96 by 48. The limits keep the image from being empty or huge, whatever
    // the description asks for.
    const int largeur = std::clamp(description.value(QLatin1String("largeur")).toInt(96), 8, 1000);
    const int hauteur = std::clamp(description.value(QLatin1String("hauteur")).toInt(48), 8, 1000);
    const QJsonArray couleurs = description.value(QLatin1String("couleurs")).toArray();
    // An absent or unreadable colour falls back to its own default, so a list of one colour
    // changes the background and keeps the usual disc and band.
    auto couleur = [&](qsizetype i, const char* parDefaut) {
        const QColor c = QColor::fromString(couleurs.at(i).toString());
        return c.isValid() ? c : QColor::fromString(QLatin1String(parDefaut));
    };
    const QColor fond = couleur(0, "#ffffff");
    const QColor disque = couleur(1, "#1f497d");
    const QColor bande = couleur(2, "#9bbb59");
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    // Its own resolution, 100 dpi: otherwise the one of the screen the builder runs on.
    image.setDotsPerMeterX(3937);
    // 3937 dots per metre times 0.0254 metre per inch makes 100 dpi; both axes need the same value
    // for square pixels.
    image.setDotsPerMeterY(3937);
    // The disc depends on the height alone and sits in the square at the left end. For a height of
    // 48, the radius is 19 and the centre (24, 24), so the disc spans 5 to 43 and leaves a margin
    // on each side.
    const int rayon = hauteur * 2 / 5;
    const int cx = hauteur / 2;
    const int cy = hauteur / 2;
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) {
            // The band starts to the right of the disc's square and fills the middle fifth of the
            // height: at 96 by 48, x runs from 49 to 95 and y from 19 to 27. An image no wider
            // than its height plus one has no band.
            QColor c = fond;
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= rayon * rayon)
                c = disque;
            else if (x > hauteur && y >= hauteur * 2 / 5 && y < hauteur * 3 / 5)
                c = bande;
            image.setPixelColor(x, y, c);
        }
    return image;
}

} // namespace

bool EcrireInstallationKalvo(const QString& racine, const QJsonObject& description, QString* erreur) {
    // The paths below are joined to `base` by plain concatenation, so it has to end with a
    // separator.
    const QString base = fondation::AjouterAntislash(racine);
    std::array<fondation::EnregistrementOrganisme, fondation::NbOrganismes> organismes;
    const QJsonArray listeOrganismes = description.value(QLatin1String("organismes")).toArray();
    // Organisations missing from the description stay at their defaults and are still encoded, as
    // the parameter file has a fixed number of them.
    for (qsizetype i = 0; i < fondation::NbOrganismes && i < listeOrganismes.size(); ++i)
        organismes[i] = LireOrganisme(listeOrganismes[i].toObject());
    if (!EcrireFichierKalvo(base + QStringLiteral("ParamLog/Kalvo.par"),
                            OctetsParamKalvo(organismes, Entier(description, "numOrganisme")), erreur))
        return false;
    for (const QJsonValue& valeur : description.value(QLatin1String("images")).toArray()) {
        const QJsonObject image = valeur.toObject();
        const QString chemin = base + Texte(image, "fichier");
        // QImage::save does not create folders, hence mkpath first. The format is given
        // explicitly, so the file is a PNG whatever its extension.
        if (!QDir().mkpath(QFileInfo(chemin).absolutePath()) || !DessinerLogo(image).save(chemin, "PNG")) {
            if (erreur) *erreur = QStringLiteral("image impossible à écrire : ") + chemin;
            return false;
        }
    }
    // Made here so that the folder exists even when the description has no catalogue; otherwise it
    // would appear only with the first file written into it.
    if (!QDir().mkpath(base + QStringLiteral("Datacfg"))) {
        if (erreur) *erreur = QStringLiteral("dossier Datacfg impossible à créer");
        return false;
    }
    const QJsonObject catalogues = description.value(QLatin1String("catalogues")).toObject();
    // Each key is the file name as it will stand in Datacfg, extension included.
    for (auto it = catalogues.begin(); it != catalogues.end(); ++it)
        if (!EcrireFichierKalvo(base + QStringLiteral("Datacfg/") + it.key(),
                                OctetsCatalogue(LireCatalogue(it.value().toObject())), erreur))
            return false;
    for (const QJsonValue& valeur : description.value(QLatin1String("dossiers")).toArray()) {
        const QJsonObject cas = valeur.toObject();
        const QString nom = Texte(cas, "nom");
        const QString dossier = base + fondation::AjouterAntislash(Texte(cas, "emplacement")) + nom + u'/';
        // The identity file bears the name of its folder: a case "CAS" gets a file "CAS" inside
        // the folder "CAS". It is written even without an "identite" object, from a record of
        // defaults.
        if (!EcrireFichierKalvo(dossier + nom,
                                OctetsDossier(LireIdentite(cas.value(QLatin1String("identite")).toObject())),
                                erreur))
            return false;
        const QJsonObject donnees = cas.value(QLatin1String("donnees")).toObject();
        // The keys are again file names, placed beside the identity file, so a key equal to `nom`
        // would overwrite it.
        for (auto it = donnees.begin(); it != donnees.end(); ++it)
            if (!EcrireFichierKalvo(dossier + it.key(), OctetsDonnees(LireLignes(it.value().toArray())),
                                    erreur))
                return false;
    }
    return true;
}
