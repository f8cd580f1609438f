// The investment records and the data lines the PDE tables read, decoded from bytes laid out
// here field by field at Kalvo's offsets. The bytes are written by this file's own helpers,
// never by the project's encoders, so that a layout mistake shared by an encoder and its
// decoder cannot pass. Every byte that no field covers holds noise.

#include "foundation/Fondation.h"
#include "foundation/Regional.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_invest/FichiersInvestissements.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Four of these bytes read as a float give about 1.5e13 and two as an integer 21845, far from any
// value expected here. With zeros instead, a field read from a gap could pass for an empty one.
constexpr char Bruit = '\x55';

// Lowest byte first: 0x0102 over two bytes is written 02 01. The buffer must already be long
// enough, which is why each record is created at its full size.
void Octets(QByteArray& o, qsizetype p, std::uint64_t valeur, int taille) {
    for (int i = 0; i < taille; ++i)
        o[p + i] = static_cast<char>((valeur >> (8 * i)) & 0xFF);
}
// The bit pattern is copied, not the number converted: 1.0f is written as 0x3F800000, not as 1.
void Simple(QByteArray& o, qsizetype p, float v) {
    Octets(o, p, std::bit_cast<std::uint32_t>(v), 4);
}
void Double(QByteArray& o, qsizetype p, double v) {
    Octets(o, p, std::bit_cast<std::uint64_t>(v), 8);
}
void PoserEntier16(QByteArray& o, qsizetype p, std::int16_t v) {
    Octets(o, p, static_cast<std::uint16_t>(v), 2);
}
// Windows-1252 bytes padded with blanks to the field's width.
void Texte(QByteArray& o, qsizetype p, qsizetype largeur, const QByteArray& texte) {
    // A text longer than its field would lengthen the record and shift every field behind it. The
    // assertion leaves this helper alone, so the caller goes on with the field still full of
    // noise.
    ASSERT_LE(texte.size(), largeur);
    o.replace(p, largeur, texte + QByteArray(largeur - texte.size(), ' '));
}

// Values distinct from each other and from noise read as a float or a double.
float Valeur(int champ, int indice = 0) {
    // Valeur(12, 25) is 1225.25. The quarter is exact in a float, so results are compared without
    // a tolerance, and it is lost if a field is read as an integer. An index must stay below 100
    // or it would run into the next field's values.
    return float(champ) * 100 + float(indice) + 0.25f;
}

// A record uses fields graine + 1 to graine + 12, so the seeds 0 and 40 give two records with no
// number in common.
QByteArray Immo(int graine) {
    QByteArray o(3096, Bruit);
    Simple(o, 0, Valeur(graine + 1));
    Simple(o, 12, Valeur(graine + 2));
    Texte(o, 16, 40, "Tracteur \xe9quip\xe9 n\xb0" + QByteArray::number(graine));
    Texte(o, 56, 10, "15/03/2025");
    Simple(o, 66, Valeur(graine + 3));
    Simple(o, 70, Valeur(graine + 4));
    Simple(o, 74, Valeur(graine + 5));
    Texte(o, 78, 10, "31/12/2030");
    Simple(o, 88, Valeur(graine + 6));
    Simple(o, 92, Valeur(graine + 7));
    Simple(o, 96, Valeur(graine + 8));
    Simple(o, 100, Valeur(graine + 9));
    Double(o, 114, Valeur(graine + 10));
    Double(o, 122, Valeur(graine + 11));
    // The 26 doubles end at 2886 + 26 × 8 = 3094, two bytes before the end of the record. Unlike
    // the other amounts, these and the two at 114 and 122 take 8 bytes.
    for (int k = 0; k < 26; ++k)
        Double(o, 2886 + 8 * k, Valeur(graine + 12, k));
    return o;
}

void VerifierImmo(const tableaux_invest::EnregistrementImmo& r, int graine) {
    EXPECT_EQ(r.Nature, Valeur(graine + 1));
    EXPECT_EQ(r.TypeImmo, Valeur(graine + 2));
    // The decoder keeps the padding: a label comes back with its full 40 characters. The dates
    // fill their ten bytes exactly.
    EXPECT_EQ(r.Libelle, QStringLiteral("Tracteur équipé n°%1").arg(graine).leftJustified(40));
    EXPECT_EQ(r.DateRealisation, QStringLiteral("15/03/2025"));
    EXPECT_EQ(r.Montant, Valeur(graine + 3));
    EXPECT_EQ(r.Duree, Valeur(graine + 4));
    EXPECT_EQ(r.TypeAmortissement, Valeur(graine + 5));
    EXPECT_EQ(r.DateRevente, QStringLiteral("31/12/2030"));
    EXPECT_EQ(r.MontantRevente, Valeur(graine + 6));
    EXPECT_EQ(r.LigneFinancement, Valeur(graine + 7));
    EXPECT_EQ(r.Differe, Valeur(graine + 8));
    EXPECT_EQ(r.MontantLSM, Valeur(graine + 9));
    EXPECT_EQ(r.PlusValue1, Valeur(graine + 10));
    EXPECT_EQ(r.PlusValue2, Valeur(graine + 11));
    for (int k = 0; k < 26; ++k)
        EXPECT_EQ(r.ValeursAnnuelles[std::size_t(k)], Valeur(graine + 12, k)) << k;
}

QByteArray Emprunt(int graine) {
    QByteArray o(1096, Bruit);
    Simple(o, 0, Valeur(graine + 1));
    // The type is a 16-bit integer between two fields of other kinds, as is the financing line at
    // 160, which is a float in the asset record.
    PoserEntier16(o, 12, std::int16_t(graine + 2));
    Texte(o, 14, 40, "Pr\xeat b\xe2timent " + QByteArray::number(graine));
    // -1 is written FF FF and would come back as 65535 if the field were read without its sign.
    PoserEntier16(o, 56, -1);
    Texte(o, 58, 10, "01/04/2024");
    Texte(o, 88, 10, "01/04/2039");
    Simple(o, 98, Valeur(graine + 3));
    Simple(o, 104, Valeur(graine + 4));
    Simple(o, 108, Valeur(graine + 5));
    Simple(o, 112, Valeur(graine + 6));
    Simple(o, 116, Valeur(graine + 7));
    Simple(o, 124, Valeur(graine + 8));
    Simple(o, 136, Valeur(graine + 9));
    Simple(o, 140, Valeur(graine + 10));
    PoserEntier16(o, 160, std::int16_t(graine + 11));
    // Each array takes 27 × 4 = 108 bytes. The first two touch (192 + 108 = 300) and the last one
    // runs up to the amount at 1056, so one element too many or too few reads a neighbour's value.
    // Noise fills 408 to 731 and 840 to 947.
    for (int k = 0; k < 27; ++k) {
        Simple(o, 192 + 4 * k, Valeur(graine + 12, k));
        Simple(o, 300 + 4 * k, Valeur(graine + 13, k));
        Simple(o, 732 + 4 * k, Valeur(graine + 14, k));
        Simple(o, 948 + 4 * k, Valeur(graine + 15, k));
    }
    Simple(o, 1056, Valeur(graine + 16));
    Simple(o, 1060, Valeur(graine + 17));
    Simple(o, 1064, Valeur(graine + 18));
    return o;
}

void VerifierEmprunt(const tableaux_invest::EnregistrementEmprunt& r, int graine) {
    EXPECT_EQ(r.Nature, Valeur(graine + 1));
    EXPECT_EQ(r.TypeEmprunt, graine + 2);
    EXPECT_EQ(r.Libelle, QStringLiteral("Prêt bâtiment %1").arg(graine).leftJustified(40));
    EXPECT_EQ(r.PretJA, -1);
    EXPECT_EQ(r.DateRealisation, QStringLiteral("01/04/2024"));
    EXPECT_EQ(r.DateFin, QStringLiteral("01/04/2039"));
    EXPECT_EQ(r.Montant, Valeur(graine + 3));
    EXPECT_EQ(r.Taux1, Valeur(graine + 4));
    EXPECT_EQ(r.Duree1, Valeur(graine + 5));
    EXPECT_EQ(r.Taux2, Valeur(graine + 6));
    EXPECT_EQ(r.Duree2, Valeur(graine + 7));
    EXPECT_EQ(r.DureeComplement, Valeur(graine + 8));
    EXPECT_EQ(r.Periodicite, Valeur(graine + 9));
    EXPECT_EQ(r.Differe, Valeur(graine + 10));
    EXPECT_EQ(r.LigneFinancement, graine + 11);
    for (std::size_t k = 0; k < 27; ++k) {
        // Four arrays are checked per turn; the trace tells which year failed.
        SCOPED_TRACE(k);
        EXPECT_EQ(r.Annuites[k], Valeur(graine + 12, int(k)));
        EXPECT_EQ(r.Interets[k], Valeur(graine + 13, int(k)));
        EXPECT_EQ(r.CapitalRestantDu[k], Valeur(graine + 14, int(k)));
        EXPECT_EQ(r.FinancementsAnnuels[k], Valeur(graine + 15, int(k)));
    }
    EXPECT_EQ(r.MontantDiffere, Valeur(graine + 16));
    EXPECT_EQ(r.Echeance1, Valeur(graine + 17));
    EXPECT_EQ(r.Echeance2, Valeur(graine + 18));
}

// A data line: code, label with its unit, values of years 0 to 13.
QByteArray LigneDon(const QByteArray& code, const QByteArray& libelle, int graine) {
    // The fields cover the whole line, 12 + 22 + 14 × 4 = 90 bytes, so no noise is left in it. The
    // code carries the decimals after ":" and the label its unit after "|".
    QByteArray o(90, Bruit);
    Texte(o, 0, 12, code);
    Texte(o, 12, 22, libelle);
    for (int k = 0; k < 14; ++k)
        Simple(o, 34 + 4 * k, Valeur(graine, k));
    return o;
}

} // namespace

TEST(DispositionEnregistrements, ImmobilisationsEtSubventions) {
    // Two records: the second starts 3096 bytes in.
    const std::vector<tableaux_invest::EnregistrementImmo> immos =
        tableaux_invest::DecoderFichierImmo(Immo(0) + Immo(40));
    // Stops here if the count is wrong, since the next lines index both records.
    ASSERT_EQ(immos.size(), 2u);
    VerifierImmo(immos[0], 0);
    VerifierImmo(immos[1], 40);
}

TEST(DispositionEnregistrements, Emprunts) {
    const std::vector<tableaux_invest::EnregistrementEmprunt> emprunts =
        tableaux_invest::DecoderFichierEmprunts(Emprunt(0) + Emprunt(40));
    ASSERT_EQ(emprunts.size(), 2u);
    VerifierEmprunt(emprunts[0], 0);
    VerifierEmprunt(emprunts[1], 40);
}

TEST(DispositionEnregistrements, LignesDuPlanDeFinancement) {
    QByteArray octets;
    for (int i = 1; i <= 20; ++i) {
        // The fields end at byte 62 and the other 54 bytes are noise, so a wrong record length
        // spoils every line after the first.
        QByteArray o(116, Bruit);
        Simple(o, 0, Valeur(i, 1));
        // The number is added apart from the literal: a digit written right after \xe9 would be
        // taken as part of the escape.
        Texte(o, 4, 50, "Ligne \xe9" + QByteArray::number(i));
        Simple(o, 54, Valeur(i, 2));
        Simple(o, 58, Valeur(i, 3));
        octets += o;
    }
    // A 21st record is not read.
    octets += octets.left(116);
    const tableaux_invest::PlanFinancement plan = tableaux_invest::DecoderFichierPlan(octets);
    // The count stops at 20, and the lines are numbered from 1: the first record is in Lignes[1].
    EXPECT_EQ(plan.NbLignesUtilisees, 20);
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        const tableaux_invest::EnregistrementPlanFinancement& l = plan.Lignes[std::size_t(i)];
        EXPECT_EQ(l.NumeroLigne, Valeur(i, 1));
        EXPECT_EQ(l.Libelle, QStringLiteral("Ligne é%1").arg(i).leftJustified(50));
        EXPECT_EQ(l.CodeLigne, Valeur(i, 2));
        EXPECT_EQ(l.MontantLigne, Valeur(i, 3));
    }
}

TEST(DispositionEnregistrements, LignesDeDonneesDuPDE) {
    // IMMORES.DON and PDE.DON of a case, read through the generator's data codes: the code (its
    // decimals), the label and its unit, and every year's value of a line that is not the first.
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression};
    fondation::EnregistrementDossier identite;
    identite.NbAnEtude = 5;
    const QString dossier = installation.EcrireDossier(QStringLiteral("DON.ZQV"), identite);
    installation.Selectionner(dossier);
    // The line under test is the last of each file. Every line has its own seed, so reading the
    // first one instead would give 100.25 where 200.25 is expected.
    installation.EcrireFichier(dossier + QStringLiteral("IMMORES.DON"),
                               LigneDon("IMMORES-1:0", "Premi\xe8re", 1) +
                                   LigneDon("IMMORES-2:2", "Pr\xeats JA|\x80", 2));
    installation.EcrireFichier(dossier + QStringLiteral("PDE.DON"),
                               LigneDon("PDE-1:0", "Un", 3) + LigneDon("PDE-2:0", "Deux", 4) +
                                   LigneDon("PDE-3:3", "Au-del\xe0|k\x80", 5));

    // A failed read becomes "?", which matches none of the expected texts. The code and the index
    // are local copies, renewed at each call, while the decimals go back to the caller.
    const auto lire = [&](const QString& code, qsizetype tiret, int& decimales) {
        QString c = code;
        int index = -1;
        return generateur::LireDonneeDossier(c, tiret, index, decimales, 0, contexte)
            .value_or(QStringLiteral("?"));
    };
    struct Ligne {
        const char* fichier;
        int numero;
        int graine;
        int decimales;
        const char* libelle;
        const char* unite;
    };
    for (const Ligne& l :
         {Ligne{"IMMORES", 2, 2, 2, "prêts ja", "€"}, Ligne{"PDE", 3, 5, 3, "au-delà", "k€"}}) {
        SCOPED_TRACE(l.fichier);
        const QString debut =
            QString::fromLatin1(l.fichier) + QStringLiteral(".DON+") + QString::fromLatin1(l.fichier) + u'-';
        const qsizetype tiret = debut.size() - 1;
        int decimales = 0;
        // The label comes back in lower case and without its unit, "Prêts JA|€" giving "prêts ja".
        EXPECT_EQ(lire(debut + QStringLiteral("i%1").arg(l.numero), tiret, decimales),
                  QString::fromUtf8(l.libelle));
        // The unit is the end of the padded 22-byte field, so blanks around it are ignored.
        EXPECT_EQ(lire(debut + QStringLiteral("u%1").arg(l.numero), tiret, decimales).trimmed(),
                  QString::fromUtf8(l.unite));
        // All 14 columns are read although the case has five study years.
        for (int k = 0; k <= 13; ++k) {
            // Reset each time, so that the decimals found for the year before cannot pass for this
            // one's.
            decimales = -1;
            const QString texte =
                lire(debut + QStringLiteral("%1a%2").arg(k).arg(l.numero), tiret, decimales);
            EXPECT_EQ(decimales, l.decimales) << k;
            EXPECT_EQ(fondation::LireNombre(texte.trimmed()), double(Valeur(l.graine, k)))
                << k << " " << texte.toStdString();
        }
    }
    EXPECT_EQ(messages.Nombre(), 0);
}
