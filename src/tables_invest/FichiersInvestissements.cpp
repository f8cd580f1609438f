/*
 * Converts the fixed-length binary records of assets, grants, loans and the financing plan to
 * structures and back. ListeEnregistrements counts the items of a file once, then decodes them on
 * demand, either through a Parcours that walks forward or through a cursor that moves from the
 * item asked last. Format ties each record type to its decoder and to the place of its plan line
 * number, so that walks can filter before decoding. The plan is small and is decoded whole.
 * Decoders and encoders spell out the same byte offsets and must be changed together.
 */
#include "FichiersInvestissements.h"

#include "foundation/Enregistrement.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"

#include <algorithm>
#include <cmath>

namespace tableaux_invest {

namespace {

// Length over record length, halves to the even neighbour.
qsizetype NombreEnregistrements(qsizetype longueur, int taille) {
    // Doubling the remainder compares it with half a record without fractions. For records of 1096
    // bytes, 548 bytes count as 0 records, 1644 (one and a half) as 2 and 2740 (two and a half) as
    // 2.
    const qsizetype entiers = longueur / taille;
    const qsizetype reste2 = 2 * (longueur % taille);
    if (reste2 > taille || (reste2 == taille && entiers % 2 == 1)) return entiers + 1;
    return entiers;
}

// The element type of the array sets both the step and the number format in the file: 8 bytes for
// a double, 4 for a float. Changing the type or length of a series in a structure therefore
// changes which bytes are read.
template <std::size_t N, typename T>
void LireSerie(const fondation::LecteurEnregistrement& l, qsizetype position, std::array<T, N>& serie) {
    for (std::size_t i = 0; i < N; ++i) {
        const qsizetype p = position + qsizetype(i * sizeof(T));
        if constexpr (sizeof(T) == 8)
            serie[i] = l.Double(p);
        else
            serie[i] = l.Simple(p);
    }
}

// Mirror of LireSerie, with the same step, so a series written here reads back from the same
// positions.
template <std::size_t N, typename T>
void EcrireSerie(fondation::EcrivainEnregistrement& e, qsizetype position, const std::array<T, N>& serie) {
    for (std::size_t i = 0; i < N; ++i) {
        const qsizetype p = position + qsizetype(i * sizeof(T));
        if constexpr (sizeof(T) == 8)
            e.Double(p, serie[i]);
        else
            e.Simple(p, serie[i]);
    }
}

// `b` is the start of the record in the buffer. The offsets are those of the file, not of the
// structure, and leave gaps that are not decoded, such as bytes 4 to 11 and 130 to 2885.
EnregistrementImmo DecoderImmo(const fondation::LecteurEnregistrement& l, qsizetype b) {
    EnregistrementImmo r;
    r.Nature = l.Simple(b + 0);
    r.TypeImmo = l.Simple(b + 12);
    r.Libelle = l.Texte(b + 16, 40);
    r.DateRealisation = l.Texte(b + 56, 10);
    r.Montant = l.Simple(b + 66);
    r.Duree = l.Simple(b + 70);
    r.TypeAmortissement = l.Simple(b + 74);
    r.DateRevente = l.Texte(b + 78, 10);
    r.MontantRevente = l.Simple(b + 88);
    r.LigneFinancement = l.Simple(b + 92);
    r.Differe = l.Simple(b + 96);
    r.MontantLSM = l.Simple(b + 100);
    r.PlusValue1 = l.Double(b + 114);
    r.PlusValue2 = l.Double(b + 122);
    // 26 doubles take 208 bytes and end at 3094, within the 3096 of the record.
    LireSerie(l, b + 2886, r.ValeursAnnuelles);
    return r;
}

EnregistrementEmprunt DecoderEmprunt(const fondation::LecteurEnregistrement& l, qsizetype b) {
    EnregistrementEmprunt r;
    r.Nature = l.Simple(b + 0);
    // A 16-bit integer here, where the asset record has a 4-byte number, which is why the label
    // starts at 14 and not at 16.
    r.TypeEmprunt = l.Entier16(b + 12);
    r.Libelle = l.Texte(b + 14, 40);
    r.PretJA = l.Entier16(b + 56);
    r.DateRealisation = l.Texte(b + 58, 10);
    r.DateFin = l.Texte(b + 88, 10);
    r.Montant = l.Simple(b + 98);
    r.Taux1 = l.Simple(b + 104);
    r.Duree1 = l.Simple(b + 108);
    r.Taux2 = l.Simple(b + 112);
    r.Duree2 = l.Simple(b + 116);
    r.DureeComplement = l.Simple(b + 124);
    r.Periodicite = l.Simple(b + 136);
    r.Differe = l.Simple(b + 140);
    r.LigneFinancement = l.Entier16(b + 160);
    // Each series takes 27 times 4, or 108 bytes: the annuities end at 300, where the interest
    // begins, and the yearly financing ends at 1056, where the next field begins.
    LireSerie(l, b + 192, r.Annuites);
    LireSerie(l, b + 300, r.Interets);
    LireSerie(l, b + 732, r.CapitalRestantDu);
    LireSerie(l, b + 948, r.FinancementsAnnuels);
    r.MontantDiffere = l.Simple(b + 1056);
    r.Echeance1 = l.Simple(b + 1060);
    r.Echeance2 = l.Simple(b + 1064);
    return r;
}

EnregistrementPlanFinancement DecoderLignePlan(const fondation::LecteurEnregistrement& l, qsizetype b) {
    EnregistrementPlanFinancement r;
    r.NumeroLigne = l.Simple(b + 0);
    r.Libelle = l.Texte(b + 4, 50);
    r.CodeLigne = l.Simple(b + 54);
    r.MontantLigne = l.Simple(b + 58);
    return r;
}

// A record of zeros only (a file padded with zeros) is no item; nor is one past the end.
bool SansElement(const QByteArray& octets) {
    // all_of is true on an empty array, which is how a record without bytes is also taken as no
    // item.
    return std::all_of(octets.cbegin(), octets.cend(), [](char c) { return c == 0; });
}

// How each kind is decoded, and its plan line read without decoding the rest.
template <typename Enregistrement> struct Format;
template <> struct Format<EnregistrementImmo> {
    static EnregistrementImmo Decoder(const QByteArray& octets) {
        return DecoderImmo(fondation::LecteurEnregistrement(octets), 0);
    }
    static float Ligne(const QByteArray& octets) {
        // Same offset as LigneFinancement in DecoderImmo; if the two differed, the filter would
        // select other items than the decoded field shows.
        return fondation::LecteurEnregistrement(octets).Simple(92);
    }
};
template <> struct Format<EnregistrementEmprunt> {
    static EnregistrementEmprunt Decoder(const QByteArray& octets) {
        return DecoderEmprunt(fondation::LecteurEnregistrement(octets), 0);
    }
    static float Ligne(const QByteArray& octets) {
        // Stored as a 16-bit integer in loans, and as a float in assets and plan lines. A float
        // holds each 16-bit integer exactly, so the equality test in Avancer loses nothing.
        return static_cast<float>(fondation::LecteurEnregistrement(octets).Entier16(160));
    }
};

// Bytes already read, as a file of the run.
generateur::FichierDonnees EnMemoire(const QByteArray& octets) {
    generateur::FichierDonnees fichier;
    fichier.taille = octets.size();
    // Without this flag the empty path would make the list constructor treat the bytes as a
    // missing file.
    fichier.enMemoire = true;
    fichier.octets = octets;
    return fichier;
}

// Goes through the list class, so records of zeros are skipped here too and the result can be
// shorter than the number of records.
template <typename Enregistrement> std::vector<Enregistrement> DecoderTout(const QByteArray& octets) {
    const ListeEnregistrements<Enregistrement> liste(EnMemoire(octets));
    std::vector<Enregistrement> resultat;
    resultat.reserve(liste.size());
    for (const Enregistrement& e : liste)
        resultat.push_back(e);
    return resultat;
}

template <typename Enregistrement, typename Encodeur>
QByteArray EncoderTout(const std::vector<Enregistrement>& enregistrements, Encodeur encoder) {
    // The buffer gets its full size first; record i is then written at i times the record length,
    // so the third loan starts at 2192.
    fondation::EcrivainEnregistrement ecrivain(qsizetype(enregistrements.size()) * Enregistrement::Taille);
    for (std::size_t i = 0; i < enregistrements.size(); ++i)
        encoder(ecrivain, qsizetype(i) * Enregistrement::Taille, enregistrements[i]);
    return ecrivain.Resultat();
}

// The items of a file of the current case. None when it is missing or cannot be read (told once
// per run).
template <typename Enregistrement>
ListeEnregistrements<Enregistrement> LireFichierCas(const QString& nom,
                                                    generateur::ContexteGeneration& contexte) {
    generateur::FichierDonnees fichier = generateur::FichierDonneesDossier(0, nom, contexte);
    // Kept aside because the file description is moved into the list on the next line, and the
    // message still needs the path.
    const QString chemin = fichier.chemin;
    ListeEnregistrements<Enregistrement> liste(std::move(fichier));
    // A missing file also leaves here: the constructor gives it no cause and no items.
    if (liste.Cause().isEmpty()) return liste;
    contexte.donnees.SignalerIllisible(contexte.messages, chemin, liste.Cause(),
                                       QStringLiteral("Le tableau est construit sans ce fichier."));
    // Items counted before the failure are dropped with the list, so a table never shows part of a
    // file.
    return {};
}

} // namespace

template <typename Enregistrement>
ListeEnregistrements<Enregistrement>::Parcours::Parcours(const generateur::FichierDonnees& fichier,
                                                         qint64 nombre, std::optional<float> ligne)
    : enregistrements_(fichier, Enregistrement::Taille), nombre_(nombre), ligne_(ligne) {
    // Moves to the first matching item at once, so that a new walk can be dereferenced or found
    // finished without a first increment.
    Avancer();
}

// Leaves the walk on the next item, or without a current item, which is what Fini tests, once the
// records run out. Record numbers start at 1, hence the increment before the read.
template <typename Enregistrement> void ListeEnregistrements<Enregistrement>::Parcours::Avancer() {
    courant_.reset();
    while (numero_ < nombre_) {
        const QByteArray octets = enregistrements_.Octets(++numero_);
        if (SansElement(octets)) continue;
        // Compared on the raw bytes, before the decoding, which spares the full decoding of items
        // linked to other plan lines.
        if (ligne_ && Format<Enregistrement>::Ligne(octets) != *ligne_) continue;
        courant_ = Format<Enregistrement>::Decoder(octets);
        return;
    }
}

template <typename Enregistrement>
ListeEnregistrements<Enregistrement>::ListeEnregistrements(const QByteArray& octets)
    : ListeEnregistrements(EnMemoire(octets)) {}

template <typename Enregistrement>
ListeEnregistrements<Enregistrement>::ListeEnregistrements(generateur::FichierDonnees fichier)
    : fichier_(std::move(fichier)) {
    // A missing file keeps a record count of 0, so walks over it end at once.
    if (!fichier_.enMemoire && fichier_.chemin.isEmpty()) return;
    nombre_ = NombreEnregistrements(fichier_.taille, Enregistrement::Taille);
    const generateur::EnregistrementsFichier enregistrements(fichier_, Enregistrement::Taille);
    // Records of zeros can lie between items, so the count goes on to the last record instead of
    // stopping at the first blank one.
    for (qint64 n = 1; n <= nombre_; ++n)
        if (!SansElement(enregistrements.Octets(n))) ++taille_;
    // Taken after the loop, since the reads that can fail happen inside it.
    cause_ = enregistrements.Cause();
}

// Keeps a cursor that pairs an item index with its record number, as the two drift apart when
// blank records lie between. With items in records 1 and 3, going from item 0 to item 1 steps over
// record 2; going back steps over it again.
template <typename Enregistrement>
const Enregistrement& ListeEnregistrements<Enregistrement>::operator[](std::size_t i) const {
    static const Enregistrement vide;
    if (i >= taille_) return vide;
    if (!curseur_) curseur_.emplace(generateur::EnregistrementsFichier(fichier_, Enregistrement::Taille));
    Curseur& c = *curseur_;
    // Signed, because a new cursor stands at index -1, before record 1.
    const auto cible = std::ptrdiff_t(i);
    if (c.indice == cible && c.courant) return *c.courant;
    // From the item asked last towards the one asked, one record at a time.
    const int pas = cible > c.indice ? 1 : -1;
    // Emptied before moving, since the held item no longer matches the cursor once it has left its
    // record.
    c.courant.reset();
    while (c.indice != cible) {
        c.numero += pas;
        if (c.numero < 1 || c.numero > nombre_) {
            // The file changed since it was counted.
            curseur_.reset();
            return vide;
        }
        // The index moves only on a record that holds an item, so the loop ends on the item itself
        // and not on a blank record beside it.
        if (!SansElement(c.enregistrements.Octets(c.numero))) c.indice += pas;
    }
    c.courant = Format<Enregistrement>::Decoder(c.enregistrements.Octets(c.numero));
    return *c.courant;
}

// The member templates are defined in this source file, so each record type must be instantiated
// here. A new type also needs its Format and its extern line in the header.
template class ListeEnregistrements<EnregistrementImmo>;
template class ListeEnregistrements<EnregistrementEmprunt>;

std::vector<EnregistrementImmo> DecoderFichierImmo(const QByteArray& octets) {
    return DecoderTout<EnregistrementImmo>(octets);
}

std::vector<EnregistrementEmprunt> DecoderFichierEmprunts(const QByteArray& octets) {
    return DecoderTout<EnregistrementEmprunt>(octets);
}

PlanFinancement DecoderFichierPlan(const QByteArray& octets) {
    PlanFinancement plan;
    const fondation::LecteurEnregistrement lecteur(octets);
    for (int i = 1; i <= PlanFinancement::NbLignes; ++i) {
        const qsizetype debut = qsizetype(i - 1) * EnregistrementPlanFinancement::Taille;
        // Lines past the end keep their default blank label. A partial last line is still decoded,
        // because only its start is tested.
        if (debut >= octets.size()) break;
        plan.Lignes[std::size_t(i)] = DecoderLignePlan(lecteur, debut);
        if (!plan.Lignes[std::size_t(i)].Libelle.trimmed().isEmpty()) ++plan.NbLignesUtilisees;
    }
    return plan;
}

// Writes the fields at the offsets read by DecoderImmo; the gaps between them are not written.
void EncoderImmo(fondation::EcrivainEnregistrement& e, qsizetype b, const EnregistrementImmo& r) {
    e.Simple(b + 0, r.Nature);
    e.Simple(b + 12, r.TypeImmo);
    e.Texte(b + 16, 40, r.Libelle);
    e.Texte(b + 56, 10, r.DateRealisation);
    e.Simple(b + 66, r.Montant);
    e.Simple(b + 70, r.Duree);
    e.Simple(b + 74, r.TypeAmortissement);
    e.Texte(b + 78, 10, r.DateRevente);
    e.Simple(b + 88, r.MontantRevente);
    e.Simple(b + 92, r.LigneFinancement);
    e.Simple(b + 96, r.Differe);
    e.Simple(b + 100, r.MontantLSM);
    e.Double(b + 114, r.PlusValue1);
    e.Double(b + 122, r.PlusValue2);
    EcrireSerie(e, b + 2886, r.ValeursAnnuelles);
}

// Counterpart of DecoderEmprunt, including its three 16-bit fields at 12, 56 and 160.
void EncoderEmprunt(fondation::EcrivainEnregistrement& e, qsizetype b, const EnregistrementEmprunt& r) {
    e.Simple(b + 0, r.Nature);
    e.Entier16(b + 12, r.TypeEmprunt);
    e.Texte(b + 14, 40, r.Libelle);
    e.Entier16(b + 56, r.PretJA);
    e.Texte(b + 58, 10, r.DateRealisation);
    e.Texte(b + 88, 10, r.DateFin);
    e.Simple(b + 98, r.Montant);
    e.Simple(b + 104, r.Taux1);
    e.Simple(b + 108, r.Duree1);
    e.Simple(b + 112, r.Taux2);
    e.Simple(b + 116, r.Duree2);
    e.Simple(b + 124, r.DureeComplement);
    e.Simple(b + 136, r.Periodicite);
    e.Simple(b + 140, r.Differe);
    e.Entier16(b + 160, r.LigneFinancement);
    EcrireSerie(e, b + 192, r.Annuites);
    EcrireSerie(e, b + 300, r.Interets);
    EcrireSerie(e, b + 732, r.CapitalRestantDu);
    EcrireSerie(e, b + 948, r.FinancementsAnnuels);
    e.Simple(b + 1056, r.MontantDiffere);
    e.Simple(b + 1060, r.Echeance1);
    e.Simple(b + 1064, r.Echeance2);
}

void EncoderLignePlan(fondation::EcrivainEnregistrement& e, qsizetype b,
                      const EnregistrementPlanFinancement& r) {
    e.Simple(b + 0, r.NumeroLigne);
    e.Texte(b + 4, 50, r.Libelle);
    e.Simple(b + 54, r.CodeLigne);
    e.Simple(b + 58, r.MontantLigne);
}

QByteArray EncoderFichierImmo(const std::vector<EnregistrementImmo>& immos) {
    return EncoderTout(immos, EncoderImmo);
}

QByteArray EncoderFichierEmprunts(const std::vector<EnregistrementEmprunt>& emprunts) {
    return EncoderTout(emprunts, EncoderEmprunt);
}

// Writes as many lines as it is given, whereas the decoder stops after 20.
QByteArray EncoderFichierPlan(const std::vector<EnregistrementPlanFinancement>& lignes) {
    return EncoderTout(lignes, EncoderLignePlan);
}

ListeEnregistrements<EnregistrementImmo> LireImmobilisations(generateur::ContexteGeneration& contexte) {
    return LireFichierCas<EnregistrementImmo>(QStringLiteral("Immo.imm"), contexte);
}

// Grants share the asset record, so the same decoder and the same plan line offset serve both
// files.
ListeEnregistrements<EnregistrementImmo> LireSubventions(generateur::ContexteGeneration& contexte) {
    return LireFichierCas<EnregistrementImmo>(QStringLiteral("Sub.sub"), contexte);
}

ListeEnregistrements<EnregistrementEmprunt> LireEmprunts(generateur::ContexteGeneration& contexte) {
    return LireFichierCas<EnregistrementEmprunt>(QStringLiteral("Emprunt.emp"), contexte);
}

PlanFinancement LirePlanFinancement(generateur::ContexteGeneration& contexte) {
    // Only the first lines count: whatever follows them is never read.
    const generateur::EnregistrementsFichier lignes(
        generateur::FichierDonneesDossier(0, QStringLiteral("PlanF.fin"), contexte),
        EnregistrementPlanFinancement::Taille);
    QByteArray octets;
    // Asks for 20 records of 116 bytes, at most 2320 bytes, and joins them so that the in-memory
    // decoder can work on them.
    for (int n = 1; n <= PlanFinancement::NbLignes; ++n)
        octets += lignes.Octets(n);
    // Checked once the reads are done. After a failure the lines already read are given up and the
    // plan is 20 blank lines, none in use.
    if (!lignes.Cause().isEmpty()) {
        contexte.donnees.SignalerIllisible(contexte.messages, lignes.Fichier().chemin, lignes.Cause(),
                                           QStringLiteral("Le tableau est construit sans ce fichier."));
        return DecoderFichierPlan({});
    }
    return DecoderFichierPlan(octets);
}

// Each kind replaces its own member and leaves the others as they were. The count returned for
// lists leaves out records of zeros, so it matches the range accepted by operator[].
int FichiersInvestissements::Lire(const QString& typeFichier, generateur::ContexteGeneration& contexte) {
    if (typeFichier == u"i") {
        TabImmobilisations = LireImmobilisations(contexte);
        return int(TabImmobilisations.size());
    }
    if (typeFichier == u"s") {
        TabSubventions = LireSubventions(contexte);
        return int(TabSubventions.size());
    }
    if (typeFichier == u"e") {
        TabEmprunts = LireEmprunts(contexte);
        return int(TabEmprunts.size());
    }
    if (typeFichier == u"p") {
        TabPlanFinancement = LirePlanFinancement(contexte);
        return TabPlanFinancement.NbLignesUtilisees;
    }
    return 0;
}

} // namespace tableaux_invest
