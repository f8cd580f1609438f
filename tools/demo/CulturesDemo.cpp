/*
 * Turns the "cultures" part of a JSON description of demonstration cases into the crop and model
 * files of each case's folder. For each case, the files are first built in memory as name and
 * bytes, then written one after the other until one fails. JSON objects become records through the
 * reading functions, and the encoders of tables_crops and OctetsDonnees turn those into bytes. A
 * list file and its data files are tied by number: the number stored in a crop record, or a
 * model's position in its list, also forms the name of its data file. Absent JSON keys simply read
 * as empty text or zero.
 */
#include "CulturesDemo.h"

#include "foundation/Codec1252.h"
#include "foundation/Enregistrement.h"
#include "kalvo/EcritureKalvo.h"
#include "tables_crops/Cultures.h"

#include <QDir>
#include <QJsonArray>
#include <algorithm>

namespace {

QString Texte(const QJsonObject& o, const char* cle) {
    return o.value(QLatin1String(cle)).toString();
}

// An absent key or a value that is not a whole number gives 0. The record field has 16 bits, so
// the description must stay between -32768 and 32767.
std::int16_t Entier(const QJsonObject& o, const char* cle) {
    return std::int16_t(o.value(QLatin1String(cle)).toInt());
}

// Series 1 to 37 of a crop record, by field name; the series Quiltar does not read keep their
// place under "Serie21", "Serie22" and "Serie30" to "Serie36".
constexpr const char* NomsSeries[37] = {
    "Rendement",   "Assolement",  "QteReColte", "QtePreleve",   "PrixUnitaire", "AutreProduit", "PrimeEtDiv",
    "ProduitUnit", "ChargeUnit",  "MargeUnit",  "MargeGlobale", "StockFin",     "QteVendue",    "QteAchat",
    "Varstock",    "ValeurStock", "PrixMoyen",  "PrixVente",    "PrixAchat",    "PrixCession",  "Serie21",
    "Serie22",     "VarInv",      "Engrais",    "Semence",      "Traitement",   "Travaux",      "Taxe1",
    "AutreCharge", "Serie30",     "Serie31",    "Serie32",      "Serie33",      "Serie34",      "Serie35",
    "Serie36",     "Creance"};

// A data file described by record number ("24": {code, libelle, valeurs}), blank lines between,
// and at least "NbLignes" records.
QList<fondation::EnregistrementDon> LireLignesNumerotees(const QJsonObject& o) {
    const QJsonObject donnees = o.value(QLatin1String("donnees")).toObject();
    // The size is the larger of "NbLignes" and the highest record number. With "NbLignes" 5 and a
    // key "24" there are 24 records, and those not described stay at their defaults. All keys are
    // scanned because they do not come in numeric order.
    int nombre = o.value(QLatin1String("NbLignes")).toInt();
    for (auto it = donnees.begin(); it != donnees.end(); ++it)
        nombre = std::max(nombre, it.key().toInt());
    QList<fondation::EnregistrementDon> lignes(nombre);
    for (auto it = donnees.begin(); it != donnees.end(); ++it) {
        const int numero = it.key().toInt();
        // A key that is not a number reads as 0. Such keys are skipped because the index below
        // would be negative.
        if (numero < 1) continue;
        const QJsonObject l = it.value().toObject();
        fondation::EnregistrementDon& ligne = lignes[numero - 1];
        ligne.Code = Texte(l, "code");
        ligne.Libelle = Texte(l, "libelle");
        const QJsonArray valeurs = l.value(QLatin1String("valeurs")).toArray();
        // A record holds 14 yearly values. Extra ones in the description are ignored, and missing
        // ones keep their default.
        for (qsizetype k = 0; k < 14 && k < valeurs.size(); ++k)
            ligne.Valeurs[k] = float(valeurs[k].toDouble());
    }
    return lignes;
}

tableaux_cultures::EnregistrementCulture LireCulture(const QJsonObject& o) {
    tableaux_cultures::EnregistrementCulture c;
    // This record stores its number as a float and its yield unit as text; the perennial record
    // uses 16-bit integers for both.
    c.Numero = float(o.value(QLatin1String("Numero")).toDouble());
    c.Nom = Texte(o, "Nom");
    c.UniteRendement = Texte(o, "UniteRendement");
    c.UniteSurface = Entier(o, "UniteSurface");
    c.Derobee = Entier(o, "Derobee");
    c.TypeLigne = Entier(o, "TypeLigne");
    const QJsonObject series = o.value(QLatin1String("series")).toObject();
    // The position in NomsSeries is the position in the record, so reordering the names would move
    // values to another series. The table must hold at least as many names as the record has
    // series.
    for (std::size_t k = 0; k < c.Series.size(); ++k) {
        const QJsonArray valeurs = series.value(QLatin1String(NomsSeries[k])).toArray();
        // A series keeps at most 11 years, fewer than the 14 of a data line.
        for (qsizetype annee = 0; annee < valeurs.size() && annee < 11; ++annee)
            c.Series[k][std::size_t(annee)] = float(valeurs[annee].toDouble());
    }
    return c;
}

tableaux_cultures::EnregistrementCulturePerenne LireCulturePerenne(const QJsonObject& o) {
    tableaux_cultures::EnregistrementCulturePerenne c;
    c.Numero = Entier(o, "Numero");
    c.Nom = Texte(o, "Nom");
    c.TypeLigne = Entier(o, "TypeLigne");
    c.UniteSurface = Entier(o, "UniteSurface");
    c.UniteRendement = Entier(o, "UniteRendement");
    c.AnneesPleineProduction = Entier(o, "AnneesPleineProduction");
    c.DureeAmortissement = Entier(o, "DureeAmortissement");
    return c;
}

// A file ready to be written: its name within the case's folder and its complete contents.
struct Fichier {
    QString nom;
    QByteArray octets;
};

void AjouterCultures(const QJsonArray& liste, QList<Fichier>& fichiers) {
    QByteArray clt;
    for (const QJsonValue& v : liste) {
        const QJsonObject o = v.toObject();
        const tableaux_cultures::EnregistrementCulture culture = LireCulture(o);
        // A new writer for each record, sized for exactly one, which is why the encoder always
        // starts at offset 0. The records then follow one another in the order of the JSON array.
        fondation::EcrivainEnregistrement ecrivain(tableaux_cultures::EnregistrementCulture::Taille);
        tableaux_cultures::EncoderCulture(ecrivain, 0, culture);
        clt += ecrivain.Resultat();
        // The float number is made an integer for the name, so crop 3 gives Cult3.don. The data
        // lines sit in the same JSON object as the crop, and every crop gets a file, even without
        // lines. Numbers must differ, or two entries would share one name.
        fichiers.append({QStringLiteral("Cult%1.don").arg(qint64(culture.Numero)),
                         OctetsDonnees(LireLignesNumerotees(o))});
    }
    fichiers.append({QStringLiteral("cult.clt"), clt});
}

void AjouterCulturesPerennes(const QJsonArray& liste, QList<Fichier>& fichiers) {
    QByteArray cpd;
    for (const QJsonValue& v : liste) {
        const QJsonObject o = v.toObject();
        const tableaux_cultures::EnregistrementCulturePerenne culture = LireCulturePerenne(o);
        fondation::EcrivainEnregistrement ecrivain(tableaux_cultures::EnregistrementCulturePerenne::Taille);
        tableaux_cultures::EncoderCulturePerenne(ecrivain, 0, culture);
        cpd += ecrivain.Resultat();
        fichiers.append(
            {QStringLiteral("CltP%1.don").arg(culture.Numero), OctetsDonnees(LireLignesNumerotees(o))});
        const QJsonObject transformation = o.value(QLatin1String("transformation")).toObject();
        // The transformation is optional and gets a second file with the same number. Its lines
        // are directly in the object, so they are wrapped under "donnees", where
        // LireLignesNumerotees looks for them. Without "NbLignes", the highest key sets the size.
        if (!transformation.isEmpty())
            fichiers.append(
                {QStringLiteral("cltpt%1.don").arg(culture.Numero),
                 OctetsDonnees(LireLignesNumerotees({{QLatin1String("donnees"), transformation}}))});
    }
    // Kalvo names this list in mixed case.
    fichiers.append({QStringLiteral("CltP.CpD"), cpd});
}

// "ModAniLib.ini" lists the models in order from MOD1; a model's data file is written only when
// it has data.
void AjouterActivites(const QJsonObject& ini, QList<Fichier>& fichiers) {
    const QJsonArray modeles = ini.value(QLatin1String("modeles")).toArray();
    // Unless the description gives "NumLastMod", the last model number is the count of models,
    // which fits the numbering by position below.
    QString texte = QStringLiteral("[GLOBAL]\r\nNumLastMod=") +
                    QString::number(ini.value(QLatin1String("NumLastMod")).toInt(int(modeles.size()))) +
                    QStringLiteral("\r\n");
    for (qsizetype i = 0; i < modeles.size(); ++i) {
        const QJsonObject m = modeles[i].toObject();
        const int numero = int(i) + 1;
        // Name and state are filled in one call, so a "%" in the state is not taken for the name's
        // marker. The number goes first, in a call of its own.
        texte += QStringLiteral("\r\n[MOD%1]\r\nACTIF=%2\r\nNom=%3\r\n")
                     .arg(numero)
                     .arg(Texte(m, "ACTIF"), Texte(m, "Nom"));
        // The test is on the key, so an empty "donnees" still produces a file. The number is
        // padded to two digits: model 3 gives AL03AL.don and model 12 gives AL12AL.don.
        if (m.contains(QLatin1String("donnees")))
            fichiers.append({QStringLiteral("AL%1AL.don").arg(numero, 2, 10, QChar(u'0')),
                             OctetsDonnees(LireLignesNumerotees(m))});
    }
    fichiers.append({QStringLiteral("ModAniLib.ini"), fondation::EncoderAnsi(texte)});
}

} // namespace

// Returns false at the first file that cannot be written. Files written before it stay on disk,
// and later cases are not reached.
bool EcrireCulturesDemo(const QString& racine, const QJsonObject& description, QString* erreur) {
    for (const QJsonValue& v : description.value(QLatin1String("dossiers")).toArray()) {
        const QJsonObject cas = v.toObject();
        const QJsonObject cultures = cas.value(QLatin1String("cultures")).toObject();
        if (cultures.isEmpty()) continue;
        const QDir dossier(QDir(racine).filePath(Texte(cas, "emplacement") + u'/' + Texte(cas, "nom")));
        QList<Fichier> fichiers;
        // An absent key writes no list file, while an empty array writes an empty one. The same
        // holds for the perennial list below.
        if (cultures.contains(QLatin1String("cult.clt")))
            AjouterCultures(cultures.value(QLatin1String("cult.clt")).toArray(), fichiers);
        if (cultures.contains(QLatin1String("CltP.CpD")))
            AjouterCulturesPerennes(cultures.value(QLatin1String("CltP.CpD")).toArray(), fichiers);
        if (cultures.contains(QLatin1String("ModAniLib.ini")))
            AjouterActivites(cultures.value(QLatin1String("ModAniLib.ini")).toObject(), fichiers);
        for (const Fichier& f : fichiers)
            if (!EcrireFichierKalvo(dossier.filePath(f.nom), f.octets, erreur)) return false;
    }
    return true;
}
