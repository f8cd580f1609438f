// The crop list records read from arbitrary bytes, and crop value keys and activity codes over
// arbitrary text against a small case folder, for both kinds of crop. The first bytes give the
// column, where the records are read from and which crops are current.

#include "foundation/Codec1252.h"
#include "foundation/Enregistrement.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "kalvo/EcritureKalvo.h"
#include "tables_crops/FormulesCultures.h"
#include "tables_crops/ValeursActiLibres.h"

#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Lines of every kind of value a division or a sum meets: zeros, negatives, huge, infinite and
// not-a-number values.
QList<fondation::EnregistrementDon> Lignes(float facteur) {
    const float speciaux[] = {0.0f,
                              -0.0f,
                              1e38f,
                              -1e38f,
                              std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(),
                              1e-40f,
                              -3.5f};
    QList<fondation::EnregistrementDon> lignes;
    for (int n = 1; n <= 95; ++n) {
        fondation::EnregistrementDon ligne{QStringLiteral("L%1").arg(n), QStringLiteral("Ligne"), {}};
        for (int c = 0; c < 14; ++c)
            ligne.Valeurs[std::size_t(c)] =
                (n + c) % 11 == 0 ? speciaux[(n + c) % 8] : facteur * float(n + c);
        lignes << ligne;
    }
    return lignes;
}

// The case folder, written once: annual crop 3, perennial crop 5 with its transformation file,
// crop 6 without one, crop 7 with nothing but one, an empty and a truncated crop file, and
// activity model 5.
bool Preparer(const QString& cas) {
    bool ok = true;
    const std::pair<const char*, float> fichiers[] = {{"Cult3.don", 10}, {"CltP5.don", 100},
                                                      {"CLTPT5.DON", 2}, {"cltp6.don", 7},
                                                      {"cltpt7.don", 3}, {"AL05AL.don", 5}};
    for (const auto& [nom, facteur] : fichiers)
        ok = ok && EcrireFichierKalvo(cas + QString::fromLatin1(nom), OctetsDonnees(Lignes(facteur)));
    ok = ok && EcrireFichierKalvo(cas + QStringLiteral("Cult4.don"), QByteArray());
    ok = ok && EcrireFichierKalvo(cas + QStringLiteral("cltp8.don"), OctetsDonnees(Lignes(1)).left(4000));
    return ok;
}

// What is decoded survives being written and read again.
template <typename Enregistrement, typename Decodeur, typename Encodeur>
void VerifierEnregistrement(const Enregistrement& lu, Decodeur decoder, Encodeur encoder) {
    fondation::EcrivainEnregistrement ecrivain(Enregistrement::Taille);
    encoder(ecrivain, 0, lu);
    const QByteArray ecrits = ecrivain.Resultat();
    if (ecrits.size() != Enregistrement::Taille) std::abort();
    fondation::EcrivainEnregistrement reecrivain(Enregistrement::Taille);
    encoder(reecrivain, 0, decoder(fondation::LecteurEnregistrement(ecrits), 0));
    if (reecrivain.Resultat() != ecrits) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static QTemporaryDir dossier;
    static const QString racine = dossier.path() + QStringLiteral("/Dossiers/");
    static const bool pret = Preparer(racine + QStringLiteral("CAS.ZQV/"));
    if (!pret || taille < 3) return 0;

    // The records, read from the whole input at a position the third byte gives (often past its
    // end, which reads zeros).
    const QByteArray octets(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    const fondation::LecteurEnregistrement lecteur(octets);
    const qsizetype position = donnees[2] * 7;
    const tableaux_cultures::EnregistrementCulture annuelle =
        tableaux_cultures::DecoderCulture(lecteur, position);
    const tableaux_cultures::EnregistrementCulturePerenne perenne =
        tableaux_cultures::DecoderCulturePerenne(lecteur, position);
    VerifierEnregistrement(annuelle, tableaux_cultures::DecoderCulture, tableaux_cultures::EncoderCulture);
    VerifierEnregistrement(perenne, tableaux_cultures::DecoderCulturePerenne,
                           tableaux_cultures::EncoderCulturePerenne);

    fondation::EtatFondation& etat = fondation::Fondation();
    etat = fondation::EtatFondation{};
    etat.RepDossier[0] = racine;
    etat.NomDossier[0] = QStringLiteral("CAS.ZQV");
    fondation::MessagesMuets messages;
    fondation::QuestionsParDefaut questions;
    fondation::ProgressionMuette progression;
    generateur::ContexteGeneration contexte(etat, messages, questions, progression);

    // The decoded crops, or crops of the case folder with the decoded line type.
    tableaux_cultures::EtatCultures cultures;
    cultures.CultureCourante = annuelle;
    cultures.CulturePerenneCourante = perenne;
    if (!(donnees[1] & 1)) {
        cultures.CultureCourante.Numero = float(3 + (donnees[1] >> 1) % 2);
        cultures.CulturePerenneCourante.Numero = static_cast<std::int16_t>(5 + (donnees[1] >> 2) % 4);
    }
    cultures.ModeleActiLibreCourant = static_cast<std::int16_t>(donnees[1] >> 6 == 0 ? 5 : donnees[1] >> 6);
    const int colonne = static_cast<std::int8_t>(donnees[0]) % 16;

    // A value that cannot be computed is a blank cell: any answer is allowed, none may crash.
    const QString texte =
        fondation::DecoderAnsi(QByteArrayView(donnees + 3, static_cast<qsizetype>(taille - 3)));
    for (const QString& cle : texte.split(u'\n')) {
        for (const QString& racineCle : {QStringLiteral("cult"), QStringLiteral("cltp")})
            tableaux_cultures::ValeurCodeCulture(cle, colonne, racineCle, cultures, contexte);
        tableaux_cultures::LireValeurActiLibre(cle, colonne, cultures, contexte);
    }
    return 0;
}
