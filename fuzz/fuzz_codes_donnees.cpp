// Data codes, general-information and organisation fields over arbitrary text, against a small
// case folder: the reader directly, with any year index, decimals, case-folder index and number
// of study years, and the dispatcher over the same codes.

#include "foundation/Codec1252.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"
#include "generator/Interpreteur.h"
#include "kalvo/EcritureKalvo.h"
#include "tables_crops/ServicesCulturesTableaux.h"

#include <QTemporaryDir>
#include <cstdint>

namespace {

fondation::EnregistrementDon Ligne(const char* code, const char* libelle, float base) {
    fondation::EnregistrementDon ligne{QString::fromLatin1(code), QString::fromLatin1(libelle), {}};
    for (int k = 0; k < 14; ++k)
        ligne.Valeurs[k] = base * static_cast<float>(k + 1);
    return ligne;
}

// The case folder, written once: its identity, general data files, the files of crop 0 and
// activity model 0, an empty file and a truncated one.
bool Preparer(const QString& racine) {
    // The case folder and the identity file inside it share the name CAS.ZQV; the entry point puts
    // the same path and name in the global state.
    const QString cas = racine + QStringLiteral("Dossiers/CAS.ZQV/");
    fondation::EnregistrementDossier identite;
    identite.PremiereAnnee = 2008;
    identite.NbAnEtude = 4;
    identite.TypeSoc = 1;
    identite.NbAssocies = 3;
    identite.AssocieJA[2] = 1;
    identite.AssNesLe[2] = QStringLiteral("15/06/1960");
    identite.DateDebut = QStringLiteral("01/07/2007");
    identite.DescProjet = QStringLiteral("Un\rDeux\r\nTrois\rQuatre\rCinq");
    const QList<fondation::EnregistrementDon> lignes = {
        Ligne("PB:0", "Produit|€", 5), Ligne("RC:2", "Revenu", -1.25f), Ligne("XX", "Sans", 1e30f)};
    // Each later write runs only while ok still holds, so the first failure skips the rest and the
    // entry point then reads nothing.
    bool ok = EcrireFichierKalvo(cas + QStringLiteral("CAS.ZQV"), OctetsDossier(identite));
    for (const char* nom : {"PDE.DON", "Cult0.don", "CLTP0.DON", "AL00AL.don"})
        ok = ok && EcrireFichierKalvo(cas + QString::fromLatin1(nom), OctetsDonnees(lignes));
    ok = ok && EcrireFichierKalvo(cas + QStringLiteral("VIDE.DON"), QByteArray());
    ok = ok && EcrireFichierKalvo(cas + QStringLiteral("COURT.DON"), OctetsDonnees(lignes).left(100));
    return ok;
}

} // namespace

// The first five bytes are parameters and the rest is text, cut at line feeds. Each piece goes to
// LireDonneeDossier as a bare code, then to InterpreterTexte wrapped in a tag. With exactly five
// bytes the text is empty, yet the split still gives one empty piece, so the prefix alone is
// tried.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static QTemporaryDir dossier;
    static const QString racine = dossier.path() + u'/';
    // The three statics depend on each other in this order and are set up on the first call. If
    // Preparer fails, pret stays false for the whole process and every input returns at once.
    static const bool pret = Preparer(racine);
    if (!pret || taille < 5) return 0;

    fondation::MessagesMuets messages;
    fondation::EtatFondation& etat = fondation::Fondation();
    // The state is global and outlives a call, so it is cleared before being filled; otherwise an
    // input's result could depend on the ones before it.
    etat = fondation::EtatFondation{};
    etat.RepDossier[0] = racine + QStringLiteral("Dossiers/");
    etat.NomDossier[0] = QStringLiteral("CAS.ZQV");
    etat.RepDossier[2] = etat.RepDossier[0];
    etat.NomDossier[2] = etat.NomDossier[0];
    // Runs only for the first input that gets here. It must follow the lines that set the folder
    // path and name, because the read is given no path and takes it from the global state. Later
    // inputs reuse the kept copy, which the reset above would otherwise have wiped.
    static const fondation::EnregistrementDossier identite = [&] {
        fondation::LireEnregistrementDossier(messages);
        return fondation::Fondation().InfoDossier;
    }();
    etat.InfoDossier = identite;
    // The byte is taken as signed, so the count runs from -128 to 127: 255 gives -1, and 100 goes
    // far past the 14 values a line holds.
    etat.InfoDossier.NbAnEtude = static_cast<std::int8_t>(donnees[3]);
    // The logo path names a file that exists but holds data lines, not an image.
    etat.Organismes[1].Logo = racine + QStringLiteral("Dossiers/CAS.ZQV/PDE.DON");

    fondation::QuestionsParDefaut questions;
    fondation::ProgressionMuette progression;
    tableaux_cultures::ServicesCulturesTableaux cultures;
    // Bits 0 and 1 choose the prefix below, so the shift leaves 0 to 63 here; Preparer writes an
    // activity file for model 0 only.
    cultures.etat.ModeleActiLibreCourant = static_cast<std::int8_t>(donnees[4] >> 2);
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression,
                                            {.cultures = &cultures},
                                            [] { return QDateTime(QDate(2008, 6, 14), QTime(9, 0)); });

    // Prefixes that lead the fuzzer to the two kinds of data code.
    QString prefixe;
    // If both bits are set the second test wins, so 3 gives "@"; with neither set the piece is
    // used as it stands.
    if (donnees[4] & 1) prefixe = QStringLiteral("PDE.DON+PDE-");
    if (donnees[4] & 2) prefixe = QStringLiteral("@");
    const QString texte =
        fondation::DecoderAnsi(QByteArrayView(donnees + 5, static_cast<qsizetype>(taille - 5)));
    for (const QString& morceau : texte.split(u'\n')) {
        QString code = prefixe + morceau;
        int annee = static_cast<std::int8_t>(donnees[1]);
        int decimales = static_cast<std::int8_t>(donnees[2]);
        const qsizetype tiret = generateur::PositionTiretDonnee(code);
        // Without a dash, the position is byte 0 read as signed, which can be negative or past the
        // end of the code. The remainder keeps its sign, so the folder index runs from -11 to 11:
        // byte 255 gives -1 for both.
        generateur::LireDonneeDossier(code, tiret >= 0 ? tiret : static_cast<std::int8_t>(donnees[0]), annee,
                                      decimales, static_cast<std::int8_t>(donnees[0]) % 12, contexte);
        // Built again from prefixe and morceau, not from code, so that nothing the reader may have
        // changed in code reaches the tag.
        QByteArray balise = "#zqv(" + fondation::EncoderAnsi(prefixe + morceau) + ")#";
        generateur::InterpreterTexte(balise, donnees[0] & 1, false, contexte);
    }
    return 0;
}
